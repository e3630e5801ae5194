/*
 * Turns numbers and dates into display text by pattern. For a number, sections() splits the
 * pattern, parsePattern() reads each section into placeholders and literals, and parsedFormat()
 * keeps the outcome per thread. formatNumber() then chooses a section by the sign of the value,
 * and applyPattern() rounds the amount and lays its digits into it. Dates take another path:
 * formatDateTime() walks its pattern anew on each call. Separators are fetched while formatting,
 * so the kept patterns hold none.
 */
#include "core/db/displayformat.h"

#include "core/util/date_text.h"
#include "core/util/format_settings.h"

#include <QLocale>

#include <cmath>
#include <vector>

using namespace zq::util;

namespace zq::db {
namespace {

// Splits at ';' outside quotes.
QStringList sections(const QString& pattern) {
    // Quotes stay in the pieces, because parsePattern() needs them to tell quoted text from
    // placeholders. Empty pieces are kept too, so even an empty pattern yields one section.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// One piece of the fraction part. A Required place is always printed; an Optional one is dropped
// when it and the places after it are zero. text is filled for a Literal.
struct Token {
    enum Kind { Required, Optional, Point, Literal } kind;
    QString text;
};

struct NumberPattern {
    QString prefix;              // literals before the first digit placeholder
    std::vector<Token> fraction; // after the decimal point
    QString suffix;              // literals after the last placeholder
    // Literals between integer placeholders ("### ##0"), each with the number
    // of integer placeholders before it. They print only where digits stand
    // on both sides, so "### ##0" gives "1 449" and "49".
    std::vector<std::pair<QString, int>> intLiterals;
    // Counts both '0' and '#' before the point, while minIntDigits counts just the '0's: "#,##0"
    // has 4 placeholders and 1 required digit.
    int intPlaceholders = 0;
    int minIntDigits = 0;
    bool grouping = false;
    bool hasPoint = false;
    // Literals take no decimal place, so they are left out of the count that decides the rounding.
    int decimals() const {
        int n = 0;
        for (const auto& t : fraction)
            n += t.kind != Token::Literal;
        return n;
    }
};

NumberPattern parsePattern(const QString& section) {
    NumberPattern p;
    bool seenDigit = false;
    // A literal's place is known only when the next placeholder, the point or the end of the
    // section arrives. Until then it waits here, and goes to the prefix, between the integer
    // digits, into the fraction or to the suffix.
    QString pending; // literals not yet placed
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == u'"' || c == u'\'') {
            // Without a closing quote the rest of the section is literal text.
            const qsizetype end = section.indexOf(c, i + 1);
            literal = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? section.size() : end;
        } else if (c == u'0' || c == u'#') {
            if (p.hasPoint) {
                if (!pending.isEmpty())
                    p.fraction.push_back({Token::Literal, pending});
                p.fraction.push_back({c == u'0' ? Token::Required : Token::Optional, {}});
            } else {
                if (!seenDigit)
                    p.prefix += pending;
                else if (!pending.isEmpty())
                    p.intLiterals.push_back({pending, p.intPlaceholders});
                ++p.intPlaceholders;
                if (c == u'0')
                    ++p.minIntDigits;
            }
            pending.clear();
            seenDigit = true;
            continue;
        } else if (c == u'.' && !p.hasPoint) {
            if (!seenDigit)
                p.prefix += pending;
            else if (!pending.isEmpty())
                p.intLiterals.push_back({pending, p.intPlaceholders});
            pending.clear();
            p.hasPoint = true;
            // The point counts as a digit seen, so text behind it can't fall back into the prefix.
            seenDigit = true;
            continue;
        } else if (c == u',' && !p.hasPoint) {
            p.grouping = true;
            continue;
        } else {
            // A second point, or a comma behind the point, also lands here and is copied as text.
            literal = c;
        }
        pending += literal;
    }
    // A section of text alone, such as "none" for zero, is held entirely in the prefix.
    if (!seenDigit)
        p.prefix += pending;
    else
        p.suffix = pending;
    return p;
}

QString groupDigits(const QString& digits, QChar separator) {
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right: seven digits get a separator before i = 1 and i = 4, so 1234567
        // splits into 1, 234 and 567. The test i > 0 keeps a separator from leading 123456.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// Puts the literals that stand between integer placeholders into the digits,
// counting places from the decimal point; a literal left of the number's
// first digit is dropped.
QString placeIntLiterals(const NumberPattern& p, const QString& digits) {
    const int n = int(digits.size());
    QString out;
    for (int j = 0; j < n; ++j) { // j: the place of the digit, 0 = units
        // In "### ##0" the blank has 3 of 6 placeholders before it, so it belongs at j = 3. For
        // 1449 it goes in just before the 1 is prepended; 49 never reaches that place.
        for (const auto& [text, before] : p.intLiterals)
            if (j > 0 && p.intPlaceholders - before == j)
                out.prepend(text);
        out.prepend(digits[n - 1 - j]);
    }
    for (const auto& [text, before] : p.intLiterals)
        if (before == p.intPlaceholders) // between the last placeholder and the point
            out += text;
    return out;
}

QString applyPattern(const NumberPattern& p, const Decimal& magnitude, bool negative) {
    const FormatSettings& fs = getFormatSettings();
    const int decimals = p.decimals();
    // Rounding comes first because it can carry into the integer part: 0.995 at two places is
    // 1.00. The digits and the sign below are both taken from the rounded number.
    const Decimal r = magnitude.rescaled(decimals);
    const QString digits = (r.isNegative() ? -r : r).toString(u'.');
    const qsizetype point = digits.indexOf(u'.');
    QString intPart = point < 0 ? digits : digits.left(point);
    // A pattern of more places than a decimal holds shows zeros in them.
    const QString fracPart =
        decimals > 0 && point >= 0 ? digits.mid(point + 1).leftJustified(decimals, u'0') : QString();
    // With no required integer digit a lone zero disappears: 0.5 under "#.00" starts directly with
    // the separator.
    if (intPart == u"0" && p.minIntDigits == 0)
        intPart.clear();
    // Padding precedes grouping so that the added zeros are grouped as well: 7 under "0,000"
    // becomes 0007 and then 0, separator, 007.
    while (intPart.size() < p.minIntDigits)
        intPart.prepend(u'0');
    if (p.grouping)
        intPart = groupDigits(intPart, fs.thousandSeparator);
    else if (!p.intLiterals.empty())
        intPart = placeIntLiterals(p, intPart);

    // Optional places at the end that are zero are dropped, and with them the
    // literals that only stood between dropped places.
    int keep = decimals;
    int placeIndex = decimals;
    // Walks back from the last place. For 1.500 under "0.0##" the two optional zeros lower keep to
    // 2 and then 1, and the required place stops the loop, leaving one decimal.
    for (auto it = p.fraction.rbegin(); it != p.fraction.rend(); ++it) {
        if (it->kind == Token::Literal)
            continue;
        --placeIndex;
        if (it->kind == Token::Required || fracPart[placeIndex] != u'0')
            break;
        keep = placeIndex;
    }
    QString frac;
    frac.reserve(p.fraction.size());
    int place = 0;
    for (const auto& t : p.fraction) {
        if (t.kind == Token::Literal) {
            if (place < keep)
                frac += t.text;
            continue;
        }
        if (place < keep)
            frac += fracPart[place];
        ++place;
    }
    QString out = p.prefix + intPart;
    // When all places were dropped the separator goes too, so 3 under "0.##" is "3".
    if (!frac.isEmpty())
        out += fs.decimalSeparator + frac;
    out += p.suffix;
    // Tests the rounded r, so -0.004 under "0.00" prints without a minus.
    return negative && !r.isZero() ? u'-' + out : out;
}

// The sections of a pattern, parsed once: patterns are few and the same
// ones format every row of a grid or a report.
struct ParsedFormat {
    QString pattern;
    // Runs parallel to sections, index by index; formatNumber() looks here to see whether a
    // section was left empty.
    QStringList texts;
    std::vector<NumberPattern> sections;
};

// The reference points into a per-thread list that a later call may shift or reallocate, so use it
// before asking for another pattern on the same thread.
const ParsedFormat& parsedFormat(const QString& pattern) {
    constexpr size_t Kept = 16;
    thread_local std::vector<ParsedFormat> kept;
    for (const ParsedFormat& f : kept)
        if (f.pattern == pattern)
            return f;
    // The entry added first leaves when the list is full, however recently it was used.
    if (kept.size() == Kept)
        kept.erase(kept.begin());
    ParsedFormat f{pattern, sections(pattern), {}};
    for (const QString& section : f.texts)
        f.sections.push_back(parsePattern(section));
    kept.push_back(std::move(f));
    return kept.back();
}

// The number with at least width digits, zeros in front.
void appendPadded(QString& out, int value, int width) {
    if (value < 0) {
        out += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
        return;
    }
    const QString digits = QString::number(value);
    // width is a minimum: 7 at width 2 becomes 07, while 123 stays whole.
    for (qsizetype i = digits.size(); i < width; ++i)
        out += u'0';
    out += digits;
}

// day counts as QDate::dayOfWeek() does, from 1 for Monday to 7 for Sunday.
QString dayName(int day, bool longName) {
    return zq::util::EstonianLocale().dayName(day, longName ? QLocale::LongFormat : QLocale::ShortFormat);
}

} // namespace

QString formatNumber(const QString& pattern, const Decimal& value) {
    if (pattern.isEmpty())
        return plainNumberText(value);
    const ParsedFormat& format = parsedFormat(pattern);
    const QStringList& parts = format.texts;
    const std::vector<NumberPattern>& parsed = format.sections;
    const bool negative = value.isNegative();
    const Decimal magnitude = negative ? -value : value;
    // A missing or empty zero section falls back to the first section.
    if (value.isZero() && parts.size() > 2 && !parts[2].isEmpty())
        return applyPattern(parsed[2], magnitude, false);
    // The negative section gets the bare amount and must show the sign itself: -5 under "0;(0)"
    // prints "(5)". Without such a section the first one is used and applyPattern() adds the
    // minus.
    if (negative && parts.size() > 1 && !parts[1].isEmpty())
        return applyPattern(parsed[1], magnitude, false);
    return applyPattern(parsed[0], magnitude, negative);
}

QString formatNumber(const QString& pattern, double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return QString::number(value, 'g', 15);
    if (pattern.isEmpty())
        return plainNumberText(value);
    // Exactly the decimal the double stands for at the pattern's places,
    // then rounded by the pattern like any decimal.
    return formatNumber(pattern, Decimal::fromDouble(value, 6));
}

QString plainNumberText(const Decimal& value) {
    QString s = value.toString(u'.');
    // The test for a point protects whole numbers: 2.500 becomes 2.5 and 3.00 becomes 3, but 100
    // keeps its zeros.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    if (s == u"-0")
        s = QStringLiteral("0");
    return s.replace(u'.', getFormatSettings().decimalSeparator);
}

QString plainNumberText(double value) {
    // Fifteen significant digits hide binary noise, so the sum of 0.1 and 0.2 reads 0.3; the 'g'
    // form leaves out trailing zeros by itself.
    QString s = QString::number(value, 'g', 15);
    return s.replace(u'.', getFormatSettings().decimalSeparator);
}

QString formatDateTime(const QString& pattern, const QDateTime& value) {
    const FormatSettings& fs = getFormatSettings();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    out.reserve(pattern.size() + 8);
    // Decides whether "m" or "mm" means minutes or the month. In "hh:mm dd.mm" the first is read
    // as minutes, and the "dd" then resets the flag, so the second is the month.
    bool afterHour = false;
    // Length of the run of one letter at i, ignoring case. It is at least 1 for the character
    // standing there, so the main loop always moves on.
    auto run = [&](qsizetype i, QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        return int(n);
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        const int n = run(i, c);
        if (c == u'"' || c == u'\'') {
            // An unclosed quote copies the rest of the pattern. Quoted text leaves afterHour as it
            // was.
            const qsizetype end = pattern.indexOf(pattern[i], i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        if (c == u'd') {
            if (n <= 2)
                appendPadded(out, d.day(), n);
            else
                out += dayName(d.dayOfWeek(), n >= 4);
        } else if (c == u'm' && afterHour && n <= 2) {
            appendPadded(out, t.minute(), n);
        } else if (c == u'm') {
            // The short names are indexed from 0, hence the month less 1, while MonthName() is
            // given the month number itself.
            if (n <= 2)
                appendPadded(out, d.month(), n);
            else if (n == 3)
                out += fs.shortMonthNames.value(d.month() - 1);
            else
                out += zq::util::MonthName(d.month());
        } else if (c == u'y') {
            // One or two letters give the year within its century, always in two digits: 2005
            // becomes 05.
            if (n <= 2)
                appendPadded(out, d.year() % 100, 2);
            else
                out += QString::number(d.year());
        } else if (c == u'h' || c == u'n' || c == u's') {
            const int v = c == u'h' ? t.hour() : c == u'n' ? t.minute() : t.second();
            appendPadded(out, v, n == 1 ? 1 : 2);
        } else if (c == u'z') {
            appendPadded(out, t.msec(), n >= 3 ? 3 : 1);
        } else if (c == u'/') {
            out += QString(n, fs.dateSeparator);
        } else if (c == u':') {
            out += QString(n, fs.timeSeparator);
        } else {
            // Copied from the pattern and not from c, which was lowered, so unquoted text keeps
            // its capitals.
            out += pattern.mid(i, n);
        }
        // Colons, blanks and the minutes themselves keep the hour in force; another kind of run
        // ends it.
        if (c == u'h')
            afterHour = true;
        else if (c != u':' && c != u' ' && c != u'm')
            afterHour = false;
        i += n;
    }
    return out;
}

} // namespace zq::db
