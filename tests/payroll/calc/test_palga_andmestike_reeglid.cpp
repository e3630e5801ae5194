// The small rules of the payroll module's datasets beside the sick benefit:
// the vacation days of actual vacations inside a window, a deduction's one
// receiver, the tax kinds of payroll orders, the company's bank accounts,
// and the coefficients the payment dialog keeps as the person's own.
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "payroll/calc/toopalkfirma.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using PalgaAndmestikudTest = TooPalkFirmaTest;

// Mari Maasikas's vacation of 20.12.2026 to 31.12.2026 holds the three
// Christmas holidays.
TEST_F(PalgaAndmestikudTest, VacationDaysInsideTheWindow) {
    exec({QStringLiteral(
        "INSERT INTO TEGELIK_PUHKUS (TEG_PUHKUS_ID, ISIK_ID, I_K_ID, PUHKUSE_LIIK_KOOD, TP_ALGUS, "
        "TP_LOPP) SELECT 9001, ISIK_ID, 1, 'POHI', '2026-12-20', '2026-12-31' FROM ISIKUTE_POHI "
        "WHERE I_K_ID = 1")});
    openPalk();
    zq::db::QueryDataSet& ds = opened("quTegelikPuhkus");
    ASSERT_TRUE(ds.locate(QStringLiteral("TEG_PUHKUS_ID"), 9001));
    zq::db::Field& paevi = field(ds, "PUHKUSEPAEVI");
    EXPECT_FALSE(paevi.isVisible());
    EXPECT_TRUE(paevi.isNull()) << "not counted while hidden";
    EXPECT_EQ(paevi.displayLabel(), QStringLiteral("PuhkusePäeviPer"));
    struct Case {
        QDate algus, lopp;
        int expected;
    } cases[] = {
        {{}, {}, 9},                                   // 12 days less the three holidays
        {QDate(2026, 12, 22), QDate(2026, 12, 27), 3}, // 6 days less the three holidays
        {QDate(2026, 12, 27), {}, 5},                  // the window's start only
        {{}, QDate(2026, 12, 23), 4},                  // the window's end only
        // Outside the window the count goes below zero and nothing is taken
        // off: the list shows only the vacations its window overlaps.
        {QDate(2027, 1, 5), QDate(2027, 1, 9), -4},
    };
    for (const Case& c : cases) {
        palk->SeaPuhkusePaevadePeriood(true, c.algus, c.lopp);
        ASSERT_TRUE(ds.locate(QStringLiteral("TEG_PUHKUS_ID"), 9001));
        EXPECT_TRUE(paevi.isVisible());
        EXPECT_EQ(paevi.value().toInt(), c.expected) << c.algus.toString().toStdString();
    }
    palk->SeaPuhkusePaevadePeriood(false, {}, {});
    EXPECT_FALSE(paevi.isVisible());
}

// A deduction goes to a person or to a partner: setting one clears the other
// with its name; a new deduction starts in the base currency before tax 0.
TEST_F(PalgaAndmestikudTest, ADeductionHasOneReceiver) {
    openPalk();
    zq::db::QueryDataSet& ds = opened("quKinniPidamised");
    ds.append();
    EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(ds.value(QStringLiteral("KP_ENNE_TULUMAKSU")).toInt(), 0);
    ds.setValue(QStringLiteral("I_K_ID"), 1);
    ds.setValue(QStringLiteral("KP_KIRJELDUS"), QStringLiteral("Arestimine"));
    ds.setValue(QStringLiteral("KP_ALATES"), QDate(2026, 12, 1));
    ds.setValue(QStringLiteral("KP_VALEM"), QStringLiteral("NETO_SUMMA * 0.2"));
    ds.setValue(QStringLiteral("KP_SAAJA_PART_ID"), 1);
    ds.setValue(QStringLiteral("KP_SAAJA_PART_NIMI"), QStringLiteral("Partner"));
    ds.setValue(QStringLiteral("KP_SAAJA_I_K_ID"), 2);
    ds.setValue(QStringLiteral("KP_SAAJA_KOGUNIMI"), QStringLiteral("Jüri"));
    EXPECT_TRUE(ds.value(QStringLiteral("KP_SAAJA_PART_ID")).isNull());
    EXPECT_TRUE(ds.value(QStringLiteral("KP_SAAJA_PART_NIMI")).isNull());
    ds.setValue(QStringLiteral("KP_SAAJA_PART_ID"), 1);
    EXPECT_TRUE(ds.value(QStringLiteral("KP_SAAJA_I_K_ID")).isNull());
    EXPECT_TRUE(ds.value(QStringLiteral("KP_SAAJA_KOGUNIMI")).isNull());
    // Clearing the partner leaves no receiver and touches nothing else.
    ds.fieldByName(QStringLiteral("KP_SAAJA_PART_ID")).clear();
    EXPECT_TRUE(ds.value(QStringLiteral("KP_SAAJA_I_K_ID")).isNull());
    ds.setValue(QStringLiteral("KP_SAAJA_I_K_ID"), 2);
    ds.post();
    EXPECT_EQ(
        value(QStringLiteral("SELECT KP_SAAJA_I_K_ID FROM KINNIPIDAMISED WHERE KP_KIRJELDUS = 'Arestimine'"))
            .toInt(),
        2)
        << "committed at once";
    // The database keeps the rule too.
    EXPECT_THROW(exec({QStringLiteral("UPDATE KINNIPIDAMISED SET KP_SAAJA_PART_ID = 1")}),
                 zq::util::EZQError);
}

