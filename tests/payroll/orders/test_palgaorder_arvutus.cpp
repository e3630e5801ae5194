// A payroll order computed from its pay rows: the gross rounded half to
// even, deductions before tax each seeing what the earlier ones left, the
// tax-free income by the yearly rule (a twelfth of the year's amount per
// month applied for) and by the monthly rule (reduced for high income and
// split to the pay rows), the taxes before and after it, and the rounding
// of kroon amounts before 2011.

#include "tests/payroll/orders/palgaorder_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using PalgaOrderArvutusTest = PalgaOrderTest;

TEST_F(PalgaOrderArvutusTest, TheGrossIsRoundedToCentsHalfToEven) {
    const struct {
        std::initializer_list<const char*> read;
        const char* bruto;
    } juhud[] = {
        {{"50.0025", "50.0025"}, "100.0000"},
        {{"100.015"}, "100.0200"},
        {{"99.994", "0.001"}, "100.0000"},
    };
    for (const auto& juht : juhud) {
        SCOPED_TRACE(juht.bruto);
        uusOrder(QDate(2026, 12, 10), juht.read).ArvutaYle();
        EXPECT_EQ(paise("TASUD_KOKKU"), juht.bruto);
        order->Cancel();
    }
}

TEST_F(PalgaOrderArvutusTest, DeductionsBeforeTaxSeeWhatTheEarlierOnesLeft) {
    exec({QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
              "KP_ENNE_TULUMAKSU) VALUES (1, 1, 'Laen', '2026-01-01', 'BAAS_SUMMA * 0,1', 1)"),
          QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
              "KP_ENNE_TULUMAKSU) VALUES (2, 1, 'Elatis', '2026-01-01', 'BAAS_SUMMA_JAAK * 0,5', 1)"),
          // Ended before the payment: not taken.
          QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_KUNI, "
              "KP_VALEM, KP_ENNE_TULUMAKSU) VALUES (3, 1, 'Vana', '2026-01-01', '2026-11-30', '10', 1)")});
    uusOrder(QDate(2026, 12, 10), {"1000"}).ArvutaYle();
    EXPECT_EQ(tabel("PALGAORDERI_KINNIPIDAMISED", "SELGITUS"), "Elatis:450.0000 Laen:100.0000");
    EXPECT_EQ(paise("KINNIPIDAMISED_KOKKU"), "550.0000");
    // The declaration row carries the gross less the deductions.
    EXPECT_EQ(tabel("PALGAORDERI_TASUD_TSD", "TOOTASU_LIIGID_TSD_KOOD"), "10:450.0000");
    EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), "KP:9.0000 SM:330.0000 TK:7.2000");
    // The month's tax-free income is capped by what it may be applied on.
    EXPECT_EQ(paise("MAKSUVABA_TULU"), "433.8000");
    EXPECT_EQ(paise("VALJA_MAKSTA"), "433.8000");
}

TEST_F(PalgaOrderArvutusTest, AMonthOf1650GetsTheReducedTaxFreeIncomeSplitToItsRows) {
    uusOrder(QDate(2026, 12, 10), {"1100", "550"}).ArvutaYle();
    EXPECT_EQ(paise("MAKSUVABA_TULU"), "250.0000");
    EXPECT_EQ(paise("MAKSUD_MVT_REA_KAUPA"), "1");
    EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), "KP:33.0000 SM:544.5000 TK:26.4000 TM:268.1200");
    EXPECT_EQ(tabel("PALGAORDERI_TASUD_TSD", "TOOTASU_LIIGID_TSD_KOOD", "TMV_MIN_ALUS_SUMMA"),
              "10:1590.6000");
    EXPECT_EQ(paise("KINNIPEETUD_MAKSUD"), "327.5200");
    EXPECT_EQ(paise("VALJA_MAKSTA"), "1322.4800");
    EXPECT_EQ(tabel("PALGAORDERI_READ", "SUM_VAL", "MAKSUVABA_TULU_R"),
              "550.0000:83.3300 1100.0000:166.6700");
    EXPECT_EQ(
        oma(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT M.ML_KOOD || ':' || CAST(M.MAKSU_SUMMA_R AS "
                           "VARCHAR(30)) AS X FROM PALGAORDERI_MAKSUD_R M JOIN PALGAORDERI_READ R ON "
                           "R.PALGAORDERI_READ_ID = M.PALGAORDERI_READ_ID WHERE R.PALGAORDERI_HEAD_ID = :H "
                           "AND M.ML_KOOD = 'TM' ORDER BY R.PALGAORDERI_READ_ID)"),
            {{QStringLiteral("H"), order->Head().palgaorderiHeadId}})
            .toString(),
        QStringLiteral("TM:178.7500 TM:89.3700"));
}

TEST_F(PalgaOrderArvutusTest, ASecondOrderOfTheMonthCarriesOnlyTheChangeOfTheMonthsTaxFreeIncome) {
    ASSERT_TRUE(uusOrder(QDate(2026, 12, 5), {"800"}).Head().palgaorderiHeadId > 0);
    order->ArvutaYle();
    EXPECT_EQ(paise("MAKSUVABA_TULU"), "500.0000");
    ASSERT_TRUE(order->Save());
    // 800 + 850 = 1650 in the month: 250 for the month, so this order gives
    // back 250 of what the first one used.
    uusOrder(QDate(2026, 12, 20), {"850"}).ArvutaYle();
    EXPECT_EQ(paise("MAKSUVABA_TULU"), "-250.0000");
}

