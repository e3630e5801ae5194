#include "warehouse/reports_ui/fmartminkogusaru.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "warehouse/reports_ui/fmlaofixaruparams.h"
#include "warehouse/reports_ui/fmlaruprintsetup.h"

#include <QFont>
#include <QListWidget>

namespace zq::warehouse {

using namespace zq::report;
using zq::util::_;

namespace {

QFont arial(double points) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

double mmToPx(double mm) {
    return mm * 96.0 / 25.4;
}

const char* const kFields[7] = {"ART_ID",  "ART_NIMI",   "OMA_LADU_NIMI", "MIN_KOGUS",
                                "LAOJAAK", "OSTU_KOGUS", "HANKIJA_NIMI"};
const char* const kCaptions[7] = {"Art.kood", "Artikli nimi", "Ladu",   "Min.kogus",
                                  "Laojääk",  "Ostukogus",    "Tarnija"};
constexpr bool kRight[7] = {false, false, false, true, true, true, false};

constexpr TfmArtMinKogusQRep::Place kByItem[7] = {{0, 22.5},     {23.8, 35.7},  {59.8, 32.5}, {94.2, 21.2},
                                                  {115.9, 21.2}, {137.6, 21.2}, {160.3, 28.8}};
constexpr TfmArtMinKogusQRep::Place kBySupplier[7] = {
    {30.2, 22.5}, {54.0, 35.7}, {90.0, 32.5}, {124.4, 21.2}, {146.1, 21.2}, {167.7, 21.2}, {0.5, 28.8}};

} // namespace

// --- print layouts ------------------------------------------------------------

TfmArtMinKogusQRep::TfmArtMinKogusQRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmArtMinKogusQRep(services, owner, kByItem) {
    setObjectName(QStringLiteral("fmArtMinKogusQRep"));
}

TfmArtMinKogusQRep::TfmArtMinKogusQRep(zq::ui::TWindowServices& services, QObject* owner,
                                       const Place (&places)[7])
    : TfmBaasQReport(services, owner) {
    build(places);
    QuickRep1.setFirstPageHeader(true);
    QuickRep1.beforePrint = [this](Report&, bool&) { m_started = false; };
    QuickRep1.onNeedData = [this](Report&, bool& more) { needData(more); };
}

void TfmArtMinKogusQRep::build(const Place (&places)[7]) {
    QRBand1->setHeight(px(130));
    qrlAruParams = QRBand1->add<ReportLabel>();
    qrlAruParams->setFont(arial(8));
    placePx(*qrlAruParams, 0, 70, pageHeaderWidth(), 14);
    QRBand2->setHeight(px(18));
    for (int i = 0; i < 7; ++i) {
        const double left = mmToPx(places[i].left), width = mmToPx(places[i].width);
        auto* caption = QRBand1->add<ReportLabel>(_(kCaptions[i]));
        caption->setFont(arial(10));
        placePx(*caption, left, 108, width, 18);
        if (kRight[i])
            caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == 2)
            m_laduCaption = caption;
        if (i == 5)
            m_ostuCaption = caption;
        auto* text = QRBand2->add<ReportLabel>();
        text->setFont(arial(9));
        placePx(*text, left, 1, width, 16);
        if (kRight[i])
            text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QString field = QLatin1String(kFields[i]);
        text->onPrint = [this, field](ReportElement&, QString& t) {
            zq::db::Field* f = m_data ? m_data->findField(field) : nullptr;
            t = f ? f->displayText().trimmed() : QString();
        };
    }
}

void TfmArtMinKogusQRep::SetData(zq::db::DataSet* data) {
    m_data = data;
}

void TfmArtMinKogusQRep::SetLadudeKaupa(bool on) {
    m_laduCaption->setCaption(on ? _("Ladu") : QString());
    m_ostuCaption->setCaption(on ? _("Ostukogus") : QString());
}

void TfmArtMinKogusQRep::needData(bool& more) {
    more = false;
    if (!m_data || !m_data->isActive())
        return;
    if (!m_started) {
        m_data->first();
        m_started = true;
    } else if (!m_data->eof()) {
        m_data->next();
    }
    more = !m_data->eof();
}

TfmArtMinKogusHankQRep::TfmArtMinKogusHankQRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmArtMinKogusQRep(services, owner, kBySupplier) {
    setObjectName(QStringLiteral("fmArtMinKogusHankQRep"));
}

// --- the window ---------------------------------------------------------------

