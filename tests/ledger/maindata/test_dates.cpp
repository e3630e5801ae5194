/*
 * Pins down with exact expected values how relative-date keywords are parsed, resolved and written
 * back, how typed dates are cleaned, completed and validated, and how report captions are worded.
 * Many groups are tables of cases run through one parameterised test body. The resolving tests
 * pass in a fixed day, so their results don't move with the calendar. Format settings outlive a
 * single test, so tests that read or print dates use a fixture that resets them before and after.
 * Conversions that show a message run under scripted dialogs, and small fakes take the place of
 * edits and labels.
 */
#include "ledger/maindata/dates.h"

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/format_settings.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::ledger;

namespace {

// Midnight at the start of the day. Comparing QDateTime values includes the time, so an
// expectation built here fails if the code returns the end of that day instead.
QDateTime D(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}
// The last millisecond of the day, 23:59:59.999. Rules that end a running period give this value,
// so that a filter "up to" it still takes in the whole last day.
QDateTime E(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(23, 59, 59, 999));
}
// Expected texts hold letters such as õ and ä, so the literals are decoded explicitly as UTF-8 and
// not left to an implicit conversion.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}
// A text typed without a year is completed with the year of the system clock, not of the day
// handed to the function. The completing tests pass 15 May 2024 and still expect this value.
QString ThisYear() {
    return QString::number(QDate::currentDate().year());
}

// Every test starts from the Estonian defaults and leaves them so.
class DatesTest : public ::testing::Test {
protected:
    // setFormatSettings changes state that later tests also see. A default FormatSettings gives
    // the comma as decimal sign, the dot as date separator and dd.MM.yyyy as short date, which the
    // expected texts rely on.
    void SetUp() override { setFormatSettings(FormatSettings()); }
    // googletest also runs this after a failed assertion, so a test that switched to slashes can't
    // pass them on when it stops early.
    void TearDown() override { setFormatSettings(FormatSettings()); }
};

// --- keyword table and parsing --------------------------------------------

TEST(RelativeDateKeywords, TableHoldsTheFixedNumbers) {
    // The position in the list is the keyword's number: TANA is 2, EILE-1 is 4 and the last entry
    // is 28. Entry 0 is the empty text that means no keyword. Inserting a keyword in the middle
    // would shift the numbers after it.
    const QStringList expected = {
        "",
        "HOMME",
        "TANA",
        "EILE",
        "EILE-1",
        "NADALA_ALGUS",
        "NADALA_LOPP",
        "EELM_NADALA_ALGUS",
        "EELM_NADALA_LOPP",
        "EELM-1_NADALA_ALGUS",
        "EELM-1_NADALA_LOPP",
        "KUU_ALGUS",
        "KUU_LOPP",
        "EELM_KUU_ALGUS",
        "EELM_KUU_LOPP",
        "EELM-1_KUU_ALGUS",
        "EELM-1_KUU_LOPP",
        "AASTA_ALGUS",
        "AASTA_LOPP",
        "EELM_AASTA_ALGUS",
        "EELM_AASTA_LOPP",
        "EELM-1_AASTA_ALGUS",
        "EELM-1_AASTA_LOPP",
        "KVARTALI_ALGUS",
        "KVARTALI_LOPP",
        "EELM_KVARTALI_ALGUS",
        "EELM_KVARTALI_LOPP",
        "EELM-1_KVARTALI_ALGUS",
        "EELM-1_KVARTALI_LOPP",
    };
    // ASSERT and not EXPECT, because the loop below indexes the list up to the table's count and
    // would run past its end if the two sizes differed.
    ASSERT_EQ(expected.size(), RelativeDateKeywordCount);
    for (int i = 0; i < RelativeDateKeywordCount; ++i)
        EXPECT_EQ(relativeDateKeyword(i), expected[i]) << i;
    // Numbers just outside the table, -1 and 29, must give an empty text and not read beyond the
    // array.
    EXPECT_EQ(relativeDateKeyword(-1), QString());
    EXPECT_EQ(relativeDateKeyword(RelativeDateKeywordCount), QString());
}

// The offset is signed and counts days. A text that can't be read is expected as rdkNone with
// offset 0.
struct ParseCase {
    const char* text;
    int keyword;
    int offset;
};

class ParseRelativeDateTest : public ::testing::TestWithParam<ParseCase> {};

// Parsing has no return value to check, so success and failure are told apart only by the record
// it fills. Both fields are compared, since a failed parse must clear the offset as well as the
// keyword.
TEST_P(ParseRelativeDateTest, ReadsKeywordAndOffset) {
    const ParseCase& c = GetParam();
    TRelativeDate rel{7, 7}; // whatever was there before is replaced
    ParseRelativeDate(rel, QString::fromUtf8(c.text));
    EXPECT_EQ(rel.Keyword, c.keyword) << c.text;
    EXPECT_EQ(rel.Offset, c.offset) << c.text;
}

// The expectations fit a split at "+" if there is one, otherwise at the first "-". If the part
// after the sign is no number, the whole text is looked up instead. EELM-1_KUU_ALGUS leaves
// "1_KUU_ALGUS" after the minus, so the whole text is tried and found. With -5 at the end the rest
// is still no number, and the whole text is no keyword either. EILE-1 does split, into EILE and
// -1. A blank inside the number is accepted: "1 000" gives 1000.
INSTANTIATE_TEST_SUITE_P(Texts, ParseRelativeDateTest,
                         ::testing::Values(ParseCase{"TANA", rdkTana, 0}, ParseCase{"TANA+3", rdkTana, 3},
                                           ParseCase{"tana-3", rdkTana, -3}, ParseCase{"Tana+0", rdkTana, 0},
                                           // no number after the sign: the whole text is no keyword
                                           ParseCase{"TANA+", rdkNone, 0}, ParseCase{"TANA-", rdkNone, 0},
                                           ParseCase{"TANA+x", rdkNone, 0},
                                           // "+" wins over "-": EILE-1 with +2
                                           ParseCase{"EILE-1", rdkEile, -1},
                                           ParseCase{"EILE-1+2", rdkEile1, 2},
                                           ParseCase{"EELM-1_KUU_ALGUS", rdkEelm1KuuAlgus, 0},
                                           ParseCase{"eelm-1_kvartali_lopp", rdkEelm1KvartaliLopp, 0},
                                           ParseCase{"EELM-1_KUU_ALGUS+5", rdkEelm1KuuAlgus, 5},
                                           ParseCase{"EELM-1_KUU_ALGUS-5", rdkNone, 0},
                                           ParseCase{"EELM_KUU_LOPP-10", rdkEelmKuuLopp, -10},
                                           ParseCase{"KUU_LOPP+1 000", rdkKuuLopp, 1000},
                                           // not trimmed
                                           ParseCase{" TANA", rdkNone, 0}, ParseCase{"TANA ", rdkNone, 0},
                                           // an offset without a keyword is dropped
                                           ParseCase{"XYZ+5", rdkNone, 0}, ParseCase{"", rdkNone, 0},
                                           // beyond 32 bits: no number, so no keyword
                                           ParseCase{"TANA+99999999999", rdkNone, 0}));

// --- resolving against fixed days -------------------------------------------

struct ResolveCase {
    // The day the rule counts from. It is given in each case so that the result doesn't depend on
    // when the tests run.
    QDate today;
    int keyword;
    int offset;
    // Holds the time as well as the date, built with D for midnight or E for the end of the day. A
    // default QDateTime stands for "no date".
    QDateTime expected;
};

class ResolveRelativeDateTest : public ::testing::TestWithParam<ResolveCase> {};

