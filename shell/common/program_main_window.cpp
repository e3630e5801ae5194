/*
 * Builds the frame of a program's main window and handles its menus, status texts, child windows
 * and closing. Start-up has two halves: the constructor sets up what needs no services, then the
 * derived constructor calls startWindow, which uses the virtual mainServices and showMainMenu and
 * starts the idle calls. A menu change builds a whole new bar from the table entries, so actions
 * are looked up by object name when needed. Closing goes through closeEvent, while a finished
 * command run ends the event loop directly.
 */
#include "shell/common/program_main_window.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "shell/common/app_title.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/mdi_menu_merge.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>

using namespace zq::util;

namespace zq::shell {

// mainServices and showMainMenu are pure virtual and the derived part does not exist yet, so
// neither may be called from here; startWindow does that work later.
TProgramMainWindow::TProgramMainWindow(const QString& objectName, std::initializer_list<TStatusPanel> panels,
                                       QStringList readerLockedTops, TCompanyModules* companyModules,
                                       QWidget* owner)
    : QMainWindow(owner)
    , m_readerLockedTops(std::move(readerLockedTops))
    , m_companyModules(companyModules) {
    setObjectName(objectName);
    m_clientArea = new TMainClientArea(this);
    setCentralWidget(m_clientArea);
    resize(808, 582);
    m_panels.create(*this, panels);
    TaustaPositsioon = 2;
    LoadBackground();
    // Kept as the base title: showCompanyState puts the company's code and name before it, and
    // showNoCompanyState brings the bare title back.
    AlgneTiitel = getApplicationTitle();
    setWindowTitle(AlgneTiitel);
}

void TProgramMainWindow::startWindow() {
    m_linkChannel = mainServices().channel;
    if (m_linkChannel)
        m_linkChannel->SetReceiver(this);
    showMainMenu(false);
    zq::ui::RestoreMainWindowPos(this);
    m_idleTimer.setInterval(100);
    connect(&m_idleTimer, &QTimer::timeout, this, &TProgramMainWindow::AppIdle);
    m_idleTimer.start();
    // The first idle step as soon as the event loop runs: a command, a link
    // or the single company's opening waits for no tick of the idle timer
    // (a start that reaches the loop sooner than a tick would wait for it).
    // Run inside the login dialog, it does nothing: no user is logged in.
    QTimer::singleShot(0, this, &TProgramMainWindow::AppIdle);
}

// Takes the window off the channel so that no link reaches a destroyed object. The derived part is
// already gone, and mainServices with it, hence the pointer saved by startWindow.
TProgramMainWindow::~TProgramMainWindow() {
    if (m_linkChannel)
        m_linkChannel->SetReceiver(nullptr);
}

// --- menus -------------------------------------------------------------------

void TProgramMainWindow::setMenu(const QList<MenuTop>& tops, const QList<MenuCommand>& commands,
                                 bool company) {
    // The new bar is filled completely before setMenuBar swaps it in. Qt deletes the replaced bar
    // later, not at once, so a command of the old menu may itself cause the change.
    auto* bar = new QMenuBar;
    for (const MenuTop& top : tops) {
        QMenu* m = bar->addMenu(_(top.caption));
        m->setObjectName(top.key);
        // topMenuAction walks the bar's actions, so the name has to be on the menu's action as
        // well.
        m->menuAction()->setObjectName(top.key);
        QHash<QString, QMenu*> subMenus;
        for (const MenuCommand& item : commands) {
            if (item.topKey != top.key)
                continue;
            QMenu* target = m;
            QString path;
            for (const QString& part : item.subMenu.split(u'|', Qt::SkipEmptyParts)) {
                path += u'|' + part;
                // The key is the whole path so far. "A|B" makes "|A" and then "|A|B"; a later
                // "A|C" finds "|A" and adds just C. An empty subMenu leaves target at the top
                // menu.
                QMenu*& sub = subMenus[path];
                if (!sub)
                    sub = target->addMenu(_(part));
                target = sub;
            }
            if (item.separatorBefore && !target->isEmpty())
                target->addSeparator();
            QAction* a = target->addAction(_(item.caption));
            a->setObjectName(item.name);
            // A command reads databases and opens windows: its failure is
            // shown and the program goes on.
            zq::ui::connectGuarded(a, &QAction::triggered, this, item.run);
        }
        m->menuAction()->setVisible(top.placeholder || !m->isEmpty());
        m->menuAction()->setEnabled(!top.placeholder);
        if (top.placeholder)
            zq::ui::MarkMenuMergePlace(m->menuAction());
    }
    QAction* exit = bar->addAction(company ? _("&Välju") : _("Välju"));
    exit->setObjectName(QStringLiteral("Vlju1"));
    zq::ui::connectGuarded(exit, &QAction::triggered, this, &TProgramMainWindow::Vlju1Click);
    // The window owns its menu bar and frees the one it replaces.
    setMenuBar(bar);
}

// Matches the untranslated key, not the caption. Null when the current bar has no such top; a
// hidden top is still found.
QAction* TProgramMainWindow::topMenuAction(const QString& key) const {
    for (QAction* top : menuBar()->actions())
        if (top->objectName() == key)
            return top;
    return nullptr;
}

QAction* TProgramMainWindow::findMenuAction(const QString& caption) const {
    return findMenuActionByCaption(*menuBar(), caption, true);
}

QStringList TProgramMainWindow::topMenuCaptions() const {
    return visibleTopMenuCaptions(*menuBar());
}

// --- status bar and caption -------------------------------------------------

QString TProgramMainWindow::panelText(int panel) const {
    return m_panels.text(panel);
}

void TProgramMainWindow::setPanelText(int panel, const QString& text) {
    m_panels.setText(panel, text);
}

void TProgramMainWindow::showNoCompanyState() {
    showMainMenu(false);
    setPanelText(1, _("firma pole aktiivne"));
    setPanelText(2, QString());
    setMainCaption(*this, AlgneTiitel);
}

// --- background and preferences ------------------------------------------------

void TProgramMainWindow::LoadBackground() {
    applyMainBackground(*m_clientArea, m_defaultColor, zq::maindata::GetMainIniFileName(), TaustaPilt,
                        TaustaPositsioon);
}

void TProgramMainWindow::Eelistused1Click() {
    if (takePreferences(mainServices().preferences))
        LoadBackground();
}

// --- child windows and the picks ------------------------------------------------

bool TProgramMainWindow::CloseAllChildren() {
    // A child that refuses to close stays in the list and makes the result false. processEvents
    // handles what the closing has posted before the list is read; idle timer ticks can run in it
    // too.
    closeMdiChildren(*m_clientArea);
    QCoreApplication::processEvents();
    return m_clientArea->subWindowList().isEmpty();
}

void TProgramMainWindow::ShowChild(QWidget* form) {
    TMyHourGlass hourGlass;
    QMdiSubWindow* active = m_clientArea->activeSubWindow();
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : m_clientArea->subWindowList())
        if (s->widget() == form)
            sub = s;
    if (!sub) {
        sub = m_clientArea->addSubWindow(form);
        // Closing the subwindow deletes the form with it, so a caller's pointer to the form is
        // dead afterwards.
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    zq::ui::FitMDIChildIntoClient(sub, true);
    // The new child takes the state of the active one unless that one is
    // minimised.
    if (active && active != sub && active->isMaximized())
        sub->showMaximized();
    else
        sub->showNormal();
    m_clientArea->setActiveSubWindow(sub);
}

bool TProgramMainWindow::PickDate(QLineEdit& edit) {
    const FormatSettings& fs = getFormatSettings();
    // Text that does not fit the format, such as 31.02.2024 under dd.MM.yyyy, gives an invalid
    // date. A cancel leaves the edit untouched.
    const QDate current = QDate::fromString(edit.text().trimmed(), fs.shortDateFormat);
    const std::optional<QDate> chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(current, QTime()));
    if (!chosen)
        return false;
    edit.setText(chosen->toString(fs.shortDateFormat));
    return true;
}