TfmArtMinKogusAru::TfmArtMinKogusAru(zq::ui::TWindowServices& services,
                                     std::unique_ptr<TfmArtMinKogAruParams> params, QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_params(std::move(params)) {
    setObjectName(QStringLiteral("fmArtMinKogusAru"));
    setWindowTitle(_("Artiklite laojäägid alla min.koguse"));
    m_detailne = new zq::db::QueryDataSet(this);
    m_detailne->setObjectName(QStringLiteral("quDetailneAruanne"));
    m_koond = new zq::db::QueryDataSet(this);
    m_koond->setObjectName(QStringLiteral("quKoondAruanne"));
    for (zq::db::QueryDataSet* q : {m_detailne, m_koond}) {
        q->setTransaction(quAruanne->transaction());
        q->afterOpen = [this](zq::db::DataSet& ds) { arrangeColumns(ds); };
    }
    m_shown = m_koond;
}

TfmArtMinKogusAru::~TfmArtMinKogusAru() {
    dsAruanne->setDataSet(quAruanne);
}

zq::db::DataSet* TfmArtMinKogusAru::GetReportQuery() {
    return m_shown;
}

void TfmArtMinKogusAru::OpenReport() {
    zq::util::TMyHourGlassSQL cursor;
    m_shown->close();
    lbAruParams->clear();
    const TArtMinKogusParams& p = m_params->Params;
    NaitaLadudeKaupa = p.naitaLadudeKaupa;
    NaitaArtikliKoikLaod = p.naitaArtikliKoikLaod;
    HankijaKaupa = p.hankijaKaupa;
    ReportTitle = artMinKogusTitle(p);
    setWindowTitle(ReportTitle);
    m_built = artMinKogusSql(p);
    m_shown = NaitaLadudeKaupa ? m_detailne : m_koond;
    dsAruanne->setDataSet(m_shown);
    TfmLihtAruBaas::RunReport();
}

void TfmArtMinKogusAru::BuildReportSQL(QStringList& statementLines) {
    statementLines = m_built.sql.split(u'\n');
}

void TfmArtMinKogusAru::SetReportParams() {
    lbAruParams->clear();
    lbAruParams->addItems(m_built.paramLines);
    for (auto it = m_built.params.begin(); it != m_built.params.end(); ++it)
        static_cast<zq::db::QueryDataSet*>(m_shown)->setParam(it.key(), it.value());
}

void TfmArtMinKogusAru::arrangeColumns(zq::db::DataSet& ds) {
    const struct {
        const char* name;
        const char* label;
        bool number;
    } columns[] = {{"ART_ID", "ArtKood", false},
                   {"ART_NIMI", "ArtikliNimi", false},
                   {"OMA_LADU_ID", nullptr, false},
                   {"OMA_LADU_NIMI", "Ladu", false},
                   {"YHIK", "Ühik", false},
                   {"MIN_KOGUS", "MinKogus", true},
                   {"LAOJAAK", "Laojääk", true},
                   {"OSTU_KOGUS", "OstuKogus", true},
                   {"HANKIJA_ID", nullptr, false},
                   {"HANKIJA_NIMI", "Tarnija", false},
                   {"HANKIJA_ART_ID", "TarnijaArtKood", false}};
    int index = 0;
    for (const auto& c : columns) {
        zq::db::Field* f = ds.findField(QLatin1String(c.name));
        if (!f)
            continue;
        ds.moveField(f, index++);
        f->setVisible(c.label != nullptr);
        if (c.label)
            f->setDisplayLabel(_(c.label));
        if (c.number)
            f->setDisplayFormat(QStringLiteral("#,##0.0000"));
    }
    // The supplier's columns lead when the report is by supplier.
    zq::db::Field* nimi = ds.findField(QStringLiteral("HANKIJA_NIMI"));
    zq::db::Field* kood = ds.findField(QStringLiteral("HANKIJA_ART_ID"));
    if (HankijaKaupa && nimi && kood) {
        ds.moveField(nimi, 0);
        ds.moveField(kood, 1);
    }
}

zq::ui::TfmBaasQReport* TfmArtMinKogusAru::CreateReport() {
    std::unique_ptr<TfmArtMinKogusQRep> layout;
    if (HankijaKaupa)
        layout = std::make_unique<TfmArtMinKogusHankQRep>(Services());
    else
        layout = std::make_unique<TfmArtMinKogusQRep>(Services());
    zq::reports::TfmLAruPrintSetup setup(this);
    setup.PrintReport = layout.get();
    const bool ok = ExecPrintSetup ? ExecPrintSetup(setup) : setup.exec() == QDialog::Accepted;
    if (!ok)
        return nullptr;
    layout->QuickRep1.setTitle(windowTitle());
    layout->qrlAruParams->setCaption(paramsText());
    layout->SetData(m_shown);
    layout->SetLadudeKaupa(NaitaLadudeKaupa);
    return layout.release();
}

} // namespace zq::warehouse
