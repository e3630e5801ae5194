// The EU sales list of a month over real central and company databases:
// the account settings by column and amount kind, the partner found by the
// entry's sub-account or name, the country from the VAT number, the
// location or the partner, problem rows, rounding and the declaration file
// against golden files.
#include "core/db/field.h"
#include "core/util/error.h"
#include "tests/finance/tax/vd_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using zq::tax::TdmVDAru;
using zq::tax::VdSummaLiik;
using zq::tax::VdVeerg;

// In the results below 4010 feeds the goods column, 4020 the services and 4030 the triangular
// trade.
const QString k4010 = QStringLiteral("4010");
const QString k4020 = QStringLiteral("4020");
const QString k4030 = QStringLiteral("4030");

// Adds nothing to VdTest and only gives these tests a suite name of their own.
class VdAruanne : public VdTest {};

// Entries of all the months are written first and each month is then computed over the same data,
// so a run that let in a neighbouring month would show in its rows.
TEST_F(VdAruanne, MonthsOfSalesGiveTheirGoldenFiles) {
    // March 2025: goods, services and triangular trade of partners in four
    // EU countries; rounding half away from zero (1234.50 -> 1235, a credit
    // note of 0.50 -> -1, 1749.75 -> 1750), a sale of 0.40 that rounds to
    // nothing, and what is left out: a Norwegian buyer, a row without VAT
    // code, an entry not posted and one of April.
    addPartner(901, QStringLiteral("Baltic Trade"), QStringLiteral("SIA"), QStringLiteral("LV"),
               QStringLiteral("LV40003123456"));
    addPartner(902, QStringLiteral("Berliner Möbel"), QStringLiteral("GmbH"), QStringLiteral("DE"),
               QStringLiteral("de123456789"));
    addPartner(903, QStringLiteral("Suomen Kala"), QStringLiteral("Oy"), QStringLiteral("EE"), {});
    // The partner itself is in EE and has no VAT number; the FI and FI12345678 of the expected row
    // come from this location, which the sale picks by its last argument.
    addLocation(9031, 903, QStringLiteral("FI"), QStringLiteral("FI12345678"));
    addPartner(904, QStringLiteral("Nordic Design"), QStringLiteral("AB"), QStringLiteral("SE"),
               QStringLiteral("SE556677889901"));
    addPartner(905, QStringLiteral("Fjord Fisk"), QStringLiteral("AS"), QStringLiteral("NO"),
               QStringLiteral("NO987654321"));
    const QDate m(2025, 3, 10);
    addSale(9001, m, QStringLiteral("Baltic Trade SIA"), k4010, QStringLiteral("1234.50"));
    addSale(9002, m, QStringLiteral("Baltic Trade SIA"), k4020, QStringLiteral("99.60"));
    // A debit on a sales account lowers the column: 0.50 debited on 4030 is -0.50 and rounds away
    // from zero to -1.
    addEntry(9003, m, QStringLiteral("Baltic Trade SIA"),
             {{k4030, QStringLiteral("0.50"), {}}, {QStringLiteral("1020"), {}, QStringLiteral("0.50"), {}}});
    addSale(9004, m, QStringLiteral("BERLINER MÖBEL GMBH"), k4010, QStringLiteral("2000.00"));
    // The name lacks the legal form here and is in capitals in the sale before, yet both belong to
    // partner 902. Their sum is rounded, not each amount: 2000.00 - 250.25 = 1749.75, which gives
    // 1750.
    addEntry(
        9005, m.addDays(5), QStringLiteral("Berliner Möbel"),
        {{k4010, QStringLiteral("250.25"), {}}, {QStringLiteral("1020"), {}, QStringLiteral("250.25"), {}}});
    addSale(9006, m, QStringLiteral("Suomen Kala Oy"), k4010, QStringLiteral("500.00"), QStringLiteral("FI"));
    // The amount rounds to 0, but the row of the partner stays in the list with zeros.
    addSale(9007, m, QStringLiteral("Nordic Design AB"), k4010, QStringLiteral("0.40"));
    addSale(9008, m, QStringLiteral("Fjord Fisk AS"), k4010, QStringLiteral("700.00"));
    // The explicit empty fourth field takes the VAT code off the 4010 row, and this alone keeps
    // the 80 out. Where the field is left out, as in the next entry, the row has a code by
    // default.
    addEntry(9009, m, QStringLiteral("Baltic Trade SIA"),
             {{QStringLiteral("1020"), QStringLiteral("80"), {}}, {k4010, {}, QStringLiteral("80"), {}}});
    addEntry(9010, m, QStringLiteral("Baltic Trade SIA"),
             {{QStringLiteral("1020"), QStringLiteral("90"), {}}, {k4010, {}, QStringLiteral("90")}}, 5);
    addSale(9011, QDate(2025, 4, 1), QStringLiteral("Baltic Trade SIA"), k4010, QStringLiteral("60"));

    // December 2020 and January 2021: a British buyer belongs to the list
    // only up to the end of 2020.
    addPartner(906, QStringLiteral("London Tea"), QStringLiteral("Ltd"), QStringLiteral("GB"),
               QStringLiteral("GB123456789"));
    addSale(9101, QDate(2020, 12, 15), QStringLiteral("London Tea Ltd"), k4010, QStringLiteral("300"));
    addSale(9102, QDate(2021, 1, 15), QStringLiteral("London Tea Ltd"), k4010, QStringLiteral("400"));
    // Gives January a row of its own, so the British sale is seen to be dropped from a month that
    // is otherwise declared.
    addSale(9103, QDate(2021, 1, 20), QStringLiteral("Baltic Trade SIA"), k4010, QStringLiteral("100"));

    // May 2025: one VAT number under two partner names.
    addPartner(907, QStringLiteral("Riga Wood"), QStringLiteral("SIA"), QStringLiteral("LV"),
               QStringLiteral("LV40100000001"));
    addPartner(908, QStringLiteral("Riga Wood Export"), QStringLiteral("SIA"), QStringLiteral("LV"),
               QStringLiteral("LV40100000001"));
    // Partners stay apart even with an equal VAT number: the table is expected to hold two rows,
    // one with goods 100 and one with services 200.
    addSale(9201, QDate(2025, 5, 5), QStringLiteral("Riga Wood SIA"), k4010, QStringLiteral("100"));
    addSale(9202, QDate(2025, 5, 6), QStringLiteral("Riga Wood Export SIA"), k4020, QStringLiteral("200"));

    // June 2025: only a sale to a buyer nobody knows.
    addSale(9301, QDate(2025, 6, 2), QStringLiteral("Tundmatu Klient"), k4010, QStringLiteral("50"));

    // The rows list country, VAT number, name, goods, triangular trade, services, problem code and
    // entry numbers, in that order. Code 0 is a row without a problem, 1 a country not determined
    // and 2 a partner not found.
    struct Case {
        int aasta;
        int kuu;
        const char* golden;
        QStringList rows;
    };
    const QList<Case> cases{
        {2025,
         3,
         "vd_2025_03.xml",
         {QStringLiteral("DE|de123456789|Berliner Möbel GmbH|1750|0|0|0|"),
          QStringLiteral("FI|FI12345678|Suomen Kala Oy|500|0|0|0|"),
          QStringLiteral("LV|LV40003123456|Baltic Trade SIA|1235|-1|100|0|"),
          QStringLiteral("SE|SE556677889901|Nordic Design AB|0|0|0|0|")}},
        {2020, 12, "vd_gb_2020_12.xml", {QStringLiteral("GB|GB123456789|London Tea Ltd|300|0|0|0|")}},
        {2021, 1, "vd_gb_2021_01.xml", {QStringLiteral("LV|LV40003123456|Baltic Trade SIA|100|0|0|0|")}},
        {2025,
         5,
         "vd_kaks_nime.xml",
         {QStringLiteral("LV|LV40100000001|Riga Wood SIA|100|0|0|0|"),
          QStringLiteral("LV|LV40100000001|Riga Wood Export SIA|0|0|200|0|")}},
        {2025, 6, "vd_ainult_probleemid.xml", {QStringLiteral("||Tundmatu Klient|50|0|0|2|9301;")}},
    };
    // BuildXml takes no month and works from what the last calculate left in vd, so the two calls
    // have to stay together and in this order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        calculate(c.aasta, c.kuu);
        EXPECT_EQ(rows(), lines(c.rows));
        expectGoldenBytes(QLatin1String(c.golden), vd->BuildXml());
    }
}

