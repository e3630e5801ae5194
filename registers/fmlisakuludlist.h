#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QComboBox;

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

// "Lisakulude liigid": the extra-cost kinds of stock documents with their
// VAT rate and rule; no search.
class TfmLisaKuludList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmLisaKuludList(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                     zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmLisaKuludList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    // The three edit buttons stay whatever the mode.
    void SetupEditButtons() override {}
    zq::ui::TFormClass GetEditFormClass() override;

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::terms::TdmTingimused& m_tingimused;
    // The terms module's dataset; the window only binds it.
    zq::db::QueryDataSet* m_quLisaKuluLiigid = nullptr;
};

// "Lisakulu liik": name, VAT rule and rate; the rate can be chosen only
// while VAT is not forbidden.
class TfmLisaKulu : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmLisaKulu(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet);
    void SaveData() override;

    QComboBox* kmKohustuslikBox() const { return cbKmKohustuslik; }
    QComboBox* kmBox() const { return cbKm; }

private:
    void ruleChanged();
    QComboBox* cbKmKohustuslik = nullptr;
    QComboBox* cbKm = nullptr;
    zq::db::DataControls m_controls;
};

void showLisaKuluLiigid(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
