#pragma once

#include "finance/statements_ui/fmreskontra.h"

namespace zq::statements {

class TdmReskontraVal;

// The sub-ledger balances by currency: the lines, the currency lines of the
// current line (grValRead) and the rows of the current currency, which
// carry their currency's balance in place of the currency column.
class TfmReskontraVal : public TfmReskontra {
    Q_OBJECT
public:
    explicit TfmReskontraVal(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                             TKanneOpener* kanne = nullptr);
    ~TfmReskontraVal() override;

    // The currency module only (another one raises EZQError).
    void SetData(TdmReskontra* data) override;
    QTableView* GetMiddleGrid(QString* title) override;
    void RegisterSaveControls() override;

protected:
    void prepareDialog(TfmDetPrint& dialog) override;
    std::unique_ptr<TfmReskontraPrint> makePrint(const TfmDetPrint& dialog) override;
    void layoutReadColumns() override;

private:
    QSplitter* currencySplitter = nullptr;
    QTableView* grValRead = nullptr;
    zq::db::DataSetModel* m_valModel = nullptr;
};

} // namespace zq::statements
