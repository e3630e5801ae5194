/*
 * Answers questions about holidays and working time from the PYHAD table of the open company,
 * limited to the rows of its regulating country. Each query opens its own read-only transaction,
 * so the answers don't depend on the state of the module's shared ones. Weekends are worked out
 * from the date alone, and the norm hours combine both sources.
 */
#include "core/maindata/calendar.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/maindata/maindata.h"

#include <QHash>

namespace zq::maindata {

// --- holidays of the company's regulating country ---------------------------

bool TCalendar::IsPyha(double* shorteningHours, const QDateTime& dateTime) {
    if (!dateTime.isValid() || dateTime.time() != QTime(0, 0))
        return false;
    return IsPyha(shorteningHours, dateTime.date());
}

bool TCalendar::IsPyha(double* shorteningHours, const QDate& date) {
    if (!date.isValid() || !m_dm.dbFirma.isAttached())
        return false;
    zq::db::Transaction tr(m_dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT EELN_TOOP_LYHEM_H FROM PYHAD WHERE KUUPAEV = :K AND RIIGI_KOOD = :R"));
    q.setParam(QStringLiteral("K"), date);
    q.setParam(QStringLiteral("R"), m_dm.GetFirmaRegulRiigiKood());
    q.open();
    // On a false return shorteningHours is left as it was, so the caller has to set it beforehand
    // or read it only after true.
    if (!q.next())
        return false;
    if (shorteningHours) {
        const auto h = zq::Decimal::fromVariant(q.value(0));
        *shorteningHours = h ? h->toDouble() : 0.0;
    }
    return true;
}

// Appends to dates without clearing it and returns how many were added by this call, which is less
// than dates.size() if the list was not empty.
int TCalendar::GetPyhad(QList<QDate>& dates, const QDate& from, const QDate& to) {
    if (!m_dm.dbFirma.isAttached() || !from.isValid() || !to.isValid())
        return 0;
    zq::db::Transaction tr(m_dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT KUUPAEV FROM PYHAD WHERE KUUPAEV BETWEEN :A AND :L AND RIIGI_KOOD = :R "
                           "ORDER BY KUUPAEV"));
    q.setParam(QStringLiteral("A"), from);
    q.setParam(QStringLiteral("L"), to);
    q.setParam(QStringLiteral("R"), m_dm.GetFirmaRegulRiigiKood());
    q.open();
    int n = 0;
    while (q.next()) {
        dates.append(q.value(0).toDate());
        ++n;
    }
    return n;
}

// Takes the end before the start, unlike GetPyhad. A date entered twice counts once here, while
// GetPyhad lists it for each row.
int TCalendar::getPyhaPaevadeArv(const QDate& end, const QDate& start) {
    if (!m_dm.dbFirma.isAttached())
        return 0;
    zq::db::Transaction tr(m_dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    const QVariant v = zq::db::selectValue(
        tr,
        QStringLiteral(
            "SELECT COUNT(DISTINCT KUUPAEV) FROM PYHAD WHERE KUUPAEV BETWEEN :A AND :L AND RIIGI_KOOD = :R"),
        {{QStringLiteral("A"), start},
         {QStringLiteral("L"), end},
         {QStringLiteral("R"), m_dm.GetFirmaRegulRiigiKood()}});
    return v.toInt();
}

// 8 hours for every working day; a working day before a holiday loses the
// holiday's shortening, and the holiday itself is passed over.
double TCalendar::GetNormTunnid(const QDate& end, const QDate& start) {
    if (!start.isValid() || !end.isValid() || end < start)
        return 0.0;
    QHash<QDate, double> holidays;
    if (m_dm.dbFirma.isAttached()) {
        zq::db::Transaction tr(m_dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(
            tr, QStringLiteral("SELECT KUUPAEV, EELN_TOOP_LYHEM_H FROM PYHAD WHERE KUUPAEV BETWEEN :A AND :L "
                               "AND RIIGI_KOOD = :R"));
        q.setParam(QStringLiteral("A"), start);
        // Reads one day past the end, because a holiday on that day still shortens the last
        // working day of the period.
        q.setParam(QStringLiteral("L"), end.addDays(1));
        q.setParam(QStringLiteral("R"), m_dm.GetFirmaRegulRiigiKood());
        q.open();
        while (q.next()) {
            const auto h = zq::Decimal::fromVariant(q.value(1));
            holidays.insert(q.value(0).toDate(), h ? h->toDouble() : 0.0);
        }
    }
    double hours = 0;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        if (IsNadalavahetus(d) || holidays.contains(d))
            continue;
        hours += 8.0;
        const QDate next = d.addDays(1);
        auto it = holidays.constFind(next);
        if (it != holidays.cend()) {
            // From Monday to Friday with a holiday on Wednesday and a shortening of 3, the days
            // give 8, 8 - 3 = 5, 0, 8 and 8, together 29 hours. A holiday on a Saturday shortens
            // the Friday in the same way.
            hours -= *it;
            d = next; // the holiday itself gives no hours
        }
    }
    return hours;
}

// For jurKood 1 the evening starts at 16:00 and the night at 23:00, for other values at 18:00 and
// 22:00. The night ends at 6:00 for all, on the following day.
QTime TCalendar::GetOhtuAjaAlgus(int jurKood) {
    return jurKood == 1 ? QTime(16, 0) : QTime(18, 0);
}
QTime TCalendar::GetOoAjaAlgus(int jurKood) {
    return jurKood == 1 ? QTime(23, 0) : QTime(22, 0);
}
QTime TCalendar::GetOoAjaLopp(int) {
    return QTime(6, 0);
}

// Qt numbers the days from Monday as 1, so 6 and 7 are Saturday and Sunday. An invalid date is no
// weekend.
bool TCalendar::IsNadalavahetus(const QDate& date) {
    return date.isValid() && date.dayOfWeek() >= 6;
}

} // namespace zq::maindata
