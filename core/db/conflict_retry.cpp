#include "core/db/conflict_retry.h"

#include "core/db/dberror.h"
#include "core/db/savepoint_scope.h"
#include "core/db/transaction.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <thread>

namespace zq::db {

namespace {

// Whether the conflict is a row another transaction still holds rather than
// a commit met on the way (the engine gives both the same codes): so is
// every conflict of a transaction that does not wait, and one that came
// only after the transaction's lock time-out. The engine counts the
// time-out in whole-second ticks, so it may end up to a second early: the
// last second counts as the time-out.
bool rowStillHeld(const Transaction& tr, std::chrono::steady_clock::time_point started) {
    const TransactionOptions& options = tr.options();
    if (!options.wait)
        return true;
    if (options.lockTimeout <= 0)
        return false;
    return std::chrono::steady_clock::now() - started >= std::chrono::seconds(options.lockTimeout - 1);
}

} // namespace

int runRetryingConflicts(Transaction& tr, const std::function<void()>& work, ConflictRetry retry) {
    for (int run = 1;; ++run) {
        {
            SavepointScope step(tr);
            const auto started = std::chrono::steady_clock::now();
            try {
                work();
                step.release();
                return run;
            } catch (const DbError& e) {
                if (!e.isConflictToRetry() || run >= retry.attempts || rowStillHeld(tr, started))
                    throw;
            }
            // Taken back before the pause: the repeat starts from the
            // savepoint, and nothing of the failed run waits meanwhile.
            step.rollback();
        }
        const int limit = std::max(1, retry.pauseMs * run);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(limit / 2 + QRandomGenerator::global()->bounded(limit / 2 + 1)));
    }
}

} // namespace zq::db
