// A calculated statement's window prints through the portrait or the
// landscape layout by its column count and exports its lines through the
// export setup: read back from PDF and from the written file; a right click
// copies a cell.

#include "finance/statements_ui/fmkujuaruvorm.h"
#include "finance/statements_ui/fmkujuqr.h"
#include "tests/finance/statements_ui/statement_window_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements/kujuarucache.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/report_layout_check.h"
#include "tests/support/report_long_values.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// pdfinfo's page size line ("595 x 842" for A4 portrait).
QString pageSize(const QString& pdf) {
    // Runs the external pdfinfo tool and waits up to 30 seconds for it. If the tool can't be
    // started or doesn't finish, the expectation fails but the function goes on and most likely
    // returns an empty string, so the caller's size comparison fails as well.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(p.waitForFinished(30000));
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).simplified();
    return {};
}

// The statement's description as stored.
QByteArray descriptionOf(TAruanne& aru) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before SaveToStream runs. It writes straight into
    // bytes, so nothing needs flushing before the return.
    buffer.open(QIODevice::WriteOnly);
    aru.SaveToStream(buffer);
    return bytes;
}

// Builds the smallest statement the window can run from: a name, a title and the given lines.
// detailSums is empty by default; a test that passes "Sum1" gets a second question at export.
QByteArray statementBytes(std::initializer_list<LineSpec> lines, const QString& detailSums = {}) {
    TAruanne aru;
    aru.AruNimi = QStringLiteral("Proovibilanss");
    aru.AruTiitel = QStringLiteral("Proovibilanss");
    aru.DetRidadeExpSummad = detailSums;
    addLines(aru, lines);
    return descriptionOf(aru);
}

class StatementPrints : public StatementWindowTest {
protected:
    StatementPrints()
        : StatementWindowTest(QStringLiteral("statement.fdb")) {}

