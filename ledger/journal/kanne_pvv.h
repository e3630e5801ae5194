#pragma once

// What a posting run learnt about bank-statement payer names (PVV_PART_VAST)
// and the reference numbers it stored on references (ARVE), kept so that a
// run that does not post can undo it: a failed posting leaves no learnt
// name behind.

#include <QString>
#include <QVariant>

#include <cstddef>
#include <vector>

namespace zq::db {
class Transaction;
}

namespace zq::journal::pvv {

// Scopes nest: an inner one kept stays to be kept or undone by the outer
// one; one not kept undoes what was learnt since its begin. Outside every
// scope nothing is logged. Every statement runs in the journal module's
// entry transaction.
class TPvvLearning {
public:
    explicit TPvvLearning(zq::db::Transaction& tr);
    TPvvLearning(const TPvvLearning&) = delete;
    TPvvLearning& operator=(const TPvvLearning&) = delete;

    struct Change {
        enum class Kind { Learnt, Confirmed, Forgotten, ViideStored } kind = Kind::Learnt;
        int id = 0; // PVV_PART_V_ID; ARVE_ID for a stored reference number
        // The row's values before the change.
        QString pvvPartner;
        QVariant allkontoNr, akgId, partId, kasutatud, kliendiViide;
    };

    void Begin();
    // Undone newest first, each row put back to the values it had, unless
    // keep.
    void End(bool keep);
    // The database took the scope's changes back already (a savepoint rolled
    // back): they are forgotten, not undone a second time.
    void Discard();
    void Log(Change change);
    // Keeps the match's row before the shared matching deletes it.
    void LogForget(int id);

private:
    void undo(const Change& change);

    zq::db::Transaction& m_tr;
    std::vector<Change> m_changes;
    // Where each open scope's changes begin.
    std::vector<std::size_t> m_scopes;
};

} // namespace zq::journal::pvv
