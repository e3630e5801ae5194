/*
 * Builds a printed report from a data module: a page header with the filter, nested detail bands
 * and a summary. The constructor creates only empty header labels; SetData fills them, then adds
 * the bands the module's Show flags ask for and binds each to a query of the module. The column
 * lists fix both the headings and the fields under them, and the summary places its amounts by the
 * column positions of the head lines. PrintCurrentLineOnly undoes a binding made by SetData, so it
 * has to come after it.
 */
#include "finance/statements_ui/qrkmaruanne.h"

#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmkmaruanne.h"
#include "finance/statements_ui/kmaru_captions.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

using zq::ui::TReportColumn;

// Codes and names wrap within their columns; amounts below a thousand
// million, a currency code of three letters.
const QString CurrencyCode = QStringLiteral("WWW");

// Pairs fields[i] with captions[i]. Neither array is checked for length, so count must not exceed
// the shorter one.
std::vector<TReportColumn> amounts(const char* const* fields, const char* const* captions, int count) {
    std::vector<TReportColumn> out;
    for (int i = 0; i < count; ++i)
        out.push_back(amountColumn(fields[i], captions[i]));
    return out;
}

// The order is shared with the summary: SetData writes its opening, debit, credit, period and
// closing totals by position, so a field moved here needs its total moved too.
const char* const TurnoverFields[] = {"A_SALDO", "D_SUM", "K_SUM", "P_SALDO", "L_SALDO"};
const char* const TurnoverTitles[] = {"Algsaldo", "D. käibed", "K. käibed", "Per. saldo", "Lõppsaldo"};

// Two text columns come before the amounts, so A_SALDO is column 2 and L_SALDO column 6. The
// totals in SetData count on that offset.
std::vector<TReportColumn> headColumns() {
    return joined({{{"PAIS_KOOD", "Kood", codeSample(10), false, true, codeSample(4)},
                    {"NIMI", "Nimi", codeSample(60), false, true}},
                   amounts(TurnoverFields, TurnoverTitles, 5)});
}

std::vector<TReportColumn> accountColumns() {
    return joined({{{"KONTO_NR", "Nr", codeSample(10), false, true, codeSample(6)},
                    {"KONTO_NIMI", "Nimi", codeSample(60), false, true}},
                   amounts(TurnoverFields, TurnoverTitles, 5)});
}

// One code column, the five turnover fields and then their _VAL counterparts: eleven columns,
// against seven in the head and account bands.
std::vector<TReportColumn> currencyColumns() {
    const char* const fields[] = {"A_SALDO_VAL", "D_SUM_VAL", "K_SUM_VAL", "P_SALDO_VAL", "L_SALDO_VAL"};
    const char* const titles[] = {"Algsaldo VAL", "D. käibed VAL", "K. käibed VAL", "Per. saldo VAL",
                                  "Lõppsaldo VAL"};
    return joined({{{"VAL_KOOD", "Kood", CurrencyCode}},
                   amounts(TurnoverFields, TurnoverTitles, 5),
                   amounts(fields, titles, 5)});
}

// SetData calls this twice, for the headings and for the fields, and takes the third field as the
// explanation. If REA_SELGITUS moves, the index there must follow, or the wrapping switch acts on
// another column.
std::vector<TReportColumn> rowColumns() {
    return joined({{{"KANDE_KUUP", "Kuup.", widestDate()},
                    {"KANDE_NR", "Nr.", widestInteger(7), true},
                    {"REA_SELGITUS", "Selgitus", codeSample(100), false, true},
                    {"KONTO_NR", "Konto", codeSample(10), false, true, codeSample(6)},
                    {"ALLKONTO_NR", "Allk.", widestInteger(7), true},
                    amountColumn("D_SUM", "D. sum."),
                    amountColumn("K_SUM", "K. sum."),
                    amountColumn("SALDO", "Saldo"),
                    {"VAL_KOOD", "Val.", CurrencyCode},
                    amountColumn("D_SUM_VAL", "D. Val."),
                    amountColumn("K_SUM_VAL", "K. Val")}});
}

