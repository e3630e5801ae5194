/*
 * Builds the printed ledger: partner lines, their entry rows and totals per currency, with a
 * reference level between partners and rows in the by-reference variant. The constructors create
 * the bands; SetData then makes the data sources, writes the selection texts, lays out the
 * headings and places the fields under them. Headings and fields take their positions from the
 * same column lists, so a change in a list moves both. The options dialog at the end only collects
 * choices, which are read through its getters.
 */
#include "finance/subledger_ui/fmomresrep.h"

#include "core/db/memdataset.h"
#include "core/util/translation.h"
#include "finance/statements_ui/ledger_print_columns.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger/oresref.h"
#include "finance/subledger_ui/omresdatasets.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/firlink.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/report/datasetsource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using zq::util::_;
using namespace zq::report;

namespace zq::subledger {

namespace {

using zq::ui::TReportColumn;

// Codes, names, document numbers and explanations wrap within their
// columns; amounts below a thousand million, a currency code of three
// letters, dates as dd.mm.yyyy.
const QString CurrencyCode = QStringLiteral("WWW");

// The partner line's columns; on the by-reference print the reference's
// dates take room of their own after the name and the currency column
// holds the reference's days.
std::vector<TReportColumn> partnerColumns(bool byReference) {
    using namespace zq::report;
    std::vector<TReportColumn> c = {{"P_KONTO_NR", "Konto", codeSample(10), false, true, codeSample(4)},
                                    {"P_ALLKONTO_NR", "Allkonto / isik", widestInteger(7), true},
                                    {"ALLKONTO_NIMI", "", codeSample(60), false, true}};
    // The least width is set before the date columns are added, while back() is still the name
    // column.
    if (byReference) {
        // The column holds the reference's explanation too, an invoice's
        // kind and number such as "Müügiarve 1-MA-2026-101" on one line.
        c.back().least = codeSample(24);
        c.push_back({"DOK_KUUP", "", widestDate()});
        c.push_back({"MAKSE_KUUP", "", widestDate()});
    }
    c.push_back({"P_VAL_KOOD", "Valuuta", byReference ? widestInteger(7) : CurrencyCode});
    c.push_back(zq::statements::amountColumn("TASUDA", "Küsitud"));
    c.push_back(zq::statements::amountColumn("TASUTUD", "Makstud"));
    c.push_back(zq::statements::amountColumn("VOLG", "Saldo"));
    return c;
}

std::vector<TReportColumn> rowColumns() {
    using namespace zq::report;
    using zq::statements::amountColumn;
    // This list is read twice, for the headings in buildBands and for the fields in SetData. It
    // must give the same columns both times, because m_rowLayout made from the first reading
    // places the fields of the second.
    return {{"KUUP", "Kuup.", widestDate()},
            {"RES_KUUP", "Maksekuup", widestDate()},
            {"DOK_TYYP", "Dok", codeSample(10), false, true, codeSample(4)},
            // A document number such as 1-MA-2026-101 stays on one line.
            {"DOK_TEG_NR", "- nr.", codeSample(25), false, true, codeSample(14)},
            amountColumn("DOK_SUMMA", "Dok. sum."),
            amountColumn("KATTEKS", "Katteks"),
            amountColumn("ARVE_SALDO", "Arve saldo"),
            amountColumn("MAKSE_SALDO", "Makse saldo"),
            {"REA_SELGITUS", "Selgitus", codeSample(100), false, true}};
}

} // namespace

// Finds a column's position in the list for the current variant. VOLG is at 6 on the plain print
// and at 8 by reference, where two date columns come before it. An unknown name gives 0, the
// account column.
size_t TfmOMResRep::column(const char* field) const {
    const std::vector<TReportColumn> columns = partnerColumns(m_byReference);
    for (size_t i = 0; i < columns.size(); ++i)
        if (qstrcmp(columns[i].field, field) == 0)
            return i;
    return 0;
}

TfmOMResRep::TfmOMResRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmOMResRep"));
    QuickRep1.setTitle(_("Reskontra"));
    // The ledger's columns are laid out for 8-point type (the page header's
    // own texts keep their fonts).
    QFont font = QuickRep1.font();
    // The font is set before buildBands, which derives the band heights from it.
    font.setPointSizeF(8);
    QuickRep1.setFont(font);
    // A derived constructor has not run yet, so m_byReference still has its initial value here.
    // What depends on it, the partner columns, waits for SetData.
    buildBands();
}

TfmOMResRep::~TfmOMResRep() {
    // The bands hold plain pointers to sources owned by this object, so they are cleared before
    // the sources are destroyed.
    QRSubDetail1->setDataSource(nullptr);
    QRSubDetail3->setDataSource(nullptr);
    QRSubDetailKokku->setDataSource(nullptr);
}

