/*
 * Prints the rows of a stocktaking act as a sheet for counting by hand. The constructor builds
 * bands, columns and labels once, while the texts come from print callbacks, so the public options
 * and the datasets may be set after construction but before printing. For each detail band the
 * report calls QuickRep1NeedData, which moves the rows dataset to the next row to print or, when
 * these run out, announces an empty one. The cell callbacks then read the current row, or print
 * dots or blanks when m_tyhiRida is set. The landscape class reuses all this and adds the cells of
 * its two extra columns.
 */
#include "warehouse/stocktaking_ui/fminvlugemislehtqrep.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ui/framework/report_fonts.h"
#include "ui/report/page.h"
#include "warehouse/stocktaking/dminvaktdata.h"

#include <QFont>

namespace zq::stocktaking {

using namespace zq::report;
using zq::util::_;

namespace {

const QString kKoodTyhi = QStringLiteral("................");
const QString kNimiTyhi = QStringLiteral("...................................");
// Also serves as the sample text that sets the width of the counted column, so a change in length
// shifts the layout.
const QString kLoetudTyhi = QStringLiteral(".......................................");

} // namespace

TfmInvLugemisLehtQRep::TfmInvLugemisLehtQRep(zq::ui::TWindowServices& services, QObject* owner)
    : TfmInvLugemisLehtQRep(services, owner, false) {}

// Landscape comes in as a flag because the layout is built here, while the derived object does not
// exist yet and its overrides could not be reached.
TfmInvLugemisLehtQRep::TfmInvLugemisLehtQRep(zq::ui::TWindowServices& services, QObject* owner,
                                             bool landscape)
    : TfmBaasQReport(services, owner) {
    setObjectName(QStringLiteral("fmInvLugemisLehtQRep"));
    QuickRep1.setTitle(_("Inventuuri lugemisleht"));
    buildLayout(landscape);
    // Starts each pass afresh: the feed returns to the first row and the count of empty rows is
    // filled up from TyhjeRidu again.
    QuickRep1.beforePrint = [this](Report&, bool&) {
        m_alustatud = false;
        m_tyhiRida = false;
        m_tyhjeJaanud = TyhjeRidu;
    };
    QuickRep1.onNeedData = [this](Report&, bool& more) { QuickRep1NeedData(more); };
}

TfmInvLugemisLehtQRep::~TfmInvLugemisLehtQRep() = default;

// Needs m_headings, so buildLayout creates that band before its first call.
ReportLabel* TfmInvLugemisLehtQRep::heading(const QString& caption, const zq::report::ColumnPlace& place) {
    auto* l = m_headings->add<ReportLabel>(caption);
    l->setFont(zq::ui::arialFont(9, true));
    l->setGeometry(place.left, px(2), place.width, px(16));
    l->setWordWrap(true);
    l->setAutoStretch(true);
    return l;
}

ReportLabel* TfmInvLugemisLehtQRep::detail(const zq::report::ColumnPlace& place,
                                           std::function<void(QString&)> print) {
    auto* l = QRBand2->add<ReportLabel>();
    l->setFont(zq::ui::arialFont(9));
    l->setGeometry(place.left, px(3), place.width, px(16));
    l->setWordWrap(true);
    l->setAutoStretch(true);
    // The callback is moved into the label and runs for each row printed, which lets one label
    // serve the whole dataset.
    l->onPrint = [print = std::move(print)](ReportElement&, QString& text) { print(text); };
    return l;
}

// Relies on m_columns and m_layout.columns having the same order: the index found in the one is
// used in the other. A field without a column gives an empty place, not an error.
const zq::report::ColumnPlace& TfmInvLugemisLehtQRep::column(const char* field) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (qstrcmp(m_columns[i].field, field) == 0)
            return m_layout.columns[i];
    static const ColumnPlace none;
    return none;
}

