#include "finance/shell/main_menu_paycomp.h"

#include "finance/payments_ui/fmmaksefailikoostamine.h"
#include "finance/payments_ui/fmmaksefailikoostamineuus.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements/dmdebkreddrag.h"
#include "ui/framework/window_services.h"

#include <QMdiSubWindow>

#include <memory>

namespace zq::finance {

namespace {

const QString kObjectName = QStringLiteral("fmMakseFailiKoostamineUus");

// The open window, found among the children: closing it frees it, so the
// next call makes a new one.
zq::payments::TfmMakseFailiKoostamineUus* openWindow(TMainClientArea& area) {
    for (QMdiSubWindow* frame : area.subWindowList())
        if (auto* w = qobject_cast<zq::payments::TfmMakseFailiKoostamineUus*>(frame->widget()))
            return w;
    return nullptr;
}

// Every open payables report but the one a drop came from (that one is
// refreshed by the drop) follows the changed orders.
void refreshReports(TMainClientArea& area, int partId, const QString& valKood, DebtsPaymentRefresh* skip) {
    for (QMdiSubWindow* frame : area.subWindowList()) {
        auto* report = dynamic_cast<DebtsPaymentRefresh*>(frame->widget());
        if (!report || report == skip)
            continue;
        report->UuendaArveteMaksmisel(true, partId, valKood);
        report->UuendaPartneriMaksmisel(true, partId, valKood);
    }
}

// The window's side of the program: the debts reports of the area and the
// entry windows. A child of the window, it lives as long as the window.
class MakseFailiProgramm final : public QObject, public zq::payments::TMakseFailiProgramm {
public:
    MakseFailiProgramm(TfmMain& main, TMainClientArea& area)
        : m_main(main)
        , m_area(area) {}
    void UuendaVolgadeAruanded(int partId, const QString& valKood, DebtsPaymentRefresh* skip) override {
        refreshReports(m_area, partId, valKood, skip);
    }
    void ShowKanne(int headId) override { m_main.ShowKanne(headId, 0); }

private:
    TfmMain& m_main;
    TMainClientArea& m_area;
};

} // namespace

zq::payments::TfmMakseFailiKoostamineUus* ShowMakseFailiKoostamine(TfmMain& main) {
    TMainClientArea* area = main.ClientArea();
    if (!main.mainData() || !area)
        return nullptr;
    auto* window = openWindow(*area);
    if (!window) {
        auto programm = std::make_unique<MakseFailiProgramm>(main, *area);
        window = new zq::payments::TfmMakseFailiKoostamineUus(
            *main.mainData(), nullptr, main.windowServices() ? main.windowServices()->dmOtsija : nullptr,
            programm.get());
        programm.release()->setParent(window);
        QMdiSubWindow* active = area->activeSubWindow();
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        if (active && active->isMaximized())
            frame->showMaximized();
        else
            frame->show();
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (frame->isMinimized())
            frame->showNormal();
        area->setActiveSubWindow(frame);
    }
    return window;
}

} // namespace zq::finance

namespace zq::finance {

void mnuMakseFailidClick(TfmMain& main) {
    ShowMakseFailiKoostamine(main);
}

} // namespace zq::finance

namespace zq::finance {

void ShowMakseFailiKoostamineVana(TfmMain& main, bool lepingudEraldi) {
    TMainClientArea* area = main.ClientArea();
    if (!main.mainData() || !area || !main.windowServices())
        return;
    auto* window = new zq::payments::TfmMakseFailiKoostamine(*main.windowServices(), *main.mainData());
    window->SetLepingudEraldi(lepingudEraldi);
    window->SetViitenumbridEraldi(true);
    QMdiSubWindow* frame = area->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    area->setActiveSubWindow(frame);
}

} // namespace zq::finance
