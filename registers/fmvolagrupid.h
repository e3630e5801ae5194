#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// "Kontode võlagrupid": the debt groups that give the debts on their
// accounts a coverage priority and a preference order within one due date.
// The list has no search conditions; it always shows every group.
class TfmVolaGrupid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmVolaGrupid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner = nullptr,
                  zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;

private:
    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_dm;
};

// "Kontode võlagrupp": the name, the accounts (kept in their own list), the
// key and the two coverage numbers of the row the list is on (or adds).
class TfmVolaGruppEdit : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmVolaGruppEdit(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                     zq::db::DataSet* dataSet);
    void SaveData() override;
    // The group's accounts in the simple edit list.
    void dbedKONTODBtnClick();

private:
    QLineEdit* dbedVOLA_GR_NIMI = nullptr;
    zq::db::TEditBtn* dbedKONTOD = nullptr;
    QLineEdit* dbedVOLA_GR_ID = nullptr;
    QLineEdit* dbedVOLA_KATMISE_PRIORITEET = nullptr;
    QLineEdit* dbedVOLA_KATMISE_EELIS_JRK = nullptr;

    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmZQMainData& m_dm;
    zq::db::DataControls m_controls;
};

// The list mode: read-only under the read-only right, and for everybody but
// the administrator user.
int volaGrupidMode(const zq::ledger::TdmZQMainData& dm);

// Opens the debt groups for maintenance from the menu.
void showVolaGrupid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