// The failure message prints milliseconds, because a wrong result may have the right date and
// differ only in being midnight or 23:59:59.999.
TEST_P(ResolveRelativeDateTest, GivesTheDateOfTheRule) {
    const ResolveCase& c = GetParam();
    const QDateTime got = ResolveRelativeDate(TRelativeDate{c.keyword, c.offset}, c.today);
    EXPECT_EQ(got, c.expected) << relativeDateKeyword(c.keyword).toStdString() << c.offset << " on "
                               << c.today.toString(Qt::ISODate).toStdString() << ": "
                               << got.toString(Qt::ISODateWithMs).toStdString();
}

// A Wednesday in the middle of a week, a month and a quarter, so that start, end and current day
// differ for each kind of period. The days below sit on edges: the first or last day of a week,
// month or year, and both ends of February.
const QDate kWed15May2024(2024, 5, 15);
const QDate kSun19May2024(2024, 5, 19);
const QDate kMon13May2024(2024, 5, 13);
// Its week began on Monday 28 December 2020, so week rules have to cross into the previous year.
const QDate kFri1Jan2021(2021, 1, 1);
const QDate kTue31Dec2024(2024, 12, 31);
const QDate kSun31Mar2024(2024, 3, 31); // leap year
const QDate kFri31Mar2023(2023, 3, 31);
const QDate kThu29Feb2024(2024, 2, 29);
const QDate kMon15Jan2024(2024, 1, 15);
const QDate kFri31May2024(2024, 5, 31);
const QDate kTue28Feb2023(2023, 2, 28);

// Day rules give midnight and step over the turn of the year: two days before 1 January 2021 is 30
// December 2020, and the day after 31 December 2024 is 1 January 2025.
INSTANTIATE_TEST_SUITE_P(Days, ResolveRelativeDateTest,
                         ::testing::Values(ResolveCase{kWed15May2024, rdkHomme, 0, D(2024, 5, 16)},
                                           ResolveCase{kWed15May2024, rdkTana, 0, D(2024, 5, 15)},
                                           ResolveCase{kWed15May2024, rdkEile, 0, D(2024, 5, 14)},
                                           ResolveCase{kWed15May2024, rdkEile1, 0, D(2024, 5, 13)},
                                           ResolveCase{kFri1Jan2021, rdkEile, 0, D(2020, 12, 31)},
                                           ResolveCase{kFri1Jan2021, rdkEile1, 0, D(2020, 12, 30)},
                                           ResolveCase{kTue31Dec2024, rdkHomme, 0, D(2025, 1, 1)}));

// Weeks run from Monday to Sunday. The end of the running week is the last millisecond of Sunday,
// but the ends of earlier weeks are midnight, as they are the day before a Monday. From Wednesday
// 15 May 2024, Monday is the 13th, the previous week starts on the 6th and ends on the 12th at
// 00:00, and the one before ends on the 5th at 00:00.
INSTANTIATE_TEST_SUITE_P(Weeks, ResolveRelativeDateTest,
                         ::testing::Values(ResolveCase{kWed15May2024, rdkNadalaAlgus, 0, D(2024, 5, 13)},
                                           ResolveCase{kWed15May2024, rdkNadalaLopp, 0, E(2024, 5, 19)},
                                           ResolveCase{kWed15May2024, rdkEelmNadalaAlgus, 0, D(2024, 5, 6)},
                                           ResolveCase{kWed15May2024, rdkEelmNadalaLopp, 0, D(2024, 5, 12)},
                                           ResolveCase{kWed15May2024, rdkEelm1NadalaAlgus, 0, D(2024, 4, 29)},
                                           ResolveCase{kWed15May2024, rdkEelm1NadalaLopp, 0, D(2024, 5, 5)},
                                           // Sunday is the last day of its week, Monday the first
                                           ResolveCase{kSun19May2024, rdkNadalaAlgus, 0, D(2024, 5, 13)},
                                           ResolveCase{kSun19May2024, rdkNadalaLopp, 0, E(2024, 5, 19)},
                                           ResolveCase{kMon13May2024, rdkNadalaAlgus, 0, D(2024, 5, 13)},
                                           ResolveCase{kMon13May2024, rdkEelmNadalaLopp, 0, D(2024, 5, 12)},
                                           // weeks across the turn of the year
                                           ResolveCase{kFri1Jan2021, rdkNadalaAlgus, 0, D(2020, 12, 28)},
                                           ResolveCase{kFri1Jan2021, rdkNadalaLopp, 0, E(2021, 1, 3)},
                                           ResolveCase{kFri1Jan2021, rdkEelmNadalaAlgus, 0, D(2020, 12, 21)},
                                           ResolveCase{kFri1Jan2021, rdkEelm1NadalaLopp, 0, D(2020, 12, 20)},
                                           ResolveCase{kTue31Dec2024, rdkNadalaLopp, 0, E(2025, 1, 5)}));

// Unlike week ends, month ends are the last millisecond of the day for earlier months too. The
// length comes from the target month and not from the current one: 31 March 2024 leads to 29
// February, 31 March 2023 to 28 February, and 31 May to 30 April.
INSTANTIATE_TEST_SUITE_P(Months, ResolveRelativeDateTest,
                         ::testing::Values(ResolveCase{kSun31Mar2024, rdkKuuAlgus, 0, D(2024, 3, 1)},
                                           ResolveCase{kSun31Mar2024, rdkKuuLopp, 0, E(2024, 3, 31)},
                                           // a month back from 31 March is February
                                           ResolveCase{kSun31Mar2024, rdkEelmKuuAlgus, 0, D(2024, 2, 1)},
                                           ResolveCase{kSun31Mar2024, rdkEelmKuuLopp, 0, E(2024, 2, 29)},
                                           ResolveCase{kFri31Mar2023, rdkEelmKuuLopp, 0, E(2023, 2, 28)},
                                           ResolveCase{kSun31Mar2024, rdkEelm1KuuAlgus, 0, D(2024, 1, 1)},
                                           ResolveCase{kSun31Mar2024, rdkEelm1KuuLopp, 0, E(2024, 1, 31)},
                                           ResolveCase{kThu29Feb2024, rdkKuuLopp, 0, E(2024, 2, 29)},
                                           ResolveCase{kTue28Feb2023, rdkKuuLopp, 0, E(2023, 2, 28)},
                                           ResolveCase{kThu29Feb2024, rdkEelmKuuLopp, 0, E(2024, 1, 31)},
                                           ResolveCase{kFri31May2024, rdkEelmKuuLopp, 0, E(2024, 4, 30)},
                                           ResolveCase{kFri31May2024, rdkEelm1KuuAlgus, 0, D(2024, 3, 1)},
                                           // January steps back into December
                                           ResolveCase{kMon15Jan2024, rdkEelmKuuAlgus, 0, D(2023, 12, 1)},
                                           ResolveCase{kMon15Jan2024, rdkEelmKuuLopp, 0, E(2023, 12, 31)},
                                           ResolveCase{kMon15Jan2024, rdkEelm1KuuAlgus, 0, D(2023, 11, 1)},
                                           ResolveCase{kMon15Jan2024, rdkEelm1KuuLopp, 0, E(2023, 11, 30)},
                                           ResolveCase{kTue31Dec2024, rdkKuuLopp, 0, E(2024, 12, 31)}));

