/*
 * Checks how typed search text becomes SQL conditions, first as strings and then on a live
 * database. Each condition builder is handed a SearchSelect, records the typed text in its params
 * and returns SQL that names only the placeholder. The parameterised cases compare that SQL and
 * the bound value without a connection. The register test checks how appendCondition joins
 * conditions into one statement. The fixture at the end runs such statements on a small table, so
 * that the escaping is judged by the rows found and not by its spelling.
 */
#include "core/db/search_select.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using zq::db::CodeCase;
using zq::db::SearchSelect;

// One row of the table below: build runs a condition builder on a fresh SearchSelect, expected is
// the exact SQL it must return, and what labels the row in a failure message.
struct ConditionCase {
    const char* what;
    std::function<QString(zq::db::SearchSelect&)> build;
    const char* expected;
    // The value of the one parameter :S1, or null for none.
    const char* bound;
};

class SearchSelectConditions : public ::testing::TestWithParam<ConditionCase> {};

// The builder must run before params is compared, because building is what fills it. A null bound
// expects an empty map, so a stray parameter fails the case just as a missing one does.
TEST_P(SearchSelectConditions, BuildsTheConditionWithTheTextBound) {
    zq::db::SearchSelect select;
    EXPECT_EQ(GetParam().build(select).toStdString(), std::string(GetParam().expected)) << GetParam().what;
    const QVariantMap bound = GetParam().bound
                                  ? QVariantMap{{QStringLiteral("S1"), QString::fromUtf8(GetParam().bound)}}
                                  : QVariantMap{};
    EXPECT_EQ(select.params, bound) << GetParam().what;
}

// At namespace scope, so the lambdas below can use it without a capture.
const QString kCollate = QStringLiteral("COLLATE ZQ_ET");

