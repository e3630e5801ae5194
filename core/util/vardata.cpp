/*
 * Holds one value in the storage that belongs to its type code and converts on the way in and on
 * the way out. The setters convert to the cell's type first and call markSet last, so a conversion
 * that raises leaves the old value and flags in place. The getters convert a copy and never change
 * the cell. Text goes through the parse helpers, which give nullopt for unreadable input; the
 * VarData methods turn that into EZQError through raiseConversion. Date, Time and DateTime share
 * m_dateTime, and setDateTimeOfKind cuts a value down to the part the cell keeps.
 */
#include "core/util/vardata.h"

#include "core/util/error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace zq::util {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("hh:mm:ss");
const QString kDateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
// The day a time-only value carries, since m_dateTime needs a date as well.
const QDate kTimeOnlyDay(1899, 12, 30);

// Typed numbers carry blanks (also no-break ones) and apostrophes as thousand
// separators; both are dropped before reading.
std::string numberChars(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c.isSpace() || c == QChar(0x00A0) || c == QLatin1Char('\''))
            continue;
        // A non-empty result is needed here: an empty one would be read as 0 by the callers, while
        // "?" makes from_chars fail.
        if (c.unicode() > 0x7F)
            return "?"; // not a number in any case
        // The decimal comma becomes a point, so "1 234,5" comes out as "1234.5".
        out.push_back(c == QLatin1Char(',') ? '.' : static_cast<char>(c.unicode()));
    }
    return out;
}

