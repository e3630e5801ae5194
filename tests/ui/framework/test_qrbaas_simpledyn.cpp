// The table printout built from a dataset's fields: column widths and
// positions, master and detail levels, column titles, lines, the parameter
// line and the group footers, and a master/detail printout against its
// golden page listing and PDF text.
#include "ui/framework/fmsimpledynqreport.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "tests/ui/framework/test_qrbaas_util.h"
#include "ui/framework/window_services.h"
#include "ui/report/textmeasure.h"

#include <QDate>

#include <algorithm>

#include <gtest/gtest.h>

using namespace zq::report;
using namespace zq::qrtest;
using namespace zq::ui;
using zq::Decimal;
using zq::db::FieldType;
using zq::db::MemDataSet;

namespace {

// Collects the data columns in the order they were added to the band, which is left to right here.
// The pointers belong to the band, so they are good only while the report lives.
std::vector<ReportDBText*> columns(const ReportBand* band) {
    std::vector<ReportDBText*> out;
    for (const auto& e : band->elements())
        if (auto* t = dynamic_cast<ReportDBText*>(e.get()))
            out.push_back(t);
    return out;
}

// The same for labels. On the column header band these are the titles, level after level, so a
// title's index follows from the number of columns before it.
std::vector<ReportLabel*> titles(const ReportBand* band) {
    std::vector<ReportLabel*> out;
    for (const auto& e : band->elements())
        if (auto* t = dynamic_cast<ReportLabel*>(e.get()))
            out.push_back(t);
    return out;
}

// A closed in-memory dataset with text fields of the given labels and display widths.
void addTextField(MemDataSet& ds, const QString& name, const QString& label, int displayWidth) {
    // The size of 250 plays no part in the layout. A column's width comes from the display width
    // or the label, whichever is longer.
    zq::db::Field& f = ds.addField(name, FieldType::VarChar, 250);
    f.setDisplayLabel(label);
    f.setDisplayWidth(displayWidth);
}

TEST(SimpleDynColumns, WidthsAreScaledToThePageHeader) {
    TWindowServices services;
    struct Case {
        const char* name;
        std::vector<std::pair<QString, int>> fields; // label, display width
        std::vector<std::pair<int, int>> placed;     // left, width in pixels
    };
    // A character counts as 6 pixels and each column has 6 pixels of space after it. Widths of 10
    // and 20 characters need 66 + 126 = 192, so the factor is 718 / 192. The first column becomes
    // 224.4 wide and the second starts at 1 + 246.8, and both are cut to whole pixels.
    const Case cases[] = {
        // 60 and 120 pixels scaled by 718 / 192.
        {"scaled", {{QStringLiteral("Artikkel"), 10}, {QStringLiteral("Kogus"), 20}}, {{1, 224}, {247, 448}}},
        // The longer of label and display width counts: "Artikli nimetus" is 15 characters.
        {"label", {{QStringLiteral("Artikli nimetus"), 3}}, {{1, int(90 * 718.0 / 96)}}},
        // 200 characters are capped at 3 x (718 / 2) = 1077 pixels.
        {"capped", {{QStringLiteral("Selgitus"), 200}, {QStringLiteral("Konto"), 10}}, {{1, 673}, {677, 37}}},
    };
    for (const Case& c : cases) {
        MemDataSet ds;
        for (int i = 0; i < int(c.fields.size()); ++i)
            addTextField(ds, QStringLiteral("F%1").arg(i), c.fields[size_t(i)].first,
                         c.fields[size_t(i)].second);
        TfmSimpleDynQReport rep(services);
        // No index list and a count of 0 means all visible fields.
        rep.SetData(&ds, {}, 0);
        const std::vector<ReportDBText*> cols = columns(rep.QRBand2);
        // Must stop here on a mismatch, since the loop indexes the expected places by column
        // number.
        ASSERT_EQ(cols.size(), c.placed.size()) << c.name;
        for (size_t i = 0; i < cols.size(); ++i) {
            EXPECT_EQ(px(cols[i]->left()), c.placed[i].first) << c.name << " column " << i;
            EXPECT_EQ(px(cols[i]->width()), c.placed[i].second) << c.name << " column " << i;
            EXPECT_EQ(px(cols[i]->top()), 1);
        }
    }
}

TEST(SimpleDynColumns, ADateColumnIsOneCharacterWider) {
    TWindowServices services;
    // The dataset and the report live only inside the lambda, so it returns the width as a number
    // and not a pointer to the column.
    auto widthOf = [&services](FieldType type) {
        MemDataSet ds;
        ds.addField(QStringLiteral("F"), type).setDisplayLabel(QStringLiteral("Kuupäev"));
        TfmSimpleDynQReport rep(services);
        rep.SetData(&ds, {}, 0);
        return px(columns(rep.QRBand2).at(0)->width());
    };
    // Both show 10 characters; alone on the line a column fills it: 718 x w / (w + 6).
    EXPECT_EQ(widthOf(FieldType::Integer), 652);
    // The date counts as 11 characters, 66 pixels: 718 x 66 / 72 = 658.2. The integer with 60
    // pixels gets 718 x 60 / 66 = 652.7.
    EXPECT_EQ(widthOf(FieldType::Date), 658);
}

TEST(SimpleDynColumns, FieldChoiceAndTheirPresentation) {
    TWindowServices services;
    MemDataSet ds;
    ds.addField(QStringLiteral("KOOD"), FieldType::VarChar, 10).setDisplayLabel(QStringLiteral("Kood"));
    // Hidden, yet it keeps its place as field 1. The default choice skips it, while an explicit
    // index can still select it.
    ds.addField(QStringLiteral("PEIDETUD"), FieldType::VarChar, 10).setVisible(false);
    ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric).setDisplayLabel(QStringLiteral("Summa"));
    ds.addField(QStringLiteral("MARKUS"), FieldType::TextBlob).setDisplayLabel(QString::fromUtf8("Märkus"));

