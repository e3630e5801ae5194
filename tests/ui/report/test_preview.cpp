// The preview window driven offscreen, and printing through QPrinter.
#include "report_loader.h"
#include "report_test_util.h"

#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/scripted_user_dialogs.h"
#include "ui/report/preview.h"
#include "ui/report/previewpage.h"
#include "ui/report/printing.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPrinter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::report;

namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        report.setTitle(QStringLiteral("Eelvaate proov"));
        report.setDataSource(source.get());
        ReportBand* detail = report.addBand(BandType::Detail);
        detail->setHeight(5);
        detail->addDBText(source.get(), QStringLiteral("NIMI"), QRectF(0, 0, 40, 5));
        detail->addSysData(SysDataKind::PageNumberOfCount, QRectF(50, 0, 40, 5), QStringLiteral("lk "));
    }
    // 2000 rows, 55 a page: 37 pages.
    std::unique_ptr<VectorDataSource> source = numberedRows(2000);
    Report report;
};

TEST_F(PreviewTest, OpensOnTheFirstPageBeforeTheLastIsRendered) {
    // Assigning destroys the source made with the fixture, whose address the report and its data
    // texts still hold. They must be pointed to the new one before anything is rendered. 30000
    // rows at 55 a page are 545.5, so 546 pages.
    source = numberedRows(30000); // 546 pages
    report.setDataSource(source.get());
    // The band also holds the page number element, which has no data source; the cast picks out
    // the data texts.
    for (const auto& e : report.band(BandType::Detail)->elements())
        if (auto* t = dynamic_cast<ReportDBText*>(e.get()))
            t->setDataSource(source.get());
    ReportPreview preview(report.prepareIncremental());
    preview.resize(800, 600);
    preview.show();
    EXPECT_EQ(preview.pageCount(), 0); // nothing is rendered before the window runs
    // Attached before the first events run, so that the signal cannot be missed.
    QSignalSpy finished(&preview, &ReportPreview::renderingFinished);
    QCoreApplication::processEvents(); // one slice of rendering
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(preview.renderingDone());
    const int early = preview.pageCount();
    EXPECT_LT(early, 546);
    // Page counts show "?" until the last page is done.
    EXPECT_EQ(preview.pageView()->page()->texts(preview.pages().totalPages()).at(1),
              QStringLiteral("lk 1 / ?"));
    preview.nextPage(); // browsing works while the rest renders
    EXPECT_EQ(preview.currentPage(), 2);
    // wait() succeeds only on a signal that comes after the call; if rendering had already
    // finished, it would sit out the whole minute and fail.
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(60000));
    }
    EXPECT_EQ(preview.pageCount(), 546);
    // The second text of the page is the page number element. The total is filled in when the
    // texts are read, so a page made while the total was unknown now shows 546.
    EXPECT_EQ(preview.pageView()->page()->texts(preview.pages().totalPages()).at(1),
              QStringLiteral("lk 2 / 546"));
}

TEST_F(PreviewTest, PageNavigation) {
    // prepare() has rendered all pages beforehand, so the first page is current without the event
    // loop running.
    ReportPreview preview(report.prepare());
    preview.show();
    // Created after show(), so the arrival on page 1 is not counted.
    QSignalSpy changed(&preview, &ReportPreview::currentPageChanged);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.priorPage(); // nothing before the first
    EXPECT_EQ(preview.currentPage(), 1);
    preview.nextPage();
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_EQ(preview.pageView()->page()->number, 3);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 37);
    preview.nextPage(); // nothing after the last
    EXPECT_EQ(preview.currentPage(), 37);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.currentPage(), 36);
    QTest::keyClick(&preview, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview.currentPage(), 1);
    // A number out of range is ignored, not cut to the last page: 37 would be the result
    // otherwise.
    preview.showPage(99);
    EXPECT_EQ(preview.currentPage(), 1);
    // Only real moves are told: to 2, 3, 37, 36 and 1. The steps beyond either end and the request
    // for page 99 add nothing.
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(PreviewTest, LastPageRendersTheRestFirst) {
    ReportPreview preview(report.prepareIncremental());
    preview.show();
    // Runs the event loop until background rendering has brought up the first page; with an
    // incremental list there is none right after show().
    QTRY_COMPARE(preview.currentPage(), 1);
    preview.lastPage();
    // No events run between the two calls, so lastPage() itself must have rendered what was left
    // before it returned.
    EXPECT_TRUE(preview.renderingDone());
    EXPECT_EQ(preview.currentPage(), 37);
}

