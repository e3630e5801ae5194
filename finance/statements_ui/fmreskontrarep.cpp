/*
 * Prints sub-ledger balances from the module's own queries, as a detail print or a turnover print,
 * each with a variant by currency. Constructors create the bands and headings, SetData adds the
 * fields bound to data, and callbacks decide during printing which bands appear. Each SetData
 * calls its base class first, because the base prepares the sources that the later bindings use.
 * The callbacks read the current record of the queries, so the module has to live as long as the
 * print runs. The turnover print also marks the module as printing and clears that mark at the
 * end.
 */
#include "finance/statements_ui/fmreskontrarep.h"

#include "core/db/dataset.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmreskontra.h"
#include "finance/statements_ui/balance_totals.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ledger/maindata/dates.h"
#include "ui/report/datasetsource.h"

#include <QCoreApplication>

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The rows of the detail print and the sub-account line of the turnover
// prints with their titles and the widest values their fields hold (as
// the general ledger's).
const std::vector<zq::ui::TReportColumn>& readColumns() {
    // Built once and used twice, for the headings in the constructor and for the fields in
    // SetData, so that titles and values stay in the same order.
    static const std::vector<zq::ui::TReportColumn> columns =
        joined({entryColumns("DOK_TYYP_NIMI"),
                {{"MAKSE_KUUP", "Maksta", zq::report::widestDate()}},
                debitCreditBalance()});
    return columns;
}

const std::vector<zq::ui::TReportColumn>& lineColumns() {
    // m_lineLayout is computed from this list, and SetData passes both together to place the
    // fields. A column added here therefore gets its heading and its field at once.
    static const std::vector<zq::ui::TReportColumn> columns =
        joined({{{"P_KONTO", "Konto", zq::report::codeSample(10), false, true, zq::report::codeSample(6)},
                 subAccountColumn("P_AK"),
                 {"ALLKONTO_NIMI", "Allkonto nimetus", zq::report::codeSample(60), false, true}},
                turnoverColumns()});
    return columns;
}

} // namespace

// --- shared -------------------------------------------------------------

TfmReskontraPrint::TfmReskontraPrint(zq::ui::TWindowServices& services, QObject* owner, const QString& title,
                                     bool landscape)
    : TfmLedgerBalancePrint(services, owner, title, landscape) {}

TfmReskontraPrint::~TfmReskontraPrint() = default;

void TfmReskontraPrint::SetData(TdmReskontra* data) {
    // Null is stored too, and the callbacks that can run without data test for it.
    m_data = data;
    if (!data)
        return;
    m_read = std::make_unique<DataSetSource>(*data->quResRead, QStringLiteral("quResRead"));
    // Only a currency module has quResVal. For any other module m_val stays null, which the
    // currency prints take as the sign that there is nothing more to bind.
    if (auto* val = dynamic_cast<TdmReskontraVal*>(data))
        m_val = std::make_unique<DataSetSource>(*val->quResVal, QStringLiteral("quResVal"));
    bindHeader(*data, *data->quResPais, QStringLiteral("quResPais"), data->RRmtpFiltTekst);
}

void TfmReskontraPrint::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
}

void TfmReskontraPrint::SetSelgitusMitmelReal(bool on) {
    SetStretchExplanations(on);
}

void TfmReskontraPrint::setBandHeight(ReportBand& band, bool compact) {
    band.setHeight(px(compact ? 9 : 13));
}

// Needs a module, and answers for whatever record quResPais stands on at the moment.
bool TfmReskontraPrint::lineHasFigures() const {
    return balanceLineHasFigures(*m_data->quResPais);
}

// --- detail print -------------------------------------------------------

TfmResDetRep::TfmResDetRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmReskontraPrint(services, owner, _("Reskontro"), false) {
    setObjectName(QStringLiteral("fmResDetRep"));
    const int titles = Captions.build(*QRBand1, 10);
    QRBand1->setHeight(addEntryHeadings(m_entries, *QRBand1, px(titles), readColumns(), *QRBand2) + px(3));
    QRBand2->setName(QStringLiteral("QRBand2"));
    // The line and its rows ask the same question about the same current record, so a line without
    // figures disappears together with its rows.
    QRBand2->beforePrint = [this](ReportBand&, bool& print) { print = lineHasFigures(); };
    qrbRead = QuickRep1.addSubDetail(QStringLiteral("qrbRead"));
    qrbRead->beforePrint = [this](ReportBand&, bool& print) { print = lineHasFigures(); };
    // The summary band holds nothing but a rule, which closes the print below the last row.
    QRBand3 = QuickRep1.addBand(BandType::Summary, QStringLiteral("QRBand3"));
    ReportShape* rule = QRBand3->addShape(ShapeKind::HorizontalLine, QRectF());
    placePx(*rule, 0, 0, pageHeaderWidth(), 3);
    QRBand3->setHeight(px(4));
    setBandHeight(*QRBand2, false);
    setBandHeight(*qrbRead, false);
}

