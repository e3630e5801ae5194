/*
 * Builds the warehouse and item modules over the demo company, publishes them in the shared
 * services and releases them after each test. SetUp creates them in dependency order, since later
 * modules take references to earlier ones, and TearDown destroys a module before those it was
 * built on. A test starts with openItem, can install picker answers that note each request in
 * asked, and then reads the outcome from the datasets or through a query in the module's own
 * transaction.
 */
#pragma once

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ledger/artdetails/artdetails.h"
#include "ledger/artvar/artvar.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/pakmat/pakendimaterjalid.h"
#include "ledger/partners/partnerdata.h"
#include "tests/registers/registers_fixture.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"

#include <memory>

namespace zq::test {

// The demo company with the warehouse modules and the program's lookup
// broker, the item list open on a demo item: what the item card's pages
// work over. The register lists behind the broker's kinds are answered by
// pickers the test installs (each records what it was asked).
class ArtikkelPageTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        otsija = std::make_unique<zq::warehouse::TdmOtsijaLadu>(zq(), *ladu);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        artVar = std::make_unique<zq::ledger::artvar::TdmArtVar>(zq(), *partners, *ladu);
        set.services.dmArtVar = artVar.get();
        pakendiMaterjalid =
            std::make_unique<zq::ledger::pakmat::TdmPakendiMaterjalid>(zq(), *partners, *ladu);
        artDetails = std::make_unique<zq::ledger::artdetails::TdmArtDetails>(zq(), *partners, *ladu,
                                                                             *pakendiMaterjalid);
        set.services.dmArtDetails = artDetails.get();
        set.services.dmPakendiMaterjalid = pakendiMaterjalid.get();
        set.services.dmOtsija = otsija.get();
    }
    void TearDown() override {
        otsija.reset();
        set.services.dmArtDetails = nullptr;
        set.services.dmPakendiMaterjalid = nullptr;
        // Goes before pakendiMaterjalid, which it was constructed with.
        artDetails.reset();
        pakendiMaterjalid.reset();
        set.services.dmArtVar = nullptr;
        artVar.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }

    // Refreshes the base data and puts the cursor on the item. The assertion ends only this
    // helper, so an unknown artId marks the test as failed but lets it go on.
    void openItem(const char* artId) {
        ladu->RefreshBaseData(true);
        ladu->quArtiklid().open();
        ASSERT_TRUE(ladu->quArtiklid().locate(QStringLiteral("ART_ID"), QString::fromLatin1(artId)));
    }

    // The operation's picker answers key and name (empty: cancelled) and
    // records "search text|context id".
    void answer(const char* operation, const QString& pickKey, const QString& pickName = {}) {
        // The lambda outlives this call, so it keeps its own copies of key, name and operation. An
        // entry starts with the operation: text ab and context 5 under Op give "Op|ab|5".
        otsija->setPicker(QString::fromLatin1(operation),
                          [this, pickKey, pickName,
                           op = QString::fromLatin1(operation)](zq::ui::LookupRequest& r, const QString&) {
                              asked << op + u'|' + r.searchText + u'|' + QString::number(r.contextId);
                              r.name = pickName;
                              return pickKey;
                          });
    }
    void answerItem(const QString& artId) {
        otsija->ArtikkelPicker = [this, artId](const zq::registers::TArtikkelPickArgs& args,
                                               zq::registers::TArtikkelPickResult& result) {
            asked << QStringLiteral("PickArtikkel|") + args.text;
            // The id goes out twice, in the result and as the return value.
            result.artId = artId;
            return artId;
        };
    }

    // Read in the module's own transaction: what the pages posted.
    QVariant mine(const QString& sql) { return zq::db::selectValue(ladu->trBaasAndmed(), sql); }
    static QString text(zq::db::DataSet& ds, const char* name) {
        return ds.value(QString::fromLatin1(name)).toString().trimmed();
    }
    // Empty when nothing was thrown. Other exception types are not caught and fail the test.
    static QString message(const std::function<void()>& action) {
        try {
            action();
        } catch (const zq::util::EZQError& e) {
            return e.message();
        }
        return {};
    }
    // The values of a column over the rows, the cursor kept.
    static QStringList rows(zq::db::DataSet& ds, const char* name) {
        QStringList out;
        // The loop ends past the last row; the position is put back only if there was one, which
        // an empty dataset does not have.
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next())
            out << text(ds, name);
        if (at > 0)
            ds.setRecNo(at);
        return out;
    }

    // The declaration order matches the references between modules: destruction runs upwards, so
    // partners, which the others were built on, goes last.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::artvar::TdmArtVar> artVar;
    std::unique_ptr<zq::ledger::pakmat::TdmPakendiMaterjalid> pakendiMaterjalid;
    std::unique_ptr<zq::ledger::artdetails::TdmArtDetails> artDetails;
    std::unique_ptr<zq::warehouse::TdmOtsijaLadu> otsija;
    QStringList asked;
};

} // namespace zq::test
