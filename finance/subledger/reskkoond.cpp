/*
 * Accumulates a head row's totals over its accounts, in rows told apart by kind and day range.
 * Rebuild lays out the rows, ClearSaldod empties their sums, and Add finds the row for each amount
 * and sums into it. Add needs the same interval bounds that Rebuild was given, since an amount
 * without a matching row is dropped.
 */
#include "finance/subledger/reskkoond.h"

#include "ledger/maindata/dates.h"

namespace zq::subledger {

namespace {

KoondRida makeRow(int reaLiik, const QString& caption, int from = 0, int to = 0) {
    KoondRida row;
    row.REA_LIIK = reaLiik;
    row.SELGITUS = caption;
    row.PAEVI_ALATES = from;
    row.PAEVI_KUNI = to;
    return row;
}

void addTo(KoondRida* row, const zq::Decimal& amount) {
    // An empty SALDO counts as 0, so 100 and then 50 give 150, while a row nothing was added to
    // stays empty and not 0.
    if (row)
        row->SALDO = row->SALDO.value_or(zq::Decimal()) + amount;
}

} // namespace

void ReskKoond::Rebuild(const VaheVoladMass& intervals) {
    m_rows.clear();
    m_rows.push_back(makeRow(5, QStringLiteral("Ettemaksud kokku")));
    m_rows.push_back(makeRow(4, QStringLiteral("Võlad kokku")));
    m_rows.push_back(makeRow(7, QStringLiteral("Viivised kokku")));
    for (int i = 0; i < intervals.count(); ++i) {
        const TVaheVolad& item = intervals.at(i);
        m_rows.push_back(makeRow(6, zq::ledger::AgingIntervalCaption(item.PaeviAlates, item.PaeviKuni),
                                 item.PaeviAlates, item.PaeviKuni));
    }
}

void ReskKoond::ClearSaldod() {
    for (KoondRida& row : m_rows)
        row.SALDO.reset();
}

KoondRida* ReskKoond::find(int reaLiik, int from, int to) {
    for (KoondRida& row : m_rows) {
        if (row.REA_LIIK == reaLiik && row.PAEVI_ALATES == from && row.PAEVI_KUNI == to)
            return &row;
    }
    return nullptr;
}

void ReskKoond::Add(const SettlementTotals& totals, const VaheVoladMass& intervals) {
    const zq::Decimal zero;
    if (totals.viivis > zero)
        addTo(find(7), totals.viivis);
    // Net debt may be negative, so unlike interest and prepayments it is tested for non-zero: 100
    // and then -30 leave 70.
    if (!totals.volg.isZero())
        addTo(find(4), totals.volg);
    if (totals.ettemaks > zero)
        addTo(find(5), totals.ettemaks);
    for (int i = 0; i < intervals.count(); ++i) {
        const TVaheVolad& item = intervals.at(i);
        if (!item.Summa.isZero())
            addTo(find(6, item.PaeviAlates, item.PaeviKuni), item.Summa);
    }
}

} // namespace zq::subledger
