/*
 * Gives the memo tests a company whose figures can be worked out by hand. SetUp turns the demo
 * company into a leasing company, writes the customer's rows and account parameters as the
 * database owner, then logs in and opens that company in a real main module. Journal rows go
 * through entry() and parameters through setParam(), which tests also call to vary the data. Dates
 * are counted from today and genData() asks for a memo as of today, so the days overdue stay the
 * same whenever the tests run.
 */
#pragma once

// A leasing company made from the demo rows, with one customer whose lease
// is overdue: its pledged object, a surety by another partner, a second
// lease that is settled, and the memo's account parameters.
#include "core/db/decimal.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/user_dialogs.h"
#include "finance/creditcontrol/dmproblmemol.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QFile>

namespace zq::test {

// The number 701 is partner, sub-account, contract, contract kind and object id at once, so a 701
// in a query has to be read by its column.
class ProblMemoTest : public MainDataTest {
protected:
    // The scripted dialogs are in place before the login. A failed ASSERT here ends SetUp, and
    // GoogleTest then skips the test body, so a test may take dm as logged in.
    void SetUp() override {
        MainDataTest::SetUp();
        remakeDemoAsLeasingCompany();
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        addCustomer();
        auto* z = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(z);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    }
    // The main module goes first, while the dialogs it may use are still installed, and the base
    // fixture last.
    void TearDown() override {
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }

    // The cast is unchecked. It holds because SetUp puts a TdmZQMainData into dm, so a test must
    // not put another kind of module there.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    static QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

