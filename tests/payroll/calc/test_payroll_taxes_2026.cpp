// The demo monthly package computing December 2026 cards with the taxes in
// force in 2026: income tax 22 % of the pay less the employee's unemployment
// insurance (1.6 %), the funded pension (2, 4 or 6 %) and the monthly
// tax-free income of 700 of the person's application, never below nothing;
// each row rounded to the cent in one step, half to even. The figures are worked out by hand in each case.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zq::test {
namespace {

using zq::payroll::TPalgaPerArvutParams;
using zq::util::DialogAnswer;

struct WageCase {
    const char* name;
    const char* wage;    // the package's monthly wage
    const char* pension; // the funded-pension rate, %
    QStringList rows;    // pay type and amount of each card row
    const char* totals;  // gross / withheld / net
};

// Mari Maasikas, resident, funded pension in force, no overtime.
const WageCase kCases[] = {
    // 600 * 1.6 % = 9.60; 600 * 2 % = 12.00; taxable 600 - 21.60 = 578.40
    // is under the 700 tax-free: no income-tax row, the net is not raised.
    {"low wage",
     "600",
     "2",
     {QStringLiteral("PALK=600.00"), QStringLiteral("TK=-9.60"), QStringLiteral("KP=-12.00")},
     "600.00/21.60/578.40"},
    // 2100 * 1.6 % = 33.60; 2100 * 2 % = 42.00; (2100 * 0.964 - 700) * 22 %
    // = 1324.40 * 0.22 = 291.368, rounded 291.37; net 2100 - 366.97.
    {"average wage, 2 %",
     "2100",
     "2",
     {QStringLiteral("PALK=2100.00"), QStringLiteral("TM=-291.37"), QStringLiteral("TK=-33.60"),
      QStringLiteral("KP=-42.00")},
     "2100.00/366.97/1733.03"},
    // 2100 * 4 % = 84.00; (2100 * 0.944 - 700) * 22 % = 1282.40 * 0.22 =
    // 282.128, rounded 282.13; withheld 33.60 + 84.00 + 282.13 = 399.73.
    {"average wage, 4 %",
     "2100",
     "4",
     {QStringLiteral("PALK=2100.00"), QStringLiteral("TM=-282.13"), QStringLiteral("TK=-33.60"),
      QStringLiteral("KP=-84.00")},
     "2100.00/399.73/1700.27"},
    // 6000 * 1.6 % = 96.00; 6000 * 6 % = 360.00; (6000 * 0.924 - 700) * 22 %
    // = 4844 * 0.22 = 1065.68: the tax-free income does not fall with a high
    // wage any more; withheld 96 + 360 + 1065.68 = 1521.68.
    {"high wage, 6 %",
     "6000",
     "6",
     {QStringLiteral("PALK=6000.00"), QStringLiteral("TM=-1065.68"), QStringLiteral("TK=-96.00"),
      QStringLiteral("KP=-360.00")},
     "6000.00/1521.68/4478.32"},
    // 1687.50 * 1.6 % = 27.00; * 2 % = 33.75; (1687.50 * 0.964 - 700) * 22 %
    // = 926.75 * 0.22 = 203.885 exactly: half to the even cent, 203.88.
    {"half a cent",
     "1687.50",
     "2",
     {QStringLiteral("PALK=1687.50"), QStringLiteral("TM=-203.88"), QStringLiteral("TK=-27.00"),
      QStringLiteral("KP=-33.75")},
     "1687.50/264.63/1422.87"},
    // 1116.76 * 1.6 % = 17.86816, rounded 17.87; * 6 % = 67.0056, 67.01;
    // (1116.76 * 0.924 - 700) * 22 % = 331.88624 * 0.22 = 73.0149728, 73.01
    // (the withholdings' own cents give 331.88 * 0.22 = 73.0136, the same):
    // no part of the base is rounded to the cent before the rate.
    {"no rounded base",
     "1116.76",
     "6",
     {QStringLiteral("PALK=1116.76"), QStringLiteral("TM=-73.01"), QStringLiteral("TK=-17.87"),
      QStringLiteral("KP=-67.01")},
     "1116.76/157.89/958.87"},
};

class Taxes2026Base : public TooPalkFirmaTest {
protected:
    QStringList rows(int headId) {
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT TRIM(TOOTASU_LIIGID_KOOD), SUMMA FROM PALGA_AK_READ WHERE "
                                           "PALGA_AK_HEAD_ID = :H ORDER BY PALGA_AK_READ_ID"));
        q.setParam(QStringLiteral("H"), headId);
        q.open();
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u'=' + zq::Decimal::fromVariant(q.value(1))->toString();
        return out;
    }
    QString totals(int headId) {
        return value(
                   QStringLiteral("SELECT CAST(BRUTO AS NUMERIC(18,2)) || '/' || CAST(KINNI AS "
                                  "NUMERIC(18,2)) || '/' || CAST(NETO AS NUMERIC(18,2)) FROM PALGA_AK_KOKKU "
                                  "WHERE PALGA_AK_HEAD_ID = :H AND VAL_KOOD = 'EUR'"),
                   {{QStringLiteral("H"), headId}})
            .toString();
    }
    void setConstants(const char* wage, const char* pension) {
        exec({QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = %1 WHERE KONST_SYSNIMI = 'KUUPALK'")
                  .arg(QLatin1String(wage)),
              QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = %1 WHERE KONST_SYSNIMI = 'KOGUMISPENSION'")
                  .arg(QLatin1String(pension))});
    }
    // Computes the first person's December 2026 card; its head id, 0 when
    // none was made.
    int computeDecember() {
        zq::payroll::TdmTooPalkFirma& firma = openPalk();
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        p.IsikuValik = 1;
        p.IsikId = 1;
        EXPECT_TRUE(firma.ArvutaPerioodiKaardid(p));
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
        return value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND "
                                    "P_PER_ID = 2 AND STATE = 0"))
            .toInt();
    }
};

