/*
 * Rounds fixed-asset money figures to cents for display. PvNaidatavVaartus reads the asked column
 * through the caller's function and, for depreciation or residual value, reads its partner too, so
 * that PvSendides can split one rounded total between them.
 */
#include "assets/data/pv_sendid.h"

#include <QStringList>

namespace zq::assets {

TPvSendid PvSendides(const zq::Decimal& amort, const zq::Decimal& jaak) {
    TPvSendid out;
    out.amort = amort.rescaled(2);
    // With 10.005 and 89.995 the depreciation becomes 10.01 and the total 100.00, so the residual
    // is 89.99; rounded alone it would be 90.00 and the two would add up to 100.01.
    out.jaak = (amort + jaak).rescaled(2) - out.amort;
    return out;
}

namespace {

const QStringList kRaha = {QStringLiteral("SOETUSMAKSUMUS"), QStringLiteral("AMORT_SOETUSEKS"),
                           QStringLiteral("ARV_AMORT_RAHA"), QStringLiteral("JAAKVAARTUS"),
                           QStringLiteral("TURUVAARTUS"),    QStringLiteral("EELDATAV_JAAK_VAARTUS")};

QString base(const QString& column) {
    return column.endsWith(QLatin1String("_K")) ? column.chopped(2) : column;
}

} // namespace

bool PvOnRaha(const QString& column) {
    return kRaha.contains(base(column));
}

QVariant PvNaidatavVaartus(const QString& column, const std::function<QVariant(const QString&)>& value) {
    const QVariant v = value(column);
    const std::optional<zq::Decimal> d = v.isNull() ? std::nullopt : zq::Decimal::fromVariant(v);
    if (!d || !PvOnRaha(column))
        return v;
    // The suffix is carried over so that a total pairs with a total: JAAKVAARTUS_K reads
    // ARV_AMORT_RAHA_K, not the component figure.
    const QString suffix = column.endsWith(QLatin1String("_K")) ? QStringLiteral("_K") : QString();
    const QString amort = QStringLiteral("ARV_AMORT_RAHA") + suffix;
    const QString jaak = QStringLiteral("JAAKVAARTUS") + suffix;
    if (column != amort && column != jaak)
        return QVariant::fromValue(d->rescaled(2));
    const QVariant other = value(column == amort ? jaak : amort);
    const std::optional<zq::Decimal> o = other.isNull() ? std::nullopt : zq::Decimal::fromVariant(other);
    // Without a partner there is no total to split, so the figure is rounded on its own.
    if (!o)
        return QVariant::fromValue(d->rescaled(2));
    const TPvSendid sendid = column == amort ? PvSendides(*d, *o) : PvSendides(*o, *d);
    return QVariant::fromValue(column == amort ? sendid.amort : sendid.jaak);
}

} // namespace zq::assets