// Stepping back from 29 February reaches years without that day, and the rule must still give
// whole years: 1 January to 31 December of 2023 and 2022. Year ends keep the end-of-day time for
// earlier years as well.
INSTANTIATE_TEST_SUITE_P(Years, ResolveRelativeDateTest,
                         ::testing::Values(ResolveCase{kThu29Feb2024, rdkAastaAlgus, 0, D(2024, 1, 1)},
                                           ResolveCase{kThu29Feb2024, rdkAastaLopp, 0, E(2024, 12, 31)},
                                           ResolveCase{kThu29Feb2024, rdkEelmAastaAlgus, 0, D(2023, 1, 1)},
                                           ResolveCase{kThu29Feb2024, rdkEelmAastaLopp, 0, E(2023, 12, 31)},
                                           ResolveCase{kThu29Feb2024, rdkEelm1AastaAlgus, 0, D(2022, 1, 1)},
                                           ResolveCase{kThu29Feb2024, rdkEelm1AastaLopp, 0, E(2022, 12, 31)},
                                           ResolveCase{kFri1Jan2021, rdkEelmAastaLopp, 0, E(2020, 12, 31)},
                                           ResolveCase{kTue31Dec2024, rdkAastaLopp, 0, E(2024, 12, 31)}));

// Quarters follow the pattern of weeks: the running quarter ends at 23:59:59.999, earlier ones at
// midnight. For 15 May 2024 the quarter starts on 1 April, so the previous one ends on 31 March at
// 00:00. The one before that starts on 1 October 2023 and ends the day before 1 January 2024.
INSTANTIATE_TEST_SUITE_P(
    Quarters, ResolveRelativeDateTest,
    ::testing::Values(ResolveCase{kWed15May2024, rdkKvartaliAlgus, 0, D(2024, 4, 1)},
                      ResolveCase{kWed15May2024, rdkKvartaliLopp, 0, E(2024, 6, 30)},
                      ResolveCase{kWed15May2024, rdkEelmKvartaliAlgus, 0, D(2024, 1, 1)},
                      // "the day before" rules are midnight
                      ResolveCase{kWed15May2024, rdkEelmKvartaliLopp, 0, D(2024, 3, 31)},
                      ResolveCase{kWed15May2024, rdkEelm1KvartaliAlgus, 0, D(2023, 10, 1)},
                      ResolveCase{kWed15May2024, rdkEelm1KvartaliLopp, 0, D(2023, 12, 31)},
                      ResolveCase{kFri1Jan2021, rdkKvartaliAlgus, 0, D(2021, 1, 1)},
                      ResolveCase{kFri1Jan2021, rdkKvartaliLopp, 0, E(2021, 3, 31)},
                      ResolveCase{kFri1Jan2021, rdkEelmKvartaliAlgus, 0, D(2020, 10, 1)},
                      ResolveCase{kFri1Jan2021, rdkEelmKvartaliLopp, 0, D(2020, 12, 31)},
                      ResolveCase{kFri1Jan2021, rdkEelm1KvartaliAlgus, 0, D(2020, 7, 1)},
                      ResolveCase{kFri1Jan2021, rdkEelm1KvartaliLopp, 0, D(2020, 9, 30)},
                      ResolveCase{kTue31Dec2024, rdkKvartaliAlgus, 0, D(2024, 10, 1)},
                      ResolveCase{kTue31Dec2024, rdkKvartaliLopp, 0, E(2024, 12, 31)}));

// The offset is in days whatever the keyword's own period is, and it is added after the rule has
// been worked out. KUU_LOPP on 15 May gives 31 May, and +1 makes it 1 June with the same time.
// EELM-1_AASTA_ALGUS on 31 December 2024 gives 1 January 2022, and -1 makes it 31 December 2021.
INSTANTIATE_TEST_SUITE_P(
    Offsets, ResolveRelativeDateTest,
    ::testing::Values(ResolveCase{kWed15May2024, rdkTana, 3, D(2024, 5, 18)},
                      ResolveCase{kWed15May2024, rdkTana, -3, D(2024, 5, 12)},
                      // EILE-1 typed as EILE with offset -1 is the same day as entry 4
                      ResolveCase{kWed15May2024, rdkEile, -1, D(2024, 5, 13)},
                      ResolveCase{kWed15May2024, rdkEile1, 2, D(2024, 5, 15)},
                      // the offset keeps the end-of-day time
                      ResolveCase{kWed15May2024, rdkKuuLopp, 1, E(2024, 6, 1)},
                      ResolveCase{kWed15May2024, rdkEelmKvartaliLopp, -1, D(2024, 3, 30)},
                      ResolveCase{kThu29Feb2024, rdkTana, 1, D(2024, 3, 1)},
                      ResolveCase{kTue28Feb2023, rdkTana, 1, D(2023, 3, 1)},
                      ResolveCase{kTue31Dec2024, rdkEelm1AastaAlgus, -1, D(2021, 12, 31)}));

// Without a valid keyword the result is an invalid QDateTime and the offset is ignored, so 5
// doesn't turn into "today + 5". Numbers outside the table, here -1 and 29, are treated like
// rdkNone.
INSTANTIATE_TEST_SUITE_P(NoKeyword, ResolveRelativeDateTest,
                         ::testing::Values(ResolveCase{kWed15May2024, rdkNone, 0, QDateTime()},
                                           ResolveCase{kWed15May2024, rdkNone, 5, QDateTime()},
                                           ResolveCase{kWed15May2024, RelativeDateKeywordCount, 0,
                                                       QDateTime()},
                                           ResolveCase{kWed15May2024, -1, 0, QDateTime()}));

// The day is read before and after the call, because midnight may pass in between. Either of the
// two is then a correct answer.
TEST(RelativeDates, ResolveWithoutADayUsesToday) {
    const QDate before = QDate::currentDate();
    const QDateTime got = ResolveRelativeDate(TRelativeDate{rdkTana, 0});
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(got.date() == before || got.date() == after);
    EXPECT_EQ(got.time(), QTime(0, 0));
}

TEST(RelativeDates, ParsedAndResolvedTogether) {
    // Parse and resolve together, as report parameters do.
    auto at = [](const char* text, const QDate& today) {
        // A fresh record for each text, so that no keyword or offset can carry over from the call
        // before.
        TRelativeDate rel;
        ParseRelativeDate(rel, QString::fromUtf8(text));
        return ResolveRelativeDate(rel, today);
    };
    // Checks that both steps agree on what a record means. EILE-1 parses as EILE with -1 and still
    // lands on 13 May. EELM-1_KUU_ALGUS+5 goes from May to 1 March and then five days on to 6
    // March. Texts that can't be parsed come out as an invalid date.
    EXPECT_EQ(at("TANA+3", kWed15May2024), D(2024, 5, 18));
    EXPECT_EQ(at("tana-3", kWed15May2024), D(2024, 5, 12));
    EXPECT_EQ(at("TANA+", kWed15May2024), QDateTime());
    EXPECT_EQ(at("EILE-1", kWed15May2024), D(2024, 5, 13));
    EXPECT_EQ(at("EILE-1+2", kWed15May2024), D(2024, 5, 15));
    EXPECT_EQ(at("EELM-1_KUU_ALGUS+5", kWed15May2024), D(2024, 3, 6));
    EXPECT_EQ(at("EELM-1_KUU_ALGUS-5", kWed15May2024), QDateTime());
}

// The expected bounds for one month of 2024. The start is the first of startMonth, so only the end
// needs a day of its own.
struct QuarterCase {
    int month;
    int startMonth;
    int endMonth;
    int endDay;
};

class QuarterBoundsTest : public ::testing::TestWithParam<QuarterCase> {};

TEST_P(QuarterBoundsTest, EveryMonth) {
    const QuarterCase& c = GetParam();
    // First, middle and last day of the month, since the bounds must depend on the month alone.
    // For February 2024 the last day is 29.
    for (int day : {1, 15, QDate(2024, c.month, 1).daysInMonth()}) {
        const QDate d(2024, c.month, day);
        EXPECT_EQ(StartOfQuarter(d), QDate(2024, c.startMonth, 1)) << c.month << "/" << day;
        // The end is compared as a date with time, at 23:59:59.999, while the start above is a
        // plain QDate.
        EXPECT_EQ(EndOfQuarter(d), E(2024, c.endMonth, c.endDay)) << c.month << "/" << day;
    }
}

