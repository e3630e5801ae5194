// The company menu's "Bilansid, kasumiaruanded, XBRL" on the demo company:
// the statement chooser and the run parameters answered with real clicks and
// keys, the calculated balance sheet in the client area with the detail rows
// of a grouped line, and the runs from a list without dialogs.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "finance/banking/esindajawrap.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements/kujuarulists.h"
#include "finance/statements/kujuarusession.h"
#include "finance/statements_ui/fmkujuaruparams.h"
#include "finance/statements_ui/fmkujuaruvorm.h"
#include "shell/common/fzqpasword.h"
#include "tests/finance/banking/fake_hub.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"
#include "tests/support/mouse_events.h"
#include "ui/framework/fmmaaraaru.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::test;

namespace {

// Select-all makes the first typed key replace the old text, and the closing Tab moves the focus
// on, so whatever the edit does on being left happens before the next step of the test.
void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// The grid row whose line text (column 1) is the text; -1 when none.
int rowOf(const QTableWidget& grid, const QString& text) {
    // QTableWidget::item gives null for a cell that was never set, hence the test before text().
    // The search stops at the first match, so a text that occurs twice gives the upper row.
    for (int r = 0; r < grid.rowCount(); ++r)
        if (grid.item(r, 1) && grid.item(r, 1)->text() == text)
            return r;
    return -1;
}

// Carries the dialog answers and the counters that the tests read afterwards to learn which
// dialogs came. googletest builds a new object for each test, so the counters start at 0 there,
// but they run on through all the runs inside one test.
class StatementMenuTest : public FinanceMenuTest {
protected:
    // The child windows are closed before the base class tears down its part. The null test covers
    // a fixture that has no window.
    void TearDown() override {
        if (window)
            window->ClientArea()->closeAllSubWindows();
        FinanceMenuTest::TearDown();
    }
    // The chooser takes the company's own statement of the row; the
    // parameters get the year 2026 with 2025 to compare.
    void answerDialogs(QWidget* w, int ownRow) {
        // The class of the modal window picks the branch. A window of neither class is left as it
        // is, neither answered nor counted.
        if (auto* chooser = qobject_cast<zq::ui::TfmMaaraAru*>(w)) {
            QTabBar* tabs = zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))->tabBar();
            // The tabs count from 0, so this is the second one. It is switched to before the grid
            // is touched, because the grid's row is clicked by its position on the screen.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QTableView* grid = zq::test::child<QTableView>(*chooser, QStringLiteral("DBGridFirma"));
            // visualRect is in viewport coordinates, so the click goes to the viewport and not to
            // the view around it. Row 0 leads to the statement titled "Bilanss" and row 1 to
            // "Kasumiaruanne".
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(ownRow, 1)).center());
            QTest::mouseClick(zq::test::child<QPushButton>(*chooser, QStringLiteral("BitBtn1")),
                              Qt::LeftButton);
            ++chooserRuns;
        } else if (auto* params = qobject_cast<zq::statements::TfmKujuAruParams*>(w)) {
            type(child<QLineEdit>(params, QStringLiteral("edPerAlg")), QStringLiteral("01.01.2026"));
            type(child<QLineEdit>(params, QStringLiteral("edPerLopp")), QStringLiteral("31.12.2026"));
            // A click toggles the box, so it is clicked only when its state differs from the
            // wanted one; with compare true and the box already checked a click would switch the
            // comparison off. The point 4 pixels from the left edge at half height hits the
            // indicator itself, however wide the widget is.
            if (child<QCheckBox>(params, QStringLiteral("cbVordlusPeriood"))->isChecked() != compare)
                QTest::mouseClick(
                    child<QCheckBox>(params, QStringLiteral("cbVordlusPeriood")), Qt::LeftButton, {},
                    QPoint(4, child<QCheckBox>(params, QStringLiteral("cbVordlusPeriood"))->height() / 2));
            // The comparison dates are typed after the box has its final state, and only when a
            // comparison is wanted.
            if (compare) {
                type(child<QLineEdit>(params, QStringLiteral("edVPAlg")), QStringLiteral("01.01.2025"));
                type(child<QLineEdit>(params, QStringLiteral("edVPLopp")), QStringLiteral("31.12.2025"));
            }
            QTest::mouseClick(child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
            ++paramRuns;
        }
    }
    // The pointers are borrowed: the client area's windows own the widgets, so a result is good
    // only until one of them closes. Call it again after each step that opens or closes a window.
    std::vector<zq::statements::TfmKujuAruVorm*> resultWindows() const {
        std::vector<zq::statements::TfmKujuAruVorm*> found;
        // subWindowList defaults to the order of creation, so front() is the oldest statement
        // window. A detail window has the same class and is counted as well.
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<zq::statements::TfmKujuAruVorm*>(sub->widget()))
                found.push_back(w);
        return found;
    }

    int chooserRuns = 0;
    int paramRuns = 0;
    // Read when the parameters dialog is answered, so a test has to set it before it triggers the
    // command.
    bool compare = true; // the parameters ask for 2025 to compare
};

