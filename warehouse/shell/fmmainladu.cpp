/*
 * Runs the main window of the warehouse program: its menus, status bar, MDI child windows, timers
 * and closing. The window builds one port object over itself and hands it to the command objects
 * of the menus, so a menu choice goes to a command object and comes back through the port to the
 * window or to another command object. The menu bar is built anew for each state, from the short
 * one without a company to the full or reduced one. Closing goes through one query, which can be
 * refused by the user or by a child window that stays open.
 */
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/aknad_commands.h"
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/shell/baasandmed_commands.h"
#include "warehouse/shell/dokumendid_commands.h"
#include "warehouse/shell/inventuurid_commands.h"
#include "warehouse/shell/kassad_commands.h"
#include "warehouse/shell/kassadokument_commands.h"
#include "warehouse/shell/labels_commands.h"
#include "warehouse/shell/ladu_attd_actions.h"
#include "warehouse/shell/laodokument_commands.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/otsekorr_commands.h"
#include "warehouse/shell/reskontra_commands.h"
#include "warehouse/shell/retsept_commands.h"
#include "warehouse/shell/systeem_commands.h"
#include "warehouse/shell/tehingud_commands.h"
#include "warehouse/shell/tehinguliigid_commands.h"
#include "warehouse/shell/trykivormid_commands.h"
#include "warehouse/shell/varuna_program.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "shell/common/app_title.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/idcard_reader.h"
#include "shell/common/main_background.h"
#include "shell/common/main_client_area.h"
#include "shell/common/main_window_parts.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/orders/arvevaljund.h"
#include "warehouse/reports_ui/fmsynnipaevadaru.h"
#include "warehouse/sales_ui/fmotsildoklist.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"
#include "warehouse/sales_ui/fmrdokmdi.h"
#include "warehouse/sales_ui/fmtodolistladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

using namespace zq::util;
using namespace zq::maindata;
using namespace zq::shell;

namespace zq::warehouse {

// What the menus' command objects ask of the main window, read at each
// command: the company's modules come and go while the window lives.
class MainLaduWindowPort final : public shell::TMainLaduWindow {
public:
    // Made in the window's initialiser list, when most of the window's members are not yet set, so
    // the constructor may only keep the reference and must not read through it.
    explicit MainLaduWindowPort(TfmMainLadu& main)
        : m_main(main) {}