TEST_F(VdAruanne, ProblemRowsAreListedWithTheirEntriesButNeverDeclared) {
    addPartner(910, QStringLiteral("Kodune"), QStringLiteral("OÜ"), {}, {});
    addPartner(911, QStringLiteral("Baltic Trade"), QStringLiteral("SIA"), QStringLiteral("LV"),
               QStringLiteral("LV40003123456"));
    const QDate m(2025, 7, 3);
    // Entry 9402 is written before 9401, but the list is expected as 9401;9402;9406, so the
    // numbers must come out ascending and not in the order of writing.
    addSale(9402, m, QStringLiteral("Tundmatu OÜ"), k4010, QStringLiteral("20"));
    addSale(9401, m, QStringLiteral("Tundmatu OÜ"), k4010, QStringLiteral("10"));
    // This partner is known by name but has neither a country nor a VAT number, which gives
    // problem 1. Both sales count in its 7 + 5 = 12.
    addSale(9404, m, QStringLiteral("Kodune OÜ"), k4010, QStringLiteral("7"));
    addSale(9403, m, QStringLiteral("Kodune OÜ"), k4010, QStringLiteral("5"));
    addSale(9405, m, QStringLiteral("Baltic Trade SIA"), k4010, QStringLiteral("1000"));
    // A second column of the unknown buyer adds its entry to the same list once.
    addSale(9406, m, QStringLiteral("Tundmatu OÜ"), k4020, QStringLiteral("3"));
    calculate(2025, 7);

    EXPECT_EQ(rows(), lines(QStringList{QStringLiteral("||Tundmatu OÜ|30|0|3|2|9401;9402;9406;"),
                                        QStringLiteral("||Kodune OÜ|12|0|0|1|9403;"),
                                        QStringLiteral("LV|LV40003123456|Baltic Trade SIA|1000|0|0|0|")}));
    // Counts rows, not entries: five entries make the two problem rows. The totals below include
    // those rows although they are not declared, so goods are 30 + 12 + 1000 = 1042 and the
    // services of 3 come from a problem row alone.
    EXPECT_EQ(vd->VigaseidRidu, 2);
    EXPECT_EQ(vd->KaupKokku, zq::Decimal::fromInt(1042));
    EXPECT_EQ(vd->TeenusKokku, zq::Decimal::fromInt(3));
    zq::db::MemDataSet& t = vd->tamAruanne();
    // Both references are used again after the next calculate, so a run must keep the table and
    // its field objects and only change their contents.
    zq::db::Field& jutt = t.fieldByName(QStringLiteral("VEAJUTT"));
    EXPECT_TRUE(jutt.isVisible());
    EXPECT_EQ(jutt.displayLabel(), QStringLiteral("PROBLEEMID"));
    t.first();
    // The field's text() holds just the entry numbers; displayText() builds the message around
    // them from the row's problem code, and gives an empty string for a row without a problem.
    EXPECT_EQ(jutt.displayText().toStdString(), "Ei leia partneri vastet (kanded 9401;9402;9406;)");
    EXPECT_EQ(jutt.text().toStdString(), "9401;9402;9406;");
    t.next();
    EXPECT_EQ(jutt.displayText().toStdString(), "Riik määramata (kanded 9403;)");
    t.next();
    EXPECT_EQ(jutt.displayText(), QString());

    const QString xml = QString::fromUtf8(vd->BuildXml());
    // Three rows are in the table but one is declared. The country goes into the riik attribute,
    // and the number follows without its LV.
    EXPECT_EQ(xml.count(QStringLiteral("<aruandeRida>")), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<kmkrKood riik=\"LV\">40003123456</kmkrKood>")));

    // A month without problems hides the column again.
    calculate(2025, 8);
    EXPECT_FALSE(jutt.isVisible());
    EXPECT_EQ(vd->VigaseidRidu, 0);
    EXPECT_EQ(t.recordCount(), 0);
}

