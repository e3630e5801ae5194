#pragma once

#include "finance/statements_ui/ledger_rows_window.h"

#include <memory>

class QLabel;

namespace zq::statements {

class TdmPearaamat;

// The general ledger window: the conditions, the number of entries and
// entry rows, and the ledger rows account by account; F3 or a double click
// on an entry row opens its entry. Prints the rows with a rule above each
// account's totals.
class TfmPearaamat : public TfmLedgerRowsWindow {
    Q_OBJECT
public:
    // kanne (not owned, may be null: entries do not open) outlives the window.
    TfmPearaamat(zq::ui::TWindowServices& services, QWidget* owner = nullptr, TKanneOpener* kanne = nullptr);
    // A caller that already made its data module may name it here, but the
    // window takes a module only through SetData, after its parameters are
    // set: until then it has none.
    TfmPearaamat(zq::ui::TWindowServices& services, QWidget* owner, const TdmPearaamat& module,
                 TKanneOpener* kanne = nullptr);
    ~TfmPearaamat() override;

    // Takes the data module, whose parameters are set: binds the grid and
    // the counts and writes the heading. The window frees it when it closes.
    void SetData(std::unique_ptr<TdmPearaamat> module);
    TdmPearaamat* dataModule() const { return m_data.get(); }

    void RefreshData() override;
    void AvaKanne() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    zq::ui::TfmBaasQReport* CreateReport() override;

protected:
    void FormClose() override;

private:
    QLabel* lbKuupaev = nullptr;
    QLabel* lbKonto = nullptr;
    QLabel* lbAllkonto = nullptr;
    QLabel* lbProjekt = nullptr;
    QLabel* lbValuuta = nullptr;
    QLabel* lbLeping = nullptr;
    QLabel* lbKMKood = nullptr;
    QLabel* lbRiik = nullptr;
    QLabel* lbPVKlass = nullptr;
    QLabel* lbEsitusVal = nullptr;
    QLabel* lbKandeid = nullptr;
    QLabel* lbKanderidu = nullptr;

    void buildLayout();
    void writeHeading();
    void updateCounts();
    void showColumns();

    std::unique_ptr<TdmPearaamat> m_data;
};

} // namespace zq::statements
