// A payroll order of December 2026 computed with the central tax kinds and
// rates as the demo ships them: unemployment insurance 1.6 % and funded
// pension 2 % before the monthly tax-free income of 700 (no longer reduced
// for a high income), income tax 22 % after it, social tax 33 % on the gross
// but at least on the monthly base of the year, and the employer's
// unemployment insurance 0.8 % on the gross. The figures are worked out by
// hand in each case.

#include "tests/payroll/orders/palgaorder_fixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace zq::test {
namespace {

// Person 1 has applied for the tax-free income without a maximum.
class PalgaOrder2026Test : public PalgaOrderBaseTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        // The demo's own application of the year is this one, open-ended.
        exec({QStringLiteral(
            "UPDATE OR INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, KUNI_KUUP, MAX_MV_TULU) "
            "VALUES (1, '2026-01-01', NULL, NULL) MATCHING (I_K_ID, ALATES_KUUP)")});
        openPalk();
    }
};

struct OrderCase {
    const char* gross;
    const char* taxes;   // the order's tax rows by code
    const char* taxFree; // the tax-free income used
    const char* paidOut;
};

const OrderCase kOrders[] = {
    // 600: TK 9.60, KP 12.00; the tax-free income is capped by the 578.40
    // left, so there is no income tax and all of it is paid out; the social
    // tax is paid on the monthly base of 886: SM 292.38; TKA 4.80.
    {"600", "KP:12.0000 SM:292.3800 TK:9.6000 TKA:4.8000", "578.4000", "578.4000"},
    // 2100: TK 33.60, KP 42.00; (2100 - 75.60 - 700) * 22 % = 291.368,
    // 291.37; SM 693.00, TKA 16.80; paid 2100 - 75.60 - 291.37 = 1733.03.
    {"2100", "KP:42.0000 SM:693.0000 TK:33.6000 TKA:16.8000 TM:291.3700", "700.0000", "1733.0300"},
    // 6000: TK 96.00, KP 120.00; the whole 700 still (before 2026 it fell
    // to nothing above 2100 a month); (6000 - 216 - 700) * 22 % = 1118.48;
    // SM 1980.00, TKA 48.00; paid 6000 - 216 - 1118.48 = 4665.52.
    {"6000", "KP:120.0000 SM:1980.0000 TK:96.0000 TKA:48.0000 TM:1118.4800", "700.0000", "4665.5200"},
};

TEST_F(PalgaOrder2026Test, TaxesAreThoseOfThePaymentsYear) {
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.gross);
        uusOrder(QDate(2026, 12, 10), {c.gross}).ArvutaYle();
        EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), c.taxes);
        EXPECT_EQ(paise("MAKSUVABA_TULU"), c.taxFree);
        EXPECT_EQ(paise("VALJA_MAKSTA"), c.paidOut);
        order->Cancel();
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A person who has chosen a higher funded pension on the card has it
// withheld instead of the central 2 %: the order of 2100 as above with KP
// 4 % = 84.00, TM (2100 - 33.60 - 84 - 700) * 22 % = 282.128, 282.13, paid
// 1700.27; with 6 % KP 126.00, TM 1240.40 * 22 % = 272.888, 272.89, paid
// 1667.51.
TEST_F(PalgaOrder2026Test, TheFundedPensionIsTheRateThePersonChose) {
    const std::pair<const char*, OrderCase> kChosen[] = {
        {"4", {"2100", "KP:84.0000 SM:693.0000 TK:33.6000 TKA:16.8000 TM:282.1300", "700.0000", "1700.2700"}},
        {"6",
         {"2100", "KP:126.0000 SM:693.0000 TK:33.6000 TKA:16.8000 TM:272.8900", "700.0000", "1667.5100"}},
    };
    for (const auto& [rate, c] : kChosen) {
        SCOPED_TRACE(rate);
        exec({QStringLiteral("UPDATE ISIKU_KAARDID SET KOG_PENS_MAAR = %1 WHERE I_K_ID = 1")
                  .arg(QLatin1String(rate))});
        palk.reset();
        openPalk();
        uusOrder(QDate(2026, 12, 10), {c.gross}).ArvutaYle();
        EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), c.taxes);
        EXPECT_EQ(paise("MAKSUVABA_TULU"), c.taxFree);
        EXPECT_EQ(paise("VALJA_MAKSTA"), c.paidOut);
        order->Cancel();
        order.reset();
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The social tax of an order is 33 % of the gross or of the year's monthly
// base (886 in 2026), whichever is larger; a person whose card frees them
// from the minimum (an old-age pensioner, a work-incapacity pensioner) pays
// it on the gross alone.
struct MinimumCase {
    const char* name;
    const char* gross;
    const char* card; // a statement making the person exempt, or empty
    const char* sm;
};

const MinimumCase kMinimums[] = {
    // 886 * 33 % = 292.38 for any gross below the base.
    {"600", "600", "", "292.3800"},
    {"1", "1", "", "292.3800"},
    // At the base and above it the gross itself: 886 * 33 % = 292.38,
    // 886.01 * 33 % = 292.3833, 1000 * 33 % = 330.00.
    {"886", "886", "", "292.3800"},
    {"886.01", "886.01", "", "292.3800"},
    {"1000", "1000", "", "330.0000"},
    // 600 * 33 % = 198.00.
    {"pensioner", "600", "UPDATE ISIKU_KAARDID SET PENSIONAR_ALATES = '2020-01-01' WHERE I_K_ID = 1",
     "198.0000"},
    {"incapacity", "600", "UPDATE ISIKU_KAARDID SET TOOVOIMETUSPENSIONAR = 1 WHERE I_K_ID = 1", "198.0000"},
    // A pension that starts after the payment frees nothing yet.
    {"laterPensioner", "600", "UPDATE ISIKU_KAARDID SET PENSIONAR_ALATES = '2027-01-01' WHERE I_K_ID = 1",
     "292.3800"},
};

