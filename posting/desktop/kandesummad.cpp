// The accrual computation: the entry's rows spread over periods.
#include "posting/desktop/kandesummad.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"

#include <algorithm>

using zq::util::_;
using zq::util::EZQError;
using zq::util::RoundBank;

namespace zq::posting {

namespace {

double num(zq::db::DataSet& rows, const char* name) {
    return rows.fieldByName(QString::fromLatin1(name)).asFloat();
}

int whole(zq::db::DataSet& rows, const char* name) {
    return rows.fieldByName(QString::fromLatin1(name)).asInteger();
}

QDate lastOfMonth(const QDate& d) {
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// Goes through day 1 of the month, so 31 January gives 1 February.
QDate firstOfNextMonth(const QDate& d) {
    return QDate(d.year(), d.month(), 1).addMonths(1);
}

// A running day count: the difference of two of them is the number of days between the dates, also
// across months and years.
int dayNumber(const QDate& d) {
    return static_cast<int>(d.toJulianDay());
}

} // namespace

// The period sums are later computed from D_SUM_VAL and K_SUM_VAL; Amount only serves to pick the
// preselected and the balancing row. The currency code is trimmed because it is compared with a
// trimmed base currency.
clKandeSumma::clKandeSumma(zq::db::DataSet& rows) {
    D_SUM_VAL = num(rows, "D_SUM_VAL");
    K_SUM_VAL = num(rows, "K_SUM_VAL");
    VAL_KOOD = rows.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
    KONTO_NR = rows.fieldByName(QStringLiteral("KONTO_NR")).asString().trimmed();
    ALLKONTO_NR = whole(rows, "ALLKONTO_NR");
    PROJEKT_ID = whole(rows, "PROJEKT_ID");
    LEPING_ID = whole(rows, "LEPING_ID");
    const double d = num(rows, "D_SUM");
    Amount = d != 0 ? d : num(rows, "K_SUM");
}

// Walks the whole dataset with its controls disabled. Both ways out call restore, so the caller's
// row and the controls come back before an error leaves the constructor.
vKandeSummad::vKandeSummad(zq::db::DataSet& rows, bool preselect, const QString& baseCurrency)
    : TDyn_mas<clKandeSumma*>(true) {
    const zq::db::Bookmark here = rows.bookmark();
    rows.disableControls();
    const auto restore = [&] {
        if (rows.bookmarkValid(here))
            rows.gotoBookmark(here);
        rows.enableControls();
    };
    try {
        rows.first();
        // The first row is read before the end is tested: an entry without
        // rows gives one empty row, which no base currency matches.
        do {
            Add(rows.isEmpty() ? new clKandeSumma() : new clKandeSumma(rows));
            rows.next();
        } while (!rows.eof());
        checkAndPreselect(preselect, baseCurrency);
    } catch (...) {
        Clear();
        restore();
        throw;
    }
    restore();
}

// An empty vector gets one empty row, to behave as an empty dataset does. The rows belong to the
// list from Add on, also when the currency check throws.
vKandeSummad::vKandeSummad(std::vector<clKandeSumma*> rows, bool preselect, const QString& baseCurrency)
    : TDyn_mas<clKandeSumma*>(true) {
    for (clKandeSumma* r : rows)
        Add(r);
    if (IsEmpty())
        Add(new clKandeSumma());
    try {
        checkAndPreselect(preselect, baseCurrency);
    } catch (...) {
        Clear();
        throw;
    }
}

// The currency check covers every row and comes before any mark is set. Preselection marks the
// largest positive Amount, the first one on a tie: of 100, 250 and 250 the second row is marked.
// With no positive Amount nothing is marked.
void vKandeSummad::checkAndPreselect(bool preselect, const QString& baseCurrency) {
    const QString base = baseCurrency.trimmed();
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->VAL_KOOD != base)
            throw EZQError(_("Ajatamiskandeid saab teha ainult põhivaluutas"));
    if (!preselect)
        return;
    clKandeSumma* largest = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Amount > 0 && (!largest || Get(i)->Amount > largest->Amount))
            largest = Get(i);
    if (largest)
        largest->SourceMark = true;
}

// Must run before each Start, because Start does not clear the accrued sums and the last period
// subtracts them. The balancing row is the unmarked row with the smallest Amount, sign included,
// and the first on a tie: of 50, -20 and 30 it is -20.
void vKandeSummad::PrepareSums() {
    m_balancingRow = nullptr;
    m_started = false;
    for (int i = 0; i < Count(); ++i) {
        clKandeSumma* r = Get(i);
        if (r->frame)
            r->SourceMark = r->frame->IsSourceMarked();
        r->PeriodDebit = r->PeriodCredit = r->AccruedDebit = r->AccruedCredit = 0;
        r->BalancingMark = false;
        if (!r->SourceMark && (!m_balancingRow || r->Amount < m_balancingRow->Amount))
            m_balancingRow = r;
    }
    if (!m_balancingRow)
        throw EZQError(_("Ei leidnud tasakaalustamiseks sobivat summat"));
    m_balancingRow->BalancingMark = true;
}

