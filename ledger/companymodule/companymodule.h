#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::maindata {
class TCompanyDataSets;
}
namespace zq::partners {
class TdmPartnerData;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::ledger::companymodule {

// What the warehouse company modules beside the warehouse main data module
// (the price lists, the item properties, the item card's detail rows, the
// packaging materials) share: the main data, partner and warehouse modules
// they are made after, and datasets on the open company's base-data
// transaction. The datasets and their sources are made through newDataSet
// and newDataSource (in-memory lists through ownDataSet) and belong to this
// part, so they outlive everything the derived module holds: they are put
// on the transaction when a company opens, closed before it closes and when
// the module goes (the handlers chained on the warehouse module's datasets
// stop first), and only then freed, the sources first, the in-memory lists
// last.
class TLaduCompanyModule : public QObject {
public:
    ~TLaduCompanyModule() override;
    TLaduCompanyModule(const TLaduCompanyModule&) = delete;
    TLaduCompanyModule& operator=(const TLaduCompanyModule&) = delete;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    // The transaction of the datasets: the main data module's base-data
    // transaction of the open company.
    zq::db::Transaction& trBaasAndmed();

protected:
    // name is the module's object name.
    TLaduCompanyModule(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                       zq::ledger::TdmLaduMainData& dmLaduMainData, const QString& name, QObject* owner);

    // The derived module's handles of the datasets and sources made here.
    using TDataSetPtr = zq::db::QueryDataSet*;
    using TSourcePtr = zq::db::DataSource*;
    // Makes the dataset in member, on the base-data transaction at once when
    // a company is open.
    zq::db::QueryDataSet& newDataSet(TDataSetPtr& member, const QString& sql);
    zq::db::DataSource& newDataSource(TSourcePtr& member, zq::db::DataSet& ds);
    // Keeps a dataset of the module that is not on the company's transaction
    // (an in-memory list); it is freed after the company's datasets, so
    // their close handlers may still reach it.
    zq::db::DataSet& ownDataSet(std::unique_ptr<zq::db::DataSet> ds);
    // Runs more after what the warehouse module's dataset already does;
    // once this module is gone only the earlier handler runs.
    void chainOnLadu(std::function<void(zq::db::DataSet&)>& handler,
                     std::function<void(zq::db::DataSet&)> more);
    // A pending change of the master is posted before a detail row is
    // inserted, changed or deleted.
    void detailBeforeChange(zq::db::DataSet& ds);
    // Every derived module's destructor calls this first: the handlers
    // chained on the warehouse module's datasets stop and the datasets are
    // closed while the derived module, whose close handlers they run, is
    // still whole. Later calls do nothing more.
    void leaveCompany();

    zq::ledger::TdmZQMainData& m_dm;
    zq::partners::TdmPartnerData& m_partners;
    zq::ledger::TdmLaduMainData& m_ladu;

private:
    void firmaOpened();
    void firmaClosing();

    std::unique_ptr<zq::maindata::TCompanyDataSets> m_companyDataSets;
    // Shared with the handlers put on the warehouse module's datasets.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<std::unique_ptr<zq::db::QueryDataSet>> m_dataSets;
    std::vector<std::unique_ptr<zq::db::DataSource>> m_dataSources;
    std::vector<std::unique_ptr<zq::db::DataSet>> m_ownDataSets;
};

} // namespace zq::ledger::companymodule