    // The last export answers are static state of the window class and outlive both the window and
    // the test. Without this reset the default button of the first question would depend on which
    // test ran before.
    void SetUp() override { TfmKujuAruVorm::lastExportAnswers() = {}; }
    // The windows are deleted on close, which Qt does through a posted DeferredDelete event.
    // Sending those events here destroys the windows while the fixture's services still exist.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The statement of 2026 as its window shows it; the window owns the run.
    QPointer<TfmKujuAruVorm> window(int aruId, const QByteArray& description) {
        // The returned QPointer turns null once the window is deleted, so the tests check it
        // before use. AfterConstruction comes before show, so the window is set up by the time it
        // appears.
        auto* w = new TfmKujuAruVorm(set.services, nullptr, nullptr, run2026(aruId, description));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->AfterConstruction();
        w->show();
        return w;
    }
    static void answerSetup(bool ok = true) {
        // The handler must be registered before the call that opens the dialog, because that call
        // doesn't return until the dialog is closed. It runs after answerSetup has returned, which
        // is why ok is captured by value. A test calls this again before each further dialog.
        whenModal([ok](QWidget* dialog) {
            QTest::mouseClick(
                dialog->findChild<QPushButton*>(ok ? QStringLiteral("btOk") : QStringLiteral("btCancel")),
                Qt::LeftButton);
        });
    }
    // The export setup answered with a file (appended to when asked) or
    // the clipboard.
    static void answerExport(const QString& file, bool append, bool clipboard = false) {
        // All three options are set on every call, so nothing left over from an earlier export
        // decides where the output goes. The captures are copies because the handler runs later,
        // when the caller's arguments may be gone.
        whenModal([file, append, clipboard](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edDestFileName"))->setText(file);
            dialog->findChild<QCheckBox*>(QStringLiteral("cbAddToFileEnd"))->setChecked(append);
            dialog->findChild<QCheckBox*>(QStringLiteral("cbCopyToClipBoard"))->setChecked(clipboard);
            // findChild also finds hidden widgets, so the label exists here and must merely not be
            // shown: the setup offers no choice of columns for a statement.
            EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("lbColumns"))->isVisible());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
};

TEST_F(StatementPrints, TheColumnCountPicksTheLayoutAndCaptionsPrintCentredWithoutTheirMark) {
    struct Case {
        const char* name;
        // The two extra columns are the line number and the line text, so 6 sums make 8 columns.
        int sums; // Sum columns: the grid has two more
        const char* size;
        const char* form;
        QStringList present;
        QStringList absent;
    };
    // The first two cases sit on either side of the limit: 8 columns still print in portrait, 9
    // turn to landscape. Counting columns from 0, Sum[s] stands in column s + 2. In the widest
    // case "Veerg12" is Sum[11] in column 13, the last one printed, and "Veerg13" in column 14 is
    // left out.
    const Case cases[] = {
        {"8 columns", 6, "595 x 842 pts (A4)", "fmKujuQRPortrait", {QStringLiteral("Veerg6")}, {}},
        {"9 columns", 7, "842 x 595 pts (A4)", "fmKujuQRLandscape", {QStringLiteral("Veerg7")}, {}},
        {"17 columns: the fourteenth and later are not printed",
         15,
         "842 x 595 pts (A4)",
         "fmKujuQRLandscape",
         {QStringLiteral("Veerg12")},
         {QStringLiteral("Veerg13"), QStringLiteral("Veerg15")}},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Line 1 carries a caption in grid column 3 and the column names as
        // texts; line 2's caption is its line text.
        static const char* const names[] = {"'Veerg1",  "'Kokku",   "'Veerg3",  "'Veerg4",  "'Veerg5",
                                            "'Veerg6",  "'Veerg7",  "'Veerg8",  "'Veerg9",  "'Veerg10",
                                            "'Veerg11", "'Veerg12", "'Veerg13", "'Veerg14", "'Veerg15"};
        TAruanne aru;
        aru.AruNimi = aru.AruTiitel = QStringLiteral("Proovibilanss");
        addLines(aru, {{1, "Nõuded", {}, {}}, {2, "'Kokku", {{1, "7"}}, {}}});
        // Item gives a pointer to a line that aru still owns. The cast is not checked at run time
        // and relies on addLines having made a master line, the type that has the Sum array.
        auto* first = static_cast<TAruMasterRida*>(aru.Item(0));
        // The sums are filled in before descriptionOf is called, since the window gets only the
        // stored bytes and no later change to aru would reach it. names has 15 entries, as many as
        // the widest case uses.
        for (int s = 0; s < c.sums; ++s)
            first->Sum[size_t(s)] = QString::fromLatin1(names[s]);
        QPointer<TfmKujuAruVorm> w = window(++id, descriptionOf(aru));
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->CanPrint());
        // CreateReport and ExportPDF each open the setup dialog, so each gets an answer of its own
        // just before the call.
        answerSetup();
        std::unique_ptr<zq::ui::TfmBaasQReport> report(w->CreateReport());
        ASSERT_TRUE(report);
        EXPECT_EQ(report->objectName(), QLatin1String(c.form));
        report.reset();

        answerSetup();
        // The id in the name gives each case its own file, so a PDF left by an earlier case can't
        // satisfy a later one.
        const QString pdf = journal.folder.file(QStringLiteral("kuju%1.pdf").arg(id));
        ASSERT_TRUE(w->ExportPDF(pdf, false));
        EXPECT_EQ(pageSize(pdf), QLatin1String(c.size));
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Proovibilanss"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Nõuded"))) << text.toStdString();
        // Column 3's caption loses its mark; line 2's text keeps it.
        EXPECT_EQ(text.count(QStringLiteral("Kokku")), 2) << text.toStdString();
        // A marked occurrence is counted by both searches, so 2 and 1 mean one "Kokku" with its
        // mark and one without. Had the caption kept its mark, the counts would be 2 and 2.
        EXPECT_EQ(text.count(QStringLiteral("'Kokku")), 1) << text.toStdString();
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << p.toStdString() << "\n" << text.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString() << "\n" << text.toStdString();
        // Cancelling the setup prints nothing.
        answerSetup(false);
        EXPECT_EQ(w->CreateReport(), nullptr);
        w->close();
    }
}

