/*
 * Sums the lines of a turnover report and shows the totals and the chosen conditions both in the
 * window and in print. One table, Amounts, gives every total its name, its getter and its place,
 * and the window grid and the print band are both filled from it, so they cannot disagree.
 * openTurnoverLines opens the query and produces the totals, which the label classes and
 * addBalanceTotals then only display. The label classes have to be built before they are shown or
 * written.
 */
#include "finance/statements_ui/balance_totals.h"

#include "core/db/dataset.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/report/band.h"
#include "ui/report/elements.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>

using zq::util::_;

namespace zq::statements {

namespace {

const QString WindowFormat = QStringLiteral("#,##0.00");
const QString PrintFormat = QStringLiteral("### ### ### ##0.00");

// In the prints' order: the totals row, then the plus and the minus sides.
const std::array<TBalanceAmount, 11> Amounts = {{
    {"lbASKokku", [](const TBalanceTotals& t) { return t.ASKokku(); }, 0, 0},
    {"lbDSum", [](const TBalanceTotals& t) { return t.DSum; }, 1, 0},
    {"lbKSum", [](const TBalanceTotals& t) { return t.KSum; }, 2, 0},
    {"lbPSKokku", [](const TBalanceTotals& t) { return t.PSKokku(); }, 3, 0},
    {"lbLSKokku", [](const TBalanceTotals& t) { return t.LSKokku(); }, 4, 0},
    {"lbASPluss", [](const TBalanceTotals& t) { return t.ASPluss; }, 0, 1},
    {"lbPSPluss", [](const TBalanceTotals& t) { return t.PSPluss; }, 3, 1},
    {"lbLSPluss", [](const TBalanceTotals& t) { return t.LSPluss; }, 4, 1},
    {"lbASMiinus", [](const TBalanceTotals& t) { return t.ASMiinus; }, 0, 2},
    {"lbPSMiinus", [](const TBalanceTotals& t) { return t.PSMiinus; }, 3, 2},
    {"lbLSMiinus", [](const TBalanceTotals& t) { return t.LSMiinus; }, 4, 2},
}};
// The index of lbPSKokku in Amounts, which periodTotal() relies on; inserting or moving entries
// above it means changing this number.
constexpr size_t PeriodTotal = 3;

// The parent owns the label, and the object name lets it be found from outside by the name used in
// the tables.
QLabel* namedLabel(QWidget& parent, const char* name) {
    auto* l = new QLabel(&parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Runs through the whole open dataset and leaves it at its end. The field references are fetched
// once and read the current line on every step.
TBalanceTotals TBalanceTotals::OfLines(zq::db::DataSet& lines) {
    TBalanceTotals t;
    const zq::db::Field& alg = lines.fieldByName(QStringLiteral("ALGSALDO"));
    const zq::db::Field& per = lines.fieldByName(QStringLiteral("PER_SALDO"));
    const zq::db::Field& lopp = lines.fieldByName(QStringLiteral("LOPPSALDO"));
    const zq::db::Field& d = lines.fieldByName(QStringLiteral("D_SUM"));
    const zq::db::Field& k = lines.fieldByName(QStringLiteral("K_SUM"));
    const zq::Decimal zero;
    // The minus side is kept as a positive magnitude: balances of 100 and -30 give 100 on the plus
    // side and 30 on the minus side. A zero falls to the minus side and changes nothing.
    const auto side = [&zero](const zq::Decimal& value, zq::Decimal& plus, zq::Decimal& minus) {
        if (value > zero)
            plus += value;
        else
            minus -= value;
    };
    for (lines.first(); !lines.eof(); lines.next()) {
        side(alg.asDecimal(), t.ASPluss, t.ASMiinus);
        side(per.asDecimal(), t.PSPluss, t.PSMiinus);
        side(lopp.asDecimal(), t.LSPluss, t.LSMiinus);
        t.DSum += d.asDecimal();
        t.KSum += k.asDecimal();
    }
    return t;
}

const std::array<TBalanceAmount, 11>& balanceAmounts() {
    return Amounts;
}

// When totals are returned, the dataset's controls are still disabled, and the caller has to
// enable them once its views are ready. In the other two outcomes, an empty result or an
// exception, they are enabled again here.
std::optional<TBalanceTotals> openTurnoverLines(QWidget& window, zq::db::QueryDataSet& lines,
                                                const std::function<void()>& restore) {
    lines.disableControls();
    bool empty = false;
    TBalanceTotals totals;
    // Covers the summing as well as the opening. The restore callback runs while the controls are
    // still disabled, so bound views do not follow its changes, and the exception then goes on to
    // the caller.
    try {
        lines.open();
        empty = lines.isEmpty();
        if (!empty)
            totals = TBalanceTotals::OfLines(lines);
    } catch (...) {
        if (restore)
            restore();
        lines.enableControls();
        throw;
    }
    if (!empty)
        return totals;
    lines.enableControls();
    zq::util::getUserDialogs().Info(_("Antud tingimustele vastab tühi aruanne"), QString());
    // In an MDI area the window sits inside a frame of its own, so the frame is closed in its
    // place. A window standing alone is closed directly.
    if (auto* frame = window.parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        window.close();
    return std::nullopt;
}

void TSelectionLabels::build(QWidget& parent, QGridLayout& grid) {
    int i = 0;
    for (const auto& line : headingLines<QLabel>("lblRRmtpFilt")) {
        QLabel* l = namedLabel(parent, line.name);
        m_labels.*line.label = l;
        // Three labels to a row: the fifth, with i = 4, lands in row 1, column 1.
        grid.addWidget(l, i / 3, i % 3);
        ++i;
    }
}

QString TSelectionLabels::show(zq::maindata::TdmMainData* dm, zq::db::QueryDataSet& query) {
    showDimensionCaptions(m_labels, query, [](QLabel& l, const QString& text) { l.setText(text); });
    const QString filter = stateAccountingFilterCaption(dm, query);
    // Needs the label made by build. The text is also returned, so the caller can give the same
    // caption to the print's write without working it out again.
    m_labels.stateFilter->setText(filter);
    return filter;
}

void TBalanceTotalsLabels::build(QWidget& parent, QGridLayout& grid, const QString& debitHeading,
                                 const QString& creditHeading) {
    grid.addWidget(new QLabel(_("Kõik kokku:"), &parent), 1, 0);
    grid.addWidget(new QLabel(_("Kokku pluss - saldod:"), &parent), 2, 0);
    grid.addWidget(new QLabel(_("Kokku miinus - saldod:"), &parent), 3, 0);
    // The order must match the column numbers in Amounts, where 1 is debit and 2 is credit.
    const QString heads[] = {_("Algsaldo"), debitHeading, creditHeading, _("Per. saldo"), _("Lõppsaldo")};
    for (int c = 0; c < 5; ++c)
        grid.addWidget(new QLabel(heads[c], &parent), 0, c + 1, Qt::AlignRight);
    for (size_t i = 0; i < Amounts.size(); ++i) {
        m_labels[i] = namedLabel(parent, Amounts[i].name);
        m_labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Row 0 holds the headings and column 0 the row names, hence the shift by one: lbPSMiinus
        // at column 3, row 2 goes to grid row 3, column 4.
        grid.addWidget(m_labels[i], Amounts[i].row + 1, Amounts[i].column + 1);
    }
}

void TBalanceTotalsLabels::show(const TBalanceTotals& totals) {
    for (size_t i = 0; i < Amounts.size(); ++i)
        m_labels[i]->setText(zq::db::formatNumber(WindowFormat, Amounts[i].value(totals)));
}

QLabel* TBalanceTotalsLabels::periodTotal() const {
    return m_labels[PeriodTotal];
}

void addBalanceTotals(zq::report::ReportBand& band, const zq::report::ColumnLayout& layout, size_t nameColumn,
                      size_t firstColumn, const TBalanceTotals& totals) {
    std::vector<std::pair<size_t, int>> places;
    // The totals occupy five successive layout columns from firstColumn on. With firstColumn 2,
    // lbLSPluss at column 4 comes under layout column 6.
    for (const TBalanceAmount& a : Amounts)
        places.emplace_back(firstColumn + size_t(a.column), a.row);
    const std::vector<zq::report::ReportLabel*> labels =
        addTurnoverTotals(band, layout, nameColumn, zq::ui::TfmBaasQReport::px(4), places);
    // Relies on the labels coming back in the order of places, which is the order of Amounts.
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setName(QString::fromLatin1(Amounts[i].name));
        const auto value = Amounts[i].value;
        // The text is made at print time from a reference to totals, so that object must live as
        // long as the band can print, and later changes to it appear in the print.
        labels[i]->onPrint = [&totals, value](zq::report::ReportElement&, QString& text) {
            text = zq::db::formatNumber(PrintFormat, value(totals));
        };
    }
}

int TSelectionPrintLabels::build(zq::report::ReportBand& header, int count) {
    constexpr int top = 50;
    const auto lines = headingLines<zq::report::ReportLabel>();
    // The presentation currency is the page header's own line.
    count = std::clamp(count, 0, int(lines.size()) - 1);
    for (int i = 0; i < count; ++i) {
        auto* l = header.add<zq::report::ReportLabel>();
        l->setName(QString::fromLatin1(lines[i].name));
        l->setGeometry(zq::ui::TfmBaasQReport::px((i % 3) * 240),
                       zq::ui::TfmBaasQReport::px(top + (i / 3) * 14), zq::ui::TfmBaasQReport::px(236),
                       zq::ui::TfmBaasQReport::px(13));
        labels.*lines[i].label = l;
    }
    // The height below the last started row, in the same unscaled units as top and not passed
    // through px: no labels give 50, three give 64 and four give 78.
    return top + ((count + 2) / 3) * 14;
}

void TSelectionPrintLabels::write(zq::db::QueryDataSet& query, const QString& stateFilter) {
    showDimensionCaptions(labels, query,
                          [](zq::report::ReportLabel& l, const QString& text) { l.setCaption(text); });
    // The label is missing when build was asked for too few lines to reach it.
    if (labels.stateFilter)
        labels.stateFilter->setCaption(stateFilter);
}

// Returns only the labels that build created, in the order of the heading table.
std::vector<zq::report::ReportLabel*> TSelectionPrintLabels::lines() const {
    std::vector<zq::report::ReportLabel*> made;
    for (const auto& line : headingLines<zq::report::ReportLabel>())
        if (zq::report::ReportLabel* l = labels.*line.label)
            made.push_back(l);
    return made;
}

// Switching off does not restore saved values: the font falls back through resetFont and the
// height becomes 13 whatever it was before. Repeated calls with the same flag give the same
// result.
void setTurnoverCompact(const std::vector<zq::report::ReportElement*>& fields, bool on) {
    for (zq::report::ReportElement* e : fields) {
        if (on) {
            QFont f = e->font();
            f.setPointSizeF(5);
            e->setFont(f);
        } else {
            e->resetFont();
        }
        QRectF g = e->geometry();
        g.setHeight(zq::ui::TfmBaasQReport::px(on ? 9 : 13));
        e->setGeometry(g);
    }
}

// Points the amount fields at their _VAL counterparts, which the dataset must then contain. Fields
// bound to other columns stay as they are, and a second call finds nothing left to rename. There
// is no way back to the first columns here.
void showCurrencyAmounts(const std::vector<zq::report::ReportDBText*>& amounts,
                         zq::report::ReportLabel& debit, zq::report::ReportLabel& credit,
                         zq::report::ReportLabel& balance) {
    const struct {
        const char* from;
        const char* to;
    } renames[] = {{"D_SUM", "D_SUM_VAL"}, {"K_SUM", "K_SUM_VAL"}, {"SALDO", "SALDO_VAL"}};
    for (zq::report::ReportDBText* t : amounts)
        for (const auto& r : renames)
            if (t->dataField() == QLatin1String(r.from)) {
                t->setDataField(QString::fromLatin1(r.to));
                break;
            }
    debit.setCaption(_("Deebet val."));
    credit.setCaption(_("Kreedit val."));
    balance.setCaption(_("Saldo val."));
}

} // namespace zq::statements