// Only the company country's tax kinds that payroll orders pay.
TEST_F(PalgaAndmestikudTest, TaxKindsOfPayrollOrders) {
    execAsOwner(
        sysCentral,
        {// Only the kinds of this test: the demo's own order taxes go first.
         QStringLiteral("DELETE FROM MAKSU_LIIGID WHERE RIIGI_KOOD = 'EE'"),
         QStringLiteral("INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, ML_GR_KOOD, ML_GR_NIMI) VALUES ('EE', "
                        "'TPALK', 'Palgamaksud')"),
         QStringLiteral("INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, ML_GR_KOOD, ML_GR_NIMI) VALUES ('FI', "
                        "'TPALK', 'Palkkaverot')"),
         QStringLiteral("INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, "
                        "ON_PALGAORDERI_MAKS) VALUES ('EE', 'TPALK', 'TM', 'Tulumaks', 1)"),
         QStringLiteral("INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, "
                        "ON_PALGAORDERI_MAKS) VALUES ('EE', 'TPALK', 'KM', 'Käibemaks', 0)"),
         QStringLiteral("INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI, "
                        "ON_PALGAORDERI_MAKS) VALUES ('FI', 'TPALK', 'TV', 'Tulovero', 1)")});
    openPalk();
    zq::db::QueryDataSet& ds = opened("quPalgaMaksuLiigidLU");
    QStringList koodid;
    for (ds.first(); !ds.eof(); ds.next())
        koodid << ds.value(QStringLiteral("ML_KOOD")).toString().trimmed();
    EXPECT_EQ(koodid, QStringList{QStringLiteral("TM")});
}

