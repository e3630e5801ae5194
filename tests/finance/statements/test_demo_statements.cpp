/*
 * Checks that the report descriptions stored in the demo databases equal what their generators
 * produce, and that the balance sheet and income statement calculated from them agree. The fixture
 * builds a company database, opens one transaction on it and gives the cache host a launcher
 * before a statement is run. A test then fills the parameter list, calls Run and reads lines and
 * columns from calc(), which belongs to the statement object and needs it alive. Scripted dialogs
 * collect messages, so a failed run can print its reason and a good one can be shown to be silent.
 */
#include "core/db/transaction_scope.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/kujuaru.h"
#include "tests/finance/statements/demo_statements.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

class DemoStatements : public ::testing::Test {
protected:
    // The transaction is held by pointer because the database it works on is only filled in here.
    void SetUp() override {
        db = databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")},
                                QStringLiteral("demo.fdb"));
        tr = std::make_unique<zq::db::Transaction>(db);
        // Dereferences the transaction, so this has to follow its creation.
        host.setLauncher(makeKujuAruLauncher(host, *tr, nullptr));
    }
    // Ends the transaction while the host and the database still exist; by member order alone the
    // host would go first.
    void TearDown() override { tr.reset(); }

    // A null description becomes an empty array, which then fails the comparison with the
    // generated bytes.
    QByteArray storedBytes(int aruId) {
        zq::db::TransactionScope scope(*tr);
        const QVariant v =
            zq::db::selectValue(*tr, QStringLiteral("SELECT ARU_BIN FROM ARU_TIITEL WHERE ARU_ID = :ID"),
                                {{QStringLiteral("ID"), aruId}});
        scope.commit();
        return v.toByteArray();
    }

    // Parameters are "name=value" texts with dates as dd.MM.yyyy. One test switches the comparison
    // off by removing the exact text "cbVordlusPeriood=true", so its spelling here must stay the
    // same.
    static QStringList year2026() {
        return {QStringLiteral("edPerAlg=01.01.2026"),   QStringLiteral("edPerLopp=31.12.2026"),
                QStringLiteral("edVPAlg=01.01.2025"),    QStringLiteral("edVPLopp=31.12.2025"),
                QStringLiteral("cbVordlusPeriood=true"), QStringLiteral("ESITUS_VAL=EUR")};
    }

    TempFolder folder;
    zq::db::Database db;
    std::unique_ptr<zq::db::Transaction> tr;
    zq::util::ScriptedUserDialogs dialogs;
    // Takes the scripted dialogs by reference and must be declared after them.
    zq::util::UserDialogsScope dialogsScope{dialogs};
    KujuAruCacheHost host;
};

// A generator changed without renewing the stored demo data fails here.
TEST_F(DemoStatements, StoredDescriptionsAreTheGeneratorsBytes) {
    EXPECT_EQ(storedBytes(kDemoBilanss), demoBilanss());
    EXPECT_EQ(storedBytes(kDemoKasumiaruanne), demoKasumiaruanne());
    EXPECT_EQ(storedBytes(kDemoKaibeMaarad), demoKaibeMaarad());
    EXPECT_EQ(storedBytes(kDemoKmdRead), demoKmdRead());
}

// The central database's general description is for every chart kind.
TEST(DemoCentralStatement, IsTheGeneratorsBytesForEveryChartKind) {
    TempFolder folder;
    zq::db::Database central = databaseFromSchema(
        folder, {QStringLiteral("central"), QStringLiteral("demo/central")}, QStringLiteral("central.fdb"));
    zq::db::Transaction tr(central);
    zq::db::TransactionScope scope(tr);
    const QVariantMap id{{QStringLiteral("ID"), kDemoYldAruanne}};
    EXPECT_EQ(zq::db::selectValue(tr, QStringLiteral("SELECT ARU_BIN FROM ARU_TIITEL WHERE ARU_ID = :ID"), id)
                  .toByteArray(),
              demoYldAruanne());
    EXPECT_TRUE(
        zq::db::selectValue(tr, QStringLiteral("SELECT KPLAAN_ID FROM ARU_TIITEL WHERE ARU_ID = :ID"), id)
            .isNull());
    scope.commit();
}

