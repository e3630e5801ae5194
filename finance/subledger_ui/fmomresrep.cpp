#include "finance/subledger_ui/fmomresrep.h"

#include "core/db/memdataset.h"
#include "core/util/translation.h"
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

// Columns in pixels: left edge and width.
constexpr int kKonto = 0, kKontoW = 50;
constexpr int kAk = 52, kAkW = 40;
constexpr int kNimi = 96, kNimiW = 300;
constexpr int kVal = 400, kValW = 40;
constexpr int kTasuda = 444, kTasutud = 536, kVolg = 628, kSummaW = 90;
constexpr int kRowHeight = 13;

struct RowColumn {
    const char* field;
    const char* title;
    int left;
    int width;
    bool right;
};
const RowColumn RowColumns[] = {{"KUUP", "Kuup.", 0, 62, false},
                                {"RES_KUUP", "Maksekuup", 64, 62, false},
                                {"DOK_TYYP", "Dok", 128, 26, false},
                                {"DOK_TEG_NR", "- nr.", 156, 78, false},
                                {"DOK_SUMMA", "Dok. sum.", 236, 68, true},
                                {"KATTEKS", "Katteks", 306, 68, true},
                                {"ARVE_SALDO", "Arve saldo", 376, 66, true},
                                {"MAKSE_SALDO", "Makse saldo", 444, 72, true},
                                {"REA_SELGITUS", "Selgitus", 520, 198, false}};
// The reference line's dates and explanation.
constexpr int kSelgitusW = 176, kDokKuup = 274, kMakseKuup = 338, kKuupW = 62;

ReportLabel* heading(ReportBand& band, const QString& text, int left, int top, int width, bool right) {
    ReportLabel* l = band.addLabel(text, QRectF());
    l->setGeometry(QRectF(TfmOMResRep::px(left), TfmOMResRep::px(top), TfmOMResRep::px(width),
                          TfmOMResRep::px(kRowHeight)));
    if (right)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TfmOMResRep::TfmOMResRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmOMResRep"));
    QuickRep1.setTitle(_("Reskontra"));
    // The ledger's columns are laid out for 8-point type (the page header's
    // own texts keep their fonts).
    QFont font = QuickRep1.font();
    font.setPointSizeF(8);
    QuickRep1.setFont(font);
    buildBands();
}

TfmOMResRep::~TfmOMResRep() {
    QRSubDetail1->setDataSource(nullptr);
    QRSubDetail3->setDataSource(nullptr);
    QRSubDetailKokku->setDataSource(nullptr);
}

void TfmOMResRep::buildBands() {
    ReportLabel** captions[] = {&lbKuupaev, &lbKonto,     &lbAllkonto, &lbArve,
                                &lbValuuta, &lbRefEraldi, &lbValEraldi};
    const char* names[] = {"lbKuupaev", "lbKonto",     "lbAllkonto", "lbArve",
                           "lbValuuta", "lbRefEraldi", "lbValEraldi"};
    for (int i = 0; i < 7; ++i) {
        ReportLabel* l = QRBand1->add<ReportLabel>();
        l->setName(QString::fromLatin1(names[i]));
        placePx(*l, (i % 3) * 240, 40 + (i / 3) * 14, 236, kRowHeight);
        *captions[i] = l;
    }
    heading(*QRBand1, _("Konto"), kKonto, kHeadingTop, kKontoW, false);
    lbAllkontoPealkiri = heading(*QRBand1, _("Allkonto / isik"), kAk, kHeadingTop, kNimiW, false);
    heading(*QRBand1, _("Valuuta"), kVal, kHeadingTop, kValW, false);
    heading(*QRBand1, _("Küsitud"), kTasuda, kHeadingTop, kSummaW, true);
    heading(*QRBand1, _("Makstud"), kTasutud, kHeadingTop, kSummaW, true);
    heading(*QRBand1, _("Saldo"), kVolg, kHeadingTop, kSummaW, true);
    QRBand1->setHeight(px(kHeadingTop + 3 * 14));
    // The base's own detail band carries nothing here.
    QRBand2->setEnabled(false);
    QRBand2->setHeight(0);

    QRSubDetail1 = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail1"));
    QRSubDetail1->setHeight(px(kRowHeight + 2));
    QRSubDetail3 = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail3"), QRSubDetail1);
    QRSubDetail3->setHeight(px(kRowHeight));
    bnGroupHeader = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("bnGroupHeader"));
    bnGroupHeader->setHeight(px(kRowHeight + 1));
    for (const RowColumn& c : RowColumns)
        heading(*bnGroupHeader, _(c.title), c.left, 0, c.width, c.right);
    QRSubDetail3->setHeaderBand(bnGroupHeader);
    bnGroupHeader->beforePrint = [this](ReportBand&, bool& print) { print = m_naitaRead; };
    QRSubDetail3->beforePrint = [this](ReportBand& band, bool& print) {
        print = m_naitaRead;
        // A row of kind 4 closes its invoice with a line under it.
        const QVariant kind = m_read ? m_read->value(QStringLiteral("REA_TYYP")) : QVariant();
        band.frame().bottom = print && kind.toInt() == 4;
    };

    QRSubDetailKokku = QuickRep1.addSubDetail(QStringLiteral("QRSubDetailKokku"));
    QRSubDetailKokku->setHeight(px(kRowHeight + 2));
    QRSubDetailKokku->frame().top = true;
    heading(*QRSubDetailKokku, _("Kokku"), kNimi, 1, kNimiW, false);
}

