// The sales-revenue annex on the demo company: sales written straight into
// its journal in years the demo does not use, on accounts of their own that
// the annex's settings name.
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/myygituluaru.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/finance/tax/journal_entries.h"
#include "tests/support/error_of.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>

#include <memory>
#include <vector>

namespace zq::test {
namespace {

using zq::tax::TdmMyygiTuluAru;
using zq::tax::TMyygiRida;

// One sale: the entry's date, the sales account (EU "3911", outside "3912",
// activities "3913"), the credit (a negative one is a credit note), the row's
// country, activity and EMTAK code (empty: none).
struct Sale {
    QDate kuup;
    QString konto;
    QString summa;
    QString riik;
    QString tegevusala;
    QString emtak;
};

class MyygiTuluTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        QStringList sql;
        for (const char* konto : {"3911", "3912", "3913", "1011"})
            sql << QStringLiteral("UPDATE OR INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) "
                                  "VALUES ('%1', 'Konto %1', 'TUL', 'KV') MATCHING (KONTO_NR)")
                       .arg(QLatin1String(konto));
        for (int i = 1; i <= 12; ++i) {
            sql << QStringLiteral("UPDATE OR INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI) VALUES ('E%1', "
                                  "'Tegevus E%1') MATCHING (EMTAK_KOOD)")
                       .arg(i);
            sql << QStringLiteral(
                       "UPDATE OR INSERT INTO TEGEVUSALAD (TEGEVUSALA_KOOD, TEGEVUSALA_NIMI) VALUES "
                       "('T%1', 'Tegevusala T%1') MATCHING (TEGEVUSALA_KOOD)")
                       .arg(i);
        }
        execAsOwner(sysFirma, sql);
        setParam(QStringLiteral("XBRL_LISA_32_MYYK_EL_SISE"), QStringLiteral("3911"));
        setParam(QStringLiteral("XBRL_LISA_32_MYYK_EL_VALJA"), QStringLiteral("3912"));
        setParam(QStringLiteral("XBRL_LISA_32_MYYK_TAKL"), QStringLiteral("3913"));
        zqdm = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(zqdm);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        aru = std::make_unique<TdmMyygiTuluAru>(host, *zqdm);
        aru->EsitusValuuta = QStringLiteral("EUR");
        aru->PerAlgus = QDate(2021, 1, 1);
        aru->PerLopp = QDate(2021, 12, 31);
    }
    void TearDown() override {
        aru.reset();
        dm.reset();
        MainDataTest::TearDown();
    }

    void setParam(const QString& name, const QString& value) {
        execAsOwner(sysCentral,
                    {QStringLiteral("DELETE FROM YLD_PARAMS WHERE PARAM_NAME = :N AND KPLAAN_ID = 'EE'")},
                    {{QStringLiteral("N"), name}});
        if (!value.isEmpty())
            execAsOwner(sysCentral,
                        {QStringLiteral("INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) "
                                        "VALUES (:N, 'EE', :V)")},
                        {{QStringLiteral("N"), name}, {QStringLiteral("V"), value}});
    }

    // Each sale is an entry of its own, the bank on the other side.
    void sell(const std::vector<Sale>& sales) {
        for (const Sale& s : sales) {
            const int nr = ++m_nr;
            const bool note = s.summa.startsWith(u'-');
            const QString abs = note ? s.summa.mid(1) : s.summa;
            writeKanne(sysFirma, {nr, s.kuup, QStringLiteral("Müük"), {}},
                       {{s.konto, note ? abs : QString(), note ? QString() : abs, {}, s.riik},
                        {QStringLiteral("1011"), note ? QString() : abs, note ? abs : QString()}});
            execAsOwner(sysFirma,
                        {QStringLiteral("UPDATE KANDE_READ SET TEGEVUSALA_KOOD = :T, EMTAK_KOOD = :E "
                                        "WHERE REA_ID = :R")},
                        {{QStringLiteral("T"), s.tegevusala.isEmpty() ? QVariant() : QVariant(s.tegevusala)},
                         {QStringLiteral("E"), s.emtak.isEmpty() ? QVariant() : QVariant(s.emtak)},
                         {QStringLiteral("R"), nr * 10}});
        }
    }

