// The depreciation run over the demo company's principles: each case sets up
// assets and acts, runs up to a date and reads the depreciation acts and the
// run's messages back from the database.

#include "tests/assets/data/amort_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zq::assets;

namespace zq::test {
namespace {

// RunCase names this class in the signature of its setup function before the class is defined, and
// the class in turn takes RunCase as its parameter type; the declaration breaks that circle.
class AmortRunTest;

// One row of the case table. The setup runs inside the test, after the database is opened, so it
// may create assets, acts and earlier runs; the other fields describe the run that follows and
// what it has to leave.
struct RunCase {
    const char* name;
    int amordiPer; // 0 month, 1 day
    // Makes the assets (their ids go to the list) and whatever ran before.
    std::function<void(AmortRunTest&, std::vector<int>&)> setup;
    // The date passed to the run, not always the date of the last act: by months, 15.03 still
    // gives an act of 31.03.
    QDate kuni;
    bool recalcAll;
    // Per asset of the list: its depreciation acts as "dd.MM amount".
    std::vector<QStringList> acts;
    // Texts the run's messages contain; none: the messages are empty.
    QStringList messages;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the cases of kCases. The lambdas of the table are not members of the class, so the helpers
// they call, and the fixture members named in the using declarations, have to be public here.
class AmortRunTest : public AmortTest, public ::testing::WithParamInterface<RunCase> {
public:
    using AmortTest::AssetSpec;
    using AmortTest::lastComponent;
    using AmortTest::newAsset;
    // Writes a fiscal year of exactly one year ending on the date: an end of 20.03.2026 gives a
    // start of 21.03.2025. The row's id is fixed, so a case can call this once.
    void fiscalYearEnd(const QDate& end) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO MAJ_AASTAD (MAJ_AASTA_ID, FIR_KOOD, MA_ALGUS, MA_LOPP) VALUES "
                            "(9001, 'DEMO', :A, :L)")},
            {{QStringLiteral("A"), end.addYears(-1).addDays(1)}, {QStringLiteral("L"), end}});
    }
    // Used both by setups, for a run that came earlier, and by the test itself. The messages are
    // cleared first, so a check after it sees those of the last run only.
    bool runTo(const QDate& kuni, bool recalcAll = false) {
        TAmordiArvutParams p;
        p.kuniKuup = kuni;
        p.arvutaKoikYle = recalcAll;
        m_messages.clear();
        return run->ArvutaMenust(p, m_messages);
    }
    // A revaluation act of the asset's component setting its residual value.
    void revalue(int pvId, int kompId, const QDate& date, const char* residual) {
        // The act takes effect from its own date: the run closes the stretch before it on the
        // previous day, so one of 15.03 leaves a depreciation act of 14.03.
        TdmPvAkt akt(*pv);
        akt.New(PvAktiLiik::Umberhindlus, pvId);
        akt.head().dokKuup = date;
        akt.head().tehLiikKood = QStringLiteral("PVYH");
        TPvAktRida& r = akt.addRow();
        r.pvKompId = kompId;
        r.values[QStringLiteral("JAAKVAARTUS")] = dec(residual);
        akt.Save();
    }
    // Only the acquisition date differs from the defaults of AssetSpec; a case changes further
    // fields before it hands the result to newAsset.
    AssetSpec spec(const QDate& acquired) {
        AssetSpec s;
        s.acquired = acquired;
        return s;
    }
    // Locks one module up to and including the date. The row is written directly to the central
    // database, so the locks are loaded again afterwards for dm to know of it.
    void lockFixedAssets(const QDate& until) {
        execAsOwner(sysCentral,
                    {QStringLiteral(
                        "INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) VALUES ('DEMO', 3, :D)")},
                    {{QStringLiteral("D"), until}});
        dm->periodLocks().LoadModuleLocks();
    }
    const QString& messages() const { return m_messages; }
    // The use is the difference of the two readings: 100 to 150 counts as 50 units, booked on the
    // given project.
    void reading(int pvId, const QDate& date, const char* start, const char* end, int projektId) {
        exec({QStringLiteral(
                 "INSERT INTO PV_RESURSI_KASUTUS (PV_ID, PV_RK_KUUP, PV_RK_ALGSEIS, PV_RK_LOPPSEIS, "
                 "PROJEKT_ID) VALUES (:P, :D, :A, :L, :PR)")},
             {{QStringLiteral("P"), pvId},
              {QStringLiteral("D"), date},
              {QStringLiteral("A"), dec(start)},
              {QStringLiteral("L"), dec(end)},
              {QStringLiteral("PR"), projektId}});
    }
    // Adds a depreciation principle with its own formula; the code serves as the name too. It has
    // to exist before an asset refers to it.
    void principle(const QString& code, const QString& formula) {
        exec({QStringLiteral("INSERT INTO AMORDI_POHIMOTE (AP_KOOD, AP_NIMI, AP_VALEM, AMORT_TEH_LIIK, "
                             "RES_KULU_SISEST) VALUES (:K, :K, :V, 'AMORT', 0)")},
             {{QStringLiteral("K"), code}, {QStringLiteral("V"), formula}});
    }