// The rule takes the band's width at the moment of the call, which is why SetData turns the page
// to landscape before it draws any.
void line(ReportBand& band, double top) {
    band.addShape(ShapeKind::HorizontalLine, QRectF(0, top, band.width(), TqrKMAruanne::px(1)));
}

// Changes the size on a copy; the band keeps its own font until the caller sets the result.
QFont fontOf(const ReportBand& band, double pointPx) {
    QFont f = band.font();
    f.setPointSizeF(TqrKMAruanne::pxFont(pointPx));
    return f;
}

} // namespace

// The detail bands wait for SetData, since which of them exist depends on the module.
TqrKMAruanne::TqrKMAruanne(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("qrKMAruanne"));
    QuickRep1.setFirstPageHeader(true);
    QuickRep1.setLastPageFooter(true);
    buildHeading();
}

// The data sources are members of this class and go before the base's QuickRep1, so the report and
// its sub-details must let go of them first. A sub-detail is null when SetData has not run or its
// Show flag was off.
TqrKMAruanne::~TqrKMAruanne() {
    QuickRep1.setDataSource(nullptr);
    for (ReportSubDetail* s : {sbKontod, sbValuutad, subKanderead})
        if (s)
            s->setDataSource(nullptr);
}

// Each entry pairs the address of a label member with its object name, so one loop creates the
// label, names it and stores the pointer.
void TqrKMAruanne::buildHeading() {
    const struct {
        ReportLabel** label;
        const char* name;
    } labels[] = {{&lbKuupaev, "lbKuupaev"},     {&lbRahavood, "lbRahavood"},
                  {&lbPVKlass, "lbPVKlass"},     {&lbOkklObklTaklEMTAKFilt, "lbOkklObklTaklEMTAKFilt"},
                  {&lbKontod, "lbKontod"},       {&lbAllkontod, "lbAllkontod"},
                  {&lbRRmtpFilt, "lbRRmtpFilt"}, {&lbProjekt, "lbProjekt"},
                  {&lbLeping, "lbLeping"},       {&lbValuuta, "lbValuuta"},
                  {&lbKMKood, "lbKMKood"},       {&lbRiik, "lbRiik"}};
    QFont f = QRBand1->font();
    f.setPointSizeF(pxFont(11));
    for (const auto& l : labels) {
        ReportLabel* label = QRBand1->add<ReportLabel>();
        label->setName(QString::fromLatin1(l.name));
        label->setFont(f);
        *l.label = label;
    }
    // A height for the header while it has no texts; writeHeading replaces it once the labels have
    // flowed.
    QRBand1->setHeight(pageHeaderContentBottom() + px(3));
}

