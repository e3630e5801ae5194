#pragma once

#include "core/db/querydataset.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "payroll/calc_ui/palgaarvestkaardi_aknad.h"
#include "payroll/orders/arvestatudtasudaru.h"
#include "ui/framework/fmlihtarubaas.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QTableWidget;

namespace zq::payroll {

// The accrued pay summary's parameters: the period and persons of the base
// dialog, confirmed cards only, cards apart and the pay types' cross table.
class TdlgArvestatudTasudAruParams : public TdlgPPerArvutParams {
    Q_OBJECT
public:
    TdlgArvestatudTasudAruParams(QWidget* owner, TPalgaPerArvutParams& params, zq::ui::KindLookup& otsija,
                                 zq::db::Transaction& transaction, TPalgaPerioodiValik valiPeriood);
    bool SalvestaValikud() override;

private:
    QCheckBox* cbAruPalgaDokAinultKinnitatud = nullptr;
    QCheckBox* cbAruPalgaDokEraldi = nullptr;
    QButtonGroup* rgrTasuLiikRistTabel = nullptr;
};

// "Arvestatud tasude koond": the periods and currencies in the report's
// grid, the persons (or cards) of the current period row below, and the
// pay types of the current person. What it sums lives in
// TArvestatudTasudAru.
class TfmArvestatudTasudAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmArvestatudTasudAru(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                          const TPalgaPerArvutParams& params, int impSkeem,
                          TPalgaArvestKaardiAknad* kaardiAknad = nullptr, QWidget* owner = nullptr);
    ~TfmArvestatudTasudAru() override;

    zq::db::DataSet* GetReportQuery() override { return quAruanne; }
    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport&) override { return false; }
    void DBGrid2DblClick();

private:
    void naitaIsikud();
    void naitaRead();
    std::unique_ptr<TArvestatudTasudAru> m_aru;
    std::vector<QVariantList> m_isikud;
    QVariantMap m_sqlParams;
    int m_impSkeem = 0;
    // Opens a person's card (not owned; null: nothing opens).
    TPalgaArvestKaardiAknad* m_kaardiAknad;
    QTableWidget* DBGrid2 = nullptr;
    QTableWidget* DBGrid3 = nullptr;
};

} // namespace zq::payroll
