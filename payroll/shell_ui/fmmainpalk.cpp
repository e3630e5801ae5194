#include "payroll/shell_ui/fmmainpalk.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/linkchannel.h"
#include "shell/common/app_title.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "shell/common/main_window_parts.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

using namespace zq::util;
using namespace zq::shell;

namespace zq::payroll {

TfmMainPalk::TfmMainPalk(const Services& services, QWidget* owner)
    : QMainWindow(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmMainPalk"));
    PerioodiParams.SetDefaults();
    AruandeParams.SetDefaults();
    m_clientArea = new TMainClientArea(this);
    setCentralWidget(m_clientArea);
    resize(808, 582);
    m_panels.create(*this, {{100, 0}, {200, 1}});
    TaustaPositsioon = 2;
    LoadBackground();
    AlgneTiitel = getApplicationTitle();
    setWindowTitle(AlgneTiitel);
    if (m_services.channel) {
        m_services.channel->OnLinkReceived = [this](const QString& p, const QString& c, const QString& l) {
            LinkReceived(p, c, l);
        };
        m_services.channel->AcceptLink = [this](const QString& link) { return isKnownLink(link); };
    }
    showMenu(TPalkMenu::AlgMenu);
    zq::ui::RestoreMainWindowPos(this);
    m_idleTimer.setInterval(100);
    connect(&m_idleTimer, &QTimer::timeout, this, &TfmMainPalk::AppIdle);
    m_idleTimer.start();
}

TfmMainPalk::~TfmMainPalk() {
    if (m_services.channel) {
        m_services.channel->OnLinkReceived = nullptr;
        m_services.channel->AcceptLink = nullptr;
    }
}

// --- menus -------------------------------------------------------------------

void TfmMainPalk::showMenu(TPalkMenu menu) {
    m_menu = menu;
    auto* bar = new QMenuBar;
    for (const TPalkMenuTop& top : palkMenuTops()) {
        if (top.menu != menu)
            continue;
        QMenu* m = bar->addMenu(_(top.caption));
        m->setObjectName(top.key);
        m->menuAction()->setObjectName(top.key);
        QHash<QString, QMenu*> subMenus;
        for (const TPalkMenuItem& item : palkMenuItems()) {
            if (item.menu != menu || item.topKey != top.key)
                continue;
            QMenu* target = m;
            QString path;
            for (const QString& part : item.subMenu.split(u'|', Qt::SkipEmptyParts)) {
                path += u'|' + part;
                QMenu*& sub = subMenus[path];
                if (!sub)
                    sub = target->addMenu(_(part));
                target = sub;
            }
            if (item.separatorBefore && !target->isEmpty())
                target->addSeparator();
            QAction* a = target->addAction(_(item.caption));
            a->setObjectName(item.name);
            const auto run = item.run;
            // A command reads databases and opens windows: its failure is
            // shown and the program goes on.
            zq::ui::connectGuarded(a, &QAction::triggered, this, [this, run] { run(*this); });
        }
        m->menuAction()->setVisible(top.placeholder || !m->isEmpty());
        m->menuAction()->setEnabled(!top.placeholder);
    }
    QAction* exit = bar->addAction(menu == TPalkMenu::FirManu ? _("&Välju") : _("Välju"));
    exit->setObjectName(QStringLiteral("Vlju1"));
    zq::ui::connectGuarded(exit, &QAction::triggered, this, &TfmMainPalk::Vlju1Click);
    // The window owns its menu bar and frees the one it replaces.
    setMenuBar(bar);
}

QAction* TfmMainPalk::topMenuAction(const QString& key) const {
    for (QAction* top : menuBar()->actions())
        if (top->objectName() == key)
            return top;
    return nullptr;
}

QAction* TfmMainPalk::findMenuAction(const QString& caption) const {
    return findMenuActionByCaption(*menuBar(), caption, true);
}

QStringList TfmMainPalk::topMenuCaptions() const {
    return visibleTopMenuCaptions(*menuBar());
}

// --- status bar and caption -------------------------------------------------

QString TfmMainPalk::panelText(int panel) const {
    return m_panels.text(panel);
}

void TfmMainPalk::setPanelText(int panel, const QString& text) {
    m_panels.setText(panel, text);
}

void TfmMainPalk::setCaption(const QString& caption) {
    setMainCaption(*this, caption);
}

void TfmMainPalk::showNoCompanyState() {
    showMenu(TPalkMenu::AlgMenu);
    setPanelText(1, _("firma pole aktiivne"));
    setCaption(AlgneTiitel);
}

// --- background and preferences ------------------------------------------------

void TfmMainPalk::LoadBackground() {
    applyMainBackground(*m_clientArea, m_defaultColor, zq::maindata::GetMainIniFileName(), TaustaPilt,
                        TaustaPositsioon);
}

void TfmMainPalk::Eelistused1Click() {
    if (takePreferences(m_services.preferences))
        LoadBackground();
}

// --- child windows and the picks ------------------------------------------------

bool TfmMainPalk::CloseAllChildren() {
    closeMdiChildren(*m_clientArea);
    QCoreApplication::processEvents();
    return m_clientArea->subWindowList().isEmpty();
}

void TfmMainPalk::ShowMDIChild(QWidget* form) {
    TMyHourGlass hourGlass;
    QMdiSubWindow* active = m_clientArea->activeSubWindow();
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : m_clientArea->subWindowList())
        if (s->widget() == form)
            sub = s;
    if (!sub) {
        sub = m_clientArea->addSubWindow(form);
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

bool TfmMainPalk::ValiKuupaev(QLineEdit& edit) {
    const FormatSettings& fs = getFormatSettings();
    const QDate current = QDate::fromString(edit.text().trimmed(), fs.shortDateFormat);
    const std::optional<QDate> chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(current, QTime()));
    if (!chosen)
        return false;
    edit.setText(chosen->toString(fs.shortDateFormat));
    return true;
}

void TfmMainPalk::Krvuti1Click() {
    m_clientArea->tileSubWindows();
}

void TfmMainPalk::Hunnikusse1Click() {
    m_clientArea->cascadeSubWindows();
}

void TfmMainPalk::BringToFront() {
    bringMainWindowToFront(*this);
}

// --- closing --------------------------------------------------------------------

void TfmMainPalk::Vlju1Click() {
    close();
}

void TfmMainPalk::closeEvent(QCloseEvent* event) {
    bool canClose = IsCommandMode;
    if (!canClose)
        zq::ui::runGuarded([&] {
            DialogQuestion q;
            q.text = _("Kas soovid töö lõpetada?");
            q.caption = _("Kinnita");
            q.buttons = DialogButtons::YesNo;
            q.icon = MessageKind::Question;
            canClose = getUserDialogs().Ask(q) == DialogAnswer::Yes;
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

void TfmMainPalk::endCommandRun() {
    m_idleTimer.stop();
    QCoreApplication::exit(0);
}

} // namespace zq::payroll