    // A posted entry of the customer's sub-account 701 with its other side
    // on 4000; a receipt (a credit) gets a payment kind.
    void entry(int id, const QString& konto, int leping, const QDate& kuup, const QDate& due,
               const QString& d, const QString& k) {
        // One number serves as head, entry, document and customer row id, and the other side's row
        // gets id + 50000, so ids must be unique and not lie 50000 apart. Entry 7001 has rows 7001
        // and 57001 and the text 'Kanne 7001', which the tests expect as the invoice name.
        const QString nr = QString::number(id);
        const QString lep = leping ? QString::number(leping) : QStringLiteral("NULL");
        // The second row swaps d and k to keep the entry balanced: 100 debit on 1200 stands
        // against 100 credit on 4000. The payment kind is left out just when k is exactly the text
        // "0"; "0.00" would mark a debit as a receipt.
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                 "RES_KUUP, DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, DOK_TEG_NR, "
                 "PARITOLU) VALUES (%1, %1, 1, 0, '%2', '%2', '%3', 'MA', %1, 'Kanne %1', 'EUR', "
                 "'EUR', 'D-%1', 1)")
                 .arg(nr, iso(kuup), iso(due)),
             QStringLiteral(
                 "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, LEPING_ID, D_SUM, "
                 "K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS, RVK_ID) VALUES "
                 "(%1, %1, '%2', 701, %3, %4, %5, %4, %5, 'EUR', 'EUR', 'Rida %1', %6)")
                 .arg(nr, konto, lep, d, k,
                      k == QStringLiteral("0") ? QStringLiteral("NULL") : QStringLiteral("'1'")),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                            "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (%1 + 50000, %1, '4000', %3, %2, %3, %2, "
                            "'EUR', 'EUR')")
                 .arg(nr, d, k)});
    }

    // Replaces the parameter, so a test can set one name repeatedly. A null value leaves the
    // parameter missing, while a string of blanks is stored as it is.
    void setParam(const QString& name, const QVariant& value) {
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = :N")},
                    {{QStringLiteral("N"), name}});
        if (!value.isNull())
            execAsOwner(
                sysFirma,
                {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) VALUES (:N, :V)")},
                {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    void addCustomer() {
        const QDate t = QDate::currentDate();
        // Rows that others refer to go in first. The surety is itself a contract, 703 of class 4
        // owned by partner 702, and reaches lease 701 through LEP_KAENDUSED. Of the object's two
        // mortgages, 4000 has holder kind 1 and 500 holder kind 2.
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, REGNR, KLIENT) VALUES (701, 'Võlgnik', "
                 "'OÜ', '10000701', 1)"),
             QStringLiteral(
                 "INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, KLIENT) VALUES (702, 'Käendaja', 'AS', 1)"),
             QStringLiteral(
                 "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 701, "
                 "'Võlgnik OÜ')"),
             QStringLiteral(
                 "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1260', 701, "
                 "'Võlgnik OÜ')"),
             QStringLiteral(
                 "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1700', 701, "
                 "'Võlgnik OÜ')"),
             QStringLiteral("INSERT INTO LEPINGU_LIIK (LEPINGU_LIIK_ID, NIMI, LEPINGU_KLASS) VALUES (701, "
                            "'Kasutusrent', 1)"),
             QStringLiteral("INSERT INTO LEPINGU_LIIK (LEPINGU_LIIK_ID, NIMI, LEPINGU_KLASS) VALUES (702, "
                            "'Käendusleping', 4)"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (701, 'L-701', 701)"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (702, 'L-702', 701)"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (703, 'K-703', 702)"),
             QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, "
                            "JOUST_KUUP, LEPINGU_KUUP, GRAAF_VAL, ARV_VAL, LAENUSUMMA, LEPINGU_LIIK_ID, "
                            "LEPINGU_KLASS) VALUES (701, 701, 1, 0, 701, '2026-01-05', '2026-01-02', 'EUR', "
                            "'EUR', 8000, 701, 1)"),
             QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, "
                            "JOUST_KUUP, LEPINGU_KUUP, GRAAF_VAL, ARV_VAL, LAENUSUMMA, LEPINGU_LIIK_ID, "
                            "LEPINGU_KLASS) VALUES (702, 702, 1, 0, 701, '2026-02-01', '2026-02-01', 'EUR', "
                            "'EUR', 3000, 701, 1)"),
             QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, "
                            "JOUST_KUUP, LEPINGU_KUUP, GRAAF_VAL, ARV_VAL, LAENUSUMMA, LEPINGU_LIIK_ID, "
                            "LEPINGU_KLASS) VALUES (703, 703, 1, 0, 702, '2026-01-05', '2026-01-05', 'EUR', "
                            "'EUR', 2000, 702, 4)"),
             QStringLiteral(
                 "INSERT INTO OBJEKTID (OBJEKT_ID, OBJEKT_NIMI, OBJEKT_AADR, OBJEKT_SUMMA, "
                 "OBJEKT_KIIRREAL_VAARTUS, VAL_KOOD) VALUES (701, 'Kaubik', 'Tallinn', 5000, 3000, "
                 "'EUR')"),
             QStringLiteral("INSERT INTO OBJ_HYPOTEEGID (OBJ_HYPOTEEK_ID, OBJEKT_ID, HYPOT_PIDAJA_LIIK, "
                            "HYPOT_SUMMA, VAL_KOOD) VALUES (701, 701, 1, 4000, 'EUR')"),
             QStringLiteral("INSERT INTO OBJ_HYPOTEEGID (OBJ_HYPOTEEK_ID, OBJEKT_ID, HYPOT_PIDAJA_LIIK, "
                            "HYPOT_SUMMA, VAL_KOOD) VALUES (702, 701, 2, 500, 'EUR')"),
             QStringLiteral(
                 "INSERT INTO LEPINGU_OBJEKTID (LEP_OBJ_ID, LEPING_ID, VERSIOON_L, STATE, OBJEKT_ID) "
                 "VALUES (701, 701, 1, 0, 701)"),
             QStringLiteral(
                 "INSERT INTO LEP_KAENDUSED (LEP_KAENDUS_ID, LEPING_ID, VERSIOON_L, KAENDUS_LEPING_ID, "
                 "KAENDUS_VERSIOON_L) VALUES (701, 701, 1, 703, 1)")});
        // L-701: 100 due 40 days ago, 50 due 10 days ago, 30 received 5
        // days ago; 1000 of the loan still to pay. L-702: invoiced and paid.
        entry(7001, QStringLiteral("1200"), 701, t.addDays(-50), t.addDays(-40), QStringLiteral("100"),
              QStringLiteral("0"));
        // Counting back from the open 120, this newest 50 is used up first and 70 is left for
        // entry 7001, which makes the debt 40 days old and not 10.
        entry(7002, QStringLiteral("1200"), 701, t.addDays(-20), t.addDays(-10), QStringLiteral("50"),
              QStringLiteral("0"));
        entry(7003, QStringLiteral("1200"), 701, t.addDays(-5), t.addDays(-5), QStringLiteral("0"),
              QStringLiteral("30"));
        // Account 1700 is in LEPINGUJAAGID but in neither list of debt accounts, so this 1000 is
        // the contract's balance and does not raise the overdue 120.
        entry(7004, QStringLiteral("1700"), 701, t.addDays(-50), t.addDays(-50), QStringLiteral("1000"),
              QStringLiteral("0"));
        entry(7005, QStringLiteral("1200"), 702, t.addDays(-30), t.addDays(-20), QStringLiteral("70"),
              QStringLiteral("0"));
        entry(7006, QStringLiteral("1200"), 702, t.addDays(-15), t.addDays(-15), QStringLiteral("0"),
              QStringLiteral("70"));
        setParam(QStringLiteral("LEPINGUJAAGID"), QStringLiteral("1700"));
        // 1260 is an overdue account but not an invoiced one, so a debt posted there raises the
        // overdue sum without giving an invoice row, unless the level parameters ending in _1 and
        // _2, not set here, are both given.
        setParam(QStringLiteral("VOLAKONTOD_YLE_AJA"), QStringLiteral("1200;1260"));
        setParam(QStringLiteral("VOLAKONTOD_ARVE_ESITATUD"), QStringLiteral("1200"));
    }

    zq::creditcontrol::TProblMemoGenData genData() const {
        zq::creditcontrol::TProblMemoGenData g;
        g.PART_ID = 701;
        g.ALLKONTO_NR = 701;
        g.PART_NIMI = QStringLiteral("Võlgnik OÜ");
        g.KONTO_NR = QStringLiteral("1200");
        g.KUUPAEV = QDate::currentDate();
        g.KOMMENTAARID = QStringLiteral("Lubas maksta");
        return g;
    }

    // Counts rows, not memos: this customer's memo gives one head, one obligation and two
    // invoices, so 4. Zero means that all three tables are empty.
    int storedMemos() {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM LAEK_PROB_MEMO_HEAD")).toInt() +
               selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM LAEK_PROB_MEMO_KOHUST")).toInt() +
               selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM LAEK_PROB_ARVED")).toInt();
    }

    // Declared before m_scope, which is built on it, so it is destroyed after it.
    zq::util::ScriptedUserDialogs dialogs;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

} // namespace zq::test
