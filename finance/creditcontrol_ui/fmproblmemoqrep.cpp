#include "finance/creditcontrol_ui/fmproblmemoqrep.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/creditcontrol/dmproblmemol.h"
#include "ui/report/datasetsource.h"

using zq::util::_;
using namespace zq::report;

namespace zq::creditcontrol {

TfmProblMemoQRep::TfmProblMemoQRep(zq::ui::TWindowServices& services, TdmProblMemoL& memo, QObject* owner)
    : TfmBaasQReport(services, owner)
    , m_memo(memo) {
    setObjectName(QStringLiteral("fmProblMemoQRep"));
    QuickRep1.setTitle(_("Probleemkrediidi memo"));
    QuickRep1.setFirstPageHeader(true);
    QRLabel1->onPrint = [this](ReportElement& e, QString& t) { QRLabel1Print(e, t); };

    DataSetSource* head = source(memo.quProblMemoHead());
    QuickRep1.setDataSource(head);

    // Page header: the memo's date, client and client manager.
    const double top = 40;
    label(*QRBand1, _("Kuupäev:"), 0, top, 90);
    field(*QRBand1, head, "KUUPAEV", 94, top, 120);
    label(*QRBand1, _("Klient:"), 0, top + 14, 90);
    field(*QRBand1, head, "PART_NIMI", 94, top + 14, 620)->onPrint = [this](ReportElement& e, QString& t) {
        QRDBText2Print(e, t);
    };
    label(*QRBand1, _("Kliendihaldur:"), 0, top + 28, 90);
    field(*QRBand1, head, "AGENT_NIMI", 94, top + 28, 400);
    QRBand1->setHeight(px(top + 44));

    // Detail: the comments, the action plan in a child band.
    label(*QRBand2, _("Kommentaarid:"), 0, 0, 100);
    ReportDBText* komm = field(*QRBand2, head, "KOMMENTAARID", 104, 0, 614);
    komm->setAutoStretch(true);
    QRBand2->setHeight(px(16));
    ReportChildBand* kava = QuickRep1.addChildBand(QRBand2, QStringLiteral("ChildBand1"));
    label(*kava, _("Tegevuskava:"), 0, 0, 100);
    field(*kava, head, "TEGEVUSKAVA", 104, 0, 614)->setAutoStretch(true);
    kava->setHeight(px(16));

    // Obligations, printed with their heading even when there are none.
    DataSetSource* koh = source(memo.quProblMemoKohust());
    ReportSubDetail* sdKohustused = QuickRep1.addSubDetail(QStringLiteral("sdKohustused"));
    sdKohustused->setDataSource(koh);
    sdKohustused->setPrintIfEmpty(true);
    ReportBand* kohHead = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbKohustusedPais"));
    label(*kohHead, _("Kohustused toodete kaupa:"), 0, 0, 300);
    label(*kohHead, _("Toode ja lepingu nr"), 0, 14, 300);
    label(*kohHead, _("Lepingujääk"), 420, 14, 90);
    label(*kohHead, _("Võlasumma"), 520, 14, 90);
    label(*kohHead, _("-päevi"), 620, 14, 90);
    kohHead->setHeight(px(30));
    sdKohustused->setHeaderBand(kohHead);
    field(*sdKohustused, koh, "SELGITUS", 0, 0, 410);
    field(*sdKohustused, koh, "LEPINGU_JAAK", 420, 0, 90, true);
    field(*sdKohustused, koh, "VOLA_SUMMA", 520, 0, 90, true);
    field(*sdKohustused, koh, "VOLAPAEVADE_ARV", 620, 0, 90, true);
    sdKohustused->setHeight(px(14));

    // The securities and sureties of each obligation, when it has any.
    DataSetSource* tag = source(memo.quProblMemoTagatised());
    ReportSubDetail* sdTagatised = QuickRep1.addSubDetail(QStringLiteral("sdTagatised"), sdKohustused);
    sdTagatised->setDataSource(tag);
    label(*sdTagatised, _("Tagatis:"), 20, 0, 60);
    field(*sdTagatised, tag, "OBJEKT_NIMI", 84, 0, 300)->onPrint = [this](ReportElement& e, QString& t) {
        QRDBText9Print(e, t);
    };
    label(*sdTagatised, _("Tagatise väärtus:"), 84, 14, 110);
    field(*sdTagatised, tag, "OBJEKT_SUMMA", 196, 14, 90, true);
    label(*sdTagatised, _("Tagat.kiirreal.väärtus: "), 300, 14, 130);
    field(*sdTagatised, tag, "OBJEKT_KIIRREAL_VAARTUS", 432, 14, 90, true);
    sdTagatised->setHeight(px(28));
    DataSetSource* kae = source(memo.quProblMemoKaendused());
    ReportSubDetail* sdKaendused = QuickRep1.addSubDetail(QStringLiteral("sdKaendused"), sdKohustused);
    sdKaendused->setDataSource(kae);
    label(*sdKaendused, _("Käendaja: "), 20, 0, 60);
    field(*sdKaendused, kae, "KAENDAJA", 84, 0, 300);
    label(*sdKaendused, _("Käendussumma:"), 400, 0, 100);
    field(*sdKaendused, kae, "VAARTUS", 500, 0, 90, true);
    sdKaendused->setHeight(px(14));

    // The memo's totals under the obligations.
    DataSetSource* kokku = source(memo.quKokku());
    QuickRep1.addDataSource(kokku);
    ReportBand* kohFoot = QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("qbKohustusedKokku"));
    label(*kohFoot, _("Kokku:"), 0, 14, 60);
    const std::pair<const char*, const char*> totals[] = {{"Võlad", "VOLA_SUMMAD"},
                                                          {"Lepingujäägid", "LEPINGU_JAAGID"},
                                                          {"Tagatised", "TAGATISTE_KOGUVAARTUS"},
                                                          {"-kiirreal.väärtus", "TAGATISTE_KIIRREAL_VAARTUS"},
                                                          {"Käendused", "KAENDUSTE_KOGUVAARTUS"}};
    for (int i = 0; i < 5; ++i) {
        label(*kohFoot, _(totals[i].first), 70 + i * 128, 0, 124);
        field(*kohFoot, kokku, totals[i].second, 70 + i * 128, 14, 124, true);
    }
    kohFoot->setHeight(px(30));
    sdKohustused->setFooterBand(kohFoot);

