/*
 * Puts a caller's record back to its unread state, either whole by assigning a fresh one or only
 * the tax part, which leaves the person untouched.
 */
#include "payroll/calc/isikukaardidata.h"

namespace zq::payroll {

void TIsikuKaardiData::reset() {
    *this = TIsikuKaardiData();
}

void ClearIsikuTmMaarad(TIsikuKaardiData& data) {
    data.TmMaaradLoetud = false;
    data.TmMaaradKuup = QDate();
    data.TmMaaradLeitud = false;
    data.TmMaaradAlates = QDate();
    data.TmPiirPerLiik = -1;
    for (int i = 0; i < 4; ++i) {
        data.TmMaar[i] = 0;
        data.TmPiir[i] = 0;
    }
}

} // namespace zq::payroll
