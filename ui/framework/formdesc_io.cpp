/*
 * Turns damaged stream data into an EZQError with a translated message, and fixes the fallback
 * date for undated descriptions.
 */
#include "ui/framework/formdesc_io.h"

#include "core/util/error.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::ui {

namespace formdesc_io {

void throwDamaged(const QString& detail) {
    throw EZQError(_("Vigane andmevoog"), detail);
}

double defaultDescDays() {
    return dateToDays(QDate(1991, 1, 1));
}

} // namespace formdesc_io

} // namespace zq::ui
