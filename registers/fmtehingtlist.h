#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;
class QTableView;

namespace zq::db {
class QueryDataSet;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

// "Tehingutingimused": the templates of sale and purchase processes,
// searched by name; each with its steps.
class TfmTehingTList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmTehingTList(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfmTehingTList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, bool browse,
                   int mode);
    ~TfmTehingTList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void searchName(const QString& text);

private:
    void buildWindow();
    QLineEdit* edNimi = nullptr;
    zq::ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<zq::db::QueryDataSet> m_quTehingT;
};

// "Tehingutingimus": the term's names, "Müük" and "Ost", and under
// "Osamaksed:" its steps with their navigator; the ellipsis of the allowed
// transaction type runs the lookup broker's field look-up.
class TfmTehinguTingimus : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmTehinguTingimus(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet);
    ~TfmTehinguTingimus() override;
    void SaveData() override;
    void CancelData() override;

    zq::db::QueryDataSet& quTehingTRead() const { return *m_quTehingTRead; }

private:
    void pickTehLiik();
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::db::DataControls m_controls;
    std::unique_ptr<zq::db::QueryDataSet> m_quTehingTRead;
    zq::db::DataSource* m_dsRead = nullptr;
    QTableView* dgOsamaksed = nullptr;
};

void showTehinguTingimused(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
