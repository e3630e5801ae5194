/*
 * Opens the bank statement staging view and the list of payer mappings. The view is looked up
 * among the client area's windows; if there is none, it is built together with a staging module
 * and a callback object, both of which become its children. The first view made also registers a
 * check that reports a running posting as work in progress. Queries run before the new window is
 * shown, so a failure can remove it again.
 */
#include "finance/shell/main_menu_pvv.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/desktop_ui/fmpvvimpordivahe.h"
#include "finance/desktop_ui/fmpvvpartvasted.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_imports.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmpvvimport.h"

#include <QMdiSubWindow>
#include <QPointer>

using zq::util::_;

namespace zq::finance {

namespace {

// Keeps the view's staging module: a child made after the view's own, so it
// goes after everything of the view that reads the module's rows.
class TPvvImportKeeper : public QObject {
public:
    explicit TPvvImportKeeper(std::unique_ptr<posting::TdmPvvImport> module)
        : m_module(std::move(module)) {}
    posting::TdmPvvImport& module() { return *m_module; }

private:
    std::unique_ptr<posting::TdmPvvImport> m_module;
};

// Dynamic property on the main window that marks the posting check as registered.
constexpr const char* kCheckProperty = "zqPvvPostingCheck";

// Returns the first staging view in the area, or null. Both the menu command and the posting check
// use it, so no separate pointer to the view has to be kept up to date.
TfmPvvImpordiVahe* openView(TMainClientArea& area) {
    for (QMdiSubWindow* frame : area.subWindowList())
        if (auto* w = qobject_cast<TfmPvvImpordiVahe*>(frame->widget()))
            return w;
    return nullptr;
}

// A posting run of the main window's view keeps imports, company changes and
// the program's end waiting; registered once per main window.
void registerPostingCheck(TfmMain& main) {
    // Without this mark, every reopening of the view would append another check, and one running
    // posting could be announced several times.
    if (main.property(kCheckProperty).toBool())
        return;
    main.setProperty(kCheckProperty, true);
    // The checks are reached through a static function, not through one window, so this one may be
    // called after its window is gone. The guard is null by then and the check answers false.
    QPointer<TfmMain> guard(&main);
    TfmMain::runningWorkChecks().append([guard](bool showMessage) {
        // The view is looked up anew at each call, because it may have been closed and made again
        // since registration.
        TMainClientArea* area = guard ? guard->ClientArea() : nullptr;
        TfmPvvImpordiVahe* view = area ? openView(*area) : nullptr;
        if (!view || !view->PostingRunning())
            return false;
        if (showMessage)
            zq::util::getUserDialogs().Info(_("Pangaväljavõtte konteerimine on käimas !"));
        return true;
    });
}

// The view's side of the program: the program's import and posting runs and
// its entry windows. A child of the view, it lives as long as the view.
class PvvProgramm final : public QObject, public TPvvImpordiVaheProgramm {
public:
    explicit PvvProgramm(TfmMain& main)
        : m_main(main) {}
    bool ImportOrPostingRunning(bool tell) override { return m_main.IsImportOrPostingRunning(tell); }
    bool ShowKanneByNr(int kandeNr) override { return m_main.KanneWindows().OpenKanneByNr(kandeNr); }

private:
    TfmMain& m_main;
};

} // namespace

TfmPvvImpordiVahe* mnuPvvImpVaheTabelClick(TfmMain& main) {
    TMainClientArea* area = main.ClientArea();
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!area || !dm || !main.windowServices())
        return nullptr;
    TfmPvvImpordiVahe* view = openView(*area);
    if (!view) {
        zq::lookup::TdmOtsija& otsija = MenuBroker(main);
        // Both helpers are held by unique_ptr until the view exists, so they are freed if its
        // constructor throws.
        auto keeper =
            std::make_unique<TPvvImportKeeper>(std::make_unique<posting::TdmPvvImport>(dm->GetFirmaBaas()));
        auto programm = std::make_unique<PvvProgramm>(main);
        view = new TfmPvvImpordiVahe(*main.windowServices(), keeper->module(), *dm, otsija, nullptr, 1,
                                     &main.KanneWindows().DesktopAknad(), programm.get());
        // From here the view owns both helpers. Qt deletes children in the order they were added,
        // so the keeper goes after the children made in the view's constructor.
        keeper.release()->setParent(view);
        programm.release()->setParent(view);
        registerPostingCheck(main);
        // Read before the new frame is added, as adding it may change which window is active. The
        // new window opens maximized if this one was.
        QMdiSubWindow* active = area->activeSubWindow();
        QMdiSubWindow* frame = area->addSubWindow(view);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        try {
            view->AfterConstruction();
            view->RunQuery(false);
        } catch (...) {
            // Deletes the view and its helpers along with the frame, so a later call does not find
            // a half-loaded view; the caller still gets the exception.
            delete frame;
            throw;
        }
        if (active && active->isMaximized())
            frame->showMaximized();
        else
            frame->show();
    }
    // Runs for a new view and a found one alike. Only a minimized frame is restored, so a
    // maximized one keeps its size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget())) {
        if (frame->isMinimized())
            frame->showNormal();
        area->setActiveSubWindow(frame);
    }
    return view;
}

void Pangavljavttepartnerid1Click(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services)
        return;
    // The form is made by a callback that receives its owner. The form and ShowListTransForm are
    // given the same transaction, so edits and their ending concern one transaction.
    zq::ui::ShowListTransForm(
        [services, dm](QWidget* owner) -> zq::ui::TfmListTransBaas* {
            return new TfmPvvPartVasted(*services, *dm, owner, &dm->trBaasAndmed(), true, 0);
        },
        &dm->trBaasAndmed(), true, nullptr, true, true, 0);
}

} // namespace zq::finance
