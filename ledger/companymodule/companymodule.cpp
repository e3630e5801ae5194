/*
 * Keeps a group of datasets in step with the open company and frees them in a fixed order. The
 * main data module's signals lead to TCompanyDataSets, which puts the datasets on the company's
 * transaction and takes them off again. Handlers chained on the warehouse module's datasets share
 * a flag with this object, and leaveCompany lowers it before the datasets close.
 */
#include "ledger/companymodule/companymodule.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/company_datasets.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger::companymodule {

TLaduCompanyModule::TLaduCompanyModule(zq::ledger::TdmZQMainData& dmZQMainData,
                                       zq::partners::TdmPartnerData& dmPartnerData,
                                       zq::ledger::TdmLaduMainData& dmLaduMainData, const QString& name,
                                       QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_partners(dmPartnerData)
    , m_ladu(dmLaduMainData)
    , m_companyDataSets(std::make_unique<zq::maindata::TCompanyDataSets>(dmZQMainData)) {
    setObjectName(name);
    // The derived module makes its datasets after this; while a company is
    // open each goes on its transaction as it is made.
    connect(&m_dm, &zq::maindata::TdmMainData::firmaOpened, this, [this] { firmaOpened(); });
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { firmaClosing(); });
    // A module made while a company is open has missed the signal, so the step is done here.
    if (m_dm.isFirmaOpen())
        firmaOpened();
}

TLaduCompanyModule::~TLaduCompanyModule() {
    // Does the work again in case the derived destructor did not; repeating it is harmless.
    leaveCompany();
    m_dataSources.clear();
    // Freed from the back, so a dataset goes before those made earlier.
    while (!m_dataSets.empty())
        m_dataSets.pop_back();
    m_ownDataSets.clear();
}

zq::db::Transaction& TLaduCompanyModule::trBaasAndmed() {
    return m_dm.trBaasAndmed();
}

zq::db::QueryDataSet& TLaduCompanyModule::newDataSet(TDataSetPtr& member, const QString& sql) {
    std::unique_ptr<zq::db::QueryDataSet> ds;
    zq::db::QueryDataSet& made = m_companyDataSets->add(ds, sql);
    // Moving the pointer leaves the dataset where it is, so the reference in made stays valid.
    m_dataSets.push_back(std::move(ds));
    member = &made;
    return made;
}

zq::db::DataSource& TLaduCompanyModule::newDataSource(TSourcePtr& member, zq::db::DataSet& ds) {
    m_dataSources.push_back(std::make_unique<zq::db::DataSource>(&ds));
    member = m_dataSources.back().get();
    return *member;
}

zq::db::DataSet& TLaduCompanyModule::ownDataSet(std::unique_ptr<zq::db::DataSet> ds) {
    m_ownDataSets.push_back(std::move(ds));
    return *m_ownDataSets.back();
}

void TLaduCompanyModule::leaveCompany() {
    *m_alive = false;
    firmaClosing();
}

void TLaduCompanyModule::firmaOpened() {
    m_companyDataSets->companyOpened();
}

// The datasets leave the company's transaction before it goes, also when a
// handler refuses to close.
void TLaduCompanyModule::firmaClosing() {
    m_companyDataSets->companyClosing();
}

void TLaduCompanyModule::chainOnLadu(zq::db::DataSet::Handler& handler, zq::db::DataSet::Handler more) {
    // The flag is captured by shared pointer, not through this, because the handler stays on the
    // warehouse dataset after the module is gone. Chaining twice nests the handlers, and they run
    // in the order they were chained.
    handler = [alive = m_alive, before = std::move(handler), more = std::move(more)](zq::db::DataSet& d) {
        if (before)
            before(d);
        if (*alive)
            more(d);
    };
}

void TLaduCompanyModule::detailBeforeChange(zq::db::DataSet& ds) {
    m_partners.PostMasterBeforeDetailChange(ds);
}

} // namespace zq::ledger::companymodule
