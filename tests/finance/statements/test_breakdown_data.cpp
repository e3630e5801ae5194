// The breakdown reports' statements on a small journal: which head lines a
// filter gives and their balances, the account and currency levels, the
// entry rows with their opening row and running balance, and the totals.

#include "finance/statements/dmkmaruanne.h"
#include "tests/finance/statements/breakdown_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using zq::statements::TdmKMAruanne;

// Gives an amount with two decimals, or "-" for NULL, so that a missing amount and a zero differ
// in the expected texts. The value is read as a decimal first and as a double where that fails;
// 0.3333 becomes "0.33".
QString money(const zq::db::DataSet& ds, const char* field) {
    const QVariant v = ds.fieldByName(QString::fromLatin1(field)).value();
    if (v.isNull())
        return QStringLiteral("-");
    const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v);
    return QString::number(d ? d->toDouble() : v.toDouble(), 'f', 2);
}

// "code A/D/K/P/L" of every head line, sorted by code.
QStringList headLines(zq::db::QueryDataSet& q) {
    // Walks the dataset itself, so the caller's current row is lost and the dataset ends on its
    // first row. Codes are trimmed so that padding does not matter in the comparison.
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("PAIS_KOOD")).asString().trimmed() + u' ' +
                   QStringList{money(q, "A_SALDO"), money(q, "D_SUM"), money(q, "K_SUM"), money(q, "P_SALDO"),
                               money(q, "L_SALDO")}
                       .join(u'/');
    // The sorting is by text, which puts "22" before "9".
    out.sort();
    q.first();
    return out;
}

class BreakdownData : public ::testing::Test {
protected:
    // Gives a report that is set up for January 2026 in euros but not yet opened. A test changes
    // filters and switches on it and then calls Open, which reads them.
    std::unique_ptr<TdmKMAruanne> report(const char* type) {
        auto dm =
            std::make_unique<TdmKMAruanne>(journal.db, QStringLiteral("Aruanne"), QString::fromLatin1(type));
        dm->PresentationCurrency = QStringLiteral("EUR");
        dm->DateFrom = QDate(2026, 1, 1);
        dm->DateTo = QDate(2026, 1, 31);
        return dm;
    }
    // The folder must be declared before the journal, which is built from it and is destroyed
    // before it.
    TempFolder folder;
    BreakdownJournal journal{folder};
};

// The function runs after the January settings of report and may replace them. An empty list of
// lines means that Open is expected to answer false.
struct HeadCase {
    const char* name;
    const char* type;
    std::function<void(TdmKMAruanne&)> set;
    QStringList lines;
};

TEST_F(BreakdownData, FiltersGiveTheseHeadLines) {
    const HeadCase cases[] = {
        {"january",
         "KM_ARUANNE",
         [](TdmKMAruanne&) {},
         {"22 100.00/25.50/0.00/25.50/125.50", "9 0.00/45.00/45.00/0.00/0.00"}},
        {"start date only reports that day",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) {
             d.DateFrom = QDate(2026, 1, 20);
             d.DateTo = QDate();
         },
         {"22 100.00/25.50/0.00/25.50/125.50", "9 0.00/0.00/0.00/0.00/0.00"}},
        {"no dates: everything",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) {
             // With no start date nothing lies before the period, so the 100 of opening balance
             // moves into the debit: 100 + 25.50 = 125.50.
             d.DateFrom = QDate();
             d.DateTo = QDate();
         },
         {"22 0.00/125.50/0.00/125.50/125.50", "9 0.00/45.00/45.00/0.00/0.00"}},
        {"lower account bound alone is that account",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) { d.AccountFrom = QStringLiteral(" 2000 "); },
         {"9 0.00/5.00/0.00/5.00/5.00"}},
        {"upper account bound alone runs from the text 0",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) { d.AccountTo = QStringLiteral("2999"); },
         {"22 100.00/25.50/0.00/25.50/125.50", "9 0.00/5.00/40.00/-35.00/-35.00"}},
        {"own NULL filter is ignored",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) { d.VatCode = QStringLiteral(" NULL"); },
         {"22 100.00/25.50/0.00/25.50/125.50", "9 0.00/45.00/45.00/0.00/0.00"}},
        {"country NULL in another report keeps rows without one",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) { d.CountryCode = QStringLiteral("NULL"); },
         {"22 100.00/25.50/0.00/25.50/125.50", "9 0.00/45.00/5.00/40.00/40.00"}},
        {"country report without filter: rows with a country",
         "RIIKIDE_ARUANNE",
         [](TdmKMAruanne&) {},
         {"EE 0.00/0.00/40.00/-40.00/-40.00", "FI 0.00/0.00/25.50/-25.50/-25.50"}},
        {"contract report ignores its own switch",
         "LEPINGU_ARUANNE",
         [](TdmKMAruanne& d) { d.OnlyNoContract = 1; },
         {"1 0.00/40.00/0.00/40.00/40.00"}},
        {"a typed value cannot change the statement",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) { d.VatCode = QStringLiteral("9' OR '1'='1"); },
         {}},
        {"hidden zero rows",
         "KM_ARUANNE",
         [](TdmKMAruanne& d) {
             d.DateFrom = QDate(2026, 1, 20);
             d.DateTo = QDate();
             d.HideZeroRows = true;
         },
         {"22 100.00/25.50/0.00/25.50/125.50"}},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = report(c.type);
        c.set(*dm);
        const bool opened = dm->Open(false);
        // Open answers whether there are head lines. When there are none, the head query is
        // expected to be left closed, so its rows must not be read.
        ASSERT_EQ(opened, !c.lines.isEmpty());
        if (opened)
            EXPECT_EQ(headLines(*dm->quAruPais).join(u'|').toStdString(), c.lines.join(u'|').toStdString());
        else
            EXPECT_FALSE(dm->quAruPais->isActive());
    }
}

