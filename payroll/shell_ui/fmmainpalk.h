#pragma once

#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/shell_ui/palk_menu.h"
#include "shell/common/main_window_parts.h"

#include <QDate>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace zq::finance {
class TMessageSenderMrlTs;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::db {
class Transaction;
}
namespace zq::shell {
class TCMDComandHandler;
class TfZQPasword;
class TfmEelistused;
class TMainClientArea;
} // namespace zq::shell
namespace zq::ui {
class TdmTsData;
struct TWindowServices;
} // namespace zq::ui

namespace zq::payroll {

class TdmIsikuKaardid;
class TdmOtsijaPalk;
class TdmTooPalkFirma;
class TfmPalgaArvestKaart;
class TfmTooAjadKokku;

// The windows the link requests and the other windows open documents in.
// Each is installed by the library of its window; a request for a kind
// whose window is not installed is not taken.
struct TPalkDokumendiAknad {
    // (card id, version): the window of the calculation card, payroll order
    // or person card, shown; nullptr when none was opened.
    std::function<QWidget*(int id, int version)> palgaArvestKaart;
    std::function<QWidget*(int id, int version)> palgaOrder;
    std::function<QWidget*(int id, int version)> isikuKaart;
    // The newest version of a person card (0 when there is none), read in the
    // transaction.
    std::function<int(int iKId, zq::db::Transaction& tr)> isikuKaardiVersioon;
};

// The payroll program's main window: an MDI frame with the start menu while
// no company is open and the company menu while one is, the status bar with
// the user and the company, the painted background, the login, the company
// choice with the payroll access check, the idle step that opens the
// pending link request, command mode, and the services the program's
// windows use: showing a child, the date and payroll-period picks.
class TfmMainPalk : public QMainWindow {
    Q_OBJECT
public:
    // The modules the window works with; all outlive it. The company's
    // payroll modules exist while a company is open.
    struct Services {
        zq::ledger::TdmZQMainData* mainData = nullptr;
        zq::finance::TMessageSenderMrlTs* channel = nullptr;
        zq::shell::TfZQPasword* loginDialog = nullptr;
        zq::shell::TfmEelistused* preferences = nullptr;
        zq::ui::TdmTsData* tsData = nullptr;
        TdmTooPalkFirma* tooPalkFirma = nullptr;
        TdmOtsijaPalk* otsijaPalk = nullptr;
        TdmIsikuKaardid* isikuKaardid = nullptr;
        // What the list windows the commands open use.
        zq::ui::TWindowServices* windows = nullptr;
    };

    explicit TfmMainPalk(const Services& services, QWidget* owner = nullptr);
    ~TfmMainPalk() override;
    Services& services() { return m_services; }
    TPalkDokumendiAknad DokumendiAknad;

    // --- start-up, idle step, links and command mode ------------------------
    bool Login(zq::shell::TCMDComandHandler* handler);
    void AppIdle();
    void LinkReceived(const QString& program, const QString& company, const QString& link);
    // Whether the channel may take the link: only the document requests
    // whose window is installed, each with its integer key.
    bool isKnownLink(const QString& link) const;
    void AvaLingiObjekt(const QString& object, const QStringList& params);
    bool RunCommand(const QString& command, const QStringList& params);
    void BringToFront();

    // --- company --------------------------------------------------------------
    bool OpenFirma(const QString& firKood, bool valiUksi);
    void Valifirma1Click();
    // Told after a company was opened and before it is closed (the program
    // makes and frees the company's payroll modules there).
    std::function<void()> OnFirmaAvatud;
    std::function<void()> OnFirmaSulgemas;

    // --- services for the program's windows -----------------------------------
    void ShowMDIChild(QWidget* form);
    bool ValiKuupaev(QLineEdit& edit);
    struct TValitudPeriood {
        QString id; // empty when nothing was chosen
        QString nimi;
        QDate algus, lopp;
        bool kinnitatud = false;
    };
    TValitudPeriood ValiPalgaPeriood(const QString& otsing, bool kinnitamata, bool kinnitatud);