// Counts the marks as they stand now and changes nothing, so it can be asked before PrepareSums.
// Answer 2 is the case in which PrepareSums would throw; an empty list answers 1.
int vKandeSummad::CheckSourceMarks() const {
    int marked = 0;
    for (int i = 0; i < Count(); ++i) {
        const clKandeSumma* r = Get(i);
        if (r->frame ? r->frame->IsSourceMarked() : r->SourceMark)
            ++marked;
    }
    if (marked == 0)
        return 1;
    return marked == Count() ? 2 : 0;
}

// Computes the first period at once, so the caller uses its sums before calling Next. An unknown
// algorithm throws from StepPeriod while m_started is still false, and Next then answers false.
bool vKandeSummad::Start(const QDate& startDate, const QDate& endDate, int algorithm) {
    m_startDate = startDate;
    m_endDate = endDate;
    m_algorithm = algorithm;
    m_started = false;
    if (!startDate.isValid() || !endDate.isValid() || endDate <= startDate)
        return false;
    // At least 1 after the test above, so the share never divides by zero.
    m_totalDays = static_cast<int>(startDate.daysTo(endDate));
    m_startDay = static_cast<quint16>(startDate.day());
    m_currentDate = algorithm == 3 ? lastOfMonth(startDate) : startDate;
    StepPeriod();
    ComputePeriodSums();
    m_started = true;
    return true;
}

// Answering false leaves the last period's dates and sums in place.
bool vKandeSummad::Next() {
    if (!m_started || m_lastPeriod)
        return false;
    m_currentDate = m_nextDate;
    StepPeriod();
    ComputePeriodSums();
    return true;
}

// Sets the next date, the last-period flag and the day count from the current date.
// ComputePeriodSums needs the last two, so this runs before it.
void vKandeSummad::StepPeriod() {
    const QDate& cur = m_currentDate;
    switch (m_algorithm) {
    case 1: {
        const QDate month = QDate(cur.year(), cur.month(), 1).addMonths(1);
        // Uses the day of the start date, not of the current one, so a short month does not shift
        // the later dates: 31 January, 28 February, 31 March.
        m_nextDate = QDate(month.year(), month.month(), std::min<int>(m_startDay, month.daysInMonth()));
        m_lastPeriod = m_nextDate >= m_endDate;
        m_periodDays = dayNumber(m_nextDate) - dayNumber(cur);
        break;
    }
    case 2:
        m_nextDate = firstOfNextMonth(cur);
        m_lastPeriod = cur.year() == m_endDate.year() && cur.month() == m_endDate.month();
        // Both ends count: from 10 to 31 January is 22 days.
        m_periodDays = std::min(dayNumber(m_endDate), dayNumber(lastOfMonth(cur))) - dayNumber(cur) + 1;
        break;
    case 3: {
        const QDate nextLast = lastOfMonth(firstOfNextMonth(cur));
        // Periods are dated at month ends, the final one at the end date: for an end of 20 March,
        // 28 February is followed by 20 March.
        m_nextDate = nextLast > m_endDate ? m_endDate : nextLast;
        m_lastPeriod = cur >= m_endDate;
        m_periodDays = dayNumber(cur) -
                       std::max(dayNumber(m_startDate), dayNumber(QDate(cur.year(), cur.month(), 1))) + 1;
        break;
    }
    case 4:
        m_nextDate = cur.addDays(1);
        // The end day gets a period of its own: 1 to 3 March makes three periods.
        m_lastPeriod = m_nextDate > m_endDate;
        m_periodDays = 1;
        break;
    default:
        throw EZQError(_("Ootamatu algoritmi väärtus"));
    }
}

void vKandeSummad::ComputePeriodSums() {
    m_periodTotalD = m_periodTotalK = 0;
    // The last period needs no share, so Share() then still gives the earlier value.
    if (!m_lastPeriod)
        m_share = double(m_periodDays) / double(m_totalDays);
    const auto book = [this](clKandeSumma* r) {
        m_periodTotalD += r->PeriodDebit;
        m_periodTotalK += r->PeriodCredit;
        r->AccruedDebit += r->PeriodDebit;
        r->AccruedCredit += r->PeriodCredit;
    };
    for (int i = 0; i < Count(); ++i) {
        clKandeSumma* r = Get(i);
        if (r->BalancingMark)
            continue;
        // The last period takes what is left, so rounding cannot lose a cent: 100.00 with a share
        // of 31/59 gives 52.54 first and 47.46 last.
        if (m_lastPeriod) {
            r->PeriodDebit = RoundBank(r->D_SUM_VAL - r->AccruedDebit);
            r->PeriodCredit = RoundBank(r->K_SUM_VAL - r->AccruedCredit);
        } else {
            r->PeriodDebit = RoundBank(r->D_SUM_VAL * m_share);
            r->PeriodCredit = RoundBank(r->K_SUM_VAL * m_share);
        }
        book(r);
    }
    // Runs after the loop because it needs the totals of all other rows. The row's own amounts are
    // not read: with 52.54 debit and no credit booked, it gets 52.54 credit. Booking it as well
    // makes both period totals equal.
    if (clKandeSumma* b = m_balancingRow) {
        // A difference of whole cents needs no rounding of its own; RoundBank
        // only drops the binary noise of the sums, so that equal totals give
        // zeros and not a stray 1e-17.
        const double diff = RoundBank(m_periodTotalD - m_periodTotalK);
        b->PeriodDebit = diff < 0 ? -diff : 0;
        b->PeriodCredit = diff > 0 ? diff : 0;
        book(b);
    }
}

} // namespace zq::posting
