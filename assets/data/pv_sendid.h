#pragma once

#include "core/db/decimal.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace zq::assets {

// A component's accumulated depreciation and residual value as the card and
// the reports show them, to the cent. The depreciation is rounded half away
// from zero, as the journal posts it; the residual is the cents of both
// together less that, so that a cost in cents less the depreciation shown
// is the residual shown (rounding the two on their own may differ by a
// cent).
struct TPvSendid {
    zq::Decimal amort;
    zq::Decimal jaak;
};
TPvSendid PvSendides(const zq::Decimal& amort, const zq::Decimal& jaak);

// Whether the column of a component's figures (PV_KOMP_SUMMAD) or of an
// asset's totals (PV_SUMMAD's _K columns) is money.
bool PvOnRaha(const QString& column);
// A figure as the card shows it: money in cents, the depreciation and the
// residual value (ARV_AMORT_RAHA and JAAKVAARTUS, or their totals) paired
// through PvSendides; any other column as it is. value reads a column of the
// same figures.
QVariant PvNaidatavVaartus(const QString& column, const std::function<QVariant(const QString&)>& value);

} // namespace zq::assets
