/*
 * Turns choice codes into translated display texts; code 0 has its own text for the person type,
 * but for board membership it falls to the default and stays empty.
 */
#include "payroll/calc/isikuvalikunimed.h"

#include "core/util/translation.h"

namespace zq::payroll {

using zq::util::_;

QString GetIsikuTyypNimi(int tyyp) {
    switch (tyyp) {
    case 0:
        return _("(kõik)");
    case 1:
        return _("Töötajad");
    case 2:
        return _("Muud");
    default:
        return {};
    }
}

QString GetJuhatusNoukoguNimi(int liige) {
    switch (liige) {
    case 1:
        return _("Juhatus või nõukogu");
    case 2:
        return _("Juhatus");
    case 3:
        return _("Nõukogu");
    case 4:
        return _("Ei ole");
    default:
        return {};
    }
}

} // namespace zq::payroll