private:
    QString m_messages;
};

// LIN: AMORT_SOETUSEKS*AMORDI_MAAR/100*PAEVI_ARVUTUSES/PAEVI_AASTAS, so an
// asset of 1200 at 12 % loses 144 a year, 144/365 a day in 2026.
const RunCase kCases[] = {
    {"AcquiredOnThe10th",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) { ids.push_back(t.newAsset(t.spec(QDate(2026, 3, 10)))); },
     QDate(2026, 3, 31),
     false,
     {{"31.03 8.6795"}},
     {}},
    {"RevaluationOnThe15thCutsTheMonth",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         ids.push_back(t.newAsset(t.spec(QDate(2026, 1, 1))));
         // The component is the one of the asset just made, so the two calls keep this order.
         // March splits into 14 and 17 days: 144/365*14 = 5.5233 and 144/365*17 = 6.7068. The new
         // residual value leaves the daily amount as it was, since the formula starts from the
         // cost.
         t.revalue(ids.back(), t.lastComponent, QDate(2026, 3, 15), "1000");
     },
     QDate(2026, 3, 31),
     false,
     {{"31.01 12.2301", "28.02 11.0466", "14.03 5.5233", "31.03 6.7068"}},
     {}},
    {"FiscalYearEndingOnThe20th",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         // The year's end cuts March into 20 days, 7.8904, and 11 days, 4.3397.
         t.fiscalYearEnd(QDate(2026, 3, 20));
         ids.push_back(t.newAsset(t.spec(QDate(2026, 3, 1))));
     },
     QDate(2026, 3, 31),
     false,
     {{"20.03 7.8904", "31.03 4.3397"}},
     {}},
    {"ExpectedResidualLimitsTheAmount",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         AmortRunTest::AssetSpec s = t.spec(QDate(2026, 1, 1));
         // Only 20 - 15 = 5 may still be depreciated, so January's 12.2301 is cut to 5.0000 and
         // February gets no act.
         s.residual = "20";
         s.expected = "15";
         ids.push_back(t.newAsset(s));
     },
     QDate(2026, 2, 28),
     false,
     {{"31.01 5.0000"}},
     {}},
    {"ANegativeResultGivesNoAct",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         AmortRunTest::AssetSpec s = t.spec(QDate(2026, 1, 1));
         // The formula gives -12.2301 for January; the run writes no act for it and says nothing.
         s.rate = "-12";
         ids.push_back(t.newAsset(s));
     },
     QDate(2026, 1, 31),
     false,
     {{}},
     {}},
    {"RunTo15thOfMarchComputesToTheMonthEnd",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) { ids.push_back(t.newAsset(t.spec(QDate(2026, 3, 1)))); },
     QDate(2026, 3, 15),
     false,
     {{"31.03 12.2301"}},
     {}},
    {"ByDayOneActPerDay",
     1,
     [](AmortRunTest& t, std::vector<int>& ids) { ids.push_back(t.newAsset(t.spec(QDate(2026, 3, 30)))); },
     QDate(2026, 3, 31),
     false,
     {{"30.03 0.3945", "31.03 0.3945"}},
     {}},
    {"NothingChangedContinuesAfterTheLastRun",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         ids.push_back(t.newAsset(t.spec(QDate(2026, 1, 1))));
         // The first run has already written January; the run under test adds February and leaves
         // January's act single.
         t.runTo(QDate(2026, 1, 31));
     },
     QDate(2026, 2, 28),
     false,
     {{"31.01 12.2301", "28.02 11.0466"}},
     {}},
    {"RecomputeAllRestartsFromTheStart",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         ids.push_back(t.newAsset(t.spec(QDate(2026, 1, 1))));
         // Both months are there before the full recomputation, which has to end with the same two
         // acts, neither doubled nor added up.
         t.runTo(QDate(2026, 2, 28));
     },
     QDate(2026, 2, 28),
     true,
     {{"31.01 12.2301", "28.02 11.0466"}},
     {}},
    {"AChangedEarlierActSendsTheComponentBack",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         ids.push_back(t.newAsset(t.spec(QDate(2026, 1, 1))));
         t.runTo(QDate(2026, 2, 28));
         // The act is dated inside a month already computed, so the next run goes back without
         // being asked to recompute all: January becomes 9 days, 3.5507, and 22 days, 8.6795, and
         // February is there once.
         t.revalue(ids.back(), t.lastComponent, QDate(2026, 1, 10), "1195");
     },
     QDate(2026, 2, 28),
     false,
     {{"09.01 3.5507", "31.01 8.6795", "28.02 11.0466"}},
     {}},
    {"AnExternalAssetIsNeverComputed",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         AmortRunTest::AssetSpec s = t.spec(QDate(2026, 1, 1));
         s.external = true;
         ids.push_back(t.newAsset(s));
     },
     QDate(2026, 1, 31),
     false,
     {{}},
     {}},
    // RES: AMORT_SOETUSEKS*RESURSI_KOGUS_PER/KOGURESURSS, 1200 over 1000 units.
    {"MissingResourceUseIsReportedOnce",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         AmortRunTest::AssetSpec s = t.spec(QDate(2026, 3, 1));
         // No reading is entered for the asset, so the quantity used is unknown: the run writes no
         // act and names the whole period in its message.
         s.principle = QStringLiteral("RES");
         ids.push_back(t.newAsset(s));
     },
     QDate(2026, 3, 31),
     false,
     {{}},
     {": Vara 1:\r\n * Ressursiühikud sisestamata 01.03.2026-31.03.2026"}},
    {"ResourceUsePerProjectGivesARowEach",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         AmortRunTest::AssetSpec s = t.spec(QDate(2026, 3, 1));
         s.principle = QStringLiteral("RES");
         ids.push_back(t.newAsset(s));
         // Two projects in one month give two rows of one act: 1200*100/1000 = 120 and
         // 1200*50/1000 = 60.
         t.reading(ids.back(), QDate(2026, 3, 10), "0", "100", 1);
         t.reading(ids.back(), QDate(2026, 3, 20), "100", "150", 2);
     },
     QDate(2026, 3, 31),
     false,
     {{"31.03 120.0000", "31.03 60.0000"}},
     {}},
    {"DivisionByZeroGivesZeroWithAWarning",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         // The setup gives the asset no useful life, so the formula divides by zero. The amount
         // counts as 0, which leaves no act, only the warning.
         t.principle(QStringLiteral("ELUIGA"), QStringLiteral("AMORT_SOETUSEKS/KASULIK_ELUIGA/12"));
         AmortRunTest::AssetSpec s = t.spec(QDate(2026, 3, 1));
         s.principle = QStringLiteral("ELUIGA");
         ids.push_back(t.newAsset(s));
     },
     QDate(2026, 3, 31),
     false,
     {{}},
     {": Vara 1:\r\n * Jagamine nulliga amortisatsiooni valemis, 01.03.2026-31.03.2026 arvutati 0"}},
    {"AnActLeftWithoutAmountsGoesWithItsEntry",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         ids.push_back(t.newAsset(t.spec(QDate(2026, 1, 1))));
         t.runTo(QDate(2026, 2, 28));
         // Nothing is left to depreciate from February on.
         t.revalue(ids.back(), t.lastComponent, QDate(2026, 2, 1), "0");
     },
     QDate(2026, 2, 28),
     false,
     {{"31.01 12.2301"}},
     {}},
    {"ALockedPeriodIsReportedWhileTheRunGoesOn",
     0,
     [](AmortRunTest& t, std::vector<int>& ids) {
         ids.push_back(t.newAsset(t.spec(QDate(2026, 1, 1))));
         ids.push_back(t.newAsset(t.spec(QDate(2026, 2, 1))));
         // The lock comes after the assets, because the first one's acquisition lies in the period
         // being locked. That asset stops at January and gets no act for February either, while
         // the second, acquired after the lock, is computed as usual.
         t.lockFixedAssets(QDate(2026, 1, 31));
     },
     QDate(2026, 2, 28),
     false,
     {{}, {"28.02 11.0466"}},
     {": Vara 1: Viga: Periood kuni 31.01.2026 on lukustatud!"}},
};

