#include "finance/statements_ui/fmkujuqr.h"

#include "finance/statements/arumaster.h"
#include "finance/statements/arurida.h"
#include "ui/framework/report_fonts.h"

using namespace zq::report;

namespace zq::statements {

namespace {

// Column labels: Arial 7 on white, without frame, wrapping within their
// column, the band growing with them.
void columnLabel(ReportLabel& l, int tag, double left, double top, double width, double height) {
    l.setTag(tag);
    l.setFont(zq::ui::arialFont(7));
    l.setColor(Qt::white);
    l.setTransparent(false);
    l.setAutoSize(false);
    l.setWordWrap(true);
    l.setAutoStretch(true);
    l.setAlignment((tag < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    l.setGeometry(left, top, width, height);
}

} // namespace

TfmKujuQRPortrait::TfmKujuQRPortrait(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list)
    : TfmKujuQRPortrait(services, owner, list, 8, false) {}

TfmKujuQRPortrait::TfmKujuQRPortrait(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list,
                                     int columns, bool landscape)
    : TfmBaasQReport(services, owner)
    , m_list(list) {
    setObjectName(QStringLiteral("fmKujuQRPortrait"));
    QuickRep1.setTitle(list.GetAruTitle());
    PresentationCurrency = list.GetEsitusValuuta();
    QuickRep1.setFirstPageHeader(true);
    if (landscape) {
        PageSetup page = QuickRep1.pageSetup();
        page.setMargins(10, 8, 8, 10);
        QuickRep1.setPageSetup(page);
        // The base's time, page and currency stay at the right edge.
        SetLandscape();
    }
    m_fonts[0] = zq::ui::arialFont(7);
    for (int i = 1; i < 4; ++i) {
        m_fonts[i] = m_fonts[0];
        m_fonts[i].setItalic(i & 1);
        m_fonts[i].setBold(i & 2);
    }
    build(columns);
    QuickRep1.beforePrint = [this](Report&, bool&) {
        // Every pass starts again from the first line.
        m_first = true;
        m_current = nullptr;
    };
    QuickRep1.onNeedData = [this](Report&, bool& more) { QuickRep1NeedData(more); };
}

TfmKujuQRPortrait::~TfmKujuQRPortrait() = default;

void TfmKujuQRPortrait::build(int columns) {
    // The statement's captions under the page header: the periods on one
    // line, the project, contract and object on the next, each wrapping in
    // its share of the line; a line that grows pushes the next band down.
    const auto caption = [this](ReportBand& band, const char* name, double left, double top, double width,
                                void (TfmKujuQRPortrait::*handler)(ReportElement&, QString&)) {
        ReportLabel* l = band.add<ReportLabel>();
        l->setName(QString::fromLatin1(name));
        l->setFont(zq::ui::arialFont(8));
        l->setGeometry(left, top, width, 3.4);
        l->setWordWrap(true);
        l->setAutoStretch(true);
        l->onPrint = [this, handler](ReportElement& e, QString& t) { (this->*handler)(e, t); };
    };
    const double width = QRBand1->width(), gap = px(6);
    const double top = pageHeaderContentBottom() + px(1);
    const double half = (width - gap) / 2, third = (width - 2 * gap) / 3;
    caption(*QRBand1, "QRLabel19", 0, top, half, &TfmKujuQRPortrait::QRLabel19Print);
    caption(*QRBand1, "QRLabel20", half + gap, top, half, &TfmKujuQRPortrait::QRLabel20Print);
    QRBand1->setHeight(top + 3.5);
    ReportBand* filters = QuickRep1.addChildBand(QRBand1, QStringLiteral("qrbFiltrid"));
    caption(*filters, "lbProjekt", 0, 0, third, &TfmKujuQRPortrait::lbProjektPrint);
    caption(*filters, "lbLeping", third + gap, 0, third, &TfmKujuQRPortrait::lbLepingPrint);
    caption(*filters, "lbObjekt", 2 * (third + gap), 0, third, &TfmKujuQRPortrait::lbObjektPrint);
    filters->setHeight(3.5);

    // The columns from the widths their texts need: the line number of five digits, the
    // line's text wrapping, then the sums below a thousand million; a
    // title or a caption in a sum's place wraps within its column.
    std::vector<zq::ui::TReportColumn> texts = {
        {"REA_NR", "", widestInteger(7)}, {"REA_TEKST", "", codeSample(100), false, true, codeSample(6)}};
    for (int c = 2; c < columns; ++c)
        texts.push_back({"SUMMA", "", widestAmount(9), true});
    // Measured in the face most lines print in, the columns close together
    // as fourteen of them must fit across landscape; a bold sum wider than
    // its column wraps at its thousands.
    QRBand2->setFont(m_fonts[0]);
    const ColumnLayout layout = columnLayout(texts, *QRBand2, zq::ui::arialFont(7), 2);
    ReportBand* titles = QuickRep1.addChildBand(filters, QStringLiteral("qrbVeerutiitlid"));
    titles->setHeight(3.5);
    QRBand2->setHeight(3.7);
    for (int c = 0; c < columns; ++c) {
        const ColumnPlace& place = layout.columns[size_t(c)];
        ReportLabel* title = titles->add<ReportLabel>();
        title->setName(QStringLiteral("QRLabel3_%1").arg(c));
        columnLabel(*title, c, place.left, 0.2, place.width, 3.3);
        title->onPrint = [this](ReportElement& e, QString& t) { QRLabel3Print(e, t); };
        m_titles.push_back(title);
        ReportLabel* value = QRBand2->add<ReportLabel>();
        value->setName(QStringLiteral("QRLabel11_%1").arg(c));
        columnLabel(*value, c, place.left, 0, place.width, 3.4);
        value->onPrint = [this](ReportElement& e, QString& t) { QRLabel11Print(e, t); };
        m_values.push_back(value);
    }
}

void TfmKujuQRPortrait::QuickRep1NeedData(bool& more) {
    m_current = m_first ? m_list.FirstVisible() : m_list.NextVisible();
    m_first = false;
    // The line of the column titles prints as the titles of the page
    // header, as the window shows it in its header.
    if (m_current && m_list.IsColumnTitleRow(m_current))
        m_current = m_list.NextVisible();
    more = m_current != nullptr;
}

bool TfmKujuQRPortrait::printsColumn(int column) const {
    // A column the window hides (the comparison period's without a
    // comparison) prints empty.
    return column < m_list.ColumnCount() && m_list.IsColumnShown(column);
}

void TfmKujuQRPortrait::align(ReportElement& element, QString& text) {
    const Qt::Alignment vertical = element.alignment() & Qt::AlignVertical_Mask;
    if (element.tag() < 2) {
        element.setAlignment(Qt::AlignLeft | vertical);
        return;
    }
    if (text.isEmpty())
        return;
    if (text.startsWith(u'\'')) {
        text.remove(0, 1);
        element.setAlignment(Qt::AlignHCenter | vertical);
    } else {
        element.setAlignment(Qt::AlignRight | vertical);
    }
}

void TfmKujuQRPortrait::QRLabel3Print(ReportElement& element, QString& text) {
    const int column = element.tag();
    text = printsColumn(column) ? m_list.GetTitleString(column, 1) : QString();
    align(element, text);
}

void TfmKujuQRPortrait::QRLabel11Print(ReportElement& element, QString& text) {
    const int column = element.tag();
    text = m_current && printsColumn(column) ? m_current->GetCellText(column) : QString();
    align(element, text);
    const int style = m_current ? (m_current->Italic ? 1 : 0) | (m_current->Bold ? 2 : 0) : 0;
    element.setFont(m_fonts[style]);
}

void TfmKujuQRPortrait::QRLabel19Print(ReportElement&, QString& text) {
    text = m_list.GetPeriood();
}

void TfmKujuQRPortrait::QRLabel20Print(ReportElement&, QString& text) {
    text = m_list.GetVPeriood();
}

void TfmKujuQRPortrait::lbProjektPrint(ReportElement&, QString& text) {
    text = m_list.GetProjekt();
}

void TfmKujuQRPortrait::lbLepingPrint(ReportElement&, QString& text) {
    text = m_list.GetLeping();
}

void TfmKujuQRPortrait::lbObjektPrint(ReportElement&, QString& text) {
    text = m_list.GetObjekt();
}

// --- landscape ----------------------------------------------------------

TfmKujuQRLandscape::TfmKujuQRLandscape(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list)
    : TfmKujuQRPortrait(services, owner, list, 14, true) {
    setObjectName(QStringLiteral("fmKujuQRLandscape"));
}

TfmKujuQRLandscape::~TfmKujuQRLandscape() = default;

} // namespace zq::statements
