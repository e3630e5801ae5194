/*
 * Guards the company's locked periods and answers questions about currencies and their rates. The
 * lock dates are read from the database into a member array, together with a flag that tells
 * whether the read succeeded; the period checks use that copy, so it must be loaded after a
 * company is opened and again after a lock changes. Changing a lock asks for the user's rights
 * first, then writes in a transaction of its own and reloads the copy. The currency part shares
 * none of this state: it turns codes and dates into rates, with the kroon and the euro handled in
 * code and other currencies read from the database.
 */
#include "core/maindata/maindata.h"

#include "core/db/dberror.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction_scope.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <cmath>

using namespace zq::util;

namespace zq::maindata {

// Period locks fail closed: when the lock dates cannot be read, every check
// refuses (with the reason) instead of treating the period as open.

namespace {

QString lockReadFailedText(const QString& error) {
    return _("Perioodi lukustuse kuupäeva ei õnnestunud lugeda:") + u' ' + error;
}

QString lockedText(const QDate& lockDate) {
    return _("Periood kuni %s on lukustatud!")
        .replace(QStringLiteral("%s"), lockDate.toString(getFormatSettings().shortDateFormat));
}

// 156466 with four decimal places: 15.6466 kroons for one euro.
constexpr zq::Decimal kEekPerEur(156466, 4);
// Places of a rate between two currencies: those of a stored rate, so that
// an amount times a rate stays well inside the decimal's range.
constexpr int kRateScale = 8;
const QDate kEuroDay(2011, 1, 1);

} // namespace

bool TdmMainData::LoadModuleLocks() {
    // The old dates and the flag are cleared before anything can fail, so a failed load never
    // leaves the previous company's locks in force.
    m_moduleLocks = {};
    m_locksValid = false;
    m_locksError.clear();
    if (!m_firmaOpen)
        return false;
    try {
        auto& tr = Tr(m_trDefault);
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, QStringLiteral("SELECT LUKUS_KUNI FROM FIR_MOODUL_LUKUS_KUNI(:FIR_KOOD, :ID)"));
        for (const ModuleId module : kLockedModules) {
            q.setParam(QStringLiteral("FIR_KOOD"), m_firma.FIR_KOOD);
            q.setParam(QStringLiteral("ID"), moduleNumber(module));
            q.open();
            // No row or a NULL leaves the date invalid, which the checks take as "no lock". That
            // differs from a failed read, which leaves m_locksValid false.
            if (q.next() && !q.isNull(0))
                m_moduleLocks[size_t(moduleNumber(module))] = q.value(0).toDate();
            q.close();
        }
        scope.commit();
        // Set only after all modules are read and the commit has passed: one failing module makes
        // the whole set invalid, as a half-read set would show locked modules as open.
        m_locksValid = true;
    } catch (const EZQError& e) {
        m_moduleLocks = {};
        m_locksError = e.message();
    }
    return m_locksValid;
}

// Asks the table itself and not the loaded copy, so it works whatever m_locksValid says. A
// database error goes on to the caller; an invalid date means that no lock is stored.
QDate TdmMainData::GetModuleLockDate(ModuleId module) {
    auto& tr = Tr(m_trDefault);
    zq::db::TransactionScope scope(tr);
    const QVariant v = zq::db::selectValue(
        tr, QStringLiteral("SELECT LUKUS_KUNI FROM FIR_LUKK WHERE FIR_KOOD = :FIR_KOOD AND MOODULI_ID = :ID"),
        {{QStringLiteral("FIR_KOOD"), m_firma.FIR_KOOD}, {QStringLiteral("ID"), moduleNumber(module)}});
    scope.commit();
    return v.isNull() ? QDate() : v.toDate();
}

void TdmMainData::showLockMessage(const QDate& lockDate) {
    getUserDialogs().Warning(lockedText(lockDate));
}

bool TdmMainData::IsPeriodOpen(ModuleId module, bool showMessage, const QDate& date) {
    // Modules numbered outside 0 to 3 have no period lock. The test also keeps the index into
    // m_moduleLocks in range.
    if (moduleNumber(module) < 0 || moduleNumber(module) > 3)
        return true;
    // Comes before the date test, so with unread locks even a call without a date is refused.
    if (!m_locksValid) {
        if (showMessage)
            getUserDialogs().Error(
                lockReadFailedText(m_locksError.isEmpty() ? _("firma ei ole avatud") : m_locksError));
        return false;
    }
    const QDate lock = m_moduleLocks[size_t(moduleNumber(module))];
    // The lock date itself is still locked: with a lock to 31 January, 31 January is closed and 1
    // February is open. A missing lock or a missing date counts as open.
    if (!lock.isValid() || !date.isValid() || date > lock)
        return true;
    if (showMessage)
        showLockMessage(lock);
    return false;
}

