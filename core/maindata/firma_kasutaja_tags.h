#pragma once

#include "core/util/firma_tags.h"

namespace zq::maindata {

class TdmMainData;

// The company and user placeholders with the values of the open company's
// record and the signed-in user's, as the main data module holds them.
zq::util::TFirmaKasutajaTags firmaKasutajaTags(const TdmMainData& dm);

} // namespace zq::maindata