    TfmSimpleDynQReport all(services);
    all.SetData(&ds, {}, 0);
    std::vector<ReportDBText*> cols = columns(all.QRBand2);
    ASSERT_EQ(cols.size(), 3u) << "count 0: the visible fields in field order";
    EXPECT_EQ(cols[0]->dataField(), QStringLiteral("KOOD"));
    EXPECT_EQ(cols[1]->dataField(), QStringLiteral("SUMMA"));
    EXPECT_TRUE(cols[0]->autoStretch()) << "texts stretch";
    EXPECT_FALSE(cols[1]->autoStretch());
    EXPECT_TRUE(cols[2]->autoStretch()) << "memos stretch";
    EXPECT_TRUE(cols[1]->alignment() & Qt::AlignRight) << "the field's alignment";
    EXPECT_FALSE(cols[0]->autoSize());
    std::vector<ReportLabel*> heads = titles(all.ColumnHeaderBand1);
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[2]->caption(), QString::fromUtf8("Märkus"));
    // A title shares the left edge and width of its column, so the two stay in line after scaling.
    EXPECT_EQ(heads[1]->left(), cols[1]->left());
    EXPECT_EQ(heads[1]->width(), cols[1]->width());
    EXPECT_EQ(heads[1]->font().pointSizeF(), 8.0);
    EXPECT_EQ(px(heads[1]->top()), 0) << "16 units above the bottom of a 16-unit band";
    EXPECT_EQ(px(all.ColumnHeaderBand1->height()), 16);

    TfmSimpleDynQReport chosen(services);
    // After the dataset come the field indexes and how many of them to use, then the flags for
    // binding the rows, a new page per record, titles and bold text. With a count of 2 only 3 and
    // 1 are read, so the index 99, beyond the four fields, does no harm.
    chosen.SetMasterData(&ds, {3, 1, 0, 99}, 2, true, false, false, false);
    cols = columns(chosen.QRBand2);
    ASSERT_EQ(cols.size(), 2u) << "the first count indexes, hidden fields included";
    EXPECT_EQ(cols[0]->dataField(), QStringLiteral("MARKUS"));
    EXPECT_EQ(cols[1]->dataField(), QStringLiteral("PEIDETUD"));
    EXPECT_TRUE(titles(chosen.ColumnHeaderBand1).empty());
    // Without titles the level adds no strip, and the header band keeps a height of zero.
    EXPECT_EQ(chosen.ColumnHeaderBand1->height(), 0.0);
}

