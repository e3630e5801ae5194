/*
 * Pins down the conversion rules of VarData, a cell with a type, a value and flags for defined and
 * null. A value can be converted at two points: when it is set, to the cell's type, and when it is
 * read, to the type asked for. An untyped cell takes the type of its first value instead. Tables
 * of lambdas hold conversions that work and ones that raise EZQError, with the text or message
 * expected; the remaining tests cover the flags, Assign and the mapping from field types.
 */
#include "core/util/vardata.h"

#include "core/util/error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zq::util;

namespace zq {
// Stands in for the database layer's exact decimal, which this library
// recognises by its registered name only.
struct Decimal {
    // Its value plays no part; only the type's qualified name does, so neither the namespace nor
    // the struct may be renamed.
    long long mantissa = 0;
};
} // namespace zq
// Has to stand outside the namespaces, since the macro specialises a Qt template, and before
// fromType is used on the type.
Q_DECLARE_METATYPE(zq::Decimal)

namespace {

// Reads the literal as UTF-8, which the no-break blank in the conversion table needs.
QString Str(const char* s) {
    return QString::fromUtf8(s);
}

TEST(VarData, UndefinedCellTakesTheTypeOfTheFirstValue) {
    struct Case {
        std::function<void(VarData&)> set;
        int type;
        const char* text;
    };
    const Case cases[] = {
        {[](VarData& v) { v.SetAsInt(7); }, VarData::Int, "7"},
        {[](VarData& v) { v.SetAsDouble(2.5); }, VarData::Double, "2.5"},
        {[](VarData& v) { v.SetAsString(Str("abc")); }, VarData::String, "abc"},
        {[](VarData& v) { v.SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 30))); }, VarData::DateTime,
         "05.03.2024 10:30:00"},
    };
    for (const Case& c : cases) {
        // A new cell for each row, because the first value fixes the type and the next one would
        // be converted to it.
        VarData v;
        c.set(v);
        EXPECT_EQ(v.GetType(), c.type);
        EXPECT_TRUE(v.IsDefined());
        EXPECT_FALSE(v.IsNull());
        EXPECT_EQ(v.GetAsString(), Str(c.text));
    }
}

TEST(VarData, NotSetAndNullReadAsZeroOrEmpty) {
    // Counts through the type codes as plain integers, so they must stay consecutive from
    // Undefined to DateTime.
    for (int type = VarData::Undefined; type <= VarData::DateTime; ++type) {
        VarData fresh(type);
        EXPECT_FALSE(fresh.IsDefined());
        VarData null(type);
        // Null counts as a value that was set: the cell becomes defined, while the fresh one
        // beside it is not.
        null.SetNull();
        EXPECT_TRUE(null.IsDefined());
        EXPECT_TRUE(null.IsNull());
        // Both read the same, so only the flags tell a missing value from a real zero. No read
        // raises here, not even a date-time from an Int cell, which does raise once that cell
        // holds a number.
        for (const VarData* v : {&fresh, &null}) {
            EXPECT_EQ(v->GetAsInt(), 0);
            EXPECT_EQ(v->GetAsDouble(), 0.0);
            EXPECT_TRUE(v->GetAsString().isEmpty());
            EXPECT_FALSE(v->GetAsDateTime().isValid());
        }
    }
}

TEST(VarData, ClearEmptiesValueAndFlagsButKeepsTheType) {
    VarData v(VarData::Double);
    v.SetAsDouble(3.25);
    // The type survives, so a value set later is still converted to Double as in a new typed cell.
    v.Clear();
    EXPECT_EQ(v.GetType(), VarData::Double);
    EXPECT_FALSE(v.IsDefined());
    EXPECT_EQ(v.GetAsDouble(), 0.0);
    // Clear has to drop the null flag too, not only a value.
    v.SetNull();
    v.Clear();
    EXPECT_FALSE(v.IsNull());
}