void TfmOMResRep::buildBands() {
    // The two arrays are walked together: the label made in step i gets names[i] and is stored
    // through captions[i]. A new label needs an entry at the same position in both, and the loop's
    // count raised.
    ReportLabel** captions[] = {&lbKuupaev, &lbKonto,     &lbAllkonto, &lbArve,
                                &lbValuuta, &lbRefEraldi, &lbValEraldi};
    const char* names[] = {"lbKuupaev", "lbKonto",     "lbAllkonto", "lbArve",
                           "lbValuuta", "lbRefEraldi", "lbValEraldi"};
    for (int i = 0; i < 7; ++i) {
        ReportLabel* l = QRBand1->add<ReportLabel>();
        l->setName(QString::fromLatin1(names[i]));
        *captions[i] = l;
    }
    // The base's own detail band carries nothing here.
    QRBand2->setEnabled(false);
    QRBand2->setHeight(0);

    const double line = lineHeight(QuickRep1.font());
    QRSubDetail1 = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail1"));
    QRSubDetail1->setHeight(line + px(2));
    QRSubDetail3 = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail3"), QRSubDetail1);
    QRSubDetail3->setHeight(line);
    bnGroupHeader = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("bnGroupHeader"));
    std::vector<ReportLabel*> rowTitles;
    // The row columns are the same in both variants, so their headings can be laid out here,
    // before any data is known.
    m_rowLayout =
        addColumnHeadings(*bnGroupHeader, 0, rowColumns(), *QRSubDetail3, QRSubDetail3->font(), &rowTitles);
    bnGroupHeader->setHeight(placeRow(rowTitles, 0) + px(1));
    QRSubDetail3->setHeaderBand(bnGroupHeader);
    bnGroupHeader->beforePrint = [this](ReportBand&, bool& print) { print = m_naitaRead; };
    QRSubDetail3->beforePrint = [this](ReportBand& band, bool& print) {
        print = m_naitaRead;
        // A row of kind 4 closes its invoice with a line under it.
        const QVariant kind = m_read ? m_read->value(QStringLiteral("REA_TYYP")) : QVariant();
        // The frame is set anew for each row, so a line drawn under one row does not stay for the
        // next. Without a source the kind is an empty variant, which reads as 0 and draws no line.
        band.frame().bottom = print && kind.toInt() == 4;
    };

    QRSubDetailKokku = QuickRep1.addSubDetail(QStringLiteral("QRSubDetailKokku"));
    QRSubDetailKokku->setHeight(line + px(2));
    QRSubDetailKokku->frame().top = true;
    // The rectangle stays empty until layOutHeadings knows where the name column is.
    m_kokkuLabel = QRSubDetailKokku->addLabel(_("Kokku"), QRectF());
}

// Runs after writeCaptions, so that the selection labels already carry their texts when they are
// flowed. The partner headings start below the last of them, and place() may be used only after
// m_partnerLayout is set here.
void TfmOMResRep::layOutHeadings() {
    // The selection's lines one after another below the base's header
    // texts, then the partner line's headings; "Allkonto / isik" spans the
    // number and the name (and the reference's dates).
    const double top =
        flowLabels(*QRBand1, pageHeaderContentBottom() + px(2),
                   {lbKuupaev, lbKonto, lbAllkonto, lbArve, lbValuuta, lbRefEraldi, lbValEraldi}) +
        px(3);
    std::vector<ReportLabel*> titles;
    m_partnerLayout = addColumnHeadings(*QRBand1, top, partnerColumns(m_byReference), *QRSubDetail1,
                                        QRSubDetail1->font(), &titles);
    // Relies on P_ALLKONTO_NR being second in partnerColumns. The name column after it has an
    // empty caption, which leaves room for this one to spread.
    lbAllkontoPealkiri = titles[1];
    QRectF g = lbAllkontoPealkiri->geometry();
    // Only the right edge moves. If the last spanned column starts at 300 and is 60 wide, the
    // heading ends at 360 and its left edge stays.
    g.setRight(place(m_byReference ? "MAKSE_KUUP" : "ALLKONTO_NIMI").left +
               place(m_byReference ? "MAKSE_KUUP" : "ALLKONTO_NIMI").width);
    lbAllkontoPealkiri->setGeometry(g);
    lbAllkontoPealkiri->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (m_byReference)
        lbAllkontoPealkiri->setCaption(_("Allkonto / isik /selgitus"));
    // The row is placed only after the heading has its final width and caption. The returned
    // bottom is where the next line, or the end of the band, is counted from.
    double bottom = placeRow(titles, top);
    if (m_byReference) {
        // The reference's dates and days on a line of their own.
        std::vector<ReportLabel*> second;
        // The days have no column of their own: their heading stands over P_VAL_KOOD, where the
        // partner line prints the currency.
        const std::pair<const char*, const char*> dates[] = {
            {"DOK_KUUP", "Dok.kuup."}, {"MAKSE_KUUP", "Tähtaeg"}, {"P_VAL_KOOD", "-päevi"}};
        for (const auto& [field, caption] : dates) {
            const ColumnPlace& c = place(field);
            ReportLabel* l = QRBand1->addLabel(_(caption), QRectF(c.left, 0, c.width, 0));
            l->setWordWrap(true);
            if (qstrcmp(field, "P_VAL_KOOD") == 0)
                l->setAlignment(Qt::AlignRight | Qt::AlignTop);
            second.push_back(l);
        }
        bottom = placeRow(second, bottom + px(1));
    }
    QRBand1->setHeight(bottom + px(3));
    const ColumnPlace& name = place("ALLKONTO_NIMI");
    m_kokkuLabel->setGeometry(name.left, px(1), name.width, lineHeight(QRSubDetailKokku->font()));
}

