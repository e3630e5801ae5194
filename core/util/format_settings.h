#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace zq::util {

// The user's number and date conventions in one place. The parsers and
// formatters of core/util read them from here and never from the operating
// system's locale, so that a program behaves the same on every desktop.
// The defaults are the Estonian ones; a program may replace them once at
// start-up (setFormatSettings), before its windows open.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    // Estonian groups thousands with a blank; typed numbers may also carry a
    // no-break space, which the parsers drop together with ordinary blanks.
    QChar thousandSeparator = QLatin1Char(' ');
    QChar dateSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    // Qt date-format letters; only the order of d, M and y matters to the
    // parsers, the separator is dateSeparator.
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    // The twelve short month names, January first.
    QStringList shortMonthNames = {
        QStringLiteral("jaan"), QStringLiteral("veebr"), QString::fromUtf8("märts"), QStringLiteral("apr"),
        QStringLiteral("mai"),  QStringLiteral("juuni"), QStringLiteral("juuli"),    QStringLiteral("aug"),
        QStringLiteral("sept"), QStringLiteral("okt"),   QStringLiteral("nov"),      QStringLiteral("dets"),
    };
    // A two-digit year yy is taken from the hundred years that begin this
    // many years before the current year.
    int twoDigitYearWindow = 50;
};

// The settings in force. Not guarded by a lock: set them before threads start.
const FormatSettings& getFormatSettings();
void setFormatSettings(const FormatSettings& settings);

} // namespace zq::util