// Sets up one case, runs it and compares the acts and messages; the queries after that check rules
// that hold for the whole database, whatever the case.
TEST_P(AmortRunTest, Case) {
    const RunCase& c = GetParam();
    open(c.amordiPer);
    // The demo's own assets stay out of the run: each case sees its own.
    exec({QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1")});
    std::vector<int> ids;
    // The setup comes after the update that takes the demo's assets out, otherwise its own assets
    // would be taken out as well.
    c.setup(*this, ids);
    runTo(c.kuni, c.recalcAll);
    // An assertion that ends the test, since the loop below indexes the expected acts by the
    // asset's position.
    ASSERT_EQ(ids.size(), c.acts.size());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(amortActs(ids[i]), c.acts[i]) << "asset " << i;
    // A case without texts demands silence, so an unexpected warning fails it too.
    if (c.messages.isEmpty()) {
        EXPECT_EQ(messages().toStdString(), "");
    }
    // The texts are looked up as fragments: they begin at the colon, and what the run writes
    // before it is not compared.
    for (const QString& text : c.messages)
        EXPECT_TRUE(messages().contains(text)) << messages().toStdString();
    // No act is left without an amount, and a component has one valid row
    // per act.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H WHERE H.PV_AKTI_LIIK = 4 AND NOT EXISTS "
                             "(SELECT 1 FROM PV_AKT_READ R WHERE R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID AND "
                             "R.DELETED IS NULL AND R.AMORT <> 0)")),
        0);
    // An entry left behind by a removed act is deleted with it.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM KANDE_HEAD WHERE PARITOLU = 71 AND STATE = 0 AND NOT "
                  "EXISTS (SELECT 1 FROM PV_AKT_HEAD H WHERE H.KANDE_HEAD_ID = KANDE_HEAD.HEAD_ID)")),
              0);
    // Every act written is posted: its entry is valid and of origin 71.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H LEFT JOIN KANDE_HEAD K ON K.HEAD_ID = "
                             "H.KANDE_HEAD_ID WHERE H.PV_AKTI_LIIK = 4 AND H.DELETED IS NULL AND (K.STATE IS "
                             "DISTINCT FROM 0 OR K.PARITOLU IS DISTINCT FROM 71)")),
        0);
    // The project and the contract are part of the key, so the two rows of a month used by two
    // projects are no duplicate. GROUP BY puts NULLs together, so two rows without a project still
    // count as one.
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM (SELECT R.PV_AKT_HEAD_ID FROM PV_AKT_READ R JOIN "
            "PV_AKT_HEAD H ON H.PV_AKT_HEAD_ID = R.PV_AKT_HEAD_ID WHERE H.PV_AKTI_LIIK = 4 "
            "AND R.DELETED IS NULL GROUP BY R.PV_AKT_HEAD_ID, R.PV_KOMP_ID, R.PROJEKT_ID, R.LEPING_ID HAVING "
            "COUNT(*) > 1)")),
        0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmortRunTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RunCase>& caseInfo) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the table and made of letters, digits and underscores.
                             return std::string(caseInfo.param.name);
                         });

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// For tests that need steps of their own between the setup and the run and so do not fit the case
// table.
class AmortActTest : public AmortTest {};

