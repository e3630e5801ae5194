#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QHash>

class QLineEdit;
class QPushButton;

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::registers {

// "Põhivara grupid": the company's fixed-asset groups (the main data
// module's groups dataset), searched by the exact code and a part of the
// name. Choosing a group hands back its code, name and depreciation
// principle.
class TfmPohivaraGrupid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPohivaraGrupid(zq::ui::TWindowServices& services, zq::maindata::TdmMainData& dm,
                      QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, int mode = 0);

    QString ResultApKood;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;

    // The search edits, for the picker that routes the typed text.
    QLineEdit* searchCodeEdit() const { return edKood; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::maindata::TdmMainData& m_dm;
};

// "Põhivara grupp": one group. The account, transaction-type and principle
// edits have a button that opens the broker's lookup of that field.
class TfmPohivaraGrupp : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // broker may be null: the lookup buttons are then disabled.
    TfmPohivaraGrupp(QWidget* owner, zq::db::DataSet* dataSet, zq::lookup::TdmOtsija* broker,
                     zq::db::Transaction* trans);

private:
    // The edit of each field, by field name ("ed" and the field's name is
    // its object name), and the lookup buttons ("bt" and the field's name).
    QHash<QString, QLineEdit*> Edits;
    QHash<QString, QPushButton*> LookupButtons;
    QWidget* rgHindamiseMeetod = nullptr;

    void lookupField(const QString& fieldName);

    zq::lookup::TdmOtsija* m_broker;
    zq::db::Transaction* m_trans;
    zq::db::DataControls m_controls;
};

} // namespace zq::registers
