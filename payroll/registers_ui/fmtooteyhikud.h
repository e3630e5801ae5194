#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::db {
class QueryDataSet;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Tooteühikud": the product units, each a quantity of one work unit,
// searched by the code's beginning and a part of the name; chosen by code.
class TfmTooteYhikud : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmTooteYhikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                   zq::db::Transaction* trans, bool browse, int mode);
    ~TfmTooteYhikud() override;

    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;

private:
    zq::db::QueryDataSet& m_ds;
};

// "Tooteühik": one product unit.
class TfmTooteYhik : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmTooteYhik(zq::db::DataSet& ds, QWidget* owner);

    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edLyhend = nullptr;
    QLineEdit* edTooYhik = nullptr;
    QLineEdit* edKogus = nullptr;

    void SaveData() override;

private:
    zq::db::DataControls m_controls;
};

} // namespace zq::payroll
