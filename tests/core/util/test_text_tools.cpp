/*
 * Runs the text helpers and the locale lookups on literal inputs and compares the results with
 * values written beside them. Digits, addresses and locale ids go through tables whose rows hold
 * an input and its expected outputs; the rest are single calls. Several helpers hand results back
 * through references or pointers, so what such a variable held before the call matters too.
 * No-break spaces are written as escapes, since on screen they cannot be told from plain ones.
 */
#include "core/util/locale_codepage.h"
#include "core/util/text_tools.h"

#include "tests/support/error_of.h"

#include <gtest/gtest.h>

namespace {

using namespace zq::util;
using zq::test::ErrorOf;

// A code or id as the pickers read it: digits of any script and nothing
// else, never an empty text; IsAllDigits beside it takes only 0-9 and "".
TEST(TextTools, IsDigitsOnlyTakesDigitsAloneAndNeverAnEmptyText) {
    // The two expectations part in just two rows, the empty text and the Arabic-Indic digits;
    // everywhere else both functions must agree.
    const struct {
        QString text;
        bool digitsOnly;
        bool allAsciiDigits;
    } cases[] = {
        {QString(), false, true},
        {QStringLiteral("0"), true, true},
        {QStringLiteral("0123"), true, true},
        {QStringLiteral("12 3"), false, false},
        {QStringLiteral(" 12"), false, false},
        {QStringLiteral("-1"), false, false},
        {QStringLiteral("1,5"), false, false},
        {QStringLiteral("12a"), false, false},
        {QStringLiteral("\u0661\u0662"), true, false}, // Arabic-Indic one, two
        {QStringLiteral("\u00B2"), false, false},      // superscript two is no decimal digit
    };
    for (const auto& c : cases) {
        // A failed bool comparison prints only true and false, so the trace adds the text that
        // caused it.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(isDigitsOnly(c.text), c.digitsOnly);
        EXPECT_EQ(IsAllDigits(c.text), c.allAsciiDigits);
    }
}

TEST(TextTools, DigitsJoinPadAndWhitespace) {
    EXPECT_TRUE(IsAllDigits(QString()));
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12 3")));
    EXPECT_EQ(AppendWithSeparator(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(", ")),
              QStringLiteral("a, b"));
    // The separator goes only between two non-empty parts, so a list can be built from an empty
    // start without a leading comma.
    EXPECT_EQ(AppendWithSeparator(QString(), QStringLiteral("b"), QStringLiteral(", ")), QStringLiteral("b"));
    EXPECT_EQ(AppendWithSeparator(QStringLiteral("a"), QString(), QStringLiteral(", ")), QStringLiteral("a"));
    // The last flag picks the side of the fill: true puts the two missing blanks in front, false
    // behind.
    EXPECT_EQ(PadToWidth(QStringLiteral("ab"), 4, true), QStringLiteral("  ab"));
    EXPECT_EQ(PadToWidth(QStringLiteral("ab"), 4, false), QStringLiteral("ab  "));
    // A text wider than the field is cut to its first characters, unless a message is passed as
    // below; then the same input raises that message instead.
    EXPECT_EQ(PadToWidth(QStringLiteral("abcdef"), 4, true), QStringLiteral("abcd"));
    EXPECT_EQ(ErrorOf([] { PadToWidth(QStringLiteral("abcdef"), 4, false, QStringLiteral("Liiga pikk")); }),
              "Liiga pikk");
    const QString messy = QStringLiteral(" \u00A0a\t  b\r\nc \u00A0");
    EXPECT_EQ(RemoveWhitespace(messy), QStringLiteral("abc"));
    // The first flag folds inner runs, so a tab and two blanks, or a CR LF pair, become one blank.
    // The second trims the end and the third the start, as the next two calls show one at a time.
    EXPECT_EQ(TrimWhitespaceEx(messy, true, true, true), QStringLiteral("a b c"));
    EXPECT_EQ(TrimWhitespaceEx(messy, false, true, false), QStringLiteral(" \u00A0a\t  b\r\nc"));
    EXPECT_EQ(TrimWhitespaceEx(messy, false, false, true), QStringLiteral("a\t  b\r\nc \u00A0"));
}

TEST(TextTools, NamesMailListsAndReplacing) {
    QString first, last;
    SplitNameAtLastSpace(QStringLiteral("Mari Liis Tamm"), first, last);
    EXPECT_EQ(first, QStringLiteral("Mari Liis"));
    EXPECT_EQ(last, QStringLiteral("Tamm"));
    // A blank at the very start does not split: the whole text stays the first name, blank
    // included. The last name must be emptied, as it still holds Tamm from the call before.
    SplitNameAtLastSpace(QStringLiteral(" Tamm"), first, last);
    EXPECT_EQ(first, QStringLiteral(" Tamm"));
    EXPECT_EQ(last, QString());
    SplitNameAtLastSpace(QStringLiteral("Jaan\u00A0Kask"), first, last);
    EXPECT_EQ(last, QStringLiteral("Kask"));

    EXPECT_EQ(NormalizeEmailList(QStringLiteral("a@x.ee; B@y.ee,A@X.EE  c@z.ee;;")),
              QStringLiteral("a@x.ee, B@y.ee, c@z.ee"));

    QString text = QStringLiteral("<#PER_ALG#> kuni <#per_alg#>");
    // True ignores case, so both spellings are found. The new text contains the old one, so the
    // search must go on behind what it inserted or it would never end.
    ReplaceAll(text, QStringLiteral("<#PER_ALG#>"), QStringLiteral("x<#PER_ALG#>"), true);
    EXPECT_EQ(text, QStringLiteral("x<#PER_ALG#> kuni x<#PER_ALG#>"));
    ReplaceAll(text, QStringLiteral("X"), QStringLiteral("y"), false);
    EXPECT_EQ(text, QStringLiteral("x<#PER_ALG#> kuni x<#PER_ALG#>"));
    ReplaceAll(text, QStringLiteral("A"), QStringLiteral("aa"), false);
    EXPECT_EQ(text, QStringLiteral("x<#PER_aaLG#> kuni x<#PER_aaLG#>"));
}

TEST(TextTools, AddressesSplitIntoTheirParts) {
    struct Case {
        const char* address;
        const char* street;
        const char* city;
        const char* county;
        const char* postal;
    };
    // The postal code is picked out wherever it stands after the street. Of the parts left, the
    // last is the county and the one before it the city, so a lone Tartu is a county. In the last
    // row the closing comma adds nothing, 51003, Tartumaa and Tartu are taken off, and both
    // remaining parts form the street.
    const Case cases[] = {
        {"Pikk 1, Tartu, Tartu maakond, 51003", "Pikk 1", "Tartu", "Tartu maakond", "51003"},
        {"Pikk 1, Tartu", "Pikk 1", "", "Tartu", ""},
        {"Pikk 1", "Pikk 1", "", "", ""},
        {"Pikk 1, 51003", "Pikk 1", "", "", "51003"},
        {"Pikk 1, Tartu, 51003, Tartu maakond", "Pikk 1", "Tartu", "Tartu maakond", "51003"},
        {"Pikk 1, korter 2, Tartu, Tartumaa, 51003,", "Pikk 1, korter 2", "Tartu", "Tartumaa", "51003"},
    };
    for (const Case& c : cases) {
        // Fresh strings for each row, so a part that is missing cannot pass with a value from the
        // row before.
        QString city, county, postal;
        EXPECT_EQ(SplitAddressText(QString::fromUtf8(c.address), &city, &county, &postal),
                  QString::fromUtf8(c.street))
            << c.address;
        EXPECT_EQ(city, QString::fromUtf8(c.city)) << c.address;
        EXPECT_EQ(county, QString::fromUtf8(c.county)) << c.address;
        EXPECT_EQ(postal, QString::fromUtf8(c.postal)) << c.address;
    }
    // A null pointer only means that the part is not wanted; Tartu is still taken off the street.
    EXPECT_EQ(SplitAddressText(QStringLiteral("Pikk 1, Tartu"), nullptr, nullptr, nullptr),
              QStringLiteral("Pikk 1"));
    EXPECT_EQ(CodePageToCharset(1257), 186);
    EXPECT_EQ(CodePageToCharset(1252), 0);
    EXPECT_EQ(CodePageToCharset(65001), 1);
}

TEST(TextTools, LocaleIdsGiveTheirCodePages) {
    struct Case {
        int lcid;
        int codePage;
        const char* name;
    };
    // The low ten bits of an id give the language, but they do not settle the code page: 1028 and
    // 2052 are both Chinese, with 950 and 936. The two English ids, 1033 and 2057, do share 1252.
    const Case cases[] = {
        {1061, 1257, "Estonian"}, {1033, 1252, "English"}, {2057, 1252, "English"},
        {1049, 1251, "Russian"},  {1062, 1257, "Latvian"}, {1063, 1257, "Lithuanian"},
        {1045, 1250, "Polish"},   {1041, 932, "Japanese"}, {2052, 936, "Chinese"},
        {1028, 950, "Chinese"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocaleAnsiCodePage(c.lcid), c.codePage) << c.lcid;
        int cp = 0;
        QString name;
        EXPECT_TRUE(GetLanguageInfo(c.lcid, cp, name)) << c.lcid;
        EXPECT_EQ(cp, c.codePage);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
    }
    EXPECT_EQ(LocaleAnsiCodePage(0), -1);
    EXPECT_EQ(LocaleAnsiCodePage(0x3FF), -1);
    int cp = 0;
    // Starts non-empty to show that a failed lookup clears the name. The code page differs: it
    // comes back positive even then, so only the return value tells that the id is unknown.
    QString name = QStringLiteral("x");
    EXPECT_FALSE(GetLanguageInfo(0, cp, name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_GT(cp, 0);
}

} // namespace
