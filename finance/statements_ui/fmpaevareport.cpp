/*
 * Lays out and fills the print of the day book: the head of an entry, its rows, and a footer with
 * the debit and credit totals and the balance. The constructor builds bands and headings from the
 * column lists without data; SetDataModule then wraps the module's three datasets as sources, adds
 * the fields at the places already worked out and writes the conditions. The heads drive the
 * report and the rows the sub-detail band, while the totals feed the footer's fields. The archive
 * mode may be chosen before or after the data arrives.
 */
#include "finance/statements_ui/fmpaevareport.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmpaevaraamat.h"
#include "finance/statements_ui/filter_captions.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "ledger/maindata/dates.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::statements {

namespace {

using zq::ui::TReportColumn;

// The columns of the heads and of the rows, with the widest values their
// fields hold (as the general ledger's); the entry's totals print in the
// rows' amount columns and its balance where the sub-account's name goes,
// which is kept wide enough for it.
const std::vector<TReportColumn>& headColumns() {
    // Built at the first call and kept, so the headings and the later fields come from one list
    // and match m_headLayout index for index.
    static const std::vector<TReportColumn> columns = entryColumns("DOK_TYYP", "KANDE_SELGITUS");
    return columns;
}

const std::vector<TReportColumn>& rowColumns() {
    using namespace zq::report;
    // Totals points into this list by index: 3 is D_SUM, 4 is K_SUM and 5 is ALLKONTO_NIMI. A
    // column put in before them moves the totals under the wrong headings unless those numbers
    // change too.
    static const std::vector<TReportColumn> columns = {
        {"NIMI", "Viite nimi", codeSample(30), false, true},
        {"KONTO_NR", "Konto", codeSample(10), false, true, codeSample(8)},
        subAccountColumn("ALLKONTO_NR"),
        amountColumn("D_SUM", "Deebet"),
        amountColumn("K_SUM", "Kreedit"),
        {"ALLKONTO_NIMI", "Allkonto nimi", codeSample(30), false, true, widestAmount(9)},
        {"REA_SELGITUS", "Selgitus", codeSample(60), false, true},
    };
    return columns;
}

// The totals' fields by the row column they print in.
struct Total {
    const char* field;
    size_t column;
};
// The order counts as well: buildBands takes entry 0 as the debit column, where the footer's title
// has to end, and entry 2 as the balance, to place its heading.
const Total Totals[] = {{"D_SUM", 3}, {"K_SUM", 4}, {"SALDO", 5}};

} // namespace

TfmPaevaReport::TfmPaevaReport(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmPaevaReport"));
    setUpLedgerPages(QuickRep1, _("Päevaraamat"));
    buildBands();
}

// The sources are members of this class and are destroyed before the base's QuickRep1, which would
// otherwise be left pointing at them.
TfmPaevaReport::~TfmPaevaReport() {
    detachDataSources(QuickRep1);
}

void TfmPaevaReport::buildBands() {
    ReportLabel** heading[] = {&lbKuupaev, &lbKonto,     &lbKandeNr,   &lbDokTyyp,  &lbDokNr,
                               &lbProjekt, &lbLeping,    &lbKoostatud, &lbKoostaja, &lbKMKood,
                               &lbRiik,    &lbRRmtpFilt, &lbPVKlass};
    const char* names[] = {"lbKuupaev", "lbKonto",     "lbKandeNr",   "lbDokTyyp",  "lbDokNr",
                           "lbProjekt", "lbLeping",    "lbKoostatud", "lbKoostaja", "lbKMKood",
                           "lbRiik",    "lbRRmtpFilt", "lbPVKlass"};
    // Both arrays are read with the same index, so their order and the 13 change together. This is
    // also the order in which placeHeading lays out the conditions.
    for (int i = 0; i < 13; ++i) {
        ReportLabel* l = QRBand1->add<ReportLabel>();
        l->setName(QString::fromLatin1(names[i]));
        *heading[i] = l;
        m_conditions.push_back(l);
    }
    // Both heading rows start at top 0 and get their real tops from placeHeading. The layouts are
    // kept because SetDataModule places the fields by them.
    m_headLayout = addColumnHeadings(*QRBand1, 0, headColumns(), *QRBand2, QRBand2->font(), &m_headTitles);
    m_rowLayout = addColumnHeadings(*QRBand1, 0, rowColumns(), *QRBand2, QRBand2->font(), &m_rowTitles);
    ReportLabel* saldo = QRBand1->addLabel(_("Saldo"), QRectF());
    saldo->setName(QStringLiteral("qrlTitle_SALDO"));
    saldo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The balance heading shares the place of the sub-account's name, column 5, but goes on a line
    // of its own, so the two do not overlap.
    const ColumnPlace& balance = m_rowLayout.columns[Totals[2].column];
    saldo->setGeometry(balance.left, 0, balance.width, px(13));
    m_totalTitles.push_back(saldo);
    SubDet = QuickRep1.addSubDetail(QStringLiteral("SubDet"));
    SubDet->setPrintIfEmpty(true);
    qbGroupFooter = QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("qbGroupFooter"));
    SubDet->setFooterBand(qbGroupFooter);
    lbKaibedJaSaldo = qbGroupFooter->addLabel(_("Käibed ja saldo:"), QRectF());
    // Left of the debit column, wrapping when the columns leave it little room.
    const double debit = m_rowLayout.columns[Totals[0].column].left;
    lbKaibedJaSaldo->setGeometry(0, 0, debit - px(6), px(13));
    lbKaibedJaSaldo->setWordWrap(true);
    lbKaibedJaSaldo->setAutoStretch(true);
    placeHeading();
    // Sets the height of three bands, so it can run only once SubDet and qbGroupFooter exist.
    SetArhiiviTrykk(false);
}

