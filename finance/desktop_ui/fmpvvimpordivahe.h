#pragma once

#include "posting/desktop/dmkannepvvkont.h"
#include "posting/desktop/kanne_desktop_aknad.h"
#include "posting/desktop_ui/fmpvvimportbaas.h"

#include <QPointer>

#include <functional>

class QGroupBox;
class QRadioButton;

namespace zq::finance {

// What the staging view asks of the program.
class TPvvImpordiVaheProgramm {
public:
    virtual ~TPvvImpordiVaheProgramm() = default;
    // Whether an import or a posting run is in progress (telling the user
    // when asked).
    virtual bool ImportOrPostingRunning(bool tell) = 0;
    // Opens the newest version of the entry of that number; false when none.
    virtual bool ShowKanneByNr(int kandeNr) = 0;
};

// The finance program's staging view: the staged statement lines with their
// posting state and need, the entry of a line opened, and one line or all
// listed lines posted through a statement posting desktop (the mass posting
// run). While the run lasts an MDI view is disabled and reopens its list
// afterwards; a view of another kind closes itself.
class TfmPvvImpordiVahe : public posting::TfmPvvImportBaas {
    Q_OBJECT
public:
    // aknad: the program's entry windows a posting run that shows its
    // entries opens (they outlive the run); none: entries are saved directly.
    // programm: the program's runs and entries, which outlive the view;
    // none: only this view's own run counts and no entry opens.
    TfmPvvImpordiVahe(zq::ui::TWindowServices& services, posting::TdmPvvImport& module,
                      zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija, QWidget* owner = nullptr,
                      int mode = 1, posting::TKanneDesktopAknad* aknad = nullptr,
                      TPvvImpordiVaheProgramm* programm = nullptr);
    ~TfmPvvImpordiVahe() override;

    void RegisterSaveControls() override;
    int GetNaitaKonteeritus() override;
    int GetVajaKonteerida() override;
    bool IsImportBusy(bool tell) override;

    // Whether this view's own posting run is in progress (telling the user
    // when asked): what counts without the program.
    bool OwnPostingBusy(bool tell);
    // Whether this view's posting run is still going (its desktop exists).
    bool PostingRunning() const { return !m_desktop.isNull(); }
    posting::TdmKannePvvKont* PostingDesktop() const { return m_desktop; }

    // --- handlers ---------------------------------------------------------
    void btAvaKanneClick();
    // "T&ee kanne" (all false) and "Tee &kanded" (all true).
    void btKonteeriClick(bool all);
    void rgNaitaKonteeritusClick();

    // The items of the two radio groups in their order.
    QList<QRadioButton*> NaitaItems, VajaItems;

protected:
    // A view whose posting run is going stays open: the run walks its rows.
    void closeEvent(QCloseEvent* event) override;

private:
    void postingEnded();
    posting::TKanneDesktopAknad* m_aknad = nullptr;
    TPvvImpordiVaheProgramm* m_programm = nullptr;

    QGroupBox* rgNaitaKonteeritus = nullptr;
    QGroupBox* rgrVajaKonteerida = nullptr;
    QPushButton* btAvaKanne = nullptr;
    QPushButton* btKonteeri = nullptr;
    QPushButton* btKonteeriKoik = nullptr;
    QPushButton* btMargiVajaKonteerida = nullptr;
    QPointer<posting::TdmKannePvvKont> m_desktop;
};

} // namespace zq::finance