INSTANTIATE_TEST_SUITE_P(
    Kinds, SearchSelectConditions,
    ::testing::Values(
        ConditionCase{"prefix upper-cases and trims",
                      [](zq::db::SearchSelect& s) {
                          // Trimming comes before sizing: "  ab " is five characters, but the cast
                          // is VARCHAR(2) for the bound "AB". The collation sits inside UPPER,
                          // next to the column.
                          return zq::db::codePrefixCondition(s, "KOOD", kCollate, QStringLiteral("  ab "));
                      },
                      "UPPER(KOOD COLLATE ZQ_ET) STARTING WITH CAST(:S1 AS VARCHAR(2))", "AB"},
        ConditionCase{"prefix without collation",
                      [](zq::db::SearchSelect& s) {
                          return zq::db::codePrefixCondition(s, "KOOD", {}, QStringLiteral("x"));
                      },
                      "UPPER(KOOD) STARTING WITH CAST(:S1 AS VARCHAR(1))", "X"},
        ConditionCase{"a quote stays in the value",
                      [](zq::db::SearchSelect& s) {
                          // The SQL text holds only :S1 and the length 12, so the quote and the
                          // dashes cannot end a literal or start a comment.
                          return zq::db::codePrefixCondition(s, "KOOD", {}, QStringLiteral("a' OR 1=1 --"));
                      },
                      "UPPER(KOOD) STARTING WITH CAST(:S1 AS VARCHAR(12))", "A' OR 1=1 --"},
        ConditionCase{"exact as typed",
                      [](zq::db::SearchSelect& s) {
                          // AsTyped still trims: " Ee " is bound as "Ee", with its case kept and
                          // the column left bare.
                          return zq::db::codeExactCondition(s, "K", QStringLiteral(" Ee "),
                                                            zq::db::CodeCase::AsTyped);
                      },
                      "K = CAST(:S1 AS VARCHAR(2))", "Ee"},
        ConditionCase{"exact, text upper",
                      [](zq::db::SearchSelect& s) {
                          // Only the bound text is upper-cased here; the column is compared as
                          // stored, so a stored "ee" would not match. UpperBoth in the next case
                          // wraps the column too.
                          return zq::db::codeExactCondition(s, "K", QStringLiteral("ee"),
                                                            zq::db::CodeCase::UpperText);
                      },
                      "K = CAST(:S1 AS VARCHAR(2))", "EE"},
        ConditionCase{"exact, both upper",
                      [](zq::db::SearchSelect& s) {
                          return zq::db::codeExactCondition(s, "K", QStringLiteral("ee"),
                                                            zq::db::CodeCase::UpperBoth);
                      },
                      "UPPER(K) = CAST(:S1 AS VARCHAR(2))", "EE"},
        ConditionCase{"containing one column",
                      [](zq::db::SearchSelect& s) {
                          // The cast length counts characters, not UTF-8 bytes: "Tõru" gives 4
                          // although it takes five bytes in UTF-8.
                          return zq::db::nameContainingCondition(s, {QStringLiteral("NIMI")}, kCollate,
                                                                 QStringLiteral(" Tõru "));
                      },
                      "NIMI COLLATE ZQ_ET CONTAINING CAST(:S1 AS VARCHAR(4))", "Tõru"},
        ConditionCase{"containing several columns, one parameter",
                      [](zq::db::SearchSelect& s) {
                          // Both columns refer to the same :S1, so the value is bound once. The
                          // parentheses keep the OR together when the condition is later joined to
                          // others with AND.
                          return zq::db::nameContainingCondition(
                              s, {QStringLiteral("A"), QStringLiteral("B")}, {}, QStringLiteral("o'k"));
                      },
                      "(A CONTAINING CAST(:S1 AS VARCHAR(3)) OR B CONTAINING CAST(:S1 AS VARCHAR(3)))",
                      "o'k"},
        ConditionCase{"pattern",
                      [](zq::db::SearchSelect& s) {
                          return zq::db::namePatternCondition(s, "NIMI", QStringLiteral("arve"));
                      },
                      "UPPER(NIMI) LIKE UPPER(CAST(:S1 AS VARCHAR(6))) ESCAPE '\\'", "%arve%"},
        ConditionCase{"pattern wildcards and the escape are literal",
                      [](zq::db::SearchSelect& s) {
                          // The seven typed characters gain three escapes (for %, _ and the
                          // backslash) and two outer percent signs, which gives VARCHAR(12).
                          // Sizing the cast from the typed text alone would be too short for the
                          // bound value.
                          return zq::db::namePatternCondition(s, "NIMI", QStringLiteral("5%_a\\b'"));
                      },
                      "UPPER(NIMI) LIKE UPPER(CAST(:S1 AS VARCHAR(12))) ESCAPE '\\'", "%5\\%\\_a\\\\b'%"},
        ConditionCase{"chooser pattern between percent signs",
                      [](zq::db::SearchSelect& s) {
                          // Text that both starts and ends with a percent sign goes to LIKE
                          // unchanged, with no UPPER and no ESCAPE, so the user's wildcards stay
                          // active.
                          return zq::db::patternOrContainingCondition(s, "P.NIMI", QStringLiteral("%õu%"));
                      },
                      "P.NIMI LIKE CAST(:S1 AS VARCHAR(4))", "%õu%"},
        ConditionCase{"chooser text with a quote inside a pattern",
                      [](zq::db::SearchSelect& s) {
                          return zq::db::patternOrContainingCondition(s, "P.NIMI", QStringLiteral("%x'%"));
                      },
                      "P.NIMI LIKE CAST(:S1 AS VARCHAR(4))", "%x'%"},
        ConditionCase{"chooser: two percent signs are no pattern",
                      [](zq::db::SearchSelect& s) {
                          // As a LIKE pattern "%%" would match every non-null name, so it is
                          // searched for as plain text.
                          return zq::db::patternOrContainingCondition(s, "P.NIMI", QStringLiteral("%%"));
                      },
                      "P.NIMI CONTAINING CAST(:S1 AS VARCHAR(2))", "%%"},
        ConditionCase{"chooser: one leading percent sign is looked for",
                      [](zq::db::SearchSelect& s) {
                          return zq::db::patternOrContainingCondition(s, "P.NIMI", QStringLiteral("%a"));
                      },
                      "P.NIMI CONTAINING CAST(:S1 AS VARCHAR(2))", "%a"},
        ConditionCase{"chooser text is not trimmed",
                      [](zq::db::SearchSelect& s) {
                          return zq::db::patternOrContainingCondition(s, "P.NIMI",
                                                                      QStringLiteral(" O'Brien"));
                      },
                      "P.NIMI CONTAINING CAST(:S1 AS VARCHAR(8))", " O'Brien"},
        ConditionCase{"empty text adds nothing",
                      [](zq::db::SearchSelect& s) {
                          // Blank text trims to nothing, and the builder then returns an empty
                          // condition and binds no parameter.
                          return zq::db::codePrefixCondition(s, "KOOD", {}, QStringLiteral("  "));
                      },
                      "", nullptr}));

