#include "payroll/shell_ui/fmmainpalk_maksmised.h"

#include "payroll/orders_ui/fmtuletamaksmised.h"
#include "payroll/shell_ui/fmmainpalk.h"

namespace zq::payroll {

void PalgaorderiteValjamaksmine(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.mainData || !s.tooPalkFirma || !s.windows)
        return;
    // The window exists at most once; closing it frees it.
    auto* fm = main.findChild<TfmTuletaMaksmised*>();
    if (!fm) {
        fm = new TfmTuletaMaksmised(*s.windows, *s.mainData, *s.tooPalkFirma);
        fm->setAttribute(Qt::WA_DeleteOnClose);
    }
    main.ShowChild(fm);
}

} // namespace zq::payroll