// Both layouts with the longest texts a statement's line holds: a column
// title and a caption in every sum's place, a line number of five digits,
// a long line text and sums below a thousand million; no text runs into
// another or out of its box.
TEST_F(StatementPrints, BothLayoutsHoldTheLongestValuesOfEveryColumn) {
    struct Case {
        const char* name;
        int sums;
        const char* form;
    };
    int id = 100;
    // These are the fullest forms of each layout: 6 sums make the 8 columns that portrait still
    // takes, and 12 sums make 14 columns, the most that landscape prints.
    for (const Case c :
         {Case{"portrait", 6, "fmKujuQRPortrait"}, Case{"landscape", 12, "fmKujuQRLandscape"}}) {
        SCOPED_TRACE(c.name);
        const QString text = longText(100);
        // The leading apostrophe makes the 40 characters a caption instead of a sum. line is a
        // named array because the line specification below takes a plain character pointer into
        // it.
        const QByteArray title = ("'" + longText(40)).toUtf8(), line = text.toUtf8();
        TAruanne aru;
        aru.AruNimi = aru.AruTiitel = QStringLiteral("Proovibilanss");
        // The lines are reached by position further down: 0 holds the titles, 1 the long text, 2
        // the captions and 3 the sums. A line inserted between them would shift those indexes.
        addLines(aru, {{1, "Veerud", {}, {}},
                       {99999, line.constData(), {}, {}},
                       {99998, "Pealkiri", {}, {}},
                       {99997, "Summad", {}, {}}});
        auto* titles = static_cast<TAruMasterRida*>(aru.Item(0));
        titles->OnVeerutiitel = true;
        auto* captions = static_cast<TAruMasterRida*>(aru.Item(2));
        auto* sums = static_cast<TAruMasterRida*>(aru.Item(3));
        // Bold digits take more room than plain ones, so the sums are tried in the style that
        // fills their boxes most.
        sums->Bold = sums->Italic = true;
        for (int s = 0; s < c.sums; ++s) {
            titles->Sum[size_t(s)] = QString::fromUtf8(title);
            captions->Sum[size_t(s)] = QString::fromUtf8(title);
            sums->Sum[size_t(s)] = QStringLiteral("-999999999.99");
        }
        QPointer<TfmKujuAruVorm> w = window(++id, descriptionOf(aru));
        ASSERT_TRUE(w);
        answerSetup();
        std::unique_ptr<zq::ui::TfmBaasQReport> report(w->CreateReport());
        ASSERT_TRUE(report);
        EXPECT_EQ(report->objectName(), QLatin1String(c.form));
        auto pages = report->QuickRep1.prepare();
        const QStringList faults = reportLayoutFaults(*pages);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        QStringList all;
        for (int p = 0; p < pages->pageCount(); ++p)
            all << pages->page(p)->texts(pages->totalPages());
        // contains on a list matches whole entries, so the five digits must have been printed as
        // one uncut text. It also shows that the pages hold the lines, because a blank print would
        // have no layout faults either.
        EXPECT_TRUE(all.contains(QStringLiteral("99999"))) << all.join(u'|').toStdString();
        report.reset();
        w->close();
    }
}

