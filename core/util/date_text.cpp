/*
 * Formats dates through one Estonian locale object, built on first use and shared by the month,
 * date and time functions; DateTimeText takes its date part from DateText.
 */
#include "core/util/date_text.h"

#include "core/util/format_settings.h"

namespace zq::util {

const QLocale& EstonianLocale() {
    static const QLocale et(QLocale::Estonian, QLocale::Estonia);
    return et;
}

QString MonthName(int month) {
    if (month < 1 || month > 12)
        return {};
    return EstonianLocale().monthName(month, QLocale::LongFormat);
}

QString FormatDateText(const QDate& date, const QString& format) {
    return date.isValid() ? EstonianLocale().toString(date, format) : QString();
}

QString DateText(const QDate& date) {
    return FormatDateText(date, getFormatSettings().shortDateFormat);
}

QString DateTimeText(const QDateTime& value) {
    if (!value.isValid())
        return {};
    const QChar sep = getFormatSettings().timeSeparator;
    // The quotes make QLocale copy the separator literally: ':' gives the format hh':'mm':'ss.
    return DateText(value.date()) + u' ' +
           EstonianLocale().toString(value.time(), QStringLiteral("hh'%1'mm'%1'ss").arg(sep));
}

} // namespace zq::util