    // The table's rows as "code name ap/vp" in their order.
    static QStringList rows(zq::db::MemDataSet& t, const char* key, const char* name) {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.value(QLatin1String(key)).toString() + u' ' + t.value(QLatin1String(name)).toString() +
                       u' ' + QString::number(t.value(QStringLiteral("AP_TULUD")).toDouble(), 'f', 2) + u'/' +
                       QString::number(t.value(QStringLiteral("VP_TULUD")).toDouble(), 'f', 2);
        return out;
    }

    zq::ledger::TdmZQMainData* zqdm = nullptr;
    zq::statements::KujuAruCacheHost host;
    std::unique_ptr<TdmMyygiTuluAru> aru;
    int m_nr = 7000;
};

// Twelve EU countries: the 11th and 12th and every row below a tenth of the
// largest fold into one row named for the other EU countries, in both
// periods; the non-EU sales on the EU accounts are in neither table.
TEST_F(MyygiTuluTest, TwelveEuCountriesFoldIntoOtherCountries) {
    const char* countries[] = {"FI", "LV", "LT", "DE", "SE", "PL", "FR", "DK", "NL", "IT", "ES", "EE"};
    std::vector<Sale> sales;
    for (int i = 0; i < 12; ++i) {
        // 1200, 1100, ... 100: the last two are below a tenth of 1200 too.
        sales.push_back({QDate(2021, 3, 1), QStringLiteral("3911"), QString::number(1200 - i * 100),
                         QLatin1String(countries[i])});
        sales.push_back(
            {QDate(2020, 3, 1), QStringLiteral("3911"), QStringLiteral("10"), QLatin1String(countries[i])});
    }
    sales.push_back(
        {QDate(2021, 3, 1), QStringLiteral("3911"), QStringLiteral("5000"), QStringLiteral("NO")});
    sell(sales);
    aru->VordlusPeriood = true;
    aru->VPAlgus = QDate(2020, 1, 1);
    aru->VPLopp = QDate(2020, 12, 31);
    aru->Compute();

    const QStringList got = rows(aru->Myyk_EL_Sise(), "RIIGI_KOOD", "RIIGI_NIMI");
    ASSERT_EQ(got.size(), 11);
    EXPECT_EQ(got.first(), QStringLiteral("FI Soome 1200.00/10.00"));
    EXPECT_EQ(got[9], QStringLiteral("IT Itaalia 300.00/10.00"));
    EXPECT_EQ(got.last(), QStringLiteral(" Muud Euroopa Liidu riigid 300.00/20.00"));
    EXPECT_DOUBLE_EQ(aru->Myyk_EL_Sise_AP_Kokku, 7800.0);
    EXPECT_DOUBLE_EQ(aru->Myyk_EL_Sise_VP_Kokku, 120.0);
    EXPECT_EQ(aru->Myyk_EL_Valja().recordCount(), 0);
}