// Covers the twelve months one by one, so that a slip at a quarter's edge shows up. Month 8 has (8
// - 1) / 3 = 2 whole quarters before it, so its quarter starts in month 2 * 3 + 1 = 7 and ends in
// month 9.
INSTANTIATE_TEST_SUITE_P(Months, QuarterBoundsTest,
                         ::testing::Values(QuarterCase{1, 1, 3, 31}, QuarterCase{2, 1, 3, 31},
                                           QuarterCase{3, 1, 3, 31}, QuarterCase{4, 4, 6, 30},
                                           QuarterCase{5, 4, 6, 30}, QuarterCase{6, 4, 6, 30},
                                           QuarterCase{7, 7, 9, 30}, QuarterCase{8, 7, 9, 30},
                                           QuarterCase{9, 7, 9, 30}, QuarterCase{10, 10, 12, 31},
                                           QuarterCase{11, 10, 12, 31}, QuarterCase{12, 10, 12, 31}));

// --- text of a relative date ------------------------------------------------

TEST_F(DatesTest, RelativeDateTextAsKeyword) {
    // With false as the second argument the text is the keyword itself, in the form the parser
    // reads. The sign is always written for an offset other than 0, and nothing is appended for 0.
    EXPECT_EQ(RelativeDateText({rdkTana, -2}, false), "TANA-2");
    EXPECT_EQ(RelativeDateText({rdkTana, 5}, false), "TANA+5");
    EXPECT_EQ(RelativeDateText({rdkTana, 0}, false), "TANA");
    EXPECT_EQ(RelativeDateText({rdkEelm1KuuLopp, 0}, false), "EELM-1_KUU_LOPP");
    // No valid keyword gives an empty text, even with an offset. Otherwise a bare "+5" would
    // appear, which the parser drops anyway.
    EXPECT_EQ(RelativeDateText({rdkNone, 0}, false), "");
    EXPECT_EQ(RelativeDateText({rdkNone, 5}, false), "");
    EXPECT_EQ(RelativeDateText({RelativeDateKeywordCount, 0}, false), "");
}

TEST_F(DatesTest, RelativeDateTextAsDate) {
    // With true the record is resolved first and printed in the short date format. The last
    // argument is the day to count from: TANA-2 on 15 May is 13.05.2024.
    EXPECT_EQ(RelativeDateText({rdkTana, 0}, true, kWed15May2024), "15.05.2024");
    EXPECT_EQ(RelativeDateText({rdkTana, -2}, true, kWed15May2024), "13.05.2024");
    // only the date of an end-of-period rule
    EXPECT_EQ(RelativeDateText({rdkKuuLopp, 0}, true, kWed15May2024), "31.05.2024");
    // The date of a record without a keyword is invalid, and it is printed as empty text.
    EXPECT_EQ(RelativeDateText({rdkNone, 3}, true, kWed15May2024), "");
    // the short date format of the settings
    FormatSettings fs;
    // Separator and pattern are changed together so that they agree. The fixture puts the defaults
    // back afterwards.
    fs.dateSeparator = u'/';
    fs.shortDateFormat = QStringLiteral("MM/dd/yyyy");
    setFormatSettings(fs);
    EXPECT_EQ(RelativeDateText({rdkEelmKvartaliAlgus, 0}, true, kWed15May2024), "01/01/2024");
}

// Every keyword with every kind of offset is read back as written, except
// the keywords holding "-" with a negative offset, which cannot be told from
// a keyword of their own, and EILE-1 alone, which reads as EILE with -1 (the
// same day).
TEST(RelativeDates, TextReadsBackAsTheSameRecord) {
    // Starts at 1 because entry 0 is the empty keyword, whose offset is lost in the text and so
    // can't be read back.
    for (int k = 1; k < RelativeDateKeywordCount; ++k) {
        for (int offset : {-12, 0, 1, 400}) {
            const TRelativeDate rel{k, offset};
            // Values that no case uses, so a parse that leaves a field untouched can't pass by
            // chance.
            TRelativeDate back{99, 99};
            ParseRelativeDate(back, RelativeDateText(rel, false));
            // This branch has to come first: EILE-1 with -12 is written "EILE-1-12", which reads
            // back as nothing, and it must not reach the rule for EILE-1 below. The same goes for
            // the keywords starting with EELM-1.
            if (relativeDateKeyword(k).contains(u'-') && offset < 0) {
                EXPECT_EQ(back, TRelativeDate()) << k << " " << offset;
            } else if (k == rdkEile1 && offset == 0) {
                // The extra parentheses keep the comma inside the braces from being taken as a
                // macro argument separator.
                EXPECT_EQ(back, (TRelativeDate{rdkEile, -1}));
                // The two records differ, but both mean the day before yesterday: 14 May - 1 and
                // the rule of entry 4 both give 13 May 2024.
                EXPECT_EQ(ResolveRelativeDate(back, kWed15May2024), ResolveRelativeDate(rel, kWed15May2024));
            } else {
                EXPECT_EQ(back, rel) << k << " " << offset;
            }
        }
    }
}

// --- cleaning typed date filters ----------------------------------------------

struct CleanCase {
    // "separators" lists the extra characters that may stay, one character each. The separator
    // from the format settings stays without being listed.
    const char* text;
    const char* separators;
    const char* expected;
};

// Takes the parameter through WithParamInterface and not TestWithParam, because DatesTest already
// derives from ::testing::Test and a second copy of that base would be ambiguous.
class CleanDateFilterTextTest : public DatesTest, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleanDateFilterTextTest, KeepsOnlyDateAndFilterCharacters) {
    const CleanCase& c = GetParam();
    EXPECT_EQ(CleanDateFilterText(S(c.text), S(c.separators)), S(c.expected))
        << c.text << " with [" << c.separators << "]";
}

// A range typed as ".." becomes "^", while letters, blanks and separators not listed are dropped.
// Month names have to be replaced before letters are dropped: "5.jaan.2024" becomes "5.1.2024",
// but without the name it would be "5..2024" and look like a range. Dropping a separator joins the
// digits, so "1/01/2021" turns into "1012021". The result is only cleaned, not checked to be a
// date.
INSTANTIATE_TEST_SUITE_P(
    Texts, CleanDateFilterTextTest,
    ::testing::Values(CleanCase{"1.01.2021..31.01.2021 ", ";", "1.01.2021^31.01.2021"},
                      CleanCase{"kuni 5.01.2021", "", "5.01.2021"},
                      CleanCase{"<=31.12.2021", "", "<=31.12.2021"},
                      CleanCase{"<>1.01.2021", "", "<>1.01.2021"}, CleanCase{">= 1.01", "", ">=1.01"},
                      // ";" is an operator unless it is a separator, and stays either way
                      CleanCase{"1.01; 5.01", "", "1.01;5.01"}, CleanCase{"1.01; 5.01", ";", "1.01;5.01"},
                      // other separators stay only when listed
                      CleanCase{"1/01/2021", "", "1012021"}, CleanCase{"1/01/2021", "/", "1/01/2021"},
                      CleanCase{"1-01-2021", "/-", "1-01-2021"}, CleanCase{"1:01,2021", ":,", "1:01,2021"},
                      // short month names in any case become numbers
                      CleanCase{"5.jaan.2024", "", "5.1.2024"}, CleanCase{"5.DETS.2024", "", "5.12.2024"},
                      CleanCase{"1.märts..5.apr", "", "1.3^5.4"}, CleanCase{"", ";", ""}));