void TfmInvLugemisLehtQRep::buildLayout(bool landscape) {
    // Has to come first, as the widths below are taken from the band's width on the chosen page.
    if (landscape)
        SetLandscape();
    // The act's head on two lines under the page header, each text wrapping
    // within its box; a line that grows pushes the next band down.
    const auto headLabel = [](ReportBand& band, double left, double top, double width,
                              std::function<void(QString&)> f) {
        auto* l = band.add<ReportLabel>();
        l->setFont(zq::ui::arialFont(9));
        l->setGeometry(left, top, width, px(16));
        l->setWordWrap(true);
        l->setAutoStretch(true);
        l->onPrint = [f = std::move(f)](ReportElement&, QString& text) { f(text); };
        return l;
    };
    const double w = QRBand1->width(), gap = px(10);
    QRBand1->setHeight(pageHeaderContentBottom() + px(18));
    const double top = pageHeaderContentBottom() + px(1);
    headLabel(*QRBand1, 0, top, px(200),
              [this](QString& t) { t = _("Kuupäev:") + u' ' + headText("ARV_KUUP"); });
    headLabel(*QRBand1, px(200) + gap, top, w - px(200) - gap,
              [this](QString& t) { t = _("Ladu:") + u' ' + headText("OMA_LADU_NIMI"); });
    ReportBand* nimed = QuickRep1.addChildBand(QRBand1, QStringLiteral("qbPaisNimi"));
    nimed->setHeight(px(18));
    // Two equal boxes with the gap between them: if w were 700 px and the gap 10 px, each would be
    // 345 px wide and the second would start at 355.
    const double half = (w - gap) / 2;
    headLabel(*nimed, 0, px(1), half, [this](QString& t) { t = _("Nimi:") + u' ' + headText("INV_NIMI"); });
    headLabel(*nimed, half + gap, px(1), half, [this](QString& t) { qrlFilterPrint(t); });

    // The columns from the widths their texts need: the code and the name
    // (with its EAN) wrap, the counted cell holds its dotted line; the
    // landscape sheet adds the batch columns after the name.
    const QString quantity = widestAmount(9) + u'9';
    m_columns = {{"ART_ID", "Kood", codeSample(20), false, true, codeSample(8)},
                 {"ART_NIMI", "Nimetus", codeSample(100), false, true}};
    // These fields exist as columns only in landscape, so headings and cells for them must depend
    // on the same condition.
    if (landscape) {
        m_columns.push_back({"SN_NUM", "Partii/seeria", codeSample(40), false, true, codeSample(10)});
        m_columns.push_back({"KOLBLIK_KUNI", "Kõlblikusaeg", widestDate()});
    }
    m_columns.push_back({"YHIK", "Ühik", QStringLiteral("WWWW"), false, true, QStringLiteral("WWW")});
    m_columns.push_back({"ARV_KOGUS", "Arvut.kogus", quantity, true});
    m_columns.push_back({"LOET_KOGUS", "Loet.kogus", kLoetudTyhi});
    m_columns.push_back({"VAHE", "Vahe", quantity, true});
    QRBand2->setFont(zq::ui::arialFont(9));
    // The places are worked out once for both fonts: the band already has the font of the rows,
    // and the bold one is that of the headings. Headings and cells use the same places and so line
    // up.
    m_layout = columnLayout(m_columns, *QRBand2, zq::ui::arialFont(9, true));

    // Child bands follow their parent, so the order on paper is page header, name line, column
    // headings.
    m_headings = QuickRep1.addChildBand(nimed, QStringLiteral("qbPealkirjad"));
    m_headings->setHeight(px(20));
    heading(_("Kood"), column("ART_ID"));
    heading(_("Nimetus"), column("ART_NIMI"));
    if (landscape) {
        heading(_("Partii/seeria"), column("SN_NUM"));
        heading(_("Kõlblikusaeg"), column("KOLBLIK_KUNI"));
    }
    heading(_("Ühik"), column("YHIK"));
    auto* arvut = heading(QString(), column("ARV_KOGUS"));
    arvut->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The caption is set at print time because NaitaArvutatudKogus is not yet known when the
    // layout is built.
    arvut->onPrint = [this](ReportElement&, QString& t) { QRLabel7Print(t); };
    heading(_("Loet.kogus"), column("LOET_KOGUS"));
    auto* vahe = heading(QString(), column("VAHE"));
    vahe->setAlignment(Qt::AlignRight | Qt::AlignTop);
    vahe->onPrint = [this](ReportElement&, QString& t) { QRLabel9Print(t); };

    QRBand2->setHeight(px(22));
    detail(column("ART_ID"), [this](QString& t) { QRDBText4Print(t, "ART_ID"); });
    detail(column("ART_NIMI"), [this](QString& t) { QRDBText5Print(t); });
    detail(column("YHIK"), [this](QString& t) { QRDBText4Print(t, "YHIK"); });
    detail(column("ARV_KOGUS"), [this](QString& t) {
        QRDBText6Print(t);
    })->setAlignment(Qt::AlignRight | Qt::AlignTop);
    detail(column("LOET_KOGUS"), [this](QString& t) { qrlLoetudKogusPrint(t); });
    detail(column("VAHE"), [this](QString& t) {
        QRDBText8Print(t);
    })->setAlignment(Qt::AlignRight | Qt::AlignTop);

    qbJalus = QuickRep1.addBand(BandType::PageFooter, QStringLiteral("qbJalus"));
    qbJalus->setHeight(px(70));
    auto* luges = qbJalus->add<ReportLabel>(_("Luges: .................................................."));
    luges->setFont(zq::ui::arialFont(9));
    placePx(*luges, 0, 8, 400, 16);
    auto* allkiri = qbJalus->add<ReportLabel>(_("Nimi                                  Allkiri"));
    allkiri->setFont(zq::ui::arialFont(8));
    placePx(*allkiri, 50, 26, 350, 14);
    auto* kuupJalus = qbJalus->add<ReportLabel>(_("Kuupäev: ............................."));
    kuupJalus->setFont(zq::ui::arialFont(9));
    placePx(*kuupJalus, 0, 46, 400, 16);
}

