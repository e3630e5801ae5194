#pragma once

#include "core/maindata/module_id.h"

#include <QDate>
#include <QString>

#include <array>

namespace zq::maindata {

class TdmMainData;

// The open company's period locks, one date per module: read when the
// company opens (and again after a change), forgotten when it closes. The
// checks fail closed: when the dates could not be read, every check refuses
// with the reason instead of taking the period for open. The main data
// module owns it (TdmMainData::periodLocks).
class TPeriodLocks {
public:
    explicit TPeriodLocks(TdmMainData& dm)
        : m_dm(dm) {}

    // Reloads the cached lock dates; false (and every check refuses) when
    // they could not be read.
    bool LoadModuleLocks();
    // Reads the lock date now; a failed read raises.
    QDate GetModuleLockDate(ModuleId module);
    QDate GetPeriodLockDate(ModuleId module) { return GetModuleLockDate(module); }
    bool IsPeriodOpen(ModuleId module, bool showMessage, const QDate& date);
    void CheckPeriodOpen(ModuleId module, const QDate& date);
    void CheckFinPeriodOpen(const QDate& date1, const QDate& date2 = {});
    bool CanChangeModuleLock(ModuleId module, bool showMessage, const QDate& date);
    bool CanChangePeriodLock(ModuleId module, bool showMessage, const QDate& date) {
        return CanChangeModuleLock(module, showMessage, date);
    }
    bool ArePayrollPeriodsConfirmed(const QDate& date);
    bool SetPeriodLock(ModuleId module, const QString& reason, const QDate& date);
    bool AfterModuleLockChanged(ModuleId module, const QDate& date);
    // Forgets the dates (the company closed): every check refuses again.
    void clear();

private:
    TdmMainData& m_dm;
    std::array<QDate, 4> m_moduleLocks{};
    bool m_locksValid = false;
    QString m_locksError;
};

} // namespace zq::maindata
