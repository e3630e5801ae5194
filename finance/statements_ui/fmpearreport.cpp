/*
 * Prints the general ledger, one band per ledger row. The constructor lays out columns and
 * headings before there is any data; SetData then binds a module's query to the same bands and
 * writes the conditions into the page header. Headings and fields share one column list and one
 * stored layout, which keeps each field under its title. The print switches are kept as members,
 * and SetData applies them again to the fields it has just added.
 */
#include "finance/statements_ui/fmpearreport.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmpearaamat.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ledger/maindata/dates.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The columns of a ledger row and their headings; the account wraps in its
// column, sub-accounts have seven digits.
const std::vector<zq::ui::TReportColumn>& rowColumns() {
    static const std::vector<zq::ui::TReportColumn> columns =
        joined({entryColumns("DOK_TYYP"),
                {{"KONTO_NR", "Konto", zq::report::codeSample(10), false, true, zq::report::codeSample(8)},
                 subAccountColumn("ALLKONTO_NR")},
                debitCreditBalance()});
    return columns;
}

} // namespace

TfmPearReport::TfmPearReport(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmPearReport"));
    setUpLedgerPages(QuickRep1, _("Pearaamat"));
    buildBands();
}

TfmPearReport::~TfmPearReport() {
    // m_rows is destroyed before the base class's QuickRep1, so the report has to let go of the
    // source first.
    detachDataSources(QuickRep1);
}

void TfmPearReport::buildBands() {
    Captions.build(*QRBand1, 10);
    // Ten columns with three amounts: the rows and their headings in 8-point
    // type leave the explanation room to read.
    QFont rows = QRBand2->font();
    rows.setPointSizeF(8);
    QRBand2->setFont(rows);
    m_layout = addColumnHeadings(*QRBand1, 0, rowColumns(), *QRBand2, rows, &m_titles);
    placeHeading();
    QRBand2->beforePrint = [this](ReportBand& band, bool& print) { QRBand2BeforePrint(band, print); };
    // There are no data fields yet, so this only gives the rows their normal height.
    SetArhiiviTrykk(false);
}

void TfmPearReport::SetData(TdmPearaamat* data) {
    if (!data)
        return;
    m_data = data;
    m_rows = std::make_unique<DataSetSource>(*data->quPearaamat, QStringLiteral("quPearaamat"));
    QuickRep1.setDataSource(m_rows.get());
    for (ReportDBText* t : addColumnFields(*QRBand2, m_rows.get(), rowColumns(), m_layout))
        m_dataFields.push_back(t);
    PresentationCurrency = data->param(QStringLiteral("P_ESITUS_VAL")).toString();
    writeHeading(*data);
    SetArhiiviTrykk(ArhiiviTrykk);
    SetStretchExplanations(StretchExplanations);
}

void TfmPearReport::writeHeading(TdmPearaamat& data) {
    Captions.write(*data.quPearaamat, data.RRmtpFilt);
    // The captions have their texts only now, and the number of lines they take depends on those
    // texts, so the column titles and the band height are worked out again.
    placeHeading();
}

// The conditions below the base's own header texts, as many on a line as
// fit, then the column headings.
void TfmPearReport::placeHeading() {
    const double bottom = flowLabels(*QRBand1, pageHeaderContentBottom() + px(2), Captions.lines());
    const double titles = placeRow(m_titles, bottom + px(3));
    QRBand1->setHeight(titles + px(2));
}

void TfmPearReport::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
    QRBand2->setHeight(px(on ? 9 : 13));
    if (on)
        setRowsCompact(m_dataFields, QRBand2->font());
}

void TfmPearReport::SetSelgitusMitmelReal(bool on) {
    SetStretchExplanations(on);
}

void TfmPearReport::QRBand2BeforePrint(ReportBand& band, bool& /*print*/) {
    // Without a module or an open query the type is 0, the same value as before the first row.
    const int rowType = m_data && m_data->quPearaamat->isActive()
                            ? m_data->quPearaamat->value(QStringLiteral("REA_TYYP")).toInt()
                            : 0;
    // Set for every row, so a rule does not carry over to the next one. For entry, entry, totals,
    // only the third row gets the rule; a totals row that follows another kind of row gets none.
    band.frame().top = PrevRowType == TdmPearaamat::KandeRida && rowType == TdmPearaamat::Kokku;
    PrevRowType = rowType;
}

} // namespace zq::statements