// The company's active accounts of a kind allowed on invoices, read whole;
// an account without a domestic number shows its IBAN.
TEST_F(PalgaAndmestikudTest, TheCompanysBankAccounts) {
    exec({QStringLiteral("UPDATE PANGAKONTOD SET PKONTO_NR = NULL WHERE PKONTO_ID = 2"),
          QStringLiteral(
              "INSERT INTO PANGAKONTOD (PKONTO_ID, PANK_ID, PKONTO_NR, PK_LIIK_KOOD, PKONTO_AKTIIVNE) "
              "VALUES (3, 1, '111', 'HOIUS', 1)"),
          QStringLiteral(
              "INSERT INTO PANGAKONTOD (PKONTO_ID, PANK_ID, PKONTO_NR, PK_LIIK_KOOD, PKONTO_AKTIIVNE) "
              "VALUES (4, 1, '222', 'ARV', 0)")});
    openPalk();
    zq::db::QueryDataSet& ds = opened("quFirPangaKontodLU");
    EXPECT_EQ(ds.recordCount(), 2) << "fetched at once: the inactive and the deposit account are left out";
    QStringList naha;
    for (ds.first(); !ds.eof(); ds.next())
        naha << ds.fieldByName(QStringLiteral("PKONTO_NR")).displayText();
    EXPECT_EQ(naha, (QStringList{QStringLiteral("221020145685"), QStringLiteral("EE887700770000123453")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PKONTO_NR")).displayLabel(), QStringLiteral("Pangakonto nr"));
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("PKONTO_NR")).asString().isEmpty()) << "the value itself stays";
}

// An account saved in the company's bank accounts (the main data module's
// list) reaches the payroll module's open list of them; a closed one is
// left closed until it is needed.
TEST_F(PalgaAndmestikudTest, TheCompanysBankAccountsAreReadAgainWhenTheyChange) {
    openPalk();
    zq::db::QueryDataSet& ds = opened("quFirPangaKontodLU");
    ASSERT_EQ(ds.recordCount(), 2);
    zq::db::QueryDataSet& kontod = zq().banks().quFirPangaKontod();
    kontod.open();
    ASSERT_TRUE(kontod.locate(QStringLiteral("PKONTO_ID"), 2));
    kontod.edit();
    kontod.setValue(QStringLiteral("PKONTO_AKTIIVNE"), 0);
    kontod.post();
    // As the accounts' list does: the post, then the commit.
    zq().trBaasAndmed().commitRetaining();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ds.isActive());
    EXPECT_EQ(ds.recordCount(), 1) << "the inactive account left the open list";
    ds.close();
    kontod.edit();
    kontod.setValue(QStringLiteral("PKONTO_AKTIIVNE"), 1);
    kontod.post();
    zq().trBaasAndmed().commitRetaining();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ds.isActive());
    kontod.close();
}

// The payment dialog's save box: the coefficient raised in the dialog
// becomes Mari Maasikas's own, valid from the certificate's first day; with
// the box off nothing is kept.
TEST_F(PalgaAndmestikudTest, TheSaveBoxKeepsTheRaisedCoefficients) {
    openPalk();
    const auto koefid = [this] {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM H_HYVIT_KOEF WHERE I_K_ID = 1 AND PAEVATASU_KOEF_USE = 1 "
                           "AND KEHTIV_ALATES = '2026-10-10'"));
    };
    for (const bool salvesta : {false, true}) {
        exec({QStringLiteral("UPDATE HAIGUSLEHED SET HL_PALGA_AK_NR = NULL WHERE HL_NR = 'HL-2026-1010'")});
        zq::db::QueryDataSet& ds = opened("quHaigusLehed");
        ASSERT_TRUE(ds.locate(QStringLiteral("HL_NR"), QStringLiteral("HL-2026-1010")));
        palk->SalvestaHHyvitKoefd = salvesta;
        const TTestHaigusHyvitiseMaksmine maksmine(*palk, [this](const QString&) {
            zq::db::MemDataSet& read = palk->tamHHyvitRead();
            read.first();
            read.edit();
            read.setValue(QStringLiteral("PAEVATASU_KOEF_USE"), 1.0);
            read.post();
            return true;
        });
        dialogs.answerInput(QStringLiteral("01.12.2026"));
        EXPECT_GT(palk->ArvutaHaiguslehelHyvitis(), 0) << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(koefid(), salvesta ? 1 : 0) << salvesta;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM H_HYVIT_KOEF_HEAD WHERE I_K_ID = 1")), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The period that holds a date is read on the caller's transaction: a period
// the caller has just made and not committed is found there only.
TEST_F(PalgaAndmestikudTest, ThePeriodIsFoundOnTheCallersTransaction) {
    openPalk();
    zq::db::Transaction tr(zq().GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    zq::db::Query q(tr,
                    QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP) VALUES "
                                   "(9001, '2027-03-01', '2027-03-31')"));
    q.execute();
    const zq::payroll::TLeitudPalgaperiood oma = palk->LeiaPalgaperiood(QDate(2027, 3, 15), tr);
    EXPECT_EQ(oma.id, 9001);
    EXPECT_FALSE(oma.lopetatud);
    EXPECT_EQ(oma.tekst, QStringLiteral("01.03.2027-31.03.2027"));
    EXPECT_EQ(palk->LeiaPalgaperiood(QDate(2027, 3, 15)).id, 0) << "not yet on the module's transaction";
    tr.rollback();
}

} // namespace
} // namespace zq::test
