#pragma once

#include "finance/statements_ui/balance_totals.h"
#include "ui/framework/fmbaasqreport.h"

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class QueryDataSet;
} // namespace zq::db

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmLedgerLevels;

// The five amounts of a balance line (ALGSALDO, D_SUM, K_SUM, PER_SALDO,
// LOPPSALDO) on the current row of lines. A line has figures when any of
// them is not 0 (a null reads as 0); it is empty when every one is 0 (a
// null is not 0). No row has no figures and is empty.
bool balanceLineHasFigures(zq::db::DataSet& lines);
bool balanceLineIsEmpty(zq::db::DataSet& lines);

// The journal-entry rows a detail print lists under each balance line: the
// headings, the fields, and the amount fields a currency form renames.
struct TEntryRowFields {
    std::vector<zq::report::ReportElement*> fields;
    zq::report::ColumnLayout layout;
    std::vector<zq::report::ReportDBText*> amounts;
    zq::report::ReportLabel* lbDeebet = nullptr;
    zq::report::ReportLabel* lbKreedit = nullptr;
    zq::report::ReportLabel* lbSaldo = nullptr;

    // The amounts in the rows' own currency, their headings saying so.
    void showCurrencyAmounts();
};

// The currency lines the turnover prints by currency put under each line:
// a band of rows headed by the currency columns' titles.
struct TCurrencyLineBands {
    zq::report::ReportSubDetail* rows = nullptr;
    zq::report::ReportBand* header = nullptr;
    zq::report::ColumnLayout layout;
    std::vector<zq::report::ReportLabel*> titles;
};

// What the trial balance's and the sub-ledger balances' prints share: the
// page in 8 points with the selection in its header, the balance lines of
// the module's header query as the report's rows, and the options the
// window's print dialog sets.
class TfmLedgerBalancePrint : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    ~TfmLedgerBalancePrint() override;

    // Only the current line (with its rows) prints: the report walks nothing.
    void DetachMaster();

    // The compact archive layout.
    bool ArhiiviTrykk = false;
    // Lines without figures print too (the turnover prints).
    bool NaitaNullised = false;
    QString EsitusValuuta;
    TSelectionPrintLabels Captions;

protected:
    // The print on landscape when asked, titled title.
    TfmLedgerBalancePrint(zq::ui::TWindowServices& services, QObject* owner, const QString& title,
                          bool landscape);

    // The report walks header (shown to the designer as name); the
    // presentation currency and the selection's captions come from data,
    // with stateFilter the state-accounting filter's caption.
    void bindHeader(TdmLedgerLevels& data, zq::db::QueryDataSet& header, const QString& name,
                    const QString& stateFilter);
    // The entry rows' headings in band at `top` (px), laid out for the rows
    // of rowBand; the debit, the credit and the balance are the columns 6, 7
    // and 8. Gives the headings' bottom.
    double addEntryHeadings(TEntryRowFields& rows, zq::report::ReportBand& band, double top,
                            const std::vector<zq::ui::TReportColumn>& columns,
                            zq::report::ReportBand& rowBand);
    // The entry rows' fields in band over source. The explanation wraps
    // when `wrap` is set, and grows with its text when `stretch` is set too.
    void addEntryFields(TEntryRowFields& rows, zq::report::ReportBand& band,
                        zq::report::DataSetSource* source, const std::vector<zq::ui::TReportColumn>& columns,
                        bool wrap, bool stretch);
    // The summary band: a rule across, and the totals under the columns of
    // layout, their titles in nameColumn and the opening balance in
    // firstColumn.
    zq::report::ReportBand* addTotalsSummary(const zq::report::ColumnLayout& layout, size_t nameColumn,
                                             size_t firstColumn, const TBalanceTotals& totals);
    // The currency lines' bands, the rows printing when printRows says so.
    TCurrencyLineBands addCurrencyLines(const std::function<void(zq::report::ReportBand&, bool&)>& printRows);
    // The currency rows' fields over source.
    std::vector<zq::report::ReportDBText*> addCurrencyFields(TCurrencyLineBands& bands,
                                                             zq::report::DataSetSource* source);

    std::unique_ptr<zq::report::DataSetSource> m_pais;
};

} // namespace zq::statements