    // The pointers given out here are borrowed and may be null, for instance before a company is
    // open, so a command tests them at each use and does not keep them.
    zq::ledger::TdmZQMainData* mainData() const override { return m_main.m_services.mainData; }
    ledger::TdmLaduMainData* ladu() const override { return m_main.m_ladu; }
    zq::ui::TWindowServices* windowServices() const override { return m_main.m_windowServices; }
    TdmOtsijaLadu* otsija() const override { return m_main.m_otsija; }
    // Ownership stays with the window; the raw pointer is good only until the window replaces or
    // drops its type sets.
    zq::posting::TDokDescSets* dokTypes() const override { return m_main.m_dokTypes.get(); }
    zq::einvoice::EInvoiceChannels* eInvoiceChannels() const override { return m_main.m_eInvoiceChannels; }
    zq::shell::TfmEelistused* preferences() const override { return m_main.m_services.preferences; }
    void refreshDokTypes() override { m_main.refreshDokTypes(); }
    ledger::doklog::TdmDokKirjad* dokKirjad() const override { return m_main.m_dokKirjad; }
    int readerMode() const override { return m_main.ReaderMode; }
    int itemListReaderMode() const override { return m_main.ItemListReaderMode; }
    bool isAdminRole() const override { return m_main.IsAdminRole(); }
    bool isCommandMode() const override { return m_main.IsCommandMode; }
    QWidget* dialogOwner() override { return &m_main; }
    // Returns a reference without a test: the client area is made at the start of the window's
    // constructor body, before any menu exists that could ask for it.
    TMainClientArea& clientArea() override { return *m_main.m_clientArea; }
    void showMDIChild(QWidget* form) override { m_main.ShowMDIChild(form); }
    bool bringMDIChildForward(QWidget* kept) override { return m_main.BringMDIChildForward(kept); }
    TLDokWindowOpener* ldokOpener() const override { return m_main.m_ldokOpener; }
    void openLDok(int headId, int versioon) override { m_main.m_laodokumendid->OpenLDok(headId, versioon); }
    // This call and the next end in the same method and differ only in how the row number is read:
    // as a ReadId here, as a ReaNum there. Both are plain ints, so mixing them up compiles and
    // looks for the wrong row.
    void openLDokAtRow(int headId, int readId) override {
        m_main.m_laodokumendid->OpenLDokAtRow(headId, readId,
                                              shell::TLaodokumentCommands::LDokRowKey::ReadId);
    }
    void openLDokAtRowNumber(int headId, int reaNum) override {
        m_main.m_laodokumendid->OpenLDokAtRow(headId, reaNum,
                                              shell::TLaodokumentCommands::LDokRowKey::ReaNum);
    }
    // The engine is taken by reference so that a caller keeps it when no type description fits.
    zq::stockdocs::TfmLDokMDI* showLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& engine) override {
        // Looked up before the move, since the engine pointer is empty afterwards.
        zq::posting::LDokFullDesc* desc = m_main.m_laodokumendid->engineDesc(*engine);
        if (!desc)
            return nullptr;
        // From here the engine belongs to the called method. The cast gives null for a window of
        // another class, so a null result alone does not tell the caller that it still has the
        // engine; its own pointer does.
        return qobject_cast<zq::stockdocs::TfmLDokMDI*>(
            m_main.m_laodokumendid->showLDokWindow(std::move(engine), *desc));
    }
    QWidget* showLDokWindow(std::unique_ptr<zq::stockdocs::TdmLDokDesktop> engine,
                            zq::posting::LDokFullDesc& desc) override {
        return m_main.m_laodokumendid->showLDokWindow(std::move(engine), desc);
    }
    int ldokHeadIdOf(QWidget* window) const override { return m_main.m_laodokumendid->LDokHeadIdOf(window); }
    // The entry is opened by the finance program over the link channel; a run without a channel
    // does nothing and reports nothing.
    void openKanneInFinance(int kandeNr) override {
        if (m_main.m_services.channel)
            zq::ipc::OpenKanneInFinance(*m_main.m_services.channel, kandeNr);
    }
    void openRDok(int headId) override { m_main.m_kassadokumendid->OpenRDok(headId); }
    // Goes to the cash document commands whatever the class is; they were given the stock document
    // commands at construction.
    void openDokByClass(int id, int dokKlass) override {
        m_main.m_kassadokumendid->OpenDokByClass(id, dokKlass);
    }
    void editTrykivorm(int source, int vormId, int dokKlass) override {
        m_main.m_trykivormid->EditTrykivorm(source, vormId, dokKlass);
    }
    TfmResMaksmataArvedAru* createResMaksmataArvedAru() override {
        return m_main.CreateResMaksmataArvedAru();
    }
    zq::reports::TfmSynnipaevadAru* createSynnipaevadAru() override { return m_main.CreateSynnipaevadAru(); }
    void createTodoListData() override { m_main.CreateTodoListData(); }
    QWidget* createTodoList() override { return m_main.CreateTodoList(); }
    zq::edoc::TTelemaClientBinding* telemaBinding() override { return m_main.TelemaBinding(); }

private:
    TfmMainLadu& m_main;
};

