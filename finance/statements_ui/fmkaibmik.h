#pragma once

#include "finance/statements_ui/balance_totals.h"
#include "finance/statements_ui/kanne_opener.h"
#include "ui/framework/fmmdibaas.h"

#include <functional>
#include <memory>

class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::statements {

class TdmKaibmik;

// The trial balance window: the conditions, the totals of the whole report
// with the plus and minus sides of each balance, the accounts, and the
// journal rows of the selected account.
class TfmKaibmik : public zq::ui::TfmMDIBaas {
    Q_OBJECT
public:
    // kanne (not owned, may be null: entries do not open) outlives the window.
    TfmKaibmik(zq::ui::TWindowServices& services, QWidget* owner = nullptr, TKanneOpener* kanne = nullptr);
    ~TfmKaibmik() override;

    // Takes the data module (the window frees it when it closes); null only
    // forgets it.
    virtual void SetData(TdmKaibmik* data);
    void RefreshData() override;
    virtual void AvaKanne();
    virtual QTableView* GetExtraExportGrid(QString& caption);
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    bool CanPrint() override;
    // The print options, then the detail or the summary print; null when
    // the user cancels.
    zq::ui::TfmBaasQReport* CreateReport() override;
    // A summary print walks the accounts with their followers switched off;
    // after the PDF they follow the selection again.
    bool ExportPDF(const QString& fileName, bool forMail) override;

    TdmKaibmik* data() const { return m_data.get(); }

    // --- state ----------------------------------------------------------
    bool Unfiltered = false;
    // The report's sums; the plus and minus sides are kept apart.
    TBalanceTotals Totals;

protected:
    void FormClose() override;
    // The steps every trial balance print runs; currency picks the currency
    // forms and their amount choice.
    zq::ui::TfmBaasQReport* createPrint(bool currency);

    QSplitter* splTabelid = nullptr;
    QTableView* grRead = nullptr;

private:
    TSelectionLabels m_selection;
    TBalanceTotalsLabels m_totals;
    QTableView* grHead = nullptr;
    QAction* mnuAvaKanne = nullptr;

    void buildLayout();
    void writeCaptions();
    void computeUnfiltered();
    void writeTotals();

    TKanneOpener* m_kanne;
    std::unique_ptr<TdmKaibmik> m_data;
    zq::db::DataSetModel* m_headModel = nullptr;
    zq::db::DataSetModel* m_readModel = nullptr;
};

} // namespace zq::statements
