/*
 * Keeps non-owning pointers to the datasets made through add, so that one call can put all of them
 * on the base-data transaction or take them off it.
 */
#include "core/maindata/company_datasets.h"

#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"

namespace zq::maindata {

zq::db::QueryDataSet& TCompanyDataSets::add(std::unique_ptr<zq::db::QueryDataSet>& member,
                                            const QString& sql) {
    member = std::make_unique<zq::db::QueryDataSet>();
    member->setSql(sql);
    // Only the raw pointer is listed, so member must not be reset or refilled while this object is
    // still used.
    m_dataSets.push_back(member.get());
    if (m_dm.isFirmaOpen())
        member->setTransaction(&m_dm.trBaasAndmed());
    return *member;
}

void TCompanyDataSets::companyOpened() {
    for (zq::db::QueryDataSet* ds : m_dataSets)
        ds->setTransaction(&m_dm.trBaasAndmed());
}

void TCompanyDataSets::companyClosing() {
    for (zq::db::QueryDataSet* ds : m_dataSets) {
        // An exception from one close is swallowed so that the remaining datasets are still closed
        // and detached.
        try {
            ds->close();
        } catch (...) {
        }
        ds->setTransaction(nullptr);
    }
}

} // namespace zq::maindata
