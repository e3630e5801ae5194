// The gross pay for a wanted net: the worked figures of the years with a
// falling tax-free income (its limits 6000, 14400 and 25200 a year, income
// tax 20 %, contributions 1.6 % and 2 %) and of 2026, when 700 a month stays
// whatever the income and the income tax is 22 %.

#include "core/util/error.h"
#include "tests/payroll/calc/netostbruto_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zq::test {
namespace {

template <typename F> std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const zq::util::EZQError& e) {
        return e.message().toStdString();
    }
    return "<no error>";
}

struct Juht {
    const char* name;
    const char* kuup;
    double neto;
    double varasem;
    const char* seade; // what the person or application is set to first
    double mvt;
    double bruto;
};

const Juht kJuhud[] = {
    {"2021 net 1000", "2021-05-15", 1000, 0, "", 500, 1167.01},
    {"2021 net 1500", "2021-05-15", 1500, 0, "", 100.59, 1918.93},
    {"2021 net 2500", "2021-05-15", 2500, 0, "", 0, 3241.70},
    // The earlier payment used more than the month's total allows.
    {"2021 earlier 600", "2021-05-15", 800, 600, "", -315.24, 1119.10},
    {"2017 net 1000", "2017-05-15", 1000, 0, "", 500, 1167.01},
    {"2017 earlier 300", "2017-05-15", 1000, 300, "", 0, 1296.68},
    {"2021 maximum 0", "2021-05-15", 1000, 0, "UPDATE ISIKU_MV_TULU SET MAX_MV_TULU = 0 WHERE I_K_ID = 1", 0,
     1296.68},
    // (1000 - 100) / 0.8 = 1125; (1125 + 100) / 0.964.
    {"2021 maximum 100", "2021-05-15", 1000, 0, "UPDATE ISIKU_MV_TULU SET MAX_MV_TULU = 100 WHERE I_K_ID = 1",
     100, 1270.75},
    // Pensioner: only the funded pension, (1000 - 500) / 0.8 = 625;
    // (625 + 500) / 0.98.
    {"2021 pensioner", "2021-05-15", 1000, 0,
     "UPDATE ISIKU_KAARDID SET PENSIONAR_ALATES = '2020-01-01' WHERE I_K_ID = 1", 500, 1147.96},
    // An application ended before the month is none.
    {"2021 ended application", "2021-05-15", 1000, 0,
     "UPDATE ISIKU_MV_TULU SET KUNI_KUUP = '2021-04-30' WHERE I_K_ID = 1", 0, 1296.68},
    // 2026: (1000 - 700) / 0.78 = 384.62; (384.62 + 700) / 0.964.
    {"2026 net 1000", "2026-12-10", 1000, 0, "", 700, 1125.12},
    {"2026 net 2500", "2026-12-10", 2500, 0, "", 700, 3120.01},
    // 2026 with 400 paid earlier: 700 - 400 is left; (1000 - 300) / 0.78 =
    // 897.44; (897.44 + 300) / 0.964.
    {"2026 earlier 400", "2026-12-10", 1000, 400, "", 300, 1242.16},
    {"net 0", "2026-12-10", 0, 0, "", 0, 0},
};

class NetostBrutoJuhud : public NetostBrutoTest, public ::testing::WithParamInterface<Juht> {};

TEST_P(NetostBrutoJuhud, GivesTheTaxFreeIncomeAndTheGross) {
    const Juht& j = GetParam();
    if (*j.seade) {
        palk.reset();
        exec({QString::fromLatin1(j.seade)});
        openPalk();
    }
    const Tulemus t = arvuta(j.kuup, j.neto, j.varasem);
    EXPECT_NEAR(t.mvt, j.mvt, 0.0001);
    EXPECT_NEAR(t.bruto, j.bruto, 0.0001);
}

INSTANTIATE_TEST_SUITE_P(Cases, NetostBrutoJuhud, ::testing::ValuesIn(kJuhud),
                         [](const ::testing::TestParamInfo<Juht>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

TEST_F(NetostBrutoTest, WithoutIncomeTaxThereIsNoTaxFreeIncome) {
    // A pay type under no tax code at all: the gross is the net.
    exec({QStringLiteral("DELETE FROM TTL_TSD_ML WHERE TOOTASU_LIIGID_TSD_KOOD = 'NB1'")});
    const Tulemus t = arvuta("2026-12-10", 1000, 0, "TKTASU");
    EXPECT_EQ(t.mvt, 0);
    EXPECT_EQ(t.bruto, 1000);
}

TEST_F(NetostBrutoTest, IncomeTaxAloneGrossesUpOverTheTaxFreeIncome) {
    // (1000 - 700) / 0.78 = 384.62, no contributions.
    const Tulemus t = arvuta("2026-12-10", 1000, 0, "TKTASU");
    EXPECT_EQ(t.mvt, 700);
    EXPECT_NEAR(t.bruto, 1084.62, 0.0001);
}

TEST_F(NetostBrutoTest, RefusesBefore2014AndAMissingRate) {
    EXPECT_EQ(MessageOf([&] { arvuta("2013-12-31", 1000); }), "Not supported");
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM MAKSU_KONSTANDID WHERE MAKSU_KONST_KOOD = "
                                            "'TOOTUS_K_M_ISIK'")});
    EXPECT_NE(MessageOf([&] { arvuta("2026-12-10", 1000); }).find("TOOTUS_K_M_ISIK"), std::string::npos);
}

TEST_F(NetostBrutoTest, FindsTheApplicationOfTheMonth) {
    exec({QStringLiteral("UPDATE ISIKU_MV_TULU SET ALATES_KUUP = '2026-12-31', MAX_MV_TULU = 250 WHERE "
                         "I_K_ID = 1")});
    double maks = 0;
    EXPECT_FALSE(palk->LeiaMaksuvabaTuluAvaldus(1, &maks, QDate(2026, 11, 30)));
    EXPECT_TRUE(palk->LeiaMaksuvabaTuluAvaldus(1, &maks, QDate(2026, 12, 1)));
    EXPECT_EQ(maks, 250);
    EXPECT_FALSE(palk->LeiaMaksuvabaTuluAvaldus(987654, nullptr, QDate(2026, 12, 1)));
}

} // namespace
} // namespace zq::test
