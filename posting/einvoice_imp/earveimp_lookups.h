#pragma once

#include "posting/einvoice_imp/dmearveimp.h"

#include <memory>

namespace zq::ui {
class KindLookup;
}

namespace zq::einvoice_imp {

// The seller's look-ups of the import module through the program's lookup
// broker, the same in both programs: the partner picker opened with the
// seller's name, the bank of a BIC in the bank register (read in the broker's
// register transaction) and the bank picker opened with the bank's name.
// None for a missing broker; the bank of a BIC needs the broker of the
// lookup library (else none is found). The broker outlives them.
std::unique_ptr<TEArveSellerLookups> MakeSellerLookups(zq::ui::KindLookup* lookup);

} // namespace zq::einvoice_imp
