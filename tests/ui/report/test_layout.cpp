// The walk and the page flow: events, empty sources, groups and sums,
// sub-details, stretching, page breaks and the page count.
#include "report_test_util.h"

#include "core/util/error.h"
#include "ui/report/outputs.h"
#include "ui/report/page.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::report;

namespace {

// A small list: page header, detail (NR, NIMI), summary, page footer; A6-like
// pages with room for a known number of rows.
class ListReport : public ::testing::Test {
protected:
    // The order in which a page's texts come out is what the tests index into: "Lk n" first, then
    // NR and NIMI of each row, then "jalus". With 10 mm margins on a 100 mm page the body runs
    // from 10 to 90 mm, so the rows have the space from 20 to 80 mm.
    void SetUp() override {
        report.pageSetup().setCustomSize(QSizeF(100, 100));
        report.pageSetup().setMargins(10, 10, 10, 10);
        report.setTitle(QStringLiteral("Nimekiri"));
        header = report.addBand(BandType::PageHeader, QStringLiteral("ph"));
        header->setHeight(10);
        header->addSysData(SysDataKind::PageNumber, QRectF(0, 0, 40, 5), QStringLiteral("Lk "));
        detail = report.addBand(BandType::Detail, QStringLiteral("dt"));
        detail->setHeight(5);
        // The elements and the report are given a bare pointer to the rows. A test that replaces
        // source has to hand the new one to nr, name and the report before it prepares.
        nr = detail->addDBText(source.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
        name = detail->addDBText(source.get(), QStringLiteral("NIMI"), QRectF(12, 0, 50, 5));
        footer = report.addBand(BandType::PageFooter, QStringLiteral("pf"));
        footer->setHeight(10); // body: 80 - 10 - 10 = 60 mm, 12 rows a page
        footer->addLabel(QStringLiteral("jalus"), QRectF(0, 0, 40, 5));
        report.setDataSource(source.get());
    }

    // Declared before report so that it is destroyed after it: members go in reverse order, and
    // the bands refer to these rows by bare pointer.
    std::unique_ptr<VectorDataSource> source = numberedRows(30);
    Report report;
    ReportBand* header = nullptr;
    ReportBand* detail = nullptr;
    ReportBand* footer = nullptr;
    ReportDBText* nr = nullptr;
    ReportDBText* name = nullptr;
};

// Index 0 of a page's texts is the page header, so at(1) is the NR of the first row there: 1 on
// page 1 and 12 + 1 = 13 on page 2.
TEST_F(ListReport, RowsFlowOverPagesWithHeadersAndFooters) {
    auto pages = report.prepare();
    ASSERT_EQ(pages->pageCount(), 3); // 12 + 12 + 6
    const auto texts = pageTexts(*pages);
    EXPECT_EQ(texts[0].first(), QStringLiteral("Lk 1"));
    EXPECT_EQ(texts[0].at(1), QStringLiteral("1"));
    EXPECT_EQ(texts[0].last(), QStringLiteral("jalus"));
    EXPECT_EQ(texts[1].at(1), QStringLiteral("13"));
    EXPECT_EQ(texts[2].first(), QStringLiteral("Lk 3"));
    // Page header, six rows of two texts each and page footer: 14 texts. Six rows are what 30
    // leaves after two pages of 12.
    EXPECT_EQ(texts[2].count(), 1 + 6 * 2 + 1);
    // The page footer sits at the bottom of the body, whatever the rows left.
    const Page& last = *pages->page(2);
    // The footer label is the last item of the page. Its top counts from the paper's edge: 10 mm
    // margin + 80 mm body - 10 mm footer = 80, although the six rows already end at 10 + 10 + 30 =
    // 50.
    EXPECT_DOUBLE_EQ(last.items.back().rect.top(), 80.0);
}

// Row 13 is the one to watch: it does not fit on page 1 and opens page 2. If its texts were made
// before the break, page 2 would hold a stray "p1" and only 11 times "p2". Both the system field
// and the PAGENUMBER expression have to be evaluated after the break.
TEST_F(ListReport, ARowMovedToTheNextPageShowsThatPagesNumber) {
    detail->addSysData(SysDataKind::PageNumber, QRectF(70, 0, 10, 5), QStringLiteral("p"));
    detail->addExpression(QStringLiteral("'x' + STR(PAGENUMBER)"), QRectF(80, 0, 10, 5));
    auto pages = report.prepare();
    for (int i = 0; i < pages->pageCount(); ++i) {
        const QStringList texts = pages->page(i)->texts();
        EXPECT_EQ(texts.count(QStringLiteral("p%1").arg(i + 1)), i < 2 ? 12 : 6);
        EXPECT_EQ(texts.count(QStringLiteral("x%1").arg(i + 1)), i < 2 ? 12 : 6);
    }
}

// Three pages come out whether or not the space of a suppressed band goes to the rows: 12 + 12 + 6
// without it, 14 + 12 + 4 with it. So the test fixes which bands print, not how many rows a page
// gains.
TEST_F(ListReport, FirstPageHeaderAndLastPageFooterOptions) {
    report.setFirstPageHeader(false);
    report.setLastPageFooter(false);
    auto texts = pageTexts(*report.prepare());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].first(), QStringLiteral("1"));
    EXPECT_EQ(texts[1].first(), QStringLiteral("Lk 2"));
    EXPECT_EQ(texts[0].last(), QStringLiteral("jalus"));
    EXPECT_NE(texts[2].last(), QStringLiteral("jalus"));
}

