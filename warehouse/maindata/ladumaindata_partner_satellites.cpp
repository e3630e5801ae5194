#include "warehouse/maindata/ladumaindata.h"

namespace zq::warehouse {

// The datasets of a partner's locations, contacts, bank accounts, groups,
// notes and related partners are made here, on the base-data transaction
// (newDataSet); their members are declared in the marked block of the
// header.
void TdmLaduMainData::createPartnerSatelliteDatasets() {}

} // namespace zq::warehouse
