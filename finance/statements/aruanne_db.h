#pragma once

namespace zq::db {
class Transaction;
}

namespace zq::statements {

class TAruanne;

// Reads the description of ARU_TIITEL row aruId (or of the history row
// historyId when above 0) of the transaction's database into aru. The
// central store keeps KPLAAN_ID and the history; withKplaan reads the chart
// kind too. A missing row shows "Ei leia sobivat aruannet andmebaasis" and
// answers false; a damaged stream answers false without a message of its
// own. The transaction is started and committed only when it was not active.
bool LoadFromDb(TAruanne& aru, zq::db::Transaction& tr, int aruId, int historyId, bool withKplaan);

// Whether ARU_TIITEL of the database has the row.
bool aruanneExists(zq::db::Transaction& tr, int aruId);

} // namespace zq::statements