ReportDBText* TfmOMResRep::field(ReportBand& band, DataSetSource* source, const char* name, int left,
                                 int width, bool right) {
    ReportDBText* t = band.addDBText(source, QString::fromLatin1(name), QRectF());
    // The rows sit close; the partner, reference and total lines keep a
    // pixel above them for their frame lines.
    placePx(*t, left, &band == QRSubDetail3 ? 0 : 1, width, kRowHeight);
    if (right)
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

void TfmOMResRep::SetData(TdmOMResBaas* data, TOMResDataSets& levels) {
    m_data = data;
    if (!data)
        return;
    m_pais = std::make_unique<DataSetSource>(levels.dsAruPais(), QStringLiteral("quAruPais"));
    m_read = std::make_unique<DataSetSource>(levels.dsAruRead(), QStringLiteral("quAruRead"));
    m_kokku = std::make_unique<DataSetSource>(levels.dsAruPaisKokku(), QStringLiteral("tamAruPaisKokku"));
    QRSubDetail1->setDataSource(m_pais.get());
    field(*QRSubDetail1, m_pais.get(), "P_KONTO_NR", kKonto, kKontoW, false);
    field(*QRSubDetail1, m_pais.get(), "P_ALLKONTO_NR", kAk, kAkW, true);
    ReportDBText* nimi = field(*QRSubDetail1, m_pais.get(), "ALLKONTO_NIMI", kNimi, kNimiW, false);
    nimi->onPrint = [this](ReportElement&, QString& text) {
        if (!DetailneFirmaInfo)
            return;
        const QString info = GetKontaktInfo();
        if (!info.isEmpty())
            text += QStringLiteral(", ") + info;
    };
    field(*QRSubDetail1, m_pais.get(), "P_VAL_KOOD", kVal, kValW, false);
    field(*QRSubDetail1, m_pais.get(), "TASUDA", kTasuda, kSummaW, true);
    field(*QRSubDetail1, m_pais.get(), "TASUTUD", kTasutud, kSummaW, true);
    field(*QRSubDetail1, m_pais.get(), "VOLG", kVolg, kSummaW, true);
    for (const RowColumn& c : RowColumns)
        field(*QRSubDetail3, m_read.get(), c.field, c.left, c.width, c.right);
    NaitaRead(true);
    QRSubDetailKokku->setDataSource(m_kokku.get());
    field(*QRSubDetailKokku, m_kokku.get(), "TASUDA", kTasuda, kSummaW, true);
    field(*QRSubDetailKokku, m_kokku.get(), "TASUTUD", kTasutud, kSummaW, true);
    field(*QRSubDetailKokku, m_kokku.get(), "VOLG", kVolg, kSummaW, true);
    field(*QRSubDetailKokku, m_kokku.get(), "VAL_KOOD", kVal, kValW, false);
    PresentationCurrency.clear();
    writeCaptions();
}

void TfmOMResRep::writeCaptions() {
    using zq::ledger::SetQRLabelRangeAll;
    using zq::ledger::SetQRLabelValueAll;
    const TdmOMResBaas& m = *m_data;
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
    QRSubDetail1->setDataSource(all ? m_pais.get() : nullptr);
    QRSubDetailKokku->setEnabled(all);
}

QString TfmOMResRep::GetKontaktInfo() {
    if (!m_data || !m_pais)
        return {};
    try {
        zq::ledger::TdmZQMainData& dm = m_data->dmZQMainData();
        zq::ledger::FirLink* link = dm.getFirLink();
        if (!link || !link->CanFind())
            return {};
        const int ak = m_pais->value(QStringLiteral("P_ALLKONTO_NR")).toInt();
        const QString nimi = m_pais->value(QStringLiteral("ALLKONTO_NIMI")).toString();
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
    lbAllkontoPealkiri->setCaption(_("Allkonto / isik /selgitus"));
    const int top = kHeadingTop + 14;
    heading(*QRBand1, _("Dok.kuup."), kDokKuup, top, kKuupW, false);
    heading(*QRBand1, _("Tähtaeg"), kMakseKuup, top, kKuupW, false);
    heading(*QRBand1, _("-päevi"), kVal, top, kValW, true);
    QRSubDetail2 = QuickRep1.addSubDetail(QStringLiteral("QRSubDetail2"), QRSubDetail1);
    QRSubDetail2->setHeight(px(kRowHeight + 2));
    QRSubDetail3->setMaster(QRSubDetail2);
    // The row heading gets a line under it, each reference one above it
    // while the rows print.
    bnGroupHeader->frame().bottom = true;
    QRSubDetail2->beforePrint = [this](ReportBand& band, bool&) { band.frame().top = m_naitaRead; };
}

TfmOMResRepRef::~TfmOMResRepRef() {
    QRSubDetail2->setDataSource(nullptr);
}

void TfmOMResRepRef::SetData(TdmOMResBaas* data, TOMResDataSets& levels) {
    TfmOMResRep::SetData(data, levels);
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
    field(*QRSubDetail2, m_ref.get(), "P_REF_ID", kAk, kAkW, true);
    field(*QRSubDetail2, m_ref.get(), "SELGITUS", kNimi, kSelgitusW, false);
    field(*QRSubDetail2, m_ref.get(), "DOK_KUUP", kDokKuup, kKuupW, false);
    field(*QRSubDetail2, m_ref.get(), "MAKSE_KUUP", kMakseKuup, kKuupW, false);
    field(*QRSubDetail2, m_ref.get(), "PAEVI", kVal, kValW, true);
    field(*QRSubDetail2, m_ref.get(), "TASUDA", kTasuda, kSummaW, true);
    field(*QRSubDetail2, m_ref.get(), "TASUTUD", kTasutud, kSummaW, true);
    field(*QRSubDetail2, m_ref.get(), "VOLG", kVolg, kSummaW, true);
}

// --- print options -------------------------------------------------------------------

TfmOMResPrint::TfmOMResPrint(QWidget* owner)
    : TfmPaevarPrint(owner) {
    setObjectName(QStringLiteral("fmOMResPrint"));
    auto* layout = static_cast<QVBoxLayout*>(m_extra->layout());
    cbDetailid = new QCheckBox(_("Detailid"), m_extra);
    cbDetailid->setObjectName(QStringLiteral("cbDetailid"));
    cbDetailid->setChecked(true);
    cbDetailneFirmaInfo = new QCheckBox(_("Detailne firmainfo"), m_extra);
    cbDetailneFirmaInfo->setObjectName(QStringLiteral("cbDetailneFirmaInfo"));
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
    return cbInteractive->isChecked();
}

void TfmOMResPrint::cbDetailneFirmaInfoClick() {
    cbInteractive->setEnabled(cbDetailneFirmaInfo->isChecked());
}

void TfmOMResPrint::showEvent(QShowEvent* event) {
    TfmPaevarPrint::showEvent(event);
    cbDetailneFirmaInfoClick();
}

} // namespace zq::subledger