// The child band follows its parent: when the handler cancels the detail for a row, the child of
// that row stays out too.
TEST_F(ListReport, BeforePrintSkipsBandAndItsChild) {
    ReportChildBand* child = report.addChildBand(detail, QStringLiteral("lisa"));
    child->setHeight(5);
    child->addLabel(QStringLiteral("lisarida"), QRectF(0, 0, 40, 5));
    int skipped = 0;
    // The source stands on the row being printed when the handler runs, so it can decide row by
    // row. The remainder converts to bool: odd NR gives 1 and prints, even NR gives 0 and skips,
    // 15 of each in 30 rows.
    detail->beforePrint = [&](ReportBand&, bool& print) {
        print = source->value(QStringLiteral("NR")).toInt() % 2;
    };
    // afterPrint runs for a skipped band as well, with printed set to false. That is how the 15
    // skipped rows can be counted here.
    detail->afterPrint = [&](ReportBand&, bool printed) { skipped += printed ? 0 : 1; };
    const QStringList texts = allTexts(*report.prepare());
    EXPECT_EQ(skipped, 15);
    EXPECT_TRUE(texts.contains(QStringLiteral("Rida 1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Rida 2")));
    EXPECT_EQ(texts.count(QStringLiteral("lisarida")), 15); // only under the printed rows
}

