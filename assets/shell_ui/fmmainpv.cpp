#include "assets/shell_ui/fmmainpv.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/banking/linkchannel.h"
#include "shell/common/app_title.h"
#include "shell/common/main_client_area.h"
#include "ui/attachments/fmmenetlusringid.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>

using namespace zq::util;
using namespace zq::shell;

namespace zq::assets {

TfmMainPV::TfmMainPV(const Services& services, QWidget* owner)
    : QMainWindow(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmMainPV"));
    m_clientArea = new TMainClientArea(this);
    setCentralWidget(m_clientArea);
    resize(808, 582);
    m_panels.create(*this, {{100, 0}, {200, 1}, {50, 0}});
    TaustaPositsioon = 2;
    LoadBackground();
    AlgneTiitel = getApplicationTitle();
    setWindowTitle(AlgneTiitel);
    if (m_services.channel) {
        m_services.channel->OnLinkReceived = [this](const QString& p, const QString& c, const QString& l) {
            LinkReceived(p, c, l);
        };
        m_services.channel->AcceptLink = &TfmMainPV::isKnownLink;
    }
    showMenu(TPvMenu::AlgMenu);
    zq::ui::RestoreMainWindowPos(this);
    m_idleTimer.setInterval(100);
    connect(&m_idleTimer, &QTimer::timeout, this, &TfmMainPV::AppIdle);
    m_idleTimer.start();
}

TfmMainPV::~TfmMainPV() {
    m_fmMenetlusRingid.reset();
    if (m_services.channel) {
        m_services.channel->OnLinkReceived = nullptr;
        m_services.channel->AcceptLink = nullptr;
    }
}

// --- menus -------------------------------------------------------------------

void TfmMainPV::showMenu(TPvMenu menu) {
    m_menu = menu;
    auto* bar = new QMenuBar;
    for (const TPvMenuTop& top : pvMenuTops()) {
        if (top.menu != menu)
            continue;
        QMenu* m = bar->addMenu(_(top.caption));
        m->setObjectName(top.key);
        m->menuAction()->setObjectName(top.key);
        QHash<QString, QMenu*> subMenus;
        for (const TPvMenuItem& item : pvMenuItems()) {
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
    QAction* exit = bar->addAction(menu == TPvMenu::FirManu ? _("&Välju") : _("Välju"));
    exit->setObjectName(QStringLiteral("Vlju1"));
    zq::ui::connectGuarded(exit, &QAction::triggered, this, &TfmMainPV::Vlju1Click);
    // The window owns its menu bar and frees the one it replaces.
    setMenuBar(bar);
}

QAction* TfmMainPV::topMenuAction(const QString& key) const {
    for (QAction* top : menuBar()->actions())
        if (top->objectName() == key)
            return top;
    return nullptr;
}

QAction* TfmMainPV::findMenuAction(const QString& caption) const {
    return findMenuActionByCaption(*menuBar(), caption, true);
}

QStringList TfmMainPV::topMenuCaptions() const {
    return visibleTopMenuCaptions(*menuBar());
}

// --- status bar and caption -------------------------------------------------

QString TfmMainPV::panelText(int panel) const {
    return m_panels.text(panel);
}

void TfmMainPV::setPanelText(int panel, const QString& text) {
    m_panels.setText(panel, text);
}

void TfmMainPV::showNoCompanyState() {
    showMenu(TPvMenu::AlgMenu);
    setPanelText(1, _("firma pole aktiivne"));
    setPanelText(2, QString());
    setMainCaption(*this, AlgneTiitel);
}

// --- background and preferences ------------------------------------------------

void TfmMainPV::LoadBackground() {
    applyMainBackground(*m_clientArea, m_defaultColor, zq::maindata::GetMainIniFileName(), TaustaPilt,
                        TaustaPositsioon);
}

void TfmMainPV::Eelistused1Click() {
    if (takePreferences(m_services.preferences))
        LoadBackground();
}

// --- child windows and the picks ------------------------------------------------

bool TfmMainPV::CloseAllChildren() {
    closeMdiChildren(*m_clientArea);
    QCoreApplication::processEvents();
    return m_clientArea->subWindowList().isEmpty();
}

void TfmMainPV::ShowChild(QWidget* form) {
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

bool TfmMainPV::PickDate(QLineEdit& edit) {
    const FormatSettings& fs = getFormatSettings();
    const QDate current = QDate::fromString(edit.text().trimmed(), fs.shortDateFormat);
    const std::optional<QDate> chosen = zq::ui::TdlgCalendar::pickDate(this, QDateTime(current, QTime()));
    if (!chosen)
        return false;
    edit.setText(chosen->toString(fs.shortDateFormat));
    return true;
}

void TfmMainPV::Krvuti1Click() {
    m_clientArea->tileSubWindows();
}

void TfmMainPV::Hunnikusse1Click() {
    m_clientArea->cascadeSubWindows();
}

void TfmMainPV::BringToFront() {
    bringMainWindowToFront(*this);
}

// --- closing --------------------------------------------------------------------

void TfmMainPV::Vlju1Click() {
    close();
}

void TfmMainPV::closeEvent(QCloseEvent* event) {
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

void TfmMainPV::endCommandRun() {
    m_idleTimer.stop();
    QCoreApplication::exit(0);
}

} // namespace zq::assets