// With "/" as the system separator the dot loses its place: "1/01/2021" stays although nothing is
// listed, while "5.01.2021" shrinks to "5012021". The double dot is still read as a range and
// becomes "^".
TEST_F(DatesTest, CleanDateFilterTextKeepsTheSystemSeparator) {
    FormatSettings fs;
    fs.dateSeparator = u'/';
    fs.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    setFormatSettings(fs);
    EXPECT_EQ(CleanDateFilterText(S("1/01/2021 .. 5.01.2021"), ""), "1/01/2021^5012021");
}

// --- completing typed dates (the finance main data module's rule) ----------------

struct NormalizeCase {
    const char* text;
    const char* separators;
    // A QString and not a literal, because several expectations have the current year joined on at
    // run time.
    QString expected;
};

class NormalizeDateTextTest : public DatesTest, public ::testing::WithParamInterface<NormalizeCase> {};

// The last argument is the day that keywords are resolved against. It does not supply the year for
// a date typed without one.
TEST_P(NormalizeDateTextTest, CompletesTypedDates) {
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(normalizeDateTextWithSeparators(S(c.text), S(c.separators), kWed15May2024), c.expected)
        << c.text << " with [" << c.separators << "]";
}

// Digits without separators are split by their number: four are day and month, six add a two-digit
// year, eight a full year. So 1505 gets this year, 150524 becomes 15.05.2024, and 155 fits none of
// these and stays as typed. Day and month are padded to two digits, and 24 is read as 2024. Blanks
// alone give an empty text.
INSTANTIATE_TEST_SUITE_P(Partial, NormalizeDateTextTest,
                         ::testing::Values(
                             // a day alone is no date and stays as typed
                             NormalizeCase{"15", "/-", "15"},
                             // day and month: this year
                             NormalizeCase{"15.05", "/-", "15.05." + ThisYear()},
                             NormalizeCase{"1.5", "/-", "01.05." + ThisYear()},
                             // missing separators
                             NormalizeCase{"1505", "/-", "15.05." + ThisYear()},
                             NormalizeCase{"150524", "/-", "15.05.2024"},
                             NormalizeCase{"15052024", "/-", "15.05.2024"}, NormalizeCase{"155", "/-", "155"},
                             NormalizeCase{" 15.05.2024 ", "/-", "15.05.2024"},
                             NormalizeCase{"1.5.24", "", "01.05.2024"}, NormalizeCase{"", "/-", ""},
                             NormalizeCase{"   ", "/-", ""}));

// A listed separator is replaced with the one from the settings. One that isn't listed is dropped,
// and the digits left are then split by number: "15/05/2024" becomes 15052024, eight digits and a
// date again, but "1/05/2024" becomes 1052024, seven digits, which can't be split and stays.
INSTANTIATE_TEST_SUITE_P(Separators, NormalizeDateTextTest,
                         ::testing::Values(NormalizeCase{"15/05/2024", "/-", "15.05.2024"},
                                           NormalizeCase{"15-05-2024", "/-", "15.05.2024"},
                                           NormalizeCase{"15:05:2024", ":", "15.05.2024"},
                                           NormalizeCase{"15,05,2024", ",", "15.05.2024"},
                                           NormalizeCase{"15;05;2024", ";", "15.05.2024"},
                                           NormalizeCase{"15 05 2024", " ", "15.05.2024"},
                                           NormalizeCase{"15/05", "/", "15.05." + ThisYear()},
                                           // a separator the preferences do not allow is dropped
                                           NormalizeCase{"15/05/2024", "-", "15.05.2024"},
                                           NormalizeCase{"1/05/2024", "-", "1052024"}));

// Dates in a filter are completed one by one and the operators between them are kept: "<=3112"
// turns into "<=" and 31.12 of this year, and both ends of a range get their year. Text that
// yields no date raises no error here.
INSTANTIATE_TEST_SUITE_P(
    Filters, NormalizeDateTextTest,
    ::testing::Values(NormalizeCase{"1.01..31.01", "", "01.01." + ThisYear() + "^31.01." + ThisYear()},
                      NormalizeCase{"1.01.2021..31.01.2021 ", ";", "01.01.2021^31.01.2021"},
                      NormalizeCase{"<=3112", "", "<=31.12." + ThisYear()},
                      NormalizeCase{"1.01;5.01", "", "01.01." + ThisYear() + ";05.01." + ThisYear()},
                      NormalizeCase{"kuup 1.05.2024", "", "01.05.2024"},
                      NormalizeCase{"5.jaan.2024", "", "05.01.2024"},
                      // not a date: stays as cleaned, for the caller to report
                      NormalizeCase{"32.01.2024", "", "32.01.2024"}, NormalizeCase{"abc", "", ""}));

// Keywords must be looked for before the text is cleaned, as cleaning drops letters and would
// leave nothing of TANA. Blanks around the keyword are allowed here, although ParseRelativeDate
// itself rejects them. The result is only the date: NADALA_LOPP-1 on 15 May 2024 is Sunday the
// 19th less one day, so 18.05.2024.
INSTANTIATE_TEST_SUITE_P(Keywords, NormalizeDateTextTest,
                         ::testing::Values(NormalizeCase{"TANA", "", "15.05.2024"},
                                           NormalizeCase{" tana+3 ", "", "18.05.2024"},
                                           NormalizeCase{"EELM_KUU_LOPP", "", "30.04.2024"},
                                           NormalizeCase{"EELM-1_AASTA_ALGUS", "/-", "01.01.2022"},
                                           NormalizeCase{"NADALA_LOPP-1", "", "18.05.2024"}));

// The output follows the settings, not the typed form. The dot is listed here as an extra
// separator, so it is read as one and replaced with "/".
TEST_F(DatesTest, NormalizeUsesTheSystemSeparator) {
    FormatSettings fs;
    fs.dateSeparator = u'/';
    fs.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    setFormatSettings(fs);
    EXPECT_EQ(normalizeDateTextWithSeparators(S("15.05.2024"), S("."), kWed15May2024), "15/05/2024");
    EXPECT_EQ(normalizeDateTextWithSeparators(S("1505"), S(""), kWed15May2024), "15/05/" + ThisYear());
    EXPECT_EQ(normalizeDateTextWithSeparators(S("TANA"), S(""), kWed15May2024), "15/05/2024");
}

// --- converting with a message ------------------------------------------------

