/*
 * Builds the parts that balance prints have in common and tests whether a balance line carries any
 * amounts. A derived print binds the header query as the report's rows, then adds entry rows,
 * currency lines and a totals summary to the bands. Headings come before fields, because placing
 * the headings works out the column layout that the fields are then set into. The report holds
 * plain pointers to its data sources, so they are taken from it before this class's own source is
 * destroyed.
 */
#include "finance/statements_ui/ledger_balance_print.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/ledgerlevels.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// Both line tests walk this one list, so they judge a line by the same five amounts.
const char* const BalanceLineAmounts[] = {"ALGSALDO", "D_SUM", "K_SUM", "PER_SALDO", "LOPPSALDO"};

} // namespace

bool balanceLineHasFigures(zq::db::DataSet& lines) {
    if (!lines.isActive() || lines.isEmpty())
        return false;
    const zq::Decimal zero;
    for (const char* name : BalanceLineAmounts)
        if (lines.fieldByName(QString::fromLatin1(name)).asDecimal() != zero)
            return true;
    return false;
}

// Not the exact opposite of balanceLineHasFigures. With four amounts at 0 and one null, both give
// false: the null reads as 0 there, but here it stops the line from counting as empty.
bool balanceLineIsEmpty(zq::db::DataSet& lines) {
    if (!lines.isActive() || lines.isEmpty())
        return true;
    const zq::Decimal zero;
    for (const char* name : BalanceLineAmounts) {
        const zq::db::Field& f = lines.fieldByName(QString::fromLatin1(name));
        if (f.isNull() || f.asDecimal() != zero)
            return false;
    }
    return true;
}

// --- entry rows ---------------------------------------------------------

void TEntryRowFields::showCurrencyAmounts() {
    // The namespace is spelled out because this method's own name hides the free function. The
    // three labels are dereferenced, so addEntryHeadings must have filled them first.
    zq::statements::showCurrencyAmounts(amounts, *lbDeebet, *lbKreedit, *lbSaldo);
}

// --- the print ----------------------------------------------------------

TfmLedgerBalancePrint::TfmLedgerBalancePrint(zq::ui::TWindowServices& services, QObject* owner,
                                             const QString& title, bool landscape)
    : TfmBaasQReport(services, owner) {
    if (landscape)
        SetLandscape();
    // The lines and rows in 8 points: a date, an amount and the two names of
    // a line fit their columns on A4.
    QFont f = QuickRep1.font();
    f.setPointSizeF(8);
    QuickRep1.setFont(f);
    setUpLedgerPages(QuickRep1, title);
}

TfmLedgerBalancePrint::~TfmLedgerBalancePrint() {
    // A destructor's body runs before the members are destroyed, so m_pais still exists while the
    // report lets go of it.
    detachDataSources(QuickRep1);
}

void TfmLedgerBalancePrint::DetachMaster() {
    // Only the report's own source is cleared. Sub-detail bands keep theirs, which is how the
    // current line's rows still print.
    QuickRep1.setDataSource(nullptr);
}

void TfmLedgerBalancePrint::bindHeader(TdmLedgerLevels& data, zq::db::QueryDataSet& header,
                                       const QString& name, const QString& stateFilter) {
    // m_pais owns the source and the report gets only the bare pointer, so m_pais has to live as
    // long as the report reads from it.
    m_pais = std::make_unique<DataSetSource>(header, name);
    QuickRep1.setDataSource(m_pais.get());
    EsitusValuuta = data.param(QStringLiteral("P_ESITUS_VAL")).toString().trimmed();
    PresentationCurrency = EsitusValuuta;
    Captions.write(header, stateFilter);
}