TEST(SimpleDynColumns, NoVisibleFieldsOrANegativeCountBuildNothing) {
    TWindowServices services;
    MemDataSet hidden;
    hidden.addField(QStringLiteral("A"), FieldType::Integer).setVisible(false);
    TfmSimpleDynQReport none(services);
    none.SetData(&hidden, {}, 0);
    EXPECT_TRUE(columns(none.QRBand2).empty());
    EXPECT_TRUE(titles(none.ColumnHeaderBand1).empty());
    // The level is counted even though it has no columns, so details can still be added below it.
    EXPECT_EQ(none.LevelCount, 1);

    MemDataSet ds;
    ds.addField(QStringLiteral("A"), FieldType::Integer);
    TfmSimpleDynQReport negative(services);
    // A negative count differs from 0: it selects no fields at all, and the band shrinks to zero
    // height. Titles are asked for here, but with no columns there is nothing to make room for.
    negative.SetMasterData(&ds, {}, -1, true, false, true, false);
    EXPECT_TRUE(columns(negative.QRBand2).empty());
    EXPECT_EQ(negative.QRBand2->height(), 0.0);
    EXPECT_EQ(negative.ColumnHeaderBand1->height(), 0.0) << "no title strip for a level without columns";
    // Adding an empty detail level still succeeds, because the result tells whether there was a
    // place for the level and not whether it shows anything.
    ASSERT_TRUE(negative.AddDetailData(&ds, {}, -1, true));
    EXPECT_EQ(negative.QRSubDetail[0]->height(), 0.0);
    EXPECT_EQ(negative.ColumnHeaderBand1->height(), 0.0);
}

TEST(SimpleDynLevels, MasterOnceThenUpToFourDetails) {
    TWindowServices services;
    MemDataSet a, b;
    a.addField(QStringLiteral("A"), FieldType::Integer);
    b.addField(QStringLiteral("B"), FieldType::Integer);
    TfmSimpleDynQReport rep(services);
    // Details hang below a master, so the call is refused until SetMasterData has been made.
    EXPECT_FALSE(rep.AddDetailData(&b, {}, 0, true)) << "no master level yet";
    rep.SetMasterData(&a, {}, 0, true, false, true, true);
    EXPECT_TRUE(rep.QRBand2->font().bold());
    // Only the first master counts. The second call leaves its columns, and with them the link to
    // dataset a, as they were.
    rep.SetMasterData(&b, {}, 0, true, false, true, false);
    EXPECT_EQ(columns(rep.QRBand2).at(0)->dataField(), QStringLiteral("A")) << "a second master is ignored";
    for (int level = 1; level <= 4; ++level)
        EXPECT_TRUE(rep.AddDetailData(&b, {}, 0, true)) << level;
    EXPECT_FALSE(rep.AddDetailData(&b, {}, 0, true)) << "a fifth detail level";
    // The master and four details. The refused fifth detail leaves the count unchanged.
    EXPECT_EQ(rep.LevelCount, 5);
    EXPECT_EQ(px(rep.ColumnHeaderBand1->height()), 5 * 16);
    // Each level's titles lie in its own strip.
    std::vector<ReportLabel*> heads = titles(rep.ColumnHeaderBand1);
    ASSERT_EQ(heads.size(), 5u);
    // Every title strip is 16 units high, so level i starts at 16 x i: the master at 0 and the
    // fourth detail at 64.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(px(heads[size_t(i)]->top()), 16 * i) << i;
    // Levels nest: each sub-detail under the one above.
    EXPECT_EQ(rep.QRSubDetail[0]->master(), nullptr);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(rep.QRSubDetail[size_t(i)]->master(), rep.QRSubDetail[size_t(i - 1)]);
}

