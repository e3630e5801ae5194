/*
 * Prints the trial balance as one line per account with the report totals, and a wider form that
 * adds each account's currency rows. The constructors lay out bands and headings; SetData then
 * binds the module's queries and puts the fields on the same column layout. While a report runs,
 * the controls of one query are switched off so that its followers stay still, and after-print,
 * after-preview or the destructor switches them on again. The currency form chooses a different
 * query for this through quietQuery.
 */
#include "finance/statements_ui/fmkaibmikkoond.h"

#include "core/db/dataset.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmkaibmik.h"
#include "finance/statements_ui/balance_totals.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ui/report/datasetsource.h"

#include <QCoreApplication>

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The account line and its headings, with the widest values its fields
// hold: the account and its name wrap, amounts below a thousand million.
const std::vector<zq::ui::TReportColumn>& accountColumns() {
    // Built on the first call and shared afterwards. The headings and the fields both take their
    // columns from here, so they match m_layout index by index.
    static const std::vector<zq::ui::TReportColumn> columns = joined(
        {{{"KONTO_NR", "Konto nr.", zq::report::codeSample(10), false, true, zq::report::codeSample(8)},
          {"KONTO_NIMI", "Konto nimetus", zq::report::codeSample(60), false, true}},
         turnoverColumns()});
    return columns;
}

} // namespace

// --- summary print ------------------------------------------------------

TfmKaibmikKoond::TfmKaibmikKoond(zq::ui::TWindowServices& services, QObject* owner)
    : TfmKaibmikKoond(services, owner, false) {}

TfmKaibmikKoond::TfmKaibmikKoond(zq::ui::TWindowServices& services, QObject* owner, bool landscape)
    : TfmLedgerBalancePrint(services, owner, _("Käibmik"), landscape) {
    setObjectName(QStringLiteral("fmKaibmikKoond"));
    // The captions come first because their height is where the column headings start; the band
    // then ends 3 units below the lowest heading.
    const int titles = Captions.build(*QRBand1);
    std::vector<ReportLabel*> labels;
    m_layout = addColumnHeadings(*QRBand1, px(titles), accountColumns(), *QRBand2, QRBand2->font(), &labels);
    QRBand1->setHeight(placeRow(labels, px(titles)) + px(3));
    QRBand2->beforePrint = [this](ReportBand& band, bool& print) { QRBand2BeforePrint(band, print); };
    QRBand2->setHeight(px(13));
    QuickRep1.beforePrint = [this](Report&, bool&) { QuickRep1BeforePrint(); };
    // After-print and after-preview share one handler. If both fire, the second call finds
    // m_disabledHere cleared and does nothing.
    QuickRep1.afterPrint = [this](Report&) { QuickRep1AfterPrint(); };
    QuickRep1.afterPreview = [this](Report&) { QuickRep1AfterPrint(); };

    QRBand3 = addTotalsSummary(m_layout, 1, 2, Totals);
}

TfmKaibmikKoond::~TfmKaibmikKoond() {
    // A print that ended without its after-print (an error, a PDF) leaves
    // nothing switched off.
    if (!QCoreApplication::closingDown())
        QuickRep1AfterPrint();
}

zq::db::DataSet* TfmKaibmikKoond::quietQuery() const {
    return m_data ? m_data->quKaibmikPais : nullptr;
}

// Leaves the query alone when its controls are already off. m_disabledHere then stays false, so
// QuickRep1AfterPrint does not switch on what another caller switched off.
void TfmKaibmikKoond::QuickRep1BeforePrint() {
    zq::db::DataSet* q = quietQuery();
    if (!q || q->controlsDisabled() || m_disabledHere)
        return;
    q->disableControls();
    m_disabledHere = true;
}

void TfmKaibmikKoond::QuickRep1AfterPrint() {
    if (!m_disabledHere)
        return;
    // Cleared before enabling, so each disableControls of this print is matched by at most one
    // enableControls, however many of the end handlers run.
    m_disabledHere = false;
    if (zq::db::DataSet* q = quietQuery())
        q->enableControls();
}

