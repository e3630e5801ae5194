#pragma once

#include "assets/shell_ui/pv_menu.h"
#include "shell/common/main_window_parts.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace zq::finance {
class TMessageSenderMrlTs;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::shell {
class TCMDComandHandler;
class TfZQPasword;
class TfmEelistused;
class TMainClientArea;
} // namespace zq::shell
namespace zq::ui {
class TdmTsData;
class TfmMenetlusRingid;
struct TWindowServices;
} // namespace zq::ui

namespace zq::assets {

class TdmPohiVarad;
class TfmPvResursiKasutused;

// The fixed-assets program's main window: an MDI frame with the start menu
// while no company is open and the company menu while one is, the status
// bar with the user and the company, the painted background, the login, the
// company choice (a client manager is refused), the idle step with the
// pending link and the one-company automatic choice, command mode, and the
// services the program's windows use: the reader flag, showing a child and
// the date pick.
class TfmMainPV : public QMainWindow {
    Q_OBJECT
public:
    // The modules the window works with; all outlive it. The fixed-assets
    // module exists while a company is open.
    struct Services {
        zq::ledger::TdmZQMainData* mainData = nullptr;
        zq::finance::TMessageSenderMrlTs* channel = nullptr;
        zq::shell::TfZQPasword* loginDialog = nullptr;
        zq::shell::TfmEelistused* preferences = nullptr;
        zq::ui::TdmTsData* tsData = nullptr;
        zq::lookup::TdmOtsija* otsija = nullptr;
        TdmPohiVarad* pohiVarad = nullptr;
        // What the list windows the commands open use.
        zq::ui::TWindowServices* windows = nullptr;
    };

    explicit TfmMainPV(const Services& services, QWidget* owner = nullptr);
    ~TfmMainPV() override;
    Services& services() { return m_services; }

    // --- start-up, idle step, links and command mode ------------------------
    bool Login(zq::shell::TCMDComandHandler* handler);
    void AppIdle();
    void LinkReceived(const QString& program, const QString& company, const QString& link);
    // Whether the channel may take the link: a program, a company and an
    // object, nothing else (a link only shows its text here).
    static bool isKnownLink(const QString& link);
    bool RunCommand(const QString& command, const QStringList& params);
    void BringToFront();

    // --- company --------------------------------------------------------------
    bool OpenFirma(const QString& firKood, bool valiUksi);
    void Valifirma1Click();
    // Told after a company was opened and before it is closed (the program
    // makes and frees the company's fixed-assets module there).
    std::function<void()> OnFirmaAvatud;
    std::function<void()> OnFirmaSulgemas;

    // --- services for the program's windows -----------------------------------
    // Fits the child into the client area and gives it the state of the
    // active child (normal when there is none or it is minimised).
    void ShowChild(QWidget* form);
    // The calendar pick for the edit's date text; true when a date was picked.
    bool PickDate(QLineEdit& edit);
    bool CloseAllChildren();

    // --- commands -----------------------------------------------------------------
    void Eelistused1Click();
    void AmordiPohimotted1Click();
    void PohivaraGrupid1Click();
    void PvResursiYhikud1Click();
    // The resource-use list, one in the main window.
    void PvResursiKasutus1Click();
    // The approval-round templates, made once per open company and kept.
    void MenetlusRingid1Click();
    // The depreciation run (its own file).
    void ArvutaAmortisatsioon();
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
    // While set, the refresh notices of cards and acts are ignored.
    bool ImportKaib = false;
    bool IsCommandMode = false;
    zq::shell::TCMDComandHandler* CmdHandler = nullptr;

    TPvMenu currentMenu() const { return m_menu; }
    QAction* findMenuAction(const QString& caption) const;
    QAction* topMenuAction(const QString& key) const;
    QStringList topMenuCaptions() const;
    QString panelText(int panel) const;
    zq::shell::TMainClientArea* ClientArea() const { return m_clientArea; }
    // The resource-use list while it is open, else nullptr.
    TfmPvResursiKasutused* ResursiKasutused() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showMenu(TPvMenu menu);
    void setPanelText(int panel, const QString& text);
    void showNoCompanyState();
    void showCompanyState();
    void runIdleStep();
    void runPendingLink();
    void endCommandRun();

    Services m_services;
    zq::shell::TMainClientArea* m_clientArea = nullptr;
    zq::shell::TMainStatusPanels m_panels;
    TPvMenu m_menu = TPvMenu::AlgMenu;
    QTimer m_idleTimer;
    bool m_inIdle = false;
    std::optional<QColor> m_defaultColor;
    QPointer<TfmPvResursiKasutused> m_fmResursiKasutused;
    std::unique_ptr<zq::ui::TfmMenetlusRingid> m_fmMenetlusRingid;
};

} // namespace zq::assets
