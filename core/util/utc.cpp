/*
 * Converts between local time and UTC and reads XML Schema date-times. XSDateTimeToLocal first has
 * parseXsDateTime turn the text into a UTC instant, raises EZQError when that gives nothing, and
 * only then converts to local time.
 */
#include "core/util/utc.h"

#include "core/util/error.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <optional>

namespace zq::util {

QDateTime LocalToUtc(const QDateTime& local) {
    if (!local.isValid())
        return local;
    const QDateTime utc = local.toUTC();
    return utc.isValid() ? utc : local;
}

namespace {

std::optional<QDateTime> parseXsDateTime(const QString& text) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral(
        R"((\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d+))?(Z|[+-]\d{2}:\d{2})?)")));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // The fraction is padded and then cut to milliseconds, not rounded: "5" becomes "500", and
    // "1239" gives 123.
    const int msec =
        m.captured(7).isEmpty() ? 0 : QString(m.captured(7) + QStringLiteral("00")).left(3).toInt();
    // XML Schema writes the midnight that ends a day as 24:00:00.
    const bool endOfDay = hour == 24 && minute == 0 && second == 0 && msec == 0;
    const QTime time = endOfDay ? QTime(0, 0) : QTime(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    const QString zone = m.captured(8);
    // Only a zone with hours and minutes has six characters; "Z" or no zone leaves the offset at
    // 0.
    if (zone.size() == 6) {
        const int h = zone.mid(1, 2).toInt();
        const int mi = zone.mid(4, 2).toInt();
        if (h > 14 || mi > 59)
            return std::nullopt;
        offsetSeconds = (h * 3600 + mi * 60) * (zone.at(0) == u'-' ? -1 : 1);
    }
    // 2024-12-31T24:00:00 becomes 00:00 on 2025-01-01.
    QDateTime utc(endOfDay ? date.addDays(1) : date, time, QTimeZone::utc());
    // A positive offset is ahead of UTC, so it is subtracted: 01:30:00+02:00 gives 7200 seconds
    // and 23:30 of the day before.
    return utc.addSecs(-offsetSeconds);
}

} // namespace

QDateTime XSDateTimeToLocal(const QString& text) {
    const std::optional<QDateTime> utc = parseXsDateTime(text);
    if (!utc)
        throw EZQError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    const QDateTime local = utc->toLocalTime();
    return local.isValid() ? local : *utc;
}

} // namespace zq::util
