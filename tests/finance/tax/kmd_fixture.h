#pragma once

// The demo company opened by the finance main data module, with the VAT
// rates of the return's time, the accounts of the standard chart the return
// reads (for a company without accounts of its own), partners on receivable and payable sub-accounts, and
// journal entries written straight into the company database for each case.
#include "core/db/dberror.h"
#include "core/db/transaction_scope.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/kmdinf.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/finance/tax/journal_entries.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QFile>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zq::test {

// One journal row: account, debit, credit, VAT code (empty: none), the
// row's country (empty: none) and sub-account (0: none).
struct KmdRida {
    QString konto;
    QString d = QStringLiteral("0");
    QString k = QStringLiteral("0");
    QString km;
    QString riik;
    int ak = 0;
};

// The module's questions answered as a test sets them; what a test leaves
// unset gets the module's own default answer.
struct ScriptedKmdDialogs final : zq::tax::KmdDialogs {
    std::function<zq::tax::KmdJatkamine(const QString& text)> onAskSkipPartner;
    std::function<bool(const QString& caption, const QStringList& items, std::vector<bool>& ticks)>
        onChooseParts;
    std::function<QString(const zq::tax::KmdSaveRequest&)> onSaveFileName;

    std::optional<zq::tax::KmdJatkamine> askSkipPartner(const QString& text) override {
        if (onAskSkipPartner)
            return onAskSkipPartner(text);
        return KmdDialogs::askSkipPartner(text);
    }
    bool chooseParts(const QString& caption, const QStringList& items, std::vector<bool>& ticks) override {
        if (onChooseParts)
            return onChooseParts(caption, items, ticks);
        return KmdDialogs::chooseParts(caption, items, ticks);
    }
    QString saveFileName(const zq::tax::KmdSaveRequest& request) override {
        if (onSaveFileName)
            return onSaveFileName(request);
        return KmdDialogs::saveFileName(request);
    }
};

class KmdTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // Each case brings its own rates (and, unless it reads the demo's
        // own month, its own entries); where the demo has a rate of the
        // code, it takes these values.
        QStringList sql;
        for (const char* rate :
             {"901, '20-ee', 'Käibemaks 20%', 'EE', 0, 20", "902, '9-ee', 'Käibemaks 9%', 'EE', 0, 9",
              "903, '0-ee', 'Käibemaks 0%', 'EE', 0, 0", "904, '21-lv', 'PVN 21%', 'LV', 0, 21"})
            sql << QStringLiteral(
                       "UPDATE OR INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                       "VALUES (%1) MATCHING (KOOD)")
                       .arg(QString::fromUtf8(rate));
        for (const char* konto :
             {"3110", "3811", "1710", "2410", "221", "21161", "21162", "21166", "5041", "5000", "1010"}) {
            const QLatin1String k(konto);
            const bool partner = k == QLatin1String("1710") || k == QLatin1String("221");
            sql << QStringLiteral(
                       "UPDATE OR INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                       "VALUES ('%1', 'Konto %1', 'AKT', 'KV', %2) MATCHING (KONTO_NR)")
                       .arg(k, partner ? QStringLiteral("1") : QStringLiteral("NULL"));
        }
        if (demoInvoicesAside()) {
            // The demo's own annex invoices of the month stand aside, and so
            // do the accounts of its own chart: the cases read the standard
            // chart's accounts as a company without its own rows does.
            sql << QStringLiteral("UPDATE KANDE_HEAD SET STATE = 1 WHERE KANDE_KUUP BETWEEN '2026-11-01' AND "
                                  "'2026-11-30' AND HEAD_ID IN (SELECT HEAD_ID FROM KANDE_READ WHERE KM_KOOD "
                                  "IN ('20-ee', '9-ee'))");
            sql << QStringLiteral("DELETE FROM KMD_INF_KONTOD");
        }
        execAsOwner(sysFirma, sql);
        zqdm = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(zqdm);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        documents = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
        trCompany = std::make_unique<zq::db::Transaction>(zqdm->dbFirma);
        trCentral = std::make_unique<zq::db::Transaction>(zqdm->dbMainData);
        host = std::make_unique<zq::statements::KujuAruCacheHost>();
        host->setLauncher(zq::statements::makeKujuAruLauncher(*host, *trCompany, trCentral.get()));
        kmd = std::make_unique<zq::tax::TdmKmdInf>(*zqdm, *host, &kmdDialogs);
        kmd->EsitusValuuta = QStringLiteral("EUR");
        kmd->Pealkiri = QStringLiteral("Käibedeklaratsioon 11/2026");
    }
    virtual bool demoInvoicesAside() const { return true; }

    void TearDown() override {
        kmd.reset();
        host.reset();
        trCompany.reset();
        trCentral.reset();
        dm.reset();
        MainDataTest::TearDown();
    }

    // A partner (type 1) with a registry code (empty: none) and person type,
    // with its sub-account id on the receivable and the payable account.
    void addPartner(int id, const QString& nimi, const QString& regnr, int isikuTyyp = 0) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, REGNR, KLIENT) "
                            "VALUES (:ID, 1, :T, :N, :R, 1)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                            "('1710', :ID, :N)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                            "('221', :ID, :N)"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:ID, 1, :ID)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("T"), isikuTyyp},
             {QStringLiteral("N"), nimi},
             {QStringLiteral("R"), regnr.isEmpty() ? QVariant() : QVariant(regnr)}});
    }

    // A posted entry numbered nr (also its head id) with the invoice number,
    // its rows numbered from nr * 10.
    void addEntry(int nr, const QDate& kuup, const QString& arveNr, const QList<KmdRida>& read,
                  const QString& partNimi = {}) {
        QList<WrittenKandeRida> rows;
        for (const KmdRida& r : read)
            rows.append({r.konto, r.d, r.k, r.km, r.riik, r.ak});
        writeKanne(sysFirma, {nr, kuup, QStringLiteral("Arve"), partNimi, 0, QStringLiteral("MA"), arveNr},
                   rows);
    }

    // A sales invoice to the partner's receivable sub-account: the net at
    // the VAT code on 3110 and the VAT on 2410.
    void addSale(int nr, int partner, const QString& arveNr, const QString& neto, const QString& km,
                 const QString& kood = QStringLiteral("20-ee")) {
        const zq::Decimal total = zq::Decimal::fromString(neto) + zq::Decimal::fromString(km);
        const bool credit = total.isNegative();
        const QString t = (credit ? -total : total).toString();
        const QString n = credit ? (-zq::Decimal::fromString(neto)).toString() : neto;
        const QString v = credit ? (-zq::Decimal::fromString(km)).toString() : km;
        if (!credit)
            addEntry(nr, QDate(2026, 11, 10), arveNr,
                     {{QStringLiteral("1710"), t, {}, {}, {}, partner},
                      {QStringLiteral("3110"), {}, n, kood},
                      {QStringLiteral("2410"), {}, v}});
        else
            addEntry(nr, QDate(2026, 11, 10), arveNr,
                     {{QStringLiteral("1710"), {}, t, {}, {}, partner},
                      {QStringLiteral("3110"), n, {}, kood},
                      {QStringLiteral("2410"), v, {}}});
    }

    void compute(int aasta = 2026, int kuu = 11) {
        kmd->AruAasta = aasta;
        kmd->AruKuu = kuu;
        kmd->LeiaAruTyyp();
        try {
            kmd->Arvuta();
        } catch (const zq::db::DbError& e) {
            ADD_FAILURE() << e.firebirdText().toStdString();
            throw;
        }
    }

    // A line's amount at the rate (of invoices, or of credit notes).
    zq::Decimal atRate(const std::vector<zq::tax::KmdMaaraSumma>& amounts, const char* rate,
                       bool credit = false) const {
        for (size_t i = 0; i < kmd->Maarad.size() && i < amounts.size(); ++i)
            if (kmd->Maarad[i] == zq::Decimal::fromString(QString::fromLatin1(rate)))
                return credit ? amounts[i].kreedit : amounts[i].arved;
        ADD_FAILURE() << "no column for the rate " << rate;
        return {};
    }
    int specialAtRate(const zq::tax::KmdMyygiRida& r, const char* rate) const {
        for (size_t i = 0; i < kmd->Maarad.size() && i < r.maarad.size(); ++i)
            if (kmd->Maarad[i] == zq::Decimal::fromString(QString::fromLatin1(rate)))
                return r.maarad[i].erisus;
        ADD_FAILURE() << "no column for the rate " << rate;
        return 0;
    }

    // The file written with all three parts as given.
    QByteArray save(const QString& name, bool pohiOsa = true, bool osaA = true, bool osaB = true) {
        const QString path = folder.file(name);
        EXPECT_TRUE(kmd->SalvestaFaili(path, pohiOsa, osaB, osaA))
            << dialogs.Messages().join(u'\n').toStdString();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

public:
    static QByteArray golden(const QString& name) {
        QFile f(QStringLiteral(ZQ_KMD_GOLDEN_DIR) + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

protected:
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope{dialogs};
    zq::ledger::TdmZQMainData* zqdm = nullptr;
    std::unique_ptr<zq::db::Transaction> trCompany;
    std::unique_ptr<zq::db::Transaction> trCentral;
    std::unique_ptr<zq::statements::KujuAruCacheHost> host;
    ScriptedKmdDialogs kmdDialogs;
    std::unique_ptr<zq::tax::TdmKmdInf> kmd;
    QString documents;
};

} // namespace zq::test
