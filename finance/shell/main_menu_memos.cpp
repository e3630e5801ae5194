#include "finance/shell/main_menu_memos.h"

#include "core/ipc/linkchannel.h"
#include "finance/creditcontrol_ui/fmproblmemodl.h"
#include "finance/creditcontrol_ui/fmproblmemol.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"

#include <QMdiSubWindow>

namespace zq::finance {

void RunProblMemodCommand(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    TMainClientArea* area = main.ClientArea();
    if (!dm || !services || !services->dmLaduMainData || !area || !dm->isFirmaOpen())
        return;
    // One list at a time: an open one comes forward.
    for (QMdiSubWindow* sub : area->subWindowList())
        if (qobject_cast<zq::creditcontrol::TfmProblMemodL*>(sub->widget())) {
            area->setActiveSubWindow(sub);
            sub->showNormal();
            return;
        }
    zq::creditcontrol::TProblMemoLingid lingid;
    lingid.AvaKanne = [&main](int headId) { main.ShowKanne(headId, 0); };
    lingid.AvaLeping = [services](int lepingId) {
        if (services->MessageSender)
            zq::ipc::OpenLeping(*services->MessageSender, lepingId);
    };
    const zq::creditcontrol::TKredMemoAknad aknad =
        zq::creditcontrol::problMemoAknad(*services, *dm, area, lingid);
    auto* list = new zq::creditcontrol::TfmProblMemodL(*services, *services->dmLaduMainData, aknad.AvaMemo);
    QMdiSubWindow* frame = area->addSubWindow(list);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
}

} // namespace zq::finance
