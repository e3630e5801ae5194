/*
 * Checks the routines that append or read check-digit codes: payment reference numbers, GTINs and
 * Estonian personal codes. Each test walks a table of inputs and expected results, and bad input
 * shows as an empty text, a zero or negative result, or a raised error whose text ErrorOf hands
 * back. Reference numbers also go back through IsValidViitenumber, so the making and the checking
 * side must agree.
 */
#include "core/util/ee_codes.h"

#include "tests/support/error_of.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

using zq::test::ErrorOf;

// Weights 7, 3, 1 run from the right: 123 gives 3*7 + 2*3 + 1*1 = 28, and 2 brings it to 30.
// Non-digits are skipped, so INV-2024/17 counts as 202417. Nineteen digits still fit, twenty are
// refused.
TEST(CheckDigits, PaymentReferenceNumbers) {
    struct Case {
        const char* text;
        bool dropZeros;
        const char* expected;
    };
    const Case cases[] = {
        {"123", false, "1232"},
        {"0012", true, "123"},
        {"0012", false, "00123"},
        {"1234567890123456789", false, "12345678901234567894"},
        {"12345678901234567890", false, ""},
        {"abc", false, ""},
        {"", false, ""},
        {"000", true, ""},
        {"INV-2024/17", false, "2024178"},
        {"1", false, "13"},
    };
    for (const Case& c : cases) {
        const QString got = zq::util::AppendViiteKontrollnumber(QString::fromLatin1(c.text), c.dropZeros);
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.text;
        // Every number made here passes the check of stored numbers.
        if (got.size() >= 2) {
            EXPECT_TRUE(IsValidViitenumber(got)) << c.text;
        }
    }
}

// Weights 3 and 1 alternate from the right, so 9638507 sums to 86 and takes a 4. Leading zeros
// stay.
TEST(CheckDigits, GtinCheckDigits) {
    struct Case {
        const char* digits;
        const char* expected;
        const char* error;
    };
    const Case cases[] = {
        {"400638133393", "4006381333931", nullptr},   // EAN-13
        {"590123412345", "5901234123457", nullptr},   // EAN-13
        {"9638507", "96385074", nullptr},             // EAN-8
        {"0001234560001", "00012345600012", nullptr}, // GTIN-14
        {" 400638133393 ", "4006381333931", nullptr},
        {"", "", nullptr},
        {"40063813339X", nullptr, "Sobimatu väärtus täisarvule: 40063813339X"},
    };
    for (const Case& c : cases) {
        if (c.error)
            EXPECT_EQ(ErrorOf([&] { zq::util::AppendGtinCheckDigit(QString::fromLatin1(c.digits)); }),
                      c.error);
        else
            EXPECT_EQ(zq::util::AppendGtinCheckDigit(QString::fromLatin1(c.digits)),
                      QString::fromLatin1(c.expected));
    }
}

TEST(CheckDigits, PersonalCodeBirthDates) {
    const QDate tomorrow = QDate::currentDate().addDays(1);
    // Built from the clock, so the date lies ahead of today whenever the test runs; the leading 6
    // puts it in the 2000s.
    const QString future =
        QStringLiteral("6") + tomorrow.toString(QStringLiteral("yyMMdd")) + QStringLiteral("0000");
    struct Case {
        QString code;
        const char* country;
        int result;
        QDate date;
    };
    const Case cases[] = {
        {"37605030299", "EE", 1, QDate(1976, 5, 3)},
        {"49403136526", "EE", 1, QDate(1994, 3, 13)},
        {"50001010006", "EE", 1, QDate(2000, 1, 1)},
        {"37605030290", "EE", 1, QDate(1976, 5, 3)}, // the check digit is not tested
        {"17605030299", "EE", -1, {}},               // 1800s are not read
        {"27605030299", "EE", -1, {}},
        {"97605030299", "EE", -1, {}},
        {"37602300299", "EE", -1, {}}, // 30 February
        {"3760503029", "EE", -1, {}},
        {future, "EE", -1, {}},
        {"", "EE", 0, {}},
        {"37605030299", "LV", 0, {}},
        {"12345", "FI", 0, {}},
        {"37605030299", "ee", 0, {}},
    };
    for (const Case& c : cases) {
        int y = 0, m = 0, d = 0;
        // 0 means nothing to read: an empty code, or a country that is not exactly EE. A malformed
        // code or an unacceptable date gives -1.
        EXPECT_EQ(zq::util::DecodeIsikukood(c.code, y, m, d, QString::fromLatin1(c.country)), c.result)
            << c.code.toStdString();
        if (c.result == 1) {
            EXPECT_EQ(QDate(y, m, d), c.date) << c.code.toStdString();
        }
    }
    int y = 0, m = 0, d = 0;
    // A letter raises instead of giving -1. The error names only x5, the two month characters,
    // since the code is converted piece by piece.
    EXPECT_EQ(ErrorOf([&] {
                  zq::util::DecodeIsikukood(QStringLiteral("376x5030299"), y, m, d, QStringLiteral("EE"));
              }),
              "Sobimatu väärtus täisarvule: x5");
}

} // namespace