TEST_F(VdAruanne, ThePartnerComesFromTheEntrysOneSubAccountElseFromItsName) {
    addPartner(912, QStringLiteral("Vilnius Trade"), QStringLiteral("UAB"), QStringLiteral("LT"),
               QStringLiteral("LT100000000011"));
    addPartner(913, QStringLiteral("Kaunas Foods"), QStringLiteral("UAB"), QStringLiteral("LT"),
               QStringLiteral("LT100000000022"));
    // The sub-account numbers differ from the partner numbers, so a lookup that took one for the
    // other would find nobody.
    mapSubAccount(912, 9121);
    mapSubAccount(913, 9131);
    const QDate m(2025, 8, 12);
    // One mapped sub-account: its partner, whatever the entry's name says.
    addEntry(9501, m, QStringLiteral("Kaunas Foods UAB"),
             {{QStringLiteral("1200"), QStringLiteral("100"), {}, {}, {}, 9121},
              {k4010, {}, QStringLiteral("100")}});
    // Two different ones: the name decides.
    addEntry(9502, m, QStringLiteral("kaunas foods"),
             {{QStringLiteral("1200"), QStringLiteral("30"), {}, {}, {}, 9121},
              {QStringLiteral("1200"), QStringLiteral("20"), {}, {}, {}, 9131},
              {k4010, {}, QStringLiteral("50")}});
    calculate(2025, 8);
    // If the name always decided, both entries would go to Kaunas Foods with 150; the sub-account
    // moves the 100 to Vilnius Trade.
    EXPECT_EQ(rows(), lines(QStringList{QStringLiteral("LT|LT100000000011|Vilnius Trade UAB|100|0|0|0|"),
                                        QStringLiteral("LT|LT100000000022|Kaunas Foods UAB|50|0|0|0|")}));
}

