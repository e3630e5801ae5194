#pragma once

#include <functional>

namespace zq::db {

class Transaction;

// How often a piece of work that meets other users' commits is made again,
// and how long it pauses before each repeat. The pause grows with each
// repeat and is drawn at random up to its limit, so that users who met
// once do not meet again on the same beat.
struct ConflictRetry {
    int attempts = 4;
    int pauseMs = 40;
};

// Runs work in the transaction from a savepoint of its own. When the work
// fails on a row that another transaction changed and has committed since
// (DbError::isConflictToRetry), everything it wrote since the savepoint is
// taken back, and after a short pause it runs again, up to
// retry.attempts times in all; the last conflict, and any other failure,
// reaches the caller at once with the work taken back. So does a conflict
// of a transaction that does not wait, and one that came only after the
// transaction's whole lock time-out: the other user still holds the row,
// and waiting again would only keep the user waiting. The rest of the
// transaction (what the caller wrote before, the numbers it took) stays
// as it was, and nothing is committed here. The work must be safe to run
// again from the savepoint: everything it keeps in memory is set again by
// each run. Returns how many runs it took.
int runRetryingConflicts(Transaction& tr, const std::function<void()>& work, ConflictRetry retry = {});

} // namespace zq::db
