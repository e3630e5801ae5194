#include "finance/statements_ui/fmkujuqr.h"

#include "finance/statements/arumaster.h"
#include "finance/statements/arurida.h"

using namespace zq::report;

namespace zq::statements {

namespace {

QFont arial(double points) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// Column labels: Arial 7 on white, of fixed size, without frame, wrapping.
void columnLabel(ReportLabel& l, int tag, double left, double top, double width, double height) {
    l.setTag(tag);
    l.setFont(arial(7));
    l.setColor(Qt::white);
    l.setTransparent(false);
    l.setAutoSize(false);
    l.setWordWrap(true);
    l.setAlignment((tag < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop);
    l.setGeometry(left, top, width, height);
}

} // namespace

TfmKujuQRPortrait::Layout TfmKujuQRPortrait::portraitLayout() {
    return {18.0,
            3.7,
            3.4,
            {{0.00, 7.67},
             {8.47, 42.60},
             {51.86, 22.49},
             {75.14, 22.49},
             {98.42, 22.49},
             {121.71, 22.49},
             {144.99, 22.49},
             {168.28, 22.49}}};
}

TfmKujuQRPortrait::TfmKujuQRPortrait(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list)
    : TfmKujuQRPortrait(services, owner, list, portraitLayout()) {}

TfmKujuQRPortrait::TfmKujuQRPortrait(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list,
                                     const Layout& layout)
    : TfmBaasQReport(services, owner)
    , m_list(list) {
    setObjectName(QStringLiteral("fmKujuQRPortrait"));
    QuickRep1.setTitle(list.GetAruTitle());
    PresentationCurrency = list.GetEsitusValuuta();
    QuickRep1.setFirstPageHeader(true);
    m_fonts[0] = arial(7);
    for (int i = 1; i < 4; ++i) {
        m_fonts[i] = m_fonts[0];
        m_fonts[i].setItalic(i & 1);
        m_fonts[i].setBold(i & 2);
    }
    build(layout);
    QuickRep1.beforePrint = [this](Report&, bool&) {
        // Every pass starts again from the first line.
        m_first = true;
        m_current = nullptr;
    };
    QuickRep1.onNeedData = [this](Report&, bool& more) { QuickRep1NeedData(more); };
}

TfmKujuQRPortrait::~TfmKujuQRPortrait() = default;

void TfmKujuQRPortrait::build(const Layout& layout) {
    QRBand1->setHeight(layout.headerHeight);
    const auto caption = [this](const char* name, double left, double top, double width,
                                void (TfmKujuQRPortrait::*handler)(ReportElement&, QString&)) {
        ReportLabel* l = QRBand1->add<ReportLabel>();
        l->setName(QString::fromLatin1(name));
        l->setFont(arial(8));
        l->setGeometry(left, top, width, 3.4);
        l->onPrint = [this, handler](ReportElement& e, QString& t) { (this->*handler)(e, t); };
    };
    caption("QRLabel19", 0, 6.3, 62, &TfmKujuQRPortrait::QRLabel19Print);
    caption("QRLabel20", 63, 6.3, 62, &TfmKujuQRPortrait::QRLabel20Print);
    caption("lbProjekt", 0, 9.8, 41, &TfmKujuQRPortrait::lbProjektPrint);
    caption("lbLeping", 42, 9.8, 41, &TfmKujuQRPortrait::lbLepingPrint);
    caption("lbObjekt", 84, 9.8, 41, &TfmKujuQRPortrait::lbObjektPrint);

    QRBand2->setHeight(layout.detailHeight);
    for (int c = 0; c < int(layout.columns.size()); ++c) {
        const auto [left, width] = layout.columns[c];
        ReportLabel* title = QRBand1->add<ReportLabel>();
        title->setName(QStringLiteral("QRLabel3_%1").arg(c));
        columnLabel(*title, c, left, 13.5, width, layout.titleHeight);
        title->onPrint = [this](ReportElement& e, QString& t) { QRLabel3Print(e, t); };
        m_titles.push_back(title);
        ReportLabel* value = QRBand2->add<ReportLabel>();
        value->setName(QStringLiteral("QRLabel11_%1").arg(c));
        columnLabel(*value, c, left, 0, width, 3.4);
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

TfmKujuQRPortrait::Layout TfmKujuQRLandscape::landscapeLayout() {
    Layout l{18.8, 4.0, 4.5, {{0.00, 6.61}, {6.35, 41.01}}};
    for (double left :
         {47.62, 66.94, 86.25, 105.83, 125.15, 144.73, 164.04, 183.62, 202.94, 222.51, 241.83, 261.41})
        l.columns.emplace_back(left, 19.31);
    return l;
}

TfmKujuQRLandscape::TfmKujuQRLandscape(zq::ui::TWindowServices& services, QObject* owner, TAruMaster& list)
    : TfmKujuQRPortrait(services, owner, list, landscapeLayout()) {
    setObjectName(QStringLiteral("fmKujuQRLandscape"));
    PageSetup page = QuickRep1.pageSetup();
    page.setOrientation(Orientation::Landscape);
    page.setMargins(10, 8, 8, 10);
    QuickRep1.setPageSetup(page);
    // The base's time, page and currency stay at the right edge.
    const double w = pageHeaderWidth();
    placePx(*QRSysData2, w - 228, 4, 228, 15);
    placePx(*QRSysData3, w - 228, 20, 228, 15);
    placePx(*lbEsitusVal, w - 228, 37, 228, 13);
}

TfmKujuQRLandscape::~TfmKujuQRLandscape() = default;

} // namespace zq::statements