// Fills rows.layout, which addEntryFields reads, so this runs first for the same rows. The columns
// must number at least nine, since labels 6, 7 and 8 are taken without a range check. entryColumns
// gives 0 to 4, one more column takes 5, and debitCreditBalance then lands on 6 to 8.
double TfmLedgerBalancePrint::addEntryHeadings(TEntryRowFields& rows, ReportBand& band, double top,
                                               const std::vector<zq::ui::TReportColumn>& columns,
                                               ReportBand& rowBand) {
    std::vector<ReportLabel*> labels;
    rows.layout = addColumnHeadings(band, top, columns, rowBand, rowBand.font(), &labels);
    rows.lbDeebet = labels[6];
    rows.lbKreedit = labels[7];
    rows.lbSaldo = labels[8];
    return placeRow(labels, top);
}

void TfmLedgerBalancePrint::addEntryFields(TEntryRowFields& rows, ReportBand& band, DataSetSource* source,
                                           const std::vector<zq::ui::TReportColumn>& columns, bool wrap,
                                           bool stretch) {
    for (ReportDBText* t : addColumnFields(band, source, columns, rows.layout)) {
        // Each field is named after its data field, so it can be found by that name.
        t->setName(t->dataField());
        rows.fields.push_back(t);
        const QString name = t->dataField();
        if (name == QLatin1String("D_SUM") || name == QLatin1String("K_SUM") ||
            name == QLatin1String("SALDO"))
            rows.amounts.push_back(t);
        // The match is on the field's name, so an explanation column built over another field gets
        // neither wrapping nor stretching here.
        if (name == QLatin1String("REA_SELGITUS")) {
            t->setWordWrap(wrap);
            // With stretch set but wrap not, stretching is switched off; with stretch not set, the
            // field's own setting stays as it was.
            if (stretch)
                t->setAutoStretch(wrap);
        }
    }
}

ReportBand* TfmLedgerBalancePrint::addTotalsSummary(const ColumnLayout& layout, size_t nameColumn,
                                                    size_t firstColumn, const TBalanceTotals& totals) {
    ReportBand* summary = QuickRep1.addBand(BandType::Summary, QStringLiteral("QRBand3"));
    // The rule starts with an empty rectangle and gets its real place from placePx, in pixels
    // across the page header's width.
    ReportShape* rule = summary->addShape(ShapeKind::HorizontalLine, QRectF());
    placePx(*rule, 0, 0, pageHeaderWidth(), 3);
    addBalanceTotals(*summary, layout, nameColumn, firstColumn, totals);
    return summary;
}

TCurrencyLineBands
TfmLedgerBalancePrint::addCurrencyLines(const std::function<void(ReportBand&, bool&)>& printRows) {
    TCurrencyLineBands bands;
    bands.rows = QuickRep1.addSubDetail(QStringLiteral("qrbValuutaRida"));
    bands.header = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qrbValuutaHeader"));
    bands.rows->setHeaderBand(bands.header);
    bands.rows->beforePrint = printRows;
    // The font is set before the headings are added because the column layout is worked out from
    // bands.rows->font(). Set later, the rows would print in a size the columns were not laid out
    // for.
    bands.rows->setFont(currencyLineFont(QRBand1->font()));
    bands.layout = addColumnHeadings(*bands.header, 0, currencyTurnoverColumns(), *bands.rows,
                                     bands.rows->font(), &bands.titles);
    // The band is at least 13 pixels high and grows when the titles reach further down.
    bands.header->setHeight(std::max(px(13), placeRow(bands.titles, 0)));
    return bands;
}

// Uses the layout that addCurrencyLines left in bands, over the same column list, so fields and
// titles line up.
std::vector<ReportDBText*> TfmLedgerBalancePrint::addCurrencyFields(TCurrencyLineBands& bands,
                                                                    DataSetSource* source) {
    bands.rows->setDataSource(source);
    std::vector<ReportDBText*> fields =
        addColumnFields(*bands.rows, source, currencyTurnoverColumns(), bands.layout);
    for (ReportDBText* t : fields)
        t->setName(t->dataField());
    return fields;
}

} // namespace zq::statements
