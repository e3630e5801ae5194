/*
 * Sets up the item property module with its datasets and an optional choice-value picker, and
 * passes text checks to the partner module and reopening to the warehouse module.
 */
#include "ledger/artvar/artvar.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger::artvar {

TdmArtVar::TdmArtVar(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                     zq::ledger::TdmLaduMainData& dmLaduMainData, TArtVarVarChooser chooseArtVarVar,
                     QObject* owner)
    : TLaduCompanyModule(dmZQMainData, dmPartnerData, dmLaduMainData, QStringLiteral("dmArtVar"), owner)
    , m_chooseArtVarVar(std::move(chooseArtVarVar)) {
    // m_chooseArtVarVar may be empty here; calling an empty std::function throws, so test it
    // first.
    createArtVarDatasets();
}

TdmArtVar::~TdmArtVar() {
    // Done before the datasets and the picker, members of this class, are destroyed.
    leaveCompany();
}

// --- the other modules' services ----------------------------------------------

void TdmArtVar::OnSetInputTextCheck(zq::db::Field& field, const QString& text) {
    m_partners.OnSetInputTextCheck(field, text);
}

void TdmArtVar::ReopenDataSet(zq::db::DataSet& ds) {
    m_ladu.ReopenDataSet(ds);
}

} // namespace zq::ledger::artvar