TEST_F(PreviewTest, ZoomModes) {
    report.pageSetup().setPaperSize(PaperSize::A4);
    ReportPreview preview(report.prepare());
    preview.resize(900, 700);
    preview.show();
    // The fitting modes measure the viewport, which has its final size only once the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.setZoomPercent(100);
    const double ppm = preview.pageView()->logicalDpiX() / 25.4;
    // At 96 dpi a millimetre is 3.78 pixels, so the 210 mm of A4 give 793 after the fraction is
    // cut, plus the desk margin on both sides.
    EXPECT_EQ(preview.pageView()->width(), int(210 * ppm) + 2 * PreviewPageView::Margin);
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoomFactor(), 1.25);
    preview.zoomOut();
    // The first step undoes the zoomIn() above, from 1.25 to 1; the second goes on to 0.75.
    preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoomFactor(), 0.75);

    preview.zoomToPageWidth();
    EXPECT_EQ(preview.zoomMode(), ReportPreview::ZoomMode::PageWidth);
    const int viewport = preview.viewportSize().width();
    EXPECT_LE(preview.pageView()->width(), viewport);
    // The lower bound keeps a tiny page from passing as fitted: at most 40 pixels may stay unused.
    EXPECT_GT(preview.pageView()->width(), viewport - 40);

    preview.zoomToWholePage();
    const QSize vp = preview.viewportSize();
    // Here both directions must fit, while the page width mode lets the page run on below the
    // window.
    EXPECT_LE(preview.pageView()->height(), vp.height());
    EXPECT_LE(preview.pageView()->width(), vp.width());
    // The fit follows the window.
    const double before = preview.zoomFactor();
    preview.resize(600, 450);
    // Lets the resize reach the viewport, where the new factor is worked out.
    QApplication::processEvents();
    EXPECT_LT(preview.zoomFactor(), before);
}

TEST_F(PreviewTest, SavesInEveryOfferedFormat) {
    QTemporaryDir dir;
    ReportPreview preview(report.prepareIncremental());
    // The window is not shown and no events run, so nothing is rendered yet; saving has to make
    // all 37 pages itself.
    preview.saveAs(dir.filePath(QStringLiteral("a.pdf")), QStringLiteral("PDF"));
    EXPECT_EQ(pdfPageCount(dir.filePath(QStringLiteral("a.pdf"))), 37);
    // The format name is accepted in small letters here and in capitals for the other two.
    preview.saveAs(dir.filePath(QStringLiteral("a.html")), QStringLiteral("html"));
    EXPECT_TRUE(
        readTextFile(dir.filePath(QStringLiteral("a.html"))).contains(QStringLiteral(">lk 37 / 37<")));
    preview.saveAs(dir.filePath(QStringLiteral("a.txt")), QStringLiteral("TXT"));
    EXPECT_TRUE(readTextFile(dir.filePath(QStringLiteral("a.txt"))).contains(QStringLiteral("Rida 2000")));
    // A format that is not offered raises an error and does not fall back to another one.
    EXPECT_THROW(preview.saveAs(dir.filePath(QStringLiteral("a.doc")), QStringLiteral("DOC")), EZQError);
}

// A page that fails while the preview renders it in the background ends the
// rendering with a message; no exception reaches the event loop.
TEST_F(PreviewTest, RenderingFailureIsShownAndStopsTheRendering) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString shown;
    };
    // An EZQError is shown with its own text. Other exceptions, such as the out_of_range here,
    // give a general text, so their internal wording does not reach the user.
    const std::vector<Case> cases{
        {"our error", [] { throw EZQError(QStringLiteral("Andmed on katki")); },
         QStringLiteral("Andmed on katki")},
        {"a defect", [] { throw std::out_of_range("vector::_M_range_check"); },
         zq::util::unexpectedErrorText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope(dialogs);
        int rows = 0;
        // Set anew in each pass, because the function refers to the rows and c of that pass.
        report.band(BandType::Detail)->beforePrint = [&](ReportBand&, bool&) {
            // At 55 rows a page, row 1000 falls on page 19, so whole pages exist before the
            // failure.
            if (++rows == 1000)
                c.fail();
        };
        ReportPreview preview(report.prepareIncremental());
        preview.show();
        // Waits up to 200 times 10 ms, about two seconds, and stops as soon as a message has come.
        for (int i = 0; i < 200 && dialogs.Messages().isEmpty(); ++i)
            QTest::qWait(10);
        EXPECT_EQ(dialogs.Messages(), QStringList({c.shown}));
        // Broken off is not the same as done: the flag stays false although no more pages will
        // come.
        EXPECT_FALSE(preview.renderingDone());
        EXPECT_GE(preview.pageCount(), 1); // the pages made so far stay viewable
    }
}