TEST_F(DatesTest, TryParseDateTextConvertsCleanedText) {
    // Declared before the scope that puts it in use, so it is destroyed after it, and the scope
    // never refers to an object that is gone.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    QDate d;
    // The text is cleaned before it is converted, so blanks and words around the date do no harm.
    // In "kuup: 5/02/2021" the letters, the colon and the blank go, and the listed slash is
    // accepted as a separator.
    EXPECT_TRUE(TryParseDateText(d, S(" 1.01.2021 "), S(";")));
    EXPECT_EQ(d, QDate(2021, 1, 1));
    EXPECT_TRUE(TryParseDateText(d, S("kuup: 5/02/2021"), S("/")));
    EXPECT_EQ(d, QDate(2021, 2, 5));
    EXPECT_TRUE(TryParseDateText(d, S("5.jaan.2022"), S("")));
    EXPECT_EQ(d, QDate(2022, 1, 5));
    // Successful conversions show nothing. A recorded dialog here would mean that the user is told
    // of an error for a good date.
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

// This conversion is stricter than normalizeDateTextWithSeparators: it completes nothing, so a
// missing part or separator is a failure.
TEST_F(DatesTest, TryParseDateTextShowsTheTypedTextOnFailure) {
    struct Bad {
        const char* text;
        const char* separators;
    };
    // The cases fail for different reasons: a day alone, digits run together once the unlisted
    // slash is dropped, a day that doesn't exist, a range instead of one date, and an empty text.
    // The last one fails even with ";" listed, although the completing function turns 15;05;2024
    // into a date.
    for (const Bad& bad : {Bad{"15", ""}, Bad{"1/01/2021", ""}, Bad{"31.02.2021", ""}, Bad{"1.01..5.01", ""},
                           Bad{"", ""}, Bad{"1;01;2021", ";"}}) {
        // New for each case, so the check for exactly one dialog counts only this conversion.
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope(dialogs);
        // A valid date to start with, to show that a failed conversion leaves the caller's value
        // as it was.
        QDate d(2000, 1, 1);
        EXPECT_FALSE(TryParseDateText(d, S(bad.text), S(bad.separators))) << bad.text;
        EXPECT_EQ(d, QDate(2000, 1, 1)) << bad.text;
        // Must stop the test if nothing was recorded, because front() on an empty list below is
        // undefined.
        ASSERT_EQ(dialogs.Recorded().size(), 1) << bad.text;
        const RecordedDialog& shown = dialogs.Recorded().front();
        EXPECT_EQ(shown.kind, RecordedDialog::Kind::Message);
        EXPECT_EQ(shown.icon, MessageKind::Error);
        EXPECT_EQ(shown.caption, "Viga");
        // The message quotes what the user typed, not the cleaned text: for "1/01/2021" it shows
        // the slashes and not 1012021.
        EXPECT_EQ(shown.text, S(bad.text) + S(" ei ole sobiv kuupäev"));
    }
}

// Has just the two methods that ReadDateEdit calls, text() and setFocus(). That function takes the
// edit's type as a template, so no widget or application object is needed.
struct FakeDateEdit {
    QString value;
    bool focused = false;
    QString text() const { return value; }
    void setFocus() { focused = true; }
};

TEST_F(DatesTest, ReadDateEditFocusesTheEditOnFailure) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    QDate d;
    FakeDateEdit good{S("3.04.2021")};
    EXPECT_TRUE(ReadDateEdit(d, good, S("")));
    EXPECT_EQ(d, QDate(2021, 4, 3));
    EXPECT_FALSE(good.focused);
    // Month 13 has the form of a date but can't exist, so it fails at the conversion and not
    // because of its characters.
    FakeDateEdit bad{S("3.13.2021")};
    EXPECT_FALSE(ReadDateEdit(d, bad, S("")));
    EXPECT_TRUE(bad.focused);
    // Still the date from the good edit, since the failed read doesn't touch the target.
    EXPECT_EQ(d, QDate(2021, 4, 3));
    // One message for the two reads, so the good one added none. It shows the edit's text as
    // typed.
    EXPECT_EQ(dialogs.Messages(), QStringList{S("3.13.2021 ei ole sobiv kuupäev")});
}

// --- validators -------------------------------------------------------------

struct ValidateCase {
    const char* text;
    bool required;
    bool ok;
    const char* error;
};

class ValidateDateValueTest : public DatesTest, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(ValidateDateValueTest, GivesTheExactMessage) {
    const ValidateCase& c = GetParam();
    // Filled beforehand to prove that success clears the text, so a caller that reuses the
    // variable doesn't show an old error.
    QString error = QStringLiteral("old");
    EXPECT_EQ(ValidateDateValue(S(c.text), S("Alguskuupäev"), error, c.required), c.ok) << c.text;
    EXPECT_EQ(error, S(c.error)) << c.text;

    // The list form appends, unlike the single form, which replaces. The entry already there must
    // survive in both outcomes, and success must add nothing, not even an empty line.
    QStringList errors{QStringLiteral("first")};
    EXPECT_EQ(ValidateDateToList(S(c.text), S("Alguskuupäev"), errors, c.required), c.ok);
    QStringList expected{QStringLiteral("first")};
    if (!c.ok)
        expected << S(c.error);
    EXPECT_EQ(errors, expected);
}

// Validation accepts more than TryParseDateText: "1/01/2021" passes with no separators given, and
// so does "1.01" without a year. Blank text passes unless a value is required, and blanks alone
// count as blank. A text that isn't blank must be a date even where the field is optional.
INSTANTIATE_TEST_SUITE_P(
    Values, ValidateDateValueTest,
    ::testing::Values(ValidateCase{"1.01.2021", true, true, ""}, ValidateCase{" 1.01.2021 ", false, true, ""},
                      ValidateCase{"1/01/2021", true, true, ""}, ValidateCase{"1.01", true, true, ""},
                      ValidateCase{"", false, true, ""}, ValidateCase{"   ", false, true, ""},
                      ValidateCase{"", true, false, "Alguskuupäev väärtustamine on kohustuslik"},
                      ValidateCase{"  ", true, false, "Alguskuupäev väärtustamine on kohustuslik"},
                      ValidateCase{"32.01.2021", false, false,
                                   "Alguskuupäev: 32.01.2021 ei ole sobiv kuupäev"},
                      // the message quotes the text untrimmed
                      ValidateCase{" x ", true, false, "Alguskuupäev:  x  ei ole sobiv kuupäev"}));

// One list collects the results of both calls. 2023 has no 29 February and 2024 has, so only the
// first call adds a message. The caption passed in becomes its prefix.
TEST_F(DatesTest, ValidateDateEditReadsTheEditText) {
    QStringList errors;
    EXPECT_FALSE(ValidateDateEdit(FakeDateEdit{S("29.02.2023")}, S("Kuupäev"), errors, true));
    EXPECT_TRUE(ValidateDateEdit(FakeDateEdit{S("29.02.2024")}, S("Kuupäev"), errors, true));
    EXPECT_EQ(errors, QStringList{S("Kuupäev: 29.02.2023 ei ole sobiv kuupäev")});
}

// --- captions ---------------------------------------------------------------

struct RangeCaptionCase {
    const char* title;
    const char* from;
    const char* to;
    // Decides what two empty bounds give: the word "kõik" after the title when true, an empty
    // caption when false. With at least one bound filled it makes no difference.
    bool all;
    const char* expected;
};

// Needs no format settings, as the bounds are texts that are taken over as they come: "1.01.2021"
// isn't padded to "01.01.2021".
class RangeCaptionTest : public ::testing::TestWithParam<RangeCaptionCase> {};

TEST_P(RangeCaptionTest, Estonian) {
    const RangeCaptionCase& c = GetParam();
    // The general form is checked first, then the short form that fixes the flag, against the same
    // text. A mix-up of the two short forms shows when both bounds are empty.
    EXPECT_EQ(MakeRangeCaptionEx(S(c.title), S(c.from), S(c.to), c.all), S(c.expected));
    if (c.all)
        EXPECT_EQ(MakeRangeCaptionAll(S(c.title), S(c.from), S(c.to)), S(c.expected));
    else
        EXPECT_EQ(MakeRangeCaption(S(c.title), S(c.from), S(c.to)), S(c.expected));
}

// Bounds are trimmed before the test for empty, so "  " counts as no bound. A start alone is shown
// bare, without a word for "from", which differs from DateRangeCaption further down.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RangeCaptionTest,
    ::testing::Values(RangeCaptionCase{"Periood", "1.01.2021", "31.03.2021", false,
                                       "Periood: 1.01.2021 kuni 31.03.2021"},
                      RangeCaptionCase{"Periood", " 1.01.2021 ", " 31.03.2021 ", true,
                                       "Periood: 1.01.2021 kuni 31.03.2021"},
                      RangeCaptionCase{"Periood", "1.01.2021", "", false, "Periood: 1.01.2021"},
                      RangeCaptionCase{"Periood", "1.01.2021", "  ", true, "Periood: 1.01.2021"},
                      // only the end: two blanks after the colon
                      RangeCaptionCase{"Periood", "", "31.12.2021", false, "Periood:  kuni 31.12.2021"},
                      RangeCaptionCase{"Konto", "", "", true, "Konto: kõik"},
                      RangeCaptionCase{"Konto", " ", "", false, ""}));

