// The main window's calculation-cards list and its confirming command.

#include "payroll/shell_ui/fmmainpalk_kaardid.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmpalgaarvestkaardid.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "shell/common/main_client_area.h"

#include <QMdiSubWindow>

namespace zq::payroll {

TfmPalgaArvestKaardid* AvaPalgaArvestusKaardid(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    dokseaded::TPalgaDokSeaded* dokSeaded = main.services().palgaDokSeaded;
    epost::TPalgaEpost* epost = main.services().palgaEpost;
    if (!palk || !dokSeaded || !epost || !main.services().windows)
        return nullptr;
    for (QMdiSubWindow* sub : main.ClientArea()->subWindowList())
        if (auto* list = qobject_cast<TfmPalgaArvestKaardid*>(sub->widget())) {
            main.ShowChild(list);
            return list;
        }
    auto* list =
        new TfmPalgaArvestKaardid(*main.services().windows, *palk, *dokSeaded, *epost, nullptr, &main);
    main.ShowChild(list);
    return list;
}

void KinnitaPalgaArvestusKaardid(TfmMainPalk& main) {
    if (AvaPalgaArvestusKaardid(main))
        zq::util::getUserDialogs().Info(zq::util::_("Valige filtriga sobivad kaardid"), main.windowTitle());
}

} // namespace zq::payroll
