/*
 * Shows and prints a report of articles whose stock is under the minimum quantity. OpenReport
 * takes the parameters once, builds the title and the statement from them and picks one of two
 * queries; the grid, the statement's parameters and the print layout then work on that query. The
 * printout has seven columns, whose labels fetch their text from the current record while needData
 * steps through the data. One layout class prints both column orders, chosen by a flag.
 */
#include "warehouse/reports_ui/fmartminkogusaru.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/report_fonts.h"
#include "ui/report/columnlayout.h"
#include "ui/report/datasource.h"
#include "warehouse/reports_ui/fmlaofixaruparams.h"
#include "warehouse/reports_ui/fmlaruprintsetup.h"

#include <QFont>
#include <QListWidget>

namespace zq::warehouse {

using namespace zq::report;
using zq::util::_;

namespace {

// The three arrays run in parallel: column i is kFields[i], kCaptions[i] and kRight[i]. build()
// also picks out columns 2 and 5 by number, so a column added or moved has to be followed there.
const char* const kFields[7] = {"ART_ID",  "ART_NIMI",   "OMA_LADU_NIMI", "MIN_KOGUS",
                                "LAOJAAK", "OSTU_KOGUS", "HANKIJA_NIMI"};
const char* const kCaptions[7] = {"Art.kood", "Artikli nimi", "Ladu",   "Min.kogus",
                                  "Laojääk",  "Ostukogus",    "Tarnija"};
// True marks the quantities, which are right-aligned, kept on one line and measured by a sample
// number; the other columns wrap.
constexpr bool kRight[7] = {false, false, false, true, true, true, false};
// The supplier's column leads by supplier.
constexpr int kByItem[7] = {0, 1, 2, 3, 4, 5, 6};
// Each of 0 to 6 must stand in an order table exactly once, since layOut() gives a position only
// to the columns it finds there.
constexpr int kBySupplier[7] = {6, 0, 1, 2, 3, 4, 5};

// The widest texts: codes and names wrap within their columns (a code
// keeps eight characters on a line), quantities below a thousand million
// with four decimals as the window shows them.
zq::report::ColumnText columnText(int i, const QString& caption) {
    using namespace zq::report;
    if (kRight[i])
        return {caption, formatValue(QVariant(-999999999.9999), QStringLiteral("#,##0.0000"))};
    return {caption, codeSample(i == 0 ? 200 : 100), true};
}

} // namespace

// --- print layouts ------------------------------------------------------------

TfmArtMinKogusQRep::TfmArtMinKogusQRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmArtMinKogusQRep(services, owner, false) {
    setObjectName(QStringLiteral("fmArtMinKogusQRep"));
}

TfmArtMinKogusQRep::TfmArtMinKogusQRep(zq::ui::TWindowServices& services, QObject* owner, bool bySupplier)
    : TfmBaasQReport(services, owner)
    , m_bySupplier(bySupplier) {
    build();
    QuickRep1.setFirstPageHeader(true);
    // Clears the flag before a run, so that printing the same report again, after a preview for
    // instance, starts from the first record.
    QuickRep1.beforePrint = [this](Report&, bool&) { m_started = false; };
    QuickRep1.onNeedData = [this](Report&, bool& more) { needData(more); };
}

void TfmArtMinKogusQRep::build() {
    qrlAruParams = QRBand1->add<ReportLabel>();
    qrlAruParams->setFont(zq::ui::arialFont(8));
    qrlAruParams->setWordWrap(true);
    QRBand2->setFont(zq::ui::arialFont(9));
    for (int i = 0; i < 7; ++i) {
        auto* caption = QRBand1->add<ReportLabel>(_(kCaptions[i]));
        caption->setFont(zq::ui::arialFont(10));
        caption->setWordWrap(true);
        if (kRight[i])
            caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // These two captions are kept at hand because SetLadudeKaupa blanks them.
        if (i == 2)
            m_laduCaption = caption;
        if (i == 5)
            m_ostuCaption = caption;
        m_captions.push_back(caption);
        auto* text = QRBand2->add<ReportLabel>();
        text->setFont(zq::ui::arialFont(9));
        if (kRight[i]) {
            text->setAlignment(Qt::AlignRight | Qt::AlignTop);
        } else {
            text->setWordWrap(true);
            text->setAutoStretch(true);
        }
        const QString field = QLatin1String(kFields[i]);
        // The field is looked up by name at print time, so the label follows the current record
        // and whichever data set SetData gave. Without data, or without such a field, it prints
        // nothing.
        text->onPrint = [this, field](ReportElement&, QString& t) {
            zq::db::Field* f = m_data ? m_data->findField(field) : nullptr;
            t = f ? f->displayText().trimmed() : QString();
        };
        m_texts.push_back(text);
    }
    // Comes after the loop, because layOut() indexes both vectors by column number and needs all
    // seven entries.
    layOut();
}

void TfmArtMinKogusQRep::layOut() {
    // k is the place on the page and order[k] the column put there. By supplier, place 0 takes
    // column 6, the supplier, and place 1 takes column 0, the article code; caption and text use
    // the same index and stay together.
    const int* order = m_bySupplier ? kBySupplier : kByItem;
    std::vector<ColumnText> columns;
    for (int k = 0; k < 7; ++k)
        columns.push_back(columnText(order[k], m_captions[size_t(order[k])]->caption()));
    const ColumnLayout layout =
        layoutColumns(columns, zq::ui::arialFont(9), zq::ui::arialFont(10), QRBand2->width(), px(6));
    const double width = QRBand1->width();
    qrlAruParams->setGeometry(0, pageHeaderContentBottom() + px(2), width, 0);
    // The value placeRow returns is used as the lower edge of the row, so longer parameter lines
    // push the captions down, and the band's height follows from the captions in the same way.
    const double top = placeRow({qrlAruParams}, pageHeaderContentBottom() + px(2)) + px(4);
    std::vector<ReportLabel*> placed;
    for (int k = 0; k < 7; ++k) {
        const ColumnPlace& c = layout.columns[size_t(k)];
        ReportLabel* caption = m_captions[size_t(order[k])];
        caption->setGeometry(c.left, top, c.width, 0);
        placed.push_back(caption);
        // The text starts one line high; the wrapping columns were set to stretch in build(), the
        // quantities were not.
        m_texts[size_t(order[k])]->setGeometry(c.left, px(1), c.width, lineHeight(zq::ui::arialFont(9)));
    }
    QRBand1->setHeight(placeRow(placed, top) + px(3));
    QRBand2->setHeight(lineHeight(zq::ui::arialFont(9)) + px(2));
}

void TfmArtMinKogusQRep::SetData(zq::db::DataSet* data) {
    m_data = data;
    layOut();
}

void TfmArtMinKogusQRep::SetLadudeKaupa(bool on) {
    // Only the captions go empty. The columns keep their places, so the order tables hold for both
    // kinds of report.
    m_laduCaption->setCaption(on ? _("Ladu") : QString());
    m_ostuCaption->setCaption(on ? _("Ostukogus") : QString());
    // Widths are measured from the captions as well, so a changed caption needs a new layout.
    layOut();
}

void TfmArtMinKogusQRep::needData(bool& more) {
    more = false;
    if (!m_data || !m_data->isActive())
        return;
    // The first call goes to the first record and later calls step on. With two records, calls one
    // and two set more to true and the third reaches the end and sets it to false; an empty data
    // set gives false at once.
    if (!m_started) {
        m_data->first();
        m_started = true;
    } else if (!m_data->eof()) {
        m_data->next();
    }
    more = !m_data->eof();
}

// Differs from the plain layout in the true passed here, which makes layOut() read kBySupplier.
TfmArtMinKogusHankQRep::TfmArtMinKogusHankQRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmArtMinKogusQRep(services, owner, true) {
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
        // Runs at each opening, when the fields exist and OpenReport has already set HankijaKaupa.
        q->afterOpen = [this](zq::db::DataSet& ds) { arrangeColumns(ds); };
    }
    // OpenReport closes m_shown before it picks a query, so there must be one from the start.
    m_shown = m_koond;
}

