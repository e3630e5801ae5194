/*
 * Calculates statements built in memory with addLines over the entries of StatementJournal, and
 * checks the figures, texts, captions, visibility and error messages that come out. The tests
 * build a TCalcAruanne, pass it with the parameters of 2026 to calculate, and read the results
 * from the statement object afterwards. A failed calculation returns false and leaves its text in
 * the scripted dialogs. Formulas refer to lines by their own numbers, as in R3, while calcLine and
 * IsVisible count from 0.
 */
#include "core/db/transaction_scope.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/calcarurida.h"
#include "tests/finance/statements/calc_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

CalcRunParams year2026(bool comparison) {
    CalcRunParams p;
    p.algus = QDate(2026, 1, 1);
    p.lopp = QDate(2026, 12, 31);
    p.vordlus = comparison;
    if (comparison) {
        p.vAlgus = QDate(2025, 1, 1);
        p.vLopp = QDate(2025, 12, 31);
    }
    p.esitusValuuta = QStringLiteral("EUR");
    return p;
}

class CalcStatement : public ::testing::Test {
protected:
    // The query lives only for this call, and the transaction is committed whether Calculate
    // returned true or false. Whatever a test reads later must therefore be held by calc, or be
    // loaded in a new scope.
    bool calculate(TCalcAruanne& calc, const CalcRunParams& p) {
        zq::db::TransactionScope scope(*journal.tr);
        zq::db::Query q(*journal.tr);
        const bool ok = calc.Calculate(q, p);
        scope.commit();
        return ok;
    }

    StatementJournal journal{QStringLiteral("statement.fdb")};
    ScriptedUserDialogs dialogs;
    // Declared after dialogs, so it is destroyed before the object it refers to.
    UserDialogsScope dialogsScope{dialogs};
};

// A balance sheet in three currency kinds with a comparison period, a
// grouped line under the sign filter, line references and a text column.
TEST_F(CalcStatement, GoldenBalanceSheetOfTheYear) {
    TCalcAruanne calc;
    addLines(calc, {
                       {1,
                        "Nõuded",
                        {{1, "LoppsaldoBPK"}, {2, "LoppsaldoVal"}, {3, "AlgsaldoTPK"}, {4, "VPLoppSaldoBPK"}},
                        {{1, "1200..1210"}}},
                       {2,
                        "Kontode kaupa",
                        {{1, "LoppsaldoBPK"}, {2, "AlgsaldoBPK"}, {3, "MuutBPK"}},
                        {{1, "1200..1299"}},
                        Grouping::Konto,
                        SignFilter::Positiivsed},
                       {3, "Kokku", {{1, "R1:Sum1+R2:Sum1"}}, {}},
                       {4, "Tekst", {{1, "'Algus <#PER_ALG#> <#per_alg#>"}}, {}},
                       {5, "Leping 12", {{1, "LoppsaldoBPK"}}, {{4, "12"}}},
                       {6, "Tingimus", {{1, "R3:Sum1>5000"}, {2, "R3:Sum1 > 3179,5"}}, {}},
                   });
    ASSERT_TRUE(calculate(calc, year2026(true))) << dialogs.Messages().join(u'\n').toStdString();
    // Line number, name and the four sums of the widest line make six columns; shorter lines leave
    // theirs empty.
    EXPECT_EQ(calc.ColumnCount(), 6);
    // Placeholders are case-sensitive: PER_ALG becomes the first day of the period, per_alg stays
    // as written.
    const QStringList expected{
        QStringLiteral("1|Nõuded|1 590,00|1 600,00|1 000,00|1 000,00"),
        QStringLiteral("2|Kontode kaupa|1 590,00|1 000,00|590,00|"),
        QStringLiteral("3|Kokku|3 180,00|||"),
        QStringLiteral("4|Tekst|'Algus 01.01.2026 <#per_alg#>|||"),
        QStringLiteral("5|Leping 12|1 000,00|||"),
        QStringLiteral("6|Tingimus|0,00|3 180,00||"),
    };
    EXPECT_EQ(renderStatement(calc, 6), expected);
    EXPECT_EQ(calc.GetPeriood(), QStringLiteral("Periood: 01.01.2026 kuni 31.12.2026"));
    EXPECT_EQ(calc.GetVPeriood(), QStringLiteral("Võrdlusperiood: 01.01.2025 kuni 31.12.2025"));

    // The credit balance of 1250 is dropped by "Positiivsed"; the rows
    // get their captions when shown.
    TCalcAruMasterRida* grouped = calc.calcLine(1);
    ASSERT_EQ(grouped->Count(), 2);
    // calculate has closed its own scope by now, so loading the captions needs another.
    zq::db::TransactionScope scope(*journal.tr);
    zq::db::Query q(*journal.tr);
    grouped->LoadGroupCaptions(q);
    scope.commit();
    EXPECT_EQ(grouped->detailRow(0)->GetColumnText(1), QStringLiteral("1200 : Ostjad"));
    EXPECT_EQ(grouped->detailRow(1)->GetColumnText(1), QStringLiteral("1210 : Muud"));
    EXPECT_EQ(grouped->detailRow(0)->GetColumnText(7), QStringLiteral("1 090,00"));
    EXPECT_EQ(grouped->detailRow(0)->GetColumnText(8), QString());
}

