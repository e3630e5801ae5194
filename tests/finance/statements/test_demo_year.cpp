// The demo company's year 2026 as the reports show it: the income statement
// of the year and of one month against the figures the demo's entries make,
// the balance sheet that balances on every month end and shows the fixed
// assets at their cost less their depreciation, and the trial balance
// whose receivables come in euros and in US dollars.

#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements/kujuaru.h"
#include "tests/finance/statements/demo_statements.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

class DemoYear : public ::testing::Test {
protected:
    void SetUp() override {
        db = databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")},
                                QStringLiteral("demo.fdb"));
        tr = std::make_unique<zq::db::Transaction>(db);
        host.setLauncher(makeKujuAruLauncher(host, *tr, nullptr));
    }
    void TearDown() override { tr.reset(); }

    // The line values of an own statement for the period, column 1.
    std::map<int, double> run(int aruId, const QDate& from, const QDate& to) {
        TdmKujuAru dm(host, *tr, nullptr);
        dm.params = {QStringLiteral("edPerAlg=") + from.toString(QStringLiteral("dd.MM.yyyy")),
                     QStringLiteral("edPerLopp=") + to.toString(QStringLiteral("dd.MM.yyyy")),
                     QStringLiteral("ESITUS_VAL=EUR")};
        EXPECT_TRUE(dm.Run(aruId, 1, calcParamsFromList(dm.params)))
            << dialogs.Messages().join(u'\n').toStdString();
        std::map<int, double> values;
        for (int i = 0; i < dm.calc().Count(); ++i)
            if (TCalcAruMasterRida* line = dm.calc().calcLine(i))
                values[line->ReaNr] = line->values.sum(1);
        return values;
    }

    TempFolder folder;
    zq::db::Database db;
    std::unique_ptr<zq::db::Transaction> tr;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope{dialogs};
    KujuAruCacheHost host;
};

TEST_F(DemoYear, TheIncomeStatementOfTheYearAndOfAMonth) {
    // Twelve sales of 2000 + 150 a month and a 920 export, twelve purchases
    // of 800 + 50 a month, 1500 salaries and 200 rent a month, and the first
    // demo entries' sale of 1000 and purchase of 500, and November's
    // intra-EU sales of 1850 + 640 + 2400, and the ledger invoices: sales of
    // 3500 and purchases of 850; November's payroll entries for the tax
    // declaration add 2475.30 of labour costs; November's book sale of 1000
    // (other income) and purchase of 500 for the VAT return's annex;
    // February's dollar export of 430.74; the laptop's depreciation, 1800 at
    // 33.3333 % by the days of each month, its entries in cents: 50.96 for
    // each of the seven months of 31 days, 49.32 for each of the four of 30
    // and 46.03 for February. The warehouse's confirmed sale invoices post
    // their revenue and the cost of the goods that left: February's 22.00
    // (12.00 + 10.00, no cost), November's nails to Latvia 135.00 (cost
    // 90.00), December's pens 28.50 + 3.80 (cost 12.00 + 1.60) and 1.90;
    // December's stock purchase goes to the stock, not the costs.
    const double depreciation = 7 * 50.96 + 4 * 49.32 + 46.03;
    const double stockSales = 22.0 + 135.0 + 28.50 + 3.80 + 1.90;
    const double stockCost = 90.0 + 12.0 + 1.60;
    const auto year = run(kDemoKasumiaruanne, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_DOUBLE_EQ(year.at(1), 42510.0 + 3500.0 + 430.74 + stockSales);
    EXPECT_DOUBLE_EQ(year.at(3), -14000.0 - 850.0 - 500.0 - stockCost);
    EXPECT_DOUBLE_EQ(year.at(4), -2400.0);
    EXPECT_DOUBLE_EQ(year.at(5), -18000.0 - 2475.30);
    EXPECT_NEAR(year.at(6), -depreciation, 1e-6);
    EXPECT_NEAR(year.at(9),
                8110.0 + 3500.0 + 430.74 - 850.0 - 2475.30 + 1000.0 - 500.0 - depreciation + stockSales -
                    stockCost,
                1e-6);
    // The statements add in double, so cents leave a trace far below a cent.
    EXPECT_NEAR(year.at(10), 0.0, 1e-6) << "the balance sheet's profit is the same";

    const auto june = run(kDemoKasumiaruanne, QDate(2026, 6, 1), QDate(2026, 6, 30));
    EXPECT_DOUBLE_EQ(june.at(1), 2900.0 + 920.0);
    EXPECT_DOUBLE_EQ(june.at(3), -1100.0);
    EXPECT_NEAR(june.at(6), -49.32, 1e-6);
    // A month's result is the difference of two balances that carry cents.
    EXPECT_NEAR(june.at(9), 3820.0 - 1100.0 - 200.0 - 1500.0 - 49.32, 1e-6);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(DemoYear, TheBalanceSheetBalancesAtEveryMonthEnd) {
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const QDate end = QDate(2026, month, 1).addMonths(1).addDays(-1);
        const auto sheet = run(kDemoBilanss, QDate(2026, 1, 1), end);
        EXPECT_GT(sheet.at(19), 0.0);
        EXPECT_NEAR(sheet.at(19), sheet.at(39), 0.005);
    }
}

// The fixed assets show their cost less their depreciation: the forklift
// (8000 + 1200), the van (24000) and the laptop (1800) as acquired, less the
// depreciation posted by the end of each date: the laptop's 2025 acts
// (576.99) and those of 2026 (seven of 50.96, four of 49.32 and 46.03), the
// van's of September to November 2025 (245.16 + 276.48 + 251.64).
TEST_F(DemoYear, TheFixedAssetsShowTheirCostLessTheirDepreciation) {
    const double cost = 8000.0 + 1200.0 + 24000.0 + 1800.0;
    const double laptop2025 = 576.99, van = 245.16 + 276.48 + 251.64;
    const double laptop2026 = 7 * 50.96 + 4 * 49.32 + 46.03;
    const struct {
        QDate end;
        double fixedAssets;
    } cases[] = {
        {QDate(2026, 1, 31), cost - laptop2025 - van - 50.96},
        {QDate(2026, 6, 30), cost - laptop2025 - van - (3 * 50.96 + 2 * 49.32 + 46.03)},
        {QDate(2026, 12, 31), cost - laptop2025 - van - laptop2026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        const auto sheet = run(kDemoBilanss, QDate(2026, 1, 1), c.end);
        EXPECT_NEAR(sheet.at(13), c.fixedAssets, 1e-6);
        EXPECT_NEAR(sheet.at(19), sheet.at(39), 0.005);
    }
}

TEST_F(DemoYear, TheTrialBalanceKeepsTheDollarReceivablesApart) {
    TdmKaibmikVal dm(db);
    dm.setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 6, 1));
    dm.setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 6, 30));
    dm.setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
    dm.trAruTrans->start();
    dm.quKaibmikPais->open();
    ASSERT_TRUE(dm.quKaibmikPais->locate(QStringLiteral("KONTO_NR"), QStringLiteral("1200")));
    QStringList currencies;
    auto& val = *dm.quKaibmikVal;
    for (val.first(); !val.eof(); val.next())
        currencies << val.value(QStringLiteral("VAL_KOOD")).toString().trimmed() + u' ' +
                          val.fieldByName(QStringLiteral("D_SUM_VAL")).asDecimal().toString();
    EXPECT_EQ(currencies, (QStringList{QStringLiteral("EUR 3596.0000"), QStringLiteral("USD 1000.0000")}));
}

} // namespace
} // namespace zq::test