TEST_F(PalgaOrderArvutusTest, TheYearlyRuleGivesATwelfthForEachMonthApplied) {
    uusOrder(QDate(2017, 3, 15), {"1000"}).ArvutaYle();
    EXPECT_EQ(paise("MAKSUD_MVT_REA_KAUPA"), "0");
    EXPECT_EQ(paise("MAKSUVABA_TULU"), "540.0000");
    EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), "KP:20.0000 SM:330.0000 TK:16.0000 TM:84.8000");
    EXPECT_EQ(tabel("PALGAORDERI_TASUD_TSD", "TOOTASU_LIIGID_TSD_KOOD", "MAKSUVABA_TULU"), "10:540.0000");
    EXPECT_EQ(paise("VALJA_MAKSTA"), "879.2000");
    ASSERT_TRUE(order->Save());
    // A later order of the same year gets only what is left of the months.
    uusOrder(QDate(2017, 3, 31), {"1000"}).ArvutaYle();
    EXPECT_EQ(paise("MAKSUVABA_TULU"), "0.0000");
}

TEST_F(PalgaOrderArvutusTest, KroonTaxesBefore2011AreRoundedToWholeKroons) {
    uusOrder(QDate(2010, 6, 15), {"1000.30"}, "PALK", "EEK").ArvutaYle();
    // Income tax 192.858 in cents on the declaration, in whole kroons on the order.
    EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), "KP:20.0100 SM:330.1000 TK:16.0000 TM:193.0000");
    EXPECT_EQ(oma(QStringLiteral("SELECT CAST(SUM_VAL AS VARCHAR(30)) FROM PALGAORDERI_MAKSUD_TSD WHERE "
                                 "PALGAORDERI_HEAD_ID = :H AND ML_KOOD = 'TM'"),
                  {{QStringLiteral("H"), order->Head().palgaorderiHeadId}})
                  .toString(),
              QStringLiteral("192.8600"));
    EXPECT_EQ(paise("KINNIPEETUD_MAKSUD"), "229.0100");
}

TEST_F(PalgaOrderArvutusTest, AnOrderWithoutPayRowsPaysOutMinusItsDeductions) {
    exec({QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
              "KP_ENNE_TULUMAKSU) VALUES (4, 1, 'Ametiühing', '2017-01-01', '5', 0)"),
          QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
              "KP_ENNE_TULUMAKSU) VALUES (5, 1, 'Protsent', '2017-01-01', 'BAAS_SUMMA * 0,1', 0)")});
    uusOrder(QDate(2017, 5, 10), {}).ArvutaYle();
    EXPECT_EQ(paise("TASUD_KOKKU"), "0.0000");
    EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), "");
    EXPECT_EQ(tabel("PALGAORDERI_TASUD_TSD", "TOOTASU_LIIGID_TSD_KOOD"), "");
    EXPECT_EQ(tabel("PALGAORDERI_KINNIPIDAMISED", "SELGITUS"), "Ametiühing:5.0000");
    EXPECT_EQ(paise("VALJA_MAKSTA"), "-5.0000");
}

TEST_F(PalgaOrderArvutusTest, ADeductionInAnotherCurrencyStopsTheComputation) {
    exec({QStringLiteral(
        "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
        "KP_ENNE_TULUMAKSU, VAL_KOOD) VALUES (6, 1, 'Välisvaluutas', '2026-01-01', '5', 1, 'USD')")});
    uusOrder(QDate(2026, 12, 10), {"100"});
    try {
        order->ArvutaYle();
        ADD_FAILURE() << "computed";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Kinnipidamise valuuta ei saa olla erinev palgaorderi valuutast"));
    }
}

TEST_F(PalgaOrderArvutusTest, DeductionFormulasReadTheirOwnHistoryAndOnlyTheValuesKnownSoFar) {
    exec({QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
              "KP_ENNE_TULUMAKSU) VALUES (10, 1, 'Laen', '2026-01-01', '(100 - KINNIP_SALDO) * 0,6', 0)"),
          QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
              "KP_ENNE_TULUMAKSU) VALUES (11, 1, 'Trahv', '2026-01-01', '10 + KINNIP_SALDO', 0)"),
          // Net pay is not known before tax: the formula fails and takes nothing.
          QStringLiteral(
              "INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, KP_ALATES, KP_VALEM, "
              "KP_ENNE_TULUMAKSU) VALUES (12, 1, 'Vale', '2026-01-01', 'NETO_SUMMA', 1)")});
    uusOrder(QDate(2026, 12, 5), {"1000"}).ArvutaYle();
    EXPECT_EQ(tabel("PALGAORDERI_KINNIPIDAMISED", "SELGITUS"), "Laen:60.0000 Trahv:10.0000");
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].startsWith(QStringLiteral("Viga valemi arvutamisel:")))
        << dialogs.Messages()[0].toStdString();
    ASSERT_TRUE(order->Save());
    // Each deduction sees what it took on the earlier order, not the other's.
    uusOrder(QDate(2026, 12, 20), {"1000"}).ArvutaYle();
    EXPECT_EQ(tabel("PALGAORDERI_KINNIPIDAMISED", "SELGITUS"), "Laen:24.0000 Trahv:20.0000");
}

} // namespace
} // namespace zq::test
