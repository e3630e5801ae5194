#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

namespace zq::db {
class Database;
class Transaction;
} // namespace zq::db

namespace zq::maindata {

// A run that computes a whole period (the payroll cards of a period, a
// company's depreciation) holds its period for itself for as long as the
// object lives. The lock is a row lock of the company database's own
// transaction of this object (ARVUTUS_LUKUSTA): it ends with the object, and
// with the program's connection when the program dies, so a killed run
// blocks nobody. A second run of the same key is refused with an Estonian
// message naming who computes the period and since when.
class RunLock {
public:
    // Takes the lock or throws EZQError with the message; `what` is the
    // text of what is being computed ("Palgaperioodi 01.2026", ...).
    RunLock(zq::db::Database& db, const QString& key, const QString& what);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // The refusal text for a run held by `user` since `since`.
    static QString busyMessage(const QString& what, const QString& user, const QDateTime& since);

    // The keys of the runs: one payroll period, one company's depreciation.
    static QString payrollKey(int periodId);
    static QString depreciationKey();

private:
    std::unique_ptr<zq::db::Transaction> m_tr;
};

} // namespace zq::maindata
