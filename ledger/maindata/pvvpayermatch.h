#pragma once

#include "core/util/user_dialogs.h"

#include <QString>

#include <functional>

namespace zq::db {
class Transaction;
}

namespace zq::ledger {

// The learnt match of a bank statement's payer name to a group-1
// sub-account (PVV_PART_VAST), shared by the journal's statement posting and
// the warehouse's statement filing so both confirm, forget and learn a name
// the same way. A match is confirmed by the user until it was confirmed more
// often than the threshold, then used silently; a match whose sub-account is
// gone is dropped; with none taken the user picks a sub-account, which is
// learnt with count 1. Every value is bound; every statement runs in the
// caller's transaction, which commits or rolls back what was learnt.
struct TPvvPayerMatch {
    // The broker's learnt match (TdmOtsija::FindPvvPartner): its id, 0
    // when none; its sub-account (0 when the sub-account is gone), name and
    // count. Unset: no name is remembered.
    std::function<int(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr, QString& allkontoNimi,
                      int& kasutatud, int akgId)>
        find;
    // Asks the two questions. Unset: a question due raises.
    std::function<zq::util::DialogAnswer(const zq::util::DialogQuestion&)> ask;
    // The sub-account picker (TdmOtsija::PickPartnerAllkonto): the chosen
    // name, empty when cancelled, its number in allkontoNr. Unset: a pick
    // due raises.
    std::function<QString(const QString& text, zq::db::Transaction& tr, const QString& kontoNr,
                          int& allkontoNr)>
        pick;
    // Told before a change, so a caller that can undo what a run learnt
    // keeps the earlier values: a confirmation (with the old count), a
    // match about to be deleted, a new match.
    std::function<void(int id, int oldKasutatud)> onConfirmed;
    std::function<void(int id)> beforeForget;
    std::function<void(int id)> onLearnt;
    // Texts of the failures when nobody can answer (the caller's own words).
    QString noAskText, noPickText;

    // The payer's sub-account, 0 when none; threshold below 1 counts as 3.
    int Match(zq::db::Transaction& tr, const QString& maksja, const QString& kontoNr, int threshold) const;
    // Deletes a match (telling beforeForget first).
    void Forget(zq::db::Transaction& tr, int id) const;

private:
    bool confirm(zq::db::Transaction& tr, const QString& maksja, int id, int allkontoNr,
                 const QString& allkontoNimi, int kasutatud) const;
    int learn(zq::db::Transaction& tr, const QString& maksja, const QString& kontoNr) const;
};

// The sub-account group the payer matching reads and learns in.
constexpr int kPvvAkgId = 1;

// A message template's "%s" places filled in order; a value that itself
// holds "%s" stays as it is.
QString FillPercentS(const QString& text, const QStringList& values);

} // namespace zq::ledger
