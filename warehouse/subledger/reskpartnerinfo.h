#pragma once

namespace zq::subledger {

class TdmReskontraKanne;

// Gives the module's current partner its code and name from the partner
// register (a write knows only the id); the payer stays. False when the
// partner is 0 or not in the register (code and name then empty).
bool LoadPartnerNames(TdmReskontraKanne& dm);

} // namespace zq::subledger
