// The PDF export filter, the HTML and text exports and the page list's
// spilling of pages to disk.
#include "report_loader.h"
#include "report_test_util.h"

#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/file_size_limit.h"
#include "ui/report/outputs.h"
#include "ui/report/page.h"
#include "ui/report/pdffilter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::report;

namespace {

// Three pages of ten rows with Estonian texts.
class ThreePages : public ::testing::Test {
protected:
    void SetUp() override {
        report.setTitle(QStringLiteral("Õiend"));
        // The height of 70 mm less a 10 mm margin above and below leaves the 50 mm, so 30 rows of
        // 5 mm fill exactly three pages. The page counts, progress steps and row numbers in the
        // tests below rest on this.
        report.pageSetup().setCustomSize(QSizeF(120, 70)); // 50 mm body: 10 rows
        report.setDataSource(source.get());
        ReportBand* detail = report.addBand(BandType::Detail);
        detail->setHeight(5);
        detail->addDBText(source.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
        detail->addExpression(QStringLiteral("'Šokolaad õäöü ' + NIMI"), QRectF(12, 0, 80, 5));
    }
    // Declared before report, and so destroyed after it: the report and its elements are given
    // this object's bare address.
    std::unique_ptr<VectorDataSource> source = numberedRows(30);
    Report report;
    QTemporaryDir dir;
};

TEST_F(ThreePages, PdfToFileReportsProgressAndKeepsEstonianLetters) {
    const QString file = dir.filePath(QStringLiteral("oiend.pdf"));
    // The progress the filter tells, in order.
    class Progress : public zq::report::TPdfExportProgress {
    public:
        void onProgress(int percent) override { seen << percent; }
        QList<int> seen;
    } told;
    TMyQrPdfExportFilter filter(file, &told);
    // A reference, not a copy, so it shows what the export adds to told.seen later on.
    const QList<int>& progress = told.seen;
    auto pages = report.prepare();
    filter.Export(*pages);
    // Whole percents rounded down: one page of three gives 33, two give 66, three give 100. Before
    // them comes a 0, and 100 is told twice.
    EXPECT_EQ(progress, QList<int>({0, 33, 66, 100, 100}));
    EXPECT_EQ(pdfPageCount(file), 3);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Šokolaad õäöü Rida 30")));
    EXPECT_TRUE(pdfInfo(file).contains(QStringLiteral("Õiend")));
    // Fonts go into the file ("emb" yes), as subsets of the glyphs used: the
    // whole of DejaVu Sans alone would be 700 kB.
    const QStringList fonts = pdfFonts(file);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts) {
        EXPECT_TRUE(f.startsWith(QStringLiteral("DejaVuSans"))) << f.toStdString();
        // Several columns of the listing can say yes. Tying the word to the encoding just before
        // it makes sure that it is the embedding column that matches.
        EXPECT_TRUE(f.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s"))))
            << f.toStdString();
    }
    EXPECT_LT(QFileInfo(file).size(), 60 * 1024);
    EXPECT_EQ(TMyQrPdfExportFilter::GetExtension(), QStringLiteral("pdf"));
    EXPECT_EQ(TMyQrPdfExportFilter::GetFilterName(), QStringLiteral("PDF"));
}

TEST_F(ThreePages, EmptyFileNameKeepsThePdfInMemory) {
    TMyQrPdfExportFilter filter;
    filter.Export(report);
    const QByteArray pdf = filter.data();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_NE(filter.outputStream(), nullptr); // stays open for the caller
    const QString file = dir.filePath(QStringLiteral("mem.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // takeData() hands the bytes over, which is why data() is empty at the end; the earlier call
    // to data() left them in the filter.
    out.write(filter.takeData());
    // Closing writes out what is still buffered; pdfPageCount() opens the file by its name and
    // could otherwise see only part of it.
    out.close();
    EXPECT_EQ(pdfPageCount(file), 3);
    EXPECT_TRUE(filter.data().isEmpty());
}

TEST_F(ThreePages, TargetThatCannotBeCreatedFailsBeforeRendering) {
    bool rendered = false;
    // Set by the report's first event, so it stays false only if the target is tried before the
    // report starts printing.
    report.beforePrint = [&](Report&, bool&) { rendered = true; };
    // Neither directory exists in the fresh temporary one, so the file cannot be created.
    TMyQrPdfExportFilter filter(dir.filePath(QStringLiteral("puudub/kaust/x.pdf")));
    EXPECT_THROW(filter.Export(report), EZQError);
    EXPECT_FALSE(rendered);
}

TEST_F(ThreePages, FailureWhileMakingThePdfIsShownAndLeavesNoFile) {
    ScriptedUserDialogs dialogs;
    // Puts the recording dialogs in place for the rest of the test. The dialogs object is declared
    // first so that it outlives the scope that refers to it.
    UserDialogsScope scope(dialogs);
    int rows = 0;
    report.band(BandType::Detail)->beforePrint = [&](ReportBand&, bool&) {
        // At ten rows a page the fifteenth row is the fifth of page two, so the error strikes when
        // one page is already complete and the export is well under way.
        if (++rows == 15)
            throw EZQError(QStringLiteral("Andmebaasi viga"));
    };
    const QString file = dir.filePath(QStringLiteral("katki.pdf"));
    TMyQrPdfExportFilter filter(file);
    // Unlike a target that cannot be created, an error raised by the rendering does not leave
    // Export(): it becomes one message and a false result.
    EXPECT_FALSE(filter.Export(report));
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("PDF Export"));
    EXPECT_EQ(dialogs.Messages(), QStringList({QStringLiteral("Andmebaasi viga")}));
    EXPECT_FALSE(QFile::exists(file)); // callers that check for the file see the failure
}

// An earlier PDF of the name stays as it was when the new one fails: a
// write the system refuses (a file-size limit, as a full disk) raises with
// the file's name, a failure while rendering is shown and Export says false.
TEST_F(ThreePages, AnEarlierPdfStaysWhenTheNewOneFails) {
    const QString file = dir.filePath(QStringLiteral("oiend.pdf"));
    {
        // The inner block destroys the QFile, which closes it, so the old content is on disk
        // before the export starts.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("%PDF varasem");
    }
    // The 12 bytes of the old file fit under the limit of 200, a three-page PDF does not, so it is
    // the write of the new file that breaks off.
    const zq::test::LimitedRun run =
        zq::test::runWithFileSizeLimit(200, [&] { TMyQrPdfExportFilter(file).Export(report); });
    EXPECT_FALSE(run.finished);
    EXPECT_TRUE(run.error.contains(file)) << run.error.toStdString();

    // Installed only now: the failed write above comes out as an exception, while the rendering
    // error below is expected in a dialog.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    report.band(BandType::Detail)->beforePrint = [](ReportBand&, bool&) {
        throw EZQError(QStringLiteral("Andmebaasi viga"));
    };
    EXPECT_FALSE(TMyQrPdfExportFilter(file).Export(report));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("%PDF varasem"));
    // Hidden files are listed too, so that a half-written working file left beside the target
    // under a dotted name would also fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("oiend.pdf")});
}

TEST_F(ThreePages, SecondExportFromTheSamePlaceWritesTheSamePdf) {
    // Each export lays out with a font table of its own; the second one
    // may lie where the first one lay, and must not be taken for it.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    ReportBand* detail = report.band(BandType::Detail);
    // The last element is the expression added in SetUp(). In bold, beside the plain row number,
    // it makes each export handle two faces, so mixed-up font tables have something to get wrong.
    detail->elements().back()->setProperty(QStringLiteral("FontBold"), true);
    QStringList texts;
    for (int i = 0; i < 2; ++i) {
        const QString file = dir.filePath(QStringLiteral("kord%1.pdf").arg(i));
        // The filter is a temporary that ends with this statement, so the next pass may build its
        // own at the same address. The result is not looked at here; the file check and the empty
        // dialog list tell of a failure.
        TMyQrPdfExportFilter(file).Export(report);
        ASSERT_TRUE(QFile::exists(file)) << "export " << i + 1;
        EXPECT_EQ(pdfPageCount(file), 3);
        texts << pdfText(file);
    }
    EXPECT_TRUE(dialogs.Recorded().empty()) << dialogs.Messages().join(u'\n').toStdString();
    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(texts[0].toStdString(), texts[1].toStdString());
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Šokolaad õäöü Rida 30")));
}

TEST(PdfPages, NoPagesGiveADocumentWithoutPages) {
    Report report;
    auto source = numberedRows(0);
    report.setDataSource(source.get());
    // Together with the source of no rows this makes the report come out with no page at all, not
    // with one blank page.
    report.setPrintIfEmpty(false);
    report.addBand(BandType::Detail)->addDBText(source.get(), QStringLiteral("NR"), QRectF(0, 0, 10, 5));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tyhi.pdf"));
    TMyQrPdfExportFilter(file).Export(report);
    // A page tree without pages (viewers, poppler among them, refuse to show it).
    const QString pdf = readTextFile(file);
    EXPECT_TRUE(pdf.startsWith(QStringLiteral("%PDF-1.4\n")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("<< /Type /Pages /Kids [] /Count 0 >>")));
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("%%EOF\n")));
    // The word startxref ends in the same letters but stands after the table, so the first hit is
    // the table itself. Its index must equal the number written under startxref, a byte offset;
    // the two agree only while everything before the table takes one character a byte.
    const qsizetype xref = pdf.indexOf(QStringLiteral("xref\n"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("startxref\n%1\n").arg(xref)));
}

