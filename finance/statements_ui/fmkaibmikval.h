#pragma once

#include "finance/statements_ui/fmkaibmik.h"

namespace zq::statements {

class TdmKaibmikVal;

// The trial balance by currency: the accounts, the currency rows of the
// selected account (grValRead) and the entry rows of the selected currency,
// which carry their currency's balance instead of the currency column.
class TfmKaibmikVal : public TfmKaibmik {
    Q_OBJECT
public:
    explicit TfmKaibmikVal(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                           TKanneOpener* kanne = nullptr);
    ~TfmKaibmikVal() override;

    // The currency module only (another one raises EZQError).
    void SetData(TdmKaibmik* data) override;
    QTableView* GetExtraExportGrid(QString& caption) override;
    zq::ui::TfmBaasQReport* CreateReport() override;
    bool ExportPDF(const QString& fileName, bool forMail) override;

private:
    QTableView* grValRead = nullptr;

    void hideCurrencyColumn();

    zq::db::DataSetModel* m_valModel = nullptr;
};

} // namespace zq::statements
