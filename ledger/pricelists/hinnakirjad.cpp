/*
 * Builds the price-list module, ends its tie to the company and forwards small services to the
 * modules it was given. The constructor hands those modules to the base class and then creates the
 * special-price and price-list datasets. Field handlers go to the partner module, number reading
 * to static functions of the main data module, and VAT rates and reopening to the warehouse
 * module. The module's own rules can thus call them as members.
 */
#include "ledger/pricelists/hinnakirjad.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger::pricelists {

TdmHinnakirjad::TdmHinnakirjad(zq::ledger::TdmZQMainData& dmZQMainData,
                               zq::partners::TdmPartnerData& dmPartnerData,
                               zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner)
    : TLaduCompanyModule(dmZQMainData, dmPartnerData, dmLaduMainData, QStringLiteral("dmHinnakirjad"),
                         owner) {
    createEriHinnadDatasets();
    createHinnakiriDatasets();
}

TdmHinnakirjad::~TdmHinnakirjad() {
    // Called here while the dataset members still exist; the base class destructor runs only after
    // they are destroyed.
    leaveCompany();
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

} // namespace zq::ledger::pricelists
