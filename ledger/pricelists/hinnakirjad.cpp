#include "ledger/pricelists/hinnakirjad.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/company_datasets.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::warehouse::pricelists {

TdmHinnakirjad::TdmHinnakirjad(zq::ledger::TdmZQMainData& dmZQMainData,
                               zq::partners::TdmPartnerData& dmPartnerData,
                               zq::warehouse::TdmLaduMainData& dmLaduMainData, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData)
    , m_partners(dmPartnerData)
    , m_ladu(dmLaduMainData)
    , m_companyDataSets(std::make_unique<zq::maindata::TCompanyDataSets>(dmZQMainData)) {
    setObjectName(QStringLiteral("dmHinnakirjad"));
    createEriHinnadDatasets();
    createHinnakiriDatasets();
    connect(&m_dm, &zq::maindata::TdmMainData::firmaOpened, this, [this] { firmaOpened(); });
    connect(&m_dm, &zq::maindata::TdmMainData::firmaClosing, this, [this] { firmaClosing(); });
    if (m_dm.isFirmaOpen())
        firmaOpened();
}

TdmHinnakirjad::~TdmHinnakirjad() {
    firmaClosing();
}

zq::db::Transaction& TdmHinnakirjad::trBaasAndmed() {
    return m_dm.trBaasAndmed();
}

zq::db::QueryDataSet& TdmHinnakirjad::newDataSet(TDataSetPtr& member, const QString& sql) {
    return m_companyDataSets->add(member, sql);
}

zq::db::DataSource& TdmHinnakirjad::newDataSource(TSourcePtr& member, zq::db::DataSet& ds) {
    member = std::make_unique<zq::db::DataSource>(&ds);
    return *member;
}

void TdmHinnakirjad::firmaOpened() {
    m_companyDataSets->companyOpened();
}

// The datasets leave the company's transaction before it goes, also when a
// handler refuses to close.
void TdmHinnakirjad::firmaClosing() {
    m_companyDataSets->companyClosing();
}

// --- the other modules' services ----------------------------------------------

void TdmHinnakirjad::OnDateFieldSetText(zq::db::Field& field, const QString& text) {
    m_partners.OnDateFieldSetText(field, text);
}

void TdmHinnakirjad::OnNumericFieldSetText(zq::db::Field& field, const QString& text) {
    m_partners.OnNumericFieldSetText(field, text);
}

void TdmHinnakirjad::OnSetInputTextCheck(zq::db::Field& field, const QString& text) {
    m_partners.OnSetInputTextCheck(field, text);
}

void TdmHinnakirjad::PostMasterBeforeDetailChange(zq::db::DataSet& detail) {
    m_partners.PostMasterBeforeDetailChange(detail);
}

// A pending change of the partner is posted before a special price or its
// delivery term is inserted, changed or deleted.
void TdmHinnakirjad::detailBeforeChange(zq::db::DataSet& ds) {
    PostMasterBeforeDetailChange(ds);
}

double TdmHinnakirjad::EvalNumberText(const QString& text) {
    return zq::maindata::TdmMainData::EvalNumberText(text);
}

QString TdmHinnakirjad::NormalizeNumberText(const QString& text) {
    return zq::maindata::TdmMainData::NormalizeNumberText(text);
}

void TdmHinnakirjad::ReopenDataSet(zq::db::DataSet& ds) {
    m_ladu.ReopenDataSet(ds);
}

zq::Decimal TdmHinnakirjad::GetKMMaar(int kmId) {
    return m_ladu.GetKMMaar(kmId);
}

} // namespace zq::warehouse::pricelists
