#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLineEdit;

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::deals {

// "Tehingud": the deals to pick one from by its id, optionally of one
// partner, and to add a new deal for that partner on the terms chosen. The
// result's key is the deal's id, its name the partner's id.
class TfmTehingudList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    explicit TfmTehingudList(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    TfmTehingudList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, int mode);
    ~TfmTehingudList() override;

    // The opener's partner id text into "Partner ID:"; a whole number above
    // 0 is the partner of added deals (else none: adding does nothing, and
    // the search refuses a text that is no number).
    void SetPartner(const QString& text);
    // The opener's typed id into "Tehing ID:".
    void SetTehingId(const QString& text);

    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return QString(); }
    void BuildSelectSQL(QStringList& statementLines) override;
    void BindSearchParams(zq::db::QueryDataSet& query) override;
    void SetupEditButtons() override;
    int EditRecord() override { return 0; }
    void AddRecord() override;

    zq::db::QueryDataSet& quLaoTehing() { return *m_tehing; }

private:
    void build();

    std::unique_ptr<zq::db::QueryDataSet> m_tehing;
    int m_partId = 0;
    QLineEdit* edKood = nullptr;
    QLineEdit* edPartID = nullptr;
};

} // namespace zq::deals
