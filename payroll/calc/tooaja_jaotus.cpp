/*
 * Converts Qt dates and times to day counts and back, and splits a stretch of a day into night,
 * day and evening time. The conversions build on paevaOsaks and paevNr, so they share one scale
 * and one tolerance. jaotaPaevaOsa puts the calendar's boundaries on that same scale before it
 * compares them.
 */
#include "payroll/calc/tooaja_jaotus.h"

#include "core/maindata/maindata.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zq::payroll {

namespace {
constexpr double kMsPerDay = 86400000.0;
}

double paevaOsaks(const QTime& time) {
    return time.isValid() ? time.msecsSinceStartOfDay() / kMsPerDay : 0.0;
}

double paevadeks(const QDate& date, const QTime& time) {
    return static_cast<double>(date.toJulianDay()) + paevaOsaks(time);
}

double paevadeks(const QDateTime& value) {
    return paevadeks(value.date(), value.time());
}

// The small addition, about 0.09 ms, keeps a sum that falls just short of a whole day from landing
// on the day before.
qint64 paevNr(double days) {
    return static_cast<qint64>(std::floor(days + 1e-9));
}

QDate paevKuupaevaks(qint64 day) {
    return QDate::fromJulianDay(day);
}

QDateTime ajaks(double days) {
    qint64 day = paevNr(days);
    qint64 ms = std::llround((days - static_cast<double>(day)) * kMsPerDay);
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ++day;
        ms = 0;
    } else if (ms < 0) {
        ms = 0;
    }
    // Whole seconds: the stored times carry no more.
    ms = (ms + 500) / 1000 * 1000;
    // Rounding can reach midnight: 23:59:59.600 becomes 86400000 ms, which QTime cannot hold, so
    // it turns into 00:00 of the next day.
    if (ms >= static_cast<qint64>(kMsPerDay)) {
        ++day;
        ms = 0;
    }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

TPaevaJaotus jaotaPaevaOsa(double algus, double lopp, int jurKood) {
    using zq::maindata::TCalendar;
    const double ooLopp = paevaOsaks(TCalendar::GetOoAjaLopp(jurKood));
    const double ohtuAlgus = paevaOsaks(TCalendar::GetOhtuAjaAlgus(jurKood));
    const double ooAlgus = paevaOsaks(TCalendar::GetOoAjaAlgus(jurKood));
    TPaevaJaotus j;
    double cur = algus;
    // Each call takes the time up to its boundary and moves cur on, so the boundaries must be
    // passed in rising order.
    const auto take = [&](double piir, double& into) {
        if (cur < piir && cur < lopp) {
            const double end = std::min(piir, lopp);
            into += end - cur;
            cur = end;
        }
    };
    take(ooLopp, j.oo);
    take(ohtuAlgus, j.paev);
    take(ooAlgus, j.ohtu);
    // With boundaries at 0.25, 0.75 and 0.9, the part from 0.2 to 1.0 gives 0.05 night, 0.5 day
    // and 0.15 evening, and this line adds the last 0.1 to the night.
    if (cur < lopp)
        j.oo += lopp - cur;
    return j;
}

std::vector<int> tgPaevaNumbrid(const QString& text) {
    static const QRegularExpression sep(QStringLiteral("[;\\s]+"));
    std::vector<int> out;
    QSet<int> seen;
    for (const QString& item : text.split(sep, Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = item.toInt(&ok);
        // "3; 1 3 x 0" gives 3 and 1.
        if (ok && n > 0 && !seen.contains(n)) {
            seen.insert(n);
            out.push_back(n);
        }
    }
    return out;
}

} // namespace zq::payroll