const ColumnPlace& TfmOMResRep::place(const char* field) const {
    // The index from column() fits m_partnerLayout only while m_byReference is the same as when
    // the headings were laid out.
    return m_partnerLayout.columns[column(field)];
}

ReportDBText* TfmOMResRep::field(ReportBand& band, DataSetSource* source, const char* name,
                                 const ColumnPlace& place, bool right, bool wraps) {
    ReportDBText* t = band.addDBText(source, QString::fromLatin1(name), QRectF());
    // The rows sit close; the partner, reference and total lines keep a
    // pixel above them for their frame lines.
    t->setGeometry(place.left, &band == QRSubDetail3 ? 0 : px(1), place.width, lineHeight(band.font()));
    if (right)
        t->setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (wraps) {
        // The field starts one line high; wrapping together with stretching lets a long text grow
        // downwards.
        t->setWordWrap(true);
        t->setAutoStretch(true);
    }
    return t;
}

// Binds the print to a module and its levels. The order matters: captions before headings, and
// headings before fields, which need the column places. Call it once for a print, since it adds
// fields to the bands. With null data only the pointer is stored.
void TfmOMResRep::SetData(TdmOMResBaas* data, TOMResDataSets& levels) {
    m_data = data;
    if (!data)
        return;
    m_pais = std::make_unique<DataSetSource>(levels.dsAruPais(), QStringLiteral("quAruPais"));
    m_read = std::make_unique<DataSetSource>(levels.dsAruRead(), QStringLiteral("quAruRead"));
    m_kokku = std::make_unique<DataSetSource>(levels.dsAruPaisKokku(), QStringLiteral("tamAruPaisKokku"));
    QRSubDetail1->setDataSource(m_pais.get());
    writeCaptions();
    layOutHeadings();
    for (const char* f :
         {"P_KONTO_NR", "P_ALLKONTO_NR", "ALLKONTO_NIMI", "P_VAL_KOOD", "TASUDA", "TASUTUD", "VOLG"}) {
        // The sub-account number and the three amounts are aligned right; the account, the name
        // and the currency are aligned left.
        const bool right = qstrcmp(f, "P_KONTO_NR") != 0 && qstrcmp(f, "ALLKONTO_NIMI") != 0 &&
                           qstrcmp(f, "P_VAL_KOOD") != 0;
        // This is a copy, so widening the name below leaves the layout as it was. The reference
        // line still uses the narrow name column for its explanation.
        ColumnPlace at = place(f);
        // On the by-reference print the name reaches over the reference's dates.
        if (qstrcmp(f, "ALLKONTO_NIMI") == 0 && m_byReference)
            at.width = place("MAKSE_KUUP").left + place("MAKSE_KUUP").width - at.left;
        ReportDBText* t = field(*QRSubDetail1, m_pais.get(), f, at, right,
                                qstrcmp(f, "P_KONTO_NR") == 0 || qstrcmp(f, "ALLKONTO_NIMI") == 0);
        if (qstrcmp(f, "ALLKONTO_NIMI") == 0)
            t->onPrint = [this](ReportElement&, QString& text) {
                // The flag is read while printing, so it can still be set after SetData. The
                // contact text is looked up for the partner being printed and joined to the name
                // after a comma.
                if (!DetailneFirmaInfo)
                    return;
                const QString info = GetKontaktInfo();
                if (!info.isEmpty())
                    text += QStringLiteral(", ") + info;
            };
    }
    addColumnFields(*QRSubDetail3, m_read.get(), rowColumns(), m_rowLayout);
    // This also attaches the row source to its band, through bindRows.
    NaitaRead(true);
    QRSubDetailKokku->setDataSource(m_kokku.get());
    // The totals use the partner line's places, so each sum stands under its own column. The
    // currency field is VAL_KOOD in this data set but is placed at P_VAL_KOOD.
    for (const char* f : {"TASUDA", "TASUTUD", "VOLG"})
        field(*QRSubDetailKokku, m_kokku.get(), f, place(f), true);
    field(*QRSubDetailKokku, m_kokku.get(), "VAL_KOOD", place("P_VAL_KOOD"), false);
    PresentationCurrency.clear();
}

