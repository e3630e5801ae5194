// Scanned GS1 element strings: fixed and variable elements, separators,
// dates, plain item numbers with right and wrong check digits, and texts cut
// short.

#include "warehouse/items/gs1decoder.h"

#include <gtest/gtest.h>

namespace {

using zq::items::DecodeGS1;
using zq::items::DecodeGS1Struct;
using zq::items::GetGS1Gtin;
using zq::items::GS1Decoder;
using zq::items::GSstruct;

// The tests join elements with this character, because a variable-length element such as batch 10
// runs on until a separator or the end of the text.
const QString kSep(QChar(0x00CA));
const QString kSepLower(QChar(0x00EA));

// The result must be true for every text passed here, including undecodable and empty ones; what
// could not be read shows up only as an add_code line.
QStringList decode(const QString& text, bool plainNumber = false) {
    QStringList lines;
    EXPECT_TRUE(DecodeGS1(text, lines, plainNumber));
    return lines;
}

TEST(GS1Decoder, TheTableHasEveryIdentifierOnce) {
    GS1Decoder decoder;
    EXPECT_EQ(decoder.table().size(), 104u);
    EXPECT_EQ(decoder.table().front()->aiCode, QStringLiteral("00"));
    EXPECT_EQ(decoder.table().back()->aiCode, QStringLiteral("90"));
    QStringList codes;
    for (const auto& entry : decoder.table()) {
        // The check has to come before the append, otherwise each code would find itself in the
        // list.
        EXPECT_FALSE(codes.contains(entry->aiCode)) << entry->aiCode.toStdString();
        codes << entry->aiCode;
        // The stored length must match the identifier's own text, so "00" needs aiLength 2.
        EXPECT_EQ(entry->aiCode.size(), entry->aiLength) << entry->aiCode.toStdString();
    }
}

// A fixed element ends by its length: 01 takes exactly 14 digits, so the 10 of a batch may follow
// at once. It does not consume a separator, so one standing there makes the whole rest an add_code
// line, separator included. An element cut short also goes there whole, with its identifier.
TEST(GS1Decoder, ElementStringsBecomeLines) {
    // For the plain code 4006381333931 the first twelve digits, weighted 1 and 3 in turn, sum to
    // 89, so the check digit is 1 and the shortcut accepts it. The number keeps its 13 digits and
    // is not padded to 14. Ending in 2 it fails the check and stays undecoded.
    const struct {
        const char* name;
        QString text;
        bool plainNumber;
        QStringList lines;
    } cases[] = {
        {"item number", QStringLiteral("0104006381333931"), false, {QStringLiteral("01=04006381333931")}},
        {"item number and a batch without separator",
         QStringLiteral("0104006381333931") + QStringLiteral("10ABC"),
         false,
         {QStringLiteral("01=04006381333931"), QStringLiteral("10=ABC")}},
        {"batch, separator, expiry date",
         QStringLiteral("10ABC") + kSep + QStringLiteral("17251231"),
         false,
         {QStringLiteral("10=ABC"), QStringLiteral("17=251231")}},
        {"the lower-case separator also separates",
         QStringLiteral("10ABC") + kSepLower + QStringLiteral("17251231"),
         false,
         {QStringLiteral("10=ABC"), QStringLiteral("17=251231")}},
        {"the ASCII group separator is data of a variable element",
         QStringLiteral("10AB") + QChar(0x1D) + QStringLiteral("17251231"),
         false,
         {QStringLiteral("10=AB") + QChar(0x1D) + QStringLiteral("17251231")}},
        {"a measure keeps its decimal digit",
         QStringLiteral("3102001250"),
         false,
         {QStringLiteral("3102=001250")}},
        {"an unknown identifier", QStringLiteral("99ABC"), false, {QStringLiteral("add_code=99ABC")}},
        {"a fixed element cut short", QStringLiteral("01123"), false, {QStringLiteral("add_code=01123")}},
        {"a separator after a fixed element",
         QStringLiteral("0104006381333931") + kSep + QStringLiteral("10ABC"),
         false,
         {QStringLiteral("01=04006381333931"), QStringLiteral("add_code=") + kSep + QStringLiteral("10ABC")}},
        {"one character", QStringLiteral("7"), false, {QStringLiteral("add_code=7")}},
        {"one character left over is dropped",
         QStringLiteral("17251231") + QStringLiteral("9"),
         false,
         {QStringLiteral("17=251231")}},
        {"a symbology prefix is not recognised",
         QStringLiteral("]C1010400638133393"),
         false,
         {QStringLiteral("add_code=]C1010400638133393")}},
        {"without the shortcut a plain code is read as elements",
         QStringLiteral("1012345678905"),
         false,
         {QStringLiteral("10=12345678905")}},
        {"with the shortcut a valid plain code is an item number",
         QStringLiteral("4006381333931"),
         true,
         {QStringLiteral("01=4006381333931")}},
        {"with the shortcut a wrong check digit stays undecoded",
         QStringLiteral("4006381333932"),
         true,
         {QStringLiteral("add_code=4006381333932")}},
        {"nothing", QString(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.text, c.plainNumber), c.lines);
    }
}

// One decoder object reads two texts into the same list. The line already there must survive, and
// nothing of the first text may turn up again with the second.
TEST(GS1Decoder, DecodingAppendsAndStartsAfresh) {
    GS1Decoder decoder;
    QStringList lines{QStringLiteral("before")};
    decoder.Decode(QStringLiteral("10ABC"), lines, false);
    decoder.Decode(QStringLiteral("17251231"), lines, false);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("before"), QStringLiteral("10=ABC"), QStringLiteral("17=251231")}));
}