// Null or the module already bound changes nothing. The title, filter texts, Show flags and totals
// are read here once, so the module must have them ready before the call. The module is not owned.
void TqrKMAruanne::SetData(TdmKMAruanne* data) {
    if (!data || data == m_data)
        return;
    m_data = data;
    QuickRep1.setTitle(data->Title);
    PresentationCurrency = data->PresentationCurrency;
    writeHeading(*data);

    // A block of a band: a rule, the column headings, a rule and the values,
    // in the band's font; the rules follow the headings' height.
    const auto block = [this](ReportBand& band, DataSetSource* source,
                              const std::vector<TReportColumn>& columns, double pointPx) {
        // The font goes first because the line height and the headings are measured with it.
        band.setFont(fontOf(band, pointPx));
        band.setHeight(lineHeight(band.font()));
        std::vector<ReportLabel*> titles;
        const ColumnLayout layout = addColumnHeadings(band, px(1), columns, band, band.font(), &titles);
        const double below = placeRow(titles, px(1));
        line(band, 0);
        line(band, below + px(1));
        std::vector<ReportDBText*> made = addColumnFields(band, source, columns, layout);
        // The fields are moved down below the headings. With the headings ending at y, the second
        // rule lies at y + 1 px, the values start at y + 3 px and the band ends one pixel after a
        // line of text.
        for (ReportDBText* t : made) {
            QRectF g = t->geometry();
            g.moveTop(below + px(3));
            t->setGeometry(g);
        }
        band.setHeight(below + px(3) + lineHeight(band.font()) + px(1));
        return std::make_pair(layout, made);
    };

    // Ten amount columns of the currencies do not fit across portrait A4.
    if (data->ShowCurrencies)
        SetLandscape();

    // The head lines.
    m_pais = std::make_unique<DataSetSource>(*data->quAruPais, QStringLiteral("quAruPais"));
    QuickRep1.setDataSource(m_pais.get());
    const ColumnLayout headLayout = block(*QRBand2, m_pais.get(), headColumns(), 11).first;

    // The innermost band so far, under which the next one is nested. With accounts and currencies
    // the chain is head, accounts, currencies, rows; with neither it stays null and the rows hang
    // directly below the head line.
    ReportSubDetail* master = nullptr;
    if (data->ShowAccounts) {
        m_kontod = std::make_unique<DataSetSource>(*data->quKontod, QStringLiteral("quKontod"));
        sbKontod = QuickRep1.addSubDetail(QStringLiteral("sbKontod"));
        sbKontod->setDataSource(m_kontod.get());
        block(*sbKontod, m_kontod.get(), accountColumns(), 9);
        master = sbKontod;
    }
    if (data->ShowCurrencies) {
        m_valuutad = std::make_unique<DataSetSource>(*data->quValuutad, QStringLiteral("quValuutad"));
        sbValuutad = QuickRep1.addSubDetail(QStringLiteral("sbValuutad"), master);
        sbValuutad->setDataSource(m_valuutad.get());
        block(*sbValuutad, m_valuutad.get(), currencyColumns(), 9);
        master = sbValuutad;
    }
    // The entry rows, with their header and footer even when there are none.
    m_read = std::make_unique<DataSetSource>(*data->quKandeRead, QStringLiteral("quKandeRead"));
    subKanderead = QuickRep1.addSubDetail(QStringLiteral("subKanderead"), master);
    subKanderead->setDataSource(m_read.get());
    subKanderead->setPrintIfEmpty(true);
    subKanderead->setFont(fontOf(*subKanderead, 8));
    subKanderead->setHeight(lineHeight(subKanderead->font()));
    // The row headings get a band of their own, unlike those of the blocks above, so they are not
    // repeated with each entry row.
    ReportBand* header = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbKandereadHeader"));
    header->setFont(subKanderead->font());
    std::vector<ReportLabel*> rowTitles;
    // The labels go into the header, but the layout is worked out for the row band as well and
    // reused for its fields, which keeps values under their headings.
    const ColumnLayout rowLayout =
        addColumnHeadings(*header, px(1), rowColumns(), *subKanderead, header->font(), &rowTitles);
    const double titlesBottom = placeRow(rowTitles, px(1));
    line(*header, 0);
    line(*header, titlesBottom + px(1));
    header->setHeight(titlesBottom + px(2));
    subKanderead->setHeaderBand(header);
    ReportBand* footer = QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("qbKandereadFooter"));
    line(*footer, px(0.5));
    footer->setHeight(px(2));
    subKanderead->setFooterBand(footer);
    std::vector<ReportDBText*> rows = addColumnFields(*subKanderead, m_read.get(), rowColumns(), rowLayout);
    m_explanation = rows[2];
    // The explanation wraps only when asked to.
    m_explanation->setWordWrap(StretchExplanations);
    m_explanation->setAutoStretch(StretchExplanations);

    // The totals, under the head lines' columns.
    qbSummary = QuickRep1.addBand(BandType::Summary, QStringLiteral("qbSummary"));
    qbSummary->setFont(QRBand2->font());
    line(*qbSummary, 0);
    const auto text = [](const zq::Decimal& v) {
        return zq::db::formatNumber(QStringLiteral("#,##0.00"), v);
    };
    // The first line holds net amounts, the second the plus sides and the third the minus sides.
    // An opening plus of 500 and minus of 120 give 380, with 500 and 120 below it. Debit and
    // credit have no sides, so their lower cells stay empty.
    const QString values[3][5] = {
        {text(data->OpeningPlus - data->OpeningMinus), text(data->DebitTotal), text(data->CreditTotal),
         text(data->PeriodPlus - data->PeriodMinus), text(data->ClosingPlus - data->ClosingMinus)},
        {text(data->OpeningPlus), {}, {}, text(data->PeriodPlus), text(data->ClosingPlus)},
        {text(data->OpeningMinus), {}, {}, text(data->PeriodMinus), text(data->ClosingMinus)}};
    // Both lists grow together, so placed[i] is the text for places[i]. The 2 skips the code and
    // name columns: r = 1, c = 3 becomes column 5, P_SALDO, on the second line.
    std::vector<std::pair<size_t, int>> places;
    std::vector<QString> placed;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (!values[r][c].isEmpty()) {
                places.emplace_back(size_t(c + 2), r);
                placed.push_back(values[r][c]);
            }
    // The captions are set by index, which relies on one label per place, in the order of places.
    const std::vector<ReportLabel*> totals = addTurnoverTotals(*qbSummary, headLayout, 1, px(2), places);
    for (size_t i = 0; i < totals.size(); ++i)
        totals[i]->setCaption(placed[i]);
    // The closing rule goes at the band's height as it stands after the totals are added; only
    // then is the band extended by the margin below it.
    line(*qbSummary, qbSummary->height());
    qbSummary->setHeight(qbSummary->height() + px(2));
}