TEST_F(StatementPrints, ExportKeepsEveryValueInsideItsColumnAndRow) {
    // The first line holds each character that could break a tab-separated file: a tab and a line
    // break in its text, quotes around a word, and a tab inside a caption.
    QPointer<TfmKujuAruVorm> w =
        window(1, statementBytes({{1, "Tab\there \"jutt\"\nuus rida", {{1, "5"}, {2, "'a\tb"}}, {}},
                                  {2, "Teine", {{1, "6"}}, {}}}));
    ASSERT_TRUE(w);
    const QString file = journal.folder.file(QStringLiteral("kuju.txt"));
    struct Case {
        const char* name;
        bool append;
        bool details;    // the answer to the detail question
        int rows;        // the file's rows afterwards
        bool defaultYes; // the question's default button
    };
    // The cases share one file and run in order: 3 rows are written, 3 more appended to make 6,
    // then the file is replaced and has 3 again. Each default is the answer before it: No at first
    // because SetUp cleared it, Yes after the first case, No after the second. These lines have no
    // detail rows, so the answer doesn't change the row count.
    const Case cases[] = {
        {"a new file", false, true, 3, false},
        {"appended, the last answer is the default", true, false, 6, true},
        {"written again", false, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerExport(file, c.append);
        // The answer is queued before the export starts, and is meant for the question containing
        // "detailridu".
        dialogs.Answer(c.details ? zq::util::DialogAnswer::Yes : zq::util::DialogAnswer::No,
                       QStringLiteral("detailridu"));
        w->Ekspordi2Click();
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
        const zq::util::RecordedDialog& asked = dialogs.Recorded().back();
        EXPECT_EQ(asked.defaultAnswer == zq::util::DialogAnswer::Yes, c.defaultYes);
        EXPECT_EQ(asked.caption, QStringLiteral("Proovibilanss"));

        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // One byte-order mark at the start of the file, none where it was appended to.
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(bytes.count("\xEF\xBB\xBF"), 1);
        // The slice skips the three bytes of the byte-order mark. SkipEmptyParts drops the empty
        // piece after the last line end, leaving the heading row and the two lines.
        const QStringList rows =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(rows.size(), c.rows);
        for (const QString& row : rows) {
            // The rows were split at CR LF, so a line feed still found here would come from inside
            // a value. Three tabs mean four fields: number, text and two sums.
            EXPECT_FALSE(row.contains(u'\n')) << row.toStdString();
            EXPECT_EQ(row.count(u'\t'), 3) << row.toStdString();
        }
        // Row 0 is the heading, so rows[1] is the first line. Its tab and line break have each
        // become one space, and its quotes stay as they were, neither doubled nor wrapped.
        EXPECT_EQ(rows[1].split(u'\t').value(1), QStringLiteral("Tab here \"jutt\" uus rida"));
        // Unlike the print, the export keeps the caption's leading mark.
        EXPECT_EQ(rows[1].split(u'\t').value(3), QStringLiteral("'a b"));
    }
    // To the clipboard: the same rows as Unicode text.
    answerExport(QString(), false, true);
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("detailridu"));
    w->Ekspordi2Click();
    const QStringList clip =
        QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(clip.size(), 3);
    // The tab after "Teine" shows that the text field ends there.
    EXPECT_TRUE(clip[2].startsWith(QStringLiteral("2\tTeine\t"))) << clip[2].toStdString();
    EXPECT_EQ(clip[1].split(u'\t').value(1), QStringLiteral("Tab here \"jutt\" uus rida"));
    w->close();
}

TEST_F(StatementPrints, DefaultDetailSumsAddTheSecondQuestion) {
    QPointer<TfmKujuAruVorm> w =
        window(1, statementBytes({{1, "Nõuded", {{1, "5"}, {2, "6"}}, {}}}, QStringLiteral("Sum1")));
    ASSERT_TRUE(w);
    const QString file = journal.folder.file(QStringLiteral("detail.txt"));
    answerExport(file, false);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("detailridu"))
        .Answer(zq::util::DialogAnswer::Yes, QStringLiteral("kõik summad"));
    w->Ekspordi2Click();
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // Questions() grows over the whole test: 2 after this export, 3 after the next one, where No
    // to the detail rows skips the question about sums, and still 3 after the cancelled setup.
    ASSERT_EQ(dialogs.Questions().size(), 2);
    EXPECT_TRUE(QFile::exists(file));
    // Both Yes answers are the next defaults.
    answerExport(file, false);
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("detailridu"));
    w->Ekspordi2Click();
    EXPECT_EQ(dialogs.Recorded().back().defaultAnswer, zq::util::DialogAnswer::Yes);
    EXPECT_EQ(dialogs.Questions().size(), 3);
    // A cancelled setup asks nothing and writes nothing.
    QFile::remove(file);
    // The file of the earlier exports was removed just before, so if it exists afterwards the
    // cancelled export must have written it.
    answerSetup(false);
    w->Ekspordi2Click();
    EXPECT_EQ(dialogs.Questions().size(), 3);
    EXPECT_FALSE(QFile::exists(file));
    w->close();
}

