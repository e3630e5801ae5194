/*
 * Defines the column sets of the ledger prints and the helpers that lay out their totals, fonts
 * and pages. The small column functions return lists that joined strings together, and the order
 * of those lists fixes the column indexes other code relies on. The page helpers change the report
 * or band they are given and keep no state of their own.
 */
#include "finance/statements_ui/ledger_print_columns.h"

#include "core/util/translation.h"
#include "ui/report/columnlayout.h"
#include "ui/report/report.h"

namespace zq::statements {

using namespace zq::report;
using zq::ui::TReportColumn;

// These five columns take indexes 0 to 4. Adding or removing one shifts everything joined after
// them, including the amounts that addEntryHeadings picks by index.
std::vector<TReportColumn> entryColumns(const char* typeField, const char* explanationField) {
    return {
        {"KANDE_KUUP", "Kuupäev", widestDate()},
        {"KANDE_NR", "Nr.", widestInteger(7), true},
        {typeField, "Dok. tüüp.", codeSample(10), false, true, codeSample(4)},
        {"DOK_TEG_NR", "-nr.", codeSample(25), false, true, codeSample(9)},
        {explanationField, "Selgitus", codeSample(100), false, true},
    };
}

TReportColumn amountColumn(const char* field, const char* caption) {
    return {field, caption, widestAmount(9), true};
}

TReportColumn subAccountColumn(const char* field) {
    return {field, "Allkonto", widestInteger(7), true};
}

std::vector<TReportColumn> debitCreditBalance() {
    return {amountColumn("D_SUM", "Deebet"), amountColumn("K_SUM", "Kreedit"),
            amountColumn("SALDO", "Saldo")};
}

// Empty parts add nothing and repeated columns are kept, so a column's index is the sum of the
// sizes before it plus its place in its own part.
std::vector<TReportColumn> joined(std::initializer_list<std::vector<TReportColumn>> parts) {
    std::vector<TReportColumn> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::vector<TReportColumn> turnoverColumns() {
    return {amountColumn("ALGSALDO", "Algsaldo"), amountColumn("D_SUM", "Deebetkäive"),
            amountColumn("K_SUM", "Kreeditkäive"), amountColumn("PER_SALDO", "Perioodi saldo"),
            amountColumn("LOPPSALDO", "Lõppsaldo")};
}

// Eleven columns: the code at 0, the presentation currency's amounts at 1 to 5 and the currency's
// own at 6 to 10, in the same order. "WWW" serves as the wide sample for a three-letter code.
std::vector<TReportColumn> currencyTurnoverColumns() {
    return joined(
        {{{"VAL_KOOD", "Val.", QStringLiteral("WWW")}},
         turnoverColumns(),
         {amountColumn("ALGSALDO_VAL", "Algsaldo val."), amountColumn("D_SUM_VAL", "D. käive val."),
          amountColumn("K_SUM_VAL", "K. käive val."), amountColumn("PER_SALDO_VAL", "Per. saldo val."),
          amountColumn("LOPPSALDO_VAL", "Lõppsaldo val.")}});
}

QFont currencyLineFont(const QFont& base) {
    QFont f = base;
    f.setPointSizeF(6);
    return f;
}

// Each place is a column index and a row from 0 to 2, neither of them checked. For example {2, 1}
// puts a label under column 2 on the "Pluss saldod:" row. The labels start blank, and the caller
// fills them through the returned vector.
std::vector<ReportLabel*> addTurnoverTotals(ReportBand& band, const ColumnLayout& layout, size_t nameColumn,
                                            double top, const std::vector<std::pair<size_t, int>>& places) {
    using zq::ui::TfmBaasQReport;
    using zq::util::_;
    // A row is one text line plus a pixel of gap; the labels leave that pixel out of their height
    // so that rows do not touch.
    const double line = TfmBaasQReport::lineHeight(band.font()) + TfmBaasQReport::px(1);
    const ColumnPlace& name = layout.columns[nameColumn];
    const char* rowTitles[] = {"Kokku:", "Pluss saldod:", "Miinus saldod:"};
    for (int r = 0; r < 3; ++r)
        band.addLabel(_(rowTitles[r]),
                      QRectF(name.left, top + r * line, name.width, line - TfmBaasQReport::px(1)));
    std::vector<ReportLabel*> out;
    for (const auto& [column, row] : places) {
        const ColumnPlace& c = layout.columns[column];
        ReportLabel* l =
            band.addLabel(QString(), QRectF(c.left, top + row * line, c.width, line - TfmBaasQReport::px(1)));
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        out.push_back(l);
    }
    // The height covers all three title rows even when places is empty or uses fewer rows.
    band.setHeight(top + 3 * line + TfmBaasQReport::px(2));
    return out;
}

void setUpLedgerPages(Report& report, const QString& title) {
    report.setTitle(title);
    report.setFirstPageHeader(true);
    report.setLastPageFooter(true);
}

void detachDataSources(Report& report) {
    report.setDataSource(nullptr);
    // The band's type is tested first because the static_cast checks nothing itself.
    for (const auto& band : report.bands())
        if (band->type() == BandType::SubDetail)
            static_cast<ReportSubDetail*>(band.get())->setDataSource(nullptr);
}

// Position and width stay as they were; only the font and the height change.
void setRowsCompact(const std::vector<ReportElement*>& fields, const QFont& bandFont) {
    QFont small = bandFont;
    small.setPointSizeF(5);
    for (ReportElement* e : fields) {
        e->setFont(small);
        QRectF g = e->geometry();
        g.setHeight(zq::ui::TfmBaasQReport::px(9));
        e->setGeometry(g);
    }
}

} // namespace zq::statements
