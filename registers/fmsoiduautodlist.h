#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}

namespace zq::registers {

// "Sõiduautod": the company's passenger cars. Every car is listed (no
// search panel); a chosen car hands back its id.
class TfmSoiduAutodList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmSoiduAutodList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                      int mode = 0);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;

private:
    zq::ledger::TdmZQMainData& m_dm;
};

// "Sõiduauto": one car. The date edits open the calendar from their
// button, the user and object-class edits the broker's look-up of their
// field; the user's name shows beside the number.
class TfmSoiduAutodEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    // broker may be null: the look-up buttons then do nothing.
    TfmSoiduAutodEdit(QWidget* owner, zq::db::DataSet* dataSet, zq::ledger::TdmZQMainData& dm,
                      zq::lookup::TdmOtsija* broker, zq::db::Transaction* trans);

    void SaveData() override;

    void dbedSEOTUD_ALATESBtnClick(zq::db::TEditBtn* edit);
    void DBEditBtn1BtnClick(zq::db::TEditBtn* edit);

private:
    QLineEdit* dbedREGISTRIMARK = nullptr;
    zq::db::TEditBtn* dbedSEOTUD_ALATES = nullptr;
    zq::db::TEditBtn* dbedSEOTUD_KUNI = nullptr;
    QLineEdit* dbedMARK_MUDEL = nullptr;
    QWidget* rgKasutusotstarve = nullptr;
    zq::db::TEditBtn* dbedKasutaja = nullptr;
    QLabel* lbKasutajaNimi = nullptr;
    zq::db::TEditBtn* dbedObkl = nullptr;
    QLineEdit* dbedSelgitus = nullptr;

    zq::db::TEditBtn* buttonEdit(const char* name, const QString& field);
    bool pickUser(zq::db::DataSet& ds);

    zq::ledger::TdmZQMainData& m_dm;
    zq::lookup::TdmOtsija* m_broker;
    zq::db::Transaction* m_trans;
    zq::db::DataControls m_controls;
};

// Opens the cars from the menu: browsing, editable or read-only by the
// user's read-only right, on the base-data transaction.
void showSoiduAutod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