// One paper setting and the size it must give; the first two fields go to the report as property
// texts.
struct PaperCase {
    const char* paper;
    const char* orientation;
    const char* expected; // pdfinfo's page size
};

class PdfPaper : public ::testing::TestWithParam<PaperCase> {};

// Pages keep the report's own paper (a Letter page cut to A4 would lose
// its right edge).
TEST_P(PdfPaper, PagesHaveTheReportsPaper) {
    Report report;
    // Asserted, because a refused value would leave the default paper and the size check would
    // then judge the wrong page.
    ASSERT_TRUE(report.setProperty(QStringLiteral("PaperSize"), QString::fromLatin1(GetParam().paper)));
    ASSERT_TRUE(
        report.setProperty(QStringLiteral("Orientation"), QString::fromLatin1(GetParam().orientation)));
    report.addBand(BandType::Detail)->addLabel(QStringLiteral("x"), QRectF(0, 0, 10, 5));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.pdf"));
    TMyQrPdfExportFilter(file).Export(report);
    EXPECT_TRUE(pdfInfo(file).contains(QString::fromLatin1(GetParam().expected)))
        << pdfInfo(file).toStdString();
}

// Points are millimetres / 25.4 * 72, rounded: A4 is 210 x 297 mm, so 595.3 x 841.9 becomes 595 x
// 842, and the 148 mm side of A5 becomes 420. Landscape swaps the two numbers.
INSTANTIATE_TEST_SUITE_P(Cases, PdfPaper,
                         ::testing::Values(PaperCase{"A4", "Portrait", "595 x 842 pts (A4)"},
                                           PaperCase{"A4", "Landscape", "842 x 595 pts (A4)"},
                                           PaperCase{"Letter", "Portrait", "612 x 792 pts (letter)"},
                                           PaperCase{"A5", "Landscape", "595 x 420 pts (A5)"}));