// Members are initialised in the order the class declares them, not in the order written here. The
// port has to be declared before the command objects that take it, and m_laodokumendid and
// m_retsept before the objects that get references to them, or those references would be taken
// from empty pointers.
TfmMainLadu::TfmMainLadu(const Services& services, QWidget* owner)
    : QMainWindow(owner)
    , m_services(services)
    , m_cardCheck([](const QString& code, QString& error) { return IsIdCardPresent(code, error, {}); })
    , m_windowPort(std::make_unique<MainLaduWindowPort>(*this))
    , m_baasandmed(std::make_unique<shell::TBaasandmedCommands>(*m_windowPort))
    , m_systeem(std::make_unique<shell::TSysteemCommands>(*m_windowPort))
    , m_aruanded(std::make_unique<shell::TAruandedCommands>(*m_windowPort))
    , m_aknad(std::make_unique<shell::TAknadCommands>(*m_windowPort))
    , m_otsekorr(std::make_unique<shell::TOtsekorrCommands>(*m_windowPort))
    , m_reskontra(std::make_unique<shell::TReskontraCommands>(*m_windowPort))
    , m_kassad(std::make_unique<shell::TKauplusteKassadCommands>(*m_windowPort))
    , m_dokumendid(std::make_unique<shell::TDokumendidCommands>(*m_windowPort))
    , m_inventuurid(std::make_unique<shell::TInventuuridCommands>(*m_windowPort))
    , m_labels(std::make_unique<shell::TLabelCommands>(*m_windowPort))
    , m_retsept(std::make_unique<shell::TRetseptCommands>(*m_windowPort))
    , m_laodokumendid(std::make_unique<shell::TLaodokumentCommands>(*m_windowPort))
    , m_kassadokumendid(std::make_unique<shell::TKassadokumentCommands>(*m_windowPort, *m_laodokumendid))
    , m_tehingud(std::make_unique<shell::TTehingudCommands>(*m_windowPort, *m_laodokumendid, *m_retsept))
    , m_trykivormid(std::make_unique<shell::TTrykivormidCommands>(*m_windowPort))
    , m_tehinguliigid(std::make_unique<shell::TTehinguliigidCommands>(*m_windowPort)) {
    setObjectName(QStringLiteral("fmMainLadu"));
    // Comes before ApplyBackground and the first menu, which work on the client area or offer
    // commands that do.
    m_clientArea = new TMainClientArea(this);
    setCentralWidget(m_clientArea);
    resize(808, 582);
    setMinimumSize(300, 200);
    m_panels.create(*this, {{150, 0}, {250, 1}});
    UseDesktopFont();
    BgPosition = 2;
    ApplyBackground();
    // Has to be read before showNoCompanyState below, which puts it into the caption.
    BaseTitle = getApplicationTitle();
    setWindowTitle(BaseTitle);
    // Registers the window as the receiver of links; the destructor takes it back, because the
    // channel comes from outside and is not owned here.
    if (m_services.channel)
        m_services.channel->SetReceiver(this);
    // Builds the first menu bar, so the command objects must exist by now: building calls
    // forgetMenu on two of them.
    showNoCompanyState();
    IDCardCheckTimer.setObjectName(QStringLiteral("IDCardCheckTimer"));
    // 60000 ms is one check a minute. Only the interval is set here; the constructor does not
    // start this timer, unlike the idle timer below.
    IDCardCheckTimer.setInterval(60000);
    zq::ui::connectGuarded(&IDCardCheckTimer, &QTimer::timeout, this, &TfmMainLadu::IDCardCheckTimerTimer);
    // The idle step runs ten times a second from here until a close is accepted or a command run
    // ends, so whatever AppIdle does must be cheap when there is nothing to do.
    m_idleTimer.setInterval(100);
    connect(&m_idleTimer, &QTimer::timeout, this, &TfmMainLadu::AppIdle);
    m_idleTimer.start();
    // The first idle step as soon as the event loop runs: a command, a link
    // or the single company's opening waits for no tick of the idle timer
    // (a start that reaches the loop sooner than a tick would wait for it).
    // Run inside the login dialog, it does nothing: no user is logged in.
    QTimer::singleShot(0, this, &TfmMainLadu::AppIdle);
}

