#include "registers/register_search.h"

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
                      "UPPER(NIMI) LIKE UPPER('%arve%')"},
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

} // namespace
} // namespace zq::test
