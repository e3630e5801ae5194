#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"

namespace zq::partners {

// The datasets of a partner's locations, contacts, bank accounts, groups,
// notes and related partners are made in ladumaindata_partner_*.cpp, on the
// base-data transaction (newDataSet); their members are declared in the
// marked block of the header.
void TdmPartnerData::createPartnerSatelliteDatasets() {
    createPartnerKohtDatasets();
    createPartnerKontaktDatasets();
    createPartnerPangaKontoDatasets();
    createPartnerMuudDatasets();
}

// A detail row never refers to an unsaved partner: a pending change of the
// master is posted before a detail row is inserted, changed or deleted.
void TdmPartnerData::detailBeforeChange(zq::db::DataSet& ds) {
    PostMasterBeforeDetailChange(ds);
}

} // namespace zq::partners
