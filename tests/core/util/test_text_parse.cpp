/*
 * Checks the parsers that turn typed text into numbers, dates and times, and the helpers for month
 * names, list splitting, company names and message placeholders. Raising parsers are compared by
 * message through ErrorOf, and the Is... and tryParse... forms are run on similar input to show
 * where they differ, above all on empty text. Separators, date order and month names come from
 * shared format settings; one fixture replaces these for its tests and restores them. The last
 * test covers the variant that reports through a dialog instead of raising.
 */
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

#include <string>

using namespace zq::util;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

using zq::test::ErrorOf;

TEST(TextToInt, DropsBlanksApostrophesAndThousandSeparators) {
    // Empty and blank text count as 0 rather than as an error. The no-break space is written as
    // two UTF-8 bytes, and the literal is split after it because the following digits would be
    // read as part of the hex escape.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"   ", 0},
        {"12", 12},
        {"-12", -12},
        {"+5", 5},
        {"1 234", 1234},
        {"1'234", 1234},
        {"1\xC2\xA0"
         "234",
         1234},
        {" 7 ", 7},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TextToInt(U(text)), value) << text;
}

TEST(TextToInt, BadTextRaisesTheMessageWithTheText) {
    // 2147483648 is one past the largest int and must be refused, not wrapped. Each message ends
    // with the text as it was typed.
    for (const char* bad : {"12a", "1.5", "1,5", "--1", "2147483648", "x"})
        EXPECT_EQ(ErrorOf([&] { TextToInt(U(bad)); }), std::string("Sobimatu väärtus täisarvule: ") + bad);
}