bool TfmMainLadu::AcceptLink(const QString& link) {
    return isKnownVarunaLink(link);
}

// The body runs while the members and the child windows still exist. After it the members go
// first, and the child widgets only in the QObject base destructor. An e-invoice window left to
// that last step would outlive the module it refers to.
TfmMainLadu::~TfmMainLadu() {
    if (m_services.channel)
        m_services.channel->SetReceiver(nullptr);
    // The e-invoice window goes before the module it lists.
    m_dokumendid->releaseEArveImp();
    // The main data module outlives the window: it lets go of what the
    // window handed it.
    if (m_ladu)
        m_ladu->SetInventuurisTeade(nullptr);
    // Both may hold something that belongs to this window, so they are cleared before the members
    // are destroyed.
    if (m_dokKirjad) {
        m_dokKirjad->SetEKiriDokTypes(nullptr);
        m_dokKirjad->SetEKirjaVormiValija(nullptr);
    }
}

// --- menus ---------------------------------------------------------------

void TfmMainLadu::addOtsekorrCommands(QMenuBar* bar) {
    // Without the permission, or without main data, the menu is left out altogether. In reader
    // mode it is there but greyed, by the setEnabled below.
    if (!m_services.mainData || !m_services.mainData->OtsekorrLubatud())
        return;
    QMenu* menu = addMenu(bar, _("&Otsekorraldused"), "miOtsekorraldused");
    menu->setEnabled(ReaderMode == 0);
    using shell::TOtsekorrCommands;
    shell::addMenuCommand(menu, _("Näita kellel on"), "mnuNaitaKellelOnOk", this, *m_otsekorr,
                          &TOtsekorrCommands::mnuNaitaKellelOnOkClick);
    shell::addMenuCommand(menu, _("Impordi / kontrolli lepingud"), "Impordilepingud1", this, *m_otsekorr,
                          &TOtsekorrCommands::Impordilepingud1Click);
    shell::addMenuCommand(menu, _("Ekspordi maksenõuded"), "Ekspordimaksenuded1", this, *m_otsekorr,
                          &TOtsekorrCommands::Ekspordimaksenuded1Click);
}

// The caption is translated, so the object name is the fixed handle by which code can find the
// menu in any language.
QMenu* TfmMainLadu::addMenu(QMenuBar* bar, const QString& caption, const char* name) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// For commands whose slot is a method of the window itself; those of the command objects go
// through shell::addMenuCommand, which also takes the object.
QAction* TfmMainLadu::addCommand(QMenu* menu, const QString& caption, const char* name,
                                 void (TfmMainLadu::*slot)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // A command reads databases and opens windows: its failure is shown and
    // the program goes on.
    zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
    return a;
}

