#include "payroll/shell_ui/fmmainpalk_lopparve.h"

#include "core/util/user_dialogs.h"
#include "payroll/calc/lopparve.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgtooleplopetam.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "ui/framework/window_services.h"

#include <QLineEdit>

namespace zq::payroll {

void ToolepinguLopetamine(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    if (main.Lugeja == 1 || !palk || !main.services().windows)
        return;
    TTooLepLopetamParams params;
    params.IsikValitav = true;
    params.AlusValitav = true;
    {
        TdlgTooLepLopetam dlg(&main, params, *palk, main.services().windows->dmOtsija, &main);
        if (dlg.exec() != QDialog::Accepted)
            return;
    }
    const TTooPalkFirmaLaen<TPalgaKaardiAknad> kaardiAknad(*palk, main);
    zq::util::TMyHourGlassSQL hourGlass;
    palk->TooLepinguLopetamine(params);
}

} // namespace zq::payroll
