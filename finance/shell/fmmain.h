#pragma once

#include "core/ipc/linkchannel.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu.h"
#include "finance/statements_ui/kanne_opener.h"
#include "registers/persons_ui/isikukaart_aknad.h"
#include "shell/common/main_window_parts.h"
#include "shell/common/program_login.h"
#include "ui/framework/formdesceditorservices.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
namespace zq::shell {
class TCMDComandHandler;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::persons {
class TdmIsikuKaardid;
class TfmIsikuKaartEdit;
} // namespace zq::persons

namespace zq::shell {
class TfZQPasword;
class TfmEelistused;
} // namespace zq::shell
namespace zq::ui {
struct TWindowServices;
}
namespace zq::printforms {
struct PrintFormEditorServices;
}

namespace zq::statements {
class TfmDesignTP;
}

namespace zq::ipc {
class TMessageSenderMrlTs;
} // namespace zq::ipc

namespace zq::banking {
class TdmZT5Com;
} // namespace zq::banking

namespace zq::creditcontrol {
class TKredMemoAknad;
}
namespace zq::einvoice {
class EInvoiceChannels;
}

namespace zq::finance {

class TKanneWindows;
struct FinanceEArveImp;
struct FinanceMemoAknad;

// The finance program's main window: an MDI frame with three main menus by
// state (no company, company work, reader), the status bar with the user,
// the company and the copy buffer, the background, the login and company
// choice, and the idle step that runs pending link commands.
// The screen-form editors tell the window (as their TScreenFormsListener)
// after they wrote a description to a database. The windows it opens open
// their entries through it (KanneOpener).
class TfmMain : public QMainWindow,
                public zq::ui::TScreenFormsListener,
                public zq::persons::TIsikuKaartAknad,
                private zq::statements::TKanneOpener,
                private zq::ipc::TLinkReceiver {
    Q_OBJECT
public:
    // The modules the window works with; all outlive it.
    struct Services {
        zq::ledger::TdmZQMainData* mainData = nullptr;
        zq::banking::TdmZT5Com* hub = nullptr;
        zq::ipc::TMessageSenderMrlTs* channel = nullptr;
        zq::shell::TfZQPasword* loginDialog = nullptr;
        // Handed to the list, document and report windows the menus open.
        zq::ui::TWindowServices* windows = nullptr;
        // What the screen-form editors use of the program.
        zq::ui::TFormDescEditorServices* formDescEditors = nullptr;
    };
    explicit TfmMain(const Services& services, QWidget* owner = nullptr);
    ~TfmMain() override;
    void setLoginDialog(zq::shell::TfZQPasword* dialog) { m_services.loginDialog = dialog; }
    // The preferences window "Eelistused" (the start-up owns it); none
    // leaves the command doing nothing.
    void setPreferences(zq::shell::TfmEelistused* preferences) { m_preferences = preferences; }
    void setMainData(zq::ledger::TdmZQMainData* mainData);
    zq::ledger::TdmZQMainData* mainData() const { return m_services.mainData; }
    // The program's services for the windows this one opens (never null
    // while the program runs).
    zq::ui::TWindowServices* windowServices() const { return m_services.windows; }
    // The automation hub's representative; null when the program runs without one.
    zq::banking::TdmZT5Com* hub() const { return m_services.hub; }
    // The link channel to the other programs; none in some tests.
    zq::ipc::TMessageSenderMrlTs* channel() const { return m_services.channel; }
    // The program's e-invoice channel registry (the start-up owns it); none
    // leaves the received e-invoices to files and the e-invoice centre.
    // A window made over the previous registry goes with it.
    void setEInvoiceChannels(zq::einvoice::EInvoiceChannels* channels);

    // --- start-up and commands --------------------------------------------
    bool CmdMode = false;
    // The last login ended on an error (shown or logged), not on the user's cancel.
    bool LoginFailedWithError = false;
    zq::shell::TCMDComandHandler* CmdHandler = nullptr;
    QString PendingCommand;
    QString PendingSenderProgram;
    QString PendingSenderCompany;
    // Set once the idle step started a company choice or took a command.
    bool AutoChoiceDone = false;

    // One idle step (run by a timer of the event loop).
    void AppIdle();

    // --- transaction types and their forms ---------------------------------
    // A screen form was written to a database: the template entries made from
    // the transaction types and their forms are out of date.
    void screenFormsChanged() override { TehingudMuutunud(); }
    // Tells whoever builds the menu "Tüüplausendid" from the transaction
    // types to build it again (templateEntriesChanged).
    void TehingudMuutunud();
    // The editors of the descriptions a transaction type links to, source
    // 1 the central store, any other the company store
    // (fmmain_tehingud.cpp, fmmain_konteering.cpp). The screen-form editor
    // of a cash (1) or stock (2) document class; whether it opened.
    bool EditEkraanivorm(int source, int vormId, int dokKlass);
    // The posting-description editor on the stored description KONT_ID; a
    // description that cannot be loaded leaves no window.
    void EditKonteering(int source, int kontId);
    // The print-form designer of a print class; false for a class without
    // print data, and for a form that does not load.
    bool EditTrykivorm(int source, int vormId, int dokKlass);
    // "Tehinguliigid ja konteeringud": the one transaction-types window.
    void Tehinguliigidjakonteeringud1Click();
    QWidget* FirmaTehingudWindow() const { return m_firmaTehingud; }
    // "Perioodide lukustamine": the locks of every module the company uses.
    void mnuPerioodideLukustamineClick();
    // "Tüüp menetlusringid": the one approval-round list, kept while the
    // company is open and shown modally each time.
    void mnuTyypMenetlusringidClick();
    QWidget* MenetlusRingidWindow() const;
    // "Sulge kõik": every child window is asked to close, the last first.
    void Sulgekik1Click();
    // "Kasutajajuhendid": the user-guides address of the ini, opened by the
    // desktop; without an address the command is not offered.
    void mnuKasutajaJuhendidClick();
    // The address from setting KasutajajuhendidAadress of section [Main];
    // empty when none is set or it is no http(s) address.
    static QString UserGuidesAddress();
Q_SIGNALS:
    void templateEntriesChanged();

public:
    void OnLinkMessage(const QString& senderProgram, const QString& senderCompany, const QString& link);
    void RunCommand(const QString& object, const QStringList& params);
    void BringToFront();

    // Interactive link commands by object name; each subsystem registers its
    // launchers. The link channel takes only these objects.
    struct TLinkCommand {
        QString object;
        bool bringToFront = true;
        std::function<void(TfmMain&, const QStringList& params)> run;
        QHash<QString, int> paramTypes; // TLinkParamType by name
        bool anyTextParams = false;
    };
    static QList<TLinkCommand>& linkCommands();
    // Whether the channel may take the link.
    static bool isKnownLink(const QString& link);

    // --- state ------------------------------------------------------------
    int Lugeja = 0;
    int Kliendihaldur = 0;
    bool Roll2 = false;
    int KoopiaHeadId = -1;
    QPointer<QWidget> OtsiKanneForm;
    QPointer<QWidget> ManusDokForm;
    QStringList TyypLausendKoodid;
    QImage TaustaPilt;
    int TaustaPaigutus = 2;
    QString ProgrammiPealkiri;

    TMainMenuSet currentMenu() const { return m_menuSet; }
    // The command's action in the current menu (by caption without "&").
    QAction* findMenuAction(const QString& caption) const;
    QStringList topMenuCaptions() const;
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    TMainClientArea* ClientArea() const { return m_clientArea; }

    void ApplyBackground();
    void UseDesktopFont();
    bool CloseAllChildren();
    // Long-running work that must not be cut off (import sessions,
    // statement posting) registers a check here; each answers whether it
    // runs and shows its message when asked.
    static QList<std::function<bool(bool showMessage)>>& runningWorkChecks();
    bool IsImportOrPostingRunning(bool showMessage);

    void Vlju1Click();
    void Krvuti1Click();
    void Eelistused1Click();
    // "Töötajate isikukaardid": the person-card list and a new card.
    void mnuAvaOtsiIsikuKaartClick();
    void mnuUusIsikuKaartClick();
    // A person card version in its child window, reusing an open one.
    zq::persons::TfmIsikuKaartEdit* ShowIsikuKaart(int iKId, int versioon);
    // A new card (not for a reader), starting with the first name.
    zq::persons::TfmIsikuKaartEdit* UusIsikuKaart(const QString& eesnimi);
    // The person card windows' calls: a version or a new card in its window.
    void avaKaart(int iKId, int versioon) override { ShowIsikuKaart(iKId, versioon); }
    void uusKaart(const QString& eesnimi) override { UusIsikuKaart(eesnimi); }
    // The person-card module of the open company, made on first use and
    // gone with the company; null without an open company.
    zq::persons::TdmIsikuKaardid* isikuKaardid();
    void mnuAknadKohakutiClick();
    void Hunnikusse1Click();

    // The problem memos' windows in the client area, which open their
    // entries here and their contracts in the leasing program
    // (main_menu_memos.cpp); made on first use, null without the modules.
    zq::creditcontrol::TKredMemoAknad* ProblMemoAknad();

    // --- entry windows (fmmain_kanne.cpp) ----------------------------------------
    // The entry windows and the copy buffer; made on first use.
    TKanneWindows& KanneWindows();
    void ShowKanne(int headId, int version) override;
    // The main window as the opener of entries it hands the windows it opens.
    zq::statements::TKanneOpener* KanneOpener() { return this; }
    // Posts a received e-invoice's document by the invoice's own run, with the
    // re-post question, not as a bare entry (fmmain_earveimp.cpp).
    void KonteeriEArve(int eArveImpId);
    // A breakdown report by its code (main_menu_breakdown.cpp).
    void ShowKMAruanne(const QString& code, const QStringList* params = nullptr);
    // "Kanded" -> "Uus": a new entry in a new window.
    void Uus1Click();
    // "Kanded" -> "Ava (otsi)": the one entry-search window (OtsiKanneForm).
    void Ava1Click();
    // "Kanded" -> "Dokumendihaldus" -> "Ava (otsi)": the one attachments
    // list of the entries (ManusDokForm).
    void mnuManusDokAvaClick();
    // "Kanded" -> "Impordid" -> "E-arvete vastuvõtmine": the one received
    // e-invoices window (fmmain_earveimp.cpp); nothing for a reader.
    void mnuEArveteImportClick();
    QWidget* EArveImpListWindow() const { return m_eArveImpList; }

    // --- statement descriptions (fmmain_aruandekirjeldused.cpp) ----------------
    // "Ava keskbaasist", "Ava firma baasist", "Ava failist", "Uus".
    void Avakeskbaasist1Click();
    void Avafirmabaasist1Click();
    void Avafailist1Click();
    void mnuUusAruandeKirjeldusClick();
    // The designer on the description, shown in the client area; nothing
    // when it cannot be read.
    void OpenAruandeKirjeldus(const QString& fileName, int aruId, const QString& companyCode);

    // --- login and company --------------------------------------------------
    bool Login(zq::shell::TCMDComandHandler& handler);
    // The login attempts with the status line's user name on success and
    // the hub's pending registration on failure.
    zq::shell::TLoginRun loginAttempts(bool dialogAllowed, const QString& userName, const QString& password);
    void Valifirma1Click();
    bool OpenFirma(const QString& firKood, bool takeSingle, bool dialogAllowed);

    // Ends the message loop (the exit code is the handler's in command mode).
    void Terminate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The channel's receiver while the window lives: the finance program's
    // links (isKnownLink), taken by OnLinkMessage.
    bool AcceptLink(const QString& link) override { return isKnownLink(link); }
    void OnLinkReceived(const QString& program, const QString& company, const QString& link) override {
        OnLinkMessage(program, company, link);
    }
    bool FormCloseQuery();
    void buildMenus();
    void showMenuSet(TMainMenuSet set);
    void applyMenuRules();
    TMainMenuState menuState() const;
    void SetCaption(const QString& caption);
    void showNoCompanyState();
    void showCompanyState();
    void runIdleStep();
    void runPendingCommand();
    void runCommandMode(const QString& object, const QStringList& params);
    void reportOpenError(const QString& message);
    zq::statements::TfmDesignTP* NewAruandeKirjeldus();
    // A child window shown in the client area, or brought forward.
    void showMdiChild(QWidget* form);
    // The received e-invoices' mapping rules: one window.
    void showEArveImpVasted();
    // The received e-invoices' window and modules go with the company.
    void releaseEArveImp();
    // The import module of the open company, made at the first use; null
    // without a company or for a reader. The attachments list's documents
    // from received e-invoices are posted by it.
    FinanceEArveImp* ensureEArveImp();
    void ShowAruandeKirjeldus(zq::statements::TfmDesignTP* designer);

    Services m_services;
    zq::shell::TfmEelistused* m_preferences = nullptr;
    std::unique_ptr<zq::persons::TdmIsikuKaardid> m_isikuKaardid;
    TMainClientArea* m_clientArea = nullptr;
    zq::shell::TMainStatusPanels m_panels;
    struct MenuSetData {
        QList<QMenu*> tops;
        QList<QAction*> topActions;
    };
    MenuSetData m_menus[3];
    TMainMenuSet m_menuSet = TMainMenuSet::AlgMenu;
    QTimer m_idleTimer;
    bool m_inIdle = false;
    std::optional<QColor> m_defaultColor;
    std::shared_ptr<TKanneWindows> m_kanneWindows;
    QPointer<QWidget> m_firmaTehingud;
    std::shared_ptr<QWidget> m_fmMenetlusRingid;
    std::shared_ptr<zq::printforms::PrintFormEditorServices> m_printFormServices;
    zq::einvoice::EInvoiceChannels* m_eInvoiceChannels = nullptr;
    std::shared_ptr<FinanceEArveImp> m_eArveImp;
    std::shared_ptr<FinanceMemoAknad> m_memoAknad;
    // This window lent to the hub client while it lives.
    struct HubLaen;
    std::unique_ptr<HubLaen> m_hubLaen;
    QPointer<QWidget> m_eArveImpList;
};

} // namespace zq::finance