void TfmOMResRep::writeCaptions() {
    using zq::ledger::SetQRLabelRangeAll;
    using zq::ledger::SetQRLabelValueAll;
    // Called only from SetData, after its null check, so the module is there.
    const TdmOMResBaas& m = *m_data;
    // Without an end date the caption gives the start alone, after the word "alates".
    if (!m.KuupLopp.isEmpty())
        SetQRLabelRangeAll(*lbKuupaev, _("Kuupäev"), m.KuupAlg, m.KuupLopp);
    else
        SetQRLabelValueAll(*lbKuupaev, _("Kuupäev"), _("alates ") + m.KuupAlg);
    SetQRLabelRangeAll(*lbKonto, _("Konto"), m.KontoAlg, m.KontoLopp);
    SetQRLabelRangeAll(*lbAllkonto, _("Allkonto"), m.AkAlg, m.AkLopp);
    SetQRLabelRangeAll(*lbArve, _("Arve"), m.ArveAlg, m.ArveLopp);
    SetQRLabelRangeAll(*lbValuuta, _("Valuuta"), m.ValAlg, m.ValLopp);
    lbRefEraldi->setCaption(m.RefEraldi ? _("Referentsid eraldi") : _("Referentsid koos"));
    lbValEraldi->setCaption(m.ValEraldi ? _("Valuutad eraldi") : _("Valuutad koos"));
}

void TfmOMResRep::NaitaRead(bool on) {
    // The flag is kept besides being applied to the bands, because the beforePrint handlers read
    // it for the heading, the rows and the frame lines.
    m_naitaRead = on;
    bindRows();
}

void TfmOMResRep::bindRows() {
    // Without rows the row band has no dataset and prints nothing.
    QRSubDetail3->setDataSource(m_naitaRead ? m_read.get() : nullptr);
    QRSubDetail3->setEnabled(m_naitaRead);
    bnGroupHeader->setEnabled(m_naitaRead);
}

void TfmOMResRep::TrykiKoik(bool all) {
    // The source exists only after SetData; before that the partner band is left without one
    // whichever value is given.
    QRSubDetail1->setDataSource(all ? m_pais.get() : nullptr);
    QRSubDetailKokku->setEnabled(all);
}

QString TfmOMResRep::GetKontaktInfo() {
    // Gives the contact text of the partner on the current line. An absent or unusable link, a
    // failed match or an exception each give an empty string, and the caller then prints the name
    // alone.
    if (!m_data || !m_pais)
        return {};
    try {
        zq::ledger::TdmZQMainData& dm = m_data->dmZQMainData();
        zq::ledger::FirLink* link = dm.getFirLink();
        if (!link || !link->CanFind())
            return {};
        const int ak = m_pais->value(QStringLiteral("P_ALLKONTO_NR")).toInt();
        const QString nimi = m_pais->value(QStringLiteral("ALLKONTO_NIMI")).toString();
        // The match is made for the current sub-account number and name before the contacts are
        // read from the link. KysiPuuduvadFirmad is passed on from the print options.
        if (!dm.SaveImpAkVaste(ak, KysiPuuduvadFirmad, nimi, 0))
            return {};
        return link->GetKontaktid();
    } catch (...) {
        // The name prints without additions.
        return {};
    }
}

// --- by reference ------------------------------------------------------------------

TfmOMResRepRef::TfmOMResRepRef(zq::ui::TWindowServices& services, QObject* owner)
    : TfmOMResRep(services, owner) {
    setObjectName(QStringLiteral("fmOMResRepRef"));
    // Has to be set before SetData, which chooses the partner columns by it.
    m_byReference = true;
    QRSubDetail2 = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail2"), QRSubDetail1);
    QRSubDetail2->setHeight(lineHeight(QuickRep1.font()) + px(2));
    // The base hung the rows under the partners; here they move one level down, so they print
    // under their reference.
    QRSubDetail3->setMaster(QRSubDetail2);
    // The row heading gets a line under it, each reference one above it
    // while the rows print.
    bnGroupHeader->frame().bottom = true;
    QRSubDetail2->beforePrint = [this](ReportBand& band, bool&) { band.frame().top = m_naitaRead; };
}

