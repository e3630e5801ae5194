#pragma once

#include "core/db/decimal.h"

namespace zq::ui {
class TDocFormDesc;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}

namespace zq::sales {

class TdmRDokDesktop;

// The cash document the target engine just made, filled from its base stock
// document: partner, currency (the valid one and its factor when the base's
// is no longer in use at the new date), the amount, the base link, the tax
// date, the explanation "Alus: ..." and, unless counter, the reference
// number; each head field only where the cash type's form lets it take a
// copied value. The factor the amount was multiplied by.
zq::Decimal DeriveRDok(TdmRDokDesktop& target, const zq::ui::TDocFormDesc* form,
                       zq::stockdocs::TdmLDokDesktop& base, bool counter);

} // namespace zq::sales
