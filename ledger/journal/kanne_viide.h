#pragma once

// The engine's names for the reference search it hands to the look-up
// broker; the types live with the ledger's main data, below the broker.
#include "ledger/maindata/viide_otsing.h"

namespace zq::journal {

using zq::ledger::TViideDimensions;
using zq::ledger::TViideOtsing;
using zq::ledger::TViideValikuRida;

} // namespace zq::journal