// The sources stand on the module's own datasets, so the module has to outlive the print. Nothing
// is opened here: the window's RefreshData opens the heads, and its withRows the rows and totals.
void TfmPaevaReport::SetDataModule(TdmPaevaraamat* data) {
    if (!data)
        return;
    m_heads = std::make_unique<DataSetSource>(*data->quPaevaraamat, QStringLiteral("quPaevaraamat"));
    m_rows = std::make_unique<DataSetSource>(*data->quPaevaRead, QStringLiteral("quPaevaRead"));
    m_totals = std::make_unique<DataSetSource>(*data->quKokku, QStringLiteral("quKokku"));
    QuickRep1.setDataSource(m_heads.get());
    SubDet->setDataSource(m_rows.get());
    QuickRep1.addDataSource(m_totals.get());
    for (ReportDBText* t : addColumnFields(*QRBand2, m_heads.get(), headColumns(), m_headLayout))
        m_dataFields.push_back(t);
    for (ReportDBText* t : addColumnFields(*SubDet, m_rows.get(), rowColumns(), m_rowLayout))
        m_dataFields.push_back(t);
    for (const Total& total : Totals) {
        const ColumnPlace& c = m_rowLayout.columns[total.column];
        ReportDBText* t = qbGroupFooter->addDBText(m_totals.get(), QString::fromLatin1(total.field),
                                                   QRectF(c.left, 0, c.width, qbGroupFooter->height()));
        t->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_dataFields.push_back(t);
    }
    PresentationCurrency = data->esitusValuuta();
    writeHeading(*data);
    // Applied again because the fields are new: an archive mode chosen earlier found m_dataFields
    // empty and could compact only the footer's title.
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
    // The lengths of the captions decide how many fit on a line, so the heading is placed anew
    // once they are set.
    placeHeading();
}

// The conditions below the base's own header texts, as many on a line as
// fit, then the headings of the heads, the rows and the balance, a line each.
void TfmPaevaReport::placeHeading() {
    // Starts from the base's header texts and not from the last result, so a second call replaces
    // the first placement instead of moving everything further down.
    double top = flowLabels(*QRBand1, pageHeaderContentBottom() + px(2), m_conditions) + px(3);
    for (const auto* titles : {&m_headTitles, &m_rowTitles, &m_totalTitles})
        top = placeRow(*titles, top) + px(1);
    QRBand1->setHeight(top + px(1));
}

void TfmPaevaReport::SetArhiiviTrykk(bool on) {
    ArhiiviTrykk = on;
    // Thirteen archive lines take the room of nine normal ones, as 13 times 9 equals 9 times 13.
    const double height = px(on ? 9 : 13);
    // The cast gives the braced list a single element type, which the loop needs, as SubDet is of
    // a derived class.
    for (ReportBand* band : {QRBand2, static_cast<ReportBand*>(SubDet), qbGroupFooter})
        band->setHeight(height);
    if (!on)
        return;
    // The totals' title shrinks with the fields.
    std::vector<ReportElement*> compact = m_dataFields;
    // The title joins a local copy, so m_dataFields does not gather it again at each call.
    compact.push_back(lbKaibedJaSaldo);
    setRowsCompact(compact, QRBand2->font());
}

// Has to come after SetDataModule, which would set the source again. The head's fields were given
// m_heads themselves, so they still read the entry the dataset stands on.
void TfmPaevaReport::DetachMaster() {
    // The band prints once for the current head, which its rows follow.
    QuickRep1.setDataSource(nullptr);
}

} // namespace zq::statements