// Keeps plain pointers into the module, so it must outlive the printing. With null the head texts
// come out empty and the feed gives just the empty rows.
void TfmInvLugemisLehtQRep::BindDataSets(TdmInvAktData* data) {
    if (!data) {
        m_head = nullptr;
        m_rows = nullptr;
        return;
    }
    m_head = &data->quInvPais();
    m_rows = &data->quInvRead();
}

QString TfmInvLugemisLehtQRep::headText(const char* field) const {
    if (!m_head || !m_head->isActive() || m_head->isEmpty())
        return {};
    return m_head->fieldByName(QLatin1String(field)).displayText().trimmed();
}

// Does not test m_rows: callers ask for the empty-row flag first, as there may be no dataset or
// current row behind such a row.
QString TfmInvLugemisLehtQRep::rowText(const char* field) const {
    return m_rows->fieldByName(QLatin1String(field)).asString().trimmed();
}

QString TfmInvLugemisLehtQRep::rowNumber(const char* field) const {
    return m_rows->fieldByName(QLatin1String(field)).displayText();
}

// Example with rows A, B (removed), C and TyhjeRidu 2: the first call stops at A, the second steps
// over B to C, the third reaches the end and gives an empty row, the fourth gives the last empty
// row, and the fifth leaves more false.
void TfmInvLugemisLehtQRep::QuickRep1NeedData(bool& more) {
    more = false;
    if (m_rows && m_rows->isActive()) {
        // The first call must go to the first row without stepping on, or that row would be lost.
        // Once at the end the cursor is left there.
        if (!m_alustatud) {
            m_rows->first();
            m_alustatud = true;
        } else if (!m_rows->eof()) {
            m_rows->next();
        }
        // A value in DELETED marks a removed row. This is a loop since several may follow each
        // other or stand at the very start.
        while (!m_rows->eof() && !m_rows->fieldByName(QStringLiteral("DELETED")).isNull())
            m_rows->next();
        if (!m_rows->eof()) {
            more = true;
            return;
        }
    }
    // Reached after the last act row, or at once when no open dataset is bound. The flag can stay
    // set, since no act row follows an empty one within a pass.
    if (m_tyhjeJaanud > 0) {
        --m_tyhjeJaanud;
        m_tyhiRida = true;
        more = true;
    }
}