// The EMTAK table keeps its ten largest rows however small, folding from
// the 11th on into "Muud"; the activity table folds by the share rule too.
TEST_F(MyygiTuluTest, EmtakKeepsTenRowsAndActivitiesFoldSmallOnes) {
    std::vector<Sale> sales;
    for (int i = 1; i <= 12; ++i)
        sales.push_back({QDate(2021, 5, 1), QStringLiteral("3913"),
                         i == 1 ? QStringLiteral("10000") : QString::number(13 - i), QStringLiteral("EE"),
                         QStringLiteral("T%1").arg(i), QStringLiteral("E%1").arg(i)});
    sell(sales);
    aru->Compute();

    const QStringList emtak = rows(aru->Myyk_EMTAK(), "EMTAK_KOOD", "EMTAK_NIMI");
    ASSERT_EQ(emtak.size(), 11);
    EXPECT_EQ(emtak[0], QStringLiteral("E1 Tegevus E1 10000.00/0.00"));
    EXPECT_EQ(emtak[9], QStringLiteral("E10 Tegevus E10 3.00/0.00"));
    EXPECT_EQ(emtak[10], QStringLiteral(" Muud 3.00/0.00"));
    const QStringList takl = rows(aru->Myyk_Takl(), "TEGEVUSALA_KOOD", "TEGEVUSALA_NIMI");
    EXPECT_EQ(takl, (QStringList{QStringLiteral("T1 Tegevusala T1 10000.00/0.00"),
                                 QStringLiteral(" Muud 66.00/0.00")}));
    EXPECT_DOUBLE_EQ(aru->Myyk_Takl_AP_Kokku, 10066.0);
    EXPECT_DOUBLE_EQ(aru->Myyk_EMTAK_AP_Kokku, 10066.0);
}

// The folding rule on its own: the rows of each case are given largest
// first, the expected result as code=ap.
struct CollapseCase {
    const char* name;
    std::vector<double> ap;
    bool shareRule;
    QStringList expected;
};

