#pragma once

#include "ui/framework/fmlisttransbaas.h"
#include "warehouse/stocktaking/invotsing.h"
#include "warehouse/stocktaking_ui/invaknad.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::stocktaking {

// "Otsi inventuuriakt": finds acts by accounting date, warehouse, name,
// state and an item they count, and opens the chosen one in its window.
// The list is kept: closing only hides it, so that it shows its last search
// when opened again.
class TfmOtsiInvAktList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmOtsiInvAktList(TInvAknadServices& services, QWidget* owner = nullptr);
    TfmOtsiInvAktList(TInvAknadServices& services, QWidget* owner, zq::db::Transaction* trans, bool browse,
                      int mode);
    ~TfmOtsiInvAktList() override;

    // The search reset, the item and warehouse put in, only open acts, run.
    void OtsiArtiklit(const QString& artKood, int omaLaduId);

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetResult() override;
    void AcceptChoice() override;
    void CancelChoice() override;
    void RegisterSaveControls() override;
    void ClearSearch() override;
    QString GetSaveSection() override;
    int ShowEditForm() override { return QDialog::Rejected; }
    void SetupEditButtons() override {}
    void RunQuery(bool reraise) override;
    void edArtKoodBtnClick();

    zq::db::QueryDataSet& quOtsiInvAkt() const { return *m_query; }
    // The last choice: the act's id (as text in ResultKey), name and kind.
    int ResultTyyp = 0;

private:
    QComboBox* dblcOmaLadu = nullptr;
    QLineEdit *edKuupaev = nullptr, *edNimi = nullptr, *edArtKood = nullptr;
    QCheckBox *cbNaitaPooleli = nullptr, *cbNaitaKinnitatud = nullptr, *cbNaitaTyhistatud = nullptr;

    void buildSearchPanel();
    void installTexts();

    TInvAknadServices& m_services;
    std::unique_ptr<zq::db::Transaction> m_trOtsiInvAkt;
    std::unique_ptr<zq::db::QueryDataSet> m_query;
    InvOtsingSelect m_select;
};

} // namespace zq::stocktaking
