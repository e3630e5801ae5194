#pragma once

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace zq::finance {
class TMessageSenderMrlTs;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::shell {
class TCMDComandHandler;
class TfZQPasword;
class TfmEelistused;
class TMainClientArea;
} // namespace zq::shell

namespace zq::warehouse {

// The warehouse program's main window: an MDI frame whose children are the
// program's lists, documents and reports, with the start menu while no
// company is open, the full menu or the reduced one of a configured role,
// the status bar with the user and the company, the painted background, the
// login, the company choice with the periodic ID-card check, and the idle
// step that runs the one pending link command.
class TfmMainLadu : public QMainWindow {
    Q_OBJECT
public:
    // The modules the window works with; all outlive it.
    struct Services {
        zq::ledger::TdmZQMainData* mainData = nullptr;
        zq::finance::TMessageSenderMrlTs* channel = nullptr;
        zq::shell::TfZQPasword* loginDialog = nullptr;
        // Made after the login; null before.
        zq::shell::TfmEelistused* preferences = nullptr;
    };
    // Whether an ID card with the personal code sits in a reader; the error
    // text of the card layer when not. The program reads the cards over
    // PC/SC (zq::shell::IsIdCardPresent).
    using TCardCheck = std::function<bool(const QString& personalCode, QString& errorText)>;

    explicit TfmMainLadu(const Services& services, QWidget* owner = nullptr);
    ~TfmMainLadu() override;
    void setLoginDialog(zq::shell::TfZQPasword* dialog) { m_services.loginDialog = dialog; }
    void setMainData(zq::ledger::TdmZQMainData* mainData) { m_services.mainData = mainData; }
    void setPreferences(zq::shell::TfmEelistused* preferences) { m_services.preferences = preferences; }
    void setCardCheck(TCardCheck check) { m_cardCheck = std::move(check); }

    // --- start-up and commands --------------------------------------------
    bool Login(zq::shell::TCMDComandHandler* handler);
    bool DoLogin(bool interactive, const QString& user, QString& errorText, const QString& password);
    // One idle step (run by a timer of the event loop).
    void AppIdle();
    void OnLinkMessage(const QString& program, const QString& company, const QString& link);
    // Runs one command; whether its name was known.
    virtual bool RunCommand(const QString& command, const QStringList& params);
    // The tag evaluation of TEST_RETURN_VALUE: a relative date keyword with
    // an optional day offset, as short date text.
    QString EvalDateTag(const QString& tag, bool& evaluated, void* owner);
    void BringToFront();

    // --- company and menus ---------------------------------------------------
    virtual bool OpenFirma(const QString& firKood, bool force);
    virtual void SetMainMenu();
    void Valifirma1Click();
    // The periodic ID-card check (every minute while IdCardCode is set).
    void IDCardCheckTimerTimer();
    QTimer IDCardCheckTimer;

    // --- windows ------------------------------------------------------------
    bool CloseAllChildren();
    void ShowMDIChild(QWidget* form);
    void ApplyBackground();
    void UseDesktopFont();
    void Eelistused1Click();
    void Vlju1Click();
    void Krvuti1Click();
    void mnuAknadKohakutiClick();
    void Hunnikusse1Click();

    // --- state ----------------------------------------------------------------
    QImage BgPicture;
    int BgPosition = 2;
    QString PendingLink;
    QString PendingProgram, PendingCompany;
    QString IdCardCode;
    int IdCardTicks = 0;
    bool IsCommandMode = false;
    zq::shell::TCMDComandHandler* CmdHandler = nullptr;
    int ReaderMode = 0;
    int ItemListReaderMode = 0;
    bool IsReducedMenuRole = false;
    int IsCustomerManager = 0;
    QString BaseTitle;
    // Set once the idle step started a command or the automatic company
    // choice, so that the automatic choice never opens twice.
    bool CompanyChoiceStarted = false;

    enum class TMenuKind { AlgMenu, MainMenu1, MainMenuReduced };
    TMenuKind currentMenu() const { return m_menuKind; }
    // The action of the current menu bar by its caption without "&".
    QAction* findMenuAction(const QString& caption) const;
    QStringList topMenuCaptions() const;
    QString panelText(int panel) const;
    zq::shell::TMainClientArea* ClientArea() const { return m_clientArea; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool FormCloseQuery();
    QMenuBar* buildMenu(TMenuKind kind);
    QMenu* addMenu(QMenuBar* bar, const QString& caption, const char* name);
    QAction* addCommand(QMenu* menu, const QString& caption, const char* name, void (TfmMainLadu::*slot)());
    void showMenu(TMenuKind kind);
    void setPanelText(int panel, const QString& text);
    void setCaption(const QString& caption);
    void showNoCompanyState();
    void runIdleStep();
    void runPendingCommand();
    bool runTestReturnValue(const QStringList& params);
    void endCommandRun();
    // Ends the program unasked: the ID-card block closes it the normal way
    // except for the question.
    void closeWithoutQuestion();

    Services m_services;
    TCardCheck m_cardCheck;
    zq::shell::TMainClientArea* m_clientArea = nullptr;
    QLabel* m_panels[2] = {};
    TMenuKind m_menuKind = TMenuKind::AlgMenu;
    QTimer m_idleTimer;
    bool m_inIdle = false;
    bool m_closeUnasked = false;
    std::optional<QColor> m_defaultColor;
};

} // namespace zq::warehouse