    // Invoices, when there are any.
    DataSetSource* arved = source(memo.quProblMemoArved());
    ReportSubDetail* sdArved = QuickRep1.addSubDetail(QStringLiteral("sdArved"));
    sdArved->setDataSource(arved);
    ReportBand* arvHead = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbArvedPais"));
    label(*arvHead, _("Võlas olevad arved:"), 0, 0, 300);
    label(*arvHead, _("Arvesumma"), 420, 0, 90);
    label(*arvHead, _("Laekunud"), 520, 0, 90);
    label(*arvHead, _("Leping"), 620, 0, 98);
    arvHead->setHeight(px(16));
    sdArved->setHeaderBand(arvHead);
    field(*sdArved, arved, "ARVE_KUUP", 0, 0, 70);
    field(*sdArved, arved, "ARVE_NIMI", 74, 0, 340);
    field(*sdArved, arved, "ARVE_SUMMA", 420, 0, 90, true);
    field(*sdArved, arved, "LAEKUNUD_SUMMA", 520, 0, 90, true);
    field(*sdArved, arved, "LEPINGU_NR", 620, 0, 98);
    sdArved->setHeight(px(14));

    // Receipts, when there are any.
    DataSetSource* laek = source(memo.quViimasedLaekumised());
    ReportSubDetail* sdLaekumised = QuickRep1.addSubDetail(QStringLiteral("sdLaekumised"));
    sdLaekumised->setDataSource(laek);
    ReportBand* laekHead = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbLaekumisedPais"));
    label(*laekHead, _("Viimased laekumised (kuupäev, selgitus, summa):"), 0, 0, 400);
    label(*laekHead, _("Laek.summa"), 520, 0, 90);
    laekHead->setHeight(px(16));
    sdLaekumised->setHeaderBand(laekHead);
    field(*sdLaekumised, laek, "LAEK_KUUP", 0, 0, 70);
    field(*sdLaekumised, laek, "LAEK_SELGITUS", 74, 0, 440);
    field(*sdLaekumised, laek, "LAEK_SUMMA", 520, 0, 90, true);
    sdLaekumised->setHeight(px(14));

    ReportBand* summary = QuickRep1.addBand(BandType::Summary, QStringLiteral("SummaryBand1"));
    label(*summary, _("Allkiri:"), 0, 20, 100);
    summary->setHeight(px(40));
}

TfmProblMemoQRep::~TfmProblMemoQRep() {
    QuickRep1.setDataSource(nullptr);
    for (const auto& band : QuickRep1.bands())
        if (auto* sd = dynamic_cast<ReportSubDetail*>(band.get()))
            sd->setDataSource(nullptr);
    for (const auto& s : m_sources)
        QuickRep1.removeDataSource(s.get());
}

DataSetSource* TfmProblMemoQRep::source(zq::db::DataSet& dataSet) {
    m_sources.push_back(std::make_unique<DataSetSource>(dataSet));
    return m_sources.back().get();
}

ReportDBText* TfmProblMemoQRep::field(ReportBand& band, DataSetSource* src, const char* name, double left,
                                      double top, double width, bool right) {
    ReportDBText* t = band.addDBText(src, QString::fromLatin1(name), QRectF());
    placePx(*t, left, top, width, 13);
    if (right)
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

ReportLabel* TfmProblMemoQRep::label(ReportBand& band, const QString& caption, double left, double top,
                                     double width) {
    ReportLabel* l = band.addLabel(caption, QRectF());
    placePx(*l, left, top, width, 13);
    return l;
}

void TfmProblMemoQRep::QRLabel1Print(ReportElement&, QString& text) {
    text.clear();
}

void TfmProblMemoQRep::QRDBText2Print(ReportElement&, QString& text) {
    const QString regnr =
        m_memo.quProblMemoHead().fieldByName(QStringLiteral("PART_REGNR")).asString().trimmed();
    if (!regnr.isEmpty())
        text += _(",  reg.nr/isikukood: ") + regnr;
}

void TfmProblMemoQRep::QRDBText9Print(ReportElement&, QString& text) {
    const QString aadr =
        m_memo.quProblMemoTagatised().fieldByName(QStringLiteral("OBJEKT_AADR")).asString().trimmed();
    if (!aadr.isEmpty())
        text += QStringLiteral(", ") + aadr;
}

} // namespace zq::creditcontrol