// The pointers in lines refer to the local captions, so the texts must be handed to the labels
// before this method returns. Two further lines come ready made from the module.
void TqrKMAruanne::writeHeading(TdmKMAruanne& data) {
    const TKMAruanneCaptions c = kmAruanneCaptions(data);
    const std::pair<ReportLabel*, const QString*> lines[] = {
        {lbKuupaev, &c.kuupaev}, {lbRahavood, &c.rahavood},   {lbPVKlass, &c.pvKlass},
        {lbKontod, &c.kontod},   {lbAllkontod, &c.allkontod}, {lbProjekt, &c.projekt},
        {lbLeping, &c.leping},   {lbValuuta, &c.valuuta},     {lbKMKood, &c.kmKood},
        {lbRiik, &c.riik}};
    for (const auto& [label, text] : lines)
        label->setCaption(*text);
    lbOkklObklTaklEMTAKFilt->setCaption(data.KlassCaption);
    lbRRmtpFilt->setCaption(data.RRmtpCaption);
    // The filter's lines one after another below the base's header texts,
    // each as wide as its text.
    const double top = pageHeaderContentBottom() + px(2);
    // This list, not the one above, decides the printed order of the filter lines.
    QRBand1->setHeight(
        flowLabels(*QRBand1, top,
                   {lbKuupaev, lbRahavood, lbPVKlass, lbOkklObklTaklEMTAKFilt, lbKontod, lbAllkontod,
                    lbRRmtpFilt, lbProjekt, lbLeping, lbValuuta, lbKMKood, lbRiik}) +
        px(3));
}

// Works before and after SetData: the stored setting is applied when the explanation field is
// made, and a field that already exists is changed at once.
void TqrKMAruanne::SetMultiLineExplanation(bool on) {
    SetStretchExplanations(on);
    if (m_explanation) {
        m_explanation->setWordWrap(on);
        m_explanation->setAutoStretch(on);
    }
}

// Call it after SetData, which binds the source again. The band's fields were created with m_pais
// itself, so they still read the query's current record.
void TqrKMAruanne::PrintCurrentLineOnly() {
    // The detail band prints once, for the head's current line, with its
    // sub-details.
    QuickRep1.setDataSource(nullptr);
}

} // namespace zq::statements