// Reads a whole number; an empty text is 0. Text such as "12,5" is refused rather than rounded,
// because from_chars stops at the point and the end check fails. A number outside qint64 is
// refused too.
std::optional<qint64> ParseInt(const QString& text) {
    std::string s = numberChars(text);
    if (s.empty())
        return 0;
    const char* b = s.data();
    // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (*b == '+')
        ++b;
    qint64 v = 0;
    auto res = std::from_chars(b, s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

std::optional<double> parseDouble(const QString& text) {
    std::string s = numberChars(text);
    if (s.empty())
        return 0.0;
    const char* b = s.data();
    if (*b == '+')
        ++b;
    double v = 0;
    auto res = std::from_chars(b, s.data() + s.size(), v, std::chars_format::general);
    // from_chars also reads "inf" and "nan" as numbers; the isfinite test keeps them out.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Writes the shortest digits that read back as the same double, without an exponent and with a
// point in any locale. The buffer has room for the longest cases, about 310 digits for the largest
// values and about 330 characters for the smallest. Negative zero is written as "0".
QString formatDouble(double v) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v == 0.0 ? 0.0 : v, std::chars_format::fixed);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The limit lies a little inside the
// qint64 range (about 9.22e18), because casting a double beyond that range is undefined behaviour.
// NaN and infinity give nullopt.
std::optional<qint64> nearestInt(double v) {
    const double r = std::round(v);
    if (!std::isfinite(r) || r < -9.2e18 || r > 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(r);
}

// Dates are typed with any of . : / , - between day, month and year.
std::optional<QDate> parseDate(const QString& text) {
    QString t = text.trimmed();
    // ISO dates must be tried before the separators are unified: "2024-03-31" would otherwise
    // split into day 2024 and a two-digit year, and be refused.
    if (QDate iso = QDate::fromString(t, Qt::ISODate); iso.isValid())
        return iso;
    for (QChar sep : {QLatin1Char(':'), QLatin1Char('/'), QLatin1Char(','), QLatin1Char('-')})
        t.replace(sep, QLatin1Char('.'));
    const QStringList parts = t.split(QLatin1Char('.'));
    // The year needs four digits. This also keeps a time from passing as a date: "10:11:12"
    // becomes "10.11.12" and is refused here.
    if (parts.size() != 3 || parts[2].size() != 4)
        return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const QDate d(parts[2].toInt(&ok3), parts[1].toInt(&ok2), parts[0].toInt(&ok1));
    if (!ok1 || !ok2 || !ok3 || !d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> parseTime(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& f :
         {QStringLiteral("h:mm:ss"), QStringLiteral("h:mm"), QStringLiteral("h:mm:ss.zzz")}) {
        // A single "h" takes one or two digits, so "9:05" and "09:05" both read.
        const QTime time = QTime::fromString(t, f);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

// "date", "date time", or an ISO date-time. The result kind tells which part
// the text held, so that a time alone is not read as a date.
std::optional<QDateTime> parseDateTime(const QString& text, int kind) {
    const QString t = text.trimmed();
    // For a Time cell a plain time is tried first. If that fails, the date forms below still
    // apply, so "31.03.2024 14:30" is readable and the cell then keeps only 14:30.
    if (kind == VarData::Time) {
        if (auto time = parseTime(t))
            return QDateTime(kTimeOnlyDay, *time);
    }
    // Only texts with a "T" are taken as ISO date-times; the rest are split at the first blank
    // below.
    if (QDateTime iso = QDateTime::fromString(t, Qt::ISODate); iso.isValid() && t.contains(QLatin1Char('T')))
        return iso;
    const int blank = t.indexOf(QLatin1Char(' '));
    const auto date = parseDate(blank < 0 ? t : t.left(blank));
    if (!date)
        return std::nullopt;
    // A date alone means midnight of that day.
    if (blank < 0)
        return QDateTime(*date, QTime(0, 0));
    const auto time = parseTime(t.mid(blank + 1));
    if (!time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

} // namespace

VarData::VarData(int type)
    : m_type(type >= Undefined && type <= DateTime ? type : Undefined) {}

QString VarData::typeName(int type) {
    switch (type) {
    case Int:
        return QStringLiteral("int");
    case Double:
        return QStringLiteral("double");
    case Date:
        return QStringLiteral("date");
    case String:
        return QStringLiteral("string");
    case Time:
        return QStringLiteral("time");
    case DateTime:
        return QStringLiteral("datetime");
    default:
        return QStringLiteral("undefined");
    }
}

// Does not return. The detail carries the offending text or number, while the message names only
// the two types.
void VarData::raiseConversion(int target, int source, const QString& detail) const {
    throw EZQError(QStringLiteral("Unsupported conversion to ") + typeName(target) +
                       QStringLiteral(" from ") + typeName(source),
                   detail);
}

// Resets every storage member, not just the one in use, so nothing stale remains behind the flags.
void VarData::Clear() {
    m_defined = false;
    m_null = false;
    m_int = 0;
    m_double = 0.0;
    m_string.clear();
    m_dateTime = QDateTime();
}

void VarData::SetNull() {
    Clear();
    m_defined = true;
    m_null = true;
}

void VarData::markSet() {
    m_defined = true;
    m_null = false;
}

// An empty text counts as a value: a number cell becomes 0 and a date or time cell gets the null
// date-time, both defined and not NULL.
void VarData::SetAsString(const QString& value) {
    switch (m_type) {
    case Undefined:
        m_type = String;
        [[fallthrough]];
    case String:
        m_string = value;
        break;
    case Int: {
        const auto v = ParseInt(value);
        if (!v)
            raiseConversion(Int, String, value);
        m_int = *v;
        break;
    }
    case Double: {
        const auto v = parseDouble(value);
        if (!v)
            raiseConversion(Double, String, value);
        m_double = *v;
        break;
    }
    // Date, Time and DateTime cells; an Undefined cell has already become String above.
    default: {
        if (value.trimmed().isEmpty()) {
            m_dateTime = QDateTime();
            break;
        }
        const auto v = parseDateTime(value, m_type);
        if (!v)
            raiseConversion(m_type, String, value);
        // A Date cell is given the kind DateTime, so setDateTimeOfKind drops the time of day
        // instead of raising.
        setDateTimeOfKind(*v, m_type == Time ? Time : DateTime);
        break;
    }
    }
    markSet();
}

void VarData::SetAsInt(qint64 value) {
    switch (m_type) {
    case Undefined:
        m_type = Int;
        [[fallthrough]];
    case Int:
        m_int = value;
        break;
    case Double:
        // Above 2^53 a double cannot hold every integer: 9007199254740993 is stored as
        // 9007199254740992.
        m_double = static_cast<double>(value);
        break;
    case String:
        m_string = QString::number(value);
        break;
    default:
        raiseConversion(m_type, Int);
    }
    markSet();
}

void VarData::SetAsDouble(double value) {
    switch (m_type) {
    case Undefined:
        m_type = Double;
        [[fallthrough]];
    case Double:
        m_double = value;
        break;
    case Int: {
        // 2.5 is stored as 3; NaN, infinity and values beyond the integer limit raise.
        const auto v = nearestInt(value);
        if (!v)
            raiseConversion(Int, Double, formatDouble(value));
        m_int = *v;
        break;
    }
    case String:
        m_string = formatDouble(value);
        break;
    default:
        raiseConversion(m_type, Double);
    }
    markSet();
}

void VarData::SetAsDateTime(const QDateTime& value) {
    if (m_type == Undefined)
        m_type = DateTime;
    // The kind is DateTime even at midnight, so a String cell receives "31.03.2024 00:00:00" with
    // the time written out.
    setDateTimeOfKind(value, DateTime);
    markSet();
}

// Stores a date-time value that came as `kind` (Date, Time or DateTime).
void VarData::setDateTimeOfKind(const QDateTime& value, int kind) {
    // The kind says which parts of the value are real. It picks the text format for a String cell
    // and refuses the date-to-time and time-to-date cases, where the needed part would only be
    // filler.
    switch (m_type) {
    case Int:
    case Double:
        raiseConversion(m_type, kind);
    case String:
        if (!value.isValid())
            m_string.clear();
        else
            m_string = value.toString(kind == Date   ? kDateFormat
                                      : kind == Time ? kTimeFormat
                                                     : kDateTimeFormat);
        return;
    case Date:
        if (kind == Time)
            raiseConversion(Date, Time);
        m_dateTime = value.isValid() ? QDateTime(value.date(), QTime(0, 0)) : QDateTime();
        return;
    case Time:
        if (kind == Date)
            raiseConversion(Time, Date);
        m_dateTime = value.isValid() ? QDateTime(kTimeOnlyDay, value.time()) : QDateTime();
        return;
    default:
        // A DateTime cell keeps the value as it came: a date stays at midnight, a time stays on
        // 30.12.1899.
        m_dateTime = value;
        return;
    }
}

void VarData::Assign(const VarData& other) {
    if (&other == this)
        return;
    // The only path that copies the other cell's type along with its value and flags.
    if (m_type == Undefined) {
        *this = other;
        return;
    }
    // Must come before the test for a missing value, or an Undefined source would quietly clear a
    // typed cell. An Undefined source that is NULL passes and sets this cell to NULL below.
    if (other.m_type == Undefined && !other.m_null)
        raiseConversion(m_type, Undefined);
    if (!other.m_defined) {
        Clear();
        return;
    }
    if (other.m_null) {
        SetNull();
        return;
    }
    switch (other.m_type) {
    case Int:
        SetAsInt(other.m_int);
        break;
    case Double:
        SetAsDouble(other.m_double);
        break;
    case String:
        SetAsString(other.m_string);
        break;
    default:
        // Called directly instead of through SetAsDateTime, which would report the kind as
        // DateTime and let a Date into a Time cell as midnight.
        setDateTimeOfKind(other.m_dateTime, other.m_type);
        markSet();
        break;
    }
}

// A Double cell is rounded, but text must already be whole: 2.5 reads as 3 from a Double cell,
// while "2.5" in a String cell raises.
qint64 VarData::GetAsInt() const {
    if (!m_defined || m_null)
        return 0;
    switch (m_type) {
    case Int:
        return m_int;
    case Double: {
        const auto v = nearestInt(m_double);
        if (!v)
            raiseConversion(Int, Double, formatDouble(m_double));
        return *v;
    }
    case String: {
        const auto v = ParseInt(m_string);
        if (!v)
            raiseConversion(Int, String, m_string);
        return *v;
    }
    default:
        raiseConversion(Int, m_type);
    }
}

double VarData::GetAsDouble() const {
    if (!m_defined || m_null)
        return 0.0;
    switch (m_type) {
    case Int:
        return static_cast<double>(m_int);
    case Double:
        return m_double;
    case String: {
        const auto v = parseDouble(m_string);
        if (!v)
            raiseConversion(Double, String, m_string);
        return *v;
    }
    default:
        raiseConversion(Double, m_type);
    }
}

// Raises nothing: a missing value, NULL, or a null date-time gives an empty text.
QString VarData::GetAsString() const {
    if (!m_defined || m_null)
        return QString();
    switch (m_type) {
    case Int:
        return QString::number(m_int);
    case Double:
        return formatDouble(m_double);
    case String:
        return m_string;
    case Date:
        return m_dateTime.isValid() ? m_dateTime.toString(kDateFormat) : QString();
    case Time:
        return m_dateTime.isValid() ? m_dateTime.toString(kTimeFormat) : QString();
    case DateTime:
        return m_dateTime.isValid() ? m_dateTime.toString(kDateTimeFormat) : QString();
    default:
        return QString();
    }
}

QDateTime VarData::GetAsDateTime() const {
    if (!m_defined || m_null)
        return QDateTime();
    switch (m_type) {
    case Int:
    case Double:
        raiseConversion(DateTime, m_type);
    case String: {
        if (m_string.trimmed().isEmpty())
            return QDateTime();
        // Read with the kind DateTime, so a String cell holding only "14:30" raises instead of
        // landing on the fixed day.
        const auto v = parseDateTime(m_string, DateTime);
        if (!v)
            raiseConversion(DateTime, String, m_string);
        return *v;
    }
    default:
        // Date and Time cells already hold a full date-time, at midnight or on 30.12.1899, so no
        // conversion is needed.
        return m_dateTime;
    }
}

// A narrower list than the integer cases of FieldTypeToVarType: long and the char types map to Int
// there but give false here.
bool IsWholeNumberType(QMetaType valueType) {
    switch (valueType.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

int FieldTypeToVarType(QMetaType valueType) {
    switch (valueType.id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return VarData::String;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return VarData::Int;
    case QMetaType::Double:
    case QMetaType::Float:
        return VarData::Double;
    case QMetaType::QDate:
        return VarData::Date;
    case QMetaType::QTime:
        return VarData::Time;
    case QMetaType::QDateTime:
        return VarData::DateTime;
    default:
        break;
    }
    // A registered custom type gets its id at run time, so it cannot be a case label above and is
    // matched by name.
    if (valueType.isValid() && qstrcmp(valueType.name(), "zq::Decimal") == 0)
        return VarData::Double;
    return VarData::Undefined;
}

} // namespace zq::util
