/*
 * Builds the printed person card from report bands and switches its sections on or off. The
 * constructor registers the card's data source first, then builds the title, the card's own data
 * and one sub-detail per list. Each section is recorded in m_osad, which setValik walks to enable
 * or disable the bands. pairRow takes the first registered source as the card, so that order must
 * hold. KysiJaLoo creates the report, lets the user choose sections in the setup dialog and hands
 * the report to the caller.
 */
#include "registers/persons_ui/fmisikukaartreport.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "registers/persons/isikukaart.h"
#include "ui/report/band.h"
#include "ui/report/datasetsource.h"
#include "ui/report/elements.h"
#include "ui/report/textmeasure.h"

#include <QDialog>

namespace zq::persons {

using namespace zq::report;
using zq::util::_;

namespace {

using zq::ui::TReportColumn;

constexpr double kRida = 16;

// A text column that wraps, never narrower than a few of its characters.
TReportColumn text(const char* field, const char* caption, int length) {
    return {field, caption, codeSample(length), false, true, codeSample(std::min(length, 6))};
}
// Years are whole numbers, amounts below a thousand million.
TReportColumn year(const char* field, const char* caption) {
    return {field, caption, widestInteger(7), true};
}
TReportColumn amount(const char* field, const char* caption) {
    return {field, caption, widestAmount(9), true};
}

// The text of the list that prints widest in the font.
QString widestOf(const QStringList& texts, const QFont& font) {
    FontTable fonts;
    const int f = fonts.add(font);
    TextMeasurer measure(fonts);
    QString out;
    // Starting below zero lets even a text of zero width win. On a tie the earlier text stays, and
    // an empty list gives an empty string.
    double width = -1;
    for (const QString& t : texts)
        if (const double w = measure.textWidth(f, t); w > width) {
            width = w;
            out = t;
        }
    return out;
}

} // namespace

TfmIsikuKaartReport::TfmIsikuKaartReport(zq::ui::TWindowServices& services, TdmIsikuKaart& kaart,
                                         QObject* owner)
    : TfmBaasQReport(services, owner)
    , m_kaart(kaart) {
    setObjectName(QStringLiteral("fmIsikuKaartReport"));
    QuickRep1.setTitle(_("Isikukaart"));
    // This must be the first call of source(): pairRow reads the card's fields from
    // m_sources.front(), and buildTitle already relies on it.
    QuickRep1.setDataSource(source(kaart.quIsikuKaart()));
    buildTitle();
    buildPohiandmed();
    // The lists in the order they print: the paid pay before the contracts
    // and the assets.
    using O = TIsikuKaardiOsa;
    for (O osa : TIsikuKaardiTrykiValik::trykiJarjekord()) {
        switch (osa) {
        case O::Pohiandmed:
            break;
        case O::MaksuvabaTulu:
            addSection(osa, kaart.quMvTuluArvest(), _("Arvestame maksuvaba tulu:"),
                       {{"ALATES_KUUP", "Alates", widestDate()}, {"KUNI_KUUP", "Kuni", widestDate()}});
            break;
        case O::Ametid:
            addSection(osa, kaart.quAmetid(), _("Ametid:"),
                       {text("AMET_KOOD", "AmetiKood", 10), text("AMET_NIMI", "AmetiNimetus", 100),
                        text("AMET_KIRJELDUS", "Selgitus", 100)});
            break;
        case O::Ylalpeetavad:
            addSection(osa, kaart.quYlalPeetavad(), _("Ülalpeetavad:"),
                       {text("EESNIMI", "Ülalpeetava nimi", 50),
                        text("PERENIMI", "", 50),
                        text("ISIKUKOOD", "Isikukood", 11),
                        {"SYNNIAEG", "Sünniaeg", widestDate()}});
            break;
        case O::Haridustee:
            addSection(osa, kaart.quHaridusTee(), _("Haridustee:"),
                       {text("HARIDUSASUTUS", "Haridusasutus", 100),
                        text("ERIALA_NIMETUS", "Eriala nimetus", 100), year("ALATES_A", "Alates aasta"),
                        year("LOPETATUD_A", "Lõpetatud aastal"), year("KUNI_A", "Kuni aasta")});
            break;
        case O::TLPeatamised:
            addSection(osa, kaart.quTLPeatamised(), _("Töölepingu peatamised:"),
                       {text("TL_PEAT_LIIK_NIMI", "Peatamise põhjus", 100),
                        {"PEAT_ALATES", "Alates kuup", widestDate()},
                        {"PEAT_KUNI", "Kuni kuup", widestDate()}});
            break;
        case O::MakstudTasud:
            addSection(osa, kaart.quMakstudTasud(), _("Makstud tasud:"),
                       {text("T_TASU_LIIK_NIMI", "Tasuliik", 100),
                        {"PER_ALGUS", "Perioodi algus", widestDate()},
                        {"PER_LOPP", "Perioodi lõpp", widestDate()},
                        amount("TASUSUMMA", "Summa")});
            break;
        case O::Lepingud:
            addSection(osa, kaart.quLepingud(), _("Sõlmitud lepingud:"),
                       {text("I_LEPING_NIMI", "Lepingu nimetus", 100),
                        {"JOUSTUM_KUUP", "Jõustumise kuup", widestDate()},
                        {"LOPET_KUUP", "Lõpetatud kuup", widestDate()},
                        text("I_LEPING_NR", "Lepingu nr", 20),
                        text("SELGITUS", "Selgitus", 100)});
            break;
        case O::Varad:
            addSection(osa, kaart.quVarad(), _("Materiaalsesse vastutusse antud varad:"),
                       {text("I_VARA_NIMI", "Vara nimetus", 100),
                        {"ANTUD_KUUP", "Antud kuup", widestDate()},
                        {"TAGASTAM_TAHTAEG", "Tagastam tähtaeg", widestDate()},
                        amount("I_VARA_VAARTUS", "Väärtus"),
                        {"TAGASTATUD_KUUP", "Tagastatud kuup", widestDate()},
                        {"I_VARA_VALUUTA", "Valuuta", QStringLiteral("WWW")}});
            break;
        }
    }
    ReportBand* summary = QuickRep1.addBand(BandType::Summary, QStringLiteral("qrbSummary"));
    summary->setHeight(px(6));
    summary->frame().top = true;
    // A new report has every section on, whereas a default TIsikuKaardiTrykiValik leaves the last
    // three off. This step comes last because setValik reaches only the sections already in
    // m_osad.
    TIsikuKaardiTrykiValik koik;
    koik.osad.fill(true);
    setValik(koik);
}

// Defined here, where DataSetSource is a complete type; the header only declares it, and the
// unique_ptr elements could not delete it there.
TfmIsikuKaartReport::~TfmIsikuKaartReport() = default;

// Each source is its own heap object, so the raw pointer returned stays valid when m_sources
// grows. The report owns the sources; callers only borrow them.
DataSetSource* TfmIsikuKaartReport::source(zq::db::DataSet& ds) {
    m_sources.push_back(std::make_unique<DataSetSource>(ds, ds.objectName()));
    return m_sources.back().get();
}

// Makes one line and returns it, so that the next call can hang its line under this one. columns,
// layout.columns and labels share one index: a wrapping column becomes a database text and ignores
// its label, while any other becomes a label and ignores its field.
ReportBand* TfmIsikuKaartReport::pairRow(ReportBand& after, const std::vector<TReportColumn>& columns,
                                         const QStringList& labels) {
    ReportBand* row = QuickRep1.addChildBand(&after);
    row->setHeight(px(kRida));
    const ColumnLayout layout = columnLayout(columns, *row, row->font());
    DataSetSource* card = m_sources.front().get();
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnPlace& c = layout.columns[i];
        // The labels as wide as the widest of their place; the values wrap
        // in the room left.
        ReportElement* e =
            columns[i].wraps
                ? static_cast<ReportElement*>(row->addDBText(card, QString::fromLatin1(columns[i].field),
                                                             QRectF(c.left, 0, c.width, px(kRida))))
                : row->addLabel(labels.value(int(i)), QRectF(c.left, 0, c.width, px(kRida)));
        e->setWordWrap(true);
        e->setAutoStretch(true);
    }
    return row;
}