TEST(SimpleDynLevels, LinesSeparateTheLevels) {
    TWindowServices services;
    struct Case {
        bool bind;
        bool newPage;
        bool detailTop;
    };
    // The master gets a line above it only when its rows are bound and follow each other on the
    // same page. With one record per page, or a single unbound record, there is no earlier record
    // to separate it from.
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        MemDataSet a, b;
        a.addField(QStringLiteral("A"), FieldType::Integer);
        b.addField(QStringLiteral("B"), FieldType::Integer);
        TfmSimpleDynQReport rep(services);
        rep.SetMasterData(&a, {}, 0, c.bind, c.newPage, true, false);
        // Lines are drawn when a level gets another level below it. The master has none while it
        // stands alone, and the deepest detail stays without lines until the next is added.
        EXPECT_FALSE(rep.QRBand2->frame().any());
        rep.AddDetailData(&b, {}, 0, false);
        EXPECT_TRUE(rep.QRBand2->frame().bottom);
        EXPECT_EQ(rep.QRBand2->frame().top, c.detailTop) << c.bind << c.newPage;
        EXPECT_FALSE(rep.QRSubDetail[0]->frame().any());
        rep.AddDetailData(&b, {}, 0, false);
        // The middle level now has lines on both sides whatever the flags were; only the master's
        // top line depends on them.
        EXPECT_TRUE(rep.QRSubDetail[0]->frame().top);
        EXPECT_TRUE(rep.QRSubDetail[0]->frame().bottom);
        EXPECT_FALSE(rep.QRSubDetail[1]->frame().any());
        EXPECT_TRUE(rep.QRBand2->forceNewPage() == c.newPage);
    }
}

// Invoices with their rows, master linked to detail as on screen.
class SimpleDynPrint : public ::testing::Test {
protected:
    // Invoices and their rows are linked by NR and ARVE_NR. ARVE_NR is hidden, so the default
    // choice of fields gives the detail no column that repeats the invoice number.
    void SetUp() override {
        arved.setObjectName(QStringLiteral("quArved"));
        arved.addField(QStringLiteral("NR"), FieldType::Integer).setDisplayLabel(QStringLiteral("Nr"));
        addTextField(arved, QStringLiteral("KLIENT"), QStringLiteral("Klient"), 24);
        arved.addField(QStringLiteral("KUUP"), FieldType::Date).setDisplayLabel(QString::fromUtf8("Kuupäev"));
        zq::db::Field& summa = arved.addField(QStringLiteral("SUMMA"), FieldType::Numeric);
        summa.setScale(2);
        summa.setDisplayLabel(QStringLiteral("Summa"));
        // With this format the amount 1234.50 prints as 1 234,50.
        summa.setDisplayFormat(QStringLiteral("#,##0.00"));
        arved.open();
        read.setObjectName(QStringLiteral("quRead"));
        read.addField(QStringLiteral("ARVE_NR"), FieldType::Integer).setVisible(false);
        addTextField(read, QStringLiteral("ARTIKKEL"), QStringLiteral("Artikkel"), 20);
        zq::db::Field& kogus = read.addField(QStringLiteral("KOGUS"), FieldType::Numeric);
        kogus.setScale(3);
        kogus.setDisplayLabel(QStringLiteral("Kogus"));
        read.setMasterSource(&link);
        read.setMasterFields(QStringLiteral("NR"));
        read.setDetailFields(QStringLiteral("ARVE_NR"));
        read.open();
    }
    void addInvoice(int nr, const char* client, const QDate& date, qint64 cents) {
        arved.append();
        arved.setValue(QStringLiteral("NR"), nr);
        arved.setValue(QStringLiteral("KLIENT"), QString::fromUtf8(client));
        arved.setValue(QStringLiteral("KUUP"), date);
        arved.setValue(QStringLiteral("SUMMA"), Decimal(cents, 2).toVariant());
        arved.post();
    }
    // Quantities come in thousandths: 1500 is stored as 1.500. ARVE_NR is not set here, so the row
    // takes its invoice from the current row of arved and must be added right after addInvoice.
    void addRow(const char* item, qint64 thousandths) {
        read.append();
        read.setValue(QStringLiteral("ARTIKKEL"), QString::fromUtf8(item));
        read.setValue(QStringLiteral("KOGUS"), Decimal(thousandths, 3).toVariant());
        read.post();
    }
    // Invoice 101 has two rows, 102 has one and 103 has none, so the tests also cover a master
    // without details. The cursor ends on the first invoice.
    void addInvoices() {
        addInvoice(101, "Õunapuu OÜ", QDate(2024, 3, 1), 123450);
        addRow("Šokolaad", 2000);
        addRow("Äädikas", 1500);
        addInvoice(102, "Žürii AS", QDate(2024, 3, 2), 99);
        addRow("Öölamp", 1000);
        addInvoice(103, "Ülo Ütt", QDate(2024, 3, 4), 0);
        arved.first();
    }
    // Makes n invoices without rows, with amounts of 1.00, 2.00 and so on, for printouts longer
    // than a page.
    void addRows(int n) {
        for (int i = 1; i <= n; ++i)
            addInvoice(i, "Klient", QDate(2024, 1, 1), i * 100);
        arved.first();
    }

