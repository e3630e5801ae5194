/*
 * Runs the finance program's main window from construction to exit: menus, menu state, child
 * windows and the checks before closing. The constructor builds the menus of every set once;
 * showMenuSet then puts one set on the menu bar, and applyMenuRules hides or shows its items from
 * a state read out of the window and the main data module. A timer calls AppIdle repeatedly, and
 * an action started by the hub goes through the same AppIdle by way of PendingCommand. Closing
 * passes through FormCloseQuery, where a single refusal keeps the window open. The channel and the
 * hub hold on to this window, so the destructor detaches it from both.
 */
#include "finance/shell/fmmain.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/zt5com.h"
#include "finance/shell/main_client_area.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/persons/isikukaardid.h"
#include "shell/common/app_title.h"
#include "shell/common/main_background.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/mdi_menu_merge.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

using namespace zq::util;
using namespace zq::ledger;
using namespace zq::maindata;
using namespace zq::shell;
using namespace zq::ipc;

namespace zq::finance {

namespace {
// The result indexes m_menus, which has three elements, so the enum's values must stay within 0 to
// 2.
int setIndex(TMainMenuSet set) {
    return int(set);
}
} // namespace

// The hub's question carries this window's caption; an action the hub
// started is stored as the pending link and processed at once.
struct TfmMain::HubLaen final : zq::banking::TZT5ComAken {
    // main is declared before scope and so is set first; the hub gets this object only once its
    // window reference is valid.
    HubLaen(TfmMain& window, zq::banking::TdmZT5Com& hub)
        : main(window)
        , scope(hub, *this) {}
    QString MainCaption() override { return main.windowTitle(); }
    void StartAction(const QString& linkText) override {
        main.PendingCommand = linkText;
        // Without this call the link would wait for the next tick of the idle timer.
        main.AppIdle();
    }
    TfmMain& main;
    zq::banking::TZT5ComAkenScope scope;
};

TfmMain::TfmMain(const Services& services, QWidget* owner)
    : QMainWindow(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmMain"));
    // The client area must exist before ApplyBackground below, which dereferences it.
    m_clientArea = new TMainClientArea(this);
    setCentralWidget(m_clientArea);
    resize(808, 542 + 40);
    setMinimumSize(300, 200);
    m_panels.create(*this, {{120, 0}, {200, 0}, {50, 1}});
    UseDesktopFont();
    TaustaPaigutus = 2;
    ApplyBackground();
    KoopiaHeadId = -1;
    ProgrammiPealkiri = getApplicationTitle();
    setWindowTitle(ProgrammiPealkiri);
    // Channel and hub are both optional; without them the window simply receives no links or hub
    // actions.
    if (m_services.channel)
        m_services.channel->SetReceiver(this);
    if (m_services.hub)
        m_hubLaen = std::make_unique<HubLaen>(*this, *m_services.hub);
    buildMenus();
    showMenuSet(TMainMenuSet::AlgMenu);
    m_idleTimer.setInterval(100);
    connect(&m_idleTimer, &QTimer::timeout, this, &TfmMain::AppIdle);
    // Started last, so that an idle step finds the menus, panels and caption in place.
    m_idleTimer.start();
}

TfmMain::~TfmMain() {
    // Its windows first: they use the modules.
    releaseEArveImp();
    m_isikuKaardid.reset();
    // The channel outlives the window and must not keep a receiver that is gone.
    if (m_services.channel)
        m_services.channel->SetReceiver(nullptr);
    // Reset here rather than left to member destruction, so the hub's scope ends while the window
    // it refers to is still whole.
    m_hubLaen.reset();
}

// --- menus ---------------------------------------------------------------

void TfmMain::buildMenus() {
    // A top belongs to one set, and tops and topActions grow together: entry i of both lists
    // describes the same top.
    for (const TMainMenuTop& top : mainMenuTops()) {
        MenuSetData& menus = m_menus[setIndex(top.set)];
        const bool isExit = top.key.contains(QLatin1String("Valju"));
        if (isExit) {
            auto* exit = new QAction(top.caption, this);
            exit->setObjectName(top.key);
            zq::ui::connectGuarded(exit, &QAction::triggered, this, &TfmMain::Vlju1Click);
            menus.topActions << exit;
            // The null keeps the lists aligned. With a menu, the exit and another menu, the tops
            // are menu, null, menu, and index 2 still means the third top.
            menus.tops << nullptr;
            continue;
        }
        auto* menu = new QMenu(top.caption, this);
        menu->setObjectName(top.key);
        // Keyed by the whole path within this top: "A/B" makes "/A" and "/A/B", and a later "A/C"
        // reuses "/A" and adds only "/A/C".
        QHash<QString, QMenu*> subMenus;
        for (const TMainMenuItem& item : mainMenuItems()) {
            if (!item.sets.contains(top.set) || item.topKey != top.key)
                continue;
            QMenu* target = menu;
            // "A/B" is the submenu B of the submenu A.
            QString path;
            for (const QString& level : item.subMenu.split(u'/', Qt::SkipEmptyParts)) {
                QMenu* parent = target;
                path += u'/' + level;
                target = subMenus.value(path);
                if (!target)
                    subMenus.insert(path, target = parent->addMenu(level));
            }
            if (item.separatorBefore)
                target->addSeparator();
            QAction* a = target->addAction(item.caption);
            a->setShortcut(item.shortcut);
            const auto run = item.run;
            // A command runs SQL and opens windows: its failure is shown and
            // the program goes on.
            zq::ui::connectGuarded(a, &QAction::triggered, this, [this, run] {
                // An item without a function stays in the menu and does nothing when chosen.
                if (run)
                    run(*this);
            });
        }
        if (top.placeholder) {
            // Being disabled is also what lets showMenuSet keep this top while it is empty.
            menu->menuAction()->setEnabled(false);
            zq::ui::MarkMenuMergePlace(menu->menuAction());
        }
        menus.tops << menu;
        menus.topActions << menu->menuAction();
    }
}

void TfmMain::showMenuSet(TMainMenuSet set) {
    m_menuSet = set;
    // Takes the actions off the bar without deleting them; they belong to their menus or to the
    // window, so a set can be shown again later.
    menuBar()->clear();
    const MenuSetData& menus = m_menus[setIndex(set)];
    for (int i = 0; i < menus.topActions.size(); ++i) {
        QMenu* menu = menus.tops[i];
        // A top without commands is not offered (except the placeholder).
        if (menu && menu->isEmpty() && menu->menuAction()->isEnabled())
            continue;
        menuBar()->addAction(menus.topActions[i]);
    }
}

TMainMenuState TfmMain::menuState() const {
    TMainMenuState s;
    s.Lugeja = Lugeja;
    s.Kliendihaldur = Kliendihaldur;
    s.Roll2 = Roll2;
    s.HasUserGuides = !UserGuidesAddress().isEmpty();
    // Without a main data module the company's fields keep the defaults of TMainMenuState.
    if (TdmZQMainData* dm = m_services.mainData) {
        s.OmaTootaja = dm->Kasutaja().OMA_TOOTAJA;
        s.KasutaZivozev = dm->Flags().KasutaZivozev ? 3 : 0;
        s.KasutaLadu = dm->Flags().KasutaLadu;
        s.HasLdrTeenus = dm->Flags().HasLdrTeenus;
        s.HasLepingIse = dm->Flags().HasLepingIse;
        s.StateAccounting = dm->Flags().StateAccounting;
        s.HasVudSaKontoMap = dm->Flags().HasVkzSaKontoMap;
        s.TsInUse =
            m_services.windows && m_services.windows->dmTsData && m_services.windows->dmTsData->IsInUse();
        if (FirLink* link = dm->getFirLink())
            s.FirLinkFindsAndLinks = link->CanFind() && link->CanLinkPartners();
    }
    return s;
}

void TfmMain::applyMenuRules() {
    // Read once, so all items of a pass are judged by the same state.
    const TMainMenuState state = menuState();
    const MenuSetData& menus = m_menus[setIndex(m_menuSet)];
    const QList<TMainMenuTop>& tops = mainMenuTops();
    int i = 0;
    for (const TMainMenuTop& top : tops) {
        if (top.set != m_menuSet)
            continue;
        // The counter moves only for tops of the shown set, in the order buildMenus stored them.
        // The exit's null entry must be counted too, or every later top would get its neighbour's
        // rules.
        QMenu* menu = menus.tops.value(i++);
        if (!menu)
            continue;
        // The empty item name asks the rule about the top itself.
        menu->menuAction()->setVisible(mainMenuItemVisible(m_menuSet, top.key, QString(), state) &&
                                       (top.placeholder || !menu->isEmpty()));
        // The rules name items of every level (a sub-menu by its caption too).
        const std::function<void(QMenu&)> apply = [&](QMenu& level) {
            for (QAction* a : level.actions()) {
                if (a->isSeparator())
                    continue;
                a->setVisible(mainMenuItemVisible(m_menuSet, top.key, plainCaption(a->text()), state));
                // Descends into every submenu, even one just hidden, so its items are already
                // right when it is shown again.
                if (a->menu())
                    apply(*a->menu());
            }
        };
        apply(*menu);
    }
}

QAction* TfmMain::findMenuAction(const QString& caption) const {
    return findMenuActionByCaption(*menuBar(), caption);
}

QStringList TfmMain::topMenuCaptions() const {
    return visibleTopMenuCaptions(*menuBar(), false);
}

// --- status bar and caption ------------------------------------------------

QString TfmMain::panelText(int panel) const {
    return m_panels.text(panel);
}

void TfmMain::setPanelText(int panel, const QString& text) {
    m_panels.setText(panel, text);
}

void TfmMain::SetCaption(const QString& caption) {
    setMainCaption(*this, caption);
}

// --- background --------------------------------------------------------------

void TfmMain::ApplyBackground() {
    applyMainBackground(*m_clientArea, m_defaultColor, GetMainIniFileName(), TaustaPilt, TaustaPaigutus);
}

// Qt windows take the desktop's font already; the setting has nothing more
// to switch here.
void TfmMain::UseDesktopFont() {}

// --- child windows ------------------------------------------------------------

bool TfmMain::CloseAllChildren() {
    closeMdiChildren(*m_clientArea);
    // The search window is closed separately; the QPointer is null once it has been destroyed.
    if (OtsiKanneForm)
        OtsiKanneForm->close();
    // Lets pending events run before the count. A child that refused to close is still listed and
    // makes the result false.
    QCoreApplication::processEvents();
    return m_clientArea->subWindowList().isEmpty();
}

void TfmMain::setMainData(zq::ledger::TdmZQMainData* mainData) {
    // Setting the same module again keeps the person cards. For a different one they are released
    // before the pointer changes.
    if (mainData != m_services.mainData)
        m_isikuKaardid.reset(); // it reads the company of the module that goes
    m_services.mainData = mainData;
}

void TfmMain::Eelistused1Click() {
    if (takePreferences(m_preferences))
        ApplyBackground();
}

void TfmMain::Krvuti1Click() {
    arrangeMdiChildrenSideBySide(*m_clientArea);
}

void TfmMain::mnuAknadKohakutiClick() {
    arrangeMdiChildrenAbove(*m_clientArea);
}

void TfmMain::Hunnikusse1Click() {
    cascadeMdiChildren(*m_clientArea);
}

// --- closing -------------------------------------------------------------------

QList<std::function<bool(bool)>>& TfmMain::runningWorkChecks() {
    // Created on first call, so checks can be registered before any window exists; the list is
    // shared by the whole program.
    static QList<std::function<bool(bool)>> checks;
    return checks;
}

bool TfmMain::IsImportOrPostingRunning(bool showMessage) {
    // Stops at the first check that reports running work, so later checks neither run nor show a
    // message.
    for (const auto& check : runningWorkChecks())
        if (check && check(showMessage))
            return true;
    return false;
}

void TfmMain::Vlju1Click() {
    close();
}

// Closing the children comes last, so a refusal at an earlier step leaves all of them open. In
// command mode the question and the closing of children are skipped, but running work and the hub
// can still refuse.
bool TfmMain::FormCloseQuery() {
    if (!CmdMode) {
        DialogQuestion q;
        q.text = _("Kas soovid töö lõpetada?");
        q.caption = _("Kinnita");
        q.buttons = DialogButtons::YesNo;
        if (getUserDialogs().Ask(q) != DialogAnswer::Yes)
            return false;
    }
    if (IsImportOrPostingRunning(true))
        return false;
    if (m_services.hub && !m_services.hub->CanExit(true))
        return false;
    // Every open document asks about its unsaved state as closing its window does.
    return CmdMode || CloseAllChildren();
}

void TfmMain::closeEvent(QCloseEvent* event) {
    // A question that fails keeps the program running.
    bool canClose = false;
    // Both conditions are needed: the guard must report success and the query must have agreed.
    // canClose starts false, so a query that breaks off counts as a refusal.
    if (zq::ui::runGuarded([&] { canClose = FormCloseQuery(); }) && canClose) {
        // Stopped only once closing is certain; after a refusal the idle steps go on.
        m_idleTimer.stop();
        event->accept();
    } else {
        event->ignore();
    }
}

// Leaves the event loop directly. No close event is sent, so FormCloseQuery asks nothing here.
void TfmMain::Terminate() {
    m_idleTimer.stop();
    QCoreApplication::exit(0);
}

} // namespace zq::finance