TEST_F(ThreePages, HtmlPlacesEveryTextOnItsPage) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    HtmlOutput html(&buf);
    report.prepare()->exportTo(html);
    const QString s = QString::fromUtf8(buf.data());
    EXPECT_TRUE(s.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(s.contains(QStringLiteral("<title>Õiend</title>")));
    EXPECT_EQ(s.count(QStringLiteral("class=\"page\"")), 3);
    // Row 17 lies in the middle of page two. The bracket before and the closing tag after show
    // that the text is the whole content of one element.
    EXPECT_TRUE(s.contains(QStringLiteral(">Šokolaad õäöü Rida 17</div>")));
    EXPECT_TRUE(s.contains(QStringLiteral("font-family:'Arial','DejaVu Sans'")));
}

TEST_F(ThreePages, PlainTextPutsTextsOnACharacterGrid) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    TextOutput text(&buf);
    report.prepare()->exportTo(text);
    // A form feed stands between pages and not after the last one, or the split would give a
    // fourth, empty part.
    const QStringList pages = QString::fromUtf8(buf.data()).split(u'\f');
    ASSERT_EQ(pages.size(), 3);
    // A cell is 2.54 mm wide and 4.23 mm high. The number starts at 10 mm, 3.9 cells, so column 4;
    // the text at 10 + 12 = 22 mm, 8.7 cells, so column 9. The first row, 10 mm down, is 2.4 cells
    // and lands on index 2.
    const QStringList lines = pages[0].split(u'\n');
    // 10 mm margin = 4 characters, 4 lines; rows 5 mm apart round to lines.
    EXPECT_EQ(lines.at(2), QStringLiteral("    1    Šokolaad õäöü Rida 1"));
    // A number of two digits takes one of the blanks after it, and the text still starts in column
    // 9.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("    30   Šokolaad õäöü Rida 30")));
}

