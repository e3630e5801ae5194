#pragma once

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::statements {

// One statement of the lists: which list (1 the company's own, 0 the
// general), its id, name and validity (null dates: no limit).
struct TKujuAruChoice {
    int omaYld = 0;
    int aruId = 0;
    QString aruNimi;
    QDate kehtivAlates, kehtivKuni;
};

// The two statement lists of a run, open from construction to destruction:
// the general statements of the central database for the open company's
// chart or for every chart (only while the central database is connected),
// and the company's own, both by name. Each reads in a transaction of its
// own that rolls back when the lists go.
class TKujuAruLists {
public:
    explicit TKujuAruLists(zq::ledger::TdmZQMainData& mainData);
    ~TKujuAruLists();
    TKujuAruLists(const TKujuAruLists&) = delete;
    TKujuAruLists& operator=(const TKujuAruLists&) = delete;

    // Null: no general list.
    zq::db::DataSource* yldSource() { return quYldAru ? &m_yldSource : nullptr; }
    zq::db::DataSource* firmaSource() { return &m_firmaSource; }
    // The statement with the id in the list, positioned on it; nullopt when
    // the list does not hold it.
    std::optional<TKujuAruChoice> find(int omaYld, int aruId);

    std::unique_ptr<zq::db::Transaction> trYldAru;
    std::unique_ptr<zq::db::QueryDataSet> quYldAru;
    zq::db::Transaction trFirmaAru;
    zq::db::QueryDataSet quFirmaAru;

private:
    zq::db::DataSource m_yldSource, m_firmaSource;
};

} // namespace zq::statements