class CollapseSmallRowsCases : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(CollapseSmallRowsCases, FoldTheTail) {
    std::vector<TMyygiRida> rows;
    for (std::size_t i = 0; i < GetParam().ap.size(); ++i)
        rows.push_back({QStringLiteral("R%1").arg(i + 1), QString(), GetParam().ap[i], 1});
    CollapseSmallRows(rows, GetParam().shareRule);
    QStringList got;
    for (const TMyygiRida& r : rows)
        got << r.kood + u'=' + QString::number(r.ap) + u'/' + QString::number(r.vp);
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollapseSmallRowsCases,
    ::testing::Values(
        CollapseCase{"NothingToFold", {100, 50, 10}, true, {"R1=100/1", "R2=50/1", "R3=10/1"}},
        CollapseCase{"BelowATenth", {100, 50, 9.99, 5}, true, {"R1=100/1", "R2=50/1", "=14.99/2"}},
        // Credit notes beyond the sales: the threshold (-4) lies above every
        // row, the largest too, so all of them fold.
        CollapseCase{"NegativeLargest", {-500, -600, -40}, true, {"=-1140/3"}},
        CollapseCase{"NegativeBelowPositive", {100, -5, 20}, true, {"R1=100/1", "R3=20/1", "=-5/1"}},
        CollapseCase{"EleventhWithoutShareRule",
                     {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0.5},
                     false,
                     {"R1=11/1", "R2=10/1", "R3=9/1", "R4=8/1", "R5=7/1", "R6=6/1", "R7=5/1", "R8=4/1",
                      "R9=3/1", "R10=2/1", "=1.5/2"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A negative largest row in the database too: credit notes only, so the
// whole table is one folded row with the period's total.
TEST_F(MyygiTuluTest, NegativeLargestRowFoldsTheTable) {
    sell({{QDate(2021, 2, 1), QStringLiteral("3912"), QStringLiteral("-1000"), QStringLiteral("NO")},
          {QDate(2021, 2, 1), QStringLiteral("3912"), QStringLiteral("-200"), QStringLiteral("US")},
          {QDate(2021, 2, 1), QStringLiteral("3912"), QStringLiteral("-50"), QStringLiteral("CH")}});
    aru->Compute();
    EXPECT_EQ(rows(aru->Myyk_EL_Valja(), "RIIGI_KOOD", "RIIGI_NIMI"),
              QStringList{QStringLiteral(" Muud riigid väljaspool Euroopa Liidu riike -1250.00/0.00")});
    EXPECT_DOUBLE_EQ(aru->Myyk_EL_Valja_AP_Kokku, -1250.0);
}

// Great Britain counts in the EU table when the report period ends in 2020
// and outside it afterwards, in both columns; a row without a country is
// the company's own.
TEST_F(MyygiTuluTest, GreatBritainBelongsByTheReportPeriodsEnd) {
    sell({{QDate(2020, 6, 1), QStringLiteral("3911"), QStringLiteral("700"), QStringLiteral("GB")},
          {QDate(2020, 6, 1), QStringLiteral("3912"), QStringLiteral("70"), QStringLiteral("GB")},
          {QDate(2021, 6, 1), QStringLiteral("3911"), QStringLiteral("800"), QStringLiteral("GB")},
          {QDate(2021, 6, 1), QStringLiteral("3912"), QStringLiteral("80"), QStringLiteral("GB")},
          {QDate(2021, 6, 1), QStringLiteral("3911"), QStringLiteral("900"), QString()}});
    const struct {
        int year;
        QStringList eu;
        QStringList outside;
    } cases[] = {
        {2020, {QStringLiteral("GB Suurbritannia 700.00/0.00")}, {}},
        {2021, {QStringLiteral("EE Eesti 900.00/0.00")}, {QStringLiteral("GB Suurbritannia 80.00/70.00")}},
    };
    for (const auto& c : cases) {
        aru->PerAlgus = QDate(c.year, 1, 1);
        aru->PerLopp = QDate(c.year, 12, 31);
        aru->VordlusPeriood = c.year == 2021;
        aru->VPAlgus = aru->VordlusPeriood ? QDate(2020, 1, 1) : QDate();
        aru->VPLopp = aru->VordlusPeriood ? QDate(2020, 12, 31) : QDate();
        aru->Compute();
        EXPECT_EQ(rows(aru->Myyk_EL_Sise(), "RIIGI_KOOD", "RIIGI_NIMI"), c.eu) << c.year;
        EXPECT_EQ(rows(aru->Myyk_EL_Valja(), "RIIGI_KOOD", "RIIGI_NIMI"), c.outside) << c.year;
    }
}

// Precision 2 rounds every grouped amount to thousands before it is added
// and shows whole numbers.
TEST_F(MyygiTuluTest, ThousandsRoundEachGroupBeforeTheSum) {
    sell({{QDate(2021, 4, 1), QStringLiteral("3911"), QStringLiteral("1400"), QStringLiteral("FI"),
           QStringLiteral("T1")},
          {QDate(2021, 4, 1), QStringLiteral("3911"), QStringLiteral("1400"), QStringLiteral("FI"),
           QStringLiteral("T2")},
          {QDate(2021, 4, 1), QStringLiteral("3911"), QStringLiteral("0.40"), QStringLiteral("FI"),
           QStringLiteral("T2")}});
    aru->YmardTapsus = 2;
    aru->Compute();
    // Two groups of 1400 and 1400.40 round to 1000 each, not 2800 to 3000.
    EXPECT_DOUBLE_EQ(aru->Myyk_EL_Sise_AP_Kokku, 2000.0);
    EXPECT_EQ(aru->Myyk_EL_Sise().fieldByName(QStringLiteral("AP_TULUD")).displayFormat(),
              QStringLiteral("#,##0"));
    EXPECT_EQ(aru->GetYmardTapsusText(), QStringLiteral("1000"));
    const struct {
        int tapsus;
        double in;
        double out;
        const char* text;
    } roundings[] = {
        {0, 1.005, 1.01, "0.01"}, {1, 2.5, 3, "1.0"}, {2, 1499.99, 1000, "1000"}, {3, 7.77, 7.77, ""}};
    for (const auto& r : roundings) {
        aru->YmardTapsus = r.tapsus;
        EXPECT_DOUBLE_EQ(aru->RoundSumma(r.in), r.out) << r.tapsus;
        EXPECT_EQ(aru->GetYmardTapsusText(), QLatin1String(r.text));
    }
}

// The served totals by their exact names; the EMTAK totals and other names
// are not served. An empty account setting stops the run before any
// statement and the module stays out of the value cache.
TEST_F(MyygiTuluTest, ServedValuesAndAMissingSetting) {
    sell({{QDate(2021, 4, 1), QStringLiteral("3911"), QStringLiteral("100"), QStringLiteral("LV")},
          {QDate(2021, 4, 1), QStringLiteral("3912"), QStringLiteral("40"), QStringLiteral("NO")},
          {QDate(2021, 4, 1), QStringLiteral("3913"), QStringLiteral("60"), QStringLiteral("EE")}});
    aru->Compute();
    const struct {
        const char* name;
        bool found;
        double value;
    } names[] = {{"Myyk_EL_Sise_AP_Kokku", true, 100}, {"Myyk_EL_Valja_AP_Kokku", true, 40},
                 {"Myyk_Takl_AP_Kokku", true, 60},     {"Myyk_EL_Sise_VP_Kokku", true, 0},
                 {"Myyk_EMTAK_AP_Kokku", false, 0},    {"myyk_el_sise_ap_kokku", false, 0}};
    for (const auto& n : names) {
        bool found = !n.found;
        EXPECT_DOUBLE_EQ(aru->GetValue(QLatin1String(n.name), found), n.value) << n.name;
        EXPECT_EQ(found, n.found) << n.name;
    }

    setParam(QStringLiteral("XBRL_LISA_32_MYYK_EL_VALJA"), QString());
    EXPECT_EQ(ErrorOf([&] { aru->Compute(); }), "Parameeter XBRL_LISA_32_MYYK_EL_VALJA väärtustamata");
    EXPECT_FALSE(aru->InCache());
}

// A statement formula reads the annex through the value cache: the cache
// runs the annex with the statement's parameters on the first request.
TEST_F(MyygiTuluTest, StatementFormulaReadsTheAnnex) {
    sell({{QDate(2021, 4, 1), QStringLiteral("3911"), QStringLiteral("250"), QStringLiteral("LV")},
          {QDate(2020, 4, 1), QStringLiteral("3911"), QStringLiteral("120"), QStringLiteral("LV")}});
    int runs = 0;
    host.setKindLauncher(zq::tax::kXbrlLisa32, [&](const QString&, const QStringList& params) {
        ++runs;
        EXPECT_EQ(zq::statements::paramValue(params, zq::statements::kSkipParamsDialog), QStringLiteral("1"));
        auto* m = new TdmMyygiTuluAru(host, *zqdm);
        m->params = params;
        const zq::statements::CalcRunParams p = zq::statements::calcParamsFromList(params);
        m->PerAlgus = p.algus;
        m->PerLopp = p.lopp;
        m->VordlusPeriood = p.vordlus;
        m->VPAlgus = p.vAlgus;
        m->VPLopp = p.vLopp;
        m->EsitusValuuta = p.esitusValuuta;
        m->cacheOwned = true;
        m->Compute(); // the cache keeps it and frees it with its period
    });
    host.AlustaKujuAruCache({QStringLiteral("edPerAlg=01.01.2021"), QStringLiteral("edPerLopp=31.12.2021"),
                             QStringLiteral("edVPAlg=01.01.2020"), QStringLiteral("edVPLopp=31.12.2020"),
                             QStringLiteral("cbVordlusPeriood=true"), QStringLiteral("ESITUS_VAL=EUR")});
    bool found = false;
    EXPECT_DOUBLE_EQ(host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_32:Myyk_EL_Sise_AP_Kokku"), &found),
                     250);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(host.GetKujuAruCacheValue(QStringLiteral("XBRL_LISA_32:Myyk_EL_Sise_VP_Kokku"), &found),
                     120);
    EXPECT_EQ(runs, 1);
    host.LopetaKujuAruCache();
}

} // namespace
} // namespace zq::test
