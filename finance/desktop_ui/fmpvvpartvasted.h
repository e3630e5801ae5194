#pragma once

#include "core/db/search_select.h"
#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::db {
class DataSource;
}
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::finance {

// "Pangaväljavõtte partnerid": the payer names the statement posting has
// learnt, each with the sub-account it belongs to and how often it was
// used; searched by a partner name it contains and by the sub-account
// number, added, changed and deleted in TfmPvvPartVasteEdit.
class TfmPvvPartVasted : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPvvPartVasted(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                     QWidget* owner = nullptr, zq::db::Transaction* trans = nullptr, bool browse = false,
                     int mode = 0);
    ~TfmPvvPartVasted() override;

    void RegisterSaveControls() override;
    QString GetSaveSection() override { return QStringLiteral("PVV_PARTNERID"); }
    zq::ui::TFormClass GetEditFormClass() override;
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;

    void edPartnerNimiChange();

private:
    std::unique_ptr<zq::db::QueryDataSet> m_quPvvPartVast;
    QLineEdit* edPartnerNimi = nullptr;
    QLineEdit* edAllkontoNr = nullptr;
    zq::db::SearchSelect m_select;
};

// "Pangaväljavõtte partner": one payer mapping's id (read only), payer name,
// sub-account number and number of uses.
class TfmPvvPartVasteEdit : public zq::ui::TfmBaasKoodNimi {
    Q_OBJECT
public:
    TfmPvvPartVasteEdit(QWidget* owner, zq::db::DataSet* dataSet);
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edAllkontoNr = nullptr;
    QLineEdit* edKasutatud = nullptr;
    zq::db::DataSource* m_source = nullptr;
};

} // namespace zq::finance
