// The commands that open the payroll register lists.

#include "payroll/calc/toopalkfirma.h"
#include "payroll/registers_ui/fmpalgakonstandid.h"
#include "payroll/registers_ui/fmtooajad.h"
#include "payroll/registers_ui/fmtooteyhikud.h"
#include "payroll/registers_ui/fmtooyhikud.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QMdiSubWindow>

namespace zq::payroll {

namespace {

// A register list of the open company: browsed on the payroll module's
// transaction, its query run at once, in the user's list mode, freed when
// closed. Nothing opens without a company.
template <class T> void avaRegister(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    const zq::ui::TListTransFormClass windowClass = [windows,
                                                     palk](QWidget* owner) -> zq::ui::TfmListTransBaas* {
        return new T(*windows, *palk, owner, &palk->GetTransaction(), true, 0);
    };
    zq::ui::ShowListTransForm(windowClass, &palk->GetTransaction(), true, nullptr, true, true, main.Lugeja);
}

} // namespace

void TfmMainPalk::Thikud1Click() {
    avaRegister<TfmTooYhikud>(*this);
}

void TfmMainPalk::Tootehikud1Click() {
    avaRegister<TfmTooteYhikud>(*this);
}

void TfmMainPalk::palgakonstandid1Click() {
    avaRegister<TfmPalgaKonstandid>(*this);
}

// One working-time list in the main window: made when there is none, else
// the one there brought forward.
void TfmMainPalk::mnuTooAjad1Click() {
    TdmTooPalkFirma* palk = m_services.tooPalkFirma;
    if (!palk || !m_services.windows)
        return;
    for (QMdiSubWindow* sub : ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmTooAjad*>(sub->widget())) {
            ShowChild(list);
            return;
        }
    ShowChild(new TfmTooAjad(*m_services.windows, *palk));
}

} // namespace zq::payroll
