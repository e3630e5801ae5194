#include "ledger/artdetails/artdetails.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

namespace zq::warehouse::artdetails {

TdmArtDetails::TdmArtDetails(zq::ledger::TdmZQMainData& dmZQMainData,
                             zq::partners::TdmPartnerData& dmPartnerData,
                             zq::warehouse::TdmLaduMainData& dmLaduMainData,
                             zq::warehouse::pakmat::TdmPakendiMaterjalid& dmPakendiMaterjalid, QObject* owner)
    : TLaduCompanyModule(dmZQMainData, dmPartnerData, dmLaduMainData, QStringLiteral("dmArtDetails"), owner)
    , m_pakendiMaterjalid(dmPakendiMaterjalid) {
    createArtDetailDatasets();
}

TdmArtDetails::~TdmArtDetails() {
    leaveCompany();
}

} // namespace zq::warehouse::artdetails