    // --- commands -----------------------------------------------------------------
    void Eelistused1Click();
    void Uuspalgaperiood1Click();
    void Kinnitapalgaperiood1Click();
    void Vtapalgaperioodikinnitusmaha1Click();
    void Genereeriperiooditgraafikud1Click();
    void mnuKopeeriTooAjadGraafikustClick();
    void Arvutaperioodiarvestuskaardid1Click();
    void Arvutaisikuleperioodikaart1Click();
    // --- the payroll register lists (modal, on the payroll transaction) ---
    void Thikud1Click();
    void Tootehikud1Click();
    void palgakonstandid1Click();
    // --- the payroll classifier lists (fmmainpalk_klassifikaatorid.cpp) ---
    void Ttasuliigid1Click();
    void Tlepingupeatumiseliigid1Click();
    void T1Click();
    // The earned-vacation corrections list, one in the main window.
    void Vljateenitudpuhkustekorrektsioonid1Click();
    // The working-time list, one in the main window.
    void mnuTooAjad1Click();
    // --- working-time totals (fmmainpalk_tooajad.cpp) ---
    void mnuArvutataTooAjadKokkuClick();
    void mnuTooAjadKokkuClick();
    void Isikutaegkokku1Click();
    void Kannaperiooditootedthikuteks1Click();
    // The one totals window, made on first use, shown for the period (0:
    // every period).
    TfmTooAjadKokku* AvaTooAjadKokku(int pPerId = 0, const QString& perNimi = {});
    // The range "Isiku tööaeg kokku" offers again.
    QDate TooaegKokkuAlgus, TooaegKokkuLopp;
    // Opens (brings forward, refreshed) the window of a card; refreshes an
    // open one.
    void AvaPalgaArvestKaart(int palgaAkHeadId);
    void UuendaPalgaArvestKaart(int palgaAkHeadId);
    bool CloseAllChildren();
    void Krvuti1Click();
    void Hunnikusse1Click();
    void Vlju1Click();
    void LoadBackground();

    // --- state ----------------------------------------------------------------------
    int Lugeja = 0;
    int Kliendihaldur = 0;
    QString OotelLink;
    QString LingiSaatjaProgramm, LingiSaatjaFirma;
    TPalgaPerArvutParams PerioodiParams;
    TPalgaPerArvutParams AruandeParams;
    int ImpordiSkeem = 0;
    QImage TaustaPilt;
    int TaustaPositsioon = 2;
    QString AlgneTiitel;
    // Set on the first idle step that handles a link or starts the automatic
    // company choice, which runs at most once.
    bool FirmaValitud = false;
    bool IsCommandMode = false;
    zq::shell::TCMDComandHandler* CmdHandler = nullptr;

    TPalkMenu currentMenu() const { return m_menu; }
    QAction* findMenuAction(const QString& caption) const;
    QAction* topMenuAction(const QString& key) const;
    QStringList topMenuCaptions() const;
    QString panelText(int panel) const;
    zq::shell::TMainClientArea* ClientArea() const { return m_clientArea; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMenu(TPalkMenu menu);
    void setPanelText(int panel, const QString& text);
    void setCaption(const QString& caption);
    void showNoCompanyState();
    void showCompanyState();
    void runIdleStep();
    void runPendingLink();
    void endCommandRun();
    void kinnitaPerioodiKysides(bool kinnita);
    // The unconfirmed period and the persons of a period command into
    // PerioodiParams; false when either choice was cancelled.
    bool kysiPerioodiParams();
    void arvutaKaardid(bool yksIsik);
    TfmPalgaArvestKaart* leiaPalgaArvestKaart(int palgaAkHeadId) const;

    Services m_services;
    zq::shell::TMainClientArea* m_clientArea = nullptr;
    zq::shell::TMainStatusPanels m_panels;
    TPalkMenu m_menu = TPalkMenu::AlgMenu;
    QTimer m_idleTimer;
    bool m_inIdle = false;
    std::optional<QColor> m_defaultColor;
    QPointer<TfmTooAjadKokku> m_fmTooAjadKokku;
};

} // namespace zq::payroll
