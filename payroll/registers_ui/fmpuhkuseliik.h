#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::payroll {

// "Puhkuseliik": one vacation kind with the contract-suspension kind its
// vacations are recorded under, picked through the lookup broker.
class TfmPuhkuseLiik : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmPuhkuseLiik(zq::db::DataSet& ds, zq::lookup::TdmOtsija* otsija, QWidget* owner);

    void edTL_PEAT_LIIK_KOODBtnClick();
    void SaveData() override;

private:
    QLineEdit* DBEdit2 = nullptr; // code
    QLineEdit* DBEdit1 = nullptr; // name
    QCheckBox* DBCheckBox1 = nullptr;
    QCheckBox* DBCheckBox2 = nullptr;
    QLineEdit* edTL_PEAT_LIIK_KOOD = nullptr;
    QToolButton* btTL_PEAT_LIIK_KOOD = nullptr;

    zq::db::DataControls m_controls;
    zq::db::DataSet& m_ds;
    zq::lookup::TdmOtsija* m_otsija;
};

} // namespace zq::payroll