// A report cannot be limited to rows without its own dimension, so Open resets that filter in the
// module itself. A caller that reads the field afterwards sees it empty or 0.
TEST_F(BreakdownData, OwnSwitchesAreClearedInTheModule) {
    auto km = report("KM_ARUANNE");
    km->VatCode = QStringLiteral("NULL");
    ASSERT_TRUE(km->Open(false));
    EXPECT_TRUE(km->VatCode.isEmpty());
    auto lep = report("LEPINGU_ARUANNE");
    lep->OnlyNoContract = 1;
    ASSERT_TRUE(lep->Open(false));
    EXPECT_EQ(lep->OnlyNoContract, 0);
    auto proj = report("PROJEKTI_ARUANNE");
    proj->OnlyNoProject = 1;
    ASSERT_TRUE(proj->Open(false));
    EXPECT_EQ(proj->OnlyNoProject, 0);
    // The line of project 8 is there, although the switch had asked for rows without a project.
    EXPECT_EQ(headLines(*proj->quAruPais), QStringList{"8 0.00/5.00/0.00/5.00/5.00"});
}

TEST_F(BreakdownData, TotalsLeaveOutCodesNotInTheRegister) {
    // Project 7 has 25.50 of debit but no register row.
    auto proj = report("PROJEKTI_ARUANNE");
    // The 25.50 of project 7 is in the journal but not in the total, which is the 5.00 of project
    // 8.
    ASSERT_TRUE(proj->Open(false));
    EXPECT_EQ(proj->DebitTotal.toDouble(), 5.0);

    auto dm = report("KM_ARUANNE");
    dm->DateTo = QDate(2026, 2, 28);
    ASSERT_TRUE(dm->Open(false));
    EXPECT_EQ(headLines(*dm->quAruPais).size(), 2);
    EXPECT_EQ(dm->DebitTotal.toDouble(), 70.5);
    EXPECT_EQ(dm->CreditTotal.toDouble(), 45.0);
    EXPECT_EQ(dm->OpeningPlus.toDouble(), 100.0);
    EXPECT_EQ(dm->ClosingPlus.toDouble(), 125.5);
    EXPECT_EQ(dm->ClosingMinus.toDouble(), 0.0);

    auto countries = report("RIIKIDE_ARUANNE");
    ASSERT_TRUE(countries->Open(false));
    // Positive and negative balances are summed apart, and the negative sum is held without its
    // sign: the lines with -40 and -25.50 give 65.50 here and 0 on the plus side.
    EXPECT_EQ(countries->PeriodMinus.toDouble(), 65.5);
    EXPECT_EQ(countries->PeriodPlus.toDouble(), 0.0);
}

TEST_F(BreakdownData, EntryRowsStartWithTheOpeningBalance) {
    auto dm = report("KM_ARUANNE");
    ASSERT_TRUE(dm->Open(false));
    // Moving the head query to a line makes the entry query show the rows of that line.
    ASSERT_TRUE(dm->quAruPais->locate(QStringLiteral("PAIS_KOOD"), QStringLiteral("22")));
    zq::db::QueryDataSet& rows = *dm->quKandeRead;
    ASSERT_TRUE(rows.isActive());
    rows.first();
    // Type 0 is the opening row, which carries the balance before the period and belongs to no
    // entry, so its entry number is NULL.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("REA_TYYP")).asInteger(), 0);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("REA_SELGITUS")).asString(), QStringLiteral("Algsaldo"));
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("KANDE_NR")).isNull());
    EXPECT_EQ(money(rows, "SALDO"), QStringLiteral("100.00"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed(), QStringLiteral("EUR"));
    rows.next();
    // Type 1 is an entry of the journal. It carries the balance on from the row above: 100 + 25.50
    // = 125.50.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("REA_TYYP")).asInteger(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KANDE_NR")).asInteger(), 3);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("REA_SELGITUS")).asString(), QStringLiteral("Müük projektile"));
    EXPECT_EQ(money(rows, "D_SUM"), QStringLiteral("25.50"));
    EXPECT_EQ(money(rows, "K_SUM"), QStringLiteral("0.00"));
    EXPECT_EQ(money(rows, "SALDO"), QStringLiteral("125.50"));
    rows.next();
    EXPECT_TRUE(rows.eof());
}

