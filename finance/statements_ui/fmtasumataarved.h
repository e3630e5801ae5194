#pragma once

#include "finance/statements/dmdebkreddrag.h"
#include "ui/framework/fmlihtarubaas.h"

#include <memory>

class QTabWidget;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::statements {

class TdmTasumataArvedAru;
class TKanneOpener;

// "Tarnijatega arveldamine": per supplier and currency the balance,
// prepayment, debt, what is in payment orders and what is still to pay;
// below, the open references of the supplier and, on two tabs, their
// balances by account and dimensions ("Alamsaldod") and the open documents
// in FIFO order ("Fifo"). The window owns its data module.
class TfmTasumataArvedAru : public zq::ui::TfmLihtAruBaas, public zq::finance::DebtsPaymentRefresh {
    Q_OBJECT
public:
    // kanne (not owned, may be null) opens a reference's entry.
    TfmTasumataArvedAru(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                        TKanneOpener* kanne = nullptr);
    ~TfmTasumataArvedAru() override;

    // The payables side; the payment composition refreshes only these.
    int AruPool = 2;
    bool DragEnabled = true;
    int AllkontoNr = 0;
    int SaldoFilter = 0;
    QString Kontod;

    virtual void SetData(TdmTasumataArvedAru* module);
    TdmTasumataArvedAru* data() const { return m_data.get(); }

    void SetReportParams() override;
    zq::db::DataSet* GetReportQuery() override;
    void RunReport() override;
    void RefreshData() override;
    void UuendaPartneriPais(bool refresh, int partnerId, const QString& currency);
    void UuendaPartneriRead(bool refresh, int partnerId, const QString& currency);
    // The payment composition's refresh after a drop from here.
    void UuendaArveteMaksmisel(bool allRows, int partId, const QString& valKood) override;
    void UuendaPartneriMaksmisel(bool allRows, int partId, const QString& valKood) override;

    // What a drag from the supplier grid (all of the supplier's references)
    // or the references grid (the current one) carries to the payment
    // composition: the references with their balances by account and
    // dimensions, never split by contract.
    zq::finance::DebtsDragData DragData(bool fromPartnerGrid);

    void dgrArveViitedDblClick();
    void PageControl1Change();

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* dgrArveViited = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableView* dgrVolaDetSaldod = nullptr;
    QTableView* dgrVolaDetRead = nullptr;
    zq::db::DataSetModel* m_refModel = nullptr;
    zq::db::DataSetModel* m_detModel = nullptr;
    zq::db::DataSetModel* m_fifoModel = nullptr;
    QTableView* m_pressGrid = nullptr;
    QPoint m_pressAt;
    TKanneOpener* m_kanne;
    std::unique_ptr<TdmTasumataArvedAru> m_data;
};

} // namespace zq::statements