TfmArtMinKogusAru::~TfmArtMinKogusAru() {
    // Gives the base's data source its own query back, so that the base's teardown does not depend
    // on the two queries made here.
    dsAruanne->setDataSet(quAruanne);
}

zq::db::DataSet* TfmArtMinKogusAru::GetReportQuery() {
    return m_shown;
}

void TfmArtMinKogusAru::OpenReport() {
    zq::util::TMyHourGlassSQL cursor;
    // The old query is closed while m_shown still points to it; after the switch below it could be
    // left open.
    m_shown->close();
    lbAruParams->clear();
    const TArtMinKogusParams& p = m_params->Params;
    NaitaLadudeKaupa = p.naitaLadudeKaupa;
    NaitaArtikliKoikLaod = p.naitaArtikliKoikLaod;
    HankijaKaupa = p.hankijaKaupa;
    ReportTitle = artMinKogusTitle(p);
    setWindowTitle(ReportTitle);
    // Kept as a member because its parts are handed over later: the statement by BuildReportSQL,
    // the values and the parameter lines by SetReportParams.
    m_built = artMinKogusSql(p);
    m_shown = NaitaLadudeKaupa ? m_detailne : m_koond;
    // GetReportQuery() returns m_shown while the grid follows dsAruanne, so both must name the
    // same query before the report runs.
    dsAruanne->setDataSet(m_shown);
    TfmLihtAruBaas::RunReport();
}