void TProgramMainWindow::Krvuti1Click() {
    arrangeMdiChildrenSideBySide(*m_clientArea);
}

void TProgramMainWindow::Hunnikusse1Click() {
    cascadeMdiChildren(*m_clientArea);
}

void TProgramMainWindow::BringToFront() {
    bringMainWindowToFront(*this);
}

// --- closing --------------------------------------------------------------------

void TProgramMainWindow::Vlju1Click() {
    close();
}

void TProgramMainWindow::closeEvent(QCloseEvent* event) {
    // Command mode closes without a question. Otherwise canClose turns true in the last statement
    // of the guarded block, after Yes and with the children closed, so an exception on the way
    // leaves it false.
    bool canClose = IsCommandMode;
    if (!canClose)
        zq::ui::runGuarded([&] {
            DialogQuestion q;
            q.text = _("Kas soovid töö lõpetada?");
            q.caption = _("Kinnita");
            q.buttons = DialogButtons::YesNo;
            q.icon = MessageKind::Question;
            // Every open document asks about its unsaved state as closing its window does.
            canClose = getUserDialogs().Ask(q) == DialogAnswer::Yes && CloseAllChildren();
        });
    if (!canClose) {
        event->ignore();
        return;
    }
    zq::ui::SaveMainWindowPos(this);
    // The message loop ends with its last window.
    m_idleTimer.stop();
    event->accept();
}

// Leaves the event loop without a close event, hence without the question. exit returns to its
// caller, so code after the call still runs.
void TProgramMainWindow::endCommandRun() {
    m_idleTimer.stop();
    QCoreApplication::exit(0);
}

} // namespace zq::shell
