// The e-document's type names, the order options' types and the text forms
// of its values.
#include "warehouse/edoc/edokument.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::edoc::EDokTyyp;

// These tests need no database: each calls conversion functions and compares the results with
// literal values, mostly from tables of cases. Type names and codes are converted both ways, an
// order option number is turned into a type, a credit flag and a caption, and amounts, dates,
// flags and bytes into their e-document text. The loops over case tables print the input when a
// check fails, so a new case needs only a new table row.
struct NameCase {
    const char* text;
    EDokTyyp type;
};

TEST(EDokTyyp, namesGiveTheirCodeInAnyCaseButUntrimmed) {
    // Letter case is ignored, but the rest must match exactly: a space on either side or an extra
    // letter as in "invoices" gives Unknown. No error is raised, so an empty text and the word
    // "unknown" end in the same value.
    const NameCase cases[] = {
        {"invoice", EDokTyyp::Invoice},  {"INVOICE", EDokTyyp::Invoice},   {"InVoIcE", EDokTyyp::Invoice},
        {"order", EDokTyyp::Order},      {"desadv", EDokTyyp::Desadv},     {"recadv", EDokTyyp::Recadv},
        {"retann", EDokTyyp::Retann},    {"DesOrder", EDokTyyp::Desorder}, {" invoice", EDokTyyp::Unknown},
        {"invoice ", EDokTyyp::Unknown}, {"invoices", EDokTyyp::Unknown},  {"unknown", EDokTyyp::Unknown},
        {"", EDokTyyp::Unknown},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(zq::edoc::EDokTyypFromText(QString::fromUtf8(c.text)), c.type) << c.text;
}

TEST(EDokTyyp, codesGiveTheirNamesAndBack) {
    // The position in this array is the numeric value of the type, from 0 for unknown to 6 for
    // desorder. Renumbering the enum breaks the test even if the names stay right.
    const char* names[] = {"unknown", "invoice", "order", "desadv", "recadv", "retann", "desorder"};
    for (int code = 0; code <= 6; ++code) {
        EXPECT_EQ(zq::edoc::EDokTyypToText(EDokTyyp(code)), QLatin1String(names[code]));
        // Only the real types are taken back from their names here; "unknown" is among the cases
        // of the test above.
        if (code > 0) {
            EXPECT_EQ(zq::edoc::EDokTyypFromText(QLatin1String(names[code])), EDokTyyp(code));
        }
    }
}

// One option number with its three expected answers. The field outgoing is the type when the
// second argument of TellOptToEDokTyyp is false, anyDirection the type when it is true.
struct OptCase {
    int tellOpt;
    EDokTyyp outgoing;
    EDokTyyp anyDirection;
    bool credit;
};

TEST(EDokTyyp, orderOptionsGiveTheTypeByDirection) {
    using T = EDokTyyp;
    // Where an option has an outgoing type, both directions agree on it; asking for any direction
    // only fills in options that send nothing, such as 1, which becomes Order. The credit flag
    // does not depend on sending: 9, 14 and 16 are credits without an outgoing type. Numbers
    // outside the known options, here -1, 26 and 1000, give Unknown and no credit.
    const OptCase cases[] = {
        {0, T::Unknown, T::Unknown, false},    {1, T::Unknown, T::Order, false},
        {2, T::Invoice, T::Invoice, false},    {3, T::Order, T::Order, false},
        {4, T::Unknown, T::Invoice, false},    {5, T::Desadv, T::Desadv, false},
        {6, T::Unknown, T::Desadv, false},     {7, T::Unknown, T::Recadv, false},
        {8, T::Invoice, T::Invoice, false},    {9, T::Unknown, T::Order, true},
        {10, T::Invoice, T::Invoice, true},    {11, T::Recadv, T::Recadv, false},
        {12, T::Unknown, T::Invoice, false},   {13, T::Order, T::Order, true},
        {14, T::Unknown, T::Invoice, true},    {15, T::Invoice, T::Invoice, true},
        {16, T::Unknown, T::Invoice, true},    {17, T::Unknown, T::Retann, false},
        {18, T::Retann, T::Retann, false},     {19, T::Invoice, T::Invoice, false},
        {20, T::Unknown, T::Invoice, false},   {21, T::Unknown, T::Unknown, false},
        {22, T::Desorder, T::Desorder, false}, {23, T::Unknown, T::Unknown, false},
        {24, T::Unknown, T::Unknown, false},   {25, T::Unknown, T::Unknown, false},
        {26, T::Unknown, T::Unknown, false},   {-1, T::Unknown, T::Unknown, false},
        {1000, T::Unknown, T::Unknown, false},
    };
    for (const OptCase& c : cases) {
        EXPECT_EQ(zq::edoc::TellOptToEDokTyyp(c.tellOpt, false), c.outgoing) << c.tellOpt;
        EXPECT_EQ(zq::edoc::TellOptToEDokTyyp(c.tellOpt, true), c.anyDirection) << c.tellOpt;
        EXPECT_EQ(zq::edoc::IsKreeditTellOpt(c.tellOpt), c.credit) << c.tellOpt;
    }
}

// Captions and e-document types are independent: option 25 has a caption although the table above
// gives it no type. Option 26 yields an empty caption and no error text.
TEST(EDokTyyp, theTransactionTypeWindowCaptions) {
    EXPECT_EQ(zq::edoc::TellOptCaption(0), QStringLiteral("Ei"));
    EXPECT_EQ(zq::edoc::TellOptCaption(2), QStringLiteral("Müügitell.tarne (arve-stl)"));
    EXPECT_EQ(zq::edoc::TellOptCaption(22), QStringLiteral("Tarnekorraldus"));
    EXPECT_EQ(zq::edoc::TellOptCaption(25), QStringLiteral("M.ettem.arve.laek.summale"));
    EXPECT_EQ(zq::edoc::TellOptCaption(26), QString());
}

struct AmountCase {
    const char* value;
    const char* text;
};

TEST(EDokValueForms, amountsRoundHalfAwayToTwoPlacesWithoutTrailingZeros) {
    // 0.125 becomes 0.13 and -0.125 becomes -0.13, so a half moves away from zero on both sides.
    // -0.001 rounds to a plain 0 without a minus sign. Zeros are dropped only after the decimal
    // point: 12.50 turns into 12.5, but 20 stays 20.
    const AmountCase cases[] = {
        {"12.50", "12.5"},   {"12.00", "12"},   {"1234567.891", "1234567.89"},
        {"-3.456", "-3.46"}, {"0.125", "0.13"}, {"-0.125", "-0.13"},
        {"0", "0"},          {"-0.001", "0"},   {"20", "20"},
        {"5.5", "5.5"},      {"0.1", "0.1"},    {"-1000000", "-1000000"},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(zq::edoc::EDokAmount(zq::Decimal::fromString(QString::fromLatin1(c.value))),
                  QLatin1String(c.text))
            << c.value;
}

TEST(EDokValueForms, datesTimesAndFlags) {
    EXPECT_EQ(zq::edoc::EDokDate(QDate(2026, 3, 5)), QStringLiteral("2026-03-05"));
    // An invalid date gives an empty text and no placeholder date.
    EXPECT_EQ(zq::edoc::EDokDate(QDate()), QString());
    // Single digits are padded to two places, and neither fractions of a second nor a time zone
    // follow the seconds.
    EXPECT_EQ(zq::edoc::EDokDateTime(QDateTime(QDate(2026, 12, 1), QTime(7, 5, 9))),
              QStringLiteral("2026-12-01T07:05:09"));
    EXPECT_EQ(zq::edoc::EDokDateTime(QDateTime(QDate(2026, 12, 1), QTime(23, 59, 0))),
              QStringLiteral("2026-12-01T23:59:00"));
    EXPECT_EQ(zq::edoc::EDokFlag(true), QStringLiteral("YES"));
    EXPECT_EQ(zq::edoc::EDokFlag(false), QStringLiteral("NO"));
}

TEST(EDokValueForms, base64BreaksLinesAfterEverySeventySixCharacters) {
    // 57 bytes make exactly 76 base64 characters (57 / 3 * 4). With CR LF the result is 78 long,
    // so a full line gets its break even when nothing follows it.
    const QByteArray b57 = zq::edoc::EDokBase64(QByteArray(57, 'x'));
    EXPECT_EQ(b57.size(), 78);
    EXPECT_EQ(b57.left(76), QByteArray(57, 'x').toBase64());
    EXPECT_TRUE(b57.endsWith("\r\n"));

    // One byte more starts a second line: 76 characters, the break, then a padded group of 4. A
    // line shorter than 76 has no break after it.
    const QByteArray b58 = zq::edoc::EDokBase64(QByteArray(58, 'x'));
    EXPECT_EQ(b58.size(), 76 + 2 + 4);
    EXPECT_EQ(b58.mid(76, 2), QByteArray("\r\n"));
    EXPECT_EQ(b58.mid(78), QByteArray(58, 'x').toBase64().mid(76));
    EXPECT_FALSE(b58.endsWith("\r\n"));

    // Empty input gives empty output, without a lone line break.
    EXPECT_EQ(zq::edoc::EDokBase64(QByteArray()), QByteArray());
    EXPECT_EQ(zq::edoc::EDokBase64(QByteArray("ab")), QByteArray("YWI="));
    // 114 bytes are two full lines of 57 bytes each, both with their own break, hence twice 78.
    const QByteArray two = zq::edoc::EDokBase64(QByteArray(114, '\0'));
    EXPECT_EQ(two.size(), 2 * 78);
    EXPECT_EQ(two.mid(76, 2), QByteArray("\r\n"));
}

} // namespace
} // namespace zq::test
