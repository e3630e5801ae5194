#pragma once

#include "finance/statements/dmdebkreddrag.h"
#include "finance/statements/dmdebkredvolg.h"
#include "ui/framework/fmlihtarubaas.h"

#include <QPoint>

#include <functional>
#include <memory>

class QAction;
class QTableView;

namespace zq::db {
class DataSet;
class Database;
class DataSource;
class MemDataSet;
class Transaction;
} // namespace zq::db

namespace zq::statements {

class TfmDebKredVolgEtteAru;
class TKanneOpener;

// The program's payment-order windows the payables report's menu opens.
class TDebKredMakseAknad {
public:
    virtual ~TDebKredMakseAknad() = default;
    virtual void OpenMakseFail(TfmDebKredVolgEtteAru& aruanne) = 0;
    virtual void OpenMakseFailVana(TfmDebKredVolgEtteAru& aruanne) = 0;
};

// Receivables or payables per partner at a date: the open items, debts
// apart from prepayments, the not-yet-paid debts spread over the ageing
// columns of the break days, totals per currency and, for payables, what
// payment orders already cover. The partner grid, the rows grid and the
// totals grid are in-memory tables filled once per run. Payables rows and
// partners are dragged into the payment-order windows (our MIME type
// application/x-zq-debts-payables), which then call the two refresh
// operations. The window keeps its report transaction (and the account list
// in it) until it closes.
class TfmDebKredVolgEtteAru : public zq::ui::TfmLihtAruBaas, public zq::finance::DebtsPaymentRefresh {
    Q_OBJECT
public:
    // kanne opens a row's entry (none: nothing opens); makseAknad the
    // payment-order windows (none: the menu's items open nothing). Both
    // outlive the window.
    TfmDebKredVolgEtteAru(zq::ui::TWindowServices& services, zq::db::Database& db,
                          zq::finance::DebKredMode mode, const QString& caption, QWidget* owner = nullptr,
                          TKanneOpener* kanne = nullptr, TDebKredMakseAknad* makseAknad = nullptr);
    ~TfmDebKredVolgEtteAru() override;

    // The dialog's choices; before SeaMurdepaevad and RunReport.
    void SetParams(const zq::finance::DebKredVolgParams& params);
    const zq::finance::DebKredVolgParams& params() const { return m_params; }
    zq::finance::DebKredMode mode() const { return m_mode; }
    void SeaMurdepaevad(const QString& text);

    zq::db::DataSet* GetReportQuery() override;
    void RunReport() override;
    void RefreshData() override;
    void SetReportParams() override;
    bool CanSortBy(QTableView* grid, zq::db::Field* field) override;
    bool IsUnionReport(QTableView* grid, zq::db::Field* field) override;

    void UuendaArveteMaksmisel(bool allRows, int partId, const QString& valKood) override;
    void UuendaPartneriMaksmisel(bool allRows, int partId, const QString& valKood) override;

    // What a drag out of a grid carries: the current row, or with the head
    // grid every row of the current partner.
    zq::finance::DebtsDragData DragData(bool fromHeadGrid) const;
    // The rows a drag out of one of the grids stands for, read in place by
    // the older composition window: the partner rows (null when the main
    // grid lists invoice rows), the invoice rows, and whether the whole
    // partner was dragged. False for any other widget.
    bool DragRead(const QObject* source, zq::db::DataSet*& partnerid, zq::db::DataSet*& arved,
                  bool& koguPartner) const;

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TaidaAruanne(QList<zq::finance::DebtRow> rows);
    void defineTables();
    void applyLayout();
    void fillHead(const zq::finance::DebtHead& head);
    void fillRow(const zq::finance::DebtRow& row);
    zq::finance::DebtRow rowOfCurrent() const;
    bool locateHead(int partId, const QString& valKood);
    void startDrag(QTableView* grid);

    zq::db::Database& m_db;
    zq::finance::DebKredMode m_mode;
    QString m_caption;
    TKanneOpener* m_kanne;
    TDebKredMakseAknad* m_makseAknad;
    zq::finance::DebKredVolgParams m_params;
    zq::finance::AgeingLayout m_layout;
    QString m_murdepaevad;
    std::unique_ptr<zq::db::Transaction> trAruanne;
    std::unique_ptr<zq::finance::TdmDebKredVolg> m_dm;
    bool m_loading = false;
    QHash<QString, Decimal> m_partSums;

    zq::db::MemDataSet* tamAruPais = nullptr;
    zq::db::MemDataSet* tamAruRead = nullptr;
    zq::db::MemDataSet* tamKokku = nullptr;
    zq::db::DataSource* dsAruPais = nullptr;
    QTableView* dgrAruRead = nullptr;
    QTableView* dgrAruKokku = nullptr;
    QAction* mnuMakseFail = nullptr;
    QAction* mnuMakseFailVana = nullptr;
    QPoint m_pressAt;
    QTableView* m_pressGrid = nullptr;
};

} // namespace zq::statements
