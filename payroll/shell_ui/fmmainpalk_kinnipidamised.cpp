#include "payroll/shell_ui/fmmainpalk_kinnipidamised.h"

#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmkinnipidamised.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "ui/framework/window_services.h"

namespace zq::payroll {

void mnuKinnipidamisedClick(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    if (auto* olemas = main.findChild<TfmKinniPidamised*>()) {
        main.ShowChild(olemas);
        return;
    }
    main.ShowChild(new TfmKinniPidamised(*windows, *palk));
}

} // namespace zq::payroll