    MemDataSet arved;
    // Built from the address of arved, so it has to come after it in the class.
    zq::db::DataSource link{&arved};
    MemDataSet read;
};

TEST_F(SimpleDynPrint, MasterDetailMatchesItsGoldenPages) {
    TWindowServices services;
    addInvoices();
    TfmSimpleDynQReport rep(services);
    rep.QuickRep1.setTitle(QStringLiteral("Arved ja read"));
    rep.qrlAruParams->setCaption(QString::fromUtf8("Periood: 01.03.2024 - 31.03.2024 & Klient: kõik"));
    // Sets the master and one detail in a single call, with the same four flags in the same order
    // as SetMasterData.
    rep.SetMasterDetail(&arved, &read, true, false, true, false);
    EXPECT_EQ(rep.LevelCount, 2);
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    ASSERT_EQ(pages->pageCount(), 1);
    // The listing covers the placed page items and the second file the text drawn into the PDF, so
    // a change in layout or in text output shows up in one or the other. Any intended change of
    // the printout needs both golden files updated.
    expectGolden(QStringLiteral("qrbaas_masterdetail.pages"), pageListing(*pages));
    expectGolden(QStringLiteral("qrbaas_masterdetail.pdftext"), pdfTextOf(*pages));

    const QStringList t = texts(*pages, 0);
    const qsizetype first = t.indexOf(QString::fromUtf8("Õunapuu OÜ"));
    const qsizetype second = t.indexOf(QString::fromUtf8("Žürii AS"));
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    const qsizetype row = t.indexOf(QString::fromUtf8("Äädikas"));
    // The row added second to invoice 101 must print after that client and before the next one,
    // which shows that the detail follows the master's cursor.
    EXPECT_GT(row, first) << "the rows of an invoice follow it";
    EXPECT_LT(row, second);
    EXPECT_TRUE(t.contains(QStringLiteral("1 234,50")));
}

