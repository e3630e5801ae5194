/*
 * Opens the two windows for the FI reports as children of the main window's client area. The
 * statistics command asks for parameters, copies them into a new window's data, calculates, and
 * only then shows the window; the editor command first looks for an editor that is already open.
 * Both do nothing without an open company, and both hand the finished window to showChild, which
 * makes it delete itself on close.
 */
#include "finance/shell/main_menu_fi.h"

#include "core/util/user_dialogs.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/tax/fi_aru_liis.h"
#include "finance/tax_ui/fmfi_aru_liis.h"
#include "finance/tax_ui/fmfi_aru_par.h"
#include "finance/tax_ui/fmfi_arufiredit.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"

#include <QMdiSubWindow>

#include <memory>

namespace zq::finance {

namespace {

// Takes over a window that its caller has released. Without a client area it is shown as a
// separate top-level window.
void showChild(TfmMain& main, zq::ui::TfmMDIBaas* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (TMainClientArea* area = main.ClientArea()) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        // The frame is a widget of its own around the window, so it needs the attribute too;
        // otherwise an empty frame would only be hidden on closing and stay in the area's list.
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    // Runs after the window has its frame and before it is shown, so what it sets up is in place
    // at the first display.
    window->AfterConstruction();
    window->show();
}

} // namespace

void mnuFI_Aru_LiisClick(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    zq::tax::TfmFI_Aru_Par dialog(*services, &dm->Preferences(), &main, {}, QStringLiteral("FI_ARUANDED"),
                                  true);
    dialog.LoadParams(nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A contract number that is no integer ends the command before anything
    // is made.
    const int lepingId = dialog.LepingId();
    zq::util::TMyHourGlassSQL wait;
    auto window = std::make_unique<zq::tax::TfmFI_Aru_Liis>(*services, *dm);
    zq::tax::TFI_Aru_LiisData& d = window->data();
    d.AlgusKuup = dialog.PerAlgus;
    d.LoppKuup = dialog.PerLopp;
    d.VordlusPeriood = dialog.VordlusPeriood;
    // The comparison dates are copied only when a comparison was asked for; otherwise the data
    // keeps the dates it was created with.
    if (dialog.VordlusPeriood) {
        d.VordlusAlgus = dialog.VPAlgus;
        d.VordlusLopp = dialog.VPLopp;
    }
    d.YmardTapsus = dialog.YmardTapsus;
    d.EsitusValuuta = dialog.GetEsitusValuuta();
    d.ArvutaBilanss = dialog.ArvutaBilanss();
    d.ArvutaKasumiaruanne = dialog.ArvutaKasumiaruanne();
    d.ArvutaMuud = dialog.ArvutaMuud();
    d.LepingId = lepingId;
    // The unique_ptr still owns the window here, so if the calculation throws, the window is
    // destroyed without having been shown.
    window->Calculate();
    showChild(main, window.release());
}

void mnuFI_AruFirEditClick(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    TMainClientArea* area = main.ClientArea();
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    if (area)
        for (QMdiSubWindow* sub : area->subWindowList())
            if (qobject_cast<zq::tax::TfmFI_AruFirEdit*>(sub->widget())) {
                area->setActiveSubWindow(sub);
                // Activating alone would leave a minimised editor minimised; showNormal restores
                // it.
                sub->showNormal();
                return;
            }
    auto window = std::make_unique<zq::tax::TfmFI_AruFirEdit>(*services, *dm);
    showChild(main, window.release());
}

} // namespace zq::finance
