/*
 * Turns a stored act kind number into its translated name through a fixed switch, with a catch-all
 * text for numbers outside 0 to 4.
 */
#include "assets/data/pv_akti_liik.h"

#include "core/util/translation.h"

namespace zq::assets {

using zq::util::_;

QString aktiLiikNimi(int liik) {
    switch (liik) {
    case 0:
        return _("(määramata)");
    case 1:
        return _("Arvele");
    case 2:
        return _("Ümberhindlus");
    case 3:
        return _("Arvelt maha");
    case 4:
        return _("Amort");
    default:
        return _("(tundmatu)");
    }
}

} // namespace zq::assets
