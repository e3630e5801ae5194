#pragma once

namespace zq::payroll {

// How a new card's head goes to the database: being made (state 5), to be
// saved into a valid version later; or valid at once (state 0), for a card
// computed and saved in one step on a transaction nobody else reads before
// it commits, which a failure takes back whole. Such a head is written once,
// not inserted and then made valid by a second write.
enum class TUusPais { Koostamisel, Kehtiv };

} // namespace zq::payroll