void TfmKaibmikKoond::SetData(TdmKaibmik* data) {
    m_data = data;
    if (!data)
        return;
    bindHeader(*data, *data->quKaibmikPais, QStringLiteral("quKaibmikPais"), data->RRmtpFilt);
    for (ReportDBText* t : addColumnFields(*QRBand2, m_pais.get(), accountColumns(), m_layout)) {
        t->setName(t->dataField());
        if (t->dataField() == QLatin1String("KONTO_NIMI"))
            m_kontoNimi = t;
        m_accountFields.push_back(t);
    }
    // The archive flag may have been set before the fields existed, so it is applied again now.
    // The call is virtual: in the currency form it reaches the override while m_valFields is still
    // empty.
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmKaibmikKoond::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
    setTurnoverCompact(m_accountFields, on);
    QRBand2->setHeight(px(on ? 9 : 13));
}

// Takes effect on the account name only after SetData has created that field. Wrapping and
// stretching go together, so a long name makes the row higher.
void TfmKaibmikKoond::SetSelgitusMitmelReal(bool on) {
    SetStretchExplanations(on);
    if (m_kontoNimi) {
        m_kontoNimi->setWordWrap(on);
        m_kontoNimi->setAutoStretch(on);
    }
}

// Without a module the row counts as empty.
bool TfmKaibmikKoond::IsRowEmpty() {
    return !m_data || balanceLineIsEmpty(*m_data->quKaibmikPais);
}

void TfmKaibmikKoond::QRBand2BeforePrint(ReportBand&, bool& print) {
    // With NaitaNullised off, an account whose amounts are all 0 gives false || !true, so its line
    // is skipped; with it on, the same line prints.
    print = NaitaNullised || !IsRowEmpty();
}

// --- summary print by currency ------------------------------------------

TfmKaibmikKoondVal::TfmKaibmikKoondVal(zq::ui::TWindowServices& services, QObject* owner)
    : TfmKaibmikKoond(services, owner, true) {
    setObjectName(QStringLiteral("fmKaibmikKoondVal"));
    QRBand2->frame().top = true;
    QRBand2->frame().bottom = true;
    // Titles and rows share one condition, so an account never gets currency titles without rows
    // under them.
    const auto printRows = [this](ReportBand& band, bool& print) { qrbValuutaRidaBeforePrint(band, print); };
    m_valBands = addCurrencyLines(printRows);
    qrbValuutaRida = m_valBands.rows;
    qrbValuutaHeader = m_valBands.header;
    qrbValuutaHeader->beforePrint = printRows;
    qrbValuutaRida->setHeight(px(13));
    m_valTitles.assign(m_valBands.titles.begin(), m_valBands.titles.end());
}

// The call has to be made here, while the virtual quietQuery still resolves to the currency query.
// It clears m_disabledHere, so the base destructor's own call returns at once.
TfmKaibmikKoondVal::~TfmKaibmikKoondVal() {
    // The base's destructor no longer knows this form's quiet query.
    if (!QCoreApplication::closingDown())
        QuickRep1AfterPrint();
}

zq::db::DataSet* TfmKaibmikKoondVal::quietQuery() const {
    auto* val = dynamic_cast<TdmKaibmikVal*>(m_data);
    return val ? val->quKaibmikVal : nullptr;
}

void TfmKaibmikKoondVal::SetData(TdmKaibmik* data) {
    TfmKaibmikKoond::SetData(data);
    auto* val = dynamic_cast<TdmKaibmikVal*>(data);
    if (!val)
        return;
    m_val = std::make_unique<DataSetSource>(*val->quKaibmikVal, QStringLiteral("quKaibmikVal"));
    for (ReportDBText* t : addCurrencyFields(m_valBands, m_val.get()))
        m_valFields.push_back(t);
    // The base already applied the flag, but before the currency fields were made; this second
    // pass reaches them.
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmKaibmikKoondVal::SetArhiiviTrykk(bool on) {
    TfmKaibmikKoond::SetArhiiviTrykk(on);
    if (!qrbValuutaRida)
        return;
    if (on) {
        setTurnoverCompact(m_valFields, true);
        setTurnoverCompact(m_valTitles, true);
    }
    qrbValuutaRida->setHeight(px(on ? 9 : 13));
}

void TfmKaibmikKoondVal::qrbValuutaRidaBeforePrint(ReportBand&, bool& print) {
    auto* val = dynamic_cast<TdmKaibmikVal*>(m_data);
    // Nothing prints under an account when the module is not the currency one, or when its
    // currency query is closed or has no rows.
    print = val && val->quKaibmikVal->isActive() && !val->quKaibmikVal->isEmpty();
}

} // namespace zq::statements