TEST(TextGrid, AlignmentPlacesTextsInTheirColumns) {
    Page page;
    page.size = QSizeF(50.8, 25.4); // 20 x 6 cells
    PageItem it;
    // Ten columns wide, and shared by the first two items: the left-aligned word takes columns 0
    // to 4, the right-aligned one 5 to 9, so they meet without a gap.
    it.rect = QRectF(0, 0, 25.4, 4.2);
    it.text = QStringLiteral("vasak");
    // push_back() copies, so the same item is changed and added again; what is not set anew, such
    // as the rectangle here, carries over.
    page.items.push_back(it);
    it.alignment = Qt::AlignRight;
    it.text = QStringLiteral("parem");
    page.items.push_back(it);
    it.rect = QRectF(0, 8.5, 50.8, 4.2);
    it.alignment = Qt::AlignHCenter;
    it.text = QStringLiteral("kesk");
    page.items.push_back(it);
    QBuffer buf;
    TextOutput out(&buf);
    // The page has six lines but three come back: the empty ones after the last text are dropped,
    // and so are blanks at the end of a line.
    EXPECT_EQ(out.pageLines(page, -1),
              QStringList({QStringLiteral("vasakparem"), QString(), QStringLiteral("        kesk")}));
}

TEST(PreparedPages, LaterPagesGoToDiskAndComeBackTheSame) {
    auto source = numberedRows(200);
    Report report;
    report.pageSetup().setCustomSize(QSizeF(100, 40)); // 20 mm body: 4 rows
    report.setDataSource(source.get());
    ReportBand* detail = report.addBand(BandType::Detail);
    detail->setHeight(5);
    detail->addDBText(source.get(), QStringLiteral("NIMI"), QRectF(0, 0, 40, 5));
    detail->addSysData(SysDataKind::PageNumberOfCount, QRectF(40, 0, 40, 5));

    // 50 pages stay below that default, so this copy is the reference for the spilled one.
    auto inMemory = report.prepare(); // the default keeps 64 in memory
    auto spilled = report.prepareIncremental();
    // Set before renderAll(), since the limit has to hold while the pages are being made.
    spilled->setMemoryPageLimit(3);
    spilled->renderAll();
    ASSERT_EQ(spilled->pageCount(), 50);
    EXPECT_LE(spilled->pagesInMemory(), 3 + 16); // the first pages and a small cache
    // Indexes count from 0. With a limit of 3, pages 0 and 2 are among the first ones kept, 3 is
    // the first beyond them, 27 and 49 lie far apart, and 3 is read once more after the others.
    for (int i : {0, 2, 3, 27, 49, 3}) {
        EXPECT_EQ(dumpPage(*spilled->page(i), spilled->totalPages()).toStdString(),
                  dumpPage(*inMemory->page(i), inMemory->totalPages()).toStdString());
    }
    EXPECT_EQ(spilled->page(49)->texts(50).last(), QStringLiteral("50 / 50"));
    // One past the last index raises an error instead of giving a null page.
    EXPECT_THROW(spilled->page(50), EZQError);
}

TEST(PageModel, PagesSurviveTheirStreamForm) {
    Page page;
    // Differs from the total of 9 used below, so a mix-up of page number and page count would
    // show.
    page.number = 7;
    page.size = QSizeF(297, 210);
    page.orientation = Orientation::Landscape;
    PageItem t;
    // The control character holds the place of the page total; texts(9) puts the 9 there, which
    // gives "Lk 9".
    t.text = QStringLiteral("Lk \x01");
    t.flags = PageItem::DeferredTotal | PageItem::Clip;
    t.rect = QRectF(1, 2, 3, 4);
    page.items.push_back(t);
    PageItem img;
    img.kind = PageItem::Image;
    // An index into page.images, not the picture itself, so the list has to come back in the same
    // order.
    img.image = 0;
    img.rect = QRectF(5, 5, 10, 10);
    page.items.push_back(img);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    page.images.push_back(picture);
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << page;
    }
    Page back;
    QDataStream in(bytes);
    in >> back;
    EXPECT_EQ(dumpPage(back, 9), dumpPage(page, 9));
    EXPECT_EQ(back.texts(9), QStringList({QStringLiteral("Lk 9")}));
    EXPECT_EQ(back.images.at(0).pixel(1, 1), picture.pixel(1, 1));
}

} // namespace
