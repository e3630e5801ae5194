#pragma once

#include "core/ipc/linkchannel.h"
#include "ledger/doklog/ekiri_doktypes.h"
#include "posting/docdesc/docdescset.h"
#include "posting/print/artprnjobprint.h"
#include "registers/artiklid_search.h"
#include "shell/common/fmsetupparams.h"
#include "shell/common/main_window_parts.h"
#include "shell/common/program_login.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::ipc {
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
namespace zq::posting {
class TDokDescSets;
} // namespace zq::posting
namespace zq::einvoice {
class EInvoiceChannels;
}
namespace zq::edoc {
class TTelemaClientBinding;
}
namespace zq::sales {
class TfdmTodoListLadu;
class TfmTodoListLadu;
} // namespace zq::sales
namespace zq::ui {
struct TWindowServices;
} // namespace zq::ui

namespace zq::reports {
struct TAgentAruPrintOptions;
class TfmSynnipaevadAru;
} // namespace zq::reports

namespace zq::warehouse::shell {
class TAknadCommands;
class TAruandedCommands;
class TBaasandmedCommands;
class TDokumendidCommands;
class TInventuuridCommands;
class TKassadokumentCommands;
class TMainLaduWindow;
class TLaodokumentCommands;
class TLabelCommands;
class TRetseptCommands;
class TKauplusteKassadCommands;
class TOtsekorrCommands;
class TReskontraCommands;
class TSysteemCommands;
class TTehinguliigidCommands;
class TTrykivormidCommands;
class TTehingudCommands;
} // namespace zq::warehouse::shell

namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::warehouse {

class TLaduAttdActions;
// The main window as its menus' command objects see it (fmmainladu.cpp).
class MainLaduWindowPort;

class TfmResMaksmataArvedAru;

class TdmOtsijaLadu;
class TLDokWindowOpener;
struct MainLaduTelema;

// The warehouse program's main window: an MDI frame whose children are the
// program's lists, documents and reports, with the start menu while no
// company is open, the full menu or the reduced one of a configured role,
// the status bar with the user and the company, the painted background, the
// login, the company choice with the periodic ID-card check, and the idle
// step that runs the one pending link command.
class TfmMainLadu : public QMainWindow, private zq::ipc::TLinkReceiver {
    Q_OBJECT
public:
    // The modules the window works with; all outlive it.
    struct Services {
        zq::ledger::TdmZQMainData* mainData = nullptr;
        zq::ipc::TMessageSenderMrlTs* channel = nullptr;
        zq::shell::TfZQPasword* loginDialog = nullptr;
        // Made after the login; null before.
        zq::shell::TfmEelistused* preferences = nullptr;
        // The parameters that hold secrets (shown masked, stored protected);
        // null: none.
        const zq::shell::TSetupParamSecrets* setupParamSecrets = nullptr;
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
    // The warehouse modules made after the login (null before), and the
    // maker of the stock-document windows.
    void setWarehouseModules(ledger::TdmLaduMainData* ladu, TdmOtsijaLadu* otsija) {
        m_ladu = ladu;
        m_otsija = otsija;
    }
    // The documents' e-mail forms and action log, made after the login
    // beside the warehouse modules (null before).
    void setDokKirjad(ledger::doklog::TdmDokKirjad* dokKirjad) { m_dokKirjad = dokKirjad; }
    void setLDokWindowOpener(TLDokWindowOpener* opener) { m_ldokOpener = opener; }
    // Closes the child windows unasked and drops what belongs to the open
    // company's database (the document-type sets), before it goes.
    void ReleaseCompany();

    // --- start-up and commands --------------------------------------------
    bool Login(zq::shell::TCMDComandHandler* handler);
    // The login attempts with the status line's user name on success.
    zq::shell::TLoginRun loginAttempts(bool interactive, const QString& user, const QString& password);
    // One idle step (run by a timer of the event loop).
    void AppIdle();
    void OnLinkMessage(const QString& program, const QString& company, const QString& link);
    // Runs one command; whether its name was known.
    virtual bool RunCommand(const QString& command, const QStringList& params);
    void BringToFront();

    // --- company and menus ---------------------------------------------------
    virtual bool OpenFirma(const QString& firKood, bool force);
    virtual void SetMainMenu();
    void Valifirma1Click();
    // The periodic ID-card check (every minute while IdCardCode is set).
    void IDCardCheckTimerTimer();
    QTimer IDCardCheckTimer;

    // --- stock documents ------------------------------------------------------
    // Reads the company's document types again (keepLoaded keeps the parts
    // already read of the types that remain) and fills "Uus" under
    // "Dokumendid" / "Laodokument" by their menu groups.
    virtual void RebuildDokTypes(bool keepLoaded);

    // The windows other parts of the program create through the main window,
    // each a new window of the application over the open company's modules;
    // raise when no company is open. The to-do data is the program's one
    // module, made when first asked for.
    virtual TfmResMaksmataArvedAru* CreateResMaksmataArvedAru();
    virtual zq::reports::TfmSynnipaevadAru* CreateSynnipaevadAru();
    virtual zq::sales::TfdmTodoListLadu& CreateTodoListData();
    virtual zq::sales::TfmTodoListLadu* CreateTodoList();
    // The stock-document types of the open company; null while none is open.
    zq::posting::TDokDescSets* DokTypes() const { return m_dokTypes.get(); }
    // The open company's EDI client binding (made on first use); null
    // without an open company.
    zq::edoc::TTelemaClientBinding* TelemaBinding();
    // "Dokumendid" › "Laodokument": the stock documents, their "Uus" menu,
    // their windows and the one search (laodokument_commands.cpp,
    // laodokument_commands_otsing.cpp).
    shell::TLaodokumentCommands& LaodokumentCommands() { return *m_laodokumendid; }
    // The warehouse reports of "Aruanded": the fixed ones, the item and
    // Intrastat reports and the stored reports (aruanded_commands.cpp,
    // aruanded_commands_runs.cpp).
    shell::TAruandedCommands& AruandedCommands() { return *m_aruanded; }
    // The operators' registry the search list's e-invoice sending uses.
    void setEInvoiceChannels(zq::einvoice::EInvoiceChannels* channels) { m_eInvoiceChannels = channels; }

    // The recipes into stock documents (retsept_commands.cpp).
    shell::TRetseptCommands& RetseptCommands() { return *m_retsept; }

    // The windows' services of the program (the cash windows and the search,
    // the open-order lists).
    void setWindowServices(zq::ui::TWindowServices* services) { m_windowServices = services; }
    // "Dokumendid" › "Kassadokument": the cash documents, their "Uus" menu,
    // their windows and the one search (kassadokument_commands.cpp).
    shell::TKassadokumentCommands& KassadokumentCommands() { return *m_kassadokumendid; }
    // The sub-ledger's windows, reports and reminder letters
    // (reskontra_commands.cpp, reskontra_commands_letters.cpp).
    shell::TReskontraCommands& ReskontraCommands() { return *m_reskontra; }

    // "Dokumendid" / "Inventuurid": the stocktaking acts, their search and
    // windows (inventuurid_commands.cpp).
    shell::TInventuuridCommands& InventuuridCommands() { return *m_inventuurid; }

    // "Süsteem" › "Muud trükivormid": the print-form designers
    // (trykivormid_commands.cpp).
    shell::TTrykivormidCommands& TrykivormidCommands() { return *m_trykivormid; }

    // --- the registers of "Baasandmed" and "Süsteem" --------------------------
    // (baasandmed_commands.cpp, systeem_commands.cpp; the menu in
    // fmmainladu_baasandmed.cpp). The item register's cards get the hooks the
    // program's start-up gives.
    void setItemCardHooks(std::unique_ptr<zq::registers::TArtikkelCardHooks> hooks);
    // Only while the company runs its deals as transaction processes.
    void mnuTehinguTingimusedClick();

    // "Tehinguliigid ja konteeringud": the transaction-types window and the
    // screen-form and posting-description editors (tehinguliigid_commands.cpp).
    shell::TTehinguliigidCommands& TehinguliigidCommands() { return *m_tehinguliigid; }

    // "Koondarvete koostamine", "Tehingud" / "Otsi" and "Uus" (tehingud_commands.cpp).
    shell::TTehingudCommands& TehingudCommands() { return *m_tehingud; }

    // --- direct debits (otsekorr_commands.cpp) --------------------------------
    // "Otsekorraldused": who holds a contract, the contract import and check,
    // and the claims export (asking first whether to import the contracts).
    shell::TOtsekorrCommands& OtsekorrCommands() { return *m_otsekorr; }
    // The register commands, the report descriptions, the scanner setup
    // sheet, the EAN-code generator and the item import of "Süsteem"
    // (systeem_commands.cpp, systeem_commands_kirjeldused.cpp,
    // systeem_commands_invseaded.cpp, systeem_commands_lisaseaded.cpp).
    shell::TSysteemCommands& SysteemCommands() { return *m_systeem; }
    // The web shop's orders and the received e-invoices of "Dokumendid"
    // (dokumendid_commands.cpp, dokumendid_commands_earve.cpp).
    shell::TDokumendidCommands& DokumendidCommands() { return *m_dokumendid; }

    // --- the company card, parameters, Info and the base registers ---------
    // (fmmainladu_firma.cpp, fmmainladu_baasandmed.cpp)
    // The user's role in the open company is the installation's
    // administrator role.
    bool IsAdminRole() const;
    // "Seaded": the company's parameters, read-only unless the administrator role.
    void Seaded1Click();
    // "Info" of all three menus.
    void mnuAboutInfo1Click();
    void mnuTelemaKontoClick();
    void mnuTelemaImportClick();
    // Shows "Telema import" when the open company has a usable EDI account.
    void InitTelemaClient();
    void mnuManusDokAvaClick();
    QWidget* ManusDokWindow() const { return m_manusDokList; }

    // --- windows ------------------------------------------------------------
    bool CloseAllChildren();
    void ShowMDIChild(QWidget* form);
    // The one window of a kind the window keeps (a list, a report): brought
    // forward, restored when minimised, and true; false when none is kept,
    // so that the caller makes it.
    bool BringMDIChildForward(QWidget* kept);
    // The window as its menus' command objects see it.
    shell::TMainLaduWindow& WindowPort();
    void ApplyBackground();
    void UseDesktopFont();
    void Eelistused1Click();
    void Vlju1Click();
    // "Aknad": the arrangements of the child windows and "Sulge kõik"
    // (aknad_commands.cpp).
    shell::TAknadCommands& AknadCommands() { return *m_aknad; }

    // "Baasandmed" / "Artiklite markeerimislabelid": the item label print
    // jobs and their printing (labels_commands.cpp).
    shell::TLabelCommands& LabelCommands() { return *m_labels; }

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
    friend class MainLaduWindowPort;
    // The channel's receiver while the window lives: the warehouse program's
    // links (isKnownVarunaLink), taken by OnLinkMessage.
    bool AcceptLink(const QString& link) override;
    void OnLinkReceived(const QString& program, const QString& company, const QString& link) override {
        OnLinkMessage(program, company, link);
    }
    // A description or print form saved into a database: the document
    // types and their cached forms are read again.
    void refreshDokTypes();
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
    void runLDok(const QStringList& params);
    void endCommandRun();
    // Ends the program unasked: the ID-card block closes it the normal way
    // except for the question.
    void closeWithoutQuestion();
    void addRegisterCommands(QMenuBar* bar, QMenu* systeem);
    void addFirmaCommands(QMenu* systeem);
    void addInfoCommand(QMenu* systeem);
    void addReducedMenuCommands(QMenuBar* bar);
    void addDokumendihaldusCommands(QMenu* dokumendid);
    void addTelemaImportCommand(QMenu* dokumendid);
    void addSulgeKoikCommand(QMenu* aknad);
    void addBaasandmedCommands(QMenuBar* bar, QMenu* systeem);
    // The full menu's items shown by the role and the company's options.
    void applyMenuRules(QMenuBar* bar);
    void addOtsekorrCommands(QMenuBar* bar);
    // Shared by every agent report window for the program's run.
    zq::reports::TAgentAruPrintOptions& agentAruPrintOptions();
    std::shared_ptr<zq::sales::TfdmTodoListLadu> m_todoData;
    std::shared_ptr<zq::reports::TAgentAruPrintOptions> m_agentAruPrintOptions;

    Services m_services;
    TCardCheck m_cardCheck;
    zq::shell::TMainClientArea* m_clientArea = nullptr;
    zq::shell::TMainStatusPanels m_panels;
    TMenuKind m_menuKind = TMenuKind::AlgMenu;
    QTimer m_idleTimer;
    bool m_inIdle = false;
    bool m_closeUnasked = false;
    std::optional<QColor> m_defaultColor;
    ledger::TdmLaduMainData* m_ladu = nullptr;
    TdmOtsijaLadu* m_otsija = nullptr;
    ledger::doklog::TdmDokKirjad* m_dokKirjad = nullptr;
    TLDokWindowOpener* m_ldokOpener = nullptr;
    std::unique_ptr<zq::posting::TDokDescSets> m_dokTypes;
    // The e-mail forms' view of the document types and their choice list,
    // handed to the documents' e-mail module while a company is open.
    std::unique_ptr<ledger::doklog::TEKiriDokTypes> m_eKiriDokTypes;
    std::unique_ptr<ledger::doklog::TEKirjaVormiValija> m_eKirjaVormiValija;
    zq::ui::TWindowServices* m_windowServices = nullptr;
    zq::einvoice::EInvoiceChannels* m_eInvoiceChannels = nullptr;
    // The company card's, parameters' and base registers' commands
    // (fmmainladu_firma.cpp, fmmainladu_baasandmed.cpp).
    std::shared_ptr<MainLaduTelema> m_telema;
    QPointer<QAction> m_mnuTelemaImport;
    QPointer<QWidget> m_telemaImpList; // fmTelemaImpList
    QPointer<QWidget> m_manusDokList;
    // What the document-store window does in this program; outlives the window.
    std::unique_ptr<TLaduAttdActions> m_attdActions;
    // The menus' command objects and what they ask of this window; made
    // with the window, they hold nothing of one company.
    std::unique_ptr<MainLaduWindowPort> m_windowPort;
    std::unique_ptr<shell::TBaasandmedCommands> m_baasandmed;
    std::unique_ptr<shell::TSysteemCommands> m_systeem;
    std::unique_ptr<shell::TAruandedCommands> m_aruanded;
    std::unique_ptr<shell::TAknadCommands> m_aknad;
    std::unique_ptr<shell::TOtsekorrCommands> m_otsekorr;
    std::unique_ptr<shell::TReskontraCommands> m_reskontra;
    std::unique_ptr<shell::TKauplusteKassadCommands> m_kassad;
    std::unique_ptr<shell::TDokumendidCommands> m_dokumendid;
    std::unique_ptr<shell::TInventuuridCommands> m_inventuurid;
    std::unique_ptr<shell::TLabelCommands> m_labels;
    std::unique_ptr<shell::TRetseptCommands> m_retsept;
    std::unique_ptr<shell::TLaodokumentCommands> m_laodokumendid;
    std::unique_ptr<shell::TKassadokumentCommands> m_kassadokumendid;
    std::unique_ptr<shell::TTehingudCommands> m_tehingud;
    std::unique_ptr<shell::TTrykivormidCommands> m_trykivormid;
    std::unique_ptr<shell::TTehinguliigidCommands> m_tehinguliigid;
};

} // namespace zq::warehouse
