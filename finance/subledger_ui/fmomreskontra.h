#pragma once

#include "finance/statements_ui/kanne_opener.h"
#include "ui/framework/fmmdibaas.h"

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTableView;
class QWidget;

namespace zq::db {
class DataSetModel;
}

namespace zq::subledger {

class TdmOMResBaas;
class TOMResDataSets;
class TfmOMResRep;

// The purchase or sales ledger window: the selection in seven labels, the
// partners with what was requested, paid and is open, the totals per
// currency beside them and the current partner's entry rows below. It opens
// the entry behind a row and carries the problem-debt and interest commands
// of the ledger module (shown only over a by-reference module). The window
// owns its module from SetData on and frees it when it closes.
class TfmOMReskontra : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // kanne (not owned, may be null: entries do not open) outlives the window.
    explicit TfmOMReskontra(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                            TdmOMResBaas* data = nullptr, zq::statements::TKanneOpener* kanne = nullptr);
    ~TfmOMReskontra() override;

    virtual void SetData(TdmOMResBaas* data);
    virtual void AvaKanne();
    void SeaPealkiri(const QString& title);

    void RefreshData() override;
    void RegisterSaveControls() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    zq::ui::TfmBaasQReport* CreateReport() override;
    bool CanPrint() override;

    TdmOMResBaas* data() const { return m_data.get(); }
    TOMResDataSets& dataSets() { return *m_dataSets; }

    // --- handlers ------------------------------------------------------------
    void grReadDblClick() { AvaKanne(); }
    void Kannavalitudvlgprobleemseks1Click();
    void Kannapartnerprobleemseks1Click();
    void Kannakikprobleemseks1Click();
    void mnuViivisValitudVolaleClick();
    void mnuViivisValitudPartnerileClick();
    void mnuViivisKoigileClick();

protected:
    void FormClose() override;
    // Whether the problem and interest submenus are shown: only the
    // by-reference window shows them.
    virtual bool ShowsProblemCommands() const;
    // The levels under the partner after the partner row changed: here the
    // rows; the by-reference window puts the references before them.
    virtual void fillDetailLevels();
    // The export's options of every grid of the window.
    static void addExportGrid(zq::ui::TdmBaasTxtExport& module, QTableView* grid, const QString& caption);
    // Runs a refill of the grids with their scrolling kept from the module.
    void filling(const std::function<void()>& refill);
    void readScrolled();
    // The print-options dialog over a print bound to the window's levels;
    // the print after OK, none after Cancel (the print is freed then).
    zq::ui::TfmBaasQReport* printWithOptions(std::unique_ptr<TfmOMResRep> report);
    // Set while the grids are refilled: their scrolling moves no cursor of
    // the module.
    bool m_filling = false;
    zq::db::DataSetModel* m_readModel = nullptr;
    QTableView* grPais = nullptr;
    QSplitter* rowsSplitter = nullptr;
    QTableView* grRead = nullptr;

private:
    QWidget* selectionPanel = nullptr;
    QLabel* lbKuupaev = nullptr;
    QLabel* lbKonto = nullptr;
    QLabel* lbAllkonto = nullptr;
    QLabel* lbArve = nullptr;
    QLabel* lbValuuta = nullptr;
    QLabel* lbRefEraldi = nullptr;
    QLabel* lbValEraldi = nullptr;
    QWidget* panPais = nullptr;
    QSplitter* splPaisKokku = nullptr;
    QTableView* grAruPaisKokku = nullptr;
    QMenu* Probleemsed1 = nullptr;
    QAction* Kannavalitudvlgprobleemseks1 = nullptr;
    QAction* Kannapartnerprobleemseks1 = nullptr;
    QAction* Kannakikprobleemseks1 = nullptr;
    QMenu* mnuArvutaViivised = nullptr;
    QAction* mnuViivisValitudVolale = nullptr;
    QAction* mnuViivisValitudPartnerile = nullptr;
    QAction* mnuViivisKoigile = nullptr;
    QAction* Avakanne1 = nullptr;

    void buildLayout();
    void buildMenu();
    void writeLabels();
    // The grids after the module read its levels.
    void showLevels();
    void paisScrolled();
    // Runs a command over the bound module with the hourglass; nothing
    // without one. The levels are shown again afterwards.
    void runCommand(const std::function<void(TdmOMResBaas&)>& command);

    zq::statements::TKanneOpener* m_kanne;
    std::unique_ptr<TdmOMResBaas> m_data;
    std::unique_ptr<TOMResDataSets> m_dataSets;
    zq::db::DataSetModel* m_paisModel = nullptr;
    zq::db::DataSetModel* m_kokkuModel = nullptr;
};

} // namespace zq::subledger
