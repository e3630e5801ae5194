#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/subledger/dmreskontrakanne.h"
#include "warehouse/subledger/reskdokopener.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::subledger {

class TfrReskontraVormiSisu;

// "Reskontra jagunemine": a child window over one sub-ledger module and its
// frame. Binding the module takes a use of it; the window gives it back
// when it goes, so the module lives as long as its last holder.
class TfmReskontraKanne : public zq::ui::TfmMDIBaas, public ReskontraWindow {
    Q_OBJECT
public:
    // opener: the frame's source documents (null: none opens).
    TfmReskontraKanne(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                      TReskontraDokOpener* opener = nullptr);
    ~TfmReskontraKanne() override;

    virtual void SetReskontraKanne(TdmReskontraKanne* dm);
    TdmReskontraKanne* GetReskontraKanne() const;
    QString GetPealkiri() const;
    virtual void ShowPartnerInfo() {}
    virtual void OpenLists(int flags);
    void RefreshFrame() override;
    void PartnerChanged() override {}
    // The form's place, its splitter and the frame's, each under its
    // own name in the window class's section.
    void RegisterSaveControls() override;

    TfrReskontraVormiSisu* frame() const { return m_frame; }

protected:
    QWidget* topPanel() const { return m_top; }

private:
    QWidget* m_top = nullptr;
    QSplitter* formSplitter = nullptr;
    TfrReskontraVormiSisu* m_frame = nullptr;
};

// What the many-partner window asks of the program: a row's source
// document and the reminder run for one partner (id, name).
class TReskontraMitmeleHost : public TReskontraDokOpener {
public:
    virtual void KoostaMeenutuskiri(int partId, const QString& nimi) = 0;
};

// The sub-ledger of many partners: a search row, the partner list and the
// chosen partner's frame; without a host no document opens and no
// reminder is made.
class TfmReskontraKanneMitmele : public TfmReskontraKanne {
    Q_OBJECT
public:
    TfmReskontraKanneMitmele(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                             TReskontraMitmeleHost* host = nullptr);

    void SetReskontraKanne(TdmReskontraKanne* dm) override;
    void OpenLists(int flags) override;
    void RefreshFrame() override;
    void SetPartner(int partId, const QString& kood, const QString& nimi);
    void btOtsiFirmadClick();
    // A reminder letter for the current partner when its debt exceeds its
    // prepayment, else "Partneril pole võlga.".
    void mnuKoostaPartnerileMkClick();
    // With the focus in the debt, payment or partner grid: the focused
    // row grid ("Võlad" or "Maksed") and always the partners ("Firmad").
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

private:
    QLineEdit* edID = nullptr;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QCheckBox* cbFirmadAinultVolaga = nullptr;
    QCheckBox* cbFirmadAinultEttemaksuga = nullptr;
    QCheckBox* cbKoikPartnerid = nullptr;
    QTableView* grFirmad = nullptr;
    zq::db::DataSetModel* m_firmadModel = nullptr;
    QAction* mnuKoostaPartnerileMk = nullptr;
    TReskontraMitmeleHost* m_host;
};

// Opens the many-partner sub-ledger of side 1 ("Ostureskontra") or 2
// ("Müügireskontra") on the company database; the module gets its rates
// from rates, the window asks host. The window is not shown yet.
TfmReskontraKanneMitmele* OpenReskontraKanneMitmele(zq::ui::TWindowServices& services, zq::db::Database& db,
                                                    int side, ResRateSource rates,
                                                    TReskontraMitmeleHost* host = nullptr,
                                                    QWidget* owner = nullptr);

} // namespace zq::subledger