// The three menus. Only commands whose windows exist are offered; the
// others join their menus as their subsystems come.
QMenuBar* TfmMainLadu::buildMenu(TMenuKind kind) {
    // Made without a parent: until showMenu passes it to setMenuBar it belongs to nobody, and
    // menuBar() still gives the previous bar.
    auto* bar = new QMenuBar;
    QMenu* systeem = addMenu(bar, _("&Süsteem"), "miSysteem");
    addCommand(systeem, _("Vali firma"), "Valifirma1", &TfmMainLadu::Valifirma1Click);
    addInfoCommand(systeem);
    // Done for each kind of menu, also those without a document menu, because the old bar and its
    // menus are deleted once the new one is set. It must come before the add calls below, which
    // give these objects their new menus.
    m_laodokumendid->forgetMenu();
    m_kassadokumendid->forgetMenu();
    // The menu without a company skips this block and the reduced one below. It has only the
    // company choice and the info command under the system menu, and the exit.
    if (kind == TMenuKind::MainMenu1) {
        systeem->addSeparator();
        addCommand(systeem, _("Eelistused"), "Eelistused1", &TfmMainLadu::Eelistused1Click);
        shell::addMenuCommand(systeem, _("Laodok.rmtp.saldode arvutus"), "mnuLDokSaldoArvutus", this,
                              *m_systeem, &shell::TSysteemCommands::mnuLDokSaldoArvutusClick);
        m_systeem->addInvApiSeadedCommand(systeem);
        m_systeem->addEanGeneraatorCommands(systeem);
        m_systeem->addArtImportCommand(systeem);
        // The stock documents: "Uus" is filled from the company's types.
        QMenu* dokumendid = addMenu(bar, _("&Dokumendid"), "miDokumendid");
        // Read while the menu is built: a later change of ReaderMode shows only after the next
        // showMenu. It greys the whole menu, with everything added to it below.
        dokumendid->setEnabled(ReaderMode == 0);
        // The cash documents: "Uus" by the company's cash types, "Ava" the search.
        m_kassadokumendid->addKassadokumentCommands(dokumendid);
        m_laodokumendid->addLaodokumentCommands(dokumendid);
        QMenu* probleemsed = dokumendid->addMenu(_("Probleemsed"));
        probleemsed->setObjectName(QStringLiteral("miProbleemsed"));
        // The command belongs to m_dokumendid, although the menu around it is filled by several
        // objects; each of them adds its own part, and the order of the calls is the order in the
        // menu.
        shell::addMenuCommand(probleemsed, _("Mitu kehtivat versiooni"), "Mitukehtivatversioni1", this,
                              *m_dokumendid, &shell::TDokumendidCommands::Mitukehtivatversioni1Click);
        m_inventuurid->addInventuuridCommands(dokumendid);
        addDokumendihaldusCommands(dokumendid);
        addTelemaImportCommand(dokumendid);
        m_dokumendid->addEArveImportCommand(dokumendid);
        m_reskontra->addReskontradCommands(dokumendid);
        // The web shop's registers and its orders window.
        m_systeem->addVeebiPoodCommands(systeem);
        m_dokumendid->addVeebiPoeTellimusedCommand(dokumendid);
        {
            QMenu* aruanded = addMenu(bar, _("&Aruanded"), "miAruanded");
            m_aruanded->addAruandedCommands(aruanded);
            m_aruanded->addIntrastatCommands(aruanded);
            // The bar shown so far: the new one follows the types when they are read.
            m_aruanded->updateIntrastatMenu(menuBar());
            m_aruanded->addArtAjaluguCommands(aruanded);
            m_aruanded->addTellimusedCommands(aruanded);
            m_aruanded->addEriHinnadKoondCommand(aruanded);
            m_aruanded->addLaoFixAruCommands(aruanded);
        }
        // May add nothing. In that case the windows menu below follows the reports menu directly,
        // so no code should count on a menu's position in the bar.
        addOtsekorrCommands(bar);
        QMenu* aknad = addMenu(bar, _("&Aknad"), "miAknad");
        shell::addMenuCommand(aknad, _("Kõrvuti"), "Krvuti1", this, *m_aknad,
                              &shell::TAknadCommands::Krvuti1Click);
        shell::addMenuCommand(aknad, _("Kohakuti"), "mnuAknadKohakuti", this, *m_aknad,
                              &shell::TAknadCommands::mnuAknadKohakutiClick);
        shell::addMenuCommand(aknad, _("Hunnikusse"), "Hunnikusse1", this, *m_aknad,
                              &shell::TAknadCommands::Hunnikusse1Click);
        addSulgeKoikCommand(aknad);
        m_tehinguliigid->addTehinguliigidCommand(systeem);
        m_systeem->addAruKirjeldusedCommands(systeem);
        m_trykivormid->addTrykivormCommands(systeem);
        shell::addMenuCommand(systeem, _("Laodokumendi e-kirja vormid"), "mnuLDokEKirjaVormid", this,
                              *m_systeem, &shell::TSysteemCommands::mnuLDokEKirjaVormidClick);
        // Greyed by itself in reader mode, since the system menu around it stays enabled for
        // choosing a company and for the preferences.
        shell::addMenuCommand(systeem, _("Perioodide lukustamine"), "mnuPerioodideLukustamine", this,
                              *m_systeem, &shell::TSysteemCommands::mnuPerioodideLukustamineClick)
            ->setEnabled(ReaderMode == 0);
        addRegisterCommands(bar, systeem);
        addBaasandmedCommands(bar, systeem);
        addFirmaCommands(systeem);
        // Gets both the bar and the document menu made above, so it can only run once that menu
        // exists.
        m_tehingud->addDealsCommands(bar, dokumendid);
        // Gets the bar as filled so far. The two calls below add to it afterwards, so moving a
        // line across this one changes what the rules find.
        applyMenuRules(bar);
        m_reskontra->addReskontraCommands(bar);
        m_kassad->addKauplusteKassadCommands(bar, *m_aruanded);
    }
    // The reduced menu shares the company choice, the info command and the exit with the others
    // and gets the rest here.
    if (kind == TMenuKind::MainMenuReduced)
        addReducedMenuCommands(bar);
    // Added last so that it closes the bar in each state. It is a plain action on the bar, not a
    // menu, and its object name depends on the kind: Vlju1 on the full menu, Vlj1 on the other
    // two.
    QAction* exit = bar->addAction(_("&Välju"));
    exit->setObjectName(kind == TMenuKind::MainMenu1 ? QStringLiteral("Vlju1") : QStringLiteral("Vlj1"));
    zq::ui::connectGuarded(exit, &QAction::triggered, this, &TfmMainLadu::Vlju1Click);
    return bar;
}

