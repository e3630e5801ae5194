#include "ui/framework/xml_values.h"

#include "core/util/error.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using zq::util::EZQError;

namespace zq::ui {

namespace {

const QDate kDayZero(1899, 12, 30);

// The digits at 1-based position from, count of them or what is left of the
// text; anything else than a digit there is a conversion error.
int digitsAt(const QString& text, int from, int count, const QString& what) {
    const QString part = text.mid(from - 1, count);
    if (part.isEmpty() ||
        !std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        throw EZQError(QStringLiteral("'%1' ei ole korrektne %2").arg(text, what));
    return part.toInt();
}

// The text of a number without blanks around it and without commas; empty
// when nothing is left.
QString numberText(const QString& text) {
    QString clean = text.trimmed();
    clean.remove(QLatin1Char(','));
    return clean;
}

EZQError badNumber(const QString& text) {
    return EZQError(QStringLiteral("'%1' ei ole korrektne arv").arg(text));
}

// Trailing zeros of the fraction go, and the full stop with them when none
// is left.
QString withoutTrailingZeros(QString text) {
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QDate XmlStrToDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QString what = QStringLiteral("kuupäev");
    const QDate date(digitsAt(t, 1, 4, what), digitsAt(t, 6, 2, what), digitsAt(t, 9, 2, what));
    if (!date.isValid())
        throw EZQError(QStringLiteral("'%1' ei ole korrektne kuupäev").arg(t));
    return date;
}

QTime XmlStrToTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    const QString what = QStringLiteral("kellaaeg");
    const QTime time(digitsAt(t, 1, 2, what), digitsAt(t, 4, 2, what), digitsAt(t, 7, 2, what));
    if (!time.isValid())
        throw EZQError(QStringLiteral("'%1' ei ole korrektne kellaaeg").arg(t));
    return time;
}

QDateTime XmlStrToDateTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QDate date = XmlStrToDate(t.left(10));
    const QTime time = t.size() > 10 ? XmlStrToTime(t.mid(11, 10)) : QTime(0, 0);
    return QDateTime(date, time);
}

QString DateToXmlStr(const QDate& date) {
    if (!date.isValid() || date == kDayZero)
        return {};
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeToXmlStr(const QDateTime& value) {
    if (!value.isValid() || value.date() == kDayZero)
        return {};
    return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           value.time().toString(QStringLiteral("HH:mm:ss"));
}

double XmlStrToFloat(const QString& text) {
    const QString clean = numberText(text);
    if (clean.isEmpty())
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(clean, &ok);
    if (!ok || !std::isfinite(value))
        throw badNumber(text.trimmed());
    return value;
}

QString FloatToXmlStr(double value, int decimals, bool fixed) {
    if (!std::isfinite(value))
        throw EZQError(QStringLiteral("Sobimatu arv: ") + QString::number(value));
    decimals = std::max(decimals, 0);
    // Through the exact decimal while the double's 15 digits fit it, so that
    // halves round away from zero as written (1.005 to 1.01).
    if (decimals <= zq::Decimal::MaxScale && std::fabs(value) < 1e15 &&
        std::fabs(value) * std::pow(10.0, decimals) < 9e18)
        return DecimalToXmlStr(zq::Decimal::fromDouble(value, decimals), decimals, fixed);
    const QString text = QString::number(value, 'f', decimals);
    return fixed ? text : withoutTrailingZeros(text);
}

zq::Decimal XmlStrToDecimal(const QString& text) {
    const QString clean = numberText(text);
    if (clean.isEmpty())
        return {};
    const std::optional<zq::Decimal> value = zq::Decimal::parse(clean);
    if (!value)
        throw badNumber(text.trimmed());
    return *value;
}

QString DecimalToXmlStr(const zq::Decimal& value, int decimals, bool fixed) {
    decimals = std::clamp(decimals, 0, zq::Decimal::MaxScale);
    const QString text = value.rescaled(decimals).toString();
    return fixed ? text : withoutTrailingZeros(text);
}

} // namespace zq::ui