TEST_F(BreakdownData, RunningBalanceDoesNotDrift) {
    // Thirty rows of 0.3333: each shows as 0.33, the balance ends at 10.00.
    for (int i = 0; i < 30; ++i)
        journal.addEntry(100 + i, 100 + i, QDate(2026, 1, 2), QStringLiteral("1000"), QStringLiteral("3000"),
                         QStringLiteral("0.3333"), QStringLiteral("Murdosa"));
    // Gives the debit rows of the new entries a code of their own, so that they make up one head
    // line apart from the rest of the journal.
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_READ SET KM_KOOD = 'D', PVAL_KOOD = 'EUR' "
                                            "WHERE HEAD_ID >= 100 AND D_SUM > 0")});
    auto dm = report("KM_ARUANNE");
    ASSERT_TRUE(dm->Open(false));
    ASSERT_TRUE(dm->quAruPais->locate(QStringLiteral("PAIS_KOOD"), QStringLiteral("D")));
    zq::db::QueryDataSet& rows = *dm->quKandeRead;
    rows.last();
    EXPECT_EQ(money(rows, "D_SUM"), QStringLiteral("0.33"));
    // The sum is 30 x 0.3333 = 9.999, shown as 10.00. Adding up the rounded 0.33 of the rows would
    // end at 9.90.
    EXPECT_EQ(money(rows, "SALDO"), QStringLiteral("10.00"));
}

