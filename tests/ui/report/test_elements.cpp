// How single elements lay out: pictures, rich text, wrapping, sizing,
// system data.
#include "report_test_util.h"

#include "core/util/format_settings.h"
#include "ui/report/page.h"

#include <QBuffer>
#include <QDate>

#include <gtest/gtest.h>

using namespace zq::report;

namespace {

// A report of one 30 mm detail band with no data source, which prints once. All margins are 10 mm,
// so expected page coordinates in the tests are the element's own position plus 10.
class OneBand : public ::testing::Test {
protected:
    void SetUp() override {
        report.pageSetup().setMargins(10, 10, 10, 10);
        band = report.addBand(BandType::Detail);
        band->setHeight(30);
    }
    // The items of the only page.
    std::vector<PageItem> items() {
        // The prepared report is kept in a member because the returned items refer to pictures by
        // index, and tests look those up on the page afterwards. Each call prepares anew and
        // replaces it.
        pages = report.prepare();
        EXPECT_EQ(pages->pageCount(), 1);
        return pages->page(0)->items;
    }
    Report report;
    ReportBand* band = nullptr;
    std::shared_ptr<PreparedReport> pages;
};

QImage picture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    return img;
}

TEST_F(OneBand, PictureAtNaturalSizeIsCutToItsElement) {
    ReportImage* img = band->add<ReportImage>();
    img->setGeometry(5, 5, 20, 10);
    img->setPicture(picture(96, 96)); // 25.4 mm at 96 dpi
    const auto its = items();
    ASSERT_EQ(its.size(), 1u);
    EXPECT_EQ(its[0].kind, PageItem::Image);
    EXPECT_EQ(its[0].rect, QRectF(15, 15, 20, 10));
    const QImage& shown = pages->page(0)->images.at(size_t(its[0].image));
    // The picture is cut, not scaled: 20 of its 25.4 mm are 96 * 20 / 25.4 = 75.6 pixels and 10 mm
    // are 37.8, hence the tolerance of one pixel.
    EXPECT_NEAR(shown.width(), 96 * 20 / 25.4, 1.0);
    EXPECT_NEAR(shown.height(), 96 * 10 / 25.4, 1.0);
}

TEST_F(OneBand, StretchedPictureKeepsItsAspectAndCentres) {
    ReportImage* img = band->add<ReportImage>();
    img->setGeometry(0, 0, 40, 10);
    img->setPicture(picture(200, 100));
    img->setStretch(true);
    img->setCenter(true);
    const auto its = items();
    ASSERT_EQ(its.size(), 1u);
    // The height limits the scale: 200 x 100 pixels in 40 x 10 mm become 20 x 10 mm. The 20 mm
    // left over are split evenly, so the left edge is the margin's 10 plus 10.
    EXPECT_EQ(its[0].rect, QRectF(10 + 10, 10, 20, 10));
}

TEST_F(OneBand, PictureFromAFieldsBytes) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    picture(10, 20).save(&buf, "PNG");
    VectorDataSource logo(QStringLiteral("quFirma"), {QStringLiteral("LOGO")});
    logo.addRow({png});
    // The source has to be known to the report, since the picture names it only by the text
    // "quFirma" below.
    report.addDataSource(&logo);
    ReportImage* img = band->add<ReportImage>();
    ASSERT_TRUE(img->setProperty(QStringLiteral("DataSet"), QStringLiteral("quFirma")));
    ASSERT_TRUE(img->setProperty(QStringLiteral("DataField"), QStringLiteral("LOGO")));
    img->setGeometry(0, 0, 30, 30);
    // The report does not walk this source, as it is not the one driving the band, so the test
    // itself puts it on its row.
    logo.first();
    const auto its = items();
    ASSERT_EQ(its.size(), 1u);
    EXPECT_EQ(pages->page(0)->images.at(0).size(), QSize(10, 20));
}

// Rich text comes out as a single item that holds the whole document, where a label gives one item
// per line. Six paragraphs need more than 20 mm, though the element starts with 5.
TEST_F(OneBand, RichTextStretchesWithItsDocument) {
    ReportRichText* rt = band->add<ReportRichText>();
    rt->setGeometry(0, 0, 50, 5);
    rt->setHtml(QStringLiteral("<p>üks</p><p>kaks</p><p>kolm</p><p>neli</p><p>viis</p><p>kuus</p>"));
    rt->setAutoStretch(true);
    const auto its = items();
    ASSERT_EQ(its.size(), 1u);
    EXPECT_EQ(its[0].kind, PageItem::RichText);
    EXPECT_GT(its[0].rect.height(), 20);
}

// Two lines take 8.2 mm and a third would end at 12.3, past the 9 mm box, so it is dropped whole
// and not cut through. The box ends at 10 + 9 on the page.
TEST_F(OneBand, WordWrapWithoutStretchShowsTheLinesThatFit) {
    ReportLabel* l = band->addLabel(
        QStringLiteral("üks kaks kolm neli viis kuus seitse kaheksa üheksa kümme"), QRectF(0, 0, 20, 9));
    l->setWordWrap(true);
    const auto its = items();
    ASSERT_EQ(its.size(), 2u); // two 4.1 mm lines in 9 mm
    EXPECT_TRUE(its[0].text.startsWith(QStringLiteral("üks")));
    EXPECT_LT(its[1].rect.bottom(), 10 + 9 + 1e-6);
}

