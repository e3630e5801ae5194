/*
 * Runs the import and entry-checking commands and fills the import menu from the open company's
 * definitions. BuildImportMenu turns each suitable definition into an item whose click leads to
 * ImpordidMenuItemClick with that definition's id. Both import commands turn away readers, refuse
 * to start beside a running import or posting, and fetch the lookup broker before building the
 * TdmKanneDesktop that does the work. The text import also changes shared state, a status panel
 * and the list of running-work checks, and puts it back through destructors.
 */
#include "finance/shell/main_menu_imports.h"

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/fimpsess.h"
#include "finance/desktop_ui/fmhaigedallkontod.h"
#include "finance/desktop_ui/fmseostamata.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/fmmain.h"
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

// The company's import descriptions of one kind: names and ids.
QList<QPair<QString, int>> importDefs(zq::ledger::TdmZQMainData& dm, bool staging) {
    QList<QPair<QString, int>> defs;
    zq::db::QueryDataSet& ds = dm.quFirmaImpDefs();
    // Closed first so that opening runs the query again; rows left from an earlier opening would
    // otherwise be reused.
    ds.close();
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) {
        // Only the value 1 marks a staging definition; 0 and an empty field, which reads as 0,
        // both count as ordinary.
        const bool isStaging = ds.value(QStringLiteral("PVV_VAHETABEL")).toInt() == 1;
        if (isStaging == staging)
            defs.append({ds.value(QStringLiteral("IMP_DEF_NIMI")).toString().trimmed(),
                         ds.value(QStringLiteral("IMP_DEF_ID")).toInt()});
    }
    ds.close();
    return defs;
}

// Marks the items made from the company's import definitions.
constexpr const char* kImpDefIdProperty = "zqImpDefId";

// "Kanded" → "Impordid" of the company menu.
QMenu* importMenu(TfmMain& main) {
    for (QMenu* top : main.findChildren<QMenu*>(QStringLiteral("miKanded")))
        for (QMenu* sub : top->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            if (sub->title() == QLatin1String("Impordid"))
                return sub;
    return nullptr;
}

} // namespace

// The caller must have checked windowServices, which is dereferenced here. The dynamic_cast yields
// null both for a missing broker and for one of another type, and either case raises, so the
// returned reference is always to a real object.
zq::lookup::TdmOtsija& MenuBroker(TfmMain& main) {
    auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(main.windowServices()->dmOtsija);
    if (!broker)
        throw zq::util::EZQError(_("Otsingumoodul puudub: firma ei ole avatud"));
    return *broker;
}

void ImpordidMenuItemClick(TfmMain& main, int impDefId) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !main.windowServices() || main.Lugeja == 1)
        return;
    if (main.IsImportOrPostingRunning(true))
        return;
    zq::lookup::TdmOtsija& otsija = MenuBroker(main);
    zq::util::TCursorScope cursor(zq::util::CursorShape::SqlWait);
    posting::TdmKanneDesktop desktop(*dm, otsija);
    desktop.ImportWithDll(impDefId);
}

void RunHaigeKanneCommand(TfmMain& main, int kind) {
    if (!main.mainData() || !main.windowServices())
        return;
    main.KanneWindows().OpenHaigeKanne(kind);
}

void RunHaigedAllkontodCommand(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !main.windowServices())
        return;
    TfmHaigedAllkontod list(*main.windowServices(), *dm, MenuBroker(main), &main, main.Lugeja, true,
                            &dm->trBaasAndmed());
    // The order matters: construction is completed, then the rows are read, then the dialog runs
    // modally. The list lives on the stack, so it is gone when the command returns.
    list.AfterConstruction();
    list.RunQuery(false);
    list.exec();
}

void RunPartneriteSeostamineCommand(TfmMain& main) {
    if (zq::ledger::TdmZQMainData* dm = main.mainData())
        RunPartneriteSeostamine(*dm, &main);
}

void mnuZq1StiilisImportClick(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !main.windowServices() || main.Lugeja == 1)
        return;
    if (main.IsImportOrPostingRunning(true))
        return;
    zq::lookup::TdmOtsija& otsija = MenuBroker(main);
    // Panel 2 shows the progress; its text comes back however the import ends.
    struct PanelKeeper {
        TfmMain& main;
        QString text;
        // Runs on an exception as well as on a normal end. Locals are destroyed in reverse order,
        // so the desktop module goes first, then the check is removed, and the panel text returns
        // last.
        ~PanelKeeper() { main.setPanelText(2, text); }
    } keeper{main, main.panelText(2)};
    // Closing the program waits for the import: its progress handler lets
    // the main window take events.
    bool running = true;
    // This list is shared by the whole program, and the check appended to it refers to a local
    // variable. It must therefore be taken out before this function's variables go, which is what
    // CheckRemover does.
    auto& checks = TfmMain::runningWorkChecks();
    checks.append([&running](bool showMessage) {
        if (running && showMessage)
            zq::util::getUserDialogs().Info(
                _("Impordisessioon '%s' lõpetamata!")
                    .replace(QStringLiteral("%s"), QStringLiteral("ZQ1 stiilis import")));
        // The answer does not depend on showMessage: a silent caller still learns that the import
        // is running.
        return running;
    });
    // Position of the check just added: with two checks already in the list, the size becomes 3
    // and this is 2.
    const auto check = checks.size() - 1;
    struct CheckRemover {
        QList<std::function<bool(bool)>>& checks;
        qsizetype at;
        bool& running;
        ~CheckRemover() {
            running = false;
            if (at < checks.size())
                checks.removeAt(at);
        }
    } remover{checks, check, running};
    // The file is asked and the progress shown by the main window's entry
    // windows.
    posting::TdmKanneDesktop desktop(*dm, otsija, nullptr, nullptr, &main.KanneWindows().DesktopAknad());
    desktop.ImportTextFile();
}

void Impordisessioonid1Click(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !main.windowServices())
        return;
    // The list runs on the main data module's own transaction of the
    // sessions (read committed, no wait); a deletion on its own one.
    TfImpSess list(*main.windowServices(), *dm, &main, main.Lugeja, true, &dm->trImpSess());
    // The rows are read before the window opens.
    list.RunQuery(false);
    list.ShowWithDelete();
}

void BuildImportMenu(TfmMain& main) {
    QMenu* menu = importMenu(main);
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!menu || !dm)
        return;
    // The last company's definitions go; the fixed commands stay.
    const QList<QAction*> actions = menu->actions();
    // Walks a copy of the action list, so removing items from the menu does not disturb the loop.
    // The test is whether the property exists, not what it holds, so a definition with id 0 is
    // recognised too; fixed commands lack the property and stay.
    for (auto it = actions.crbegin(); it != actions.crend(); ++it)
        if ((*it)->property(kImpDefIdProperty).isValid()) {
            menu->removeAction(*it);
            // removeAction only detaches the action from the menu; without the delete, old items
            // would pile up each time a company opens.
            delete *it;
        }
    for (const auto& [name, id] : importDefs(*dm, false)) {
        QAction* a = menu->addAction(name);
        a->setProperty(kImpDefIdProperty, id);
        // The id is copied into the lambda, since the click comes after the loop and its list are
        // gone.
        zq::ui::connectGuarded(a, &QAction::triggered, &main,
                               [&main, id = id] { ImpordidMenuItemClick(main, id); });
    }
    // With no definitions and no visible fixed command, the menu is greyed out instead of opening
    // empty.
    menu->setEnabled(!menu->isEmpty());
}

} // namespace zq::finance
