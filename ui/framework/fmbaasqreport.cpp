/*
 * Builds the common page frame of the printed reports and gives descendants the tools to lay out
 * columns and labels on it. The constructor sets the page first, then the header, whose positions
 * depend on the body width, and then an empty detail band. A descendant normally turns the page if
 * needed, lets addColumnHeadings compute a ColumnLayout and passes it to addColumnFields, so
 * values stand under their headings. Positions are written in pixels and converted to millimetres,
 * and the header texts are completed by handlers at print time.
 */
#include "ui/framework/fmbaasqreport.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "ui/framework/report_fonts.h"
#include "ui/framework/window_services.h"
#include "ui/report/printing.h"
#include "ui/report/textmeasure.h"
#include "ui/report/units.h"

#include <QFont>

#include <cmath>

using namespace zq::util;

namespace zq::ui {

using namespace zq::report;
using namespace zq::maindata;

namespace {

// A column's heading, translated; a column may have none.
QString caption(const TReportColumn& column) {
    return column.caption && *column.caption ? _(column.caption) : QString();
}

// The whole name must match, in any letter case; a field that merely contains one of these words
// does not count.
bool isExplanationField(const QString& field) {
    const QString upper = field.toUpper();
    return upper == QLatin1String("KANDE_SELGITUS") || upper == QLatin1String("REA_SELGITUS") ||
           upper == QLatin1String("SELGITUS");
}

} // namespace

double TfmBaasQReport::px(double pixels) {
    return pxToMm(pixels);
}

double TfmBaasQReport::pxFont(double pixels) {
    return pixelsToPoints(pixels);
}

// On portrait A4 the body is 210 - 20 = 190 mm, or about 718.1 pixels, which gives 718. The small
// addition keeps a width that falls just below a whole number through rounding from losing a
// pixel.
int TfmBaasQReport::pageHeaderWidth() const {
    // A band is as wide as the page body; the layouts count whole pixels.
    return int(fromMm(QuickRep1.bodyWidth(), Unit::Pixel) + 1e-9);
}

void TfmBaasQReport::SetLandscape() {
    PageSetup page = QuickRep1.pageSetup();
    page.setOrientation(Orientation::Landscape);
    QuickRep1.setPageSetup(page);
    for (ReportElement* e : {static_cast<ReportElement*>(QRSysData2), static_cast<ReportElement*>(QRSysData3),
                             static_cast<ReportElement*>(lbEsitusVal)}) {
        // Only the right edge moves; the left stays at 490 pixels and the element grows. With 10
        // mm margins on A4 the body goes from 190 to 277 mm. Columns placed earlier are not
        // touched.
        QRectF g = e->geometry();
        g.setRight(QuickRep1.bodyWidth());
        e->setGeometry(g);
    }
}

void TfmBaasQReport::TakePrinterSetup(const TfmBaasQReport& chosen) {
    QuickRep1.setPrinterName(chosen.QuickRep1.printerName());
    QuickRep1.setCopies(chosen.QuickRep1.copies());
    // The orientation must be read before the chosen page setup replaces it. SetLandscape then
    // also refits the header to the body width of the chosen paper.
    const bool landscape = QuickRep1.pageSetup().orientation() == Orientation::Landscape;
    QuickRep1.setPageSetup(chosen.QuickRep1.pageSetup());
    if (landscape)
        SetLandscape();
}

void TfmBaasQReport::placePx(ReportElement& element, double left, double top, double width, double height) {
    element.setGeometry(px(left), px(top), px(width), px(height));
}

TfmBaasQReport::TfmBaasQReport(TWindowServices& services, QObject* owner)
    : QObject(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmBaasQReport"));
    PageSetup page;
    page.setPaperSize(PaperSize::A4);
    page.setOrientation(Orientation::Portrait);
    page.setMargins(10, 10, 10, 10);
    // This must precede buildPageHeader, which takes its widths from the page body.
    QuickRep1.setPageSetup(page);
    QuickRep1.setUnits(Unit::Pixel);
    QuickRep1.setFont(arialFont(10));
    QuickRep1.setTitle(_("Baasaruanne"));
    QuickRep1.setPrintIfEmpty(true);
    QuickRep1.setCopies(1);
    PreviewSettings& preview = QuickRep1.previewSettings();
    preview.maximized = true;
    preview.zoomPercent = 100;
    preview.defaultSaveType = QStringLiteral("PDF");
    buildPageHeader();
    QRBand2 = QuickRep1.addBand(BandType::Detail, QStringLiteral("QRBand2"));
    QRBand2->setHeight(px(21));

    // The report's own texts are not objects; they pass through _() as they
    // print. The component translates what descendants add as child objects.
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
    tlkLanguage1->Loaded();
}

void TfmBaasQReport::buildPageHeader() {
    QRBand1 = QuickRep1.addBand(BandType::PageHeader, QStringLiteral("QRBand1"));
    QRBand1->setHeight(px(55));
    QRBand1->frame().bottom = true;

    QRLabel1 = QRBand1->add<ReportLabel>();
    QRLabel1->setName(QStringLiteral("QRLabel1"));
    QRLabel1->setFont(arialFont(10, true));
    placePx(*QRLabel1, 0, 4, 237, 17);
    QRLabel1->onPrint = [this](ReportElement& e, QString& t) { QRLabel1Print(e, t); };

    QRSysData1 = QRBand1->add<ReportSysData>(SysDataKind::ReportTitle);
    QRSysData1->setName(QStringLiteral("QRSysData1"));
    QRSysData1->setFont(arialFont(12, true));
    placePx(*QRSysData1, 248, 3, 240, 20);

    QRSysData2 = QRBand1->add<ReportSysData>(SysDataKind::DateTime);
    QRSysData2->setName(QStringLiteral("QRSysData2"));
    QRSysData2->setFont(arialFont(8));
    QRSysData2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The width is what remains up to the right margin: 718 - 490 = 228 pixels on portrait A4. The
    // title ends at 248 + 240 = 488, so the two do not overlap.
    placePx(*QRSysData2, 490, 4, pageHeaderWidth() - 490, 15);
    QRSysData2->onPrint = [this](ReportElement& e, QString& t) { QRSysData2Print(e, t); };

    QRSysData3 = QRBand1->add<ReportSysData>(SysDataKind::PageNumber);
    QRSysData3->setName(QStringLiteral("QRSysData3"));
    QRSysData3->setFont(arialFont(8));
    QRSysData3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    placePx(*QRSysData3, 490, 20, pageHeaderWidth() - 490, 15);
    QRSysData3->onPrint = [this](ReportElement& e, QString& t) { QRSysData3Print(e, t); };

    lbEsitusVal = QRBand1->add<ReportLabel>();
    lbEsitusVal->setName(QStringLiteral("lbEsitusVal"));
    lbEsitusVal->setFont(arialFont(7));
    placePx(*lbEsitusVal, 490, 37, pageHeaderWidth() - 490, 13);
    lbEsitusVal->onPrint = [this](ReportElement& e, QString& t) { lbEsitusValPrint(e, t); };
}

TfmBaasQReport::~TfmBaasQReport() = default;

// The base only records the wish; descendants override this to shrink their bands with
// compactBandTexts.
void TfmBaasQReport::SetCompactPrint(bool on) {
    CompactPrint = on;
}

bool TfmBaasQReport::IsEmptyRow() {
    return false;
}

// Changes the fields that exist at the time of the call, so a field added afterwards does not get
// the setting. Call it once the bands are filled.
void TfmBaasQReport::SetStretchExplanations(bool on) {
    StretchExplanations = on;
    for (const auto& band : QuickRep1.bands())
        for (const auto& e : band->elements())
            if (auto* t = dynamic_cast<ReportDBText*>(e.get()); t && isExplanationField(t->dataField()))
                t->setAutoStretch(on);
}

// A record with a null, a 0.00 and some text gives true, and a single 0.01 gives false. Integer
// fields fall under the default case and do not count, and a dataset without amount fields gives
// true.
bool TfmBaasQReport::AllAmountsZero(const zq::db::DataSet& dataSet) {
    using zq::db::FieldType;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const zq::db::Field& f = *dataSet.field(i);
        if (f.isNull())
            continue;
        switch (f.dataType()) {
        case FieldType::Float:
        case FieldType::Double:
            if (f.asFloat() != 0.0)
                return false;
            break;
        case FieldType::Numeric:
            if (!f.asDecimal().isZero())
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool TfmBaasQReport::PrinterSetup(QWidget* parent) {
    return zq::report::PrinterSetup(QuickRep1, parent);
}

// Left, top and width stay as they were, so the columns keep their places. Elements that hold no
// text, such as lines, are skipped. Nine pixels are about 2.4 mm.
void TfmBaasQReport::compactBandTexts(ReportBand& band) {
    for (const auto& e : band.elements()) {
        if (!e->isTextElement())
            continue;
        QFont f = e->font();
        f.setPointSizeF(5);
        e->setFont(f);
        QRectF r = e->geometry();
        r.setHeight(px(9));
        e->setGeometry(r);
    }
    band.setHeight(px(9));
}

ColumnLayout TfmBaasQReport::columnLayout(const std::vector<TReportColumn>& columns, const ReportBand& band,
                                          const QFont& captionFont, double gapPx) {
    FontTable fonts;
    const int valueFont = fonts.add(band.font());
    TextMeasurer measure(fonts);
    std::vector<ColumnText> texts;
    texts.reserve(columns.size());
    // The translated heading is measured, the same text that addColumnHeadings prints, so the
    // widths suit the current language. A column with a least text gets that text's width plus one
    // pixel as its minimum; 0 sets no minimum.
    for (const TReportColumn& c : columns)
        texts.push_back({.caption = caption(c),
                         .widest = c.widest,
                         .wraps = c.wraps,
                         .minWidth = c.least.isEmpty() ? 0 : measure.textWidth(valueFont, c.least) + px(1)});
    return layoutColumns(texts, band.font(), captionFont, band.width(), px(gapPx));
}

// The returned layout holds one entry for each column in the same order, and addColumnFields
// relies on that when it places the values.
ColumnLayout TfmBaasQReport::addColumnHeadings(ReportBand& header, double top,
                                               const std::vector<TReportColumn>& columns,
                                               const ReportBand& band, const QFont& captionFont,
                                               std::vector<ReportLabel*>* labels) {
    ColumnLayout layout = columnLayout(columns, band, captionFont);
    for (size_t i = 0; i < columns.size(); ++i) {
        ReportLabel* l = header.addLabel(caption(columns[i]), QRectF());
        l->setName(QStringLiteral("qrlTitle_") + QString::fromLatin1(columns[i].field));
        l->setFont(captionFont);
        l->setGeometry(layout.columns[i].left, top, layout.columns[i].width, px(13));
        l->setWordWrap(true);
        l->setAutoStretch(true);
        if (columns[i].right)
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Labels are appended, so a vector that already holds some keeps them.
        if (labels)
            labels->push_back(l);
    }
    return layout;
}

// The layout must come from the same column list, because its entries are read by index without a
// check. Each text takes the band's height at this moment, so set that height first.
std::vector<ReportDBText*> TfmBaasQReport::addColumnFields(ReportBand& band, ReportDataSource* source,
                                                           const std::vector<TReportColumn>& columns,
                                                           const ColumnLayout& layout) {
    std::vector<ReportDBText*> out;
    out.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        ReportDBText* t = band.addDBText(source, QString::fromLatin1(columns[i].field), QRectF());
        t->setGeometry(layout.columns[i].left, 0, layout.columns[i].width, band.height());
        if (columns[i].right)
            t->setAlignment(Qt::AlignRight | Qt::AlignTop);
        if (columns[i].wraps) {
            t->setWordWrap(true);
            t->setAutoStretch(true);
        }
        out.push_back(t);
    }
    return out;
}

// Example on a 190 mm band: labels 100 and 80 mm wide fit on one line, the second starting at
// 103.2 mm after the 12-pixel gap. A third of 60 mm would start at 186.4 mm and pass the edge, so
// it opens a new line. With no visible label the result is top.
double TfmBaasQReport::flowLabels(ReportBand& band, double top, const std::vector<ReportLabel*>& labels) {
    FontTable fonts;
    TextMeasurer measure(fonts);
    const double gap = px(12);
    double x = 0, y = top, bottom = top;
    for (ReportLabel* l : labels) {
        const QString caption = l->caption().trimmed();
        l->setVisible(!caption.isEmpty());
        if (caption.isEmpty())
            continue;
        const int font = fonts.add(l->font());
        const double w = std::min(measure.textWidth(font, caption) + px(2), band.width());
        // The test on x keeps a label that already starts a line from being moved down again, and
        // the tolerance lets one that exactly fills the width stay.
        if (x > 0 && x + w > band.width() + 1e-9) {
            x = 0;
            // The new line starts below the lowest edge so far, so a label that wrapped onto
            // several lines is not overprinted.
            y = bottom + px(1);
        }
        l->setWordWrap(true);
        l->setAutoStretch(true);
        // A caption as wide as the band may wrap: the lines it takes.
        const double h = measure.lineHeight(font) * double(measure.wrap(font, caption, w).size());
        l->setGeometry(x, y, w, h);
        bottom = std::max(bottom, y + h);
        x += w + gap;
    }
    return bottom;
}

// The left edge and width of each label are kept. An empty caption still counts as one line, and
// an empty list gives back top.
double TfmBaasQReport::placeRow(const std::vector<ReportLabel*>& labels, double top) {
    FontTable fonts;
    TextMeasurer measure(fonts);
    double bottom = top;
    for (ReportLabel* l : labels) {
        const int font = fonts.add(l->font());
        QRectF g = l->geometry();
        const double lines =
            double(std::max<qsizetype>(1, measure.wrap(font, l->caption(), g.width()).size()));
        g.moveTop(top);
        g.setHeight(measure.lineHeight(font) * lines);
        l->setGeometry(g);
        bottom = std::max(bottom, g.bottom());
    }
    return bottom;
}

double TfmBaasQReport::lineHeight(const QFont& font) {
    FontTable fonts;
    const int index = fonts.add(font);
    return TextMeasurer(fonts).lineHeight(index);
}

// Uses the placed rectangles, not what is printed, so the currency label counts even when it stays
// blank. As built, it is the lowest and ends at 37 + 13 = 50 pixels, about 13.2 mm, inside the
// 55-pixel band.
double TfmBaasQReport::pageHeaderContentBottom() const {
    double bottom = 0;
    for (ReportElement* e : {static_cast<ReportElement*>(QRLabel1), static_cast<ReportElement*>(QRSysData1),
                             static_cast<ReportElement*>(QRSysData2), static_cast<ReportElement*>(QRSysData3),
                             static_cast<ReportElement*>(lbEsitusVal)})
        bottom = std::max(bottom, e->geometry().bottom());
    return bottom;
}

void TfmBaasQReport::QRLabel1Print(ReportElement&, QString& text) {
    // Without main data the company line prints empty.
    TdmMainData* dm = m_services.dmMainData;
    text = dm ? dm->GetFirKoguNimi() + QStringLiteral("  ") + dm->GetFirRegNr() : QString();
}

void TfmBaasQReport::QRSysData2Print(ReportElement&, QString& text) {
    // The text arrives with the date and time already in it; the handler only puts the translated
    // label in front.
    text = _("Trükitud:") + u' ' + text;
}

void TfmBaasQReport::QRSysData3Print(ReportElement&, QString& text) {
    text = _("Lehekülg") + QStringLiteral(": ") + text;
}

void TfmBaasQReport::lbEsitusValPrint(ReportElement&, QString& text) {
    // Read at print time, so the currency can still be set after construction. A value of blanks
    // alone counts as none and prints nothing.
    const QString currency = PresentationCurrency.trimmed();
    text = currency.isEmpty() ? QString() : _("Esitusvaluuta:") + u' ' + PresentationCurrency;
}

} // namespace zq::ui