TEST_F(VdAruanne, EachEntryKeepsItsOwnPartnerAmongEntriesOfTheSameNameOrCase) {
    addPartner(916, QStringLiteral("Vilnius Trade"), QStringLiteral("UAB"), QStringLiteral("LT"),
               QStringLiteral("LT100000000011"));
    addPartner(917, QStringLiteral("Kaunas Foods"), QStringLiteral("UAB"), QStringLiteral("LT"),
               QStringLiteral("LT100000000022"));
    mapSubAccount(916, 9161);
    const QDate m(2025, 11, 6);
    // The same name: the entry with the mapped sub-account goes to its
    // partner, the one without to the partner of the name.
    addEntry(9801, m, QStringLiteral("Kaunas Foods UAB"),
             {{QStringLiteral("1200"), QStringLiteral("100"), {}, {}, {}, 9161},
              {k4010, {}, QStringLiteral("100")}});
    // Has the name of entry 9801 but no sub-account. A partner remembered by name from 9801 would
    // send these 50 to Vilnius Trade.
    addSale(9802, m, QStringLiteral("Kaunas Foods UAB"), k4010, QStringLiteral("50"));
    // The name and the full name in other cases find the same partner.
    addSale(9803, m, QStringLiteral("KAUNAS FOODS"), k4010, QStringLiteral("7"));
    addSale(9804, m, QStringLiteral("kaunas foods uab"), k4020, QStringLiteral("3"));
    // Unknown names that differ only in case stay two problem rows, each
    // listing its own entries.
    addSale(9805, m, QStringLiteral("Tundmatu OÜ"), k4010, QStringLiteral("20"));
    addSale(9806, m, QStringLiteral("TUNDMATU OÜ"), k4010, QStringLiteral("10"));
    addSale(9807, m, QStringLiteral("Tundmatu OÜ"), k4010, QStringLiteral("5"));
    calculate(2025, 11);
    // Known names are matched without regard to case, 50 + 7 = 57 for Kaunas Foods, while unknown
    // ones are grouped by their exact spelling: 20 + 5 = 25 for entries 9805 and 9807, and 10
    // apart for 9806.
    EXPECT_EQ(rows(), lines(QStringList{QStringLiteral("||TUNDMATU OÜ|10|0|0|2|9806;"),
                                        QStringLiteral("||Tundmatu OÜ|25|0|0|2|9805;9807;"),
                                        QStringLiteral("LT|LT100000000011|Vilnius Trade UAB|100|0|0|0|"),
                                        QStringLiteral("LT|LT100000000022|Kaunas Foods UAB|57|0|3|0|")}));
}