// A value set into a typed cell is converted to the cell's type.
struct ConversionCase {
    // Shown in failure messages only; the suite is instantiated without a name function, so blanks
    // are allowed here.
    const char* name;
    int type;
    std::function<void(VarData&)> set;
    // Reading back as text lets one column check cells of differing types.
    const char* asString;
};

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Blanks, no-break ones included,
// and apostrophes count as digit grouping and drop out; a comma or a point marks the decimals, so
// 1 234,50 becomes 1234.5. An empty text gives 0 in an Int cell but an empty text back from a Date
// cell. Dates are accepted with dots, dashes, slashes or in ISO order and always come back dotted
// with two-digit day and month.
const ConversionCase kConversions[] = {
    {"int from double rounds half away", VarData::Int, [](VarData& v) { v.SetAsDouble(2.5); }, "3"},
    {"int from negative double", VarData::Int, [](VarData& v) { v.SetAsDouble(-2.5); }, "-3"},
    {"int from text with blanks", VarData::Int, [](VarData& v) { v.SetAsString(Str(" 1 234 ")); }, "1234"},
    {"int from text with apostrophes", VarData::Int, [](VarData& v) { v.SetAsString(Str("1'000")); }, "1000"},
    {"int from empty text", VarData::Int, [](VarData& v) { v.SetAsString(QString()); }, "0"},
    {"double from int", VarData::Double, [](VarData& v) { v.SetAsInt(12); }, "12"},
    {"double from comma text", VarData::Double, [](VarData& v) { v.SetAsString(Str("1 234,50")); }, "1234.5"},
    {"double from point text", VarData::Double, [](VarData& v) { v.SetAsString(Str("-0.125")); }, "-0.125"},
    {"double from no-break blanks", VarData::Double, [](VarData& v) { v.SetAsString(Str("1\u00a0000,5")); },
     "1000.5"},
    {"text from int", VarData::String, [](VarData& v) { v.SetAsInt(-42); }, "-42"},
    {"text from double", VarData::String, [](VarData& v) { v.SetAsDouble(0.1); }, "0.1"},
    {"text from date-time", VarData::String,
     [](VarData& v) { v.SetAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))); },
     "31.12.2024 23:59:58"},
    {"date from dotted text", VarData::Date, [](VarData& v) { v.SetAsString(Str("5.3.2024")); },
     "05.03.2024"},
    {"date from dashed text", VarData::Date, [](VarData& v) { v.SetAsString(Str("05-03-2024")); },
     "05.03.2024"},
    {"date from ISO text", VarData::Date, [](VarData& v) { v.SetAsString(Str("2024-03-05")); }, "05.03.2024"},
    {"date drops the time", VarData::Date,
     [](VarData& v) { v.SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 0))); }, "05.03.2024"},
    {"date from empty text", VarData::Date, [](VarData& v) { v.SetAsString(QString()); }, ""},
    {"time from text", VarData::Time, [](VarData& v) { v.SetAsString(Str("9:05")); }, "09:05:00"},
    {"time keeps the time of a date-time", VarData::Time,
     [](VarData& v) { v.SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 1, 2))); }, "10:01:02"},
    {"date-time from text", VarData::DateTime, [](VarData& v) { v.SetAsString(Str("05.03.2024 10:30")); },
     "05.03.2024 10:30:00"},
    {"date-time from a date text", VarData::DateTime, [](VarData& v) { v.SetAsString(Str("05/03/2024")); },
     "05.03.2024 00:00:00"},
};

class VarDataConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(VarDataConversion, ConvertsToTheCellType) {
    const ConversionCase& c = GetParam();
    VarData v(c.type);
    c.set(v);
    // Setting must bend the value to the cell and not the cell to the value, so the type is
    // checked along with the text.
    EXPECT_EQ(v.GetType(), c.type) << c.name;
    EXPECT_EQ(v.GetAsString(), Str(c.asString)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(VarData, VarDataConversion, ::testing::ValuesIn(kConversions));

TEST(VarData, ReadsConvertFromTheStoredType) {
    VarData text(VarData::String);
    // A String cell keeps the text and the number is made on reading, so 12,75 with its comma
    // reads as 12.75.
    text.SetAsString(Str("12,75"));
    EXPECT_EQ(text.GetAsDouble(), 12.75);
    VarData date(VarData::String);
    date.SetAsString(Str("01.02.2023"));
    // A date alone reads as midnight of that day.
    EXPECT_EQ(date.GetAsDateTime(), QDateTime(QDate(2023, 2, 1), QTime(0, 0)));
    VarData real(VarData::Double);
    // Reading rounds as setting does: 7.5 gives 8.
    real.SetAsDouble(7.5);
    EXPECT_EQ(real.GetAsInt(), 8);
    VarData whole(VarData::Int);
    whole.SetAsInt(5);
    EXPECT_EQ(whole.GetAsDouble(), 5.0);
    VarData time(VarData::Time);
    time.SetAsString(Str("08:15:00"));
    // Only the time part is compared, as the day that goes with a bare time is left open.
    EXPECT_EQ(time.GetAsDateTime().time(), QTime(8, 15));
}

struct FailureCase {
    // The exact text, naming first the type wanted and then the type the value has.
    const char* message;
    std::function<void()> action;
};

// The first row assigns a cell with neither type nor value, which is refused; an untyped null is
// accepted, as the Assign test shows. Whole numbers are strict for text: 12,5 is refused in an Int
// cell although the double 2.5 is rounded there. A day that does not exist, such as 31.02.2024,
// raises and does not roll over into March.
const FailureCase kFailures[] = {
    {"Unsupported conversion to int from undefined", [] { VarData(VarData::Int).Assign(VarData()); }},
    {"Unsupported conversion to datetime from double",
     [] {
         VarData v(VarData::Double);
         v.SetAsDouble(1.5);
         // Setting succeeds; the error belongs to the read, where a number is not taken for a
         // date.
         v.GetAsDateTime();
     }},
    {"Unsupported conversion to datetime from int",
     [] {
         VarData v(VarData::Int);
         v.SetAsInt(1);
         v.GetAsDateTime();
     }},
    {"Unsupported conversion to date from int", [] { VarData(VarData::Date).SetAsInt(1); }},
    {"Unsupported conversion to time from double", [] { VarData(VarData::Time).SetAsDouble(1.0); }},
    {"Unsupported conversion to int from datetime",
     [] { VarData(VarData::Int).SetAsDateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0))); }},
    {"Unsupported conversion to int from date",
     [] {
         VarData v(VarData::Date);
         // The text is parsed while setting, so the cell then holds a date and the message names
         // date, not string, as the source.
         v.SetAsString(Str("01.01.2024"));
         v.GetAsInt();
     }},
    {"Unsupported conversion to double from time",
     [] {
         VarData v(VarData::Time);
         v.SetAsString(Str("10:00"));
         v.GetAsDouble();
     }},
    {"Unsupported conversion to int from string", [] { VarData(VarData::Int).SetAsString(Str("abc")); }},
    {"Unsupported conversion to int from string", [] { VarData(VarData::Int).SetAsString(Str("12,5")); }},
    {"Unsupported conversion to double from string",
     [] { VarData(VarData::Double).SetAsString(Str("1,2,3")); }},
    {"Unsupported conversion to date from string",
     [] { VarData(VarData::Date).SetAsString(Str("31.02.2024")); }},
    {"Unsupported conversion to date from string", [] { VarData(VarData::Date).SetAsString(Str("10:30")); }},
    {"Unsupported conversion to datetime from string",
     [] {
         VarData v(VarData::String);
         // A String cell takes this text as it is; that it is no date comes out only when it is
         // read as one.
         v.SetAsString(Str("tomorrow"));
         v.GetAsDateTime();
     }},
    {"Unsupported conversion to date from time",
     [] {
         VarData time(VarData::Time);
         time.SetAsString(Str("10:00"));
         // A time names no day, so there is nothing to make a date from.
         VarData(VarData::Date).Assign(time);
     }},
    {"Unsupported conversion to time from date",
     [] {
         VarData date(VarData::Date);
         date.SetAsString(Str("01.01.2024"));
         // Refused too: the date is not taken as midnight here, although a date text set into a
         // DateTime cell gives 00:00:00.
         VarData(VarData::Time).Assign(date);
     }},
};

class VarDataFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(VarDataFailure, RaisesTheConversionMessage) {
    const FailureCase& c = GetParam();
    try {
        c.action();
        // FAIL returns from the test and throws nothing, so the handler below cannot mistake it
        // for the expected error.
        FAIL() << "no error for " << c.message;
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), Str(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(VarData, VarDataFailure, ::testing::ValuesIn(kFailures));

TEST(VarData, ABadTextGoesToTheDetail) {
    try {
        // The leading 12 is not accepted on its own. The message names only the types, so the
        // offending text has to be looked up in the detail.
        VarData(VarData::Int).SetAsString(Str("12x"));
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.detail(), Str("12x"));
    }
}

TEST(VarData, AssignConvertsAndCarriesTheFlags) {
    VarData source(VarData::Double);
    source.SetAsDouble(2.4);
    VarData target(VarData::Int);
    // The target keeps its own type, so 2.4 arrives as 2.
    target.Assign(source);
    EXPECT_EQ(target.GetType(), VarData::Int);
    EXPECT_EQ(target.GetAsInt(), 2);

    VarData untyped;
    // Without a type of its own the target takes over type and value unrounded.
    untyped.Assign(source);
    EXPECT_EQ(untyped.GetType(), VarData::Double);
    EXPECT_EQ(untyped.GetAsDouble(), 2.4);

    VarData empty(VarData::Double); // typed, no value
    // Unlike an untyped cell, a typed one without a value can be assigned: the target loses its
    // value but stays an Int.
    target.Assign(empty);
    EXPECT_FALSE(target.IsDefined());
    EXPECT_EQ(target.GetType(), VarData::Int);

    VarData null(VarData::String);
    null.SetNull();
    // Null crosses from String to Int without a conversion, since there is no value to convert.
    target.Assign(null);
    EXPECT_TRUE(target.IsNull());

    VarData untypedNull;
    untypedNull.SetNull();
    VarData date(VarData::Date);
    // Null wins over the missing source type, where an untyped cell without a value would raise.
    date.Assign(untypedNull);
    EXPECT_TRUE(date.IsNull());

    VarData dateTime(VarData::DateTime);
    dateTime.SetAsDateTime(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
    VarData text(VarData::String);
    text.Assign(dateTime);
    EXPECT_EQ(text.GetAsString(), Str("01.06.2024 12:00:00"));
    VarData onlyDate(VarData::Date);
    // Going through a Date cell drops the 12:00, so the text made from it ends after the year, and
    // it replaces the longer one set before.
    onlyDate.Assign(dateTime);
    text.Assign(onlyDate);
    EXPECT_EQ(text.GetAsString(), Str("01.06.2024"));
}

TEST(VarData, UnknownTypeCodeIsUndefined) {
    // Codes outside the known range fall back to Undefined and do not raise, so such a cell takes
    // the type of its first value.
    EXPECT_EQ(VarData(9).GetType(), VarData::Undefined);
    EXPECT_EQ(VarData(-1).GetType(), VarData::Undefined);
}

TEST(VarData, FieldTypeToVarType) {
    struct Case {
        QMetaType type;
        int expected;
    };
    // Integer widths share one type and so do the floating ones; the decimal is matched by name
    // and lands on Double. Boolean, bytes and an invalid type have no counterpart and give
    // Undefined, so a caller must be ready for that result.
    const Case cases[] = {
        {QMetaType::fromType<QString>(), VarData::String},
        {QMetaType::fromType<int>(), VarData::Int},
        {QMetaType::fromType<qlonglong>(), VarData::Int},
        {QMetaType::fromType<short>(), VarData::Int},
        {QMetaType::fromType<double>(), VarData::Double},
        {QMetaType::fromType<float>(), VarData::Double},
        {QMetaType::fromType<zq::Decimal>(), VarData::Double},
        {QMetaType::fromType<QDate>(), VarData::Date},
        {QMetaType::fromType<QTime>(), VarData::Time},
        {QMetaType::fromType<QDateTime>(), VarData::DateTime},
        {QMetaType::fromType<bool>(), VarData::Undefined},
        {QMetaType::fromType<QByteArray>(), VarData::Undefined},
        {QMetaType(), VarData::Undefined},
    };
    // An invalid type has no name to print, hence the fallback word in the message.
    for (const Case& c : cases)
        EXPECT_EQ(FieldTypeToVarType(c.type), c.expected) << (c.type.isValid() ? c.type.name() : "invalid");
}

} // namespace