// One long scenario in which later steps build on earlier ones: the detail window opened by the
// double click gives the row count for the file export, and the clipboard lines serve to find the
// same line in the file.
TEST_F(StatementMenuTest, TheDemoBalanceSheetIsCalculatedAndShownWithItsDetailRows) {
    QAction* action = window->findMenuAction(QStringLiteral("Bilansid, kasumiaruanded, XBRL"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    {
        // The driver has to exist before trigger(), which comes back only when the modal dialogs
        // have been answered. The block ends the driver before the results are checked.
        ModalDriver driver([this](QWidget* w) { answerDialogs(w, 0); });
        action->trigger();
    }
    EXPECT_EQ(chooserRuns, 1);
    EXPECT_EQ(paramRuns, 1);
    // An ASSERT, because front() on an empty vector is undefined. The collected messages are
    // printed to show why a run gave no window.
    ASSERT_EQ(resultWindows().size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
    zq::statements::TfmKujuAruVorm* sheet = resultWindows().front();
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Bilanss"));
    EXPECT_EQ(sheet->TSActionId, QStringLiteral("KUJUARU"));
    ASSERT_TRUE(sheet->TSParams);
    EXPECT_TRUE(sheet->TSParams->contains(QStringLiteral("ARU_ID=960")));
    EXPECT_TRUE(sheet->TSParams->contains(QStringLiteral("OMA_YLD=1")));
    EXPECT_EQ(child<QLabel>(sheet, QStringLiteral("lbPeriood"))->text(),
              QStringLiteral("Periood: 01.01.2026 kuni 31.12.2026"));
    EXPECT_EQ(child<QLabel>(sheet, QStringLiteral("lbVPeriood"))->text(),
              QStringLiteral("Võrdlusperiood: 01.01.2025 kuni 31.12.2025"));

    // A year of entries: the assets are there and the two sides agree.
    QTableWidget& grid = *child<QTableWidget>(sheet, QStringLiteral("StringGrid1"));
    // Column 0 holds the line number, 1 the text, 2 the amount of the period and 3 that of the
    // comparison period. A text that is not found gives -1, so each row is asserted before its
    // items are read.
    const int assets = rowOf(grid, QStringLiteral("Varad kokku"));
    const int sources = rowOf(grid, QStringLiteral("Kohustised ja omakapital kokku"));
    ASSERT_GE(assets, 0);
    ASSERT_GE(sources, 0);
    // Checked before the two sides are compared, as two blank cells would also be equal.
    EXPECT_FALSE(grid.item(assets, 2)->text().trimmed().isEmpty());
    EXPECT_EQ(grid.item(assets, 2)->text(), grid.item(sources, 2)->text());
    EXPECT_NE(grid.item(assets, 2)->text(), grid.item(assets, 3)->text()) << "2025 differs from 2026";
    EXPECT_TRUE(grid.item(assets, 2)->textAlignment() & Qt::AlignRight);
    const int profit = rowOf(grid, QStringLiteral("Aruandeaasta kasum"));
    ASSERT_GE(profit, 0);
    EXPECT_FALSE(grid.item(profit, 2)->text().trimmed().isEmpty());

    // The liabilities are grouped by account: a double click opens their rows.
    const int liabilities = rowOf(grid, QStringLiteral("Kohustised"));
    ASSERT_GE(liabilities, 0);
    // Cell rectangles and mouse events need a window that is laid out and on the screen, so the
    // double click waits until it is exposed.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    grid.setFocus();
    // The rectangle is in viewport coordinates, which is why the viewport gets the double click.
    const QRect cell = grid.visualItemRect(grid.item(liabilities, 1));
    doubleClick(grid.viewport(), cell.center());
    ASSERT_EQ(sheet->detailWindows().size(), 1u);
    zq::statements::TfmKujuAruVorm* detail = sheet->detailWindows().front();
    ASSERT_NE(detail, nullptr);
    EXPECT_GT(child<QTableWidget>(detail, QStringLiteral("StringGrid1"))->rowCount(), 1);
    // The detail grid names the line it belongs to in the title of column 1. The export further
    // down writes the same title above the detail rows.
    EXPECT_EQ(child<QTableWidget>(detail, QStringLiteral("StringGrid1"))->horizontalHeaderItem(1)->text(),
              QStringLiteral("Kohustised"));
    // The statement and its detail window are both children of the client area.
    EXPECT_EQ(resultWindows().size(), 2u);

    // A double click on an ungrouped line opens nothing.
    doubleClick(grid.viewport(), grid.visualItemRect(grid.item(assets, 1)).center());
    EXPECT_EQ(sheet->detailWindows().size(), 1u);

    // "Kopeeri lõikelauale": the statement's lines with every column under
    // the column titles, no detail rows.
    QAction* copy = sheet->findChild<QAction*>(QStringLiteral("Ekspordi1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Kopeeri lõikelauale"));
    using zq::util::CursorShape;
    const QList<CursorShape> busyThenBack{CursorShape::HourGlass, CursorShape::Default};
    // The length of the history so far; mid(cursors) then holds only the changes made by the next
    // call. With 6 earlier entries, mid(6) must be exactly hourglass and default.
    qsizetype cursors = dialogs.cursorHistory().size();
    copy->trigger();
    // The hourglass shows while the lines are written and goes with them.
    EXPECT_EQ(dialogs.cursorHistory().mid(cursors), busyThenBack);
    const QStringList copied =
        QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One line for the column titles and one for each grid row, so grid row r is found at index r
    // + 1. SkipEmptyParts drops the empty piece after the last line end, which would otherwise
    // count as a line.
    ASSERT_EQ(copied.size(), grid.rowCount() + 1);
    // The two leading tabs stand for the columns of the line number and the text, whose titles are
    // empty.
    EXPECT_EQ(copied.front(), QStringLiteral("\t\t31.12.2026\t31.12.2025"));
    // Only the first three fields are compared: line number, text and the period's amount, the
    // last taken from the grid so that no sum is fixed in the test.
    EXPECT_EQ(
        copied.at(assets + 1).split(u'\t').mid(0, 3),
        (QStringList{QStringLiteral("19"), QStringLiteral("Varad kokku"), grid.item(assets, 2)->text()}));

    // To a file with the detail rows: the liabilities' accounts follow their
    // line, with all sums under a header of their own.
    const QString file = folder.file(QStringLiteral("bilanss.txt"));
    sheet->Export(false, file, true, true, false);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a new file starts with the byte-order mark";
    // Decoding starts after the three bytes of the mark, so the first line holds nothing but its
    // own text.
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The line is searched for exactly as the clipboard had it, so both ways of export must write
    // a statement line alike.
    const qsizetype at = lines.indexOf(copied.at(liabilities + 1));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.at(at + 1).split(u'\t').value(1), QStringLiteral("Kohustised"));
    // The title line and the statement's lines, one header for the detail block, and its rows.
    // With 30 grid rows and 4 detail rows that is 31 + 1 + 4 = 36, so no other line may add rows
    // of its own.
    EXPECT_EQ(lines.size(),
              copied.size() + 1 + child<QTableWidget>(detail, QStringLiteral("StringGrid1"))->rowCount());
    cursors = dialogs.cursorHistory().size();
    // An empty file name ends in an error whose text is compared in full.
    EXPECT_EQ(ErrorOf([&] { sheet->Export(false, QString(), true, false, false); }),
              "Parameter 'DestFileName' must have value !");
    // A failed export puts the cursor back too.
    EXPECT_EQ(dialogs.cursorHistory().mid(cursors), busyThenBack);
    EXPECT_EQ(dialogs.screenCursor(), CursorShape::Default);

    // Closing the statement closes its detail windows.
    window->ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sheet->parentWidget()));
    // The statement widget sits inside a QMdiSubWindow, its parent; closing that wrapper takes
    // both out of the client area.
    qobject_cast<QMdiSubWindow*>(sheet->parentWidget())->close();
    // Objects given to deleteLater live until their DeferredDelete event is delivered. The test
    // body runs no event loop of its own, so the events are sent by hand before the windows are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(resultWindows().empty());
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// The period's end heads the amounts and the comparison period's the column
// beside them, which a run without a comparison period leaves out; the
// first row is the first line of the statement, not the dates.
TEST_F(StatementMenuTest, TheColumnsAreHeadedByTheirPeriodsAndTheComparisonShowsOnlyWhenAsked) {
    QAction* action = window->findMenuAction(QStringLiteral("Bilansid, kasumiaruanded, XBRL"));
    ASSERT_NE(action, nullptr);
    // Both passes use the same main window, first without and then with the comparison. Each has
    // to leave the client area empty, or the count of one window fails in the next pass.
    for (const bool withComparison : {false, true}) {
        compare = withComparison;
        {
            ModalDriver driver([this](QWidget* w) { answerDialogs(w, 0); });
            action->trigger();
        }
        ASSERT_EQ(resultWindows().size(), 1u) << dialogs.Messages().join(u'\n').toStdString();
        zq::statements::TfmKujuAruVorm* sheet = resultWindows().front();
        const QTableWidget& grid = *child<QTableWidget>(sheet, QStringLiteral("StringGrid1"));
        // The grid has four columns in both cases: the comparison column is hidden and not
        // removed, so the column numbers stay the same.
        ASSERT_EQ(grid.columnCount(), 4);
        EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QStringLiteral("31.12.2026"));
        EXPECT_FALSE(grid.isColumnHidden(2));
        EXPECT_EQ(grid.isColumnHidden(3), !withComparison) << withComparison;
        if (withComparison) {
            EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), QStringLiteral("31.12.2025"));
        }
        EXPECT_EQ(child<QLabel>(sheet, QStringLiteral("lbVPeriood"))->text().isEmpty(), !withComparison);
        // Hidden rows at the top are passed over to reach the first one the user sees; with rows 0
        // and 1 hidden, first becomes 2. If all were hidden it would equal rowCount(), which the
        // ASSERT below stops.
        int first = 0;
        while (first < grid.rowCount() && grid.isRowHidden(first))
            ++first;
        ASSERT_LT(first, grid.rowCount());
        EXPECT_EQ(grid.item(first, 1)->text(), QStringLiteral("VARAD"));
        // The period's end may stand in the column title only, so no visible row may repeat it
        // among the amounts. Column 3 is looked at even when it is hidden.
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (!grid.isRowHidden(r)) {
                for (int c = 2; c < grid.columnCount(); ++c)
                    EXPECT_NE(grid.item(r, c)->text(), QStringLiteral("31.12.2026")) << r << "," << c;
            }
        }
        // Closing alone can leave windows waiting for their deletion, so the pending deletes are
        // delivered before the next pass counts.
        window->ClientArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// Several runs share one window and one pair of counters. The expected numbers are therefore
