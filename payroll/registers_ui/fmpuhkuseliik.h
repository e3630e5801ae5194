#pragma once

#include "core/db/ui/datacontrols.h"
#include "payroll/registers_ui/fmpalgakoodilist.h"
#include "ui/framework/fmdataeditform.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::payroll {

class TdmTooPalkFirma;

// "Puhkuseliigid": the vacation kinds, searched by the code's beginning and
// a part of the name and edited in TfmPuhkuseLiik; a kind copied from the
// general list is looked at only.
class TfmPuhkuseLiigid : public TfmPalgaKoodiList {
    Q_OBJECT
public:
    TfmPuhkuseLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                     zq::db::Transaction* trans, bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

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
