#pragma once

#include "core/db/decimal.h"

#include <vector>

namespace zq::stockdocs {

// The extra costs of a stock document shared over its goods rows by value:
// each row gets total × its value ÷ the sum of the values, in cents, and
// the shares add up to the total exactly. The cents the rounding leaves go
// one each to the rows with the largest remainders (on a tie the later
// row), so a row of value 0 never takes one. When the values add up to 0
// nothing can be shared and every share is 0.
std::vector<zq::Decimal> shareByValue(const std::vector<zq::Decimal>& values, const zq::Decimal& total);

} // namespace zq::stockdocs
