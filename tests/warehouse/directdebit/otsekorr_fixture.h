/*
 * Sets up the direct-debit module on top of the e-invoice sending fixture, with the test object
 * itself serving as the module's source of e-invoice services and of the current date. Window
 * answers come from a scripted object that the module reaches by reference. Contracts are written
 * and read directly in the company database, so tests can compare the table before and after a
 * module call.
 */
#pragma once

// The direct-debit module over the demo company with the e-invoice tests'
// invoices, scripted windows and scripted answers.
#include "core/db/querydataset.h"
#include "tests/posting/einvoice/earve_send_fixture.h"
#include "tests/warehouse/directdebit/scripted_otsekorr_aknad.h"
#include "warehouse/directdebit/dmotsekorraldused.h"

#include <QDir>

#include <optional>

namespace zq::test {

inline QString otsekorrDataFile(const char* name) {
    return QStringLiteral(ZQ_DIRECTDEBIT_DATA_DIR "/") + QLatin1String(name);
}

class OtseKorrTest : public EArveSendTest, public zq::directdebit::TdmOtseKorraldused::Teenused {
protected:
    void SetUp() override {
        EArveSendTest::SetUp();
        // The sending services get their own fixed date, separate from todayDate, which the module
        // receives through today().
        sendServices = std::make_unique<zq::einvoice::EInvoiceSendServices>(
            zq::einvoice::EInvoiceSendServices{static_cast<zq::ledger::TdmZQMainData&>(*dm), *ladu, *print,
                                               [](zq::db::DataSet&) { return 0; }, QDate(2021, 12, 15)});
        zq::directdebit::TdmOtseKorraldused::Services s{*dm, aknad};
        s.teenused = this;
        module = std::make_unique<zq::directdebit::TdmOtseKorraldused>(std::move(s));
        target = folder.file(QStringLiteral("Otsekorr")) + u'/';
        module->SetDatabase(firma());
    }
    zq::einvoice::EInvoiceSendServices* eInvoice() override { return sendServices.get(); }
    QDate today() override { return todayDate; }
    // The module goes first because it uses the sending services and the base fixture's data
    // module, which are released after it.
    void TearDown() override {
        module.reset();
        sendServices.reset();
        EArveSendTest::TearDown();
    }
    zq::db::Database& firma() { return dm->GetFirmaBaas(); }
    // The stored contracts as "bank:reference", in key order.
    QStringList contracts() {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr, QStringLiteral("SELECT OK_PANK_ID || ':' || VIITENUMBER FROM OK_LEPINGUD "
                                           "ORDER BY OK_PANK_ID, VIITENUMBER"));
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Replaces the whole table. Each row is split at its first colon, so "7:123" stores bank 7 and
    // reference 123. The parts are pasted into the SQL text, so the bank must be a number and the
    // reference free of quotes.
    void setContracts(const QStringList& rows) {
        QStringList sql{QStringLiteral("DELETE FROM OK_LEPINGUD")};
        for (const QString& r : rows)
            sql << QStringLiteral("INSERT INTO OK_LEPINGUD (OK_PANK_ID, VIITENUMBER) VALUES (%1, '%2')")
                       .arg(r.section(u':', 0, 0), r.section(u':', 1));
        execAsOwner(sysFirma, sql);
    }
    // Every action starts as EiTee, so a test sets only those it is about.
    static zq::directdebit::TOkLepImpValik choice(QString folder) {
        zq::directdebit::TOkLepImpValik v;
        v.lahteKataloog = std::move(folder);
        v.tegevus.fill(zq::directdebit::TOkLepTegevus::EiTee);
        return v;
    }

    ScriptedOtseKorrAknad aknad;
    std::unique_ptr<zq::einvoice::EInvoiceSendServices> sendServices;
    std::unique_ptr<zq::directdebit::TdmOtseKorraldused> module;
    // Read anew at each today() call, so a test can change the date after SetUp.
    QDate todayDate = QDate(2021, 4, 1);
    QString target;
};

} // namespace zq::test
