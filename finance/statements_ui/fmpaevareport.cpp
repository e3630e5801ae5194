#include "finance/statements_ui/fmpaevareport.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmpaevaraamat.h"
#include "finance/statements_ui/filter_captions.h"
#include "ledger/maindata/dates.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

// The columns of the heads, the rows and the totals: field, left, width (px).
struct Column {
    const char* field;
    int left;
    int width;
    bool right;
};
const Column HeadColumns[] = {{"KANDE_KUUP", 0, 62, false},
                              {"KANDE_NR", 64, 40, true},
                              {"DOK_TYYP", 110, 60, false},
                              {"DOK_TEG_NR", 172, 70, false},
                              {"KANDE_SELGITUS", 246, 470, false}};
const Column RowColumns[] = {{"NIMI", 0, 100, false},          {"KONTO_NR", 104, 54, false},
                             {"ALLKONTO_NR", 160, 44, true},   {"D_SUM", 206, 76, true},
                             {"K_SUM", 284, 76, true},         {"ALLKONTO_NIMI", 364, 120, false},
                             {"REA_SELGITUS", 488, 230, false}};
const Column TotalColumns[] = {{"D_SUM", 206, 76, true}, {"K_SUM", 284, 76, true}, {"SALDO", 362, 76, true}};

} // namespace

TfmPaevaReport::TfmPaevaReport(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmPaevaReport"));
    QuickRep1.setTitle(_("Päevaraamat"));
    QuickRep1.setFirstPageHeader(true);
    QuickRep1.setLastPageFooter(true);
    buildBands();
}

TfmPaevaReport::~TfmPaevaReport() {
    QuickRep1.setDataSource(nullptr);
    SubDet->setDataSource(nullptr);
}

void TfmPaevaReport::buildBands() {
    ReportLabel** heading[] = {&lbKuupaev, &lbKonto,     &lbKandeNr,   &lbDokTyyp,  &lbDokNr,
                               &lbProjekt, &lbLeping,    &lbKoostatud, &lbKoostaja, &lbKMKood,
                               &lbRiik,    &lbRRmtpFilt, &lbPVKlass};
    const char* names[] = {"lbKuupaev", "lbKonto",     "lbKandeNr",   "lbDokTyyp",  "lbDokNr",
                           "lbProjekt", "lbLeping",    "lbKoostatud", "lbKoostaja", "lbKMKood",
                           "lbRiik",    "lbRRmtpFilt", "lbPVKlass"};
    for (int i = 0; i < 13; ++i) {
        ReportLabel* l = QRBand1->add<ReportLabel>();
        l->setName(QString::fromLatin1(names[i]));
        placePx(*l, (i % 3) * 240, 40 + (i / 3) * 14, 236, 13);
        *heading[i] = l;
    }
    const int titles = 40 + 5 * 14;
    const char* headTitles[] = {"Kuupäev", "Nr.", "Dok. tüüp.", "-nr.", "Selgitus"};
    for (int i = 0; i < 5; ++i)
        placePx(*QRBand1->addLabel(_(headTitles[i]), QRectF()), HeadColumns[i].left, titles,
                HeadColumns[i].width, 13);
    const char* rowTitles[] = {"Viite nimi", "Konto",         "Allkonto", "Deebet",
                               "Kreedit",    "Allkonto nimi", "Selgitus"};
    for (int i = 0; i < 7; ++i)
        placePx(*QRBand1->addLabel(_(rowTitles[i]), QRectF()), RowColumns[i].left, titles + 14,
                RowColumns[i].width, 13);
    placePx(*QRBand1->addLabel(_("Saldo"), QRectF()), TotalColumns[2].left, titles + 28,
            TotalColumns[2].width, 13);
    QRBand1->setHeight(px(titles + 44));

    SubDet = QuickRep1.addSubDetail(QStringLiteral("SubDet"));
    SubDet->setPrintIfEmpty(true);
    qbGroupFooter = QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("qbGroupFooter"));
    SubDet->setFooterBand(qbGroupFooter);
    lbKaibedJaSaldo = qbGroupFooter->addLabel(_("Käibed ja saldo:"), QRectF());
    placePx(*lbKaibedJaSaldo, 64, 0, 140, 13);
    SetArhiiviTrykk(false);
}