// running totals: the refused date brings paramRuns to 1, and only the interactive run at the end
// brings chooserRuns to 1.
TEST_F(StatementMenuTest, ARunFromAListNeedsNoDialogUnlessItsValuesAreRefused) {
    // The entries are "NAME=value" texts. The run changes the list it is given, taking
    // "_SKIP_PARAMS_DIALOG" out, so each run below gets a list of its own.
    QStringList list{QStringLiteral("_SKIP_PARAMS_DIALOG=1"),
                     QStringLiteral("OMA_YLD=1"),
                     QStringLiteral("ARU_ID=961"),
                     QStringLiteral("edPerAlg=01.01.2026"),
                     QStringLiteral("edPerLopp=31.12.2026"),
                     QStringLiteral("ESITUS_VAL=EUR")};
    {
        // No dialog is expected, yet the driver is there: one that came would be answered and
        // counted instead of blocking the test.
        ModalDriver driver([this](QWidget* w) { answerDialogs(w, 0); });
        RunKujuAruCommand(*window, &list);
    }
    EXPECT_EQ(chooserRuns + paramRuns, 0);
    EXPECT_TRUE(resultWindows().empty()) << "the module stays in the value cache";
    EXPECT_FALSE(list.join(u'|').contains(QStringLiteral("_SKIP_PARAMS_DIALOG")));

    // After the company closed and opened again the runs go on in a new session.
    dm->CloseFirma();
    dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    ASSERT_TRUE(dm->isFirmaOpen());
    QStringList again{QStringLiteral("_SKIP_PARAMS_DIALOG=1"), QStringLiteral("OMA_YLD=1"),
                      QStringLiteral("ARU_ID=961"), QStringLiteral("edPerAlg=01.01.2026"),
                      QStringLiteral("edPerLopp=31.12.2026")};
    // ErrorOf turns the outcome into text, and a call that throws nothing gives "<no error>".
    EXPECT_EQ(ErrorOf([&] { RunKujuAruCommand(*window, &again); }), "<no error>");

    // A date that does not convert gives the dialog to the user.
    QStringList wrong{QStringLiteral("_SKIP_PARAMS_DIALOG=1"), QStringLiteral("OMA_YLD=1"),
                      QStringLiteral("ARU_ID=961"), QStringLiteral("edPerAlg=31.02.2026"),
                      QStringLiteral("edPerLopp=31.12.2026")};
    {
        ModalDriver driver([this](QWidget* w) { answerDialogs(w, 0); });
        RunKujuAruCommand(*window, &wrong);
    }
    // The list already names the statement, so only the parameters are asked for; answerDialogs
    // types valid dates over the refused one.
    EXPECT_EQ(paramRuns, 1);
    EXPECT_EQ(chooserRuns, 0);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("31.02.2026 ei ole sobiv kuupäev")});

    // A statement the company does not have is an error naming it.
    QStringList missing{QStringLiteral("_SKIP_PARAMS_DIALOG=1"), QStringLiteral("OMA_YLD=1"),
                        QStringLiteral("ARU_ID=999")};
    // The name in the message is made of "Oma", for the company's own statements, and the number
    // that was asked for.
    EXPECT_EQ(ErrorOf([&] { RunKujuAruCommand(*window, &missing); }), "Viga: ei leia aruannet 'Oma999'");

    // "_SKIP_PARAMS_DIALOG" 0 is an interactive run, restored from the list.
    QStringList interactive{QStringLiteral("_SKIP_PARAMS_DIALOG=0"), QStringLiteral("OMA_YLD=1"),
                            QStringLiteral("ARU_ID=961")};
    {
        ModalDriver driver([this](QWidget* w) { answerDialogs(w, 1); });
        RunKujuAruCommand(*window, &interactive);
    }
    EXPECT_EQ(chooserRuns, 1);
    // Only the interactive run leaves a window. The run with the refused date had its dialog
    // answered but was still a run from a list.
    ASSERT_EQ(resultWindows().size(), 1u);
    EXPECT_EQ(resultWindows().front()->windowTitle(), QStringLiteral("Kasumiaruanne"));
    const int check = rowOf(*child<QTableWidget>(resultWindows().front(), QStringLiteral("StringGrid1")),
                            QStringLiteral("Bilansi kontroll"));
    ASSERT_GE(check, 0) << "the check line refers to the balance sheet through the cache";
}

} // namespace