// The same rules as IsPeriodOpen, but a locked date or unread locks raise an error instead of
// giving false, which stops the caller's work.
void TdmMainData::CheckPeriodOpen(ModuleId module, const QDate& date) {
    if (moduleNumber(module) < 0 || moduleNumber(module) > 3)
        return;
    if (!m_locksValid)
        throw EZQError(lockReadFailedText(m_locksError.isEmpty() ? _("firma ei ole avatud") : m_locksError));
    const QDate lock = m_moduleLocks[size_t(moduleNumber(module))];
    if (lock.isValid() && date.isValid() && date <= lock)
        throw EZQError(lockedText(lock));
}

// Every given date is checked (either argument may be empty).
void TdmMainData::CheckFinPeriodOpen(const QDate& date1, const QDate& date2) {
    if (date1.isValid())
        CheckPeriodOpen(ModuleId::Finance, date1);
    if (date2.isValid())
        CheckPeriodOpen(ModuleId::Finance, date2);
}

bool TdmMainData::CanChangeModuleLock(ModuleId module, bool showMessage, const QDate& date) {
    const QString code = m_kasutaja.KAS_KOOD.trimmed();
    // Any one of three is enough: the installation's administrator code, being the company's
    // HALDUR, or the IS_ADMIN mark. The tests for empty codes matter, since otherwise a blank user
    // would match a blank setting.
    const bool allowed =
        (!AdminUserCode.trimmed().isEmpty() && m_openedUserCode.trimmed() == AdminUserCode.trimmed()) ||
        (!code.isEmpty() && code == m_firma.HALDUR.trimmed()) || m_kasutaja.IS_ADMIN;
    if (!allowed) {
        if (showMessage)
            getUserDialogs().Warning(_("Kasutajaõigused puuduvad!"));
        return false;
    }
    // Without a date, or for Finance itself, the rights alone decide.
    if (!date.isValid() || module == ModuleId::Finance)
        return true;
    // Keeps another module's lock from ending before the Finance lock. With Finance locked to 31
    // January, a lock to 30 January asks about the 31st and is refused; a lock to 31 January asks
    // about 1 February and is allowed.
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
bool TdmMainData::ArePayrollPeriodsConfirmed(const QDate& date) {
    auto& tr = Tr(m_trBuild);
    zq::db::TransactionScope scope(tr);
    // Counts the unfinished periods that begin on or before the date, so one that begins by then
    // but ends later also blocks the lock. No periods at all count as confirmed.
    const QVariant n = zq::db::selectValue(
        tr,
        QStringLiteral(
            "SELECT COUNT(*) FROM PALGA_PERIOODID WHERE P_PER_LOPETATUD = 0 AND P_PER_ALGUS <= :KUUPAEV"),
        {{QStringLiteral("KUUPAEV"), date}});
    scope.commit();
    return n.toInt() == 0;
}

bool TdmMainData::SetPeriodLock(ModuleId module, const QString& reason, const QDate& date) {
    // Finance is never locked through here. The rights check runs without messages, so the caller
    // has to explain a false result.
    if (module == ModuleId::Finance || !m_firmaOpen || !CanChangePeriodLock(module, false, date))
        return false;
    try {
        zq::db::Transaction tr(dbMainData);
        zq::db::inTransaction(tr, [&] {
            zq::db::Query q(
                tr, QStringLiteral(
                        "EXECUTE PROCEDURE FIR_LUKK_INS_UPD(:FIR_KOOD, :MOODUL, :KUUPAEV, :SELGITUS)"));
            q.setParam(QStringLiteral("FIR_KOOD"), m_firma.FIR_KOOD);
            q.setParam(QStringLiteral("MOODUL"), moduleNumber(module));
            // An invalid date is stored as NULL, and so is an empty reason.
            q.setParam(QStringLiteral("KUUPAEV"), date.isValid() ? QVariant(date) : QVariant());
            q.setParam(QStringLiteral("SELGITUS"), reason.isEmpty() ? QVariant() : QVariant(reason));
            q.execute();
        });
    } catch (const zq::db::DbError&) {
        return false;
    }
    // The checks use the loaded copy, so without this they would go on applying the old date. The
    // result tells of the write alone; if the reload fails to read the locks, true is still
    // returned and the checks refuse from then on.
    LoadModuleLocks();
    return true;
}

bool TdmMainData::AfterModuleLockChanged(ModuleId module, const QDate& date) {
    // Only a changed Warehouse lock in a company with a web shop needs the stock balance
    // recalculated; otherwise there is nothing to do and the answer is true.
    if (module == ModuleId::Warehouse && m_flags.UsesWebShop)
        return RecalcStockBalance(0, date);
    return true;
}

// --- currency ---------------------------------------------------------------

QString TdmMainData::GetBaasValuuta(const QDate& date) {
    // A missing date means today. 31 December 2010 gives EEK, 1 January 2011 gives EUR.
    const QDate d = date.isValid() ? date : QDate::currentDate();
    return d >= kEuroDay ? QStringLiteral("EUR") : QStringLiteral("EEK");
}

QString TdmMainData::GetAsendusVal(const QString& valKood, const QDate& date) {
    // Here a missing date does not mean today: the code is then returned unchanged, even for the
    // kroon.
    if (valKood.trimmed().toUpper() == QStringLiteral("EEK") && date.isValid() && date >= kEuroDay)
        return QStringLiteral("EUR");
    return valKood;
}

bool TdmMainData::IsValuutaKehtiv(const QString& valKood, const QDate& date) {
    return !(valKood.trimmed().toUpper() == QStringLiteral("EEK") && date.isValid() && date >= kEuroDay);
}

zq::Decimal TdmMainData::GetEekEurKordaja(const QString& valKood, const QDate& date) {
    // For a kroon amount dated 2011 or later the factor is 1 / 15.6466, about 0.0639, so 1000
    // kroons become about 63.91 euros. In other cases it is 1 and the amount stays as it is.
    return IsValuutaKehtiv(valKood, date) ? zq::Decimal(1, 0)
                                          : zq::Decimal(1, 0).divided(kEekPerEur, kRateScale);
}

zq::Decimal TdmMainData::GetEsitusYmardus(const QString& valKood) {
    return valKood.trimmed().toUpper() == QStringLiteral("EEK") ? zq::Decimal(1, 0) : zq::Decimal(1, 2);
}

zq::Decimal TdmMainData::GetValuutaKurss(const QString& fromVal, const QString& toVal, const QDate& date) {
    return GetValuutaKurss(GetFirKood(), fromVal, toVal, date);
}

// Rates are kept per unit in euros (KURSS_K / KURSS_J); the kroon converts
// by its fixed rate. The rate between two currencies is one exact quotient
// of the four stored numbers. Answers 0 when a currency has no stored rate
// at the date.
zq::Decimal TdmMainData::GetValuutaKurss(const QString& firKood, const QString& fromVal, const QString& toVal,
                                         const QDate& date) {
    // Settled once, so that the base currency and both rates are taken for the same day.
    const QDate d = date.isValid() ? date : QDate::currentDate();
    const QString from = fromVal.trimmed().isEmpty() ? GetBaasValuuta(d) : fromVal.trimmed().toUpper();
    const QString to = toVal.trimmed().isEmpty() ? GetBaasValuuta(d) : toVal.trimmed().toUpper();
    // Answered before any database read, so a code paired with itself gives 1 even if the currency
    // is unknown.
    if (from == to)
        return zq::Decimal(1, 0);
    auto& tr = Tr(m_trDefault);
    // The euro rate as its two stored numbers K / J.
    struct EuroRate {
        zq::Decimal k, j;
        // Both numbers must be non-zero and of the same sign; this also keeps zero out of the
        // divisor below.
        bool positive() const { return !k.isZero() && !j.isZero() && k.isNegative() == j.isNegative(); }
    };
    auto euroRate = [&](const QString& code) -> EuroRate {
        if (code == QStringLiteral("EUR"))
            return {zq::Decimal(1, 0), zq::Decimal(1, 0)};
        if (code == QStringLiteral("EEK"))
            return {zq::Decimal(1, 0), kEekPerEur};
        zq::db::Query q(
            tr,
            QStringLiteral("SELECT KURSS_K, KURSS_J, VALUUTA_OLEMAS FROM GET_VAL_KURSS(:VAL_KOOD, :KUUPAEV, "
                           ":FIR_KOOD)"));
        q.setParam(QStringLiteral("VAL_KOOD"), code);
        q.setParam(QStringLiteral("KUUPAEV"), d);
        q.setParam(QStringLiteral("FIR_KOOD"),
                   firKood.trimmed().isEmpty() ? QVariant() : QVariant(firKood.trimmed()));
        q.open();
        // An unknown currency raises an error, while a known one without usable numbers ends up as
        // zeros and makes the whole answer 0. Callers must treat these two cases differently.
        if (!q.next() || q.value(2).toInt() == 0)
            throw EZQError(QStringLiteral("Tundmatu valuuta '") + code + u'\'');
        return {zq::Decimal::fromVariant(q.value(0)).value_or(zq::Decimal()),
                zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal())};
    };
    zq::db::TransactionScope scope(tr);
    const EuroRate a = euroRate(from);
    const EuroRate b = euroRate(to);
    scope.commit();
    // Multiplying crosswise leaves a single division and so a single rounding. From a currency
    // with K = 0.9 and J = 1 to the kroon: (0.9 * 15.6466) / (1 * 1) = 14.08194.
    if (!a.positive() || !b.positive())
        return zq::Decimal();
    // (Ka / Ja) / (Kb / Jb)
    return (a.k * b.j).divided(a.j * b.k, kRateScale);
}

