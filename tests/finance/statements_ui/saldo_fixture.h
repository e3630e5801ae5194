/*
 * Logs in to the demo company, lets a test write partners and balanced entries into its database,
 * and builds balance-notice modules over them. SetUp must finish before any helper is used, since
 * the requests take their database from the main data module it opens. A test normally names its
 * partners, posts rows and then asks for a request, whose SQL is already built when it is
 * returned.
 */
#pragma once

// The demo company opened by the finance main data module, with scripted
// dialogs, and posted entries of one partner row (on 2000 or 1200, the other
// side on 4000) written straight into it. The tests use sub-accounts of
// their own (900 and above), so the demo's partners never mix in.
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmsaldoteatis.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"

#include <QCoreApplication>
#include <QDate>

#include <memory>

namespace zq::test {

class SaldoTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // The scope comes before the login so that a message raised while logging in or opening
        // the company already meets the scripted dialogs.
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        set.services.dmMainData = dm.get();
    }
    void TearDown() override {
        // Windows waiting for deferred deletion are destroyed here, while the main data module
        // they may use still exists. The module goes next, then the dialog scope, and the base
        // fixture last, the reverse of SetUp.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // The cast holds because SetUp puts a TdmZQMainData into dm.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    // Matching on account and sub-account together means a second call for the same pair renames
    // the partner and does not fail on a duplicate.
    void partner(const QString& konto, int nr, const QString& nimi) {
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE OR INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                    "VALUES (:K, :A, :N) MATCHING (KONTO_NR, ALLKONTO_NR)")},
                    {{QStringLiteral("K"), konto}, {QStringLiteral("A"), nr}, {QStringLiteral("N"), nimi}});
    }

    // An empty amount counts as 0, and the row on 4000 gets the two sides swapped: debit 100 with
    // no credit becomes 0 and 100 there, so the entry balances. The same amounts go into the
    // currency columns because the rate is 1, whatever currency is given.
    void row(const QString& konto, int allkonto, const QString& deebet, const QString& kreedit,
             const QString& val = QStringLiteral("EUR")) {
        // One number serves as head, entry, document and partner row id. The counter row adds
        // 100000, so the first entry uses rows 95000 and 195000 and the two series stay apart.
        const int id = m_next++;
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                            "DOK_KUUP, DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU) "
                            "VALUES (:H, :H, 1, 0, :D, :D, 'MA', :H, 'Saldo', :VAL, 'EUR', 1)"),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, "
                            "K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H, :H, :KONTO, "
                            ":AK, :DS, :KS, :DS, :KS, :VAL, 'EUR')"),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                            "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H2, :H, '4000', :KS, :DS, :KS, :DS, "
                            ":VAL, 'EUR')")},
            {{QStringLiteral("H"), id},
             {QStringLiteral("H2"), id + 100000},
             {QStringLiteral("D"), QDate(2026, 11, 10)},
             {QStringLiteral("KONTO"), konto},
             {QStringLiteral("AK"), allkonto},
             {QStringLiteral("DS"), deebet.isEmpty() ? QStringLiteral("0") : deebet},
             {QStringLiteral("KS"), kreedit.isEmpty() ? QStringLiteral("0") : kreedit},
             {QStringLiteral("VAL"), val}});
    }

    // A request over the test's own sub-accounts 900..999.
    std::unique_ptr<zq::statements::TdmSaldoTeatis> request(bool meie, bool nende, int valik = 0) {
        auto d = std::make_unique<zq::statements::TdmSaldoTeatis>(dm->GetFirmaBaas());
        d->ArvestusKuup = QDate(2026, 11, 30);
        d->TagastusKuup = QDate(2026, 12, 15);
        d->MeieVolaKontod = QStringLiteral("2000");
        d->NendeVolaKontod = QStringLiteral("1200");
        d->Allkontod = QStringLiteral("900..999");
        d->MeieVolg = meie;
        d->VolgMeile = nende;
        d->PartneriValik = valik;
        // BuildSql comes last because the dates, accounts and choices above have to be set by the
        // time the query text is made. The date of 30 November takes in the rows, which are posted
        // on the 10th.
        d->BuildSql();
        return d;
    }

    zq::util::ScriptedUserDialogs dialogs;
    WindowServicesSet set;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
    int m_next = 95000;
};

} // namespace zq::test
