#pragma once

#include "core/db/querydataset.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "payroll/orders/makstudtasudaru.h"
#include "payroll/orders_ui/palgaorderi_avaja.h"
#include "ui/framework/fmlihtarubaas.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QTableWidget;
class QTabWidget;

namespace zq::payroll {

// The paid-out pay summary's parameters: the period and persons of the base
// dialog, the payment-date range, the grouping and the three cross tables.
class TdlgMakstudTasudAruParams : public TdlgPPerArvutParams {
    Q_OBJECT
public:
    TdlgMakstudTasudAruParams(QWidget* owner, TPalgaPerArvutParams& params, zq::ui::KindLookup& otsija,
                              TdmTooPalkFirma& palk, TPalgaPerioodiValik valiPeriood);
    bool SalvestaValikud() override;

private:
    QButtonGroup* valik(QWidget* owner, const char* name, const QString& pealkiri, const QStringList& valikud,
                        int praegune);
    zq::db::TEditBtn* edMakseAlates = nullptr;
    zq::db::TEditBtn* edMakseKuni = nullptr;
    QButtonGroup* rgGrupeeri = nullptr;
    QButtonGroup* rgMaksud = nullptr;
    QButtonGroup* rgKinnipidamised = nullptr;
    QButtonGroup* rgTasuliigid = nullptr;
    TdmTooPalkFirma& m_palk;
};

// "Väljamakstud tasude koond": the summary grid with the taxes and the
// deductions of its current row below. What it sums lives in
// TMakstudTasudAru.
class TfmMakstudTasudAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmMakstudTasudAru(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                       const TPalgaPerArvutParams& params, int impSkeem,
                       TPalgaOrderiAvaja* orderiAvaja = nullptr, QWidget* owner = nullptr);
    ~TfmMakstudTasudAru() override;

    zq::db::DataSet* GetReportQuery() override { return quAruanne; }
    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport&) override { return false; }
    void DBGrid1DblClick();

private:
    void naitaAlampaan();
    std::unique_ptr<TMakstudTasudAru> m_aru;
    // Opens an order's window (not owned; null: nothing opens).
    TPalgaOrderiAvaja* m_orderiAvaja;
    QTabWidget* pcAlam = nullptr;
    QTableWidget* grMaksud = nullptr;
    QTableWidget* grKinnipidam = nullptr;
};

} // namespace zq::payroll
