// Dates written out for the user come out the same under any system locale:
// the short date format's numbers and Estonian month and day names.

#include "core/util/date_text.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

// Runs the body under the system locale given, as a desktop set to it would.
class SystemLocale : public ::testing::TestWithParam<QLocale::Language> {
protected:
    SystemLocale() { QLocale::setDefault(QLocale(GetParam())); }
    ~SystemLocale() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST_P(SystemLocale, DatesAreWrittenWithTheShortFormatAndEstonianNames) {
    const QDate first(2026, 11, 1);
    EXPECT_EQ(DateText(first), QStringLiteral("01.11.2026"));
    EXPECT_EQ(DateText(QDate(2026, 3, 30)), QStringLiteral("30.03.2026"));
    EXPECT_EQ(FormatDateText(first, QStringLiteral("d. MMMM yyyy")), QStringLiteral("1. november 2026"));
    EXPECT_EQ(FormatDateText(first, QStringLiteral("d MMM yyyy")), QStringLiteral("1 nov 2026"));
    EXPECT_EQ(DateTimeText(QDateTime(first, QTime(14, 5, 9))), QStringLiteral("01.11.2026 14:05:09"));
    EXPECT_EQ(MonthName(2), QStringLiteral("veebruar"));
}

INSTANTIATE_TEST_SUITE_P(Locales, SystemLocale,
                         ::testing::Values(QLocale::C, QLocale::English, QLocale::German, QLocale::Estonian));

TEST(MonthNames, TheTwelveEstonianNamesAndNothingElse) {
    const char* const names[] = {"jaanuar", "veebruar", "märts",     "aprill",   "mai",      "juuni",
                                 "juuli",   "august",   "september", "oktoober", "november", "detsember"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MonthName(m), QString::fromUtf8(names[m - 1])) << m;
    EXPECT_TRUE(MonthName(0).isEmpty());
    EXPECT_TRUE(MonthName(13).isEmpty());
}

TEST(DateTexts, ANullDateOrTimeIsAnEmptyText) {
    EXPECT_TRUE(DateText(QDate()).isEmpty());
    EXPECT_TRUE(FormatDateText(QDate(), QStringLiteral("d. MMMM yyyy")).isEmpty());
    EXPECT_TRUE(DateTimeText(QDateTime()).isEmpty());
}

} // namespace