TEST_F(VdAruanne, TheAccountSettingsAreReadByColumnAndAmountKind) {
    EXPECT_EQ(vd->ParamPrefix, QStringLiteral("VD_ARU"));
    EXPECT_EQ(vd->YmardamisViis, 1);
    QStringList names;
    // The amount kind is the outer loop and the column the inner one, so the names come in groups
    // of three per kind, as the expected list has them.
    for (VdSummaLiik liik : {VdSummaLiik::DK, VdSummaLiik::D, VdSummaLiik::K, VdSummaLiik::KD})
        for (VdVeerg veerg : {VdVeerg::Kaup, VdVeerg::Kolmnurktehing, VdVeerg::Teenus})
            names << vd->ParamName(veerg, liik);
    EXPECT_EQ(names, (QStringList{"VD_ARU_KAUP_DK", "VD_ARU_KOLMNURKTEHING_DK", "VD_ARU_TEENUS_DK",
                                  "VD_ARU_KAUP_D", "VD_ARU_KOLMNURKTEHING_D", "VD_ARU_TEENUS_D",
                                  "VD_ARU_KAUP_K", "VD_ARU_KOLMNURKTEHING_K", "VD_ARU_TEENUS_K",
                                  "VD_ARU_KAUP_KD", "VD_ARU_KOLMNURKTEHING_KD", "VD_ARU_TEENUS_KD"}));
    // The demo chart's settings; a missing one is empty, or an error when required.
    EXPECT_EQ(vd->GetParam(QStringLiteral("VD_ARU_KAUP_KD"), true), k4010);
    EXPECT_EQ(vd->GetParam(QStringLiteral("VD_ARU_TEENUS_KD"), false), k4020);
    // With false as second argument a missing setting gives an empty string, and with true the
    // same name throws the error checked below.
    EXPECT_EQ(vd->GetParam(QStringLiteral("VD_ARU_KAUP_D"), false), QString());
    try {
        vd->GetParam(QStringLiteral("VD_ARU_KAUP_D"), true);
        FAIL() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameeter VD_ARU_KAUP_D väärtustamata"));
    }

    addPartner(914, QStringLiteral("Baltic Trade"), QStringLiteral("SIA"), QStringLiteral("LV"),
               QStringLiteral("LV40003123456"));
    const QDate m(2025, 9, 4);
    // 300 credited and 100 debited on 4010, 50 credited on 4020.
    addEntry(9601, m, QStringLiteral("Baltic Trade SIA"),
             {{k4010, {}, QStringLiteral("300")},
              {k4010, QStringLiteral("100"), {}},
              {QStringLiteral("1020"), QStringLiteral("200"), {}, {}}});
    addSale(9602, m, QStringLiteral("Baltic Trade SIA"), k4020, QStringLiteral("50"));
    // The demo settings are cleared so that each case below runs with its own setting alone.
    for (const char* demo : {"VD_ARU_KAUP_KD", "VD_ARU_KOLMNURKTEHING_KD", "VD_ARU_TEENUS_KD"})
        setParam(QLatin1String(demo), {});
    struct Case {
        const char* param;
        const char* kontod;
        QString kaup;
    };
    // The suffix picks the sum. With 300 credited and 100 debited on 4010, DK gives 100 - 300 =
    // -200, D 100, K 300 and KD 200. A list split by semicolons ignores blanks, so 4010 and 4020
    // give 200 + 50 = 250, and <>4010 leaves the 50 of 4020. The amount lands in goods because the
    // setting is the one for goods, whatever the account.
    const QList<Case> cases{
        {"VD_ARU_KAUP_DK", "4010", QStringLiteral("-200")},
        {"VD_ARU_KAUP_D", "4010", QStringLiteral("100")},
        {"VD_ARU_KAUP_K", "4010", QStringLiteral("300")},
        {"VD_ARU_KAUP_KD", "4010", QStringLiteral("200")},
        {"VD_ARU_KAUP_KD", " 40 10 ; 4020", QStringLiteral("250")},
        {"VD_ARU_KAUP_KD", "4010..4030", QStringLiteral("250")},
        {"VD_ARU_KAUP_KD", "<>4010", QStringLiteral("50")}, // 1020 carries no VAT code
        // A setting cannot change the statement: the text is one account.
        {"VD_ARU_KAUP_KD", "4010') OR ('1'='1", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.param) + " = " + c.kontod);
        setParam(QLatin1String(c.param), QLatin1String(c.kontod));
        calculate(2025, 9);
        // Cleared straight after the run, since a setting left behind could add its own amount to
        // the next case.
        setParam(QLatin1String(c.param), {});
        EXPECT_EQ(rows(),
                  c.kaup.isEmpty()
                      ? std::string()
                      : lines({QStringLiteral("LV|LV40003123456|Baltic Trade SIA|%1|0|0|0|").arg(c.kaup)}));
    }
    // A malformed setting stops the run with the guard's message and leaves
    // no transaction open.
    setParam(QStringLiteral("VD_ARU_TEENUS_DK"), QStringLiteral("4010.."));
    vd->Kuu = 9;
    EXPECT_THROW(vd->Calculate(), zq::util::EZQError);
    // The busy flag has to fall on the error path too, as it does after a finished run.
    EXPECT_FALSE(vd->Arvutamisel);
    EXPECT_FALSE(vd->trAruanne().isActive());
}