// A depreciation act of another type already stands on the date the run computes. The run has to
// take that act over, with the new type, text and amount, and not put a second one beside it.
TEST_F(AmortActTest, AnActOfTheDateWithAnotherTypeIsSwitchedAndKeepsItsId) {
    open(0);
    exec({QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1")});
    AssetSpec spec;
    spec.acquired = QDate(2026, 1, 1);
    const int pvId = newAsset(spec);
    TdmPvAkt old(*pv);
    old.New(PvAktiLiik::Amort, pvId);
    old.head().dokKuup = QDate(2026, 1, 31);
    old.head().tehLiikKood = QStringLiteral("MUU");
    old.SetAmortRow(lastComponent, 0, 0, zq::Decimal(), zq::Decimal(), zq::Decimal::fromString(u"1"));
    // The id is kept to find the same act again after the run.
    const int id = old.Save();

    TAmordiArvutParams p;
    p.kuniKuup = QDate(2026, 1, 31);
    QString messages;
    ASSERT_TRUE(run->ArvutaMenust(p, messages)) << messages.toStdString();
    EXPECT_EQ(amortActs(pvId), QStringList{QStringLiteral("31.01 12.2301")});
    // Read by the old id: had the run made a new act instead, this row would not carry the new
    // type and text.
    EXPECT_EQ(value(QStringLiteral("SELECT TEH_LIIK_KOOD || '/' || SELGITUS FROM PV_AKT_HEAD WHERE "
                                   "PV_AKT_HEAD_ID = :A"),
                    {{QStringLiteral("A"), id}})
                  .toString()
                  .trimmed(),
              QStringLiteral("AMORT/Arvutatud amort"));
    // Deleted acts are not filtered out here, so removing the old act and inserting another would
    // count as two and fail.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND PV_ID = :P"),
                    {{QStringLiteral("P"), pvId}}),
              1);
}

// The table's cases use 0 for months and 1 for days; with any other setting, here 2, the run has
// to throw before it writes an act.
TEST_F(AmortActTest, AnUnknownPeriodSettingRunsNothing) {
    open(2);
    // The demo's acts of 2025 and 2026 are there before the run.
    const QString acts = QStringLiteral("SELECT COUNT(*) || '/' || MAX(DOK_KUUP) FROM PV_AKT_HEAD WHERE "
                                        "PV_AKTI_LIIK = 4");
    // The count and the latest date in one string, so one comparison notices both an added act and
    // a moved last date.
    const QString before = value(acts).toString();
    TAmordiArvutParams p;
    // Later than the demo's own acts, so a run that went on would have months left to compute.
    p.kuniKuup = QDate(2027, 1, 31);
    QString messages;
    EXPECT_THROW(run->ArvutaMenust(p, messages), zq::util::EZQError);
    EXPECT_EQ(value(acts).toString(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD WHERE PV_AKTI_LIIK = 4 AND DOK_KUUP > "
                                   "'2026-12-31'")),
              0);
}

} // namespace
} // namespace zq::test