zq::Decimal TdmMainData::GetYmardusTapsus(const QString& valKood) {
    if (valKood.trimmed().isEmpty()) {
        getUserDialogs().Warning(_("Valuuta ümardustäpsuse küsimine ilma valuuta parameetrita!"));
        return zq::Decimal(1, 2);
    }
    // Often asked in the middle of a caller's work on trDefault: only a
    // transaction started for this read is committed.
    auto& tr = Tr(m_trDefault);
    zq::db::TransactionScope scope(tr);
    const QVariant v =
        zq::db::selectValue(tr, QStringLiteral("SELECT YMARDUSTAPSUS FROM VALUUTAD WHERE VAL_KOOD = :V"),
                            {{QStringLiteral("V"), valKood.trimmed().toUpper()}});
    scope.commit();
    // A value that cannot be read as a decimal gives 0, so check the result before dividing by it.
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

void TdmMainData::LoadEsitusValuutad() {
    // Emptied before the read: if the query fails, the old list is already gone.
    m_tamEsitusValuutaLU->emptyTable();
    zq::db::Transaction tr(dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT VAL_KOOD, NIMI FROM VALUUTAD "
                           "ORDER BY CASE WHEN ON_NOTEERITUD >= 1 THEN 0 ELSE 1 END, EELISTUSJRK, VAL_KOOD"));
    q.open();
    int order = 0;
    while (q.next()) {
        m_tamEsitusValuutaLU->append();
        m_tamEsitusValuutaLU->setValue(QStringLiteral("VAL_KOOD"), q.value(0).toString().trimmed());
        m_tamEsitusValuutaLU->setValue(QStringLiteral("NIMI"), q.value(1));
        // The running number 1, 2, 3 and so on, not the stored EELISTUSJRK; it carries the query's
        // whole sort order into the table.
        m_tamEsitusValuutaLU->setValue(QStringLiteral("EELISTUSJRK"), ++order);
        m_tamEsitusValuutaLU->post();
    }
    m_tamEsitusValuutaLU->first();
}

