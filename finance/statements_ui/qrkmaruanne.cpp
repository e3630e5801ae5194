#include "finance/statements_ui/qrkmaruanne.h"

#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmkmaruanne.h"
#include "finance/statements_ui/kmaru_captions.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The layout is given in millimetres; the base places in 96-dpi pixels.
double mm(double millimetres) {
    return millimetres * 96.0 / 25.4;
}

struct Column {
    const char* field;
    double left, width; // mm
    bool right;
};

const Column HeadColumns[] = {{"PAIS_KOOD", 0, 7.7, false},  {"NIMI", 7.9, 76.7, false},
                              {"A_SALDO", 85.2, 21.2, true}, {"D_SUM", 106.1, 21.2, true},
                              {"K_SUM", 127.0, 21.2, true},  {"P_SALDO", 147.9, 21.2, true},
                              {"L_SALDO", 168.8, 21.2, true}};
const Column AccountColumns[] = {{"KONTO_NR", 0, 12.3, false},  {"KONTO_NIMI", 12.7, 72.0, false},
                                 {"A_SALDO", 85.2, 21.2, true}, {"D_SUM", 106.1, 21.2, true},
                                 {"K_SUM", 127.0, 21.2, true},  {"P_SALDO", 147.9, 21.2, true},
                                 {"L_SALDO", 168.8, 21.2, true}};
const Column CurrencyColumns[] = {
    {"VAL_KOOD", 0, 6.2, false},      {"A_SALDO", 6.6, 18, true},      {"D_SUM", 24.9, 18, true},
    {"K_SUM", 43.4, 18, true},        {"P_SALDO", 61.6, 18, true},     {"L_SALDO", 79.9, 18, true},
    {"A_SALDO_VAL", 98.4, 18, true},  {"D_SUM_VAL", 116.7, 18, true},  {"K_SUM_VAL", 135.2, 18, true},
    {"P_SALDO_VAL", 153.5, 18, true}, {"L_SALDO_VAL", 172.0, 18, true}};
const Column RowColumns[] = {
    {"KANDE_KUUP", 0, 13.5, false},   {"KANDE_NR", 14.7, 14.0, true},    {"REA_SELGITUS", 29.1, 44.2, false},
    {"KONTO_NR", 74.8, 10.8, false},  {"ALLKONTO_NR", 87.3, 10.3, true}, {"D_SUM", 97.9, 17.2, true},
    {"K_SUM", 115.4, 16.7, true},     {"SALDO", 132.3, 16.7, true},      {"VAL_KOOD", 150.8, 5.7, false},
    {"D_SUM_VAL", 157.7, 16.1, true}, {"K_SUM_VAL", 174.1, 15.6, true}};

