#pragma once

#include "assets/data/pvamordiarvutus.h"
#include "assets/shell_ui/pv_menu.h"
#include "shell/common/program_main_window.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
class TfmMenetlusRingid;
class TPvAttdActions;
class TfmManusDokListPvMDI;
class TfmManusDokListPvAktMDI;
} // namespace zq::ui

namespace zq::assets {

class TdmPohiVarad;
class TdmPohiVaraKaart;
class TfmPohiVaraKaart;
class TfmPvAktBaas;
class TfmPvResursiKasutused;
class TPvAktiAknaTeenused;
class TPvKaardiTeenused;
class TPvListiTeenused;

// The fixed-assets program's main window: the shared program window with
// the program's menus, the reader lock of the asset registers, and the
// fixed-assets commands.
class TfmMainPV : public zq::shell::TProgramMainWindow {
    Q_OBJECT
public:
    // The modules the window works with; all outlive it. The fixed-assets
    // module exists while a company is open.
    struct Services : zq::shell::TMainWindowServices {
        zq::lookup::TdmOtsija* otsija = nullptr;
        TdmPohiVarad* pohiVarad = nullptr;
    };

    // companyModules: the program's modules of the open company (may be null).
    explicit TfmMainPV(const Services& services, zq::shell::TCompanyModules* companyModules = nullptr,
                       QWidget* owner = nullptr);
    ~TfmMainPV() override;
    Services& services() { return m_services; }
    // Whether the channel may take the link: a program, a company and an
    // object, nothing else (a link only shows its text here).
    static bool isKnownLink(const QString& link) { return namesObject(link); }

    // --- commands -----------------------------------------------------------------
    void AmordiPohimotted1Click();
    void PohivaraGrupid1Click();
    void PvResursiYhikud1Click();
    // The resource-use list, one in the main window.
    void PvResursiKasutus1Click();
    // The approval-round templates, made once per open company and kept.
    void MenetlusRingid1Click();
    void mnuPerioodideLukustamineClick();
    // The system menu's company commands (their own file).
    void Pangad1Click();
    void Pangakontod1Click();
    void Firmaandmed1Click();
    void mnuInfoAbout1Click();
    void Uusldineksimus1Click();
    void Uusinstruktsioon1Click();
    // The attached documents of assets ("Ava ") and of acts, one each.
    void mnuManusDokAvaClick();
    void mnuManusDokPvAktAvaClick();
    // --- asset cards (their own file) ------------------------------------------------
    // The open card of the asset, else nullptr.
    TfmPohiVaraKaart* FindPohiVaraKaart(int pvId) const;
    // The asset's card, opened or brought forward, at the component when one
    // is given; nothing for a reader or asset 0.
    void OpenPohiVaraKaart(int pvId, int pvKompId = 0);
    // PV_ID and, where the dataset has it, PV_KOMP_ID of the current row.
    void OpenPohiVaraKaartFromDataSet(zq::db::DataSet& ds);
    // The open asset list searches again and stays on its asset.
    void RefreshPohiVaradList();
    // The asset was saved or deleted: the asset list shows it.
    void PohiVaraChanged(int pvId, bool removed);
    // What a card asks of the main window (the window's own, living as long).
    TPvKaardiTeenused* KaardiTeenused();
    // The depreciation run (its own file).
    void ArvutaAmortisatsioon();
    // The asset cards, act windows and the asset, act and readings lists
    // closed before a depreciation run, once the user agreed to it; each
    // window asks about its edits as when it closes. False when the user
    // declines or keeps a card, an act or the readings list open.
    bool SulgeArvutuseAknad();
    // The run's choices, kept for the program's run; the dialog shows them.
    TAmordiArvutParams AmordiArvutParams;

    // --- acts (their own file) -----------------------------------------------------
    // A new act of the kind (1-4), for the card's asset or (acquisition)
    // without one; none when refused or given up.
    TfmPvAktBaas* UusAkt(int liik, TdmPohiVaraKaart* kaart);
    TfmPvAktBaas* FindAktWindow(int aktId) const;
    // The act's open window brought forward, else a new one of its kind;
    // a row id given (0: none) is selected.
    void OpenAkt(int aktId, int liik, int aktReadId = 0);
    void OpenAktFromDataSet(zq::db::DataSet& ds);
    void RefreshAktidList();
    // After an act was saved, posted, deleted or restored.
    void AktChanged(int aktId, int liik, bool removed, int pvId);
    // What the lists and the act windows ask of this window.
    TPvListiTeenused* ListiTeenused();
    TPvAktiAknaTeenused* AktiAknaTeenused();

    // --- state ----------------------------------------------------------------------
    // While set, the refresh notices of cards and acts are ignored.
    bool ImportKaib = false;

    TPvMenu currentMenu() const { return m_menu; }
    // The resource-use list while it is open, else nullptr.
    TfmPvResursiKasutused* ResursiKasutused() const;
    // The attached-documents windows while they are open, else nullptr.
    zq::ui::TfmManusDokListPvMDI* ManusDokList() const;
    zq::ui::TfmManusDokListPvAktMDI* ManusDokListPvAkt() const;

protected:
    zq::shell::TMainWindowServices& mainServices() override { return m_services; }
    void showMainMenu(bool company) override;
    void companyClosing() override;
    void companyShown() override;

private:
    Services m_services;
    // The cards', lists' and act windows' side of this window.
    class Teenused;
    std::unique_ptr<Teenused> m_teenused;
    TPvMenu m_menu = TPvMenu::AlgMenu;
    bool firmaOpen() const;
    QPointer<TfmPvResursiKasutused> m_fmResursiKasutused;
    QPointer<zq::ui::TfmManusDokListPvMDI> m_fmManusDokList;
    QPointer<zq::ui::TfmManusDokListPvAktMDI> m_fmManusDokListPvAkt;
    std::unique_ptr<zq::ui::TfmMenetlusRingid> m_fmMenetlusRingid;
    // What the documents lists open of a document's links: this window's
    // asset cards and act windows.
    struct ManusTegevused;
    std::unique_ptr<ManusTegevused> m_manusTegevused;
    zq::ui::TPvAttdActions* manusTegevused();
};

} // namespace zq::assets
