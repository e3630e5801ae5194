#include "finance/statements_ui/fmpearreport.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmpearaamat.h"
#include "finance/statements_ui/filter_captions.h"
#include "ledger/maindata/dates.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The columns of a ledger row and their headings: field, left, width (px).
struct Column {
    const char* field;
    const char* title;
    int left;
    int width;
    bool right;
};
const Column RowColumns[] = {
    {"KANDE_KUUP", "Kuupäev", 0, 56, false},       {"KANDE_NR", "Nr.", 58, 36, true},
    {"DOK_TYYP", "Dok. tüüp.", 98, 50, false},     {"DOK_TEG_NR", "-nr.", 150, 50, false},
    {"REA_SELGITUS", "Selgitus", 202, 196, false}, {"KONTO_NR", "Konto", 400, 44, false},
    {"ALLKONTO_NR", "Allkonto", 446, 42, true},    {"D_SUM", "Deebet", 490, 74, true},
    {"K_SUM", "Kreedit", 566, 74, true},           {"SALDO", "Saldo", 642, 76, true}};

} // namespace

TfmPearReport::TfmPearReport(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmPearReport"));
    QuickRep1.setTitle(_("Pearaamat"));
    QuickRep1.setFirstPageHeader(true);
    QuickRep1.setLastPageFooter(true);
    buildBands();
}

TfmPearReport::~TfmPearReport() {
    QuickRep1.setDataSource(nullptr);
}

void TfmPearReport::buildBands() {
    ReportLabel** heading[] = {&lbKuupaev, &lbKonto, &lbAllkonto, &lbProjekt,   &lbValuuta,
                               &lbLeping,  &lbRiik,  &lbKMKood,   &lbRRmtpFilt, &lbPVKlass};
    const char* names[] = {"lbKuupaev", "lbKonto", "lbAllkonto", "lbProjekt",   "lbValuuta",
                           "lbLeping",  "lbRiik",  "lbKMKood",   "lbRRmtpFilt", "lbPVKlass"};
    for (int i = 0; i < 10; ++i) {
        ReportLabel* l = QRBand1->add<ReportLabel>();
        l->setName(QString::fromLatin1(names[i]));
        placePx(*l, (i % 3) * 240, 40 + (i / 3) * 14, 236, 13);
        *heading[i] = l;
    }
    const int titles = 40 + 4 * 14;
    for (const Column& c : RowColumns) {
        ReportLabel* l = QRBand1->addLabel(_(c.title), QRectF());
        placePx(*l, c.left, titles, c.width, 13);
        if (c.right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QRBand1->setHeight(px(titles + 16));
    QRBand2->beforePrint = [this](ReportBand& band, bool& print) { QRBand2BeforePrint(band, print); };
    SetArhiiviTrykk(false);
}

void TfmPearReport::SetData(TdmPearaamat* data) {
    if (!data)
        return;
    m_data = data;
    m_rows = std::make_unique<DataSetSource>(*data->quPearaamat, QStringLiteral("quPearaamat"));
    QuickRep1.setDataSource(m_rows.get());
    for (const Column& c : RowColumns) {
        ReportDBText* t = QRBand2->addDBText(m_rows.get(), QString::fromLatin1(c.field), QRectF());
        placePx(*t, c.left, 0, c.width, 13);
        if (c.right)
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_dataFields.push_back(t);
    }
    PresentationCurrency = data->param(QStringLiteral("P_ESITUS_VAL")).toString();
    writeHeading(*data);
    SetArhiiviTrykk(ArhiiviTrykk);
    SetStretchExplanations(StretchExplanations);
}

void TfmPearReport::writeHeading(TdmPearaamat& data) {
    zq::db::QueryDataSet& q = *data.quPearaamat;
    using namespace zq::ledger;
    showDimensionCaptions(DimensionLabels<ReportLabel>{.kuupaev = lbKuupaev,
                                                       .konto = lbKonto,
                                                       .allkonto = lbAllkonto,
                                                       .valuuta = lbValuuta,
                                                       .projekt = lbProjekt,
                                                       .leping = lbLeping,
                                                       .kmKood = lbKMKood,
                                                       .riik = lbRiik,
                                                       .pvKlass = lbPVKlass},
                          q, [](ReportLabel& l, const QString& text) { l.setCaption(text); });
    lbRRmtpFilt->setCaption(data.RRmtpFilt);
}

void TfmPearReport::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
    QRBand2->setHeight(px(on ? 9 : 13));
    if (!on)
        return;
    QFont small = QRBand2->font();
    small.setPointSizeF(5);
    for (ReportElement* e : m_dataFields) {
        e->setFont(small);
        QRectF g = e->geometry();
        g.setHeight(px(9));
        e->setGeometry(g);
    }
}

void TfmPearReport::SetSelgitusMitmelReal(bool on) {
    SetStretchExplanations(on);
}

void TfmPearReport::QRBand2BeforePrint(ReportBand& band, bool& /*print*/) {
    const int rowType = m_data && m_data->quPearaamat->isActive()
                            ? m_data->quPearaamat->value(QStringLiteral("REA_TYYP")).toInt()
                            : 0;
    band.frame().top = PrevRowType == TdmPearaamat::KandeRida && rowType == TdmPearaamat::Kokku;
    PrevRowType = rowType;
}

} // namespace zq::statements
