#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QIODevice>

// The stored-stream primitives the description formats share beside the
// int32 and the length-prefixed text of stream_str.h: exact byte runs, the
// one-byte flag and the date-time as an 8-byte little-endian IEEE double of
// days since 30.12.1899 (the fraction is the time of day).
//
// Reading raises EZQError when the stream ends before the value is complete.

namespace zq::util {

// Exactly size bytes, or EZQError.
QByteArray ReadBytes(QIODevice& stream, qint64 size);
void WriteBytes(QIODevice& stream, const QByteArray& bytes);

// Written as 0 or 1; any non-zero byte reads as true.
void writeFlag(QIODevice& stream, bool value);
bool readFlag(QIODevice& stream);

void writeDays(QIODevice& stream, double days);
double readDays(QIODevice& stream);

// Conversions between the day count and a wall-clock date-time. A day count
// that is not finite or lies beyond about 27,000 years gives an invalid
// QDateTime; an invalid QDateTime gives 0 (30.12.1899 00:00). Before 1899 the
// whole part is negative and the time still counts forward from midnight:
// -1.25 is 29.12.1899 06:00.
QDateTime daysToDateTime(double days);
double dateTimeToDays(const QDateTime& value);
double dateToDays(const QDate& date);

} // namespace zq::util