TEST_F(StatementPrints, ACutCellShowsARedMarkerOnItsCutSide) {
    QPointer<TfmKujuAruVorm> w = window(
        1, statementBytes({{1,
                            "Üks väga pikk rea tekst, mis ei mahu kuidagi oma veergu ära ja läheb edasi",
                            {{1, "123456789012345678"}},
                            {}},
                           {2, "Lühike", {{1, "1"}}, {}}}));
    ASSERT_TRUE(w);
    // A fixed size keeps the column widths, and so which texts are cut, from depending on the
    // default window size. The events are processed below before the grid is grabbed, so the
    // layout has settled.
    w->resize(900, 400);
    auto* grid = child<QTableWidget>(w, QStringLiteral("StringGrid1"));
    QCoreApplication::processEvents();
    const QImage image = grid->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Whether the part of the cell (a third of it, at its left or right) has
    // red in it.
    const auto redIn = [&](int row, int column, bool leftPart) {
        const QRect cell = grid->visualItemRect(grid->item(row, column));
        // In a cell 90 wide the left part covers offsets 0 to 29 and the right part 59 to 88. The
        // middle is not looked at, so a marker on one side never counts for the other.
        const int third = cell.width() / 3;
        const QRect part = leftPart ? QRect(cell.left(), cell.top(), third, cell.height())
                                    : QRect(cell.right() - third, cell.top(), third, cell.height());
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                // Cell positions are in logical units and the image is in device pixels: at a
                // ratio of 2, x = 50 is read from pixel 100.
                const QColor c = image.pixelColor(int(x * ratio), int(y * ratio));
                // The limits leave room for softened edges but rule out white and grey, whose
                // green and blue are as high as their red.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(redIn(0, 1, false)) << "the long text's end";
    EXPECT_FALSE(redIn(0, 1, true));
    EXPECT_TRUE(redIn(0, 2, true)) << "the wide number's start";
    EXPECT_FALSE(redIn(0, 2, false));
    // The second line's short values are the counter-check: they fit, so neither side that was
    // marked above may be red here.
    EXPECT_FALSE(redIn(1, 1, false));
    EXPECT_FALSE(redIn(1, 2, true));
    w->close();
}

TEST_F(StatementPrints, RightClickCopiesTheCellsText) {
    QPointer<TfmKujuAruVorm> w = window(1, statementBytes({{1, "Nõuded", {{2, "'Kokku"}}, {}}}));
    ASSERT_TRUE(w);
    auto* grid = child<QTableWidget>(w, QStringLiteral("StringGrid1"));
    auto* pop = child<QMenu>(w, QStringLiteral("popGrid"));
    struct Case {
        const char* name;
        int column;
        Qt::KeyboardModifiers modifiers;
        bool opens;
        const char* copied;
    };
    const Case cases[] = {
        {"the line's text", 1, Qt::NoModifier, true, "Nõuded"},
        {"a caption, as the grid shows it", 3, Qt::NoModifier, true, "Kokku"},
        {"an empty cell", 2, Qt::NoModifier, false, nullptr},
        {"with a modifier", 1, Qt::ShiftModifier, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard starts from a known other text, so the copy of an earlier case can't pass
        // for this one's.
        QGuiApplication::clipboard()->setText(QStringLiteral("ennem"));
        const QPoint at = grid->visualItemRect(grid->item(0, c.column)).center();
        // Only the release is sent, so it is the release that must open the menu. The position is
        // in viewport coordinates, as visualItemRect gives it, which is why the event goes to the
        // viewport and not to the grid.
        QTest::mouseRelease(grid->viewport(), Qt::RightButton, c.modifiers, at);
        EXPECT_EQ(pop->isVisible(), c.opens);
        if (!c.opens)
            continue;
        child<QAction>(w, QStringLiteral("mnuCopyCellValue"))->trigger();
        // The menu is closed by hand because triggering the action directly doesn't close it; left
        // open, it would make the empty cell's check fail.
        pop->hide();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.copied));
    }
    w->close();
}

} // namespace
} // namespace zq::test
