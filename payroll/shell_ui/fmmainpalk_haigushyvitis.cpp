/*
 * Opens the sick-leave certificates list and the coefficients window, and asks the user to confirm
 * a benefit payment. Both commands first search the main window's children for a window of their
 * type and bring it forward, making a new one only when none is found.
 */
#include "payroll/shell_ui/fmmainpalk_haigushyvitis.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlghaigushyvitisemaksmine.h"
#include "payroll/registers_ui/fmhaiguslehed.h"
#include "payroll/registers_ui/fmhhyvitkoefitsiendid.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "ui/framework/window_services.h"

using namespace zq::util;

namespace zq::payroll {

void Haiguslehed1Click(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    if (auto* olemas = main.findChild<TfmHaigusLehed*>()) {
        main.ShowChild(olemas);
        return;
    }
    auto* list = new TfmHaigusLehed(*windows, *palk, nullptr, &main);
    main.ShowChild(list);
}

// The payment dialog may store the raised coefficients as the person's.
bool TfmMainPalk::kinnitaMaksmine(const QString& tekst) {
    TdmTooPalkFirma* palk = services().tooPalkFirma;
    // Without the payroll module the answer is the same as when the user declines.
    if (!palk)
        return false;
    // The dialog gets the address of the module's own member, so what it writes there remains
    // after the dialog has closed.
    TdlgHaigusHyvitiseMaksmine dlg(this, *palk, &palk->SalvestaHHyvitKoefd);
    dlg.setJutt(tekst);
    return dlg.exec() == QDialog::Accepted;
}

void HHyvitKoefitsiendid(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    if (QWidget* olemas = main.findChild<TfmHHyvitKoefitsiendid*>()) {
        main.ShowChild(olemas);
        return;
    }
    // The main window's reader state is handed over when the window is made; bringing an open one
    // forward does not pass it again.
    auto* fm = new TfmHHyvitKoefitsiendid(*windows, *palk, main.Lugeja);
    main.ShowChild(fm);
}

} // namespace zq::payroll
