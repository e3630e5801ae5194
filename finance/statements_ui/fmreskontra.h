#pragma once

#include "finance/statements_ui/balance_totals.h"
#include "finance/statements_ui/kanne_opener.h"
#include "ui/framework/fmmdibaas.h"

#include <memory>

class QSplitter;
class QTableView;

namespace zq::db {
class DataSet;
class DataSetModel;
} // namespace zq::db

namespace zq::statements {

class TdmReskontra;
class TfmDetPrint;
class TfmReskontraPrint;
class TfmReskRep;

// The sub-ledger balances window ("Reskontra"): the selection, the totals
// of the whole report with the plus and minus sides of each balance, one
// line per account and sub-account, and the journal rows of the current
// line.
class TfmReskontra : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // kanne (not owned, may be null: entries do not open) outlives the window.
    TfmReskontra(zq::ui::TWindowServices& services, QWidget* owner = nullptr, TKanneOpener* kanne = nullptr);
    ~TfmReskontra() override;

    // Takes the data module (the window frees it when it closes); null only
    // forgets it.
    virtual void SetData(TdmReskontra* data);
    // The grid between the header and the rows with its export title; none
    // here.
    virtual QTableView* GetMiddleGrid(QString* title);
    // Opens the journal entry of the current row; only journal rows
    // (REA_TYYP 1) have one.
    void AvaKanne();
    void RefreshData() override;
    zq::ui::TfmBaasQReport* CreateReport() override;
    void RegisterSaveControls() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;

    TdmReskontra* data() const { return m_data.get(); }

    // The report's sums over the header lines; a zero balance counts on the
    // minus side, and the minus sides are kept as positive amounts.
    TBalanceTotals Totals;

protected:
    void FormClose() override;
    // The print options shown; the currency window adds its amounts' choice.
    virtual void prepareDialog(TfmDetPrint& dialog);
    // The detail or the turnover print of this window, given the module.
    virtual std::unique_ptr<TfmReskontraPrint> makePrint(const TfmDetPrint& dialog);
    // The row grid's columns, in order; the currency window shows the
    // currency's balance in place of the currency.
    virtual void layoutReadColumns();
    // The window's eleven totals into a turnover print.
    void fillTotals(TfmReskRep& report) const;

    QSplitter* headRowsSplitter = nullptr;
    QTableView* grHead = nullptr;
    QTableView* grRead = nullptr;
    zq::db::DataSetModel* m_headModel = nullptr;
    zq::db::DataSetModel* m_readModel = nullptr;

private:
    TSelectionLabels m_selection;
    TBalanceTotalsLabels m_totals;
    QAction* Avakanne1 = nullptr;

    void buildLayout();
    void writeCaptions();
    void layoutHeadColumns();
    static zq::db::DataSet* gridDataSet(QTableView* grid);

    TKanneOpener* m_kanne;
    std::unique_ptr<TdmReskontra> m_data;
};

} // namespace zq::statements
