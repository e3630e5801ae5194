/*
 * Opens the list of memos in the main window's client area and supplies the memo windows that its
 * rows lead to. RunProblMemodCommand looks for an open list first and otherwise makes one whose
 * callback passes a memo id to the window keeper from TfmMain::ProblMemoAknad. That keeper is
 * cached in the main window together with the link object it calls back for entries and contracts.
 */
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

// A memo's links: its entries in this program's entry windows, its contracts
// in the leasing program through the link channel (none: they do not open).
class FinanceMemoLingid final : public zq::creditcontrol::TProblMemoLingid {
public:
    FinanceMemoLingid(TfmMain& main, zq::ui::TWindowServices& services)
        : m_main(main)
        , m_services(services) {}
    void AvaKanne(int headId) override { m_main.ShowKanne(headId, 0); }
    void AvaLeping(int lepingId) override {
        if (m_services.MessageSender)
            zq::ipc::OpenLeping(*m_services.MessageSender, lepingId);
    }

private:
    TfmMain& m_main;
    zq::ui::TWindowServices& m_services;
};

// Ties the memo windows to what they depend on. The member order matters: aknad is given the
// address of lingid, so lingid must be declared before it, to be built first and destroyed last.
struct FinanceMemoAknad {
    FinanceMemoAknad(TfmMain& main, zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                     QMdiArea* area)
        : dm(mainData)
        , lingid(main, services)
        , aknad(services, mainData, area, &lingid) {}
    // Kept for its address, which ProblMemoAknad compares with the current main data module to
    // tell whether this set still fits.
    zq::ledger::TdmZQMainData& dm;
    FinanceMemoLingid lingid;
    zq::creditcontrol::TProblMemoAknad aknad;
};

zq::creditcontrol::TKredMemoAknad* TfmMain::ProblMemoAknad() {
    if (!m_services.mainData || !m_services.windows || !m_clientArea)
        return nullptr;
    // Made again for another main data module.
    if (!m_memoAknad || &m_memoAknad->dm != m_services.mainData) {
        m_memoAknad = std::make_shared<FinanceMemoAknad>(*this, *m_services.windows, *m_services.mainData,
                                                         m_clientArea);
    }
    // The pointer leads into the struct owned by m_memoAknad and holds only until that struct is
    // replaced.
    return &m_memoAknad->aknad;
}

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
            // Restores a minimized list; a maximized one also goes back to its normal size.
            sub->showNormal();
            return;
        }
    zq::creditcontrol::TKredMemoAknad* aknad = main.ProblMemoAknad();
    auto* list = new zq::creditcontrol::TfmProblMemodL(*services, *services->dmLaduMainData,
                                                       [aknad](int memoId) { aknad->AvaMemo(memoId); });
    QMdiSubWindow* frame = area->addSubWindow(list);
    // Closing the frame destroys it together with the list inside, so the next call finds no open
    // list and makes a new one.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
}

} // namespace zq::finance
