// The VAT return in the form the tax board asks for in each period: the
// version, the rate lines of the period's form and the annex lines at the
// rates of the codes used, written from entries at the demo company's own
// VAT codes and checked with the tax board's schema.
#include "tests/finance/tax/kmd_fixture.h"
#include "tests/finance/tax/kmd_schema.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// A sale of the month on 4101 (a revenue account that both the annex and
// the demo's turnover per rate read) at the code.
struct KmdMyyk {
    const char* kood;
    const char* neto;
};

struct FormCase {
    const char* name;
    int aasta, kuu;
    const char* versioon;
    const char* schema;
    std::vector<KmdMyyk> myygid;
    // The rate lines the main part writes, with their amounts, and the rate
    // lines it must not write.
    std::vector<std::pair<const char*, const char*>> read;
    std::vector<const char*> puuduvad;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class KmdForm : public KmdTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(KmdForm, WritesTheVersionAndRateLinesOfThePeriodAndValidates) {
    const FormCase& c = GetParam();
    addPartner(961, QStringLiteral("Vormi OÜ"), QStringLiteral("10000961"));
    const QDate d(c.aasta, c.kuu, 14);
    int nr = 60;
    for (const KmdMyyk& m : c.myygid) {
        const zq::Decimal neto = zq::Decimal::fromString(QString::fromLatin1(m.neto));
        addEntry(nr, d, QStringLiteral("V-%1").arg(nr),
                 {{QStringLiteral("1710"), neto.toString(), {}, {}, {}, 961},
                  {QStringLiteral("4101"), {}, neto.toString(), QLatin1String(m.kood)}});
        ++nr;
    }
    addEntry(nr, d, QStringLiteral("VO-1"),
             {{QStringLiteral("5000"), QStringLiteral("100")},
              {QStringLiteral("21161"), QStringLiteral("24"), {}, QLatin1String(c.myygid.front().kood)},
              {QStringLiteral("221"), {}, QStringLiteral("124"), {}, {}, 961}});
    compute(c.aasta, c.kuu);
    const QByteArray bytes = save(QStringLiteral("kmd_vorm.xml"));

    EXPECT_EQ(xsdErrors(kmdSchema(c.schema), bytes).join(u'\n').toStdString(), "") << bytes.toStdString();
    const auto head = kmdElements(bytes, QStringLiteral("vatDeclaration"));
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].value(QStringLiteral("version")), QLatin1String(c.versioon));
    const auto body = kmdElements(bytes, QStringLiteral("declarationBody"));
    ASSERT_EQ(body.size(), 1u);
    for (const auto& [line, amount] : c.read)
        EXPECT_EQ(body[0].value(QLatin1String(line)), QLatin1String(amount)) << line;
    for (const char* line : c.puuduvad)
        EXPECT_FALSE(body[0].contains(QLatin1String(line))) << line;
    // Each sale is a line of part A at its code's rate.
    const auto lines = kmdElements(bytes, QStringLiteral("saleLine"));
    ASSERT_EQ(lines.size(), c.myygid.size()) << bytes.toStdString();
    if (QLatin1String(c.versioon) == QLatin1String("KMD6")) {
        // The 24 % line is not in the schema of the earlier forms.
        EXPECT_FALSE(xsdErrors(kmdSchema("vatdeclaration.xsd"), bytes).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Periods, KmdForm,
    ::testing::Values(
        FormCase{"Kmd4In2024",
                 2024,
                 5,
                 "KMD4",
                 "vatdeclaration.xsd",
                 {{"22", "1000"}, {"9", "200"}, {"5", "50"}},
                 {{"transactions22", "1000"}, {"transactions9", "200"}, {"transactions5", "50"}},
                 {"transactions24", "transactions20", "transactions13"}},
        FormCase{"Kmd5InEarly2025",
                 2025,
                 3,
                 "KMD5",
                 "vatdeclaration.xsd",
                 {{"22", "1000"}, {"13", "300"}, {"9", "200"}},
                 {{"transactions22", "1000"}, {"transactions13", "300"}, {"transactions9", "200"}},
                 {"transactions24", "transactions20"}},
        FormCase{"Kmd6From07_2025",
                 2025,
                 9,
                 "KMD6",
                 "vatdeclaration_kmd6.xsd",
                 {{"24", "1000"}, {"13", "300"}, {"9", "200"}},
                 {{"transactions24", "1000"}, {"transactions13", "300"}, {"transactions9", "200"}},
                 {"transactions22", "transactions20"}}),
    [](const ::testing::TestParamInfo<FormCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Part A by the rate and kind of each code, never by its name.
struct RateCase {
    const char* arve;
    const char* konto;
    const char* kood;
    const char* neto;
    // The line's "taxRate", "sumForRateInPeriod" and "comments"; no line
    // when the rate is null.
    const char* taxRate;
    const char* summa;
    const char* comments;
};

const RateCase kRateCases[] = {
    {"R-24", "3110", "24", "1000", "24", "1000", ""},
    {"R-9", "3110", "9", "100", "9", "100", ""},
    {"R-13", "3110", "13", "300", "13", "300", ""},
    // An invoice of the earlier standard rate booked late keeps its rate.
    {"R-22", "3110", "22", "500", "22", "500", ""},
    // Another name for the standard rate is the same rate.
    {"R-STD", "3110", "MUUK24", "400", "24", "400", ""},
    {"R-K24", "3110", "24", "-250", "24", "-250", ""},
    // A special sales account: the rate without an amount, comment 02.
    {"R-ERI", "3811", "24", "700", "24", nullptr, "02"},
    // Exempt, not a turnover, zero-rated, intra-community: no line.
    {"R-MV", "3110", "MV", "90", nullptr, nullptr, nullptr},
    {"R-EI", "3110", "EIKAIVE", "80", nullptr, nullptr, nullptr},
    {"R-0", "3110", "0", "70", nullptr, nullptr, nullptr},
    {"R-EL", "3110", "0-EL-KAUP", "60", nullptr, nullptr, nullptr},
};

TEST_F(KmdTest, AnnexATakesEverySaleAtAReportableRateOfItsCode) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) VALUES "
                        "(971, 'MUUK24', 'Müük tavamääraga', 'EE', 0, 24)"),
         QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) VALUES "
                        "(972, 'EIKAIVE', 'Ei ole käive', 'EE', 2, 24)")});
    addPartner(971, QStringLiteral("Määrade OÜ"), QStringLiteral("10000971"));
    int nr = 70;
    for (const RateCase& c : kRateCases) {
        const zq::Decimal neto = zq::Decimal::fromString(QString::fromLatin1(c.neto));
        const QString n = (neto.isNegative() ? -neto : neto).toString();
        const bool credit = neto.isNegative();
        addEntry(nr++, QDate(2026, 11, 9), QLatin1String(c.arve),
                 {{QStringLiteral("1710"), credit ? QString() : n, credit ? n : QString(), {}, {}, 971},
                  {QLatin1String(c.konto), credit ? n : QString(), credit ? QString() : n,
                   QLatin1String(c.kood)}});
    }
    compute();
    // The rate columns: each rate of the company's ordinary codes once.
    QStringList rates;
    for (const zq::Decimal& m : kmd->Maarad)
        rates << zq::tax::kmdMaaraTekst(m);
    EXPECT_EQ(rates, (QStringList{QStringLiteral("24"), QStringLiteral("22"), QStringLiteral("20"),
                                  QStringLiteral("13"), QStringLiteral("9"), QStringLiteral("5")}));

    const QByteArray bytes = save(QStringLiteral("kmd_maarad.xml"), false, true, false);
    EXPECT_EQ(xsdErrors(kmdSchema("vatdeclaration_kmd6.xsd"), bytes).join(u'\n').toStdString(), "");
    const auto lines = kmdElements(bytes, QStringLiteral("saleLine"));
    for (const RateCase& c : kRateCases) {
        std::vector<QMap<QString, QString>> found;
        for (const auto& line : lines)
            if (line.value(QStringLiteral("invoiceNumber")) == QLatin1String(c.arve))
                found.push_back(line);
        if (!c.taxRate) {
            EXPECT_TRUE(found.empty()) << c.arve;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.arve << "\n" << bytes.toStdString();
        EXPECT_EQ(found[0].value(QStringLiteral("taxRate")), QLatin1String(c.taxRate)) << c.arve;
        EXPECT_EQ(found[0].value(QStringLiteral("invoiceSum")), QLatin1String(c.neto)) << c.arve;
        EXPECT_EQ(found[0].contains(QStringLiteral("sumForRateInPeriod")), c.summa != nullptr) << c.arve;
        if (c.summa) {
            EXPECT_EQ(found[0].value(QStringLiteral("sumForRateInPeriod")), QLatin1String(c.summa)) << c.arve;
        }
        EXPECT_EQ(found[0].value(QStringLiteral("comments")), QLatin1String(c.comments)) << c.arve;
    }
}

} // namespace
} // namespace zq::test
