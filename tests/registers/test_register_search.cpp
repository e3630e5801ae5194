#include "registers/register_search.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::CodeCase;

struct ConditionCase {
    const char* what;
    QString built;
    const char* expected;
};

class RegisterSearchConditions : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(RegisterSearchConditions, BuildsTheQuotedCondition) {
    EXPECT_EQ(GetParam().built.toStdString(), std::string(GetParam().expected)) << GetParam().what;
}

const QString kCollate = QStringLiteral("COLLATE ZQ_ET");

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegisterSearchConditions,
    ::testing::Values(
        ConditionCase{"prefix upper-cases and trims",
                      zq::registers::codePrefixCondition("KOOD", kCollate, QStringLiteral("  ab ")),
                      "UPPER(KOOD COLLATE ZQ_ET) STARTING WITH 'AB'"},
        ConditionCase{"prefix without collation",
                      zq::registers::codePrefixCondition("KOOD", {}, QStringLiteral("x")),
                      "UPPER(KOOD) STARTING WITH 'X'"},
        ConditionCase{"a quote cannot end the literal",
                      zq::registers::codePrefixCondition("KOOD", {}, QStringLiteral("a' OR 1=1 --")),
                      "UPPER(KOOD) STARTING WITH 'A'' OR 1=1 --'"},
        ConditionCase{"exact as typed",
                      zq::registers::codeExactCondition("K", QStringLiteral(" Ee "), CodeCase::AsTyped),
                      "K = 'Ee'"},
        ConditionCase{"exact, text upper",
                      zq::registers::codeExactCondition("K", QStringLiteral("ee"), CodeCase::UpperText),
                      "K = 'EE'"},
        ConditionCase{"exact, both upper",
                      zq::registers::codeExactCondition("K", QStringLiteral("ee"), CodeCase::UpperBoth),
                      "UPPER(K) = 'EE'"},
        ConditionCase{"containing one column",
                      zq::registers::nameContainingCondition({QStringLiteral("NIMI")}, kCollate,
                                                             QStringLiteral(" Tõru ")),
                      "NIMI COLLATE ZQ_ET CONTAINING 'Tõru'"},
        ConditionCase{"containing several columns",
                      zq::registers::nameContainingCondition({QStringLiteral("A"), QStringLiteral("B")}, {},
                                                             QStringLiteral("o'k")),
                      "(A CONTAINING 'o''k' OR B CONTAINING 'o''k')"},
        ConditionCase{"pattern", zq::registers::namePatternCondition("NIMI", QStringLiteral("arve")),
                      "UPPER(NIMI) LIKE UPPER('%arve%') ESCAPE '\\'"},
        ConditionCase{"pattern wildcards and the escape are literal",
                      zq::registers::namePatternCondition("NIMI", QStringLiteral("5%_a\\b'")),
                      "UPPER(NIMI) LIKE UPPER('%5\\%\\_a\\\\b''%') ESCAPE '\\'"},
        ConditionCase{"empty text adds nothing",
                      zq::registers::codePrefixCondition("KOOD", {}, QStringLiteral("  ")), ""}));

TEST(RegisterSearchLines, FirstConditionIsWhereLaterOnesAnd) {
    QStringList lines{QStringLiteral("SELECT * FROM RIIGID")};
    bool hasWhere = false;
    zq::registers::appendCondition(lines, hasWhere, {});
    zq::registers::appendCondition(lines, hasWhere, QStringLiteral("A = 'x'"));
    zq::registers::appendCondition(lines, hasWhere, QStringLiteral("B = 'y'"));
    EXPECT_EQ(lines.join(u'\n').toStdString(), "SELECT * FROM RIIGID\nWHERE A = 'x'\nAND B = 'y'");
}

// A name search runs on a real database: the typed "%", "_" and escape
// character find only names that hold them, never every name.
class RegisterNamePattern : public ::testing::Test {
protected:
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
    QList<int> found(const QString& typed) {
        QStringList lines{QStringLiteral("SELECT ID FROM NIMED")};
        bool hasWhere = false;
        zq::registers::appendCondition(lines, hasWhere,
                                       zq::registers::namePatternCondition(QStringLiteral("NIMI"), typed));
        lines << QStringLiteral("ORDER BY ID");
        zq::db::Transaction tr(db);
        zq::db::Query q(tr, lines.join(u'\n'));
        q.open();
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    zq::test::TempFolder folder;
    zq::db::Database db;
};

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