TEST_F(DemoStatements, BalanceSheetBalancesAndTheIncomeStatementAgrees) {
    TdmKujuAru bilanss(host, *tr, nullptr);
    bilanss.params = year2026();
    // Without a finished run the lines read below would not be there, so the test stops and prints
    // the collected messages.
    ASSERT_TRUE(bilanss.Run(kDemoBilanss, 1, calcParamsFromList(bilanss.params)))
        << dialogs.Messages().join(u'\n').toStdString();
    TCalcAruanne& b = bilanss.calc();
    const double varad = b.lineByNr(19)->values.sum(1);
    // Keeps the equality below from passing on two empty totals.
    EXPECT_GT(varad, 0.0);
    EXPECT_DOUBLE_EQ(varad, b.lineByNr(39)->values.sum(1));
    EXPECT_DOUBLE_EQ(b.lineByNr(19)->values.sum(2), b.lineByNr(39)->values.sum(2));
    EXPECT_EQ(b.lineByNr(0)->GetColumnText(2), QStringLiteral("'31.12.2026"));
    // The line has to hold detail rows of its own besides a sum.
    EXPECT_GT(b.lineByNr(20)->Count(), 0); // liabilities by account

    TdmKujuAru kasum(host, *tr, nullptr);
    kasum.params = year2026();
    ASSERT_TRUE(kasum.Run(kDemoKasumiaruanne, 1, calcParamsFromList(kasum.params)))
        << dialogs.Messages().join(u'\n').toStdString();
    TCalcAruanne& k = kasum.calc();
    // The year's result on the income statement must equal the result line of the balance sheet,
    // which is why the first statement is kept alive until here.
    EXPECT_DOUBLE_EQ(k.lineByNr(9)->values.sum(1), b.lineByNr(32)->values.sum(1));
    // Lines add in double: amounts in cents leave a trace far below a cent.
    EXPECT_NEAR(k.lineByNr(10)->values.sum(1), 0.0, 1e-6);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// Both statements head their columns with their line of column titles: the
// period's end and the comparison period's, whose column a run without a
// comparison period leaves out. The line gives the titles in place of a row.
TEST_F(DemoStatements, TheTitleLineHeadsTheColumnsAndTheComparisonColumnNeedsAComparison) {
    // Four runs: each of the two statements with and without the comparison period.
    for (const int aruId : {kDemoBilanss, kDemoKasumiaruanne})
        for (const bool withComparison : {false, true}) {
            TdmKujuAru run(host, *tr, nullptr);
            run.params = year2026();
            if (!withComparison)
                run.params.removeAll(QStringLiteral("cbVordlusPeriood=true"));
            ASSERT_TRUE(run.Run(aruId, 1, calcParamsFromList(run.params)))
                << dialogs.Messages().join(u'\n').toStdString();
            const TCalcAruanne& calc = run.calc();
            const std::string what = std::to_string(aruId) + (withComparison ? " with" : " without");
            EXPECT_EQ(calc.GetTitleString(0, 1), QString()) << what;
            EXPECT_EQ(calc.GetTitleString(2, 1), QStringLiteral("31.12.2026")) << what;
            // The title of the comparison column is checked only when that column is shown.
            if (withComparison) {
                EXPECT_EQ(calc.GetTitleString(3, 1), QStringLiteral("31.12.2025")) << what;
            }
            EXPECT_TRUE(calc.IsColumnShown(1) && calc.IsColumnShown(2)) << what;
            EXPECT_EQ(calc.IsColumnShown(3), withComparison) << what;
            // The first visible line supplies the titles, and the one after it must already be an
            // ordinary row.
            EXPECT_TRUE(calc.IsColumnTitleRow(calc.VisibleAt(0))) << what;
            EXPECT_FALSE(calc.IsColumnTitleRow(calc.VisibleAt(1))) << what;
        }
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

} // namespace
} // namespace zq::test