class PayrollTaxes2026 : public Taxes2026Base, public ::testing::WithParamInterface<WageCase> {};

TEST_P(PayrollTaxes2026, CardRowsFollowTheRatesOfTheYear) {
    const WageCase& c = GetParam();
    setConstants(c.wage, c.pension);
    const int head = computeDecember();
    ASSERT_GT(head, 0);
    EXPECT_EQ(rows(head), c.rows);
    EXPECT_EQ(totals(head).toStdString(), std::string(c.totals));
}

INSTANTIATE_TEST_SUITE_P(Wages, PayrollTaxes2026, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WageCase>& caseInfo) {
                             std::string name;
                             for (const char* ch = caseInfo.param.name; *ch != '\0'; ++ch)
                                 if (std::isalnum(static_cast<unsigned char>(*ch)))
                                     name += *ch;
                             return name;
                         });

// The funded pension the person has chosen on the card, with the company's
// constant (3 % here, so that it cannot pass for a person's rate) for a card
// without one. A wage of 2000: TK 32.00; income tax 22 % of the pay less TK,
// KP and the 700 tax-free.
struct RateCase {
    const char* name;
    const char* rate; // the card's KOG_PENS_MAAR, NULL for none
    QStringList rows;
};

const RateCase kRates[] = {
    // KP 40.00; (2000 - 32 - 40 - 700) * 22 % = 270.16.
    {"two",
     "2",
     {QStringLiteral("PALK=2000.00"), QStringLiteral("TM=-270.16"), QStringLiteral("TK=-32.00"),
      QStringLiteral("KP=-40.00")}},
    // KP 80.00; (2000 - 32 - 80 - 700) * 22 % = 261.36.
    {"four",
     "4",
     {QStringLiteral("PALK=2000.00"), QStringLiteral("TM=-261.36"), QStringLiteral("TK=-32.00"),
      QStringLiteral("KP=-80.00")}},
    // KP 120.00; (2000 - 32 - 120 - 700) * 22 % = 252.56.
    {"six",
     "6",
     {QStringLiteral("PALK=2000.00"), QStringLiteral("TM=-252.56"), QStringLiteral("TK=-32.00"),
      QStringLiteral("KP=-120.00")}},
    // The constant: KP 60.00; (2000 - 32 - 60 - 700) * 22 % = 265.76.
    {"none",
     "NULL",
     {QStringLiteral("PALK=2000.00"), QStringLiteral("TM=-265.76"), QStringLiteral("TK=-32.00"),
      QStringLiteral("KP=-60.00")}},
};

