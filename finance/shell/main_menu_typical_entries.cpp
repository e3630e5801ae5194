#include "finance/shell/main_menu_typical_entries.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmkonterproblems.h"
#include "finance/desktop_ui/fmpaevakurss.h"
#include "finance/desktop_ui/kanne_interactive_windows.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_imports.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkannedesktop.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QMenu>

using zq::util::_;

namespace zq::finance {

namespace {

const QString kSubMenu = QStringLiteral("Tüüplausendid");
constexpr const char* kIndexProperty = "zqTyypLausend";

// "Kanded" → "Tüüplausendid" of the company menu, made the first time.
QMenu* typicalEntryMenu(TfmMain& main) {
    const QList<QMenu*> tops = main.findChildren<QMenu*>(QStringLiteral("miKanded"));
    for (QMenu* top : tops)
        for (QMenu* sub : top->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            if (sub->title() == kSubMenu)
                return sub;
    if (tops.isEmpty())
        return nullptr;
    QMenu* sub = tops.first()->addMenu(kSubMenu);
    sub->setObjectName(QStringLiteral("mnuTyypLausendid"));
    return sub;
}

} // namespace

void BuildTyypLausendMenu(TfmMain& main) {
    QMenu* menu = typicalEntryMenu(main);
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!menu)
        return;
    for (QAction* a : menu->actions()) {
        menu->removeAction(a);
        delete a;
    }
    main.TyypLausendKoodid.clear();
    if (dm && dm->isFirmaOpen()) {
        zq::db::QueryDataSet& ds = dm->quTyypLausendidMan();
        ds.close();
        ds.open();
        for (ds.first(); !ds.eof(); ds.next()) {
            const int index = int(main.TyypLausendKoodid.size());
            main.TyypLausendKoodid << ds.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
            QAction* a = menu->addAction(ds.value(QStringLiteral("DOK_TYYP_NIMI")).toString().trimmed() +
                                         QStringLiteral(" - ") +
                                         ds.value(QStringLiteral("TEH_LIIK_NIMI")).toString().trimmed());
            a->setProperty(kIndexProperty, index);
            zq::ui::connectGuarded(a, &QAction::triggered, &main,
                                   [&main, index] { TyyplausendidMenuItemClick(main, index); });
        }
        ds.close();
    }
    menu->setEnabled(!menu->isEmpty());
    menu->menuAction()->setEnabled(!menu->isEmpty());
}

void TyyplausendidMenuItemClick(TfmMain& main, int index) {
    if (index < 0 || index >= main.TyypLausendKoodid.size())
        return;
    const QString code = main.TyypLausendKoodid.at(index);
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !main.windowServices() || main.Lugeja == 1)
        return;
    auto desktop = std::make_unique<posting::TdmKanneDesktop>(*dm, MenuBroker(main));
    desktop->PaevaKurssDialog = paevaKurssDialogFactory(&main);
    posting::TdmKanneDesktop* engine = desktop.get();
    TKanneWindows& windows = main.KanneWindows();
    // "&Näita": the entry window takes the engine over.
    TKanneInteractiveWindows ui(*main.windowServices(), windows, &main, [&](zq::journal::TdmKanne&) {
        TfmKanne* window = windows.CreateKanneWindow(std::move(desktop), -1, -1);
        windows.ShowMDIForm(window);
        window->show();
        window->UpdateButtons();
        window->UpdateSums();
    });
    engine->InteractiveUi = &ui;
    bool freeModule = true;
    try {
        engine->MakeKanneInteractive(code, freeModule);
    } catch (...) {
        if (!desktop)
            engine->InteractiveUi = nullptr;
        throw;
    }
    // The windows of the run go with this handler; an engine the entry
    // window took over stays with the window.
    if (!desktop)
        engine->InteractiveUi = nullptr;
}

void Konteerimiseprobleemid1Click(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services)
        return;
    const zq::ui::TListTransFormClass windowClass = [services,
                                                     &main](QWidget* owner) -> zq::ui::TfmListTransBaas* {
        return new TfmKonteerProblems(*services, owner, &main.KanneWindows());
    };
    zq::ui::ShowListTransForm(windowClass, &dm->trBaasAndmed(), true, nullptr, true, true, 0);
}

} // namespace zq::finance
