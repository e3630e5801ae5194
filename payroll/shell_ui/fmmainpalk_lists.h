#pragma once

// Opening a payroll list window of the open company, shared by the
// classifier and register commands of the payroll main window.

#include "payroll/calc/toopalkfirma.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "ui/framework/fmlisttransbaas.h"

namespace zq::payroll {

// The list T of the open company: browsed on the payroll module's
// transaction, its query run at once, in the user's list mode, freed when
// closed. Nothing opens without a company.
template <class T> void avaPalgaList(TfmMainPalk& main) {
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

} // namespace zq::payroll