void TfmPaevaReport::SetDataModule(TdmPaevaraamat* data) {
    if (!data)
        return;
    m_heads = std::make_unique<DataSetSource>(*data->quPaevaraamat, QStringLiteral("quPaevaraamat"));
    m_rows = std::make_unique<DataSetSource>(*data->quPaevaRead, QStringLiteral("quPaevaRead"));
    m_totals = std::make_unique<DataSetSource>(*data->quKokku, QStringLiteral("quKokku"));
    QuickRep1.setDataSource(m_heads.get());
    SubDet->setDataSource(m_rows.get());
    QuickRep1.addDataSource(m_totals.get());
    const auto fields = [this](ReportBand* band, DataSetSource* source, const auto& columns) {
        for (const Column& c : columns) {
            ReportDBText* t = band->addDBText(source, QString::fromLatin1(c.field), QRectF());
            placePx(*t, c.left, 0, c.width, 13);
            if (c.right)
                t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_dataFields.push_back(t);
        }
    };
    fields(QRBand2, m_heads.get(), HeadColumns);
    fields(SubDet, m_rows.get(), RowColumns);
    fields(qbGroupFooter, m_totals.get(), TotalColumns);
    PresentationCurrency = data->esitusValuuta();
    writeHeading(*data);
    SetArhiiviTrykk(ArhiiviTrykk);
}

void TfmPaevaReport::writeHeading(TdmPaevaraamat& data) {
    zq::db::QueryDataSet& q = *data.quPaevaraamat;
    using namespace zq::ledger;
    SetQRLabelParamRangeAll(*lbKuupaev, q, _("Kuupäev"), QStringLiteral("P_KUUP_ALG"),
                            QStringLiteral("P_KUUP_LOPP"));
    SetQRLabelParamRangeAll(*lbKandeNr, q, _("Kanded"), QStringLiteral("P_KNR_ALG"),
                            QStringLiteral("P_KNR_LOPP"));
    const QString dokTyyp = q.param(QStringLiteral("P_DOK_TYYP")).toString().trimmed();
    lbDokTyyp->setCaption(dokTyyp.isEmpty() ? _("Kõik dok. tüübid") : dokTyyp);
    SetQRLabelParamRange(*lbDokNr, q, _("nr"), QStringLiteral("P_DOK_NR_ALG"),
                         QStringLiteral("P_DOK_NR_LOPP"));
    SetQRLabelParamRange(*lbKonto, q, _("Konto"), QStringLiteral("P_KONTO_ALG"),
                         QStringLiteral("P_KONTO_LOPP"));
    SetQRLabelParamRangeAll(*lbKoostatud, q, _("Kanded koostatud"), QStringLiteral("P_MADE_ALG"),
                            QStringLiteral("P_MADE_LOPP"));
    SetQRLabelParamValue(*lbKoostaja, q, _("Kannete koostaja"), QStringLiteral("P_MADE_BY"));
    showDimensionCaptions(DimensionLabels<ReportLabel>{.projekt = lbProjekt,
                                                       .leping = lbLeping,
                                                       .kmKood = lbKMKood,
                                                       .riik = lbRiik,
                                                       .pvKlass = lbPVKlass},
                          q, [](ReportLabel& l, const QString& text) { l.setCaption(text); });
    lbRRmtpFilt->setCaption(data.RRmtpFilt);
}

void TfmPaevaReport::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
    const double height = px(on ? 9 : 13);
    for (ReportBand* band : {QRBand2, static_cast<ReportBand*>(SubDet), qbGroupFooter})
        band->setHeight(height);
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
    lbKaibedJaSaldo->setFont(small);
    QRectF g = lbKaibedJaSaldo->geometry();
    g.setHeight(px(9));
    lbKaibedJaSaldo->setGeometry(g);
}

void TfmPaevaReport::DetachMaster() {
    // The band prints once for the current head, which its rows follow.
    QuickRep1.setDataSource(nullptr);
}

} // namespace zq::statements
