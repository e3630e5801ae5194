#include "warehouse/maindata/ladumaindata.h"

namespace zq::warehouse {

// The datasets of the distance-sales VAT registrations are made here, on the
// base-data transaction (newDataSet); their members are declared in the
// marked block of the header.
void TdmLaduMainData::createKaugMyykDatasets() {}

} // namespace zq::warehouse