TfmOMResRepRef::~TfmOMResRepRef() {
    // m_ref belongs to this class and is destroyed before the base destructor runs, so its band is
    // cleared here.
    QRSubDetail2->setDataSource(nullptr);
}

void TfmOMResRepRef::SetData(TdmOMResBaas* data, TOMResDataSets& levels) {
    // The base call comes first because it lays out the columns that place() reads below.
    TfmOMResRep::SetData(data, levels);
    // Either ledger's by-reference module will do. A null module fails both casts and takes the
    // branch that switches the bands off.
    const bool byReference = dynamic_cast<TdmOResRef*>(data) || dynamic_cast<TdmMyResRef*>(data);
    if (!data || !byReference) {
        // Neither references nor, under them, rows.
        QRSubDetail2->setEnabled(false);
        QRSubDetail3->setEnabled(false);
        bnGroupHeader->setEnabled(false);
        return;
    }
    m_ref = std::make_unique<DataSetSource>(levels.dsRefRead(), QStringLiteral("quRefRead"));
    QRSubDetail2->setDataSource(m_ref.get());
    // The reference line borrows the partner line's columns: the reference number stands under the
    // sub-account number, the explanation under the name and the days under the currency.
    field(*QRSubDetail2, m_ref.get(), "P_REF_ID", place("P_ALLKONTO_NR"), true);
    field(*QRSubDetail2, m_ref.get(), "SELGITUS", place("ALLKONTO_NIMI"), false, true);
    field(*QRSubDetail2, m_ref.get(), "DOK_KUUP", place("DOK_KUUP"), false);
    field(*QRSubDetail2, m_ref.get(), "MAKSE_KUUP", place("MAKSE_KUUP"), false);
    field(*QRSubDetail2, m_ref.get(), "PAEVI", place("P_VAL_KOOD"), true);
    for (const char* f : {"TASUDA", "TASUTUD", "VOLG"})
        field(*QRSubDetail2, m_ref.get(), f, place(f), true);
}

// --- print options -------------------------------------------------------------------

TfmOMResPrint::TfmOMResPrint(QWidget* owner)
    : TfmPaevarPrint(owner) {
    setObjectName(QStringLiteral("fmOMResPrint"));
    // The cast is unchecked, so the base's extra panel must have a vertical box layout.
    auto* layout = static_cast<QVBoxLayout*>(m_extra->layout());
    cbDetailid = new QCheckBox(_("Detailid"), m_extra);
    cbDetailid->setObjectName(QStringLiteral("cbDetailid"));
    cbDetailid->setChecked(true);
    cbDetailneFirmaInfo = new QCheckBox(_("Detailne firmainfo"), m_extra);
    cbDetailneFirmaInfo->setObjectName(QStringLiteral("cbDetailneFirmaInfo"));
    // Stays hidden until OfferFirmaInfo is called for a print that can use it.
    cbDetailneFirmaInfo->hide();
    layout->addWidget(cbDetailid);
    layout->addWidget(cbDetailneFirmaInfo);
    m_extra->show();
    connect(cbDetailneFirmaInfo, &QCheckBox::toggled, this, [this] { cbDetailneFirmaInfoClick(); });
}

void TfmOMResPrint::OfferFirmaInfo(bool linksPartners) {
    cbDetailneFirmaInfo->show();
    cbInteractive->setVisible(linksPartners);
}

bool TfmOMResPrint::naitaRead() const {
    return cbDetailid->isChecked();
}

bool TfmOMResPrint::detailneFirmaInfo() const {
    return cbDetailneFirmaInfo->isChecked();
}

bool TfmOMResPrint::kysiPuuduvadFirmad() const {
    // Returns the tick even while the box is disabled. The print uses the value only in
    // GetKontaktInfo, which is reached only with detailed partner information on.
    return cbInteractive->isChecked();
}

void TfmOMResPrint::cbDetailneFirmaInfoClick() {
    cbInteractive->setEnabled(cbDetailneFirmaInfo->isChecked());
}

void TfmOMResPrint::showEvent(QShowEvent* event) {
    TfmPaevarPrint::showEvent(event);
    // The toggled signal comes only on a change, so the enabled state is matched to the tick once
    // when the dialog appears.
    cbDetailneFirmaInfoClick();
}

} // namespace zq::subledger