class PersonPensionRate : public Taxes2026Base, public ::testing::WithParamInterface<RateCase> {};

TEST_P(PersonPensionRate, TheCardsRateIsWithheldElseTheCompanys) {
    const RateCase& c = GetParam();
    setConstants("2000", "3");
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET KOG_PENS_MAAR = %1 WHERE I_K_ID = 1")
              .arg(QLatin1String(c.rate))});
    const int head = computeDecember();
    ASSERT_GT(head, 0);
    EXPECT_EQ(rows(head), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Rates, PersonPensionRate, ::testing::ValuesIn(kRates),
                         [](const ::testing::TestParamInfo<RateCase>& rate) {
                             return std::string(rate.param.name);
                         });

// The income tax takes the tax-free income from the person's own
// application for the month of the pay date (10 January 2027), not from a
// constant of the company: the year's 8400 / 12 = 700, the application's
// maximum when that is smaller, nothing without an application. A wage of
// 2100 with the funded pension of 2 %: TK 33.60, KP 42.00, so 2024.40 less
// the tax-free income is taxed at 22 %.
struct ApplicationCase {
    const char* name;
    const char* application; // the VALUES of ISIKU_MV_TULU after I_K_ID, empty for none
    const char* tm;
};

const ApplicationCase kApplications[] = {
    // (2024.40 - 700) * 22 % = 291.368.
    {"noMaximum", "'2026-01-01', NULL, NULL", "TM=-291.37"},
    // The maximum 300 is below 700: (2024.40 - 300) * 22 % = 379.368.
    {"maximum300", "'2026-01-01', NULL, 300", "TM=-379.37"},
    // A maximum above the month's amount does not raise it.
    {"maximum900", "'2026-01-01', NULL, 900", "TM=-291.37"},
    // Ended before the pay month: 2024.40 * 22 % = 445.368.
    {"ended", "'2026-01-01', '2026-12-31', NULL", "TM=-445.37"},
    // Begun in the pay month.
    {"fromJanuary", "'2027-01-01', NULL, NULL", "TM=-291.37"},
    {"none", "", "TM=-445.37"},
};

class TaxFreeApplication : public Taxes2026Base, public ::testing::WithParamInterface<ApplicationCase> {};

TEST_P(TaxFreeApplication, TheIncomeTaxTakesThePersonsApplication) {
    const ApplicationCase& c = GetParam();
    setConstants("2100", "2");
    QStringList sql{QStringLiteral("DELETE FROM ISIKU_MV_TULU WHERE I_K_ID = 1")};
    if (*c.application != '\0')
        sql << QStringLiteral(
                   "INSERT INTO ISIKU_MV_TULU (I_K_ID, ALATES_KUUP, KUNI_KUUP, MAX_MV_TULU) VALUES "
                   "(1, %1)")
                   .arg(QLatin1String(c.application));
    exec(sql);
    const int head = computeDecember();
    ASSERT_GT(head, 0);
    EXPECT_EQ(rows(head), (QStringList{QStringLiteral("PALK=2100.00"), QString::fromLatin1(c.tm),
                                       QStringLiteral("TK=-33.60"), QStringLiteral("KP=-42.00")}));
}

INSTANTIATE_TEST_SUITE_P(Applications, TaxFreeApplication, ::testing::ValuesIn(kApplications),
                         [](const ::testing::TestParamInfo<ApplicationCase>& a) {
                             return std::string(a.param.name);
                         });

// Only the rates a person may choose are stored, whoever writes the card.
TEST_F(Taxes2026Base, TheDatabaseRefusesAnotherRate) {
    EXPECT_ANY_THROW(exec({QStringLiteral("UPDATE ISIKU_KAARDID SET KOG_PENS_MAAR = 3 WHERE I_K_ID = 1")}));
}

} // namespace
} // namespace zq::test