// The title is the same in all cases, so only the value and the flag for an empty value vary.
struct ValueCaptionCase {
    const char* value;
    bool all;
    const char* expected;
};

class ValueCaptionTest : public ::testing::TestWithParam<ValueCaptionCase> {};

TEST_P(ValueCaptionTest, Estonian) {
    const ValueCaptionCase& c = GetParam();
    // The general form and the short form picked by the flag must agree on the text.
    EXPECT_EQ(MakeValueCaptionEx(S("Konto"), S(c.value), c.all), S(c.expected));
    EXPECT_EQ(c.all ? MakeValueCaptionAll(S("Konto"), S(c.value)) : MakeValueCaption(S("Konto"), S(c.value)),
              S(c.expected));
}

// The same trimming as for ranges: " 1000 " loses its blanks, and "  " counts as empty. An empty
// value gives "kõik" or, without the flag, no caption at all, not even the title.
INSTANTIATE_TEST_SUITE_P(Values, ValueCaptionTest,
                         ::testing::Values(ValueCaptionCase{"1000", false, "Konto: 1000"},
                                           ValueCaptionCase{" 1000 ", true, "Konto: 1000"},
                                           ValueCaptionCase{"", true, "Konto: kõik"},
                                           ValueCaptionCase{"  ", false, ""}));

// A default QDate, which is invalid, stands for an open bound. The title brings its own colon,
// because DateRangeCaption adds only a blank after it.
struct DateRangeCaptionCase {
    const char* title;
    QDate from;
    QDate to;
    const char* expected;
};

// Uses the settings fixture, since real dates are printed here in the short date format, unlike
// the text bounds above.
class DateRangeCaptionTest : public DatesTest, public ::testing::WithParamInterface<DateRangeCaptionCase> {};

TEST_P(DateRangeCaptionTest, Estonian) {
    const DateRangeCaptionCase& c = GetParam();
    EXPECT_EQ(DateRangeCaption(S(c.title), c.from, c.to), S(c.expected));
}

// A start alone gets "alates" and an end alone "kuni", while two equal days are shown once. An
// empty title still leaves the blank in front. With both bounds open the result is empty and the
// title is dropped too.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DateRangeCaptionTest,
    ::testing::Values(
        DateRangeCaptionCase{"Periood:", QDate(2021, 1, 1), QDate(2021, 3, 31),
                             "Periood: 01.01.2021 kuni 31.03.2021"},
        DateRangeCaptionCase{"Periood:", QDate(2021, 1, 1), QDate(), "Periood: alates 01.01.2021"},
        DateRangeCaptionCase{"Periood:", QDate(), QDate(2021, 3, 31), "Periood: kuni 31.03.2021"},
        DateRangeCaptionCase{"Periood:", QDate(2021, 3, 31), QDate(2021, 3, 31), "Periood: 31.03.2021"},
        DateRangeCaptionCase{"Periood:", QDate(), QDate(), ""},
        DateRangeCaptionCase{"", QDate(2021, 1, 1), QDate(), " alates 01.01.2021"},
        DateRangeCaptionCase{"", QDate(), QDate(), ""}));

// Bounds in days. A value of 0 or less leaves that side of the interval open.
struct AgingCase {
    int from;
    int to;
    const char* expected;
};

class AgingIntervalCaptionTest : public ::testing::TestWithParam<AgingCase> {};

TEST_P(AgingIntervalCaptionTest, Estonian) {
    const AgingCase& c = GetParam();
    EXPECT_EQ(AgingIntervalCaption(c.from, c.to), S(c.expected));
}

// The open start gives "Alla" with the upper bound, so both 0 and -5 work. The open end gives "ja
// enam" with the lower bound, for 0 as well as -1. Only when both are above 0 are the two numbers
// shown, as in 31 to 60.
INSTANTIATE_TEST_SUITE_P(Intervals, AgingIntervalCaptionTest,
                         ::testing::Values(AgingCase{0, 30, "Alla 30 päeva"},
                                           AgingCase{-5, 10, "Alla 10 päeva"},
                                           AgingCase{31, 60, "31 kuni 60 päeva"},
                                           AgingCase{91, 0, "91 ja enam päeva"},
                                           AgingCase{181, -1, "181 ja enam päeva"}));

// --- captions from report query parameters ------------------------------------

class ParamCaptionTest : public DatesTest {
protected:
    // Calls the base first, because overriding SetUp would otherwise skip the reset of the format
    // settings.
    void SetUp() override {
        DatesTest::SetUp();
        // The parameter names come from this text, which makes ALATES, KUNI, KONTO and SUMMA known
        // and any other name an error. The tests of this fixture only set and read parameters and
        // never open the query, so the table needn't exist.
        query.setSql(QStringLiteral("SELECT K.KONTO_NR FROM KONTOPLAAN K WHERE K.D BETWEEN :ALATES AND :KUNI "
                                    "AND K.KONTO_NR = :KONTO AND K.SUMMA > :SUMMA"));
    }
    zq::db::QueryDataSet query;
};

TEST_F(ParamCaptionTest, DatesAndTexts) {
    query.setParam(QStringLiteral("ALATES"), QDate(2021, 1, 1));
    // A date with midnight as its time is shown as a date only, so it looks the same as the plain
    // QDate of the other bound.
    query.setParam(QStringLiteral("KUNI"), QDateTime(QDate(2021, 3, 31), QTime(0, 0)));
    query.setParam(QStringLiteral("KONTO"), QStringLiteral(" 1000 "));
    // The name "kuni" in lower case finds the parameter KUNI: names are matched without regard to
    // case. Text values are trimmed as in the captions made from plain text.
    EXPECT_EQ(paramRangeCaptionEx(query, S("Periood"), S("ALATES"), S("kuni"), false),
              "Periood: 01.01.2021 kuni 31.03.2021");
    EXPECT_EQ(ParamValueCaptionEx(query, S("Konto"), S("KONTO"), false), "Konto: 1000");
    EXPECT_EQ(ParamValueCaption(query, S("Konto"), S("konto")), "Konto: 1000");

    // Any time other than midnight is printed after the date, with seconds.
    query.setParam(QStringLiteral("KUNI"), QDateTime(QDate(2021, 3, 31), QTime(10, 30)));
    EXPECT_EQ(paramRangeCaptionEx(query, S("Periood"), S("ALATES"), S("KUNI"), false),
              "Periood: 01.01.2021 kuni 31.03.2021 10:30:00");
}

TEST_F(ParamCaptionTest, EmptyValues) {
    // a parameter that was not set reads as empty text
    EXPECT_EQ(ParamValueCaptionEx(query, S("Konto"), S("KONTO"), true), "Konto: kõik");
    // An unset parameter of a known name is a normal empty value and not an error. Only a name the
    // statement doesn't have gives the error caption.
    EXPECT_EQ(ParamValueCaptionEx(query, S("Konto"), S("KONTO"), false), "");
    EXPECT_EQ(paramRangeCaptionEx(query, S("Periood"), S("ALATES"), S("KUNI"), true), "Periood: kõik");
    // One filled bound is enough to leave "kõik" out, even though the flag for it is still true.
    query.setParam(QStringLiteral("KUNI"), QDate(2021, 12, 31));
    EXPECT_EQ(paramRangeCaptionEx(query, S("Periood"), S("ALATES"), S("KUNI"), true),
              "Periood:  kuni 31.12.2021");
}

