#include "core/maindata/period_locks.h"

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

using namespace zq::util;

namespace zq::maindata {

namespace {

QString lockReadFailedText(const QString& error) {
    return _("Perioodi lukustuse kuupäeva ei õnnestunud lugeda:") + u' ' + error;
}

QString lockedText(const QDate& lockDate) {
    return _("Periood kuni %s on lukustatud!")
        .replace(QStringLiteral("%s"), lockDate.toString(getFormatSettings().shortDateFormat));
}

void showLockMessage(const QDate& lockDate) {
    getUserDialogs().Warning(lockedText(lockDate));
}

} // namespace

bool TPeriodLocks::LoadModuleLocks() {
    m_moduleLocks = {};
    m_locksValid = false;
    m_locksError.clear();
    if (!m_dm.isFirmaOpen())
        return false;
    try {
        auto& tr = m_dm.trDefault();
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, QStringLiteral("SELECT LUKUS_KUNI FROM FIR_MOODUL_LUKUS_KUNI(:FIR_KOOD, :ID)"));
        for (const ModuleId module : kLockedModules) {
            q.setParam(QStringLiteral("FIR_KOOD"), m_dm.Firma().FIR_KOOD);
            q.setParam(QStringLiteral("ID"), moduleNumber(module));
            q.open();
            if (q.next() && !q.isNull(0))
                m_moduleLocks[size_t(moduleNumber(module))] = q.value(0).toDate();
            q.close();
        }
        scope.commit();
        m_locksValid = true;
    } catch (const EZQError& e) {
        m_moduleLocks = {};
        m_locksError = e.message();
    }
    return m_locksValid;
}

QDate TPeriodLocks::GetModuleLockDate(ModuleId module) {
    auto& tr = m_dm.trDefault();
    zq::db::TransactionScope scope(tr);
    const QVariant v = zq::db::selectValue(
        tr, QStringLiteral("SELECT LUKUS_KUNI FROM FIR_LUKK WHERE FIR_KOOD = :FIR_KOOD AND MOODULI_ID = :ID"),
        {{QStringLiteral("FIR_KOOD"), m_dm.Firma().FIR_KOOD}, {QStringLiteral("ID"), moduleNumber(module)}});
    scope.commit();
    return v.isNull() ? QDate() : v.toDate();
}

bool TPeriodLocks::IsPeriodOpen(ModuleId module, bool showMessage, const QDate& date) {
    if (moduleNumber(module) < 0 || moduleNumber(module) > 3)
        return true;
    if (!m_locksValid) {
        if (showMessage)
            getUserDialogs().Error(
                lockReadFailedText(m_locksError.isEmpty() ? _("firma ei ole avatud") : m_locksError));
        return false;
    }
    const QDate lock = m_moduleLocks[size_t(moduleNumber(module))];
    if (!lock.isValid() || !date.isValid() || date > lock)
        return true;
    if (showMessage)
        showLockMessage(lock);
    return false;
}

void TPeriodLocks::CheckPeriodOpen(ModuleId module, const QDate& date) {
    if (moduleNumber(module) < 0 || moduleNumber(module) > 3)
        return;
    if (!m_locksValid)
        throw EZQError(lockReadFailedText(m_locksError.isEmpty() ? _("firma ei ole avatud") : m_locksError));
    const QDate lock = m_moduleLocks[size_t(moduleNumber(module))];
    if (lock.isValid() && date.isValid() && date <= lock)
        throw EZQError(lockedText(lock));
}

// Every given date is checked (either argument may be empty).
void TPeriodLocks::CheckFinPeriodOpen(const QDate& date1, const QDate& date2) {
    if (date1.isValid())
        CheckPeriodOpen(ModuleId::Finance, date1);
    if (date2.isValid())
        CheckPeriodOpen(ModuleId::Finance, date2);
}

bool TPeriodLocks::CanChangeModuleLock(ModuleId module, bool showMessage, const QDate& date) {
    const QString code = m_dm.Kasutaja().KAS_KOOD.trimmed();
    const bool allowed = (!m_dm.AdminUserCode.trimmed().isEmpty() &&
                          m_dm.openedUserCode().trimmed() == m_dm.AdminUserCode.trimmed()) ||
                         (!code.isEmpty() && code == m_dm.Firma().HALDUR.trimmed()) ||
                         m_dm.Kasutaja().IS_ADMIN;
    if (!allowed) {
        if (showMessage)
            getUserDialogs().Warning(_("Kasutajaõigused puuduvad!"));
        return false;
    }
    if (!date.isValid() || module == ModuleId::Finance)
        return true;
    if (!IsPeriodOpen(ModuleId::Finance, showMessage, date.addDays(1)))
        return false;
    if (module == ModuleId::Payroll && !ArePayrollPeriodsConfirmed(date)) {
        if (showMessage)
            getUserDialogs().Warning(_("Palgaperioodid on kinnitamata!"));
        return false;
    }
    return true;
}

// A failed read raises: an unknown state is never taken for "confirmed".
bool TPeriodLocks::ArePayrollPeriodsConfirmed(const QDate& date) {
    auto& tr = m_dm.trBuild();
    zq::db::TransactionScope scope(tr);
    const QVariant n = zq::db::selectValue(
        tr,
        QStringLiteral(
            "SELECT COUNT(*) FROM PALGA_PERIOODID WHERE P_PER_LOPETATUD = 0 AND P_PER_ALGUS <= :KUUPAEV"),
        {{QStringLiteral("KUUPAEV"), date}});
    scope.commit();
    return n.toInt() == 0;
}

bool TPeriodLocks::SetPeriodLock(ModuleId module, const QString& reason, const QDate& date) {
    if (module == ModuleId::Finance || !m_dm.isFirmaOpen() || !CanChangePeriodLock(module, false, date))
        return false;
    try {
        zq::db::Transaction tr(m_dm.dbMainData);
        zq::db::inTransaction(tr, [&] {
            zq::db::Query q(
                tr, QStringLiteral(
                        "EXECUTE PROCEDURE FIR_LUKK_INS_UPD(:FIR_KOOD, :MOODUL, :KUUPAEV, :SELGITUS)"));
            q.setParam(QStringLiteral("FIR_KOOD"), m_dm.Firma().FIR_KOOD);
            q.setParam(QStringLiteral("MOODUL"), moduleNumber(module));
            q.setParam(QStringLiteral("KUUPAEV"), date.isValid() ? QVariant(date) : QVariant());
            q.setParam(QStringLiteral("SELGITUS"), reason.isEmpty() ? QVariant() : QVariant(reason));
            q.execute();
        });
    } catch (const zq::db::DbError&) {
        return false;
    }
    LoadModuleLocks();
    return true;
}

bool TPeriodLocks::AfterModuleLockChanged(ModuleId module, const QDate& date) {
    if (module == ModuleId::Warehouse && m_dm.Flags().UsesWebShop)
        return m_dm.RecalcStockBalance(0, date);
    return true;
}

void TPeriodLocks::clear() {
    m_moduleLocks = {};
    m_locksValid = false;
    m_locksError.clear();
}

} // namespace zq::maindata