// Serves both the code and the unit cells, so both get the same dots on an empty row.
void TfmInvLugemisLehtQRep::QRDBText4Print(QString& text, const char* field) {
    text = m_tyhiRida ? kKoodTyhi : rowText(field);
}

void TfmInvLugemisLehtQRep::QRDBText5Print(QString& text) {
    if (m_tyhiRida) {
        text = kNimiTyhi;
        return;
    }
    text = rowText("ART_NIMI");
    const QString ean = rowText("JOON_KOOD");
    // The barcode joins the name in one cell: "Piim" with barcode 4740001 prints as "Piim,
    // EAN:4740001".
    if (NaitaEan && !ean.isEmpty())
        text += QStringLiteral(", EAN:") + ean;
}

void TfmInvLugemisLehtQRep::QRDBText6Print(QString& text) {
    text = !m_tyhiRida && NaitaArvutatudKogus ? rowNumber("ARV_KOGUS") : QString();
}

void TfmInvLugemisLehtQRep::QRDBText8Print(QString& text) {
    text = !m_tyhiRida && NaitaVahe ? rowNumber("VAHE") : QString();
}

// The dots give room to write, so they appear on empty rows, with the option off, and where
// nothing is counted yet. A counted zero is not null and prints as a number.
void TfmInvLugemisLehtQRep::qrlLoetudKogusPrint(QString& text) {
    const bool loetud =
        !m_tyhiRida && NaitaLoetudKogus && !m_rows->fieldByName(QStringLiteral("LOET_KOGUS")).isNull();
    text = loetud ? rowNumber("LOET_KOGUS") : kLoetudTyhi;
}

void TfmInvLugemisLehtQRep::QRLabel7Print(QString& text) {
    text = NaitaArvutatudKogus ? _("Arvut.kogus") : QString();
}

void TfmInvLugemisLehtQRep::QRLabel9Print(QString& text) {
    text = NaitaVahe ? _("Vahe") : QString();
}

void TfmInvLugemisLehtQRep::qrlFilterPrint(QString& text) {
    text = _("Tingimused: ") + Tingimused;
}

TfmInvLugemisLehtQRepLands::TfmInvLugemisLehtQRepLands(zq::ui::TWindowServices& services, QObject* owner)
    : TfmInvLugemisLehtQRep(services, owner, true) {
    setObjectName(QStringLiteral("fmInvLugemisLehtQRepLands"));
    // The base has made the columns and headings for these two fields but no cells, so the cells
    // are added here.
    detail(column("SN_NUM"), [this](QString& t) { qrdbPartiiPrint(t); });
    detail(column("KOLBLIK_KUNI"), [this](QString& t) { qrdbKolblikPrint(t); });
}

void TfmInvLugemisLehtQRepLands::BindDataSets(TdmInvAktData* data) {
    TfmInvLugemisLehtQRep::BindDataSets(data);
}

// Unlike the code and name cells, this one stays blank on an empty row.
void TfmInvLugemisLehtQRepLands::qrdbPartiiPrint(QString& text) {
    if (tyhiRida()) {
        text.clear();
        return;
    }
    text = rowText("SN_NUM");
    const QString ean = rowText("PARTII_EAN");
    if (NaitaEan && !ean.isEmpty())
        text += QStringLiteral(", EAN:") + ean;
}

void TfmInvLugemisLehtQRepLands::qrdbKolblikPrint(QString& text) {
    text = tyhiRida() ? QString() : rows()->fieldByName(QStringLiteral("KOLBLIK_KUNI")).displayText();
}

} // namespace zq::stocktaking