void titles(ReportBand& band, const Column* columns, const char* const* texts, int count, double top,
            double pointPx) {
    QFont f = band.font();
    f.setPointSizeF(TqrKMAruanne::pxFont(pointPx));
    for (int i = 0; i < count; ++i) {
        ReportLabel* l = band.addLabel(_(QString::fromUtf8(texts[i])), QRectF());
        l->setFont(f);
        l->setGeometry(QRectF(TqrKMAruanne::px(mm(columns[i].left)), TqrKMAruanne::px(mm(top)),
                              TqrKMAruanne::px(mm(columns[i].width)), TqrKMAruanne::px(mm(3.5))));
        if (columns[i].right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void line(ReportBand& band, double top) {
    band.addShape(ShapeKind::HorizontalLine,
                  QRectF(0, TqrKMAruanne::px(mm(top)), TqrKMAruanne::px(mm(189.9)), TqrKMAruanne::px(1)));
}

} // namespace

TqrKMAruanne::TqrKMAruanne(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("qrKMAruanne"));
    QuickRep1.setFirstPageHeader(true);
    QuickRep1.setLastPageFooter(true);
    buildHeading();
}

TqrKMAruanne::~TqrKMAruanne() {
    QuickRep1.setDataSource(nullptr);
    for (ReportSubDetail* s : {sbKontod, sbValuutad, subKanderead})
        if (s)
            s->setDataSource(nullptr);
}

void TqrKMAruanne::buildHeading() {
    const struct {
        ReportLabel** label;
        const char* name;
        double left, top, width;
    } labels[] = {{&lbKuupaev, "lbKuupaev", 0.0, 5.3, 50.3},
                  {&lbRahavood, "lbRahavood", 0.0, 9.4, 50.3},
                  {&lbPVKlass, "lbPVKlass", 0.0, 13.6, 50.3},
                  {&lbOkklObklTaklEMTAKFilt, "lbOkklObklTaklEMTAKFilt", 0.0, 17.8, 95.8},
                  {&lbKontod, "lbKontod", 51.0, 5.3, 45.0},
                  {&lbAllkontod, "lbAllkontod", 51.0, 9.4, 45.0},
                  {&lbRRmtpFilt, "lbRRmtpFilt", 51.0, 13.6, 62.9},
                  {&lbProjekt, "lbProjekt", 96.4, 5.3, 45.0},
                  {&lbLeping, "lbLeping", 96.4, 9.4, 45.0},
                  {&lbValuuta, "lbValuuta", 141.7, 5.3, 21.2},
                  {&lbKMKood, "lbKMKood", 141.7, 9.4, 42.3},
                  {&lbRiik, "lbRiik", 141.7, 13.6, 42.3}};
    QFont f = QRBand1->font();
    f.setPointSizeF(pxFont(11));
    for (const auto& l : labels) {
        ReportLabel* label = QRBand1->add<ReportLabel>();
        label->setName(QString::fromLatin1(l.name));
        label->setFont(f);
        label->setWordWrap(true);
        placePx(*label, mm(l.left), mm(l.top), mm(l.width), mm(4.5));
        *l.label = label;
    }
    QRBand1->setHeight(px(mm(22.3)));
}

void TqrKMAruanne::SetData(TdmKMAruanne* data) {
    if (!data || data == m_data)
        return;
    m_data = data;
    QuickRep1.setTitle(data->Title);
    PresentationCurrency = data->PresentationCurrency;
    writeHeading(*data);

    const auto fields = [](ReportBand& band, DataSetSource* source, const Column* columns, int count,
                           double top, double pointPx) {
        QFont f = band.font();
        f.setPointSizeF(pxFont(pointPx));
        std::vector<ReportDBText*> made;
        for (int i = 0; i < count; ++i) {
            ReportDBText* t = band.addDBText(source, QString::fromLatin1(columns[i].field), QRectF());
            t->setFont(f);
            placePx(*t, mm(columns[i].left), mm(top), mm(columns[i].width), mm(3.5));
            if (columns[i].right)
                t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            made.push_back(t);
        }
        return made;
    };

    // The head lines: titles, a rule and the values.
    m_pais = std::make_unique<DataSetSource>(*data->quAruPais, QStringLiteral("quAruPais"));
    QuickRep1.setDataSource(m_pais.get());
    const char* const headTitles[] = {"Kood",      "Nimi",       "Algsaldo", "D. käibed",
                                      "K. käibed", "Per. saldo", "Lõppsaldo"};
    line(*QRBand2, 0);
    titles(*QRBand2, HeadColumns, headTitles, 7, 0.2, 11);
    line(*QRBand2, 3.7);
    std::vector<ReportDBText*> head = fields(*QRBand2, m_pais.get(), HeadColumns, 7, 4.0, 11);
    head[1]->setAutoStretch(true);
    head[1]->setWordWrap(true);
    QRBand2->setHeight(px(mm(7.9)));

    ReportSubDetail* master = nullptr;
    if (data->ShowAccounts) {
        m_kontod = std::make_unique<DataSetSource>(*data->quKontod, QStringLiteral("quKontod"));
        sbKontod = QuickRep1.addSubDetail(QStringLiteral("sbKontod"));
        sbKontod->setDataSource(m_kontod.get());
        const char* const t[] = {"Nr",        "Nimi",       "Algsaldo", "D. käibed",
                                 "K. käibed", "Per. saldo", "Lõppsaldo"};
        line(*sbKontod, 0);
        titles(*sbKontod, AccountColumns, t, 7, 0.2, 9);
        line(*sbKontod, 3.8);
        std::vector<ReportDBText*> k = fields(*sbKontod, m_kontod.get(), AccountColumns, 7, 4.0, 9);
        k[1]->setAutoStretch(true);
        k[1]->setWordWrap(true);
        sbKontod->setHeight(px(mm(7.9)));
        master = sbKontod;
    }
    if (data->ShowCurrencies) {
        m_valuutad = std::make_unique<DataSetSource>(*data->quValuutad, QStringLiteral("quValuutad"));
        sbValuutad = QuickRep1.addSubDetail(QStringLiteral("sbValuutad"), master);
        sbValuutad->setDataSource(m_valuutad.get());
        const char* const t[] = {"Kood",          "Algsaldo",       "D. käibed",    "K. käibed",
                                 "Per. saldo",    "Lõppsaldo",      "Algsaldo VAL", "D. käibed VAL",
                                 "K. käibed VAL", "Per. saldo VAL", "Lõppsaldo VAL"};
        line(*sbValuutad, 0);
        titles(*sbValuutad, CurrencyColumns, t, 11, 0.2, 9);
        line(*sbValuutad, 3.6);
        fields(*sbValuutad, m_valuutad.get(), CurrencyColumns, 11, 3.9, 9);
        sbValuutad->setHeight(px(mm(7.7)));
        master = sbValuutad;
    }
    // The entry rows, with their header and footer even when there are none.
    m_read = std::make_unique<DataSetSource>(*data->quKandeRead, QStringLiteral("quKandeRead"));
    subKanderead = QuickRep1.addSubDetail(QStringLiteral("subKanderead"), master);
    subKanderead->setDataSource(m_read.get());
    subKanderead->setPrintIfEmpty(true);
    ReportBand* header = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbKandereadHeader"));
    const char* const rowTitles[] = {"Kuup.",   "Nr.",   "Selgitus", "Konto",   "Allk.", "D. sum.",
                                     "K. sum.", "Saldo", "Val.",     "D. Val.", "K. Val"};
    line(*header, 0);
    titles(*header, RowColumns, rowTitles, 11, 0.1, 8);
    line(*header, 3.0);
    header->setHeight(px(mm(3.2)));
    subKanderead->setHeaderBand(header);
    ReportBand* footer = QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("qbKandereadFooter"));
    line(*footer, 0.1);
    footer->setHeight(px(mm(0.4)));
    subKanderead->setFooterBand(footer);
    std::vector<ReportDBText*> rows = fields(*subKanderead, m_read.get(), RowColumns, 11, 0, 8);
    m_explanation = rows[2];
    subKanderead->setHeight(px(mm(2.8)));

    // The totals.
    qbSummary = QuickRep1.addBand(BandType::Summary, QStringLiteral("qbSummary"));
    line(*qbSummary, 0);
    const auto text = [](const zq::Decimal& v) {
        return zq::db::formatNumber(QStringLiteral("#,##0.00"), v);
    };
    const struct {
        const char* title;
        QString values[5];
    } lines[] = {
        {"Kokku:",
         {text(data->OpeningPlus - data->OpeningMinus), text(data->DebitTotal), text(data->CreditTotal),
          text(data->PeriodPlus - data->PeriodMinus), text(data->ClosingPlus - data->ClosingMinus)}},
        {"Pluss saldod:", {text(data->OpeningPlus), {}, {}, text(data->PeriodPlus), text(data->ClosingPlus)}},
        {"Miinus saldod:",
         {text(data->OpeningMinus), {}, {}, text(data->PeriodMinus), text(data->ClosingMinus)}}};
    for (int i = 0; i < 3; ++i) {
        const double top = 0.5 + i * 4.3;
        ReportLabel* t = qbSummary->addLabel(_(QString::fromUtf8(lines[i].title)), QRectF());
        placePx(*t, mm(50), mm(top), mm(34), mm(4));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (int c = 0; c < 5; ++c) {
            if (lines[i].values[c].isEmpty())
                continue;
            ReportLabel* v = qbSummary->addLabel(lines[i].values[c], QRectF());
            placePx(*v, mm(HeadColumns[c + 2].left), mm(top), mm(HeadColumns[c + 2].width), mm(4));
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    line(*qbSummary, 13.4);
    qbSummary->setHeight(px(mm(13.6)));
}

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
}

void TqrKMAruanne::SetMultiLineExplanation(bool on) {
    SetStretchExplanations(on);
    if (m_explanation) {
        m_explanation->setWordWrap(on);
        m_explanation->setAutoStretch(on);
    }
}

void TqrKMAruanne::PrintCurrentLineOnly() {
    // The detail band prints once, for the head's current line, with its
    // sub-details.
    QuickRep1.setDataSource(nullptr);
}

} // namespace zq::statements