void TfmMainLadu::showMenu(TMenuKind kind) {
    m_menuKind = kind;
    // The window owns its menu bar and frees the one it replaces.
    setMenuBar(buildMenu(kind));
}

// Chooses between the full and the reduced menu by role. The list of new stock documents is filled
// after showMenu, since building has just dropped the old menu; without the type sets it stays
// unfilled.
void TfmMainLadu::SetMainMenu() {
    showMenu(IsReducedMenuRole ? TMenuKind::MainMenuReduced : TMenuKind::MainMenu1);
    if (m_dokTypes)
        m_laodokumendid->fillNewLDokMenu();
}

QAction* TfmMainLadu::findMenuAction(const QString& caption) const {
    return findMenuActionByCaption(*menuBar(), caption);
}

// Hidden menus are left out, so the list can be shorter than the bar's actions.
QStringList TfmMainLadu::topMenuCaptions() const {
    return visibleTopMenuCaptions(*menuBar());
}

// --- status bar and caption ------------------------------------------------

QString TfmMainLadu::panelText(int panel) const {
    return m_panels.text(panel);
}

void TfmMainLadu::setPanelText(int panel, const QString& text) {
    m_panels.setText(panel, text);
}

void TfmMainLadu::setCaption(const QString& caption) {
    setMainCaption(*this, caption);
}

// The state before a company is open: short menu, a notice in panel 1 and the bare program title.
// It closes no child windows and frees no modules.
void TfmMainLadu::showNoCompanyState() {
    showMenu(TMenuKind::AlgMenu);
    setPanelText(1, _("firma pole aktiivne"));
    setCaption(BaseTitle);
}

// --- background --------------------------------------------------------------

void TfmMainLadu::ApplyBackground() {
    applyMainBackground(*m_clientArea, m_defaultColor, GetMainIniFileName(), BgPicture, BgPosition);
}

// Qt windows take the desktop's font already; the flag has nothing more to
// switch here.
void TfmMainLadu::UseDesktopFont() {}

