/*
 * Checks the SQL text and bound values that the register search helpers produce, then runs a name
 * search on an embedded database. A condition builder returns a piece of SQL and puts its value
 * into the params of the RegisterSelect it is given; appendCondition then joins the piece to the
 * lines of the same object. Order matters, because parameters are numbered as they are made and
 * ORDER BY has to follow the last condition. The table of cases compares text alone, while the
 * fixture near the end passes the same lines and params to a real query.
 */
#include "registers/register_search.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using zq::registers::CodeCase;
using zq::registers::RegisterSelect;

// One row of the table: build calls a helper on a fresh RegisterSelect, and its returned SQL is
// compared with expected.
struct ConditionCase {
    const char* what;
    std::function<QString(RegisterSelect&)> build;
    const char* expected;
    // The value of the one parameter :S1, or null for none.
    const char* bound;
};

class RegisterSearchConditions : public ::testing::TestWithParam<ConditionCase> {};

// build has to run before params is compared, since the helper fills params while it makes the
// text. Comparing the whole map also catches a parameter too many, not just a wrong value.
TEST_P(RegisterSearchConditions, BuildsTheConditionWithTheTextBound) {
    RegisterSelect select;
    EXPECT_EQ(GetParam().build(select).toStdString(), std::string(GetParam().expected)) << GetParam().what;
    const QVariantMap bound = GetParam().bound
                                  ? QVariantMap{{QStringLiteral("S1"), QString::fromUtf8(GetParam().bound)}}
                                  : QVariantMap{};
    EXPECT_EQ(select.params, bound) << GetParam().what;
}

const QString kCollate = QStringLiteral("COLLATE ZQ_ET");

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegisterSearchConditions,
    ::testing::Values(
        ConditionCase{"prefix upper-cases and trims",
                      [](RegisterSelect& s) {
                          // The length in the CAST is that of the trimmed text: "  ab " becomes
                          // AB, hence VARCHAR(2). The collation goes inside UPPER, next to the
                          // column.
                          return zq::registers::codePrefixCondition(s, "KOOD", kCollate,
                                                                    QStringLiteral("  ab "));
                      },
                      "UPPER(KOOD COLLATE ZQ_ET) STARTING WITH CAST(:S1 AS VARCHAR(2))", "AB"},
        ConditionCase{"prefix without collation",
                      [](RegisterSelect& s) {
                          return zq::registers::codePrefixCondition(s, "KOOD", {}, QStringLiteral("x"));
                      },
                      "UPPER(KOOD) STARTING WITH CAST(:S1 AS VARCHAR(1))", "X"},
        ConditionCase{"a quote stays in the value",
                      [](RegisterSelect& s) {
                          // The typed text reaches the SQL only as a length, 12 characters here;
                          // the quote and the dashes travel in the parameter, upper-cased like any
                          // other prefix.
                          return zq::registers::codePrefixCondition(s, "KOOD", {},
                                                                    QStringLiteral("a' OR 1=1 --"));
                      },
                      "UPPER(KOOD) STARTING WITH CAST(:S1 AS VARCHAR(12))", "A' OR 1=1 --"},
        ConditionCase{"exact as typed",
                      [](RegisterSelect& s) {
                          // AsTyped still trims: " Ee " is bound as Ee with its case kept, and the
                          // column is compared without UPPER.
                          return zq::registers::codeExactCondition(s, "K", QStringLiteral(" Ee "),
                                                                   CodeCase::AsTyped);
                      },
                      "K = CAST(:S1 AS VARCHAR(2))", "Ee"},
        ConditionCase{"exact, text upper",
                      [](RegisterSelect& s) {
                          // Only the bound text is upper-cased, so a code stored in lower case
                          // would not match; UpperBoth in the next case wraps the column as well.
                          return zq::registers::codeExactCondition(s, "K", QStringLiteral("ee"),
                                                                   CodeCase::UpperText);
                      },
                      "K = CAST(:S1 AS VARCHAR(2))", "EE"},
        ConditionCase{"exact, both upper",
                      [](RegisterSelect& s) {
                          return zq::registers::codeExactCondition(s, "K", QStringLiteral("ee"),
                                                                   CodeCase::UpperBoth);
                      },
                      "UPPER(K) = CAST(:S1 AS VARCHAR(2))", "EE"},
        ConditionCase{"containing one column",
                      [](RegisterSelect& s) {
                          // The length counts characters, not UTF-8 bytes: Tõru is 4 although it
                          // takes 5 bytes.
                          return zq::registers::nameContainingCondition(s, {QStringLiteral("NIMI")}, kCollate,
                                                                        QStringLiteral(" Tõru "));
                      },
                      "NIMI COLLATE ZQ_ET CONTAINING CAST(:S1 AS VARCHAR(4))", "Tõru"},
        ConditionCase{"containing several columns, one parameter",
                      [](RegisterSelect& s) {
                          // Both columns refer to the same :S1, so one value is bound once. The
                          // parentheses keep the OR together when appendCondition puts AND in
                          // front of it.
                          return zq::registers::nameContainingCondition(
                              s, {QStringLiteral("A"), QStringLiteral("B")}, {}, QStringLiteral("o'k"));
                      },
                      "(A CONTAINING CAST(:S1 AS VARCHAR(3)) OR B CONTAINING CAST(:S1 AS VARCHAR(3)))",
                      "o'k"},
        ConditionCase{"pattern",
                      [](RegisterSelect& s) {
                          // The value gains a % at each end, so 4 typed characters need
                          // VARCHAR(6). It is bound in lower case because the SQL applies UPPER to
                          // the parameter too.
                          return zq::registers::namePatternCondition(s, "NIMI", QStringLiteral("arve"));
                      },
                      "UPPER(NIMI) LIKE UPPER(CAST(:S1 AS VARCHAR(6))) ESCAPE '\\'", "%arve%"},
        ConditionCase{"pattern wildcards and the escape are literal",
                      [](RegisterSelect& s) {
                          // The 7 typed characters hold one %, one _ and one backslash; each gets
                          // an escaping backslash, making 10, and the two outer % signs make 12.
                          return zq::registers::namePatternCondition(s, "NIMI", QStringLiteral("5%_a\\b'"));
                      },
                      "UPPER(NIMI) LIKE UPPER(CAST(:S1 AS VARCHAR(12))) ESCAPE '\\'", "%5\\%\\_a\\\\b'%"},
        ConditionCase{"empty text adds nothing",
                      [](RegisterSelect& s) {
                          // Blanks alone trim to nothing: no SQL text comes back and no parameter
                          // is made, so the expected map is empty.
                          return zq::registers::codePrefixCondition(s, "KOOD", {}, QStringLiteral("  "));
                      },
                      "", nullptr}));

