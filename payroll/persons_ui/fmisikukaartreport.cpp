/*
 * Lays out the printed person card once, in the constructor, and afterwards only switches its
 * parts on and off. The title and a two-column block of fields read the card's dataset; each list
 * gets a header band and a row band of its own. The bands of every part are noted in m_osad, which
 * setValik walks to apply a choice of parts. KysiJaLoo joins the steps: it builds the report, asks
 * for the parts in a dialog and returns the report with that choice.
 */
#include "payroll/persons_ui/fmisikukaartreport.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/persons/isikukaart.h"
#include "ui/report/band.h"
#include "ui/report/datasetsource.h"
#include "ui/report/elements.h"

#include <QDialog>

namespace zq::payroll {

using namespace zq::report;
using zq::util::_;

namespace {

// Height of one printed line in the units px() converts. Heights and vertical positions here go
// through px(), while widths and horizontal positions are given directly.
constexpr double kRida = 16;

} // namespace

TfmIsikuKaartReport::TfmIsikuKaartReport(zq::ui::TWindowServices& services, TdmIsikuKaart& kaart,
                                         QObject* owner)
    : TfmBaasQReport(services, owner)
    , m_kaart(kaart) {
    setObjectName(QStringLiteral("fmIsikuKaartReport"));
    QuickRep1.setTitle(_("Isikukaart"));
    // This has to be the first call of source(): buildTitle and buildPohiandmed take the card's
    // source from the front of m_sources.
    QuickRep1.setDataSource(source(kaart.quIsikuKaart()));
    buildTitle();
    buildPohiandmed();
    // The lists in the order they print: the paid pay before the contracts
    // and the assets.
    using O = TIsikuKaardiOsa;
    // The order of the addSection calls follows trykiJarjekord(), not the order of the cases.
    // There is no default branch, so a part without a case gets no section.
    for (O osa : TIsikuKaardiTrykiValik::trykiJarjekord()) {
        switch (osa) {
        // Already built by buildPohiandmed above; it has no list of its own.
        case O::Pohiandmed:
            break;
        case O::MaksuvabaTulu:
            addSection(
                osa, kaart.quMvTuluArvest(), _("Arvestame maksuvaba tulu:"),
                {{QStringLiteral("ALATES_KUUP"), _("Alates")}, {QStringLiteral("KUNI_KUUP"), _("Kuni")}});
            break;
        case O::Ametid:
            addSection(osa, kaart.quAmetid(), _("Ametid:"),
                       {{QStringLiteral("AMET_KOOD"), _("AmetiKood")},
                        {QStringLiteral("AMET_NIMI"), _("AmetiNimetus")},
                        {QStringLiteral("AMET_KIRJELDUS"), _("Selgitus")}});
            break;
        case O::Ylalpeetavad:
            // The family name has an empty caption because it continues the first name: the two
            // columns share the heading over the first.
            addSection(osa, kaart.quYlalPeetavad(), _("Ülalpeetavad:"),
                       {{QStringLiteral("EESNIMI"), _("Ülalpeetava nimi")},
                        {QStringLiteral("PERENIMI"), QString()},
                        {QStringLiteral("ISIKUKOOD"), _("Isikukood")},
                        {QStringLiteral("SYNNIAEG"), _("Sünniaeg")}});
            break;
        case O::Haridustee:
            addSection(osa, kaart.quHaridusTee(), _("Haridustee:"),
                       {{QStringLiteral("HARIDUSASUTUS"), _("Haridusasutus")},
                        {QStringLiteral("ERIALA_NIMETUS"), _("Eriala nimetus")},
                        {QStringLiteral("ALATES_A"), _("Alates aasta")},
                        {QStringLiteral("LOPETATUD_A"), _("Lõpetatud aastal")},
                        {QStringLiteral("KUNI_A"), _("Kuni aasta")}});
            break;
        case O::TLPeatamised:
            addSection(osa, kaart.quTLPeatamised(), _("Töölepingu peatamised:"),
                       {{QStringLiteral("TL_PEAT_LIIK_NIMI"), _("Peatamise põhjus")},
                        {QStringLiteral("PEAT_ALATES"), _("Alates kuup")},
                        {QStringLiteral("PEAT_KUNI"), _("Kuni kuup")}});
            break;
        case O::MakstudTasud:
            addSection(osa, kaart.quMakstudTasud(), _("Makstud tasud:"),
                       {{QStringLiteral("T_TASU_LIIK_NIMI"), _("Tasuliik")},
                        {QStringLiteral("PER_ALGUS"), _("Perioodi algus")},
                        {QStringLiteral("PER_LOPP"), _("Perioodi lõpp")},
                        {QStringLiteral("TASUSUMMA"), _("Summa")}});
            break;
        case O::Lepingud:
            addSection(osa, kaart.quLepingud(), _("Sõlmitud lepingud:"),
                       {{QStringLiteral("I_LEPING_NIMI"), _("Lepingu nimetus")},
                        {QStringLiteral("JOUSTUM_KUUP"), _("Jõustumise kuup")},
                        {QStringLiteral("LOPET_KUUP"), _("Lõpetatud kuup")},
                        {QStringLiteral("I_LEPING_NR"), _("Lepingu nr")},
                        {QStringLiteral("SELGITUS"), _("Selgitus")}});
            break;
        case O::Varad:
            addSection(osa, kaart.quVarad(), _("Materiaalsesse vastutusse antud varad:"),
                       {{QStringLiteral("I_VARA_NIMI"), _("Vara nimetus")},
                        {QStringLiteral("ANTUD_KUUP"), _("Antud kuup")},
                        {QStringLiteral("TAGASTAM_TAHTAEG"), _("Tagastam tähtaeg")},
                        {QStringLiteral("I_VARA_VAARTUS"), _("Väärtus")},
                        {QStringLiteral("TAGASTATUD_KUUP"), _("Tagastatud kuup")},
                        {QStringLiteral("I_VARA_VALUUTA"), _("Valuuta")}});
            break;
        }
    }
    // A thin closing band that carries nothing but a line along its top.
    ReportBand* summary = QuickRep1.addBand(BandType::Summary, QStringLiteral("qrbSummary"));
    summary->setHeight(px(6));
    summary->frame().top = true;
    TIsikuKaardiTrykiValik koik;
    koik.osad.fill(true);
    // Every part is on until a choice is made. It comes last because setValik reaches only the
    // parts already noted in m_osad.
    setValik(koik);
}

TfmIsikuKaartReport::~TfmIsikuKaartReport() = default;

// Wraps a dataset for the report and keeps the wrapper as long as the report lives. The list holds
// pointers, so a returned source stays valid when later calls make the list grow.
DataSetSource* TfmIsikuKaartReport::source(zq::db::DataSet& ds) {
    m_sources.push_back(std::make_unique<DataSetSource>(ds, ds.objectName()));
    return m_sources.back().get();
}

void TfmIsikuKaartReport::buildTitle() {
    ReportBand* title = QuickRep1.addBand(BandType::Title, QStringLiteral("qrbTitle"));
    // Room for the heading, 30 units, and three lines below it: 3 * 16 + 30 = 78 units.
    title->setHeight(px(3 * kRida + 30));
    DataSetSource* card = m_sources.front().get();
    auto* pealkiri = title->addLabel(_("Isikukaart"), QRectF(0, 0, 80, px(24)));
    QFont font = pealkiri->font();
    font.setPointSizeF(14);
    font.setBold(true);
    pealkiri->setFont(font);
    title->addLabel(_("Nimi:"), QRectF(0, px(30), 40, px(kRida)));
    title->addDBText(card, QStringLiteral("EESNIMI"), QRectF(42, px(30), 40, px(kRida)));
    title->addDBText(card, QStringLiteral("PERENIMI"), QRectF(84, px(30), 60, px(kRida)));
    title->addLabel(_("Kood:"), QRectF(0, px(30 + kRida), 40, px(kRida)));
    title->addDBText(card, QStringLiteral("I_K_ID"), QRectF(42, px(30 + kRida), 40, px(kRida)));
    title->addLabel(_("Andmed jõust.alates:"), QRectF(0, px(30 + 2 * kRida), 40, px(kRida)));
    title->addDBText(card, QStringLiteral("MUUDAT_JOUST_ALATES"),
                     QRectF(42, px(30 + 2 * kRida), 40, px(kRida)));
}

void TfmIsikuKaartReport::buildPohiandmed() {
    // Captions with their fields, in reading order: even entries go to the left column, odd ones
    // to the right. Adding one in the middle moves all entries after it to the other column. The
    // captions are translated when the labels are made, as this table is initialized only once.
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
    DataSetSource* card = m_sources.front().get();
    const int n = int(std::size(valjad));
    // Half the fields rounded up, so that an odd last one still gets a line. The 20 fields here
    // need (20 + 1) / 2 = 10 lines, that is 10 * 16 + 4 = 164 units.
    QRBand2->setHeight(px(((n + 1) / 2) * kRida + 4));
    for (int i = 0; i < n; ++i) {
        // For example entry 5, the e-mail, has 5 % 2 = 1 and 5 / 2 = 2: right column at 95, third
        // line at 32 units.
        const double left = (i % 2) * 95.0, top = px((i / 2) * kRida);
        QRBand2->addLabel(_(valjad[i].first), QRectF(left, top, 35, px(kRida)));
        QRBand2->addDBText(card, QString::fromLatin1(valjad[i].second),
                           QRectF(left + 36, top, 58, px(kRida)));
    }
    // This part has no header band; setValik checks for the null.
    m_osad.push_back({TIsikuKaardiOsa::Pohiandmed, nullptr, QRBand2});
}

// Adds one list as a header band, with the title above the captions, and a row band bound to the
// dataset. Each column is a field name with its caption.
void TfmIsikuKaartReport::addSection(TIsikuKaardiOsa osa, zq::db::DataSet& ds, const QString& title,
                                     const std::vector<std::pair<QString, QString>>& columns) {
    // The part's number goes into both band names, which keeps them distinct between the parts.
    const int nr = int(osa);
    ReportSubDetail* rows = QuickRep1.addSubDetail(QStringLiteral("qrsOsa%1").arg(nr));
    rows->setDataSource(source(ds));
    rows->setHeight(px(kRida));
    ReportBand* header = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qrbOsa%1Pais").arg(nr));
    header->setHeight(px(2 * kRida + 4));
    rows->setHeaderBand(header);
    header->addLabel(title, QRectF(0, px(2), 120, px(kRida)));
    // The columns share a width of 180 equally, and each cell is 1 narrower than its share to
    // leave a gap. Three columns are 60 apart, at 0, 60 and 120, with cells 59 wide; the six of
    // the assets are 30 apart with cells of 29.
    const double width = 180.0 / double(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double left = double(i) * width;
        header->addLabel(columns[i].second, QRectF(left, px(kRida + 2), width - 1, px(kRida)));
        // The same left edge and width as the caption, so the values stand under it.
        rows->addDBText(rows->dataSource(), columns[i].first, QRectF(left, 0, width - 1, px(kRida)));
    }
    m_osad.push_back({osa, header, rows});
}

// Sets each part either on or off, so a new choice fully replaces the one before and can be made
// any number of times. Header and rows change together, or a heading would print over a list that
// is switched off.
void TfmIsikuKaartReport::setValik(const TIsikuKaardiTrykiValik& valik) {
    m_valik = valik;
    for (const TOsa& o : m_osad) {
        const bool on = valik.on(o.osa);
        if (o.header)
            o.header->setEnabled(on);
        o.rows->setEnabled(on);
    }
}

TfmIsikuKaartReport* TfmIsikuKaartReport::KysiJaLoo(zq::ui::TWindowServices& services, TdmIsikuKaart& kaart,
                                                    QWidget* owner) {
    // Held by a unique_ptr until the choice is accepted, so a cancelled dialog destroys the report
    // and the caller gets null.
    auto report = std::make_unique<TfmIsikuKaartReport>(services, kaart);
    TfmIsikuKaartPrintSetup setup(owner, &services);
    // The dialog only borrows the report; declared after it, the dialog is also destroyed before
    // it.
    setup.Report = report.get();
    // The dialog starts from a default choice, not from the everything-on state the constructor
    // gave the report.
    setup.setValik(TIsikuKaardiTrykiValik{});
    if (setup.exec() != QDialog::Accepted)
        return nullptr;
    report->setValik(setup.valik());
    // From here the caller owns the report.
    return report.release();
}

} // namespace zq::payroll
