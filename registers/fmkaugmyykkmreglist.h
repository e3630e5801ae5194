#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// "Kaugmüügipiirkonnnad kmkr": the company's VAT registrations in other
// countries for distance sales. No search: the list shows the warehouse main
// data module's dataset as it selects.
class TfmKaugMyykKmRegList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmKaugMyykKmRegList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                         bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;
};

// "Kaugmüügipiirkond kmkr": one registration, bound to the list's dataset.
class TfmKaugMyykKmRegEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmKaugMyykKmRegEdit(QWidget* owner, zq::db::DataSet* dataSet);

private:
    QLineEdit* edRiigiKood = nullptr;
    QLineEdit* edRiigiNimi = nullptr;
    QLineEdit* edKmRegNr = nullptr;
    QLineEdit* edKmRegKuup = nullptr;
    QLineEdit* edKmRegKustutKuup = nullptr;
    zq::db::DataControls m_controls;
};

// Opens the registrations for maintenance with the dataset's transaction;
// the mode of administratorOrOwnEmployeeMode.
void showKaugMyykKmReg(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu);

} // namespace zq::registers
