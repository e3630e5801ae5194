/*
 * Turns a payment state number into its translated text, and any number outside 0 to 2 into its
 * digits.
 */
#include "payroll/calc/makseseisund.h"

#include "core/util/translation.h"

namespace zq::payroll {

QString GetMakseSeisundNimi(int seisund) {
    switch (seisund) {
    case 0:
        return zq::util::_("Pole makstud");
    case 1:
        return zq::util::_("Makse töös");
    case 2:
        return zq::util::_("Makse teostatud");
    default:
        return QString::number(seisund);
    }
}

} // namespace zq::payroll