QDate TdmMainData::GetKursiKuupaev(const QDate& date, const QString& valKood) {
    zq::db::Transaction tr(dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT USE_DATE, VALUUTA_OLEMAS FROM KERI_KUUPAEVA(:KUUPAEV, :VAL_KOOD)"));
    q.setParam(QStringLiteral("KUUPAEV"), date.isValid() ? date : QDate::currentDate());
    q.setParam(QStringLiteral("VAL_KOOD"), valKood.trimmed().toUpper());
    q.open();
    // No row and an unknown currency both raise an error, so a returned date belongs to a currency
    // the procedure knows.
    if (!q.next() || q.value(1).toInt() == 0)
        throw EZQError(QStringLiteral("Tundmatu valuuta '") + valKood + u'\'');
    return q.value(0).toDate();
}

int TdmMainData::KontrolliKurssi(const zq::Decimal& kurss, const QDate& date, const QString& valKood) {
    zq::db::Transaction tr(dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, QStringLiteral("SELECT ON_OK FROM KORSS_OK(:KURSS, :KUUPAEV, :VAL_KOOD)"));
    q.setParam(QStringLiteral("KURSS"), kurss.rescaled(8).toVariant());
    q.setParam(QStringLiteral("KUUPAEV"), date.isValid() ? date : QDate::currentDate());
    q.setParam(QStringLiteral("VAL_KOOD"), valKood.trimmed().toUpper());
    q.open();
    // Without a row the answer is -1, which keeps "no answer" apart from the procedure's own ON_OK
    // value.
    return q.next() ? q.value(0).toInt() : -1;
}

void TdmMainData::SalvestaKurss(const zq::Decimal& kurssK, const zq::Decimal& kurssJ, const QDate& date,
                                const QString& valKood) {
    zq::db::Transaction tr(dbMainData);
    zq::db::inTransaction(tr, [&] {
        // A plain insert: it never changes a rate already stored. Unlike in the reading methods, a
        // missing date is not replaced by today, and a database error reaches the caller.
        zq::db::Query q(tr, QStringLiteral("INSERT INTO VAL_KURSS (VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J) "
                                           "VALUES (:VAL_KOOD, :KUUPAEV, :K, :J)"));
        q.setParam(QStringLiteral("VAL_KOOD"), valKood.trimmed().toUpper());
        q.setParam(QStringLiteral("KUUPAEV"), date);
        // Both numbers are stored with eight decimal places, the same as kRateScale.
        q.setParam(QStringLiteral("K"), kurssK.rescaled(8).toVariant());
        q.setParam(QStringLiteral("J"), kurssJ.rescaled(8).toVariant());
        q.execute();
    });
}

} // namespace zq::maindata
