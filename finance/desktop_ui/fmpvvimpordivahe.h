#pragma once

#include "posting/desktop/dmkannepvvkont.h"
#include "posting/desktop/kanne_desktop_aknad.h"
#include "posting/desktop_ui/fmpvvimportbaas.h"

#include <QPointer>

#include <functional>

class QGroupBox;
class QRadioButton;

namespace zq::finance {

// The finance program's staging view: the staged statement lines with their
// posting state and need, the entry of a line opened, and one line or all
// listed lines posted through a statement posting desktop (the mass posting
// run). While the run lasts an MDI view is disabled and reopens its list
// afterwards; a view of another kind closes itself.
class TfmPvvImpordiVahe : public TfmPvvImportBaas {
    Q_OBJECT
public:
    // aknad: the program's entry windows a posting run that shows its
    // entries opens (they outlive the run); none: entries are saved directly.
    TfmPvvImpordiVahe(zq::ui::TWindowServices& services, TdmPvvImport& module, zq::ledger::TdmZQMainData& dm,
                      zq::lookup::TdmOtsija& otsija, QWidget* owner = nullptr, int mode = 1,
                      TKanneDesktopAknad* aknad = nullptr);
    ~TfmPvvImpordiVahe() override;

    void RegisterSaveControls() override;
    int GetNaitaKonteeritus() override;
    int GetVajaKonteerida() override;
    bool IsImportBusy(bool tell) override;

    // --- what the program gives the view ------------------------------------
    // Whether an import or a posting run is in progress (telling the user
    // when asked); unset: only this view's own run counts.
    std::function<bool(bool tell)> ImportOrPostingRunning;
    // Opens the newest version of the entry of that number; false when none.
    std::function<bool(int kandeNr)> ShowKanneByNr;

    // Whether this view's posting run is still going (its desktop exists).
    bool PostingRunning() const { return !m_desktop.isNull(); }
    TdmKannePvvKont* PostingDesktop() const { return m_desktop; }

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
    TKanneDesktopAknad* m_aknad = nullptr;

    QGroupBox* rgNaitaKonteeritus = nullptr;
    QGroupBox* rgrVajaKonteerida = nullptr;
    QPushButton* btAvaKanne = nullptr;
    QPushButton* btKonteeri = nullptr;
    QPushButton* btKonteeriKoik = nullptr;
    QPushButton* btMargiVajaKonteerida = nullptr;
    QPointer<TdmKannePvvKont> m_desktop;
};

} // namespace zq::finance