TEST_F(ParamCaptionTest, NumbersUseTheDecimalSeparator) {
    // The decimal is 1250 with two places, so 12.50. Its last zero is kept and the sign is the
    // comma of the settings. The double 2.5 below has no fixed number of places and comes out as
    // "2,5", the integer without any.
    query.setParam(QStringLiteral("SUMMA"), QVariant::fromValue(zq::Decimal(1250, 2)));
    EXPECT_EQ(ParamValueCaptionEx(query, S("Summa"), S("SUMMA"), false), "Summa: 12,50");
    query.setParam(QStringLiteral("SUMMA"), 2.5);
    EXPECT_EQ(ParamValueCaptionEx(query, S("Summa"), S("SUMMA"), false), "Summa: 2,5");
    query.setParam(QStringLiteral("SUMMA"), 42);
    EXPECT_EQ(ParamValueCaptionEx(query, S("Summa"), S("SUMMA"), false), "Summa: 42");
}

// A caption never throws for a wrong parameter: the problem is put into the text after the title,
// where it shows on the report.
TEST_F(ParamCaptionTest, BadParametersShowInTheCaption) {
    query.setParam(QStringLiteral("ALATES"), QDate(2021, 1, 1));
    // The statement has no LADU. The flag for "kõik" doesn't hide this, so a mistyped name can't
    // pass for "no limit". In a range it is enough that either the start or the end is unknown.
    EXPECT_EQ(ParamValueCaptionEx(query, S("Ladu"), S("LADU"), true), "Ladu VIGA ALGANDMETES");
    EXPECT_EQ(paramRangeCaptionEx(query, S("Periood"), S("ALATES"), S("LOPP"), true),
              "Periood VIGA ALGANDMETES");
    EXPECT_EQ(paramRangeCaptionEx(query, S("Periood"), S("ALGUS"), S("KUNI"), false),
              "Periood VIGA ALGANDMETES");
    // A known name whose value is a list can't be shown as text, and it gives the same error
    // caption as an unknown name.
    query.setParam(QStringLiteral("KONTO"), QVariantList{1, 2});
    EXPECT_EQ(ParamValueCaptionEx(query, S("Konto"), S("KONTO"), false), "Konto VIGA ALGANDMETES");
}

// The same through a prepared statement on a real database.
TEST_F(DatesTest, ParamCaptionsOfAPreparedStatement) {
    // Declared first so that it is destroyed last, after the query, the transaction and the
    // database that keeps its files in the folder.
    zq::test::TempFolder folder;
    zq::db::Database db = zq::test::createEmbedded(folder);
    zq::db::Transaction tr(db);
    // RDB$DATABASE is Firebird's system table with a single row, so no table has to be created.
    // The casts give the parameters a type, which the server needs when it prepares the statement.
    zq::db::Query q(tr, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE CAST(:ALATES AS DATE) <= "
                                       "CAST(:KUNI AS DATE)"));
    // The captions take a prepared Query just as they take a QueryDataSet. Nothing is executed
    // here: KUNI is left unset on purpose and must read as an open bound.
    q.prepare();
    q.setParam(QStringLiteral("ALATES"), QDate(2021, 1, 1));
    EXPECT_EQ(paramRangeCaptionEx(q, S("Periood"), S("ALATES"), S("KUNI"), false), "Periood: 01.01.2021");
    EXPECT_EQ(ParamValueCaptionEx(q, S("Periood"), S("ALATES"), false), "Periood: 01.01.2021");
    EXPECT_EQ(ParamValueCaptionEx(q, S("Ladu"), S("LADU"), false), "Ladu VIGA ALGANDMETES");
}

// Records the last text in a field of its own for each of the two setters. Labels with setText and
// labels with setCaption are served by different functions, and the separate fields show which one
// was called.
struct FakeLabel {
    QString text, caption;
    void setText(const QString& t) { text = t; }
    void setCaption(const QString& c) { caption = c; }
};

// One label is used throughout, so each check also shows that the setter replaces the text before
// it. Only ALATES has a value here. KONTO and KUNI are known but unset, and LADU is unknown.
TEST_F(ParamCaptionTest, LabelSetters) {
    query.setParam(QStringLiteral("ALATES"), QDate(2021, 1, 1));
    FakeLabel l;
    SetLabelParamRange(l, query, S("Periood"), S("ALATES"), S("KUNI"));
    EXPECT_EQ(l.text, "Periood: 01.01.2021");
    SetLabelParamRangeAll(l, query, S("Periood"), S("KONTO"), S("KUNI"));
    EXPECT_EQ(l.text, "Periood: kõik");
    SetLabelParamValueAll(l, query, S("Konto"), S("KONTO"));
    EXPECT_EQ(l.text, "Konto: kõik");
    // An empty caption is written too. If the setter skipped it, the "Konto: kõik" from the call
    // before would stay on the label.
    SetLabelParamValue(l, query, S("Konto"), S("KONTO"));
    EXPECT_EQ(l.text, "");
    SetLabelValueAll(l, S("Ladu"), S(""));
    EXPECT_EQ(l.text, "Ladu: kõik");
    SetLabelValue(l, S("Ladu"), S("PL"));
    EXPECT_EQ(l.text, "Ladu: PL");
    SetLabelRangeAll(l, S("Konto"), S(""), S(""));
    EXPECT_EQ(l.text, "Konto: kõik");
    SetLabelRange(l, S("Konto"), S("1000"), S("1999"));
    EXPECT_EQ(l.text, "Konto: 1000 kuni 1999");

    // From here on the text goes to setCaption, with the same wording rules as above.
    SetQRLabelParamValue(l, query, S("Alates"), S("ALATES"));
    EXPECT_EQ(l.caption, "Alates: 01.01.2021");
    SetQRLabelParamValueAll(l, query, S("Ladu"), S("LADU"));
    EXPECT_EQ(l.caption, "Ladu VIGA ALGANDMETES");
    // The same unset parameter serves as both bounds, which is the quickest way to an empty range.
    SetQRLabelParamRange(l, query, S("Konto"), S("KONTO"), S("KONTO"));
    EXPECT_EQ(l.caption, "");
    SetQRLabelParamRangeAll(l, query, S("Konto"), S("KONTO"), S("KONTO"));
    EXPECT_EQ(l.caption, "Konto: kõik");
    SetQRLabelValue(l, S("Ladu"), S(" PL "));
    EXPECT_EQ(l.caption, "Ladu: PL");
    SetQRLabelValueAll(l, S("Ladu"), S(""));
    EXPECT_EQ(l.caption, "Ladu: kõik");
    SetQRLabelRange(l, S("Konto"), S(""), S("1999"));
    EXPECT_EQ(l.caption, "Konto:  kuni 1999");
    SetQRLabelRangeAll(l, S("Konto"), S(""), S(""));
    EXPECT_EQ(l.caption, "Konto: kõik");
}

// The flag is kept between calls and no fixture resets it. The first check therefore holds only if
// nothing before it in the same run has left the flag off.
TEST(DesktopFont, OnAtStartAndSettable) {
    EXPECT_TRUE(desktopFontFlag());
    setDesktopFontFlag(false);
    EXPECT_FALSE(desktopFontFlag());
    // Proves that the flag can be switched back on, and leaves it as it was at the start for tests
    // that run later.
    setDesktopFontFlag(true);
    EXPECT_TRUE(desktopFontFlag());
}

} // namespace
