#pragma once

// What the turnover windows and prints (the trial balance and the
// sub-ledger balances) show alike: the report's totals over its lines, the
// heading's lines of what the report is restricted by, and the totals block
// of the window and of the print.

#include "core/db/decimal.h"
#include "finance/statements_ui/filter_captions.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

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
class ReportDBText;
class ReportElement;
class ReportLabel;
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

// Opens a turnover window's lines with their controls off and sums them.
// An empty report is said so and its window (or the window's MDI frame)
// closed: nothing is answered then. On a failure restore runs, the controls
// come back and the failure goes on. Else the controls stay off, so that
// the window places its row before it enables them.
std::optional<TBalanceTotals> openTurnoverLines(QWidget& window, zq::db::QueryDataSet& lines,
                                                const std::function<void()>& restore = {});

// The heading of a turnover window: a label for each line of what the
// report is restricted by, three a row.
class TSelectionLabels {
public:
    void build(QWidget& parent, QGridLayout& grid);
    // Shows the lines of the restriction the report's query holds; gives the
    // state-accounting filter's caption, which its label shows too.
    QString show(zq::maindata::TdmMainData* dm, zq::db::QueryDataSet& query);

private:
    DimensionLabels<QLabel> m_labels;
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

// The heading lines of a turnover print: the period, the account and
// sub-account ranges, the currency, the dimension filters and the
// state-accounting codes, three to a line below the page header's title.
struct TSelectionPrintLabels {
    DimensionLabels<zq::report::ReportLabel> labels;

    // Adds the first count labels to the page header (the last four are the
    // classifier lines a print may leave out); answers where the column
    // headings go (px).
    int build(zq::report::ReportBand& header, int count = 14);
    // The restriction of the report's query, and the state-accounting
    // filter's caption.
    void write(zq::db::QueryDataSet& query, const QString& stateFilter);
    // The labels made, in the heading's order.
    std::vector<zq::report::ReportLabel*> lines() const;
};

// A turnover print's compact archive layout of its elements: 5-point type,
// 9 pixels high; or back to the normal 13 pixels.
void setTurnoverCompact(const std::vector<zq::report::ReportElement*>& fields, bool on);

// A currency print's amounts: the debit, credit and balance fields read the
// amounts in the line's currency, and their headings say so.
void showCurrencyAmounts(const std::vector<zq::report::ReportDBText*>& amounts,
                         zq::report::ReportLabel& debit, zq::report::ReportLabel& credit,
                         zq::report::ReportLabel& balance);

} // namespace zq::statements
