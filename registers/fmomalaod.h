#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::registers {

class TSharedDataSetKeeper;

// "Oma laod": the company's warehouses, its own first and then those held
// by partners, each by name; warehouse 0 is never shown.
class TfmOmaLaodList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmOmaLaodList(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                   zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmOmaLaodList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    // A changed warehouse is dropped from the open documents' caches, so
    // that they read it again.
    int EditRecord() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void searchName(const QString& text);

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    std::unique_ptr<TSharedDataSetKeeper> m_keeper;
    QLineEdit* edNimi = nullptr;
};

// "Oma lao andmed": one warehouse; the country, sales tax, holding partner
// and its location are chosen through the lookup broker's field look-up.
class TfmOmaLadu : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmOmaLadu(zq::ledger::TdmLaduMainData& ladu, QWidget* owner, zq::db::DataSet* dataSet, bool webShop);
    void SaveData() override;
    void DBEditBtn2BtnClick(const QString& field);

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::db::DataControls m_controls;
};

void showOmaLaod(zq::ui::TWindowServices& services, int mode);

} // namespace zq::registers