// The filter keeps or drops whole account rows, and the line's total is that of the rows kept. The
// accounts close at 1 090, 500 and -200: all three give 1 390, the two positive ones 1 590, and
// the negative one -200.
TEST_F(CalcStatement, SignFilterChoosesTheRowsAndValues) {
    struct Case {
        SignFilter sign;
        const char* closing;
        int rows;
    };
    for (const Case c : {Case{SignFilter::Koik, "1 390,00", 3}, Case{SignFilter::Positiivsed, "1 590,00", 2},
                         Case{SignFilter::Negatiivsed, "-200,00", 1}}) {
        TCalcAruanne calc;
        addLines(calc, {{1, "Kontod", {{1, "LoppsaldoBPK"}}, {{1, "1200..1299"}}, Grouping::Konto, c.sign}});
        ASSERT_TRUE(calculate(calc, year2026(false)));
        EXPECT_EQ(calc.calcLine(0)->GetColumnText(2), QString::fromUtf8(c.closing));
        EXPECT_EQ(calc.calcLine(0)->Count(), c.rows);
    }
}

TEST_F(CalcStatement, CycleIsReportedWithItsChain) {
    TCalcAruanne calc;
    addLines(calc, {{3, "Kolm", {{2, "R7:Sum1"}}, {}}, {7, "Seitse", {{1, "R3:Sum2"}}, {}}});
    EXPECT_FALSE(calculate(calc, year2026(false)));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Rea: 3\tKolm summa: Sum2 arvutamisel leiti rekursioon:\n"
                                         "7\tSeitse summa: Sum1\n3\tKolm summa: Sum2")});

    // The inner scope directs messages to a second object, so the first report isn't among those
    // compared below.
    ScriptedUserDialogs second;
    UserDialogsScope scope(second);
    TCalcAruanne self;
    addLines(self, {{5, "Viis", {{1, "R5:Sum1"}}, {}}});
    EXPECT_FALSE(calculate(self, year2026(false)));
    EXPECT_EQ(second.Messages(),
              QStringList{QStringLiteral(
                  "Rea: 5\tViis summa: Sum1 arvutamisel leiti rekursioon:\n5\tViis summa: Sum1")});
}

TEST_F(CalcStatement, UnknownColumnNameIsAnError) {
    TCalcAruanne calc;
    addLines(calc, {{1, "Üks", {{1, "r3:Sum2"}}, {}}});
    EXPECT_FALSE(calculate(calc, year2026(false)));
    // The size must be asserted first, since the next checks index the list.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(
        dialogs.Messages()[0].startsWith(QStringLiteral("Rea: 1\tÜks summa: Sum1 arvutamisel tekkis viga:")));
    EXPECT_TRUE(dialogs.Messages()[0].endsWith(QStringLiteral("Tundmatu summa: r3:Sum2")));
}

TEST_F(CalcStatement, VisibilityCoefficientAndSign) {
    TCalcAruanne calc;
    addLines(calc, {{1, "Peidetud", {{1, "0.00005"}}, {}, Grouping::EiGrupeeri, SignFilter::Koik, false},
                    {2, "Näha", {{1, "0.0002"}}, {}, Grouping::EiGrupeeri, SignFilter::Koik, false},
                    {3, "Tuhanded", {{1, "2.5"}}, {}},
                    {4, "Peida kui", {{1, "5"}}, {{9, "Sum1 > 4"}}}});
    // Set after addLines has created the lines and before the calculation uses them: 2.5 * 1000
    // with the sign changed gives -2500.
    calc.calcLine(2)->Koef = 1000;
    calc.calcLine(2)->MuudaMark = true;
    ASSERT_TRUE(calculate(calc, year2026(false)));
    EXPECT_FALSE(calc.IsVisible(0));
    EXPECT_TRUE(calc.IsVisible(1));
    EXPECT_EQ(calc.calcLine(2)->values.sum(1), -2500.0);
    EXPECT_FALSE(calc.IsVisible(3));
}

// A start without an end reads differently by field: for contracts it means that one contract,
// shown with its name, while for projects it is an open range. The statement has no lines, and
// Calculate still succeeds and fills the captions.
TEST_F(CalcStatement, RangeCaptions) {
    TCalcAruanne calc;
    CalcRunParams p = year2026(false);
    p.lepingAlates = QStringLiteral("12");
    p.projektAlates = QStringLiteral("3");
    p.objektKuni = QStringLiteral("B");
    ASSERT_TRUE(calculate(calc, p));
    EXPECT_EQ(calc.GetLeping(), QStringLiteral("Leping: 12 : Rendileping"));
    EXPECT_EQ(calc.GetProjekt(), QStringLiteral("Projektid alates: 3"));
    EXPECT_EQ(calc.GetObjekt(), QStringLiteral("Objektid kuni: B"));
    // The flag wins over lepingAlates, which still holds 12.
    p.ainultMaaramataLeping = true;
    ASSERT_TRUE(calculate(calc, p));
    EXPECT_EQ(calc.GetLeping(), QStringLiteral("Ainult määramata lepinguga"));
}

// ROUNDTO takes its step from the run's precision: 0 leaves 1234.4 as it is, 1 rounds to whole
// units (1234) and 2 to thousands (1000).
TEST_F(CalcStatement, RoundToFollowsThePrecision) {
    for (const auto& [precision, expected] :
         {std::pair{1, 1234.0}, std::pair{2, 1000.0}, std::pair{0, 1234.4}}) {
        TCalcAruanne calc;
        addLines(calc, {{1, "Ümardus", {{1, "ROUNDTO(1234.4)"}, {2, "TAPSUS"}}, {}}});
        CalcRunParams p = year2026(false);
        p.tapsus = precision;
        ASSERT_TRUE(calculate(calc, p));
        EXPECT_DOUBLE_EQ(calc.calcLine(0)->values.sum(1), expected);
    }
}

} // namespace
} // namespace zq::test
