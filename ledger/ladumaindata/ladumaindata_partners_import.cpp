// Partners of imported data (bank statements, e-invoices, import files)
// named by a record of their values: the one search-or-create of the module.

#include "ledger/ladumaindata/ladumaindata.h"

namespace zq::ledger {

int TdmLaduMainData::FindOrCreatePartner(const TPartnerImportData& data, zq::db::Transaction& tr,
                                         bool* created) {
    return FindOrCreatePartner(data.nimi, data.regNr, created, data.uniqueName, tr, data.hankija, data.klient,
                               data.ePost, data.aadress, data.extId, data.kmRegNr, data.isikuTyyp,
                               data.riigiKood);
}

} // namespace zq::ledger
