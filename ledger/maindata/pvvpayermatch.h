#pragma once

#include "core/util/user_dialogs.h"

#include <QString>

#include <optional>

namespace zq::db {
class Transaction;
}

namespace zq::ledger {

// Who answers a payer match: the broker's learnt names and the user.
class TPvvPayerAnswers {
public:
    // The broker's learnt match (TdmOtsija::FindPvvPartner): its id, 0 when
    // none; its sub-account (0 when the sub-account is gone), name and count.
    virtual int FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr,
                               QString& allkontoNimi, int& kasutatud, int akgId) = 0;
    // The user's answer to one of the two questions; none: nobody can
    // answer, and a question due raises.
    virtual std::optional<zq::util::DialogAnswer> AskPvv(const zq::util::DialogQuestion& question) = 0;
    // The sub-account picker (TdmOtsija::PickPartnerAllkonto): the chosen
    // name, empty when cancelled, its number in allkontoNr; none: nobody
    // can choose, and a pick due raises.
    virtual std::optional<QString> PickPvvAllkonto(const QString& text, zq::db::Transaction& tr,
                                                   const QString& kontoNr, int& allkontoNr) = 0;

protected:
    ~TPvvPayerAnswers() = default;
};

// Told before a change, so a caller that can undo what a run learnt keeps
// the earlier values: a confirmation (with the old count), a match about to
// be deleted, a new match.
class TPvvPayerChanges {
public:
    virtual void Confirmed(int id, int oldKasutatud) = 0;
    virtual void BeforeForget(int id) = 0;
    virtual void Learnt(int id) = 0;

protected:
    ~TPvvPayerChanges() = default;
};

// The learnt match of a bank statement's payer name to a group-1
// sub-account (PVV_PART_VAST), shared by the journal's statement posting and
// the warehouse's statement filing so both confirm, forget and learn a name
// the same way. A match is confirmed by the user until it was confirmed more
// often than the threshold, then used silently; a match whose sub-account is
// gone is dropped; with none taken the user picks a sub-account, which is
// learnt with count 1. Every value is bound; every statement runs in the
// caller's transaction, which commits or rolls back what was learnt.
struct TPvvPayerMatch {
    // Not owned; none: no name is remembered, and a question or a pick due
    // raises.
    TPvvPayerAnswers* answers = nullptr;
    // Not owned; none: nobody is told.
    TPvvPayerChanges* changes = nullptr;
    // Texts of the failures when nobody can answer (the caller's own words).
    QString noAskText, noPickText;

    // The payer's sub-account, 0 when none; threshold below 1 counts as 3.
    int Match(zq::db::Transaction& tr, const QString& maksja, const QString& kontoNr, int threshold) const;
    // Deletes a match (telling the changes first).
    void Forget(zq::db::Transaction& tr, int id) const;

private:
    bool confirm(zq::db::Transaction& tr, const QString& maksja, int id, int allkontoNr,
                 const QString& allkontoNimi, int kasutatud) const;
    int learn(zq::db::Transaction& tr, const QString& maksja, const QString& kontoNr) const;
};

// Lends a match the answers of a window while it shows the module that
// holds the match; the answers lent before come back when it ends.
class TPvvPayerAnswersScope {
public:
    TPvvPayerAnswersScope(TPvvPayerMatch& match, TPvvPayerAnswers& answers)
        : m_match(match)
        , m_before(match.answers) {
        match.answers = &answers;
    }
    ~TPvvPayerAnswersScope() { m_match.answers = m_before; }
    TPvvPayerAnswersScope(const TPvvPayerAnswersScope&) = delete;
    TPvvPayerAnswersScope& operator=(const TPvvPayerAnswersScope&) = delete;

private:
    TPvvPayerMatch& m_match;
    TPvvPayerAnswers* m_before;
};

// The sub-account group the payer matching reads and learns in.
constexpr int kPvvAkgId = 1;

// A message template's "%s" places filled in order; a value that itself
// holds "%s" stays as it is.
QString FillPercentS(const QString& text, const QStringList& values);

} // namespace zq::ledger