TfmResDetRep::~TfmResDetRep() = default;

// The parts of the account line are created here and not in the constructor, because their texts
// need m_pais, which is bound by the base call.
void TfmResDetRep::SetData(TdmReskontra* data) {
    TfmReskontraPrint::SetData(data);
    if (!data)
        return;
    // The line in bold: the account and the sub-account with their names,
    // which wrap within their room.
    QFont bold = QRBand2->font();
    bold.setBold(true);
    // The widths are measured in bold, since the parts print in bold; measured in the normal font,
    // the samples could come out too narrow.
    const ColumnLayout line = layoutColumns({{.widest = _("Konto:")},
                                             {.widest = codeSample(10), .wraps = true},
                                             {.widest = codeSample(60), .wraps = true},
                                             {.widest = _("Allkonto:")},
                                             {.widest = widestInteger(7)},
                                             {.widest = codeSample(60), .wraps = true}},
                                            bold, bold, QRBand2->width(), px(4));
    // Entries match the six columns above one to one by index, so a change in one list needs the
    // same change in the other. An entry has either a fixed label or a field name; the other
    // pointer is null.
    const struct {
        const char* label;
        const char* field;
        bool right;
    } parts[] = {{"Konto:", nullptr, false},     {nullptr, "P_KONTO", false},
                 {nullptr, "KONTO_NIMI", false}, {"Allkonto:", nullptr, false},
                 {nullptr, "P_AK", true},        {nullptr, "ALLKONTO_NIMI", false}};
    for (size_t i = 0; i < std::size(parts); ++i) {
        const QRectF box(line.columns[i].left, 0, line.columns[i].width, px(13));
        ReportElement* e = parts[i].label
                               ? static_cast<ReportElement*>(QRBand2->addLabel(_(parts[i].label), box))
                               : QRBand2->addDBText(m_pais.get(), QString::fromLatin1(parts[i].field), box);
        e->setFont(bold);
        // Entry 4, P_AK, is a number and is set to the right on a single line. Entry 2,
        // KONTO_NIMI, has a field but is not set to the right, so it wraps and grows. Entries 0
        // and 3 are labels and only get the font.
        if (parts[i].right)
            e->setAlignment(Qt::AlignRight | Qt::AlignTop);
        else if (parts[i].field) {
            e->setWordWrap(true);
            e->setAutoStretch(true);
        }
    }
    qrbRead->setDataSource(m_read.get());
    addEntryFields(m_entries, *qrbRead, m_read.get(), readColumns(), StretchExplanations, false);
    // The switch may have been set before these fields existed, so the stored value is applied
    // again now that they do.
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmResDetRep::SetArhiiviTrykk(bool on) {
    TfmReskontraPrint::SetArhiiviTrykk(on);
    // Set: the rows in the compact font and height; not set: as they are.
    if (!on)
        return;
    setTurnoverCompact(m_entries.fields, true);
    setBandHeight(*qrbRead, true);
}

void TfmResDetRep::setForcedPageBreak(bool on) {
    QRBand2->setForceNewPage(on);
}

// --- detail print by currency -------------------------------------------

TfmResDetRepVal::TfmResDetRepVal(zq::ui::TWindowServices& services, QObject* owner)
    : TfmResDetRep(services, owner) {
    setObjectName(QStringLiteral("fmResDetRepVal"));
    // Between a line and its rows, one band per currency of the line: a thin
    // rule across and under it the currency's label, so that the rows come
    // grouped by currency.
    qrbValuutaHead = QuickRep1.addSubDetail(QStringLiteral("qrbValuutaHead"));
    qrbValuutaHead->setHeight(px(14));
    QRShape1 = qrbValuutaHead->addShape(ShapeKind::HorizontalLine, QRectF());
    QRShape1->setName(QStringLiteral("QRShape1"));
    placePx(*QRShape1, 0, 0, pageHeaderWidth(), 1);
    qrlValuutaTahis = qrbValuutaHead->addLabel(QString(), QRectF());
    qrlValuutaTahis->setName(QStringLiteral("qrlValuutaTahis"));
    placePx(*qrlValuutaTahis, 0, 1, 200, 13);
    QFont f = qrlValuutaTahis->font();
    f.setFamily(QStringLiteral("Arial"));
    f.setPointSizeF(7);
    qrlValuutaTahis->setFont(f);
    qrlValuutaTahis->setAutoSize(true);
    qrlValuutaTahis->setTransparent(true);
    // The label is created empty; its text is worked out at print time, when the current currency
    // is known.
    qrlValuutaTahis->onPrint = [this](ReportElement& e, QString& text) { qrlValuutaTahisPrint(e, text); };
    qrbValuutaHead->beforePrint = [this](ReportBand& band, bool& print) {
        qrbValuutaHeadBeforePrint(band, print);
    };
    // The rows hang under the currency band and no longer directly under the account line, so they
    // are printed once for each currency, after its heading.
    qrbRead->setMaster(qrbValuutaHead);
    SummadValuutas = false;
}

TfmResDetRepVal::~TfmResDetRepVal() = default;

void TfmResDetRepVal::SetData(TdmReskontra* data) {
    TfmResDetRep::SetData(data);
    // Without a currency source the band stays unbound, and the rest works as in the plain detail
    // print.
    if (!data || !m_val)
        return;
    qrbValuutaHead->setDataSource(m_val.get());
}

// Changes the amount columns and, through the flag, the wording of the currency label, so that the
// label says which amounts are shown.
void TfmResDetRepVal::SetSummadValuutas() {
    m_entries.showCurrencyAmounts();
    SummadValuutas = true;
}

void TfmResDetRepVal::qrbValuutaHeadBeforePrint(ReportBand& band, bool& print) {
    // Cleared each time a currency band comes up, so that every group may write its label once.
    ValuutaTahisTrykitud = false;
    // The cast is unchecked: a module given to this print must be a TdmReskontraVal. A null module
    // passes through it and is caught by the test below.
    auto* val = static_cast<TdmReskontraVal*>(m_data);
    print = val && val->quResVal->isActive() && !val->quResVal->isEmpty() && lineHasFigures();
    if (print) {
        // The rule was placed with the page header's width; here it takes the actual width of the
        // band being printed.
        QRectF g = QRShape1->geometry();
        g.setWidth(band.width());
        QRShape1->setGeometry(g);
    }
}

// Writes the label the first time it is printed in a group and blanks it after that. With amounts
// in the transaction currency and VAL_KOOD "USD " the text is "USD tehinguvaluutas"; otherwise,
// with EsitusValuuta "EUR", it is "EUR põhivaluutas". The flag then makes a repeat within the same
// group come out empty.
void TfmResDetRepVal::qrlValuutaTahisPrint(ReportElement&, QString& text) {
    if (ValuutaTahisTrykitud) {
        text.clear();
        return;
    }
    auto* val = static_cast<TdmReskontraVal*>(m_data);
    if (SummadValuutas)
        text = val->quResVal->value(QStringLiteral("VAL_KOOD")).toString().trimmed() + _(" tehinguvaluutas");
    else
        text = EsitusValuuta + _(" põhivaluutas");
    ValuutaTahisTrykitud = true;
}

// --- turnover print -----------------------------------------------------

TfmReskRep::TfmReskRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmReskRep(services, owner, false) {}

TfmReskRep::TfmReskRep(zq::ui::TWindowServices& services, QObject* owner, bool landscape)
    : TfmReskontraPrint(services, owner, _("Reskontra"), landscape) {
    setObjectName(QStringLiteral("fmReskRep"));
    const int titles = Captions.build(*QRBand1);
    QFont small = QRBand2->font();
    small.setPointSizeF(7);
    std::vector<ReportLabel*> labels;
    m_lineLayout = addColumnHeadings(*QRBand1, px(titles), lineColumns(), *QRBand2, small, &labels);
    QRBand1->setHeight(placeRow(labels, px(titles)) + px(3));
    QRBand2->setName(QStringLiteral("QRBand2"));
    // Five zeros make an empty line, which is printed only with NaitaNullised. A line with four
    // zeros and a null does not count as empty and is printed either way, whereas lineHasFigures
    // reads that null as 0.
    QRBand2->beforePrint = [this](ReportBand&, bool& print) { print = NaitaNullised || !IsRowEmpty(); };
    QuickRep1.beforePrint = [this](Report&, bool&) {
        // Walking the lines reads no rows meanwhile.
        if (m_data)
            m_data->setTrykkimisel(true);
    };
    // Printing and previewing both end here. Should both events come, the second call only repeats
    // the same reset.
    QuickRep1.afterPrint = [this](Report&) { endSummaryPrint(); };
    QuickRep1.afterPreview = [this](Report&) { endSummaryPrint(); };

    // Totals still has its initial values here; the window's fillTotals assigns it after the
    // report has been constructed.
    QRBand3 = addTotalsSummary(m_lineLayout, 2, 3, Totals);
}

TfmReskRep::~TfmReskRep() {
    // A report destroyed in the middle of printing would leave the module marked as printing, so
    // the mark is cleared here. While the application is shutting down the module is left alone.
    if (m_data && m_data->Trykkimisel && !QCoreApplication::closingDown())
        endSummaryPrint();
}

void TfmReskRep::endSummaryPrint() {
    if (!m_data)
        return;
    // The mark is cleared before the cursor moves, so that the move to the first line makes the
    // rows follow again. If the report has no data source, the cursor stays where it is.
    m_data->setTrykkimisel(false);
    if (QuickRep1.dataSource() && m_data->quResPais->isActive())
        m_data->quResPais->first();
}

void TfmReskRep::SetData(TdmReskontra* data) {
    TfmReskontraPrint::SetData(data);
    if (!data)
        return;
    // The account name is printed in the group's heading, so the lines below need only the account
    // number and the sub-account.
    qrgKonto = QuickRep1.addGroup(QStringLiteral("qrgKonto"), QStringLiteral("P_KONTO"));
    qrgKonto->setHeight(px(15));
    m_kontoNimi = qrgKonto->addDBText(m_pais.get(), QStringLiteral("KONTO_NIMI"), QRectF());
    placePx(*m_kontoNimi, 0, 1, 400, 13);
    QFont bold = m_kontoNimi->font();
    bold.setBold(true);
    m_kontoNimi->setFont(bold);
    for (ReportDBText* t : addColumnFields(*QRBand2, m_pais.get(), lineColumns(), m_lineLayout)) {
        t->setName(t->dataField());
        m_lineFields.push_back(t);
        // Remembered because SetSelgitusMitmelReal later switches wrapping on this one field of
        // the line.
        if (t->dataField() == QLatin1String("ALLKONTO_NIMI"))
            m_allkontoNimi = t;
    }
    SetArhiiviTrykk(ArhiiviTrykk);
}

bool TfmReskRep::IsRowEmpty() const {
    return balanceLineIsEmpty(*m_data->quResPais);
}

void TfmReskRep::SetArhiiviTrykk(bool on) {
    TfmReskontraPrint::SetArhiiviTrykk(on);
    // Both states are passed on to the fields here, unlike the detail print, where switching off
    // leaves the rows as they are.
    setTurnoverCompact(m_lineFields, on);
    setBandHeight(*QRBand2, on);
}

void TfmReskRep::SetSelgitusMitmelReal(bool on) {
    TfmReskontraPrint::SetSelgitusMitmelReal(on);
    for (ReportElement* e :
         {static_cast<ReportElement*>(m_kontoNimi), static_cast<ReportElement*>(m_allkontoNimi)})
        if (e) {
            e->setWordWrap(on);
            e->setAutoStretch(on);
        }
}

// --- turnover print by currency -----------------------------------------

TfmReskRepVal::TfmReskRepVal(zq::ui::TWindowServices& services, QObject* owner)
    : TfmReskRep(services, owner, true) {
    setObjectName(QStringLiteral("fmReskRepVal"));
    // A rule over each line, clear of its texts.
    QRBand2->frame().top = true;
    // The currency lines appear only under a line for which quResVal is open and has records. As
    // in the detail print, the module must be a TdmReskontraVal.
    m_valBands = addCurrencyLines([this](ReportBand&, bool& print) {
        auto* val = static_cast<TdmReskontraVal*>(m_data);
        print = val && val->quResVal->isActive() && !val->quResVal->isEmpty();
    });
    qrbValuutaRida = m_valBands.rows;
    qrbValuutaHeader = m_valBands.header;
    // The currency titles join the list of fields, so that the compact font reaches the headings
    // as well as the values.
    m_valFields.assign(m_valBands.titles.begin(), m_valBands.titles.end());
}

TfmReskRepVal::~TfmReskRepVal() = default;

void TfmReskRepVal::SetData(TdmReskontra* data) {
    TfmReskRep::SetData(data);
    if (!data || !m_val)
        return;
    for (ReportDBText* t : addCurrencyFields(m_valBands, m_val.get()))
        m_valFields.push_back(t);
    // The base SetData has already called this virtual method, but before the currency fields were
    // added; the second call brings them into the chosen layout.
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmReskRepVal::SetArhiiviTrykk(bool on) {
    TfmReskRep::SetArhiiviTrykk(on);
    if (!qrbValuutaRida)
        return;
    // Fonts change only when the compact layout is switched on, while the height below follows the
    // switch both ways.
    if (on)
        setTurnoverCompact(m_valFields, true);
    setBandHeight(*qrbValuutaRida, on);
}

} // namespace zq::statements
