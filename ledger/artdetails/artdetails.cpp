/*
 * Builds the item's detail datasets with the module and calls leaveCompany before they are
 * destroyed.
 */
#include "ledger/artdetails/artdetails.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::ledger::artdetails {

TdmArtDetails::TdmArtDetails(zq::ledger::TdmZQMainData& dmZQMainData,
                             zq::partners::TdmPartnerData& dmPartnerData,
                             zq::ledger::TdmLaduMainData& dmLaduMainData,
                             zq::ledger::pakmat::TdmPakendiMaterjalid& dmPakendiMaterjalid, QObject* owner)
    : TLaduCompanyModule(dmZQMainData, dmPartnerData, dmLaduMainData, QStringLiteral("dmArtDetails"), owner)
    , m_pakendiMaterjalid(dmPakendiMaterjalid) {
    // The packaging rules set here keep a reference to m_pakendiMaterjalid, so that module must
    // outlive these datasets.
    createArtDetailDatasets();
}

TdmArtDetails::~TdmArtDetails() {
    // Must run here: the dataset members are already gone when the base destructor starts.
    leaveCompany();
}

} // namespace zq::ledger::artdetails