namespace {

// A run from a list without dialogs is published to the hub, which reads
// the statement until it lets the run go; that ends the run's value cache.
TEST_F(StatementMenuTest, ARunWithoutDialogsIsPublishedToTheHubUntilItIsReleased) {
    using zq::banking::DmEvent;
    using zq::banking::DsEvent;
    // Set up before the run, which publishes its objects to it.
    FakeHub fake;
    QStringList list{QStringLiteral("_SKIP_PARAMS_DIALOG=1"),
                     QStringLiteral("OMA_YLD=1"),
                     QStringLiteral("ARU_ID=960"),
                     QStringLiteral("edPerAlg=01.01.2026"),
                     QStringLiteral("edPerLopp=31.12.2026"),
                     QStringLiteral("ESITUS_VAL=EUR")};
    RunKujuAruCommand(*window, &list);
    EXPECT_TRUE(resultWindows().empty());
    // The counts are asserted first, because the fake's objects are reached by position
    // afterwards.
    ASSERT_EQ(fake.dms.size(), 1u);
    ASSERT_EQ(fake.dss.size(), 2u);
    // Raise gives back the calls that the event's handler made on the fake object, in their order:
    // the value first, then the result code 0.
    EXPECT_EQ(
        fake.Dm().Raise(int(DmEvent::GetFieldAsString), {QStringLiteral("AruNimi")}),
        (QStringList{QStringLiteral("SetResultAsString(Bilanss)"), QStringLiteral("SetResultCode(0)")}));
    // Locate moves the data set to the line "R20" and returns only a code. The next read takes its
    // text from that line, so the two calls cannot change places.
    EXPECT_EQ(fake.Ds(0).Raise(int(DsEvent::Locate), {QStringLiteral("ReaNr"), QStringLiteral("R20")}),
              QStringList{QStringLiteral("SetResultCode(0)")});
    EXPECT_EQ(
        fake.Ds(0).Raise(int(DsEvent::GetFieldAsString), {QStringLiteral("ReaString")}),
        (QStringList{QStringLiteral("SetResultAsString(Kohustised)"), QStringLiteral("SetResultCode(0)")}));
    // The shared pointer keeps the session alive for the test, so its host can still be asked
    // after the statement has been released.
    const std::shared_ptr<zq::statements::TKujuAruSession> session = KujuAruSessionOf(*window);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->host().running());
    fake.Dm().Raise(int(DmEvent::Vabasta));
    // Gives work queued by the release its turn before the end of the run is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(session->host().running());
    EXPECT_FALSE(fake.Dm().Advised()) << "the released statement is gone";
}

