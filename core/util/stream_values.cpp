/*
 * Moves byte runs, flags and doubles between a stream and memory, and converts day counts to dates
 * and back. The stream functions go through ReadBytes and WriteBytes, which raise EZQError on a
 * short transfer. The conversions touch no stream; they count from dayZero() and answer unusable
 * input with an invalid date-time or 0 instead of raising.
 */
#include "core/util/stream_values.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace zq::util {

namespace {

constexpr double kMsPerDay = 86400000.0;
// Beyond this many days from 1899 a stored date is damage, not a date.
constexpr double kMaxDays = 1.0e7;

QDate dayZero() {
    return QDate(1899, 12, 30);
}

} // namespace

QByteArray ReadBytes(QIODevice& stream, qint64 size) {
    QByteArray bytes = stream.read(size);
    if (bytes.size() != size)
        throw EZQError(_("Andmevoo lugemise viga"),
                       QStringLiteral("stream ended after %1 of %2 bytes").arg(bytes.size()).arg(size));
    return bytes;
}

void WriteBytes(QIODevice& stream, const QByteArray& bytes) {
    if (!bytes.isEmpty() && stream.write(bytes) != bytes.size())
        throw EZQError(_("Andmevoo kirjutamise viga"), stream.errorString());
}

void writeFlag(QIODevice& stream, bool value) {
    WriteBytes(stream, QByteArray(1, value ? '\1' : '\0'));
}

bool readFlag(QIODevice& stream) {
    return ReadBytes(stream, 1).at(0) != '\0';
}

void writeDays(QIODevice& stream, double days) {
    quint64 bits = 0;
    static_assert(sizeof(bits) == sizeof(days));
    // memcpy takes the double's bits into an integer, whose byte order can then be fixed; no
    // numeric conversion happens.
    std::memcpy(&bits, &days, sizeof(bits));
    char buf[8];
    qToLittleEndian(bits, buf);
    WriteBytes(stream, QByteArray(buf, 8));
}

double readDays(QIODevice& stream) {
    const QByteArray bytes = ReadBytes(stream, 8);
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
    double days = 0;
    std::memcpy(&days, &bits, sizeof(days));
    return days;
}

QDateTime daysToDateTime(double days) {
    if (!std::isfinite(days) || std::fabs(days) > kMaxDays)
        return {};
    // The whole part counts days (also below zero); the fraction's size is
    // the time of day on that day.
    const double whole = std::trunc(days);
    // For -1.25 the whole part is -1 and the fraction's size 0.25, which gives 21600000 ms, or
    // 06:00.
    qint64 ms = std::llround(std::fabs(days - whole) * kMsPerDay);
    // Rounding can reach a full day, which is no valid time: a fraction of 0.999999999999 rounds
    // to 86400000 ms and is held at 23:59:59.999.
    if (ms >= static_cast<qint64>(kMsPerDay))
        ms = static_cast<qint64>(kMsPerDay) - 1;
    const QDate date = dayZero().addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double dateTimeToDays(const QDateTime& value) {
    if (!value.isValid())
        return 0.0;
    const double whole = static_cast<double>(dayZero().daysTo(value.date()));
    const double frac = value.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before day zero the time is subtracted, mirroring daysToDateTime: 29.12.1899 06:00 is -1 -
    // 0.25 = -1.25.
    return whole < 0 ? whole - frac : whole + frac;
}

double dateToDays(const QDate& date) {
    // An invalid date gives the same 0 as 30.12.1899, so the two cannot be told apart afterwards.
    if (!date.isValid())
        return 0.0;
    return static_cast<double>(dayZero().daysTo(date));
}

} // namespace zq::util
