#pragma once

// What the turnover windows and prints (the trial balance and the
// sub-ledger balances) show alike: the report's totals over its lines, the
// heading's lines of what the report is restricted by, and the totals block
// of the window and of the print.

#include "core/db/decimal.h"

#include <QString>

#include <array>
#include <cstddef>

class QGridLayout;
class QLabel;
class QWidget;

namespace zq::db {
class DataSet;
class QueryDataSet;
} // namespace zq::db
namespace zq::maindata {
class TdmMainData;
}
namespace zq::report {
class ReportBand;
struct ColumnLayout;
} // namespace zq::report

namespace zq::statements {

// The totals of a turnover report: the plus and minus sides of the opening,
// period and closing balances (a zero balance counts on the minus side, and
// the minus sides are kept as positive amounts) and the debit and credit
// turnovers.
struct TBalanceTotals {
    zq::Decimal ASPluss, ASMiinus, PSPluss, PSMiinus, LSPluss, LSMiinus, DSum, KSum;

    zq::Decimal ASKokku() const { return ASPluss - ASMiinus; }
    zq::Decimal PSKokku() const { return PSPluss - PSMiinus; }
    zq::Decimal LSKokku() const { return LSPluss - LSMiinus; }

    // Over every line of lines (ALGSALDO, PER_SALDO, LOPPSALDO, D_SUM,
    // K_SUM); lines is left after its last line.
    static TBalanceTotals OfLines(zq::db::DataSet& lines);
};

// The eleven amounts as the windows and the prints show them: the label's
// name, the amount, its column counted from the opening balance's (opening,
// debit, credit, period, closing) and its row (0 the totals, 1 the plus
// sides, 2 the minus sides).
struct TBalanceAmount {
    const char* name;
    zq::Decimal (*value)(const TBalanceTotals&);
    int column;
    int row;
};
const std::array<TBalanceAmount, 11>& balanceAmounts();

// The heading of a turnover window: a label for each line of what the
// report is restricted by, three a row.
class TSelectionLabels {
public:
    void build(QWidget& parent, QGridLayout& grid);
    // Shows the lines of the restriction the report's query holds; gives the
    // state-accounting filter's caption, which its label shows too.
    QString show(zq::maindata::TdmMainData* dm, zq::db::QueryDataSet& query);

private:
    QLabel *lbKuupaev = nullptr, *lbKonto = nullptr, *lbAllkonto = nullptr, *lbProjekt = nullptr,
           *lbValuuta = nullptr, *lbLeping = nullptr, *lbRiik = nullptr, *lbKMKood = nullptr,
           *lblRRmtpFilt = nullptr, *lbPVKlass = nullptr, *lbOBJKL = nullptr, *lbOMAKAPIT = nullptr,
           *lbTEGEVUSALA = nullptr, *lbEMTAK = nullptr, *lbEsitusVal = nullptr;
};

// The totals block of a turnover window: "Kõik kokku:" and the plus and the
// minus sides under the five headings; the turnovers' headings are the
// window's own.
class TBalanceTotalsLabels {
public:
    void build(QWidget& parent, QGridLayout& grid, const QString& debitHeading, const QString& creditHeading);
    void show(const TBalanceTotals& totals);
    // The period's balance of the whole report, which a trial balance over
    // every row marks when it is not zero.
    QLabel* periodTotal() const;

private:
    std::array<QLabel*, 11> m_labels{};
};

// The totals block of a turnover print (see addTurnoverTotals), the opening
// balance in firstColumn of layout: each label prints its amount of totals
// as the window computed it, not a sum of the printed lines (lines left out
// still count).
void addBalanceTotals(zq::report::ReportBand& band, const zq::report::ColumnLayout& layout, size_t nameColumn,
                      size_t firstColumn, const TBalanceTotals& totals);

} // namespace zq::statements