// Three rows cover the cases: 71 belongs to no chart, 72 to the company's chart and 73 to another
// one. The general list must show the first two and leave out the third.
TEST_F(StatementMenuTest, TheGeneralListHoldsTheStatementsOfTheCompanysChartAndOfEveryChart) {
    const QString chart = dm->KPLAAN_ID();
    ASSERT_FALSE(chart.isEmpty());
    // The parameter K is used by the second statement only; the other two have their chart written
    // in the text.
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, KPLAAN_ID) VALUES (71, 'Kõigile', NULL)"),
         QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, KPLAAN_ID, KEHTIV_ALATES) "
                        "VALUES (72, 'Oma kontoplaanile', :K, '2020-01-01')"),
         QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, KPLAAN_ID) VALUES (73, 'Teisele', 'X9')")},
        {{QStringLiteral("K"), chart}});
    // Created after the inserts, so that its queries see the new rows.
    zq::statements::TKujuAruLists lists(*static_cast<TdmZQMainData*>(dm.get()));
    ASSERT_NE(lists.yldSource(), nullptr);
    QStringList names;
    auto& yld = *lists.quYldAru;
    for (yld.first(); !yld.eof(); yld.next())
        names << yld.value(QStringLiteral("ARU_NIMI")).toString();
    EXPECT_TRUE(names.contains(QStringLiteral("Kõigile")));
    EXPECT_TRUE(names.contains(QStringLiteral("Oma kontoplaanile")));
    EXPECT_FALSE(names.contains(QStringLiteral("Teisele")));
    // The first argument picks the list, 0 for the general and 1 for the company's own, and the
    // second is the ARU_ID. 73 exists in the table but is not in the general list, so find gives
    // an empty optional for it.
    const std::optional<zq::statements::TKujuAruChoice> own = lists.find(0, 72);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->aruNimi, QStringLiteral("Oma kontoplaanile"));
    EXPECT_EQ(own->kehtivAlates, QDate(2020, 1, 1));
    EXPECT_FALSE(lists.find(0, 73));
    EXPECT_EQ(lists.find(1, 960)->aruNimi, QStringLiteral("Bilanss"));
}

} // namespace