TEST_F(SimpleDynPrint, AnEmptyDatasetPrintsTheHeadersOnly) {
    TWindowServices services;
    TfmSimpleDynQReport rep(services);
    // The dataset is open but has no records: the titles come from the fields, not from the data.
    rep.SetData(&arved, {}, 0);
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    ASSERT_EQ(pages->pageCount(), 1);
    const QStringList t = texts(*pages, 0);
    for (const char* title : {"Nr", "Klient", "Kuupäev", "Summa"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(t.contains(QStringLiteral("Lehekülg: 1")));
    for (const PageItem& item : pages->page(0)->items)
        EXPECT_LT(item.rect.top(), 10 + rep.QRBand1->height() + rep.ColumnHeaderBand1->height() + 0.01)
            << "nothing below the titles: " << item.text.toStdString();
}

TEST_F(SimpleDynPrint, AnUnboundMasterPrintsTheCurrentRecord) {
    TWindowServices services;
    addInvoices();
    // Moves from invoice 101 to 102. With binding off the report does not walk the dataset, so the
    // record under the cursor is the only one printed.
    arved.next();
    TfmSimpleDynQReport rep(services);
    rep.SetMasterData(&arved, {}, 0, false, false, true, false);
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    const QStringList t = texts(*pages, 0);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Žürii AS")));
    EXPECT_FALSE(t.contains(QString::fromUtf8("Õunapuu OÜ")));
}

TEST_F(SimpleDynPrint, NewPagePerRecord) {
    TWindowServices services;
    addInvoices();
    TfmSimpleDynQReport rep(services);
    rep.SetMasterDetail(&arved, &read, true, true, true, false);
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    // Three invoices make three pages. Invoice 103 has no rows but still gets a page of its own,
    // the one numbered 3.
    ASSERT_EQ(pages->pageCount(), 3);
    EXPECT_TRUE(texts(*pages, 1).contains(QString::fromUtf8("Öölamp")));
    EXPECT_TRUE(texts(*pages, 2).contains(QStringLiteral("Lehekülg: 3")));
}

TEST_F(SimpleDynPrint, ParameterLineOnTheFirstPageOnlyWhenAsked) {
    TWindowServices services;
    // Enough records to run over the first page. On a single page the two settings would look the
    // same.
    addRows(120);
    const QString params = QString::fromUtf8("Ladu: Põhiladu");
    for (const bool firstOnly : {false, true}) {
        TfmSimpleDynQReport rep(services);
        // The default is to repeat the parameter line on every page.
        EXPECT_FALSE(rep.GetParamsOnFirstPageOnly());
        rep.qrlAruParams->setCaption(params);
        rep.SetParamsOnFirstPageOnly(firstOnly);
        EXPECT_EQ(rep.GetParamsOnFirstPageOnly(), firstOnly);
        rep.SetData(&arved, {}, 0);
        std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
        // Fatal, because with one page the loop below would have nothing to check and the test
        // would pass without proving anything.
        ASSERT_GE(pages->pageCount(), 2);
        EXPECT_TRUE(texts(*pages, 0).contains(params));
        for (int i = 1; i < pages->pageCount(); ++i)
            EXPECT_EQ(texts(*pages, i).contains(params), !firstOnly) << "page " << i + 1;
    }
}

TEST_F(SimpleDynPrint, AGroupFooterPrintsOnlyWithATagAboveZero) {
    TWindowServices services;
    addInvoices();
    for (const int tag : {0, 1}) {
        TfmSimpleDynQReport rep(services);
        rep.SetMasterDetail(&arved, &read, true, false, true, false);
        // GroupFooterBand[0] belongs to the first detail level and exists once that level has been
        // added, so the label goes in after SetMasterDetail.
        rep.GroupFooterBand[0]->addLabel(QStringLiteral("Ridu kokku"), QRectF(0, 0, 40, 4));
        rep.GroupFooterBand[0]->setTag(tag);
        std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
        // With tag 1 the footer prints after the rows of 101 and of 102. Invoice 103 has no rows
        // and gets no footer, so there are two and not three.
        EXPECT_EQ(texts(*pages, 0).count(QStringLiteral("Ridu kokku")), tag > 0 ? 2 : 0) << tag;
    }
}

} // namespace

namespace {

// A right-aligned title wider than its column would lose its first letters:
// it wraps within the column, its strip grows to its lines, and the next
// level's titles start below them. A title that fits stays on one line.
TEST(SimpleDynTitles, ATitleWiderThanItsColumnWrapsAndTheStripsMakeRoom) {
    TWindowServices services;
    MemDataSet master, detail;
    // Twelve amount columns titled "Soetusmaksumus": 84 pixels each, scaled
    // by 718 / 1080 to 55, narrower than the title at 8 points.
    for (int i = 0; i < 12; ++i) {
        zq::db::Field& f = master.addField(QStringLiteral("S%1").arg(i), FieldType::Numeric);
        f.setScale(2);
        // Shorter than the label, so the 14 characters of the title set the width: 14 x 6 = 84
        // pixels, and 90 with the space after it.
        f.setDisplayWidth(2);
        f.setDisplayLabel(QStringLiteral("Soetusmaksumus"));
    }
    addTextField(detail, QStringLiteral("NIMI"), QStringLiteral("Nimi"), 10);
    master.open();
    detail.open();
    TfmSimpleDynQReport rep(services);
    rep.SetMasterData(&master, {}, 0, true, false, true, false);
    rep.AddDetailData(&detail, {}, 0, true);

    const std::vector<ReportLabel*> heads = titles(rep.ColumnHeaderBand1);
    // The master's twelve titles come first, so index 12 is the detail's only title. Both fixed
    // indexes below rely on this count.
    ASSERT_EQ(heads.size(), 13u);
    ReportLabel* wide = heads[0];
    EXPECT_EQ(wide->caption(), QStringLiteral("Soetusmaksumus"));
    EXPECT_TRUE(wide->alignment() & Qt::AlignRight) << "an amount's title stands right";
    EXPECT_EQ(px(wide->width()), 55);
    EXPECT_TRUE(wide->wordWrap());
    ReportLabel* nimi = heads[12];
    EXPECT_EQ(nimi->caption(), QStringLiteral("Nimi"));
    EXPECT_FALSE(nimi->wordWrap()) << "a title that fits keeps its one line";
    // One and a half times a single line can only be reached with a second line.
    EXPECT_GT(wide->height(), nimi->height() * 1.5) << "the wrapped title's box holds its lines";
    // The detail's strip is placed by the real height of the master's strip and not by the usual
    // 16 units; otherwise the two titles would overlap. The tiny term absorbs floating point
    // error.
    EXPECT_GE(nimi->top() + 1e-9, wide->top() + wide->height())
        << "the detail's titles below the wrapped one";
    EXPECT_GE(rep.ColumnHeaderBand1->height() + 1e-9, nimi->top() + nimi->height());

    // Printed, the wrapped title's lines each fit the column and read the
    // caption whole.
    std::shared_ptr<PreparedReport> pages = rep.QuickRep1.prepare();
    pages->renderAll();
    const zq::report::Page& page = *pages->page(0);
    // Measures with the prepared report's own fonts, so the widths match those used for the pages.
    zq::report::TextMeasurer measure(pages->fonts());
    // The first column's pieces of the caption, top to bottom.
    std::vector<const PageItem*> pieces;
    double firstLeft = 1e9;
    for (const PageItem& it : page.items) {
        // A wrapped line is a part of the caption, so contains finds it. An empty text is
        // contained in every string and has to be excluded first. The detail's title Nimi does not
        // match.
        if (it.kind == PageItem::Text && !it.text.isEmpty() &&
            QStringLiteral("Soetusmaksumus").contains(it.text)) {
            pieces.push_back(&it);
            firstLeft = std::min(firstLeft, it.rect.left());
        }
    }
    std::vector<const PageItem*> lines;
    // All twelve columns have the same title, so the pieces are narrowed to those that share the
    // leftmost edge.
    for (const PageItem* it : pieces)
        if (std::abs(it->rect.left() - firstLeft) < 0.01)
            lines.push_back(it);
    // Sorted by position, so that joining the lines does not depend on the order of the items on
    // the page.
    std::sort(lines.begin(), lines.end(),
              [](const auto* a, const auto* b) { return a->rect.top() < b->rect.top(); });
    QString joined;
    for (const PageItem* it : lines) {
        joined += it->text;
        // The text itself must fit its box, as a line that is too wide would stick out of the
        // column even though the caption is complete.
        EXPECT_LE(measure.textWidth(it->font, it->text), it->rect.width() + 0.01) << it->text.toStdString();
    }
    // Needed besides the joined text: a title printed on one overflowing line would also read
    // whole.
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(joined, QStringLiteral("Soetusmaksumus"));
}

} // namespace
