// The typed criteria of the sub-ledger's head query: numbers pass as
// checked literals, anything that would change the statement is refused.
#include "finance/subledger/reskfilters.h"

#include "core/util/error.h"

#include <gtest/gtest.h>

using namespace zq::subledger;

// A semicolon becomes OR and two dots become BETWEEN. The brackets keep an OR list together when
// the caller joins it to other conditions with AND, and blank text gives no condition at all.
TEST(ReskFilters, SubAccountAndInvoiceCriteriaBecomeNumberConditions) {
    EXPECT_EQ(AllkontoFilter(QStringLiteral("12"), QStringLiteral("P.ALLKONTO_NR")), "(P.ALLKONTO_NR = 12)");
    EXPECT_EQ(AllkontoFilter(QStringLiteral("10..20"), QStringLiteral("A")), "(A BETWEEN 10 AND 20)");
    EXPECT_EQ(ArveFilter(QStringLiteral("5;7"), QStringLiteral("ARVE_ID")), "(ARVE_ID = 5 OR ARVE_ID = 7)");
    EXPECT_EQ(AllkontoFilter(QStringLiteral("  "), QStringLiteral("A")), "");
}

// None of these is a number, range or list, so both filters must throw instead of passing part of
// the text on.
TEST(ReskFilters, InjectedTextIsRefused) {
    for (const QString& typed :
         {QStringLiteral("1)OR(1=1"), QStringLiteral("1 OR 1=1"), QStringLiteral("'x'")}) {
        EXPECT_THROW(AllkontoFilter(typed, QStringLiteral("A")), zq::util::EZQError) << typed.toStdString();
        EXPECT_THROW(ArveFilter(typed, QStringLiteral("A")), zq::util::EZQError) << typed.toStdString();
    }
}

TEST(ReskFilters, AccountListDoublesQuotes) {
    // Account numbers are text, so they are quoted. " 12'1 " is trimmed first and its quote then
    // doubled.
    EXPECT_EQ(BuildKontoListFilter({QStringLiteral("1210"), QStringLiteral(" 12'1 ")},
                                   QStringLiteral("K.KONTO_NR")),
              "K.KONTO_NR IN ('1210','12''1')");
    EXPECT_EQ(BuildKontoListFilter(QStringList(), QStringLiteral("K")), "");
}