TEST_F(VdAruanne, AmountsRoundToCentsUnitsOrThousandsHalfAwayFromZero) {
    addPartner(915, QStringLiteral("Baltic Trade"), QStringLiteral("SIA"), QStringLiteral("LV"),
               QStringLiteral("LV40003123456"));
    const QDate m(2025, 10, 9);
    addSale(9701, m, QStringLiteral("Baltic Trade SIA"), k4010, QStringLiteral("1234.50"));
    addSale(9702, m, QStringLiteral("Baltic Trade SIA"), k4020, QStringLiteral("1500"));
    // The debit of 0.505 lies half way between two cents, so the sign matters: away from zero,
    // -0.505 becomes -0.51 and not -0.50.
    addEntry(
        9703, m, QStringLiteral("Baltic Trade SIA"),
        {{k4030, QStringLiteral("0.505"), {}}, {QStringLiteral("1020"), {}, QStringLiteral("0.505"), {}}});
    struct Case {
        int viis;
        const char* format;
        const char* kaup;
        const char* kolmnurk;
        const char* teenus;
    };
    // By thousands, 1234.50 falls to 1000, 1500 rises to 2000 as an exact half, and -0.505 becomes
    // 0. By units, 1234.50 is the half that rises, to 1235, and -0.505 becomes -1.
    const QList<Case> cases{{0, "#,##0.00", "1234.50", "-0.51", "1500.00"},
                            {1, "#,##0", "1235", "-1", "1500"},
                            {2, "#,##0", "1000", "0", "2000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viis);
        // Has to be set before calculate, because the totals are rounded during the run; the
        // entries stay the same for the three cases.
        vd->YmardamisViis = c.viis;
        calculate(2025, 10);
        EXPECT_EQ(vd->GetDisplayFormat(), QLatin1String(c.format));
        EXPECT_EQ(vd->tamAruanne().fieldByName(QStringLiteral("TEENUS")).displayFormat(),
                  QLatin1String(c.format));
        EXPECT_EQ(vd->KaupKokku, zq::Decimal::fromString(QString::fromLatin1(c.kaup)));
        EXPECT_EQ(vd->KolmnurktehingKokku, zq::Decimal::fromString(QString::fromLatin1(c.kolmnurk)));
        EXPECT_EQ(vd->TeenusKokku, zq::Decimal::fromString(QString::fromLatin1(c.teenus)));
        EXPECT_FALSE(vd->Arvutamisel);
    }
}

TEST_F(VdAruanne, TheDemoCompanyDeclaresItsNovemberSales) {
    // Nothing is added in this test, so the figures depend on the demo data alone and change when
    // that data does.
    calculate(2026, 11);
    // Goods 1850 + 2400 of the journal and 135 of the warehouse's invoice of
    // 30 boxes of nails at 4.50; services 640.
    EXPECT_EQ(rows(), lines(QStringList{QStringLiteral("LV|LV40003123456|Baltic Trade SIA|4385|0|640|0|")}));
    EXPECT_EQ(vd->FailiNimi(), QStringLiteral("VD-DEMO-2026-11.xml"));
    // The period runs from midnight of the first day into the last hour of the last day, so
    // entries with a time of day on 30 November still fall inside it.
    EXPECT_EQ(vd->AlgusKuup, QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
    EXPECT_EQ(vd->LoppKuup.date(), QDate(2026, 11, 30));
    EXPECT_EQ(vd->LoppKuup.time().hour(), 23);
}

} // namespace
} // namespace zq::test
