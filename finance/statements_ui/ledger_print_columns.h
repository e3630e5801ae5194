#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <utility>
#include <vector>

namespace zq::statements {

// The columns the ledger prints share, with the widest values their fields
// hold: dates, entry numbers of seven digits, document types and numbers
// and explanations as texts that wrap in their column, amounts below a
// thousand million.

// Date, entry number, document type (from typeField) and number, and the
// explanation (from explanationField).
std::vector<zq::ui::TReportColumn> entryColumns(const char* typeField,
                                                const char* explanationField = "REA_SELGITUS");
zq::ui::TReportColumn amountColumn(const char* field, const char* caption);
// A sub-account number of seven digits.
zq::ui::TReportColumn subAccountColumn(const char* field);
// Debit, credit and the running balance of entry rows.
std::vector<zq::ui::TReportColumn> debitCreditBalance();
// The columns joined in order.
std::vector<zq::ui::TReportColumn> joined(std::initializer_list<std::vector<zq::ui::TReportColumn>> parts);
// Opening balance, debit and credit turnover, the period's balance and the
// closing balance.
std::vector<zq::ui::TReportColumn> turnoverColumns();
// The currency lines of the currency prints: the currency's code, then the
// turnover columns in the presentation currency and in the currency's own.
// Ten amount columns do not fit across portrait A4 at the 6-point type these
// lines print in: the currency prints go landscape.
std::vector<zq::ui::TReportColumn> currencyTurnoverColumns();
// The 6-point type of the currency lines.
QFont currencyLineFont(const QFont& base);

// The totals block of a turnover print: the row titles "Kokku:", "Pluss
// saldod:" and "Miinus saldod:" in the name column, a line of the band's
// font each, and a right-aligned label for each total at its column and
// row, `top` millimetres down; gives the labels in the order of `places`
// and sets the band's height.
std::vector<zq::report::ReportLabel*> addTurnoverTotals(zq::report::ReportBand& band,
                                                        const zq::report::ColumnLayout& layout,
                                                        size_t nameColumn, double top,
                                                        const std::vector<std::pair<size_t, int>>& places);

// The pages of a ledger print: titled title, the page header on the first
// page and the page footer on the last too.
void setUpLedgerPages(zq::report::Report& report, const QString& title);
// The report and its sub-detail bands let go of their data sources (before
// the sources go).
void detachDataSources(zq::report::Report& report);
// The compact archive layout of a ledger print's row fields: bandFont in 5
// points, 9 pixels high.
void setRowsCompact(const std::vector<zq::report::ReportElement*>& fields, const QFont& bandFont);

} // namespace zq::statements