// The empty condition comes first on purpose: it must add no line and must not use up the WHERE,
// which goes to A. Parameter numbers run on across conditions, and textParam adds a cast sized to
// its text while param leaves the placeholder bare.
TEST(RegisterSearchLines, FirstConditionIsWhereLaterOnesAndEachParameterIsNew) {
    zq::db::SearchSelect select;
    select.lines << QStringLiteral("SELECT * FROM RIIGID");
    zq::db::appendCondition(select, {});
    zq::db::appendCondition(select, QStringLiteral("A = ") + select.param(1));
    zq::db::appendCondition(select, QStringLiteral("B = ") + select.textParam(QStringLiteral("y")));
    EXPECT_EQ(select.sql().toStdString(),
              "SELECT * FROM RIIGID\nWHERE A = :S1\nAND B = CAST(:S2 AS VARCHAR(1))");
    EXPECT_EQ(select.params,
              (QVariantMap{{QStringLiteral("S1"), 1}, {QStringLiteral("S2"), QStringLiteral("y")}}));
}

// A name search runs on a real database: the typed "%", "_" and escape
// character find only names that hold them, never every name.
class RegisterNamePattern : public ::testing::Test {
protected:
    // The names come in near pairs, so that a wildcard left active shows up as an extra row: an
    // unescaped "0%" would also find 500 in row 2, and "O_N" would also find kontoXnr in row 4.
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        zq::test::execCommitted(db, "CREATE TABLE NIMED (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(40))");
        zq::test::execCommitted(db, "INSERT INTO NIMED VALUES (1, '50% allahindlus')");
        zq::test::execCommitted(db, "INSERT INTO NIMED VALUES (2, '500 allahindlus')");
        zq::test::execCommitted(db, "INSERT INTO NIMED VALUES (3, 'konto_nr')");
        zq::test::execCommitted(db, "INSERT INTO NIMED VALUES (4, 'kontoXnr')");
        zq::test::execCommitted(db, "INSERT INTO NIMED VALUES (5, 'tee\\rada')");
        zq::test::execCommitted(db, "INSERT INTO NIMED VALUES (6, 'Teerada')");
    }
    using Condition = QString (*)(zq::db::SearchSelect&, const QString&, const QString&);
    // Returns the IDs that the typed text finds. Both pattern builders share the Condition
    // signature, so the same steps serve either rule.
    QList<int> found(const QString& typed, Condition condition = &zq::db::namePatternCondition) {
        zq::db::SearchSelect select;
        select.lines << QStringLiteral("SELECT ID FROM NIMED");
        zq::db::appendCondition(select, condition(select, QStringLiteral("NIMI"), typed));
        // Added after the condition so that it follows the WHERE. The fixed order matters because
        // QList equality compares element by element.
        select.lines << QStringLiteral("ORDER BY ID");
        zq::db::Transaction tr(db);
        zq::db::Query q(tr, select.sql());
        // Keys are bare names such as S1, without the colon used in the SQL, and the values are
        // set before the query is opened.
        for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    // Declared before db, so it is destroyed after it: members go in reverse order, and db was
    // created with this folder.
    zq::test::TempFolder folder;
    zq::db::Database db;
};

// "%%" finds nothing because no name holds two percent signs in a row. "ALLA" finds rows 1 and 2
// because both sides are upper-cased.
TEST_F(RegisterNamePattern, TypedWildcardsAreFoundLiterally) {
    struct Case {
        const char* typed;
        QList<int> expected;
    } const cases[] = {
        {"%", {1}},    {"0%", {1}}, {"_", {3}},       {"O_N", {3}},     {"\\", {5}},
        {"e\\r", {5}}, {"%%", {}},  {"teerada", {6}}, {"ALLA", {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.typed)), c.expected) << c.typed;
}

// The description choosers' rule on the same names: "%...%" is the user's
// own LIKE pattern (case as stored), anything else is found with
// CONTAINING (any case); a quote is only ever a character of the value.
TEST_F(RegisterNamePattern, ChooserTextIsAPatternOnlyBetweenPercentSigns) {
    // "%teer%" misses "Teerada" because LIKE keeps case, while plain "teer" finds it. "%o_n%"
    // finds rows 3 and 4 since its underscore is a live wildcard, but a lone "_" finds only row 3.
    // "%a" finds nothing, as row 1 has a space after its percent sign. Empty text leaves all six
    // rows.
    struct Case {
        const char* typed;
        QList<int> expected;
    } const cases[] = {
        {"%allahindlus%", {1, 2}},
        {"%Teer%", {6}},
        {"%teer%", {}},
        {"teer", {6}},
        {"%o_n%", {3, 4}},
        {"_", {3}},
        {"%%", {}},
        {"%a", {}},
        {"' OR 1=1 --", {}},
        {"", {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.typed), &zq::db::patternOrContainingCondition), c.expected)
            << c.typed;
}

} // namespace
} // namespace zq::test
