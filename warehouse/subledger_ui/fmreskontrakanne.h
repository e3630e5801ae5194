#pragma once

#include "ui/framework/fmmdibaas.h"
#include "warehouse/subledger/dmreskontrakanne.h"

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
    TfmReskontraKanne(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    ~TfmReskontraKanne() override;

    virtual void SetReskontraKanne(TdmReskontraKanne* dm);
    TdmReskontraKanne* GetReskontraKanne() const;
    QString GetPealkiri() const;
    virtual void ShowPartnerInfo() {}
    virtual void OpenLists(int flags);
    void RefreshFrame() override;
    void PartnerChanged() override {}
    // The form's place, Splitter1 and the frame's splitter, each under its
    // own name in the window class's section.
    void RegisterSaveControls() override;

    TfrReskontraVormiSisu* frame() const { return m_frame; }

protected:
    QWidget* topPanel() const { return m_top; }

private:
    QWidget* m_top = nullptr;
    QSplitter* Splitter1 = nullptr;
    TfrReskontraVormiSisu* m_frame = nullptr;
};

// The sub-ledger of many partners: a search row, the partner list and the
// chosen partner's frame.
class TfmReskontraKanneMitmele : public TfmReskontraKanne {
    Q_OBJECT
public:
    TfmReskontraKanneMitmele(zq::ui::TWindowServices& services, QWidget* owner = nullptr);

    void SetReskontraKanne(TdmReskontraKanne* dm) override;
    void OpenLists(int flags) override;
    void RefreshFrame() override;
    void SetPartner(int partId, const QString& kood, const QString& nimi);
    void btOtsiFirmadClick();
    // A reminder letter for the current partner when its debt exceeds its
    // prepayment, else "Partneril pole võlga.".
    void mnuKoostaPartnerileMkClick();
    // The main window's reminder run for one partner (id, name).
    std::function<void(int partId, const QString& nimi)> KoostaMeenutuskiri;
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
};

// Opens the many-partner sub-ledger of side 1 ("Ostureskontra") or 2
// ("Müügireskontra") on the company database; the module gets its rates
// from rates. The window is not shown yet.
TfmReskontraKanneMitmele* OpenReskontraKanneMitmele(zq::ui::TWindowServices& services, zq::db::Database& db,
                                                    int side, ResRateSource rates, QWidget* owner = nullptr);

} // namespace zq::subledger
