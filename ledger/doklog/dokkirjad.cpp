/*
 * Ties the e-mail form datasets to the life of the open company: they are made once in the
 * constructor, then put on and taken off its transaction as the main data module signals. The
 * destructor takes the same closing step.
 */
#include "ledger/doklog/dokkirjad.h"

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger::doklog {

TdmDokKirjad::TdmDokKirjad(zq::maindata::TdmMainData& dmMainData, zq::partners::TdmPartnerData& dmPartnerData,
                           TLogTransaction trOtsiLDok, QObject* owner)
    : QObject(owner)
    , m_dm(dmMainData)
    , m_partners(dmPartnerData)
    , m_logTransaction(std::move(trOtsiLDok))
    , m_companyDataSets(dmMainData) {
    setObjectName(QStringLiteral("dmDokKirjad"));
    // The datasets must be registered before companyOpened can run, here or by signal.
    createEKiriDatasets();
    connect(&m_dm, &zq::maindata::TdmMainData::firmaOpened, this,
            [this] { m_companyDataSets.companyOpened(); });
    // The datasets leave the company's transaction before it goes, also
    // when a handler refuses to close.
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this,
            [this] { m_companyDataSets.companyClosing(); });
    // The opening signal has already passed when a company is open now.
    if (m_dm.isFirmaOpen())
        m_companyDataSets.companyOpened();
}

TdmDokKirjad::~TdmDokKirjad() {
    // Closed while the members are still whole, since closing the form list runs
    // quEKirjaVormidBeforeClose, which uses the detail dataset and the document types.
    m_companyDataSets.companyClosing();
}

zq::db::Transaction& TdmDokKirjad::trBaasAndmed() {
    return m_dm.trBaasAndmed();
}

zq::db::QueryDataSet& TdmDokKirjad::newDataSet(TDataSetPtr& member, const QString& sql) {
    return m_companyDataSets.add(member, sql);
}

void TdmDokKirjad::detailBeforeChange(zq::db::DataSet& ds) {
    m_partners.PostMasterBeforeDetailChange(ds);
}

} // namespace zq::ledger::doklog