TEST_F(PalgaOrder2026Test, SocialTaxIsPaidAtLeastOnTheMonthlyBase) {
    for (const MinimumCase& c : kMinimums) {
        SCOPED_TRACE(c.name);
        if (*c.card != '\0') {
            exec({QString::fromLatin1(c.card)});
            palk.reset();
            openPalk();
        }
        uusOrder(QDate(2026, 12, 10), {c.gross}).ArvutaYle();
        const std::string maksud = tabel("PALGAORDERI_MAKSUD", "ML_KOOD");
        const std::string sm = std::string("SM:") + c.sm;
        EXPECT_NE(maksud.find(sm + ' '), std::string::npos) << maksud;
        order->Cancel();
        order.reset();
        if (*c.card != '\0') {
            exec({QStringLiteral("UPDATE ISIKU_KAARDID SET PENSIONAR_ALATES = NULL, TOOVOIMETUSPENSIONAR = 0 "
                                 "WHERE I_K_ID = 1")});
            palk.reset();
            openPalk();
        }
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The demo's stored orders are what computing them again gives.
TEST_F(PalgaOrder2026Test, TheDemoOrdersAreWhatTheComputationGives) {
    const char* const veerud[] = {"TASUD_KOKKU", "MAKSUVABA_TULU", "KINNIPEETUD_MAKSUD", "VALJA_MAKSTA"};
    demoDetsembriOrderidMaksmata();
    for (int iKId : {4, 5}) {
        SCOPED_TRACE(iKId);
        order = std::make_unique<zq::payroll::TdmPalgaOrder>(*palk);
        order->PalgaorderiHeadId =
            value(QStringLiteral("SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE "
                                 "I_K_ID = :I AND STATE = 0 AND MAKSE_KUUP = '2027-01-10'"),
                  {{QStringLiteral("I"), iKId}})
                .toInt();
        ASSERT_GT(order->PalgaorderiHeadId, 0);
        order->Open();
        // The fifth employee's payment is under way: back to unpaid first.
        if (order->Head().makseSeisund != 0)
            order->SetMakseSeisund(zq::payroll::TMakseSeisund::PoleMakstud, true, false, {}, {}, {}, 0);
        ASSERT_TRUE(order->StartEdit());
        std::vector<std::string> enne;
        for (const char* v : veerud)
            enne.push_back(paise(v));
        const std::string maksud = tabel("PALGAORDERI_MAKSUD", "ML_KOOD");
        const std::string tsd =
            tabel("PALGAORDERI_TASUD_TSD", "TOOTASU_LIIGID_TSD_KOOD", "TMV_MIN_ALUS_SUMMA");
        order->ArvutaYle();
        for (size_t i = 0; i < enne.size(); ++i)
            EXPECT_EQ(paise(veerud[i]), enne[i]) << veerud[i];
        EXPECT_EQ(tabel("PALGAORDERI_MAKSUD", "ML_KOOD"), maksud);
        EXPECT_EQ(tabel("PALGAORDERI_TASUD_TSD", "TOOTASU_LIIGID_TSD_KOOD", "TMV_MIN_ALUS_SUMMA"), tsd);
        order->Cancel();
    }
}

// Confirmed through the demo's posting description, an order posts what it
// pays out: the 2100 case's 1733.03 from the pay owed on the person's
// sub-account (2291) to the bank; the withheld taxes stay with the
// calculation card's entry. The employer's social tax 693.00 (2292) and
// unemployment insurance 16.80 (2295) are labour cost, and the 700 of
// tax-free income the order applied is recorded on 2298 against 2290,
// where the declaration reads them.
TEST_F(PalgaOrder2026Test, ADemoOrderPostsWhatItPaysOut) {
    uusOrder(QDate(2026, 12, 10), {"2100"}).ArvutaYle();
    ASSERT_TRUE(order->Save());
    ASSERT_TRUE(order->SetMakseSeisund(zq::payroll::TMakseSeisund::MakseTeostatud, false, true,
                                       QDate(2026, 12, 10), QStringLiteral("Pangaväljavõte"),
                                       QStringLiteral("12"), 3));
    ASSERT_TRUE(order->IsKinnitatud());
    const int kanne = order->Head().kandeHeadId;
    ASSERT_GT(kanne, 0);
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT LIST(X, ' ') FROM (SELECT TRIM(KONTO_NR) || ':' || CAST(CAST(SUM("
                        "COALESCE(D_SUM, 0) - COALESCE(K_SUM, 0)) AS NUMERIC(18,2)) AS VARCHAR(20)) AS X "
                        "FROM KANDE_READ WHERE HEAD_ID = :H GROUP BY KONTO_NR ORDER BY KONTO_NR)"),
                    {{QStringLiteral("H"), kanne}})
                  .toString(),
              QStringLiteral("1020:-1733.03 2290:-700.00 2291:1733.03 2292:-693.00 2295:-16.80 2298:700.00 "
                             "5200:709.80"));
}

} // namespace
} // namespace zq::test
