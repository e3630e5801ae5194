/*
 * Turns the rounding choice 0, 1 or 2 into a label, a display format and a rounded amount, and
 * reads named parameters from the settings. The functions keep no state, so a caller passes the
 * same choice to each of them.
 */
#include "finance/tax/xbrllisa.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::tax {

QString XbrlYmardTapsusText(int ymardTapsus) {
    switch (ymardTapsus) {
    case 0:
        return QStringLiteral("0.01");
    case 1:
        return QStringLiteral("1.0");
    case 2:
        return QStringLiteral("1000");
    default:
        return {};
    }
}

QString XbrlDisplayFormat(int ymardTapsus) {
    return ymardTapsus == 1 || ymardTapsus == 2 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
}

zq::Decimal XbrlRoundSumma(const zq::Decimal& value, int ymardTapsus) {
    switch (ymardTapsus) {
    case 1:
        return value.rescaled(0).rescaled(2);
    case 2:
        // Dividing to no decimals and multiplying back rounds to the thousand: 1234567.89 becomes
        // 1235, then 1235000.00.
        return (value.divided(zq::Decimal::fromInt(1000), 0) * zq::Decimal::fromInt(1000)).rescaled(2);
    default:
        return value.rescaled(2);
    }
}

QString XbrlYldParam(zq::ledger::TdmZQMainData& mainData, const QString& name, bool required) {
    const QString value = mainData.settings().GetYldParamStr(name, mainData.KPLAAN_ID()).trimmed();
    if (value.isEmpty() && required)
        throw zq::util::EZQError(zq::util::_("Parameeter %1 väärtustamata").arg(name));
    return value;
}

} // namespace zq::tax
