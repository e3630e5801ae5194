#pragma once

#include "core/util/error.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zq::db {

// A failure reported by Firebird. message() is the clean text for the user;
// detail() holds Firebird's own formatted status for the log. The GDS codes
// are kept in order so that callers can look past the first code (an update
// conflict arrives as isc_deadlock followed by isc_update_conflict).
class DbError : public zq::util::EZQError {
public:
    DbError(QString message, QString firebirdText, std::vector<std::intptr_t> gdsCodes, int sqlCode,
            QString sqlState);

    const std::vector<std::intptr_t>& gdsCodes() const { return m_codes; }
    std::intptr_t primaryCode() const { return m_codes.empty() ? 0 : m_codes.front(); }
    bool hasCode(std::intptr_t code) const;
    int sqlCode() const { return m_sqlCode; }
    const QString& sqlState() const { return m_sqlState; }
    const QString& firebirdText() const { return detail(); }

    // Another transaction changed or deleted the same row (or holds its lock).
    bool isUpdateConflict() const;
    // A lock could not be had, in no-wait mode or after the lock time-out.
    bool isLockConflict() const;
    // The statement waited for a row that another transaction changed, and
    // that one has ended (Firebird 3 then refuses a read-committed update
    // instead of reading the committed row), or it lost a deadlock: the
    // same work done again from a clean point can succeed. Not a lock
    // conflict reported as such. Firebird 3 reports a row refused to a
    // transaction that does not wait, and a wait that ran out its lock
    // time-out, with the same codes; who repeats the work tells them apart
    // by the transaction's options and the time the statement waited
    // (runRetryingConflicts).
    bool isConflictToRetry() const;
    bool isConnectionLost() const;
    bool isLoginFailed() const;
    bool isUniqueViolation() const;

    // A column refused its value (NOT NULL, a domain's CHECK): the column as
    // "TABLE"."COLUMN" (a field's origin) and the value as the server wrote
    // it, null for a missing value; nullopt for other failures.
    struct ColumnRefusal {
        QString column;
        QString value;
        bool isNull = false;
    };
    std::optional<ColumnRefusal> columnRefusal() const;

private:
    std::vector<std::intptr_t> m_codes;
    int m_sqlCode = 0;
    QString m_sqlState;
};

// The user's text of the engine's "no permission for <kind> access to
// <object>" (its status text): what could not be done to which object, in
// Estonian; a refused write says that the user's rights allow only reading.
// Empty when the text names no such refusal.
QString noPermissionMessage(const QString& fbText);

} // namespace zq::db
