// A schedule description's day numbers checked over all its rows: repeats
// anywhere and superfluous separators refuse the row where they appear.

#include "payroll/calc/toograafikupaevad.h"

#include <gtest/gtest.h>

namespace {

// Every case hands its rows to korduvadPaevadeNumbrid in one call, since a repeat may lie in a
// different row from the first use of the day.
TEST(TooGraafikuPaevad, RepeatsAndSuperfluousSeparatorsRefuseTheirRow) {
    struct Case {
        const char* name;
        QStringList rows;
        // Zero-based row indexes in ascending order, as QList equality compares order too. The
        // first row to use a day stays accepted: for "1", "1", "2", "2;4" rows 1 and 3 are
        // refused, not 0 and 2.
        QList<int> refused;
    } cases[] = {
        {"1 to 5, then 6 and 7", {QStringLiteral("1;2;3;4;5"), QStringLiteral("6;7")}, {}},
        {"a closing separator", {QStringLiteral("1;2;"), QStringLiteral(" 3 ")}, {}},
        {"day 2 twice", {QStringLiteral("1;2"), QStringLiteral("2;3")}, {1}},
        {"day 2 twice in a row", {QStringLiteral("2;3;2")}, {0}},
        {"two separators in a row", {QStringLiteral("1;;2")}, {0}},
        {"separators only", {QStringLiteral(";;")}, {0}},
        {"a leading separator", {QStringLiteral(";1")}, {0}},
        {"the rows after a refused one are still checked",
         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2;4")},
         {1, 3}},
        {"compared as text", {QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("1..5")}, {}},
        {"a blank separates too", {QStringLiteral("1 2"), QStringLiteral("2")}, {1}},
    };
    // A failed expectation doesn't end the loop, so the streamed name tells which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(zq::payroll::korduvadPaevadeNumbrid(c.rows), c.refused) << c.name;
}

} // namespace