void TfmArtMinKogusAru::BuildReportSQL(QStringList& statementLines) {
    statementLines = m_built.sql.split(u'\n');
}

void TfmArtMinKogusAru::SetReportParams() {
    lbAruParams->clear();
    lbAruParams->addItems(m_built.paramLines);
    // The cast holds because m_shown is set to m_koond or m_detailne, and both are QueryDataSet
    // objects.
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
    // Grows only for fields the query has. With both OMA_LADU fields YHIK lands at 4, without them
    // at 2, and no gap is left.
    int index = 0;
    for (const auto& c : columns) {
        zq::db::Field* f = ds.findField(QLatin1String(c.name));
        if (!f)
            continue;
        ds.moveField(f, index++);
        // A null label marks an id that stays in the data set but is not shown.
        f->setVisible(c.label != nullptr);
        if (c.label)
            f->setDisplayLabel(_(c.label));
        if (c.number)
            f->setDisplayFormat(QStringLiteral("#,##0.0000"));
    }
    // The supplier's columns lead when the report is by supplier.
    zq::db::Field* nimi = ds.findField(QStringLiteral("HANKIJA_NIMI"));
    zq::db::Field* kood = ds.findField(QStringLiteral("HANKIJA_ART_ID"));
    // The name goes to 0 and then the code to 1, which moves ART_ID to 2. If either field is
    // absent, the order above stands.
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
    // The dialog holds a plain pointer to the layout. It is declared after the layout, so on a
    // cancel it is destroyed first.
    setup.PrintReport = layout.get();
    const bool ok = ExecPrintSetup ? ExecPrintSetup(setup) : setup.exec() == QDialog::Accepted;
    if (!ok)
        return nullptr;
    layout->QuickRep1.setTitle(windowTitle());
    // SetData and SetLadudeKaupa both run layOut(), which places the captions under these lines,
    // so the text has to be in before them.
    layout->qrlAruParams->setCaption(paramsText());
    layout->SetData(m_shown);
    layout->SetLadudeKaupa(NaitaLadudeKaupa);
    return layout.release();
}

} // namespace zq::warehouse
