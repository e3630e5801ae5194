#include "ledger/artdetails/artdetails.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/company_datasets.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::warehouse::artdetails {

TdmArtDetails::TdmArtDetails(zq::ledger::TdmZQMainData& dmZQMainData,
                             zq::partners::TdmPartnerData& dmPartnerData,
                             zq::warehouse::TdmLaduMainData& dmLaduMainData, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_partners(dmPartnerData)
    , m_ladu(dmLaduMainData)
    , m_companyDataSets(std::make_unique<zq::maindata::TCompanyDataSets>(dmZQMainData)) {
    setObjectName(QStringLiteral("dmArtDetails"));
    createArtDetailDatasets();
    connect(&m_dm, &zq::maindata::TdmMainData::firmaOpened, this, [this] { firmaOpened(); });
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { firmaClosing(); });
    if (m_dm.isFirmaOpen())
        firmaOpened();
}

TdmArtDetails::~TdmArtDetails() {
    *m_alive = false;
    firmaClosing();
}

zq::db::Transaction& TdmArtDetails::trBaasAndmed() {
    return m_dm.trBaasAndmed();
}

zq::db::QueryDataSet& TdmArtDetails::newDataSet(TDataSetPtr& member, const QString& sql) {
    return m_companyDataSets->add(member, sql);
}

void TdmArtDetails::firmaOpened() {
    m_companyDataSets->companyOpened();
}

// The datasets leave the company's transaction before it goes, also when a
// handler refuses to close.
void TdmArtDetails::firmaClosing() {
    m_companyDataSets->companyClosing();
}

void TdmArtDetails::chainOnLadu(zq::db::DataSet::Handler& handler, zq::db::DataSet::Handler more) {
    handler = [alive = m_alive, before = std::move(handler), more = std::move(more)](zq::db::DataSet& d) {
        if (before)
            before(d);
        if (*alive)
            more(d);
    };
}

// A pending change of the master is posted before a detail row is
// inserted, changed or deleted.
void TdmArtDetails::detailBeforeChange(zq::db::DataSet& ds) {
    m_partners.PostMasterBeforeDetailChange(ds);
}

} // namespace zq::warehouse::artdetails