// None of the bands made here enter m_osad, so setValik does not touch them.
void TfmIsikuKaartReport::buildTitle() {
    ReportBand* title = QuickRep1.addBand(BandType::Title, QStringLiteral("qrbTitle"));
    title->setHeight(px(30));
    auto* pealkiri = title->addLabel(_("Isikukaart"), QRectF(0, 0, 80, px(24)));
    QFont font = pealkiri->font();
    font.setPointSizeF(14);
    font.setBold(true);
    pealkiri->setFont(font);
    // One line each, the values beside the widest label.
    const QString nimi = _("Nimi:"), kood = _("Kood:"), joust = _("Andmed jõust.alates:");
    // It has no field and no wrap flag, so pairRow prints this column as a label. The one sample,
    // the widest of the three captions, serves all three lines.
    const TReportColumn label{"", "", widestOf({nimi, kood, joust}, QuickRep1.font())};
    // Only index 0 needs a text: the two name columns wrap, and labels.value() gives an empty
    // string past the end of the list.
    ReportBand* row = pairRow(
        *title,
        {label, {"EESNIMI", "", codeSample(50), false, true}, {"PERENIMI", "", codeSample(50), false, true}},
        {nimi});
    row = pairRow(*row, {label, {"I_K_ID", "", codeSample(10), false, true}}, {kood});
    pairRow(*row, {label, {"MUUDAT_JOUST_ALATES", "", widestDate(), false, true}}, {joust});
}