TEST(IsIntegerText, DigitsOnlyAfterCleaning) {
    // Not the same rule as TextToInt: a minus sign is refused here though TextToInt reads -12, and
    // empty text passes.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"12", true},
        {"1 2\t3\r\n", true},
        {"1'000", true},
        {"1\xC2\xA0"
         "000",
         true},
        {"-1", false},
        {"1,5", false},
        {"1.5", false},
        {"a", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(IsIntegerText(U(text)), ok) << text;
}

TEST(TextToFloat, CommaOrPointIsTheDecimalSeparator) {
    const std::pair<const char*, double> cases[] = {
        {"", 0.0},      {"1,5", 1.5},        {"1.5", 1.5},    {"1 000,25", 1000.25},
        {"-0,5", -0.5}, {"1'234.5", 1234.5}, {"1e3", 1000.0}, {",5", 0.5},
        {"7", 7.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_DOUBLE_EQ(TextToFloat(U(text)), value) << text;
        // Empty text converts to 0.0 but is not a number for the check, so the expected answer is
        // false just for the empty row.
        EXPECT_EQ(IsFloatText(U(text)), *text != '\0') << text;
    }
    // "inf" and "nan" are refused although common number parsers accept them, and a second decimal
    // separator is an error, not a thousand separator.
    for (const char* bad : {"1,2,3", "abc", "1.2.3", "1,5€", "inf", "nan"}) {
        EXPECT_EQ(ErrorOf([&] { TextToFloat(U(bad)); }),
                  std::string("Sobimatu väärtus float arvule: ") + bad);
        EXPECT_FALSE(IsFloatText(U(bad))) << bad;
    }
}

TEST(Dates, AnyTypedSeparatorIsAccepted) {
    // A date typed without a year belongs to the current one, so this expected value is computed
    // at run time.
    const int year = QDate::currentDate().year();
    const std::pair<const char*, QDate> cases[] = {
        {"1.2.2024", {2024, 2, 1}}, {"01/02/2024", {2024, 2, 1}}, {"1-2-2024", {2024, 2, 1}},
        {"1:2:2024", {2024, 2, 1}}, {"1,2,2024", {2024, 2, 1}},   {" 29.02.2024 ", {2024, 2, 29}},
        {"1.2.24", {2024, 2, 1}},   {"1.2", {year, 2, 1}},        {"31.12.1999", {1999, 12, 31}},
    };
    for (const auto& [text, date] : cases) {
        EXPECT_EQ(ParseDateText(U(text)), date) << text;
        EXPECT_TRUE(IsDateText(U(text))) << text;
    }
    // Impossible days, empty parts, a fourth part and a five-digit year all fail, and so does a
    // lone day number.
    for (const char* bad : {"29.02.2023", "32.1.2024", "1.13.2024", "abc", "1..2024", "1.2.2024.5", "1", "",
                            "1.2.20245", "a.2.2024"})
        EXPECT_FALSE(IsDateText(U(bad))) << bad;
}

TEST(Dates, TwoDigitYearsFallInAHundredYearWindow) {
    const int year = QDate::currentDate().year();
    const int oldest = year - 50; // the window of the default settings
    const auto yy = [](int y) { return QString::number(y % 100).rightJustified(2, u'0'); };
    // With 2024 as the current year the window runs from 1974 to 2073: "74" gives 1974, while "73"
    // would fall before it and becomes 2073, the oldest year plus 99. The padding keeps two digits
    // for years such as 2005.
    EXPECT_EQ(ParseDateText(QStringLiteral("1.1.") + yy(oldest)).year(), oldest);
    EXPECT_EQ(ParseDateText(QStringLiteral("1.1.") + yy(oldest - 1)).year(), oldest + 99);
}

TEST(Dates, ParseDateTextGivesNullForEmptyAndRaisesOtherwise) {
    // Empty or blank text means no date and raises nothing, although IsDateText rejects the empty
    // text.
    EXPECT_TRUE(ParseDateText(QString()).isNull());
    EXPECT_TRUE(ParseDateText(QStringLiteral("  ")).isNull());
    EXPECT_EQ(ErrorOf([] { ParseDateText(QStringLiteral("30.2.2024")); }),
              "'30.2.2024' ei ole sobiv kuupäeva formaat");
}

TEST(Times, HoursMinutesAndSeconds) {
    const std::pair<const char*, QTime> cases[] = {
        {"8:30", {8, 30}}, {"8.30.15", {8, 30, 15}}, {"23-59", {23, 59}}, {"0,0", {0, 0}}, {" 7/5 ", {7, 5}},
    };
    for (const auto& [text, time] : cases) {
        // Stops the test before the result is dereferenced, which an empty one would not allow.
        ASSERT_TRUE(tryParseTimeText(U(text))) << text;
        EXPECT_EQ(*tryParseTimeText(U(text)), time) << text;
        EXPECT_TRUE(IsTimeText(U(text))) << text;
    }
    // A bare hour is not a time here, and a fourth part, a three-digit hour or a value of 60 is
    // refused.
    for (const char* bad : {"24:00", "8", "8:60", "8:30:60", "a:b", "", "8:30:15:1", "123:00"})
        EXPECT_FALSE(IsTimeText(U(bad))) << bad;
}

TEST(DateTimes, ADateOptionallyFollowedByATime) {
    EXPECT_EQ(*tryParseDateTimeText(QStringLiteral("1.2.2024 8:30")),
              QDateTime(QDate(2024, 2, 1), QTime(8, 30)));
    EXPECT_EQ(*tryParseDateTimeText(QStringLiteral("1-2-2024   8.30.15")),
              QDateTime(QDate(2024, 2, 1), QTime(8, 30, 15)));
    // Without a time part the result is midnight.
    EXPECT_EQ(*tryParseDateTimeText(QStringLiteral("1.2.2024")), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    // A bad time spoils the whole text instead of falling back to the date, and a time alone is
    // not enough.
    for (const char* bad : {"1.2.2024 x", "1.2.2024 8:30 x", "8:30", "", "30.2.2024 8:00"})
        EXPECT_FALSE(IsDateTimeText(U(bad))) << bad;
}

TEST(MonthNames, ReplaceTheFirstOccurrenceOfEachName) {
    // Each name is replaced once, so the second "jaan" stays. Case is ignored, also for the Ä in
    // the next check.
    EXPECT_EQ(ReplaceMonthNames(QStringLiteral("jaan jaan veebr")), QStringLiteral("1 jaan 2"));
    EXPECT_EQ(ReplaceMonthNames(U("1.MÄRTS")), QStringLiteral("1.3"));
    EXPECT_EQ(ReplaceMonthNames(QStringLiteral("5 Dets 2024")), QStringLiteral("5 12 2024"));
    EXPECT_EQ(ReplaceMonthNames(QStringLiteral("12.05.2024")), QStringLiteral("12.05.2024"));
}

TEST(MonthNames, DatesWithMonthNames) {
    // A month name may be surrounded by points, blanks or dashes, and two-digit years work here
    // too: "15 dets 23" is 15.12.2023.
    const std::pair<const char*, QDate> cases[] = {
        {"5.jaan.2024", {2024, 1, 5}}, {"5. MÄRTS 2024", {2024, 3, 5}}, {"15 dets 23", {2023, 12, 15}},
        {"5.1.2024", {2024, 1, 5}},    {"1-juuli-2020", {2020, 7, 1}},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(ParseDateWithMonthNames(U(text)), date) << text;
    EXPECT_TRUE(ParseDateWithMonthNames(QString()).isNull());
    // The message quotes the text as typed, even though its month was looked up by name.
    EXPECT_EQ(ErrorOf([] { ParseDateWithMonthNames(QStringLiteral("5 xyz 2024")); }),
              "'5 xyz 2024' ei ole sobiv kuupäeva formaat");
}

TEST(NormalizeTimeText, SeparatorsAndBareHours) {
    // Points, dashes, slashes and commas all become the time separator of the settings. A bare
    // hour gains ":00", while empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"8.30", "8:30"}, {"8-30", "8:30"}, {"8/30,15", "8:30:15"},
        {"14", "14:00"},  {"", ""},         {"8:30", "8:30"},
    };
    for (const auto& [text, normal] : cases)
        EXPECT_EQ(NormalizeTimeText(U(text)), U(normal)) << text;
}

TEST(SplitToStrings, DropsEmptyPartsAndTakesBothArgumentOrders) {
    QStringList list{QStringLiteral("stale")};
    // The last argument is the position to start from, counted from 1. The empty parts between
    // ";;" and after the final comma are dropped.
    SplitToStrings(QStringLiteral("a,b;;c,"), list, QStringLiteral(",;"), false, 1);
    EXPECT_EQ(list, (QStringList{"a", "b", "c"}));
    SplitToStrings(QStringLiteral("a,b;;c,"), list, QStringLiteral(",;"), true, 1);
    EXPECT_EQ(list, (QStringList{"A", "B", "C"}));
    // Starting at 2 skips the x.
    SplitToStrings(QStringLiteral("xa,b"), list, QStringLiteral(","), false, 2);
    EXPECT_EQ(list, (QStringList{"a", "b"}));
    // Same start, but with the flag that turns the parts to upper case. The types of the last two
    // arguments select the order, so the number and the bool must not be written as each other.
    SplitToStrings(QStringLiteral("xa,b"), list, QStringLiteral(","), 2, true);
    EXPECT_EQ(list, (QStringList{"A", "B"}));
    SplitToStrings(QString(), list, QStringLiteral(","), false, 1);
    EXPECT_TRUE(list.isEmpty());
}

// Expected parts of a company name: a legal form before or after the core. In the rows below the
// person type is -1 when no form is found, 2 when the name ends in FIE or its long form, and
// otherwise 0.
struct NameSplit {
    const char* name;
    bool found;
    const char* prefix;
    const char* core;
    const char* legalForm;
    int personType;
};

class SplitsName : public ::testing::TestWithParam<NameSplit> {};

TEST_P(SplitsName, ByTheLegalFormTable) {
    const NameSplit& c = GetParam();
    // The outputs start with junk so that a split that finds nothing is also seen to overwrite
    // them.
    QString prefix = QStringLiteral("x"), form = QStringLiteral("x"), core;
    int type = 99;
    EXPECT_EQ(SplitFirNimi(U(c.name), prefix, form, type, core), c.found);
    EXPECT_EQ(prefix, U(c.prefix));
    EXPECT_EQ(core, U(c.core));
    EXPECT_EQ(form, U(c.legalForm));
    EXPECT_EQ(type, c.personType);
    // The short form has to agree with the full split.
    EXPECT_EQ(FirNimiIsikuTyyp(U(c.name)), c.personType);
}

// A form counts only as a whole word in its listed case: "ASTRA" and "oü" don't match. It also
// needs a name beside it, so "AS" alone is the core. With forms at both ends the last decides the
// type: "MTÜ Abi FIE" gives 2. Commas and blanks next to the form are dropped, and forms of
// several words are taken whole, as in "GmbH & Co. KG".
INSTANTIATE_TEST_SUITE_P(
    Names, SplitsName,
    ::testing::Values(NameSplit{"Näide OÜ", true, "", "Näide", "OÜ", 0},
                      NameSplit{"AS Tallinna Vesi", true, "AS", "Tallinna Vesi", "", 0},
                      NameSplit{"Jaan Tamm FIE", true, "", "Jaan Tamm", "FIE", 2},
                      NameSplit{"Jaan Tamm füüsilisest isikust ettevõtja", true, "", "Jaan Tamm",
                                "füüsilisest isikust ettevõtja", 2},
                      NameSplit{"Mets ja Puu Osaühing", true, "", "Mets ja Puu", "Osaühing", 0},
                      NameSplit{"Osaühing Mets", true, "Osaühing", "Mets", "", 0},
                      NameSplit{"Firma, AS", true, "", "Firma", "AS", 0},
                      NameSplit{"  Näide   MTÜ  ", true, "", "Näide", "MTÜ", 0},
                      NameSplit{"MTÜ Abi FIE", true, "MTÜ", "Abi", "FIE", 2},
                      NameSplit{"Nokia OYJ", true, "", "Nokia", "OYJ", 0},
                      NameSplit{"Siemens GmbH & Co. KG", true, "", "Siemens", "GmbH & Co. KG", 0},
                      NameSplit{"Polmar Sp. z o.o.", true, "", "Polmar", "Sp. z o.o.", 0},
                      NameSplit{"ООО Ромашка", true, "ООО", "Ромашка", "", 0},
                      NameSplit{"Tamm", false, "", "Tamm", "", -1}, NameSplit{"AS", false, "", "AS", "", -1},
                      NameSplit{"ASTRA", false, "", "ASTRA", "", -1},
                      NameSplit{"Näide oü", false, "", "Näide oü", "", -1},
                      NameSplit{"", false, "", "", "", -1}));

// The separators are settings, not the operating system's locale.
class OtherSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything is replaced, because the settings are shared and other tests in
        // this program expect the defaults.
        saved = getFormatSettings();
        FormatSettings s;
        s.dateSeparator = u'/';
        s.shortDateFormat = QStringLiteral("MM/dd/yyyy");
        s.timeSeparator = u'.';
        s.thousandSeparator = u',';
        s.decimalSeparator = u'.';
        s.shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        setFormatSettings(s);
    }
    // Runs even after a failed assertion in the test body, so the changed settings don't reach the
    // next test.
    void TearDown() override { setFormatSettings(saved); }
    FormatSettings saved;
};

TEST_F(OtherSettings, ParsersFollowTheSettings) {
    // The month-first format makes this 1 February, and the point is still accepted although the
    // separator is now a slash.
    EXPECT_EQ(ParseDateText(QStringLiteral("02.01.2024")), QDate(2024, 2, 1));
    EXPECT_EQ(ParseDateText(QStringLiteral("2/1")), QDate(QDate::currentDate().year(), 2, 1));
    EXPECT_EQ(NormalizeTimeText(QStringLiteral("8:30")), QStringLiteral("8.30"));
    // The comma is the thousand separator under these settings and is dropped.
    EXPECT_EQ(TextToInt(QStringLiteral("1,234")), 1234);
    EXPECT_TRUE(IsIntegerText(QStringLiteral("1,234")));
    EXPECT_EQ(ParseDateWithMonthNames(QStringLiteral("Mar 5 2024")), QDate(2024, 3, 5));
    // The Estonian names are gone from the settings, so the text passes through unchanged.
    EXPECT_EQ(ReplaceMonthNames(QStringLiteral("jaan")), QStringLiteral("jaan"));
}

TEST(FormatMessage, FillsPlaceholdersInOrder) {
    EXPECT_EQ(
        FormatMessage(QStringLiteral("'%s' ei ole sobiv %s"), {QStringLiteral("x"), QStringLiteral("y")}),
        QStringLiteral("'x' ei ole sobiv y"));
    // A placeholder without an argument stays in the text, and a surplus argument is ignored, as
    // the next check shows.
    EXPECT_EQ(FormatMessage(QStringLiteral("%s and %s"), {QStringLiteral("one")}),
              QStringLiteral("one and %s"));
    EXPECT_EQ(FormatMessage(QStringLiteral("no placeholder"), {QStringLiteral("z")}),
              QStringLiteral("no placeholder"));
}

} // namespace

#include "core/util/scripted_user_dialogs.h"

namespace {

TEST(CheckDateText, ShowsTheErrorThroughTheInstalledDialogs) {
    ScriptedUserDialogs dialogs;
    // Declared after the dialogs it refers to, so it is destroyed before them.
    UserDialogsScope scope(dialogs);
    EXPECT_TRUE(CheckDateText(QStringLiteral("21.12.2026"), QStringLiteral("Alguskuupäev")));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // A bad date gives false and one message, built from the caption and the typed text; nothing
    // is raised to the caller.
    EXPECT_FALSE(CheckDateText(QStringLiteral("32.13.2026"), QStringLiteral("Alguskuupäev")));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Alguskuupäev 32.13.2026 ei ole sobiv Kuupäev")});
}

} // namespace
