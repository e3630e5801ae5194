/*
 * Matches an account's invoices with its payments in list order, splitting amounts where they
 * differ, and turns the result into table rows, ageing sums and totals. SettleAccount reads each
 * list through its own cursor and applies the smaller open amount until one side runs out; what
 * remains on the other side is then booked as prepaid or unpaid. Interest is rounded row by row,
 * so its total equals the rows shown. Nothing here sorts, so both lists must come in date order.
 */
#include "finance/subledger/settlement.h"

#include "ledger/maindata/dates.h"

#include <algorithm>

namespace zq::subledger {

namespace {

// A cursor over one of the two movement lists: the amount still to settle
// and the row it comes from (none after the last).
class MovementCursor {
public:
    explicit MovementCursor(const std::vector<ReskLiikumine>& rows)
        : m_rows(rows) {}
    // Takes the next row: its amount, or 0 and no current row at the end.
    zq::Decimal take() {
        ++m_index;
        return current() ? current()->SUMMA : zq::Decimal();
    }
    const ReskLiikumine* current() const {
        // Null before the first take() as well as after the last row; SettleAccount uses the first
        // case to tell an opening remainder from a listed movement.
        if (m_index < 0 || m_index >= int(m_rows.size()))
            return nullptr;
        return &m_rows[std::size_t(m_index)];
    }

private:
    // Held by reference, so the list must outlive the cursor.
    const std::vector<ReskLiikumine>& m_rows;
    int m_index = -1;
};

ReskLiikumiseRida copyRow(ReaTyyp type, const ReskLiikumine& src) {
    ReskLiikumiseRida row;
    row.REA_TYYP = type;
    row.HEAD_ID = src.HEAD_ID;
    row.REA_ID = src.REA_ID;
    row.SELGITUS = src.SELGITUS;
    row.RES_KUUP = src.RES_KUUP;
    row.DOK_KUUP = src.DOK_KUUP;
    row.DOK_SUMMA = src.SUMMA;
    row.DOK_TYYP = src.DOK_TYYP;
    row.DOK_TEG_NR = src.DOK_TEG_NR.trimmed().isEmpty() ? QString() : src.DOK_TEG_NR;
    row.KANDE_NR = src.KANDE_NR;
    return row;
}

ReskLiikumiseRida totalRow(ReaTyyp type, const QString& caption, const zq::Decimal& amount) {
    ReskLiikumiseRida row;
    row.REA_TYYP = type;
    row.SELGITUS = caption;
    row.DOK_SUMMA = amount;
    return row;
}

// Late interest of an amount for the days: rate x (days x amount) x 0.01.
zq::Decimal interest(const zq::Decimal& rate, int days, const zq::Decimal& amount) {
    // At 0.05 percent a day, 10 days on 200.00 give 0.05 x 2000 x 0.01 = 1.00.
    return RoundCent(rate * (zq::Decimal::fromInt(days) * amount) * zq::Decimal(1, 2));
}

const zq::Decimal kZero;

} // namespace

zq::Decimal RoundCent(const zq::Decimal& value) {
    return value.rescaled(2);
}

std::vector<ReskLiikumiseRida> SettleAccount(const SettlementInput& input, VaheVoladMass& intervals,
                                             SettlementTotals& totals) {
    std::vector<ReskLiikumiseRida> out;
    intervals.ClearSummad();
    totals = SettlementTotals{};
    zq::Decimal arve, makse, volg, ettemaks, viivis;
    // Only the net of the earlier movements is carried in: 300 requested and 120 paid open as an
    // invoice remainder of 180.
    const zq::Decimal opening = RoundCent(input.kysitudEnne - input.makstudEnne);
    if (opening > kZero)
        arve = opening;
    else if (opening < kZero)
        makse = -opening;
    QDate dueDate;
    MovementCursor inv(input.kysimised);
    MovementCursor pay(input.maksmised);

    for (;;) {
        // Noted before take() refills arve, so an invoice met by several payments gets its Arve
        // row once.
        const bool newInvoice = arve <= kZero;
        if (arve <= kZero) {
            arve = inv.take();
        }
        if (makse <= kZero) {
            makse = pay.take();
        }
        // Checked before a row is written, so an invoice that finds no payment left gets a
        // Tasumata row but no Arve row.
        if ((arve <= kZero && !inv.current()) || (makse <= kZero && !pay.current()))
            break;
        if (newInvoice && inv.current()) {
            out.push_back(copyRow(ReaTyyp::Arve, *inv.current()));
            dueDate = inv.current()->RES_KUUP;
        }
        // The smaller amount goes to zero, so each pass uses up at least one side: invoice 100
        // against payment 60 leaves 40 open and reads the next payment. A negative invoice acts as
        // a credit: -20 against 50 raises the payment to 70.
        const zq::Decimal covered = std::min(arve, makse);
        arve -= covered;
        makse -= covered;
        // An opening prepayment covers without a payment row of its own.
        ReskLiikumiseRida row;
        row.REA_TYYP = ReaTyyp::Katmine;
        if (pay.current())
            row = copyRow(ReaTyyp::Katmine, *pay.current());
        row.KATTEKS = covered;
        row.ARVE_SALDO = arve;
        row.MAKSE_SALDO = makse;
        // dueDate is still invalid while an opening debt is being covered, so that part gets
        // neither days nor interest.
        if (dueDate.isValid() && pay.current() && pay.current()->RES_KUUP.isValid()) {
            const int days = int(dueDate.daysTo(pay.current()->RES_KUUP));
            if (days > 0) {
                row.PAEVI = days;
                if (input.viivisega) {
                    row.VIIVIS = interest(input.viiviseMaar, days, covered);
                    viivis += *row.VIIVIS;
                }
            }
        }
        out.push_back(std::move(row));
    }
    // An opening remainder no row absorbed counts in the totals without a
    // row of its own; the list it stands before is then still unread.
    while (makse > kZero || pay.current()) {
        if (pay.current()) {
            ReskLiikumiseRida row = copyRow(ReaTyyp::Ettemaks, *pay.current());
            row.MAKSE_SALDO = makse;
            out.push_back(std::move(row));
        }
        ettemaks += makse;
        volg -= makse;
        makse = pay.take();
    }
    while (arve > kZero || inv.current()) {
        int days = 0;
        if (inv.current()) {
            ReskLiikumiseRida row = copyRow(ReaTyyp::Tasumata, *inv.current());
            row.ARVE_SALDO = arve;
            if (inv.current()->RES_KUUP.isValid() && input.loppKuupaev.isValid())
                days = int(inv.current()->RES_KUUP.daysTo(input.loppKuupaev));
            if (days > 0) {
                row.PAEVI = days;
                if (input.viivisega) {
                    // The open part bears interest up to the end date, covered parts only up to
                    // their payment: 40 left of 100, 30 days overdue at 0.1, gives 1.20.
                    row.VIIVIS = interest(input.viiviseMaar, days, arve);
                    viivis += *row.VIIVIS;
                }
            }
            out.push_back(std::move(row));
        }
        intervals.AddSumma(days, arve);
        volg += arve;
        arve = inv.take();
    }

    // Remainders of 100 and -100 in different intervals net to zero, and then no interval rows are
    // written.
    if (!volg.isZero()) {
        for (int i = 0; i < intervals.count(); ++i) {
            const TVaheVolad& item = intervals.at(i);
            if (!item.Summa.isZero())
                out.push_back(totalRow(ReaTyyp::Vahemik,
                                       zq::ledger::AgingIntervalCaption(item.PaeviAlates, item.PaeviKuni),
                                       item.Summa));
        }
    }
    // A zero debt still gets its row, a negative one does not.
    if (volg >= kZero)
        out.push_back(totalRow(ReaTyyp::Tasumata, QStringLiteral("Võlg kokku"), volg));
    out.push_back(totalRow(ReaTyyp::ViivisKokku, QStringLiteral("Viivis kokku"), viivis));
    if (ettemaks > kZero)
        out.push_back(totalRow(ReaTyyp::Ettemaks, QStringLiteral("Ettemaks kokku"), ettemaks));
    totals.volg = volg;
    totals.ettemaks = ettemaks;
    totals.viivis = viivis;
    return out;
}

} // namespace zq::subledger