TEST(RegisterSearchLines, FirstConditionIsWhereLaterOnesAndEachParameterIsNew) {
    RegisterSelect select;
    select.lines << QStringLiteral("SELECT * FROM RIIGID");
    // An empty condition must leave the lines alone; otherwise the next one would begin with AND
    // instead of WHERE.
    zq::registers::appendCondition(select, {});
    // param binds the value as it is, without a CAST, while textParam below adds one sized to its
    // text. Both draw on the same numbering, so the second value becomes S2.
    zq::registers::appendCondition(select, QStringLiteral("A = ") + select.param(1));
    zq::registers::appendCondition(select, QStringLiteral("B = ") + select.textParam(QStringLiteral("y")));
    EXPECT_EQ(select.sql().toStdString(),
              "SELECT * FROM RIIGID\nWHERE A = :S1\nAND B = CAST(:S2 AS VARCHAR(1))");
    EXPECT_EQ(select.params,
              (QVariantMap{{QStringLiteral("S1"), 1}, {QStringLiteral("S2"), QStringLiteral("y")}}));
}

// A name search runs on a real database: the typed "%", "_" and escape
// character find only names that hold them, never every name.
class RegisterNamePattern : public ::testing::Test {
protected:
    // The rows come in pairs that differ where a wildcard would match: 50% against 500, konto_nr
    // against kontoXnr, and a name with a backslash against one without.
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
    // Runs a whole search for the typed text and returns the matching IDs in ascending order, so
    // the results can be compared as lists.
    QList<int> found(const QString& typed) {
        RegisterSelect select;
        select.lines << QStringLiteral("SELECT ID FROM NIMED");
        zq::registers::appendCondition(
            select, zq::registers::namePatternCondition(select, QStringLiteral("NIMI"), typed));
        // Added after the condition, because appendCondition puts its text at the end of the
        // lines.
        select.lines << QStringLiteral("ORDER BY ID");
        zq::db::Transaction tr(db);
        zq::db::Query q(tr, select.sql());
        // The keys in params carry no colon: S1 here is :S1 in the SQL.
        for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    zq::test::TempFolder folder;
    zq::db::Database db;
};

// Unescaped, "0%" would also find row 2, "_" every row and "O_N" also row 4. "%%" finds nothing,
// as no name has two percent signs in a row. "O_N" and "ALLA" show that case is ignored.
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

} // namespace
} // namespace zq::test