void TfmIsikuKaartReport::buildPohiandmed() {
    // The table keeps the untranslated captions, and _() is applied while building. Entries 0 and
    // 1 share a line, then 2 and 3, so inserting a single entry moves every later one to the other
    // side.
    static const std::pair<const char*, const char*> valjad[] = {
        {"Isikukood:", "ISIKUKOOD"},
        {"Sünniaeg:", "SYNNIAEG"},
        {"Aadress:", "AADRESS"},
        {"Postiindeks:", "POSTIINDEX"},
        {"Telefon:", "TEL"},
        {"E-post:", "E_POST"},
        {"Telefon2:", "TEL2"},
        {"Faks:", "FAX"},
        {"Haridustase:", "HARID_TASE_NIMI"},
        {"Dokument:", "ISIK_DOK_NIMI"},
        {"-nr:", "ISIK_DOK_NR"},
        {"Väljastatud:", "ISIK_DOK_VALJASTATUD"},
        {"Väljastaja:", "ISIK_DOK_VALJASTAJA"},
        {"Riik:", "ISIK_DOK_VALJAST_RIIK"},
        {"Kehtiv kuni:", "ISIK_DOK_KEHTIV_KUNI"},
        {"Elamisluba kuni:", "ELAMISLUBA_KUNI"},
        {"Tööluba kuni:", "TOOLUBA_KUNI"},
        {"Töötab alates:", "TOOSUHE_ALATES"},
        {"Töösuhe lõpetatud:", "TOOSUHTE_LOPP"},
        {"Lõpetamise põhjus:", "TL_LOPET_LIIK_NIMI"},
    };
    const int n = int(std::size(valjad));
    // Two pairs a line, each of its own line band so that a value that
    // wraps pushes the next line down; the labels of a side share the
    // width of its widest label.
    QStringList sides[2];
    for (int i = 0; i < n; ++i)
        sides[i % 2] << _(valjad[i].first);
    const QString widest[2] = {widestOf(sides[0], QuickRep1.font()), widestOf(sides[1], QuickRep1.font())};
    // Nothing is placed on this band here; it is the anchor from which the ten lines for the 20
    // entries hang, one below the other.
    QRBand2->setHeight(px(2));
    ReportBand* row = QRBand2;
    for (int i = 0; i < n; i += 2) {
        std::vector<TReportColumn> columns;
        QStringList labels;
        for (int j = i; j < std::min(n, i + 2); ++j) {
            columns.push_back({"", "", widest[j % 2]});
            columns.push_back({valjad[j].second, "", codeSample(40), false, true});
            // The empty string keeps labels in step with columns: captions at 0 and 2, fields at 1
            // and 3.
            labels << _(valjad[j].first) << QString();
        }
        row = pairRow(*row, columns, labels);
    }
    // One entry stands for the whole section: it has no header and names only the band that starts
    // the chain, not the lines below it.
    m_osad.push_back({TIsikuKaardiOsa::Pohiandmed, nullptr, QRBand2});
}

// Builds a list as a sub-detail with its own header band. The names use the section's number, not
// its place in print: MakstudTasud prints seventh but gets qrsOsa9 and qrbOsa9Pais.
void TfmIsikuKaartReport::addSection(TIsikuKaardiOsa osa, zq::db::DataSet& ds, const QString& title,
                                     const std::vector<TReportColumn>& columns) {
    const int nr = int(osa);
    ReportSubDetail* rows = QuickRep1.addSubDetail(QStringLiteral("qrsOsa%1").arg(nr));
    rows->setDataSource(source(ds));
    rows->setHeight(px(kRida));
    ReportBand* header = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qrbOsa%1Pais").arg(nr));
    rows->setHeaderBand(header);
    auto* pealkiri = header->addLabel(title, QRectF(0, px(2), header->width(), px(kRida)));
    pealkiri->setWordWrap(true);
    pealkiri->setAutoStretch(true);
    std::vector<ReportLabel*> labels;
    // The headings start at 18, below the title's 2 + 16. The same layout is used again for the
    // fields, so that the values stand under their headings.
    const ColumnLayout layout =
        addColumnHeadings(*header, px(kRida + 2), columns, *rows, header->font(), &labels);
    // The height can be set only now, since placeRow works on the heading labels just created; 4
    // more is left below them.
    header->setHeight(placeRow(labels, px(kRida + 2)) + px(4));
    addColumnFields(*rows, rows->dataSource(), columns, layout);
    m_osad.push_back({osa, header, rows});
}

void TfmIsikuKaartReport::setValik(const TIsikuKaardiTrykiValik& valik) {
    m_valik = valik;
    for (const TOsa& o : m_osad) {
        const bool on = valik.on(o.osa);
        // Pohiandmed was recorded without a header, so only its rows band is switched.
        if (o.header)
            o.header->setEnabled(on);
        o.rows->setEnabled(on);
    }
}

// The caller owns the report returned, as it is created without an owner. Until release() the
// unique_ptr holds it, so a cancel or an exception destroys it.
TfmIsikuKaartReport* TfmIsikuKaartReport::KysiJaLoo(zq::ui::TWindowServices& services, TdmIsikuKaart& kaart,
                                                    QWidget* owner) {
    auto report = std::make_unique<TfmIsikuKaartReport>(services, kaart);
    TfmIsikuKaartPrintSetup setup(owner, &services);
    setup.Report = report.get();
    // The dialog starts from the default choice, not from the report's own, which has all sections
    // on.
    setup.setValik(TIsikuKaardiTrykiValik{});
    if (setup.exec() != QDialog::Accepted)
        return nullptr;
    report->setValik(setup.valik());
    return report.release();
}

} // namespace zq::persons
