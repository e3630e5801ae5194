// The typed getters of the text reader: dates, times, numbers and truth
// values read straight from a column's characters.
#include "ui/framework/ehtextfileimp.h"

#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

#include <charconv>

using namespace zq::util;

namespace zq::ui {

namespace {

// The number getters collect at most this many characters; a longer number
// is refused as invalid rather than cut.
constexpr int kNumberBuffer = 49;
// Digits of one date part.
constexpr int kDatePartDigits = 10;

// The result is a view into the same characters, without a copy, so it holds only while the
// reader's text stays unchanged.
QStringView trimmed(QStringView text) {
    return text.trimmed();
}

// Being noreturn, this and the float variant below let a getter refuse a value in mid-loop without
// a return value of its own.
[[noreturn]] void invalidInteger(QStringView text) {
    throw EZQError(_("Sobimatu väärtus täisarvule:") + u' ' + text.toString());
}

[[noreturn]] void invalidFloat(QStringView text) {
    throw EZQError(_("Sobimatu väärtus float arvule:") + u' ' + text.toString());
}

// Parses optional sign and digits into a 32-bit integer; nullopt when the
// text is anything else or out of range.
bool parseInt(const char* begin, const char* end, int& value) {
    // std::from_chars takes a minus sign but no plus, so a plus is stepped over here: "+7" gives
    // 7.
    if (begin != end && *begin == '+')
        ++begin;
    if (begin == end)
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: "12a" converts without an error but stops at the "a", and 3000000000
    // is consumed whole but reports out of range.
    return ec == std::errc() && ptr == end;
}

// A date part's digits as an integer; an empty part fails as an invalid
// integer, like the conversion of the empty text.
int datePartValue(const char* digits, int count) {
    int value = 0;
    // The digits carry no terminating zero, so the count alone marks their end. Ten digits can
    // still exceed an int: "9999999999" is refused here, not by the length check of the caller.
    if (count == 0 || !parseInt(digits, digits + count, value))
        invalidInteger(QString::fromLatin1(digits, count));
    return value;
}

} // namespace

// Adds no check of its own: what an unknown name leads to is decided by GetColIndex.
int TEHTextFileImp::colIndexChecked(const QString& name) const {
    return GetColIndex(name);
}

// Splits the trimmed text at DateSep into up to three parts, assigns them by m_dateFormat and
// fills in missing ones from today. With DMY, "5" is the 5th of the current month and year. An
// empty column is an error, not an empty date, because its one part has no digits.
QDate TEHTextFileImp::GetColDate(int index) {
    const QStringView text = trimmed(colView(index));
    try {
        int parts[3] = {0, 0, 0};
        int partCount = 0;
        char digits[kDatePartDigits + 1];
        int digitCount = 0;
        auto closePart = [&] {
            parts[partCount++] = datePartValue(digits, digitCount);
            digitCount = 0;
        };
        // The index runs one past the end so that the last part is closed like the others. After
        // the third part the loop stops, and anything behind a third separator is not looked at.
        for (qsizetype i = 0; i <= text.size() && partCount < 3; ++i) {
            if (i == text.size() || text[i] == DateSep) {
                closePart();
                continue;
            }
            const QChar c = text[i];
            if (c >= u'0' && c <= u'9') {
                if (digitCount == kDatePartDigits)
                    throw EZQError(QStringLiteral("Out of length limits!"));
                digits[digitCount++] = char(c.unicode());
                continue;
            }
            throw EZQError(QStringLiteral("Unrecognized Character in date field!"));
        }
        int day = 0;
        int month = 0;
        int year = 0;
        switch (m_dateFormat) {
        case TDateFormats::DateFormatDMY:
            day = parts[0], month = parts[1], year = parts[2];
            break;
        case TDateFormats::DateFormatMDY:
            month = parts[0], day = parts[1], year = parts[2];
            break;
        case TDateFormats::DateFormatYMD:
            year = parts[0], month = parts[1], day = parts[2];
            break;
        case TDateFormats::DateFormatYDM:
            year = parts[0], day = parts[1], month = parts[2];
            break;
        }
        // Today is read only when a part is missing or short: reading the
        // clock and the time zone for every row would cost more than the rest.
        if ((day > 0 || month > 0 || year > 0) && (month < 1 || day < 1 || year < 100)) {
            const QDate today = QDate::currentDate();
            if (month < 1)
                month = today.month();
            // A part left out and a part written as 0 are the same here, both being 0. When all
            // three are 0 nothing is filled in, and the date is refused below.
            if (day < 1)
                day = today.day();
            if (year == 0) {
                year = today.year();
            } else if (year < 100) {
                // The limit splits two-digit years between two centuries. While today is in the
                // 2000s and the limit is 33, 32 becomes 2032, 33 becomes 1933 and 99 becomes 1999.
                const int century = today.year() / 100 * 100;
                year = year < m_centurySep ? century + year : century + year - 100;
            }
        }
        const QDate date(year, month, day);
        if (!date.isValid() || year < 1 || year > 9999)
            throw EZQError(QStringLiteral("Invalid argument to date encode"));
        return date;
    } catch (const EZQError& e) {
        // Conversion errors from the parts and the errors thrown above meet here, so the caller
        // sees the column's whole text along with the reason.
        throw EZQError(QLatin1Char('\'') + text.toString() + QStringLiteral("' is not a valid date: ") +
                       e.message());
    }
}

// Splits at TimeSep into hours, minutes and seconds; only the hours are required, and an empty
// column is 0. Hours may pass 24, while minutes and seconds must stay within 0 to 59.
double TEHTextFileImp::GetColTime(int index) const {
    const QStringView text = trimmed(colView(index));
    if (text.isEmpty())
        return 0;
    try {
        QStringView parts[3];
        int count = 0;
        qsizetype from = 0;
        for (qsizetype i = 0; i <= text.size() && count < 3; ++i) {
            if (i == text.size() || text[i] == TimeSep) {
                parts[count++] = text.mid(from, i - from);
                from = i + 1;
            }
        }
        // The part's characters go through a buffer on the stack: a copy on
        // the heap per part would cost more than the parse.
        auto number = [](QStringView part, bool required) {
            if (part.isEmpty() && !required)
                return 0;
            if (part.size() > kNumberBuffer)
                invalidInteger(part);
            char buffer[kNumberBuffer];
            int used = 0;
            for (const QChar c : part) {
                if (c.unicode() > 0x7F)
                    invalidInteger(part);
                buffer[used++] = char(c.unicode());
            }
            int value = 0;
            if (!parseInt(buffer, buffer + used, value))
                invalidInteger(part);
            return value;
        };
        const int hours = number(parts[0], true);
        const int minutes = number(parts[1], false);
        const int seconds = number(parts[2], false);
        if (hours < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
            throw EZQError(QStringLiteral("Invalid argument to time encode"));
        // Whole days come from the integer division and the rest from the seconds of the day:
        // "26:30" gives 1 + (2 * 3600 + 30 * 60) / 86400, about 1.104.
        return double(hours / 24) + ((hours % 24) * 3600 + minutes * 60 + seconds) / 86400.0;
    } catch (const EZQError& e) {
        fail(QStringLiteral("Invalid time '") + text.toString() + QStringLiteral("'\r\n") + e.message());
    }
}

// Copies the digits without thousands separators and blanks, then converts them. The fraction is
// cut, not rounded: with the default separators "1 234,56" gives 1234. Text with no digits before
// the decimal separator, such as an empty column or ",50", gives 0.
int TEHTextFileImp::GetColInt(int index) const {
    const QStringView text = trimmed(colView(index));
    char buffer[kNumberBuffer + 1];
    int used = 0;
    bool negative = false;
    for (const QChar c : text) {
        // The sign is only noted here and applied at the end, so it may also stand behind the
        // number: "123-" gives -123.
        if (c == u'-') {
            negative = true;
            continue;
        }
        if (c == DecSep)
            break;
        if (c == ThouSep || c == u' ')
            continue;
        if (used == kNumberBuffer || c.unicode() > 0x7F)
            invalidInteger(text);
        buffer[used++] = char(c.unicode());
    }
    if (used == 0)
        return 0;
    int value = 0;
    if (!parseInt(buffer, buffer + used, value))
        invalidInteger(text);
    return negative ? -value : value;
}

// Rewrites the column into the form std::from_chars reads, with a point for DecSep and no
// grouping, so the result does not depend on the system's locale. With the default separators "1
// 234,56" becomes "1234.56", while "12.5" is refused. An empty column gives 0.
double TEHTextFileImp::GetColFloat(int index) const {
    const QStringView text = trimmed(colView(index));
    char buffer[kNumberBuffer + 1];
    int used = 0;
    for (const QChar c : text) {
        // This test comes before the one for DecSep, so if both settings hold the same character
        // it is dropped as grouping.
        if (c == ThouSep || c == u' ')
            continue;
        char ch;
        if (c == DecSep)
            ch = '.';
        else if (c == u'.' || c.unicode() > 0x7F)
            invalidFloat(text); // a point is the system's separator only when DecSep says so
        else
            ch = char(c.unicode());
        if (used == kNumberBuffer)
            invalidFloat(text);
        buffer[used++] = ch;
    }
    if (used == 0)
        return 0;
    const char* begin = buffer;
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, buffer + used, value);
    if (ec != std::errc() || ptr != buffer + used)
        invalidFloat(text);
    return value;
}

// The comparison is exact, including case. With CheckForLFalse off, anything but LTrue is false;
// with it on, text that matches neither symbol is an error.
bool TEHTextFileImp::GetColBool(int index) const {
    const QStringView text = trimmed(colView(index));
    if (text == LTrue)
        return true;
    if (CheckForLFalse && text != LFalse)
        fail(QStringLiteral("Unrecognized boolean symbol!"));
    return false;
}

// The ByName getters look the name up on each call, then behave as the getter by index. A loop
// over many rows can fetch the index once with GetColIndex instead.
QString TEHTextFileImp::GetColTextByName(const QString& name) const {
    return GetColText(colIndexChecked(name));
}
QDate TEHTextFileImp::GetColDateByName(const QString& name) {
    return GetColDate(colIndexChecked(name));
}
double TEHTextFileImp::GetColTimeByName(const QString& name) const {
    return GetColTime(colIndexChecked(name));
}
int TEHTextFileImp::GetColIntByName(const QString& name) const {
    return GetColInt(colIndexChecked(name));
}
double TEHTextFileImp::GetColFloatByName(const QString& name) const {
    return GetColFloat(colIndexChecked(name));
}
bool TEHTextFileImp::GetColBoolByName(const QString& name) const {
    return GetColBool(colIndexChecked(name));
}

} // namespace zq::ui
