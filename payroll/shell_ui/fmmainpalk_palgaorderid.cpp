#include "payroll/shell_ui/fmmainpalk_palgaorderid.h"

#include "payroll/orders_ui/dlgnetostbrutokalku.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "ui/framework/window_services.h"

namespace zq::payroll {

void NetostBrutoKalkulaator(TfmMainPalk& main) {
    TfmMainPalk::Services& s = main.services();
    if (!s.tooPalkFirma || !s.windows)
        return;
    // The calculator exists at most once; closing it frees it.
    auto* fm = main.findChild<TdlgNetostBrutoKalku*>();
    if (!fm) {
        fm = new TdlgNetostBrutoKalku(*s.tooPalkFirma, s.windows->dmOtsija);
        fm->setAttribute(Qt::WA_DeleteOnClose);
    }
    main.ShowChild(fm);
}

} // namespace zq::payroll
