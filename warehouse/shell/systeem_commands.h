#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QGroupBox;
class QMenu;
class QPushButton;

namespace zq::reports {
enum class AruTyyp : int;
class TfmLaruDescBaas;
struct TLaruDescServices;
} // namespace zq::reports

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The item import's choice of its file where a caller names the file
// itself: the path for the dialog's filter.
class TArtImportFileChooser {
public:
    virtual QString ChooseArtImportFile(const QString& filter) = 0;

protected:
    ~TArtImportFileChooser() = default;
};

// The register commands of the menu "Süsteem": the logistics rounds and
// geographic regions, the banks, own bank accounts, the object, activity and
// EMTAK classifiers, the distance-sale VAT registrations and the partners
// related to the own company; the stock documents' e-mail templates and
// the period locking. Each register opens its list modally and goes when it
// closes; the mode follows the reader mode, and for the banks, own bank
// accounts, registrations and related partners the administrator role (or
// an own employee) as well. "Aruandekirjeldused" (systeem_commands_kirjeldused.cpp)
// edits the stored warehouse and cash report descriptions; "Lisaseaded"
// (systeem_commands_lisaseaded.cpp) holds the item EAN-code generator and
// the item import; its scanner setup sheet and the preferences'
// hand-scanner group are in systeem_commands_invseaded.cpp.
class TSysteemCommands {
public:
    explicit TSysteemCommands(TMainLaduWindow& main)
        : m_main(main) {}

    void Logistikaringid1Click();
    void Geopiirkonnad1Click();
    void Pangad1Click();
    void Pangakontod1Click();
    void Objektiklassifikaatorid1Click();
    void Tegevusalaklassifikaatorid1Click();
    void EMTAKklassifikaatorid1Click();
    void Kaugmgipiirkonnadkmkr1Click();
    void Omafirmagaseotudpartnerid1Click();
    // "Laodokumendi e-kirja vormid": the e-mail templates of stock documents.
    void mnuLDokEKirjaVormidClick();
    // "Perioodide lukustamine": the locked periods of the warehouse row.
    void mnuPerioodideLukustamineClick();
    // "Laodok.rmtp.saldode arvutus": the stock documents' balances computed again.
    void mnuLDokSaldoArvutusClick();
    // "Oma firma andmed", "Loenda dokumendiread" and "Hooldustoimingud" ›
    // "Puhasta" (systeem_commands_firma.cpp).
    void Firmaandmed1Click();
    void Loendadokmendiread1Click();
    void mnuPuhastaDokClick();
    // The web shop's registers after a separator: "Veebipoe makseviisid"
    // and "Veebipoe tehinguliigid" shown only for a company that uses the
    // web shop.
    void addVeebiPoodCommands(QMenu* systeem);
    void mnuVeebiPoeMakseViisidClick();
    void mnuVeebiPoeTranspordiViisidClick();
    void mnuVeebiPoeTehinguLiigidClick();

    // "Aruandekirjeldused" / "Lao aruanded" and "Kassa aruanded": "Ava firma
    // baasist", "Ava keskbaasist" (read-only for a user who is no
    // administrator) and "Uus"; shown to the administrator role. The editor
    // shown, or null when nothing was chosen or the description could not
    // be read.
    void addAruKirjeldusedCommands(QMenu* systeem);
    QWidget* OpenLaruEditor(zq::reports::AruTyyp type, bool central);
    QWidget* NewLaruEditor(zq::reports::AruTyyp type);
    zq::reports::TLaruDescServices& LaruDescServices();
    void Avafirmabaasisit1Click();
    void Avakeskbaasist1Click();
    void mnuAruLaduUusClick();
    void Avafirmabaasist1Click();
    void Avakeskbaasist2Click();
    void mnuAruKassaUusClick();

    // "Lisaseaded" / "Artikli EAN-koodi generaator": "Seadista" and
    // "Genereeri artiklitele EAN-koodid".
    void addEanGeneraatorCommands(QMenu* systeem);
    void MuudaartikliEANkoodigeneraatorilrtust1Click();
    void GenereeriilmaEANkooditaartikliteleEANkoodid1Click();
    // "Lisaseaded" / "Artiklite import": the defaults dialog over a fresh
    // import module, both freed when the dialog returns.
    void addArtImportCommand(QMenu* systeem);
    void mnuArtikliteImportClick();
    // The import's choice of its file is Qt's open-file dialog unless a
    // TArtImportFileChooserScope lends a chooser.

    // "Lisaseaded" / "Inventuuri API seadistus leht": the preview of the
    // scanner setup sheet, and the preferences' hand-scanner group kept in
    // step each time "Süsteem" opens.
    void addInvApiSeadedCommand(QMenu* systeem);
    void mnuInvApiKeyPrintClick();
    // The entry and its separator are shown only to the administrator role
    // of a company that uses the scanner interface.
    bool InvApiKeyPrintAllowed() const;

private:
    void updateInvSeadistuslehtButton();
    void connectKasiSkanneriGrupp(QGroupBox* group, QPushButton* button);
    // The administrator role of an open company without contract properties.
    bool isItemAdmin() const;
    std::unique_ptr<zq::reports::TfmLaruDescBaas> newLaruEditor(zq::reports::AruTyyp type);

    TMainLaduWindow& m_main;
    // Shared, so that this header needs not know them whole.
    std::shared_ptr<zq::reports::TLaruDescServices> m_laruDescServices;
    // The item import's dialog while it is shown (one at a time).
    QPointer<QWidget> m_artImportija;
    friend class TArtImportFileChooserScope;
    TArtImportFileChooser* m_artImportFileChooser = nullptr;
};

// While it lives, the item import of the commands takes its file from the
// chooser; the chooser before it (or none) comes back when it ends.
class TArtImportFileChooserScope {
public:
    TArtImportFileChooserScope(TSysteemCommands& commands, TArtImportFileChooser& chooser)
        : m_commands(commands)
        , m_previous(commands.m_artImportFileChooser) {
        commands.m_artImportFileChooser = &chooser;
    }
    ~TArtImportFileChooserScope() { m_commands.m_artImportFileChooser = m_previous; }
    TArtImportFileChooserScope(const TArtImportFileChooserScope&) = delete;
    TArtImportFileChooserScope& operator=(const TArtImportFileChooserScope&) = delete;

private:
    TSysteemCommands& m_commands;
    TArtImportFileChooser* m_previous;
};

} // namespace zq::warehouse::shell
