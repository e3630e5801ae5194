// Columns laid out from the measured widths of their texts, and text boxes
// that never end up lower than a line of their font.
#include "report_test_util.h"

#include "tests/support/report_layout_check.h"
#include "ui/report/columnlayout.h"
#include "ui/report/textmeasure.h"

#include <gtest/gtest.h>

using namespace zq::report;

namespace {

QFont font(double points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    return f;
}

double widthOf(const QFont& f, const QString& text) {
    FontTable fonts;
    const int i = fonts.add(f);
    return TextMeasurer(fonts).textWidth(i, text);
}

TEST(ColumnLayout, ColumnsHoldTheirWidestValueAndCaption) {
    const QFont f = font(10);
    struct Case {
        const char* name;
        double width;
        bool fits;
        bool captionWraps; // the amount column's caption
    };
    // A date, an amount under a long caption, a wrapping explanation.
    const std::vector<ColumnText> columns = {
        {.caption = QStringLiteral("Kuupäev"), .widest = widestDate()},
        {.caption = QStringLiteral("Deebetkäive perioodis"), .widest = widestAmount(9)},
        {.caption = QStringLiteral("Selgitus"), .widest = codeSample(80), .wraps = true},
    };
    const double date = widthOf(f, QStringLiteral("31.12.2026"));
    const double amount = widthOf(f, widestAmount(9));
    const double caption = widthOf(f, QStringLiteral("Deebetkäive perioodis"));
    const double explanationWord = widthOf(f, QStringLiteral("Selgitus"));
    ASSERT_GT(caption, amount); // the case needs a caption wider than its values
    const Case cases[] = {
        {"room for every caption on one line", 190, true, false},
        {"the long caption wraps", date + amount + explanationWord + 4, true, true},
        {"too narrow for the values", date + amount / 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnLayout l = layoutColumns(columns, f, f, c.width, 1);
        ASSERT_EQ(l.columns.size(), 3u);
        EXPECT_EQ(l.fits, c.fits);
        EXPECT_EQ(l.captionWraps[1], c.captionWraps);
        EXPECT_GE(l.columns[0].width, date);
        EXPECT_GE(l.columns[1].width, amount);
        EXPECT_GE(l.columns[2].width, explanationWord);
        for (size_t i = 1; i < 3; ++i)
            EXPECT_NEAR(l.columns[i].left, l.columns[i - 1].left + l.columns[i - 1].width + 1, 1e-9);
        if (c.fits) { // the explanation takes the rest
            EXPECT_NEAR(l.columns[2].left + l.columns[2].width, c.width, 1e-6);
        }
    }
}

TEST(ColumnLayout, WidestValuesFollowTheirFormats) {
    EXPECT_EQ(widestDate(), QStringLiteral("31.12.2026"));
    EXPECT_EQ(widestInteger(7), QStringLiteral("9999999"));
    QString amount = widestAmount(9);
    amount.remove(QRegularExpression(QStringLiteral("[\\s\\x{00a0}]")));
    EXPECT_EQ(amount, QStringLiteral("-999999999,99"));
}

// A text box lower than a line of its font grows to the line; the band
// follows, so its rule runs below the text and the next band starts after it.
TEST(ColumnLayout, LowTextBoxesGrowAndTheBandFollows) {
    auto rows = numberedRows(3);
    Report report;
    report.pageSetup().setCustomSize(QSizeF(100, 100));
    report.pageSetup().setMargins(10, 10, 10, 10);
    ReportBand* detail = report.addBand(BandType::Detail, QStringLiteral("dt"));
    detail->setHeight(2);
    detail->frame().top = true;
    detail->setFont(font(10));
    detail->addDBText(rows.get(), QStringLiteral("NIMI"), QRectF(0, 0, 40, 2));
    report.setDataSource(rows.get());
    auto pages = report.prepare();
    const QStringList faults = zq::test::reportLayoutFaults(*pages);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    FontTable fonts;
    const double line = TextMeasurer(fonts).lineHeight(fonts.add(font(10)));
    std::vector<double> tops;
    for (const PageItem& it : pages->page(0)->items)
        if (it.kind == PageItem::Text) {
            EXPECT_NEAR(it.rect.height(), line, 1e-6);
            tops.push_back(it.rect.top());
        }
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_NEAR(tops[1] - tops[0], line, 1e-6);
}

} // namespace