// Without an 01 element the answer is the undecoded text, as with 99ABC or the plain code with a
// wrong check digit. A text that decodes fully but holds no item number, such as 10ABC, gives an
// empty string.
TEST(GS1Decoder, TheItemNumberOfAText) {
    const struct {
        QString text;
        bool plainNumber;
        const char* gtin;
    } cases[] = {
        {QStringLiteral("0104006381333931") + QStringLiteral("10ABC"), false, "04006381333931"},
        {QStringLiteral("0104006381333931"), false, "04006381333931"},
        {QStringLiteral("4006381333931"), true, "4006381333931"},
        {QStringLiteral("4006381333932"), true, "4006381333932"},
        {QStringLiteral("99ABC"), false, "99ABC"},
        {QStringLiteral("10ABC"), false, ""},
        {QStringLiteral("10ABC") + kSep + QStringLiteral("17251231"), false, ""},
    };
    // QString compares a null string and an empty one as equal, so the rows with "" accept either.
    for (const auto& c : cases)
        EXPECT_EQ(GetGS1Gtin(c.text, c.plainNumber), QLatin1String(c.gtin)) << c.text.toStdString();
}

TEST(GS1Decoder, WhatAStockRowTakes) {
    GSstruct s;
    // Old values are put in first, so the checks below show that decoding overwrites them.
    s.itemNumber = QStringLiteral("vana");
    s.productionDateSet = true;
    // Elements 01 and 11 have fixed lengths and need no separator; the batch does, or it would
    // swallow the 17 and its date.
    DecodeGS1Struct(QStringLiteral("0104006381333931") + QStringLiteral("11240115") +
                        QStringLiteral("10ABC") + kSep + QStringLiteral("17251231"),
                    false, s);
    EXPECT_EQ(s.itemNumber, QStringLiteral("04006381333931"));
    EXPECT_EQ(s.batch, QStringLiteral("ABC"));
    // The date is worth comparing only when its flag is set, so the test stops here otherwise.
    // Dates are read as year, month, day: 240115 becomes 15 January 2024.
    ASSERT_TRUE(s.productionDateSet);
    EXPECT_EQ(s.productionDate, QDate(2024, 1, 15));
    ASSERT_TRUE(s.expiryDateSet);
    EXPECT_EQ(s.expiryDate, QDate(2025, 12, 31));

    // Day 00 is no date; the result is replaced whole, also the old texts.
    DecodeGS1Struct(QStringLiteral("10XY") + kSep + QStringLiteral("17251200"), false, s);
    // This text has no 01 element, so the item number from the first call must be gone.
    EXPECT_EQ(s.itemNumber, QString());
    EXPECT_EQ(s.batch, QStringLiteral("XY"));
    EXPECT_FALSE(s.expiryDateSet);
    EXPECT_FALSE(s.productionDateSet);

    // The later of 12 and 17 wins; packing and best-before dates are not read.
    DecodeGS1Struct(QStringLiteral("17251231") + QStringLiteral("12260630") + QStringLiteral("13250101") +
                        QStringLiteral("15250202"),
                    false, s);
    ASSERT_TRUE(s.expiryDateSet);
    // 12260630 gives 30 June 2026, which is kept over the 31 December 2025 of the 17 element
    // before it. The 13 and 15 elements after it change neither this date nor the production date.
    EXPECT_EQ(s.expiryDate, QDate(2026, 6, 30));
    EXPECT_FALSE(s.productionDateSet);

    // A truncated text gives what came before the cut.
    DecodeGS1Struct(QStringLiteral("10LOT7") + kSep + QStringLiteral("0112345"), false, s);
    EXPECT_EQ(s.batch, QStringLiteral("LOT7"));
    // The 01 element has only five of its 14 digits. Its undecoded rest does not become the item
    // number here, whereas GetGS1Gtin does hand back undecoded text.
    EXPECT_TRUE(s.itemNumber.isEmpty());
}

} // namespace