// The background is applied again only when takePreferences returns true; otherwise the window
// stays as it is.
void TfmMainLadu::Eelistused1Click() {
    if (takePreferences(m_services.preferences))
        ApplyBackground();
}

// --- child windows ------------------------------------------------------------

bool TfmMainLadu::CloseAllChildren() {
    // Each child may refuse to close, for example over unsaved changes. Pending events are run
    // before the list is read, so that the answer reflects closes already handled: with three
    // windows and one refusal the list is not empty and the result is false.
    closeMdiChildren(*m_clientArea);
    QCoreApplication::processEvents();
    return m_clientArea->subWindowList().isEmpty();
}

void TfmMainLadu::ShowMDIChild(QWidget* form) {
    // A single window shown again comes forward as it was left.
    zq::shell::showMdiChild(*m_clientArea, form, zq::shell::ShownMdiChild::FittedIntoClient);
}

// The port lives as long as the window, so a caller must not keep the reference beyond that.
shell::TMainLaduWindow& TfmMainLadu::WindowPort() {
    return *m_windowPort;
}

// False means only that there is no window yet and the caller should make one. The web shop orders
// command relies on this: it returns at once on true and builds its window on false.
bool TfmMainLadu::BringMDIChildForward(QWidget* kept) {
    if (!kept)
        return false;
    // A form shown in the client area has its QMdiSubWindow as parent, and that frame is what gets
    // restored and activated. A form with another parent is left alone, yet still counts as
    // existing.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(kept->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        m_clientArea->setActiveSubWindow(sub);
    }
    return true;
}

void TfmMainLadu::BringToFront() {
    bringMainWindowToFront(*this);
}

// --- closing -------------------------------------------------------------------

void TfmMainLadu::Vlju1Click() {
    // Only asks for the close: closeEvent decides, so the exit command and the window's close
    // button take the same path.
    close();
}

// In command mode, or after closeWithoutQuestion, the answer is yes at once: no question is put
// and CloseAllChildren is not run.
bool TfmMainLadu::FormCloseQuery() {
    if (IsCommandMode || m_closeUnasked)
        return true;
    DialogQuestion q;
    q.text = _("Kas soovid töö lõpetada? ");
    q.caption = _("Kinnita");
    q.buttons = DialogButtons::YesNo;
    q.icon = MessageKind::Question;
    // Any answer but Yes keeps the program open, and the child windows have not been touched yet.
    if (getUserDialogs().Ask(q) != DialogAnswer::Yes)
        return false;
    // Every open document asks about its unsaved state as closing its window does.
    return CloseAllChildren();
}

// The close is accepted only if the query ran without failure and said yes. canClose starts as
// false, and runGuarded gives false on an error, so a failing query leaves the window open.
void TfmMainLadu::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    if (zq::ui::runGuarded([&] { canClose = FormCloseQuery(); }) && canClose) {
        // The message loop ends with its last window.
        m_idleTimer.stop();
        IDCardCheckTimer.stop();
        event->accept();
    } else {
        // A refused close drops the request to close unasked, so that the next attempt puts the
        // question again.
        m_closeUnasked = false;
        event->ignore();
    }
}

// The flag is set before close(), because closeEvent runs inside that call and reads it through
// FormCloseQuery.
void TfmMainLadu::closeWithoutQuestion() {
    m_closeUnasked = true;
    if (isVisible()) {
        close();
    } else {
        // A hidden window would not end the event loop as the last visible one does, so the timers
        // are stopped and the loop is ended directly, with exit code 0.
        m_idleTimer.stop();
        IDCardCheckTimer.stop();
        QCoreApplication::exit(0);
    }
}

// Ends the loop without a close event, so neither the question nor the closing of child windows
// takes place. The exit code is 0 here too.
void TfmMainLadu::endCommandRun() {
    m_idleTimer.stop();
    QCoreApplication::exit(0);
}

} // namespace zq::warehouse
