/*
 * Ties the module's datasets, caches and transactions to the life of the open company. The
 * constructor builds the datasets first and then follows the main data module's opened and closing
 * signals, which pass through firmaOpened and firmaClosing to m_companyDataSets. Closing also
 * empties the caches and drops two transactions held here. The field handlers and number or date
 * helpers keep no state and forward to the partner or main data module, both held by reference, so
 * both must outlive this object.
 */
#include "ledger/ladumaindata/ladumaindata.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger {

TdmLaduMainData::TdmLaduMainData(zq::ledger::TdmZQMainData& dmZQMainData,
                                 zq::partners::TdmPartnerData& dmPartnerData, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_partners(dmPartnerData)
    , m_companyDataSets(dmZQMainData) {
    setObjectName(QStringLiteral("dmLaduMainData"));
    createItemDatasets();
    createRegisterDatasets();
    createTehingDatasets();
    createArtDetailDatasets();
    createStockLocDatasets();
    // With this as the context object, Qt ends both connections when the module is destroyed, so
    // the lambdas cannot be called on a dead object.
    connect(&m_dm, &zq::maindata::TdmMainData::firmaOpened, this, [this] { firmaOpened(); });
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { firmaClosing(); });
    // A company opened before this module was made has already sent its signal, so the opening
    // step is run here by hand.
    if (m_dm.isFirmaOpen())
        firmaOpened();
}

TdmLaduMainData::~TdmLaduMainData() {
    // Runs in the destructor's body, while the datasets and transactions are still alive as
    // members.
    firmaClosing();
}

zq::db::Transaction& TdmLaduMainData::trBaasAndmed() {
    return m_dm.trBaasAndmed();
}

zq::db::Transaction& TdmLaduMainData::trOtsiLDok() {
    // Bound to the database open at the first call. firmaClosing destroys the object, so callers
    // must ask again after a company change and not keep the reference.
    if (!m_trOtsiLDok)
        m_trOtsiLDok = std::make_unique<zq::db::Transaction>(m_dm.GetFirmaBaas());
    return *m_trOtsiLDok;
}

zq::db::QueryDataSet& TdmLaduMainData::newDataSet(TDataSetPtr& member, const QString& sql) {
    return m_companyDataSets.add(member, sql);
}

zq::db::DataSource& TdmLaduMainData::newDataSource(TSourcePtr& member, zq::db::DataSet& ds) {
    // A second call for the same member destroys the earlier source, and references to it dangle.
    member = std::make_unique<zq::db::DataSource>(&ds);
    return *member;
}

void TdmLaduMainData::firmaOpened() {
    m_companyDataSets.companyOpened();
}

// The datasets leave the company's transaction before it goes, also when a
// handler refuses to close.
void TdmLaduMainData::firmaClosing() {
    dropKMInfo();
    m_makTInfoList.reset();
    m_tarneTInfoList.clear();
    // Forgotten with the list: if the next company's counter had the same value, say 7 in both,
    // the emptied list would pass as already read.
    m_tarneTInfoGen.reset();
    // Log rows not ended by their caller go with the company.
    m_trOtsiLDok.reset();
    m_trPartImport.reset();
    m_companyDataSets.companyClosing();
}

// --- shared field handlers ----------------------------------------------------

void TdmLaduMainData::OnDateFieldSetText(zq::db::Field& field, const QString& text) {
    m_partners.OnDateFieldSetText(field, text);
}

void TdmLaduMainData::OnNumericFieldSetText(zq::db::Field& field, const QString& text) {
    m_partners.OnNumericFieldSetText(field, text);
}

void TdmLaduMainData::OnSetInputTextCheck(zq::db::Field& field, const QString& text) {
    m_partners.OnSetInputTextCheck(field, text);
}

void TdmLaduMainData::PostMasterBeforeDetailChange(zq::db::DataSet& detail) {
    m_partners.PostMasterBeforeDetailChange(detail);
}

// A pending change of the master is posted before a detail row is
// inserted, changed or deleted.
void TdmLaduMainData::detailBeforeChange(zq::db::DataSet& ds) {
    PostMasterBeforeDetailChange(ds);
}

// --- general operations ------------------------------------------------------

int TdmLaduMainData::LookupField(zq::db::Field& field, const QString& text) {
    return m_partners.LookupField(field, text);
}

double TdmLaduMainData::EvalNumberText(const QString& text) {
    return zq::maindata::TdmMainData::EvalNumberText(text);
}

QString TdmLaduMainData::NormalizeNumberText(const QString& text) {
    return zq::maindata::TdmMainData::NormalizeNumberText(text);
}

QString TdmLaduMainData::NormalizeDateFilter(const QString& text) {
    return m_dm.NormalizeDateText(text);
}

void TdmLaduMainData::ReopenDataSet(zq::db::DataSet& ds) {
    ds.disableControls();
    try {
        ds.close();
        ds.open();
    } catch (...) {
        ds.enableControls();
        // Passes the original exception on; after a failed open the caller is left with a closed
        // dataset.
        throw;
    }
    ds.enableControls();
}

} // namespace zq::ledger
