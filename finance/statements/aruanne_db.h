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

// Writes aru into ARU_TIITEL row aruId of the transaction's database: name,
// title, validity (NULL when not set), the stream, and with withKplaan the
// chart kind (NULL when empty). A missing row shows "Ei leia sobivat
// aruannet andmebaasis"; a stored name or title that is not blank and
// differs from the description's asks whether to overwrite it. Refused,
// not confirmed or failed (the database's own refusal included, without a
// message of its own): false, and the row stays as it was. A transaction
// that was active stays open with the work committed.
bool SaveToDb(TAruanne& aru, zq::db::Transaction& tr, int aruId, bool withKplaan);

// Whether ARU_TIITEL of the database has the row.
bool aruanneExists(zq::db::Transaction& tr, int aruId);

} // namespace zq::statements