TEST_F(PreviewTest, PageIsPaintedOnTheWidget) {
    ReportPreview preview(report.prepare());
    preview.resize(800, 600);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    const QImage shot = preview.pageView()->grab().toImage();
    // Paper is white, the desk grey, and text left dark pixels on the paper.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(128, 128, 128));
    int dark = 0;
    // Starts at the paper's corner, past the desk margin. The desk's grey of 128 is above the
    // limit of 100 anyway, so only what is printed on the paper is counted; each true comparison
    // adds 1.
    for (int y = PreviewPageView::Margin; y < 200; ++y)
        for (int x = PreviewPageView::Margin; x < 300; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 50);
}

// The number of copies asked for and the pages the printed file must then have.
struct CopiesCase {
    int copies;
    int pages;
};

// WithParamInterface only adds the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one from PreviewTest.
class PrintCopies : public PreviewTest, public ::testing::WithParamInterface<CopiesCase> {};

// A device that makes no copies itself (a PDF file) gets the pages again.
TEST_P(PrintCopies, PrinterGetsEveryCopy) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
    report.setCopies(GetParam().copies);
    PrintReport(report, &printer);
    EXPECT_EQ(pdfPageCount(dir.filePath(QStringLiteral("print.pdf"))), GetParam().pages);
    // The total counts the pages of the report, not of the print job: it stays 37 also when two
    // copies make 74 pages.
    EXPECT_TRUE(pdfText(dir.filePath(QStringLiteral("print.pdf"))).contains(QStringLiteral("lk 37 / 37")));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintCopies, ::testing::Values(CopiesCase{1, 37}, CopiesCase{2, 74}));

} // namespace

namespace {

TEST(ModalPreview, OpensWithTheReportsSettingsAndRunsAfterPreview) {
    auto src = numberedRows(100);
    Report report;
    report.setDataSource(src.get());
    report.addBand(BandType::Detail)->addDBText(src.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
    report.previewSettings().zoomPercent = 75;
    bool after = false;
    report.afterPreview = [&](Report&) { after = true; };
    double zoomSeen = 0;
    bool maximised = false;
    // preview() does not return until the window closes, so the inspection is queued first and
    // runs inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // Read while the window is open, as it cannot be reached after preview() has returned.
        zoomSeen = dlg->zoomFactor();
        maximised = dlg->windowState() & Qt::WindowMaximized;
        // Closes the window, which lets the blocked preview() call return.
        dlg->reject();
    });
    ReportPreview::preview(report);
    EXPECT_TRUE(after);
    EXPECT_DOUBLE_EQ(zoomSeen, 0.75);
    EXPECT_TRUE(maximised);
}

// Opened over an active window, the preview hands the focus to its zoom box
// only after it closed; the box loses it again while the window's children
// are destroyed, when the pages are already freed. Finishing the box's edit
// then must not reach the window (the sanitizer build reports the read of
// the freed pages).
TEST(ModalPreview, ClosingOverAnActiveWindowReadsNoFreedPages) {
    auto src = numberedRows(100);
    Report report;
    report.setDataSource(src.get());
    report.addBand(BandType::Detail)->addDBText(src.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
    bool after = false;
    report.afterPreview = [&](Report&) { after = true; };
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // The focus change under test needs an owner that is really active, so the test ends here if
    // the platform does not grant it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    // Becomes null by itself when the box is destroyed, so it can be asked about after the window
    // has gone.
    QPointer<QComboBox> zoomBox;
    double zoomWhenClosed = 0;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        zoomBox = dlg->findChild<QComboBox*>();
        // Runs during close(), while the window and its pages still exist. The window's pointer is
        // captured by value, the result by reference.
        QObject::connect(dlg, &QDialog::finished, [&, dlg] { zoomWhenClosed = dlg->zoomFactor(); });
        dlg->close();
    });
    ReportPreview::preview(report, &owner);
    EXPECT_TRUE(after);
    // No zoom is set on this report, so the window has its default of 100 percent, and closing has
    // not changed it.
    EXPECT_DOUBLE_EQ(zoomWhenClosed, 1.0);
    // The window's children were destroyed before preview() returned, so the box's loss of focus
    // has taken place within this test.
    EXPECT_TRUE(zoomBox.isNull());
}

} // namespace