TEST_F(ListReport, BeforePrintChangesTextsFontsAndVisibility) {
    ReportLabel* mark = detail->addLabel(QStringLiteral("?"), QRectF(70, 0, 10, 5));
    // The elements are the same objects for each row and keep what the handler last set. So the
    // handler sets caption, font and visibility both ways on each call; if it only hid nr at row
    // 4, row 5 and the rows after it would stay hidden too.
    detail->beforePrint = [&](ReportBand& band, bool&) {
        const int n = source->value(QStringLiteral("NR")).toInt();
        mark->setCaption(n > 10 ? QStringLiteral("suur") : QStringLiteral("väike"));
        QFont f = band.font();
        f.setBold(n == 3);
        name->setFont(f);
        nr->setVisible(n != 4);
    };
    // onPrint gets the text already read from the field and may rewrite it just for the page. The
    // data keeps "Rida 3" while the page shows "RIDA 3".
    name->onPrint = [](ReportElement&, QString& text) { text = text.toUpper(); };
    auto pages = report.prepare();
    const Page& p1 = *pages->page(0);
    QStringList texts = p1.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("RIDA 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("väike")));
    EXPECT_FALSE(texts.contains(QStringLiteral("4"))); // hidden for row 4 only
    EXPECT_TRUE(texts.contains(QStringLiteral("5")));
    EXPECT_TRUE(allTexts(*pages).contains(QStringLiteral("suur")));
    for (const PageItem& it : p1.items) {
        if (it.kind == PageItem::Text && it.text.startsWith(QStringLiteral("RIDA "))) {
            // A page item does not carry a font itself but a reference into the font table shared
            // by the prepared pages, so the font is looked up there. Only row 3 may be bold: the
            // font is copied from the band each time, and the band's own font is not changed.
            EXPECT_EQ(pages->fonts().font(it.font).bold(), it.text == QStringLiteral("RIDA 3"))
                << it.text.toStdString();
        }
    }
}

// A page break before each row would naively put one before row 1 as well and give four pages, the
// first with no row on it. The expected three pages show that the break is left out while the page
// has no row yet.
TEST_F(ListReport, ForceNewPageStartsEachRowOnItsOwnPage) {
    // The assignment frees the 30 rows built with the fixture, so the three users of the old
    // pointer are moved to the new source before prepare() reads from it.
    source = numberedRows(3);
    report.setDataSource(source.get());
    nr->setDataSource(source.get());
    name->setDataSource(source.get());
    detail->setForceNewPage(true);
    auto texts = pageTexts(*report.prepare());
    ASSERT_EQ(texts.size(), 3u); // no empty page before the first row
    EXPECT_EQ(texts[2].at(1), QStringLiteral("3"));
}

// pages is the expected page count for a source with no rows: one page with the fixed bands when
// printIfEmpty is set, otherwise none.
struct EmptyCase {
    bool printIfEmpty;
    int pages;
};
// Takes the bands from ListReport and adds only the parameter. WithParamInterface is used because
// ListReport already derives from ::testing::Test; TestWithParam would bring in that base a second
// time.
class EmptySource : public ListReport, public ::testing::WithParamInterface<EmptyCase> {};

// With no rows the detail does not print, but the other bands do when the option is on. COUNT is
// then 0, not an error, so the summary reads "Ridu: 0".
TEST_P(EmptySource, PrintIfEmptyDecidesWhetherAnythingPrints) {
    source->clear();
    ReportBand* summary = report.addBand(BandType::Summary);
    summary->addExpression(QStringLiteral("'Ridu: ' + STR(COUNT)"), QRectF(0, 0, 40, 5));
    // The title is added after the summary and still prints before it: the band type decides the
    // place on the page, not the order of the addBand calls. The page header comes ahead of the
    // title.
    report.addBand(BandType::Title)->addLabel(QStringLiteral("Pealkiri"), QRectF(0, 0, 40, 5));
    report.setPrintIfEmpty(GetParam().printIfEmpty);
    auto pages = report.prepare();
    ASSERT_EQ(pages->pageCount(), GetParam().pages);
    if (GetParam().pages == 1) {
        EXPECT_EQ(pages->page(0)->texts(), QStringList({QStringLiteral("Lk 1"), QStringLiteral("Pealkiri"),
                                                        QStringLiteral("Ridu: 0"), QStringLiteral("jalus")}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptySource, ::testing::Values(EmptyCase{true, 1}, EmptyCase{false, 0}));

// Cancelling here stops the walk before the first page is opened, so not even a page with only
// header and footer is left.
TEST_F(ListReport, ReportBeforePrintCanCancelEverything) {
    report.beforePrint = [](Report&, bool& print) { print = false; };
    EXPECT_EQ(report.prepare()->pageCount(), 0);
}

// Eleven rows of 5 mm take 55 of the 60 mm, so a plain row 12 would still fit. Stretched over
// several lines it needs more than the 5 mm left and moves as a whole: its NR "12" must not stay
// behind on page 1 while the text goes to page 2.
TEST_F(ListReport, StretchedBandMovesWholeToTheNextPage) {
    name->setAutoStretch(true);
    // Narrowed from 50 to 20 mm so that the eight words are forced to wrap.
    name->setGeometry(12, 0, 20, 5);
    // Row 12 gets a text of several lines: it no longer fits on page 1.
    source = std::make_unique<VectorDataSource>(QStringLiteral("quRead"),
                                                QStringList{QStringLiteral("NR"), QStringLiteral("NIMI")});
    for (int i = 1; i <= 13; ++i)
        source->addRow({qlonglong(i), i == 12 ? QStringLiteral("üks kaks kolm neli viis kuus seitse kaheksa")
                                              : QStringLiteral("Rida %1").arg(i)});
    report.setDataSource(source.get());
    nr->setDataSource(source.get());
    name->setDataSource(source.get());
    auto pages = report.prepare();
    const auto texts = pageTexts(*pages);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("11")));
    EXPECT_FALSE(texts[0].contains(QStringLiteral("12")));
    EXPECT_EQ(texts[1].at(1), QStringLiteral("12"));
    // Each printed line is a text item of its own. Where the lines break depends on the font, so
    // the check only asks that at least two of them begin with one of these words.
    EXPECT_GT(texts[1].filter(QRegularExpression(QStringLiteral("^(üks|kolm|viis|seitse|kaheksa)"))).size(),
              1);
}

// A row that is too tall even for an empty page cannot be moved whole, so it is divided between
// two lines of text. The 120 numbered words make a lost, repeated or reordered line visible, and
// the short rows before and after show that the flow goes on normally around it.
TEST_F(ListReport, BandTallerThanAPageSplitsBetweenLines) {
    name->setAutoStretch(true);
    name->setGeometry(12, 0, 30, 5);
    QStringList words;
    for (int i = 1; i <= 120; ++i)
        words << QStringLiteral("s%1").arg(i);
    source = std::make_unique<VectorDataSource>(QStringLiteral("quRead"),
                                                QStringList{QStringLiteral("NR"), QStringLiteral("NIMI")});
    source->addRow({qlonglong(1), QStringLiteral("esimene")});
    source->addRow({qlonglong(2), words.join(u' ')});
    source->addRow({qlonglong(3), QStringLiteral("viimane")});
    report.setDataSource(source.get());
    nr->setDataSource(source.get());
    name->setDataSource(source.get());
    auto pages = report.prepare();
    ASSERT_GE(pages->pageCount(), 2);
    // Every word once, in order; no line crosses the page footer.
    QStringList seen;
    // Only the numbered words begin with a small s; "esimene", "viimane", "Lk" and "jalus" do not.
    // The filter therefore leaves exactly the lines of row 2, and splitting them at the spaces
    // gives back the words in page order.
    for (int i = 0; i < pages->pageCount(); ++i) {
        for (const PageItem& it : pages->page(i)->items) {
            if (it.kind != PageItem::Text || !it.text.startsWith(u's'))
                continue;
            // 80 mm is the top of the page footer, the lowest point a row may reach. The small
            // allowance absorbs rounding from adding up line heights.
            EXPECT_LE(it.rect.bottom(), 80.0 + 1e-6);
            seen << it.text.split(u' ');
        }
    }
    EXPECT_EQ(seen, words);
    EXPECT_EQ(pageTexts(*pages).back().filter(QStringLiteral("viimane")).size(), 1);
    // The counting pass splits the same way: the same page count.
    ReportSysData* of = footer->addSysData(SysDataKind::PageNumberOfCount, QRectF(50, 0, 30, 5));
    (void)of;
    // Receives the pages as they are streamed. texts(total) fills the total into the fields that
    // show it, so the final texts can be compared without keeping the pages.
    class Collect : public ReportOutput {
    public:
        void begin(const OutputInfo&) override {}
        void addPage(const Page& p, const FontTable&, int total) override {
            texts << p.texts(total);
            ++count;
        }
        void end() override {}
        QStringList texts;
        int count = 0;
    } out;
    // The field just added to the footer prints the page count, so exportTo has to walk the report
    // once to count before it sends the first page. If the two walks split the tall row
    // differently, the printed total would not match the pages sent.
    report.exportTo(out);
    EXPECT_EQ(out.count, pages->pageCount());
    // arg() replaces both places of %1, so for three pages this looks for "3 / 3", the field on
    // the last page.
    EXPECT_TRUE(out.texts.contains(QStringLiteral("%1 / %1").arg(out.count)));
}

// --- groups and sums -----------------------------------------------------

class GroupedReport : public ::testing::Test {
protected:
    // The 7 rows give 3 group headers, 7 details, 3 group footers and a summary: 14 bands of 5 mm,
    // 70 mm in all, which fit in the 80 mm body. A test that wants page breaks makes the paper
    // smaller.
    void SetUp() override {
        report.pageSetup().setCustomSize(QSizeF(100, 100));
        report.setDataSource(source.get());
        group = report.addGroup(QStringLiteral("grGrupp"), QStringLiteral("GRUPP"));
        group->setHeight(5);
        group->addExpression(QStringLiteral("'Grupp ' + GRUPP"), QRectF(0, 0, 40, 5));
        ReportBand* detail = report.addBand(BandType::Detail);
        detail->setHeight(5);
        detail->addDBText(source.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
        gf = report.addBand(BandType::GroupFooter, QStringLiteral("gfGrupp"));
        gf->setHeight(5);
        // Until this call gf is just a band of type GroupFooter; the link is what ties it to the
        // closing of this group.
        group->setFooterBand(gf);
        gf->addDBText(source.get(), QStringLiteral("GRUPP"), QRectF(0, 0, 20, 5))
            ->setName(QStringLiteral("gfNr"));
        groupSum =
            gf->addExpression(QStringLiteral("SUM(SUMMA)"), QRectF(20, 0, 30, 5), QStringLiteral("0.00"));
        // Starts the sum again once the footer has printed. Without it the footer of group 2 would
        // show the running total 7.50 + 16.50 = 24.00. The summary has its own SUM without this
        // setting and so reaches 31.50.
        groupSum->setResetAfterPrint(true);
        ReportBand* summary = report.addBand(BandType::Summary);
        summary->setHeight(5);
        summary->addExpression(QStringLiteral("'Kokku ' + FORMATNUMERIC('0.00', SUM(SUMMA))"),
                               QRectF(0, 0, 60, 5));
    }
    // The second argument is the number of rows in a group. SUMMA is NR + 0.5, so the rows hold
    // 1.50, 2.50 and so on up to 7.50.
    std::unique_ptr<VectorDataSource> source = numberedRows(7, 3); // groups 1,1,1,2,2,2,3
    Report report;
    ReportGroup* group = nullptr;
    ReportBand* gf = nullptr;
    ReportExpression* groupSum = nullptr;
};

// The end of a group is noticed only when the next row has another GRUPP. Row 4 already says 2
// while the footer of group 1 is still to print, and its GRUPP field must read 1 and its sum must
// leave out the 4.50 of row 4.
TEST_F(GroupedReport, HeadersFootersAndSumsResetPerGroup) {
    const QStringList texts = allTexts(*report.prepare());
    const QStringList expected = {
        QStringLiteral("Grupp 1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("1"), QStringLiteral("7,50"), // 1.50 + 2.50 + 3.50; the footer sees its own
                                                     // group
        QStringLiteral("Grupp 2"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
        QStringLiteral("2"), QStringLiteral("16,50"), QStringLiteral("Grupp 3"), QStringLiteral("7"),
        QStringLiteral("3"), QStringLiteral("7,50"), QStringLiteral("Kokku 31,50")};
    EXPECT_EQ(texts, expected);
}

// From here on group, gf and groupSum no longer belong to the report, and the test does not touch
// them again. The detail and the summary from SetUp stay in use.
TEST_F(GroupedReport, NestedGroupsCloseInnerFirst) {
    report.removeBand(group);
    report.removeBand(gf);
    source = numberedRows(4, 2);
    report.setDataSource(source.get());
    // Added first, so this is the enclosing group. Its key is A for rows 1 and 2 and B for rows 3
    // and 4.
    ReportGroup* outer = report.addGroup(QStringLiteral("outer"), QStringLiteral("IF(NR > 2, 'B', 'A')"));
    outer->addExpression(QStringLiteral("'V ' + IF(NR > 2, 'B', 'A')"), QRectF(0, 0, 40, 5));
    ReportBand* outerFooter = report.addBand(BandType::GroupFooter);
    outerFooter->addLabel(QStringLiteral("V lõpp"), QRectF(0, 0, 40, 5));
    outer->setFooterBand(outerFooter);
    // Grouping by NR makes each row a group of its own. At row 3 both keys change at once, and the
    // order must be: inner footer, outer footer, outer header, inner header.
    ReportGroup* inner = report.addGroup(QStringLiteral("inner"), QStringLiteral("NR"));
    inner->addExpression(QStringLiteral("'S ' + NR"), QRectF(0, 0, 40, 5));
    ReportBand* innerFooter = report.addBand(BandType::GroupFooter);
    innerFooter->addLabel(QStringLiteral("S lõpp"), QRectF(0, 0, 40, 5));
    inner->setFooterBand(innerFooter);
    // SetUp keeps no pointer to the detail band, so it is found by type. The cast relies on the
    // detail having the NR field as its first element.
    for (const auto& b : report.bands())
        if (b->type() == BandType::Detail)
            static_cast<ReportDBText*>(b->elements().front().get())->setDataSource(source.get());
    const QStringList texts = allTexts(*report.prepare());
    const QStringList expected = {
        QStringLiteral("V A"),    QStringLiteral("S 1"),        QStringLiteral("1"),
        QStringLiteral("S lõpp"), QStringLiteral("S 2"),        QStringLiteral("2"),
        QStringLiteral("S lõpp"), QStringLiteral("V lõpp"),     QStringLiteral("V B"),
        QStringLiteral("S 3"),    QStringLiteral("3"),          QStringLiteral("S lõpp"),
        QStringLiteral("S 4"),    QStringLiteral("4"),          QStringLiteral("S lõpp"),
        QStringLiteral("V lõpp"), QStringLiteral("Kokku 12,00")};
    EXPECT_EQ(texts, expected);
}

// The body is 40 - 20 = 20 mm high. Header and three rows fill page 1, so the page break falls
// between the last row of group 1 and its footer, and must neither reset the sum nor let the
// footer read from group 2.
TEST_F(GroupedReport, FooterAtAPageBreakKeepsItsGroupsSum) {
    // 4 bands of 5 mm per page: the footer of group 1 lands on page 2.
    report.pageSetup().setCustomSize(QSizeF(100, 40));
    report.pageSetup().setMargins(10, 10, 10, 10);
    auto pages = pageTexts(*report.prepare());
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0], QStringList({QStringLiteral("Grupp 1"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3")}));
    EXPECT_EQ(pages[1].mid(0, 2), QStringList({QStringLiteral("1"), QStringLiteral("7,50")}));
    EXPECT_EQ(pages.back().last(), QStringLiteral("Kokku 31,50"));
}

// The tag starts at 0, so the first run prints no group footer. "7,50" is the sum of group 1 and
// of group 3 and appears in no other band; the summary text is "Kokku 31,50".
TEST_F(GroupedReport, BeforePrintOnGroupFooterByTag) {
    // A footer prints only when its tag is above 0, as the generated layouts use it.
    gf->beforePrint = [](ReportBand& band, bool& print) { print = band.tag() > 0; };
    EXPECT_FALSE(allTexts(*report.prepare()).contains(QStringLiteral("7,50")));
    gf->setTag(1);
    EXPECT_TRUE(allTexts(*report.prepare()).contains(QStringLiteral("7,50")));
}

// --- sub-details -----------------------------------------------------------

TEST(SubDetails, NestedLevelsFollowTheirMasterRows) {
    // Three levels, with a gap at two of them: account 2000 has no entries and entry K2 has no
    // lines. Account 1000 has K1 and K2, 3000 has K3; K1 has r1 and r2, K3 has r3.
    VectorDataSource accounts(QStringLiteral("quKontod"), {QStringLiteral("KONTO")});
    VectorDataSource entries(QStringLiteral("quKanded"), {QStringLiteral("KONTO"), QStringLiteral("KANNE")});
    VectorDataSource lines(QStringLiteral("quRead"), {QStringLiteral("KANNE"), QStringLiteral("RIDA")});
    for (const char* a : {"1000", "2000", "3000"})
        accounts.addRow({QString::fromLatin1(a)});
    entries.addRow({QStringLiteral("1000"), QStringLiteral("K1")});
    entries.addRow({QStringLiteral("1000"), QStringLiteral("K2")});
    entries.addRow({QStringLiteral("3000"), QStringLiteral("K3")});
    lines.addRow({QStringLiteral("K1"), QStringLiteral("r1")});
    lines.addRow({QStringLiteral("K1"), QStringLiteral("r2")});
    lines.addRow({QStringLiteral("K3"), QStringLiteral("r3")});
    // The link limits the detail source to the rows that match the master's current row. Without
    // it each account would run through all three entries.
    entries.setMasterLink(&accounts, QStringLiteral("KONTO"), QStringLiteral("KONTO"));
    lines.setMasterLink(&entries, QStringLiteral("KANNE"), QStringLiteral("KANNE"));

    Report report;
    report.setDataSource(&accounts);
    report.addBand(BandType::Detail)->addDBText(&accounts, QStringLiteral("KONTO"), QRectF(0, 0, 20, 5));
    ReportSubDetail* level1 = report.addSubDetail(QStringLiteral("sb1"));
    level1->setDataSource(&entries);
    level1->addExpression(QStringLiteral("'  ' + KANNE + '/' + KONTO"), QRectF(0, 0, 30, 5));
    ReportBand* head = report.addBand(BandType::GroupHeader, QStringLiteral("sb1head"));
    head->addLabel(QStringLiteral("kanded:"), QRectF(0, 0, 30, 5));
    level1->setHeaderBand(head);
    ReportBand* foot = report.addBand(BandType::GroupFooter, QStringLiteral("sb1foot"));
    // With no master the expression counts the rows of the report's own detail, the accounts. It
    // is not reset either, so the footer shows 1 under account 1000 and 3 under 3000, the third
    // account.
    foot->addExpression(QStringLiteral("'read kokku ' + STR(COUNT)"), QRectF(0, 0, 30, 5))
        ->setMaster(nullptr);
    auto* lineCount = foot->addExpression(QStringLiteral("'ridu ' + STR(COUNT)"), QRectF(30, 0, 30, 5));
    ReportSubDetail* level2 = report.addSubDetail(QStringLiteral("sb2"), level1);
    level2->setDataSource(&lines);
    level2->addExpression(QStringLiteral("'    ' + RIDA + ' of ' + KANNE"), QRectF(0, 0, 30, 5));
    // Counts the rows of the inner level although the expression stands in the footer of the outer
    // one. With the reset it gives 2 for account 1000 and 1 for 3000; without it the second would
    // be 3. The master can only be set now, since level2 did not exist when the expression was
    // added.
    lineCount->setMaster(level2);
    lineCount->setResetAfterPrint(true);
    level1->setFooterBand(foot);

    const QStringList texts = allTexts(*report.prepare());
    const QStringList expected = {
        QStringLiteral("1000"),         QStringLiteral("kanded:"),      QStringLiteral("  K1/1000"),
        QStringLiteral("    r1 of K1"), QStringLiteral("    r2 of K1"), QStringLiteral("  K2/1000"),
        QStringLiteral("read kokku 1"), QStringLiteral("ridu 2"),       QStringLiteral("2000"),
        QStringLiteral("3000"),         QStringLiteral("kanded:"),      QStringLiteral("  K3/3000"),
        QStringLiteral("    r3 of K3"), QStringLiteral("read kokku 3"), QStringLiteral("ridu 1")};
    EXPECT_EQ(texts, expected);
    // An empty level prints its header and footer when asked to.
    level1->setPrintIfEmpty(true);
    // Account 2000 is the second account, hence "read kokku 2", and has no lines, hence "ridu 0".
    // In the run above it printed neither "kanded:" nor a footer.
    const QStringList withEmpty = allTexts(*report.prepare());
    const qsizetype at = withEmpty.indexOf(QStringLiteral("2000"));
    EXPECT_EQ(withEmpty.mid(at, 4), QStringList({QStringLiteral("2000"), QStringLiteral("kanded:"),
                                                 QStringLiteral("read kokku 2"), QStringLiteral("ridu 0")}));
}

TEST(SubDetails, UnboundReportPrintsItsDetailOnceAndRunsItsSubDetails) {
    VectorDataSource debts(QStringLiteral("quMeieVolg"), {QStringLiteral("ARVE")});
    debts.addRow({QStringLiteral("A-1")});
    debts.addRow({QStringLiteral("A-2")});
    Report report;
    report.addBand(BandType::Detail)->addLabel(QStringLiteral("Saldoteatis"), QRectF(0, 0, 40, 5));
    ReportSubDetail* sub = report.addSubDetail();
    // The name is resolved when the report is prepared, not here: the source it refers to is added
    // only on the next line.
    sub->setDataSetName(QStringLiteral("quMeieVolg")); // bound by name, as stored forms are
    report.addDataSource(&debts);
    auto* t = sub->add<ReportDBText>();
    t->setDataSetName(QStringLiteral("quMeieVolg"));
    t->setDataField(QStringLiteral("ARVE"));
    EXPECT_EQ(allTexts(*report.prepare()),
              QStringList({QStringLiteral("Saldoteatis"), QStringLiteral("A-1"), QStringLiteral("A-2")}));
    // Setting an unknown name is accepted; preparing the report is what throws. The level is not
    // silently treated as empty.
    sub->setDataSetName(QStringLiteral("quPuudub"));
    EXPECT_THROW(report.prepare(), EZQError);
}

TEST(NeedData, RowsComeFromTheHandler) {
    Report report;
    const QStringList items = {QStringLiteral("õun"), QStringLiteral("pirn"), QStringLiteral("ploom")};
    int next = 0;
    QString current;
    // Rewinds the list at the start of each walk. Otherwise a second walk would find next at 3 and
    // print no rows.
    report.beforePrint = [&](Report&, bool&) { next = 0; };
    // Called once for each row wanted. It moves on by itself and leaves more false when the list
    // is used up, which ends the detail.
    report.onNeedData = [&](Report&, bool& more) {
        more = next < items.size();
        if (more)
            current = items[next++];
    };
    ReportLabel* label = report.addBand(BandType::Detail)->addLabel(QString(), QRectF(0, 0, 40, 5));
    // The report has no data source to read from, so the label's text is taken from the item the
    // handler has just fetched.
    label->onPrint = [&](ReportElement&, QString& text) { text = current; };
    report.addBand(BandType::Summary)
        ->addSysData(SysDataKind::DetailNo, QRectF(0, 0, 20, 5), QStringLiteral("ridu: "));
    EXPECT_EQ(allTexts(*report.prepare()), QStringList({QStringLiteral("õun"), QStringLiteral("pirn"),
                                                        QStringLiteral("ploom"), QStringLiteral("ridu: 3")}));
}

// --- page counts -----------------------------------------------------------

TEST(PageCount, KnownOnlyWhenTheLastPageIsDone) {
    // 40 rows at 8 a page make 5 pages. Pages are made on request, so the total can be asked for
    // both before and after the last one is done.
    auto source = numberedRows(40);
    Report report;
    report.pageSetup().setCustomSize(QSizeF(100, 60)); // 40 mm body: 8 rows a page
    report.setDataSource(source.get());
    ReportBand* detail = report.addBand(BandType::Detail);
    detail->setHeight(5);
    detail->addDBText(source.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
    detail->addSysData(SysDataKind::PageNumberOfCount, QRectF(20, 0, 30, 5), QStringLiteral("lk "));
    EXPECT_TRUE(report.usesPageCount());
    auto pages = report.prepareIncremental();
    ASSERT_TRUE(pages->renderMore(1));
    // -1 stands for a total that is not known yet, and texts() prints it as "?". The total is
    // filled in when the texts are read, so the same page 0 says "1 / 5" later without being made
    // again.
    EXPECT_EQ(pages->totalPages(), -1);
    EXPECT_EQ(pages->page(0)->texts(pages->totalPages()).at(1), QStringLiteral("lk 1 / ?"));
    pages->renderAll();
    EXPECT_EQ(pages->pageCount(), 5);
    EXPECT_EQ(pages->page(0)->texts(pages->totalPages()).at(1), QStringLiteral("lk 1 / 5"));
    EXPECT_FALSE(pages->renderMore(1));
}

// An unfinished incremental walk keeps the report busy, as both walks would step through the same
// source. Once renderAll() has finished, pageNumber() is back to 0 and the report can be prepared
// again.
TEST(PageCount, OneWalkOfAReportAtATime) {
    auto source = numberedRows(200);
    Report report;
    report.setDataSource(source.get());
    report.addBand(BandType::Detail)->addDBText(source.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
    auto pending = report.prepareIncremental();
    ASSERT_TRUE(pending->renderMore(1));
    // Page 1 was done when the row that did not fit opened page 2.
    EXPECT_EQ(report.pageNumber(), 2);
    EXPECT_THROW(report.prepare(), EZQError); // it would move the same rows
    pending->renderAll();
    EXPECT_EQ(report.pageNumber(), 0);
    EXPECT_EQ(report.prepare()->pageCount(), pending->pageCount());
}

// 20 rows at 8 a page make 3 pages. Printing the page count makes exportTo walk twice: beforePrint
// runs in both walks, afterPrint only once, and a handler can tell the walks apart by finalPass().
TEST(PageCount, StreamingCountsFirstWithoutSideEffectsOnTheFinalPages) {
    auto source = numberedRows(20);
    Report report;
    report.pageSetup().setCustomSize(QSizeF(100, 60));
    report.setDataSource(source.get());
    ReportBand* detail = report.addBand(BandType::Detail);
    detail->setHeight(5);
    detail->addSysData(SysDataKind::PageCount, QRectF(0, 0, 30, 5), QStringLiteral("kokku "));
    int finalPasses = 0, countPasses = 0;
    report.beforePrint = [&](Report& r, bool&) { (r.finalPass() ? finalPasses : countPasses)++; };
    int afterPrints = 0;
    report.afterPrint = [&](Report&) { ++afterPrints; };
    class Collect : public ReportOutput {
    public:
        // The count is already known when the output begins, before it has received a page.
        void begin(const OutputInfo& info) override { expected = info.expectedPages; }
        void addPage(const Page& p, const FontTable&, int total) override { texts << p.texts(total); }
        void end() override {}
        QStringList texts;
        int expected = 0;
    } out;
    report.exportTo(out);
    EXPECT_EQ(countPasses, 1);
    EXPECT_EQ(finalPasses, 1);
    EXPECT_EQ(afterPrints, 1);
    EXPECT_EQ(out.expected, 3);
    // Each of the 20 rows shows the final total, those on page 1 included, so nothing has to be
    // filled in after a page was sent.
    EXPECT_EQ(out.texts.count(QStringLiteral("kokku 3")), 20);
}

} // namespace
