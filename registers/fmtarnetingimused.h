#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
}
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::terms {
class TdmTingimused;
}

namespace zq::registers {

// "Tarnetingimused": the company's delivery terms, all of them (no search).
class TfnTarneTingimusedList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfnTarneTingimusedList(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfnTarneTingimusedList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                           bool browse, int mode);
    ~TfnTarneTingimusedList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;

private:
    void buildWindow();
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::terms::TdmTingimused& m_tingimused;
    // The terms module's dataset; the window only binds it.
    zq::db::QueryDataSet* m_quTarneT = nullptr;
};

// "Tarnetingimus": one delivery term; the buttons beside the clause, the
// transport kind and the item run the lookup broker's field look-up.
class TfmTarnetingimus : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmTarnetingimus(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

private:
    void lookup(const char* field);
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::db::DataControls m_controls;
};

// Opens the delivery terms for maintenance from the menu.
void showTarneTingimused(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