TEST_F(BreakdownData, AccountsAndCurrenciesNestUnderTheLine) {
    auto dm = report("KM_ARUANNE");
    // Both levels are switched on before Open, so that the account and currency queries are opened
    // with the head lines.
    dm->ShowAccounts = true;
    dm->ShowCurrencies = true;
    ASSERT_TRUE(dm->Open(false));
    ASSERT_TRUE(dm->quAruPais->locate(QStringLiteral("PAIS_KOOD"), QStringLiteral("9")));
    QStringList accounts;
    zq::db::QueryDataSet& k = *dm->quKontod;
    for (k.first(); !k.eof(); k.next())
        accounts << k.fieldByName(QStringLiteral("KONTO_NR")).asString().trimmed() + u' ' +
                        money(k, "P_SALDO") + u' ' + k.fieldByName(QStringLiteral("KONTO_NIMI")).asString();
    accounts.sort();
    EXPECT_EQ(accounts, (QStringList{"1000 -40.00 Kassa", "2000 5.00 Võlad", "3000 -5.00 Müügitulu",
                                     "4000 40.00 Kulud"}));
    // Moving to an account makes the currency query below it follow, just as the accounts followed
    // the head line.
    ASSERT_TRUE(k.locate(QStringLiteral("KONTO_NR"), QStringLiteral("1000")));
    zq::db::QueryDataSet& v = *dm->quValuutad;
    ASSERT_FALSE(v.isEmpty());
    EXPECT_EQ(v.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(money(v, "K_SUM_VAL"), QStringLiteral("40.00"));
    EXPECT_EQ(money(v, "P_SALDO_VAL"), QStringLiteral("-40.00"));
    zq::db::QueryDataSet& rows = *dm->quKandeRead;
    // With both levels on, the entry rows are those of the chosen line, account and currency, and
    // the last one has the final balance.
    rows.last();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KONTO_NR")).asString().trimmed(), QStringLiteral("1000"));
    // The entry is in euros and so is the report, which makes the balance in currency and the
    // presented balance equal.
    EXPECT_EQ(money(rows, "SALDO_VAL"), QStringLiteral("-40.00"));
    EXPECT_EQ(money(rows, "SALDO"), QStringLiteral("-40.00"));

    // Refresh comes back to the same lines.
    dm->Refresh();
    EXPECT_EQ(dm->quAruPais->fieldByName(QStringLiteral("PAIS_KOOD")).asString().trimmed(),
              QStringLiteral("9"));
    EXPECT_EQ(dm->quKontod->fieldByName(QStringLiteral("KONTO_NR")).asString().trimmed(),
              QStringLiteral("1000"));
}

TEST_F(BreakdownData, OpeningRowCurrencyWithoutTheCurrencyLevel) {
    for (const auto& [filter, expected] : {std::pair{"", "EUR"}, std::pair{"EUR", "EUR"}}) {
        // A new module for each filter, so that no setting or open query is carried over from the
        // round before.
        auto dm = report("KM_ARUANNE");
        dm->PresentationCurrency = QStringLiteral("EUR");
        dm->CurrencyCode = QString::fromLatin1(filter);
        ASSERT_TRUE(dm->Open(false));
        // The first row is the opening row. It belongs to no entry, yet it must show a currency
        // code both with a currency filter and without one.
        dm->quKandeRead->first();
        EXPECT_EQ(dm->quKandeRead->fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed(),
                  QString::fromLatin1(expected));
    }
}

TEST_F(BreakdownData, EveryTypeHasItsColumnAndLabel) {
    const std::pair<const char*, const char*> types[] = {{"KM_ARUANNE", "KM_koodid"},
                                                         {"LEPINGU_ARUANNE", "Lepingud"},
                                                         {"PROJEKTI_ARUANNE", "Projektid"},
                                                         {"PV_KLASS_ARUANNE", "PV.KL"},
                                                         {"RIIKIDE_ARUANNE", "Riigid"},
                                                         {"OMAKAPIT_KL_ARUANNE", "Okkl"},
                                                         {"OBJ_KL_ARUANNE", "Obkl"},
                                                         {"TEG_ALA_KL_ARUANNE", "Takl"},
                                                         {"EMTAK_KL_ARUANNE", "EMTAK"},
                                                         {"MMKL_ARUANNE", "Mmkl"},
                                                         {"RAHAVOOG", "Rvkl"}};
    for (const auto& [type, label] : types) {
        SCOPED_TRACE(type);
        auto dm = report(type);
        EXPECT_EQ(dm->DimLabel, QString::fromLatin1(label));
        // Every statement prepares on the real schema, even with nothing to show.
        dm->ShowAccounts = dm->ShowCurrencies = true;
        // A lower bound alone means that one account, and the journal has nothing on 5000. Open
        // therefore answers false, but a statement that does not fit the schema would still fail.
        dm->AccountFrom = QStringLiteral("5000");
        EXPECT_FALSE(dm->Open(false));
    }
    // An unknown type gets no column and can be constructed without an error.
    EXPECT_TRUE(report("MUU")->DimColumn.isEmpty());
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The demo company's year has lines, accounts, currencies and entry rows in
// every breakdown.
TEST(BreakdownDemo, EveryReportHasLinesInTheDemoYear) {
    // The folder is declared before the database kept in it, so it is removed after the database
    // object is gone.
    TempFolder folder;
    zq::db::Database db = databaseFromSchema(
        folder, {QStringLiteral("company"), QStringLiteral("demo/company")}, QStringLiteral("demo.fdb"));
    // Each type is paired with a code that the demo data must contain in that breakdown.
    const std::pair<const char*, const char*> firstLines[] = {{"KM_ARUANNE", "24"},
                                                              {"LEPINGU_ARUANNE", "1"},
                                                              {"PROJEKTI_ARUANNE", "1"},
                                                              {"PV_KLASS_ARUANNE", "HOON"},
                                                              {"RIIKIDE_ARUANNE", "EE"},
                                                              {"OMAKAPIT_KL_ARUANNE", "EJK"},
                                                              {"OBJ_KL_ARUANNE", "PARNU"},
                                                              {"TEG_ALA_KL_ARUANNE", "HULGI"},
                                                              {"EMTAK_KL_ARUANNE", "46731"},
                                                              {"MMKL_ARUANNE", "TLN"},
                                                              {"RAHAVOOG", "1"}};
    for (const auto& [type, code] : firstLines) {
        SCOPED_TRACE(type);
        TdmKMAruanne dm(db, QStringLiteral("Demo"), QString::fromLatin1(type));
        dm.PresentationCurrency = QStringLiteral("EUR");
        dm.DateFrom = QDate(2026, 1, 1);
        dm.DateTo = QDate(2026, 12, 31);
        dm.ShowAccounts = dm.ShowCurrencies = true;
        ASSERT_TRUE(dm.Open(false));
        // Besides checking the code, this moves to its line, so the checks below are about the
        // accounts, currencies and entries of that line. On failure the message lists the lines
        // that were found.
        ASSERT_TRUE(dm.quAruPais->locate(QStringLiteral("PAIS_KOOD"), QString::fromLatin1(code)))
            << headLines(*dm.quAruPais).join(u'|').toStdString();
        EXPECT_FALSE(dm.quKontod->isEmpty());
        EXPECT_FALSE(dm.quValuutad->isEmpty());
        dm.quKandeRead->last();
        // An opening row alone would end with type 0, so type 1 in the last row shows that there
        // are real entries.
        EXPECT_EQ(dm.quKandeRead->fieldByName(QStringLiteral("REA_TYYP")).asInteger(), 1);
    }
}

} // namespace
} // namespace zq::test
