/*
 * Builds the whole memo report once, in the constructor: each dataset of the memo module is
 * wrapped by source(), tied to its band, and the band is filled with captions and fields through
 * label(), field() and titledHeadings(). Positions are worked out from measured text widths, so
 * the layout follows the fonts and the translated captions. The print handlers run later, while
 * the report prints, and read the current record of the same datasets for text that no single
 * field holds. The destructor detaches the report from the sources before they are freed.
 */
#include "finance/creditcontrol_ui/fmproblmemoqrep.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/creditcontrol/dmproblmemol.h"
#include "ui/report/datasetsource.h"
#include "ui/report/textmeasure.h"

#include <algorithm>

using zq::util::_;
using namespace zq::report;

namespace zq::creditcontrol {

TfmProblMemoQRep::TfmProblMemoQRep(zq::ui::TWindowServices& services, TdmProblMemoL& memo, QObject* owner)
    : TfmBaasQReport(services, owner)
    , m_memo(memo) {
    setObjectName(QStringLiteral("fmProblMemoQRep"));
    QuickRep1.setTitle(_("Probleemkrediidi memo"));
    QuickRep1.setFirstPageHeader(true);
    // The handler gets the text by reference, so what it leaves in t is what the element prints.
    QRLabel1->onPrint = [this](ReportElement& e, QString& t) { QRLabel1Print(e, t); };

    DataSetSource* head = source(memo.quProblMemoHead());
    QuickRep1.setDataSource(head);

    using zq::report::codeSample;
    using zq::report::widestAmount;
    using zq::report::widestDate;
    using zq::report::widestInteger;
    using zq::ui::TReportColumn;
    const double line = lineHeight(QuickRep1.font());
    const double width = QRBand1->width();
    const auto amount = [](const char* f, const char* caption) {
        return TReportColumn{f, caption, widestAmount(9), true};
    };

    // The memo's date in the page header; the client, its manager, the
    // comments and the action plan each on a band of its own, which grows
    // with its text. The values start after the widest caption.
    const char* const captions[] = {"Kuupäev:", "Klient:", "Kliendihaldur:", "Kommentaarid:", "Tegevuskava:"};
    const char* const fields[] = {"KUUPAEV", "PART_NIMI", "AGENT_NIMI", "KOMMENTAARID", "TEGEVUSKAVA"};
    // The date and the client use the two bands at hand. The loop hangs the other three on the
    // band before them: ChildBand1 follows QRBand2, ChildBand2 follows ChildBand1 and ChildBand3
    // follows ChildBand2. The chain keeps their order, also when a band above grows with its text.
    ReportBand* bands[5] = {QRBand1, QRBand2, nullptr, nullptr, nullptr};
    for (int i = 2; i < 5; ++i)
        bands[i] = QuickRep1.addChildBand(bands[i - 1], QStringLiteral("ChildBand%1").arg(i - 1));
    std::vector<ReportLabel*> labels;
    double valueLeft = 0;
    // Placing takes two passes, because the values' common left edge is known only when all five
    // captions have been measured. The labels are made at 0, 0 here and moved down to their rows
    // in the second pass. With a widest caption of 80 px, every value starts at 84 px.
    for (int i = 0; i < 5; ++i) {
        labels.push_back(label(*bands[i], _(captions[i]), 0, 0));
        valueLeft = std::max(valueLeft, labels.back()->width() + px(4));
    }
    for (int i = 0; i < 5; ++i) {
        // The first row shares its band with the base's page header content and starts px(2) under
        // it. The other rows have a band to themselves and start at its top.
        const double top = i == 0 ? pageHeaderContentBottom() + px(2) : 0;
        QRectF g = labels[size_t(i)]->geometry();
        g.moveTop(top);
        labels[size_t(i)]->setGeometry(g);
        // The date keeps to one line; the four texts after it may wrap. All run from the common
        // left edge to the right edge of the band.
        ReportDBText* t = field(*bands[i], head, fields[i], valueLeft, top, width - valueLeft, false, i > 0);
        if (i == 1)
            t->onPrint = [this](ReportElement& e, QString& text) { QRDBText2Print(e, text); };
        // This is the height for one line of text; wrapped text stretches the band beyond it.
        bands[i]->setHeight(top + line + px(i == 0 ? 4 : 3));
    }

    // Obligations, printed with their heading even when there are none.
    DataSetSource* koh = source(memo.quProblMemoKohust());
    ReportSubDetail* sdKohustused = QuickRep1.addSubDetail(QStringLiteral("sdKohustused"));
    sdKohustused->setDataSource(koh);
    sdKohustused->setPrintIfEmpty(true);
    ReportBand* kohHead = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbKohustusedPais"));
    // The field names, captions and sample texts stand in one list that both the headings and the
    // fields are made from. A column added here appears in both.
    const std::vector<TReportColumn> kohColumns = {
        {"SELGITUS", "Toode ja lepingu nr", codeSample(60), false, true},
        amount("LEPINGU_JAAK", "Lepingujääk"),
        amount("VOLA_SUMMA", "Võlasumma"),
        {"VOLAPAEVADE_ARV", "-päevi", widestInteger(7), true}};
    sdKohustused->setHeight(line);
    const ColumnLayout kohLayout =
        titledHeadings(*kohHead, _("Kohustused toodete kaupa:"), kohColumns, *sdKohustused);
    sdKohustused->setHeaderBand(kohHead);
    // The layout that the headings returned is used again for the values, which keeps each value
    // under its heading.
    addColumnFields(*sdKohustused, koh, kohColumns, kohLayout);

    // The securities and sureties of each obligation, when it has any: the
    // security's name on its line, its values on a child line under it.
    const double indent = px(20);
    DataSetSource* tag = source(memo.quProblMemoTagatised());
    // With sdKohustused as its parent, this detail runs inside each obligation and not after the
    // whole list.
    ReportSubDetail* sdTagatised = QuickRep1.addSubDetail(QStringLiteral("sdTagatised"), sdKohustused);
    sdTagatised->setDataSource(tag);
    {
        // The name starts right after its measured caption and takes the rest of the line,
        // wrapping where it is too long.
        const double left = indent + label(*sdTagatised, _("Tagatis:"), indent, 0)->width() + px(4);
        field(*sdTagatised, tag, "OBJEKT_NIMI", left, 0, width - left, false, true)->onPrint =
            [this](ReportElement& e, QString& t) { QRDBText9Print(e, t); };
        sdTagatised->setHeight(line);
        ReportChildBand* values = QuickRep1.addChildBand(sdTagatised, QStringLiteral("sdTagatisedVaartus"));
        FontTable fonts;
        // Amount fields placed by hand get the width of the widest nine-digit sample in the band's
        // font, plus px(2) of slack.
        const double amountWidth =
            TextMeasurer(fonts).textWidth(fonts.add(values->font()), widestAmount(9)) + px(2);
        // x walks along the line: caption, px(4), amount, px(12), next caption. With left at 100
        // px, a caption of 50 px and amounts of 40 px, the first amount stands at 154 px and the
        // second caption at 206 px.
        double x = left;
        for (const auto& [caption, name] :
             {std::pair{"Tagatise väärtus:", "OBJEKT_SUMMA"},
              std::pair{"Tagat.kiirreal.väärtus: ", "OBJEKT_KIIRREAL_VAARTUS"}}) {
            // The caption is placed at the old x; its width then moves x on to where its value
            // begins.
            x += label(*values, _(caption), x, 0)->width() + px(4);
            field(*values, tag, name, x, 0, amountWidth, true);
            x += amountWidth + px(12);
        }
        values->setHeight(line);
    }
    DataSetSource* kae = source(memo.quProblMemoKaendused());
    ReportSubDetail* sdKaendused = QuickRep1.addSubDetail(QStringLiteral("sdKaendused"), sdKohustused);
    sdKaendused->setDataSource(kae);
    {
        const double left = indent + label(*sdKaendused, _("Käendaja: "), indent, 0)->width() + px(4);
        FontTable fonts;
        const double amountWidth =
            TextMeasurer(fonts).textWidth(fonts.add(sdKaendused->font()), widestAmount(9)) + px(2);
        // The caption is made at 0, 0 first, since its own width is needed to work out where it
        // goes.
        ReportLabel* sum = label(*sdKaendused, _("Käendussumma:"), 0, 0);
        // The line is laid out from the right edge: the amount, its caption before it, and the
        // surety's name in what remains. With a width of 700 px, an amount of 80 px and a caption
        // of 90 px, the caption starts at 526 px; a name starting at 120 px then gets 398 px.
        const double sumLeft = width - amountWidth - px(4) - sum->width();
        sum->setGeometry(sumLeft, 0, sum->width(), sum->height());
        field(*sdKaendused, kae, "KAENDAJA", left, 0, sumLeft - px(8) - left, false, true);
        field(*sdKaendused, kae, "VAARTUS", width - amountWidth, 0, amountWidth, true);
        sdKaendused->setHeight(line);
    }

    // The memo's totals under the obligations: a heading over each total.
    DataSetSource* kokku = source(memo.quKokku());
    // No detail band takes the totals as its data source, so the source is added to the report
    // itself. The destructor removes it again.
    QuickRep1.addDataSource(kokku);
    ReportBand* kohFoot = QuickRep1.addBand(BandType::GroupFooter, QStringLiteral("qbKohustusedKokku"));
    {
        // The first column has neither field nor heading. It only keeps room as wide as the word
        // "Kokku:", which is put there by hand below.
        const std::vector<TReportColumn> totals = {{"", "", _("Kokku:")},
                                                   amount("VOLA_SUMMAD", "Võlad"),
                                                   amount("LEPINGU_JAAGID", "Lepingujäägid"),
                                                   amount("TAGATISTE_KOGUVAARTUS", "Tagatised"),
                                                   amount("TAGATISTE_KIIRREAL_VAARTUS", "-kiirreal.väärtus"),
                                                   amount("KAENDUSTE_KOGUVAARTUS", "Käendused")};
        kohFoot->setHeight(line);
        std::vector<ReportLabel*> headings;
        const ColumnLayout layout =
            addColumnHeadings(*kohFoot, 0, totals, *kohFoot, kohFoot->font(), &headings);
        // The value row starts px(1) under the headings, wherever placeRow says they end, so
        // taller headings push the totals down.
        const double top = placeRow(headings, 0) + px(1);
        label(*kohFoot, _("Kokku:"), layout.columns[0].left, top);
        // Counting starts at 1 because column 0 holds the caption and has no field to bind.
        for (size_t i = 1; i < totals.size(); ++i)
            field(*kohFoot, kokku, totals[i].field, layout.columns[i].left, top, layout.columns[i].width,
                  true);
        // The height set before the headings was provisional; this one covers the headings, the
        // row of totals and px(3) below them.
        kohFoot->setHeight(top + line + px(3));
    }
    sdKohustused->setFooterBand(kohFoot);

    // Invoices, when there are any.
    DataSetSource* arved = source(memo.quProblMemoArved());
    ReportSubDetail* sdArved = QuickRep1.addSubDetail(QStringLiteral("sdArved"));
    sdArved->setDataSource(arved);
    ReportBand* arvHead = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbArvedPais"));
    // The date and the name go without headings of their own and stand under the section's title
    // alone.
    const std::vector<TReportColumn> arvColumns = {{"ARVE_KUUP", "", widestDate()},
                                                   {"ARVE_NIMI", "", codeSample(60), false, true},
                                                   amount("ARVE_SUMMA", "Arvesumma"),
                                                   amount("LAEKUNUD_SUMMA", "Laekunud"),
                                                   {"LEPINGU_NR", "Leping", codeSample(20), false, true}};
    sdArved->setHeight(line);
    const ColumnLayout arvLayout = titledHeadings(*arvHead, _("Võlas olevad arved:"), arvColumns, *sdArved);
    sdArved->setHeaderBand(arvHead);
    addColumnFields(*sdArved, arved, arvColumns, arvLayout);

    // Receipts, when there are any.
    DataSetSource* laek = source(memo.quViimasedLaekumised());
    ReportSubDetail* sdLaekumised = QuickRep1.addSubDetail(QStringLiteral("sdLaekumised"));
    sdLaekumised->setDataSource(laek);
    ReportBand* laekHead = QuickRep1.addBand(BandType::GroupHeader, QStringLiteral("qbLaekumisedPais"));
    // As with the invoices, the columns with an empty caption are explained by the title, which
    // names them in their printed order.
    const std::vector<TReportColumn> laekColumns = {{"LAEK_KUUP", "", widestDate()},
                                                    {"LAEK_SELGITUS", "", codeSample(100), false, true},
                                                    amount("LAEK_SUMMA", "Laek.summa")};
    sdLaekumised->setHeight(line);
    const ColumnLayout laekLayout = titledHeadings(
        *laekHead, _("Viimased laekumised (kuupäev, selgitus, summa):"), laekColumns, *sdLaekumised);
    sdLaekumised->setHeaderBand(laekHead);
    addColumnFields(*sdLaekumised, laek, laekColumns, laekLayout);

    // The px(20) above the caption leaves room for the signature; the band's height counts that
    // gap, the line and px(6) below.
    ReportBand* summary = QuickRep1.addBand(BandType::Summary, QStringLiteral("SummaryBand1"));
    label(*summary, _("Allkiri:"), 0, px(20));
    summary->setHeight(px(20) + line + px(6));
}

// QuickRep1 comes from the base class and so outlives m_sources, which is destroyed right after
// this body. The report and its detail bands therefore let go of the sources here, while these
// still exist.
TfmProblMemoQRep::~TfmProblMemoQRep() {
    QuickRep1.setDataSource(nullptr);
    for (const auto& band : QuickRep1.bands())
        if (auto* sd = dynamic_cast<ReportSubDetail*>(band.get()))
            sd->setDataSource(nullptr);
    // Sources added to the report directly, such as the totals, are not reached through the bands.
    // Every source is offered for removal, whichever way it was used.
    for (const auto& s : m_sources)
        QuickRep1.removeDataSource(s.get());
}

// The form owns the source and callers get a plain pointer. The pointer stays valid when the
// vector grows, because only the unique_ptr moves and not the source.
DataSetSource* TfmProblMemoQRep::source(zq::db::DataSet& dataSet) {
    m_sources.push_back(std::make_unique<DataSetSource>(dataSet));
    return m_sources.back().get();
}

// The height comes from the band's font, so the band must have its final font before its fields
// are made.
ReportDBText* TfmProblMemoQRep::field(ReportBand& band, DataSetSource* src, const char* name, double left,
                                      double top, double width, bool right, bool wraps) {
    ReportDBText* t = band.addDBText(src, QString::fromLatin1(name), QRectF());
    t->setGeometry(left, top, width, lineHeight(band.font()));
    if (right)
        t->setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (wraps) {
        t->setWordWrap(true);
        t->setAutoStretch(true);
    }
    return t;
}

ReportLabel* TfmProblMemoQRep::label(ReportBand& band, const QString& caption, double left, double top) {
    FontTable fonts;
    const int font = fonts.add(band.font());
    ReportLabel* l = band.addLabel(caption, QRectF());
    // The width is measured in the band's font, with px(2) to spare. Callers read it back through
    // width() to place whatever follows the caption.
    l->setGeometry(left, top, TextMeasurer(fonts).textWidth(font, caption) + px(2), lineHeight(band.font()));
    return l;
}

// The title is placed first, the headings go under it, and the header's height follows from where
// the headings end. The returned layout is what the caller must give to addColumnFields for the
// same detail band.
ColumnLayout TfmProblMemoQRep::titledHeadings(ReportBand& header, const QString& title,
                                              const std::vector<zq::ui::TReportColumn>& columns,
                                              const ReportBand& band) {
    ReportLabel* t = label(header, title, 0, 0);
    // A title wider than the page wraps within it.
    t->setWordWrap(true);
    t->setGeometry(0, 0, std::min(t->width(), header.width()), t->height());
    const double top = placeRow({t}, 0) + px(1);
    std::vector<ReportLabel*> headings;
    // The headings go into the header but are laid out with the detail band and its font, so that
    // the columns fit the values printed there.
    const ColumnLayout layout = addColumnHeadings(header, top, columns, band, band.font(), &headings);
    header.setHeight(placeRow(headings, top) + px(2));
    return layout;
}

void TfmProblMemoQRep::QRLabel1Print(ReportElement&, QString& text) {
    text.clear();
}

// Called for each print of the client's name. A code of blanks counts as none; otherwise a name
// "Klient" with the code 12345678 prints as "Klient,  reg.nr/isikukood: 12345678".
void TfmProblMemoQRep::QRDBText2Print(ReportElement&, QString& text) {
    const QString regnr =
        m_memo.quProblMemoHead().fieldByName(QStringLiteral("PART_REGNR")).asString().trimmed();
    if (!regnr.isEmpty())
        text += _(",  reg.nr/isikukood: ") + regnr;
}

// The address is read from the securities' current record, so it matches the name only while that
// dataset stands on the row being printed.
void TfmProblMemoQRep::QRDBText9Print(ReportElement&, QString& text) {
    const QString aadr =
        m_memo.quProblMemoTagatised().fieldByName(QStringLiteral("OBJEKT_AADR")).asString().trimmed();
    if (!aadr.isEmpty())
        text += QStringLiteral(", ") + aadr;
}

} // namespace zq::creditcontrol
