#pragma once

#include "core/ipc/linkchannel.h"
#include "shell/common/company_modules.h"
#include "shell/common/main_window_parts.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <optional>

class QLineEdit;

namespace zq::ipc {
class TMessageSenderMrlTs;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
class TdmTsData;
struct TWindowServices;
} // namespace zq::ui

namespace zq::shell {

class TCMDComandHandler;
class TfZQPasword;
class TfmEelistused;
class TfmValiFirma;
class TMainClientArea;

// The modules every program's main window works with; a program's own
// services extend them. All outlive the window.
struct TMainWindowServices {
    zq::ledger::TdmZQMainData* mainData = nullptr;
    zq::ipc::TMessageSenderMrlTs* channel = nullptr;
    TfZQPasword* loginDialog = nullptr;
    TfmEelistused* preferences = nullptr;
    zq::ui::TdmTsData* tsData = nullptr;
    // What the list windows the commands open use.
    zq::ui::TWindowServices* windows = nullptr;
};

// A top item of a program's menu table. Tops without commands are not
// shown, except a placeholder (disabled, without items) and the exit.
template <class Menu> struct TProgramMenuTop {
    Menu menu;
    QString key;     // component name, e.g. "miPohivarad"
    QString caption; // with its accelerator
    bool placeholder = false;
};

// One command of a program's menu table. A command joins the table when its
// window or computation exists, so the menus never offer a command that
// does not run.
template <class Window, class Menu> struct TProgramMenuItem {
    Menu menu;
    QString topKey;
    QString subMenu; // empty: directly under the top; "A|B": sub-menu B of A
    QString caption;
    QString name; // the action's object name
    std::function<void(Window&)> run;
    bool separatorBefore = false;
};

// The main window of a program that works on one company at a time: an MDI
// frame with the start menu while no company is open and the company menu
// while one is, the status bar with the user and the company, the painted
// background, the login, the company choice (a client manager is refused),
// the idle step with the pending link and the one-company automatic choice,
// command mode with its test command, and the services the program's windows
// use: showing a child, the date pick and closing the children. A program
// adds its menus, its modules and what a link opens.
class TProgramMainWindow : public QMainWindow, private zq::ipc::TLinkReceiver {
    Q_OBJECT
public:
    ~TProgramMainWindow() override;

    // --- start-up, idle step, links and command mode ------------------------
    bool Login(TCMDComandHandler* handler);
    void AppIdle();
    void LinkReceived(const QString& program, const QString& company, const QString& link);
    // Whether the channel may take the link; by default one that names an
    // object.
    virtual bool acceptsLink(const QString& link) const;
    // A program, a company and an object, nothing else.
    static bool namesObject(const QString& link);
    bool RunCommand(const QString& command, const QStringList& params);
    void BringToFront();

    // --- company --------------------------------------------------------------
    bool OpenFirma(const QString& firKood, bool valiUksi);
    void Valifirma1Click();

    // --- services for the program's windows -----------------------------------
    // Fits the child into the client area and gives it the state of the
    // active child (normal when there is none or it is minimised).
    void ShowChild(QWidget* form);
    // The calendar pick for the edit's date text; true when a date was picked.
    bool PickDate(QLineEdit& edit);
    bool CloseAllChildren();

    // --- commands -----------------------------------------------------------------
    void Eelistused1Click();
    void Krvuti1Click();
    void Hunnikusse1Click();
    void Vlju1Click();
    void LoadBackground();

    // --- state ----------------------------------------------------------------------
    // The chosen company's LUGEJA: non-zero, the user only reads.
    int Lugeja = 0;
    int Kliendihaldur = 0;
    QString OotelLink;
    QString LingiSaatjaProgramm, LingiSaatjaFirma;
    QImage TaustaPilt;
    int TaustaPositsioon = 2;
    QString AlgneTiitel;
    // Set on the first idle step that handles a link or starts the automatic
    // company choice, which runs at most once.
    bool FirmaValitud = false;
    bool IsCommandMode = false;
    TCMDComandHandler* CmdHandler = nullptr;

    QAction* findMenuAction(const QString& caption) const;
    QAction* topMenuAction(const QString& key) const;
    QStringList topMenuCaptions() const;
    QString panelText(int panel) const;
    TMainClientArea* ClientArea() const { return m_clientArea; }

protected:
    // objectName names the window (and its saved position); readerLockedTops
    // are the company menu's tops a reader may not use.
    // companyModules: told after a company was opened and before it is
    // closed; null when the program has no modules of its own per company.
    TProgramMainWindow(const QString& objectName, std::initializer_list<TStatusPanel> panels,
                       QStringList readerLockedTops, TCompanyModules* companyModules, QWidget* owner);
    // The program's services; valid from startWindow on.
    virtual TMainWindowServices& mainServices() = 0;
    // The start menu (company false) or the company menu.
    virtual void showMainMenu(bool company) = 0;
    // Whether the program refuses the chosen company beyond the client
    // manager's refusal (told to the user the same way).
    virtual bool refusesCompany(const TfmValiFirma& chooser) const;
    // After the company menu is shown and the company's settings are read.
    virtual void companyShown() {}
    // After the children have closed, before the company's modules go.
    virtual void companyClosing() {}
    // A link of the open company that is no command: by default its text is
    // shown.
    virtual void openLinkObject(const QString& object, const QStringList& params);
    void showLinkText(const QString& object, const QStringList& params);

    // The end of the program's constructor: the link channel, the start menu,
    // the saved position and the idle step.
    void startWindow();
    // The menu bar of the table's entries of the menu; the exit closes.
    template <class Window, class Menu, class Top, class Item>
    void showTableMenu(Window& window, Menu menu, const QList<Top>& tops, const QList<Item>& items);
    void setPanelText(int panel, const QString& text);
    void closeEvent(QCloseEvent* event) override;

private:
    struct MenuTop {
        QString key, caption;
        bool placeholder;
    };
    struct MenuCommand {
        QString topKey, subMenu, caption, name;
        std::function<void()> run;
        bool separatorBefore;
    };
    void setMenu(const QList<MenuTop>& tops, const QList<MenuCommand>& commands, bool company);
    void showNoCompanyState();
    void showCompanyState();
    void runIdleStep();
    void runPendingLink();
    void endCommandRun();
    // The channel's receiver while the window lives: acceptsLink decides,
    // LinkReceived takes the link.
    bool AcceptLink(const QString& link) override { return acceptsLink(link); }
    void OnLinkReceived(const QString& program, const QString& company, const QString& link) override {
        LinkReceived(program, company, link);
    }

    TMainClientArea* m_clientArea = nullptr;
    TMainStatusPanels m_panels;
    QStringList m_readerLockedTops;
    QTimer m_idleTimer;
    bool m_inIdle = false;
    std::optional<QColor> m_defaultColor;
    zq::ipc::TMessageSenderMrlTs* m_linkChannel = nullptr;
    TCompanyModules* m_companyModules = nullptr;
};

template <class Window, class Menu, class Top, class Item>
void TProgramMainWindow::showTableMenu(Window& window, Menu menu, const QList<Top>& tops,
                                       const QList<Item>& items) {
    QList<MenuTop> menuTops;
    for (const Top& top : tops)
        if (top.menu == menu)
            menuTops.append({top.key, top.caption, top.placeholder});
    QList<MenuCommand> commands;
    for (const Item& item : items)
        if (item.menu == menu)
            commands.append({item.topKey, item.subMenu, item.caption, item.name,
                             [&window, run = item.run] { run(window); }, item.separatorBefore});
    setMenu(menuTops, commands, menu == Menu::FirManu);
}

} // namespace zq::shell
