#pragma once

#include "ui/framework/fmlisttransbaas.h"
#include "warehouse/stocktaking_ui/invaknad.h"

#include <QVariantMap>

#include <memory>

class QLabel;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
}

namespace zq::stocktaking {

class TfmUusInventuur;

// "Artiklite valik inventuuriks": the items the new-stocktaking dialog's
// conditions choose, searchable by code and name. "Tee inventuuriakt"
// makes the act, unless stock documents that would change the count are
// still unconfirmed.
class TfmArtInvValik : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmArtInvValik(TInvAknadServices& services, TfmUusInventuur& source, QWidget* owner = nullptr);
    ~TfmArtInvValik() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void AcceptChoice() override;
    void CancelChoice() override;
    int ShowEditForm() override { return QDialog::Rejected; }
    void SetupEditButtons() override {}
    void RunQuery(bool reraise) override;

    zq::db::QueryDataSet& quArtInvValik() const { return *m_query; }
    // The act made by "Tee inventuuriakt", 0 before.
    int UusAktId = 0;

private:
    QLineEdit *edArtKood = nullptr, *edArtNimi = nullptr;
    QLabel *lbLadu = nullptr, *lbKuupaev = nullptr, *lbNimi = nullptr, *lbAlgtingimused = nullptr;

    void buildSearchPanel();

    TInvAknadServices& m_services;
    TfmUusInventuur& m_source;
    std::unique_ptr<zq::db::QueryDataSet> m_query;
    QVariantMap m_params;
};

} // namespace zq::stocktaking