// Word wrap is not switched on here: a line feed in the text breaks the line by itself, and each
// line becomes an item of its own.
TEST_F(OneBand, LineFeedsBreakLines) {
    band->addLabel(QStringLiteral("esimene\nteine"), QRectF(0, 0, 40, 10));
    const auto its = items();
    ASSERT_EQ(its.size(), 2u);
    EXPECT_EQ(its[1].text, QStringLiteral("teine"));
    EXPECT_GT(its[1].rect.top(), its[0].rect.top());
}

// Both boxes start 1 mm wide, from 60 to 61 on the page. The left-aligned one keeps its left edge
// at 60 and grows to the right; the right-aligned one keeps its right edge at 61 and grows to the
// left.
TEST_F(OneBand, AutoSizeGrowsAwayFromTheAlignment) {
    ReportLabel* left = band->addLabel(QStringLiteral("kokku:"), QRectF(50, 0, 1, 5));
    left->setAutoSize(true);
    ReportLabel* right = band->addLabel(QStringLiteral("kokku:"), QRectF(50, 10, 1, 5));
    right->setAutoSize(true);
    right->setAlignment(Qt::AlignRight);
    const auto its = items();
    ASSERT_EQ(its.size(), 2u);
    EXPECT_DOUBLE_EQ(its[0].rect.left(), 60);
    EXPECT_GT(its[0].rect.width(), 5);
    EXPECT_DOUBLE_EQ(its[1].rect.right(), 61);
    EXPECT_DOUBLE_EQ(its[1].rect.width(), its[0].rect.width());
}

TEST_F(OneBand, StretchedElementGrowsItsBandKeepingTheGapBelow) {
    auto src = numberedRows(2);
    report.setDataSource(src.get());
    band->setHeight(8);
    ReportLabel* l =
        band->addLabel(QStringLiteral("üks kaks kolm neli viis kuus seitse kaheksa"), QRectF(0, 1, 15, 4));
    l->setAutoStretch(true);
    band->addDBText(src.get(), QStringLiteral("NR"), QRectF(20, 1, 10, 4));
    const auto its = items();
    // Items are told apart by their left edge: 10 + 20 = 30 is the row number, 10 the stretched
    // label. The number sits 1 mm below the top of its band, so its top minus 1 is where the band
    // starts.
    std::vector<double> rowTops;
    for (const PageItem& it : its)
        if (it.rect.left() == 30)
            rowTops.push_back(it.rect.top());
    ASSERT_EQ(rowTops.size(), 2u);
    // Ends up as the bottom of the first row's last text line. Lines of the second row start level
    // with that row's number, so the strict comparison leaves them out.
    double lastLine = 0;
    for (const PageItem& it : its)
        if (it.rect.left() == 10 && it.rect.top() < rowTops[1])
            lastLine = it.rect.bottom();
    // The band is as tall as the stretched text plus the 3 mm it had below.
    EXPECT_NEAR(rowTops[1] - 1, lastLine + 3, 1e-6);
}

// Texts come in print order: three detail rows, then the four summary elements in the order they
// were added. The count in the summary is the number of detail rows printed. For the date with
// time only the date and the space after it are compared, because the clock moves on.
TEST(SystemData, DatesTitlesAndNumbers) {
    auto src = numberedRows(3);
    Report report;
    report.setTitle(QStringLiteral("Päevaraamat"));
    report.setDataSource(src.get());
    ReportBand* band = report.addBand(BandType::Detail);
    band->addSysData(SysDataKind::DetailNo, QRectF(0, 0, 20, 5), QStringLiteral("nr "));
    ReportBand* summary = report.addBand(BandType::Summary);
    summary->addSysData(SysDataKind::Date, QRectF(0, 0, 30, 5), QStringLiteral("Trükitud: "));
    summary->addSysData(SysDataKind::ReportTitle, QRectF(0, 5, 30, 5));
    summary->addSysData(SysDataKind::DetailCount, QRectF(0, 10, 30, 5), QStringLiteral("ridu "));
    summary->addSysData(SysDataKind::DateTime, QRectF(0, 15, 30, 5));
    const QStringList texts = allTexts(*report.prepare());
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts.mid(0, 3),
              QStringList({QStringLiteral("nr 1"), QStringLiteral("nr 2"), QStringLiteral("nr 3")}));
    EXPECT_EQ(texts[3],
              QStringLiteral("Trükitud: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(texts[4], QStringLiteral("Päevaraamat"));
    EXPECT_EQ(texts[5], QStringLiteral("ridu 3"));
    EXPECT_TRUE(texts[6].startsWith(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + u' '));
}

} // namespace
