#pragma once

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QString>

// Primitives of the screen-form description stream beside the int32 and the
// length-prefixed string of core/util/stream_str.h: the one-byte flag and the
// date-time as an 8-byte little-endian IEEE double counting days since
// 30.12.1899, the fraction being the time of day.
//
// Reading raises EZQError when the stream ends before the value is complete.

namespace zq::ui {

namespace formdesc_io {

// The version tag that opens every element record this program writes.
inline QString Tag() {
    return QStringLiteral("VER$INF_FORMDESC");
}

// The element-record version this program writes, and the newest it reads.
inline constexpr qint32 kItemVersion = 2;

// Written as 0 or 1; any non-zero byte reads as true.
void writeFlag(QIODevice& stream, bool value);
bool readFlag(QIODevice& stream);

void writeDays(QIODevice& stream, double days);
double readDays(QIODevice& stream);

// Exactly size bytes, or EZQError.
QByteArray ReadBytes(QIODevice& stream, qint64 size);
void WriteBytes(QIODevice& stream, const QByteArray& bytes);

// Conversions between the day count and a wall-clock date-time. A day count
// that is not finite or lies beyond about 27,000 years gives an invalid
// QDateTime; an invalid QDateTime gives 0 (30.12.1899 00:00).
QDateTime daysToDateTime(double days);
double dateTimeToDays(const QDateTime& value);
double dateToDays(const QDate& date);

// 01.01.1991, the date the dates of descriptions without their own take.
double defaultDescDays();

[[noreturn]] void throwDamaged(const QString& detail);

} // namespace formdesc_io

} // namespace zq::ui
