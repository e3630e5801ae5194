/*
 * Exercises two window base classes, the editable list TfmMDIListBaas and the grid report
 * TfmLihtAruBaas, through small descendants that supply SQL and hooks. The tests click and type on
 * child widgets looked up by name, then read the outcome from the dataset, its statement text or
 * the database. MdiListTest prepares three known rows, one shared transaction and scripted dialog
 * answers, and most report tests build on it; the last one opens the demo company instead.
 * Scripted answers and modal handlers must be in place before the action that raises the dialog,
 * and a window has to go before the transaction it reads through.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmlihtarubaas.h"
#include "ui/framework/fmmdilistbaas.h"

#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/mouse_events.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/txtprintexport.h"
#include "ui/lookup/otsija.h"
#include "ui/report/elements.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zq::db;
using namespace zq::util;
using namespace zq::ui;
using zq::test::whenModal;

using zq::test::clickTitle;
using zq::test::doubleClick;

namespace {

// The click goes to the viewport, not to the grid, because visualRect gives viewport coordinates;
// sent to the grid itself, it would land off by the headers. The window must already be shown and
// the cell scrolled into view, or the centre point lies outside the visible area.
void clickCell(QTableView* grid, int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
}

// The equity classes of the demo company as a list window: a name filter
// that rebuilds the statement, rows edited in place.
class TfmOmakapitList : public TfmMDIListBaas {
public:
    // The dataset is a child of the window and dies with it, but the transaction is only borrowed,
    // so it must outlive the window.
    TfmOmakapitList(TWindowServices& services, Transaction& tr)
        : TfmMDIListBaas(services) {
        setWindowTitle(QStringLiteral("Omakapitali klassid"));
        edNimi = new QLineEdit(panFilter);
        // The tag is the look-up kind of this edit: DoFilterSelection passes it on, and the broker
        // test expects the same 81 in the request it receives.
        edNimi->setProperty("tag", 81);
        // Index 0 puts the edit ahead of whatever the base already laid out in the filter panel.
        // The static_cast is unchecked, so it holds only while the base gives panFilter a
        // QHBoxLayout.
        static_cast<QHBoxLayout*>(panFilter->layout())->insertWidget(0, edNimi);
        // Keys typed in the edit pass through the base's handler first; this is the way by which
        // Return applies the filter in the tests.
        zq::ui::onKeyPress(edNimi, [this](QKeyEvent* key) { return UpdateFilterOnKeyDown(key); });
        quKlassid = new QueryDataSet(tr, statement(QString()), this);
        // The update and delete statements find the row by the OLD_ value of the code, that is, by
        // the key as it was read. The update writes the name alone, so a code is stored by an
        // insert and not changed afterwards.
        quKlassid->setUpdateSql(
            {QString(),
             QStringLiteral(
                 "INSERT INTO OMAKAPIT_KLASS (OMAKAPIT_KOOD, OMAKAPIT_NIMI) VALUES (:OMAKAPIT_KOOD, "
                 ":OMAKAPIT_NIMI)"),
             QStringLiteral("UPDATE OMAKAPIT_KLASS SET OMAKAPIT_NIMI = :OMAKAPIT_NIMI WHERE OMAKAPIT_KOOD = "
                            ":OLD_OMAKAPIT_KOOD"),
             QStringLiteral("DELETE FROM OMAKAPIT_KLASS WHERE OMAKAPIT_KOOD = :OLD_OMAKAPIT_KOOD")});
        // The dataset is attached last, when its select and update statements are both complete.
        MasterDataSource->setDataSet(quKlassid);
    }
    // An empty name gives the select without a WHERE clause. A name such as "osa" adds the
    // CONTAINING condition, whose value stays a parameter and is not pasted into the text. The
    // :NIMI parameter therefore exists only for a non-empty name, and ApplyFilter has to set it
    // under the same condition.
    static QString statement(const QString& name) {
        QString sql = QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI FROM OMAKAPIT_KLASS");
        if (!name.isEmpty())
            sql += QStringLiteral(" WHERE OMAKAPIT_NIMI CONTAINING :NIMI");
        return sql + QStringLiteral(" ORDER BY OMAKAPIT_KOOD");
    }
    // Returns true only when it has replaced the statement and opened the dataset itself. False
    // means nothing was touched here, either because the test turned filters off or because the
    // statement text is already the current one.
    bool ApplyFilter() override {
        if (!filters)
            return false;
        const QString sql = statement(edNimi->text());
        if (sql == quKlassid->sql())
            return false;
        quKlassid->setSql(sql);
        // Mirrors the condition in statement(): without a name there is no :NIMI to set. The value
        // must be in place before open(), which runs the statement.
        if (!edNimi->text().isEmpty())
            quKlassid->setParam(QStringLiteral("NIMI"), edNimi->text());
        quKlassid->open();
        return true;
    }
    // Logs the request and declines it. By returning false for a new document it lets the base
    // insert a row in the grid instead; the tests read the log to see whether the call came for a
    // new row (true) or an existing one (false).
    bool OpenDocument(bool isNew) override {
        opened << isNew;
        return false;
    }
    QLineEdit* edNimi;
    QueryDataSet* quKlassid;
    // Switched off to play a list without a filter of its own, so that ApplyFilter declines at
    // once.
    bool filters = true;
    QList<bool> opened;
};

// Gives each test a fresh database, a transaction and scripted user dialogs. The member order
// matters: members are destroyed in reverse, so the transaction goes before the database, and the
// database before the folder its files are kept in.
class MdiListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the settings file into the temporary folder before any window is built, so a run
        // neither depends on nor alters settings elsewhere; TearDown removes the variable again.
        qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8());
        db =
            zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
        // The demo rows are replaced by three known ones. Ordered by code they are AK, OK, RK, and
        // the names happen to sort the same way, so row numbers 0 to 2 and the counts in the tests
        // can be stated exactly.
        zq::test::execAsOwner(db,
                              {QStringLiteral("DELETE FROM OMAKAPIT_KLASS"),
                               QStringLiteral("INSERT INTO OMAKAPIT_KLASS VALUES ('AK', 'Aktsiakapital')"),
                               QStringLiteral("INSERT INTO OMAKAPIT_KLASS VALUES ('OK', 'Osakapital')"),
                               QStringLiteral("INSERT INTO OMAKAPIT_KLASS VALUES ('RK', 'Reservkapital')")});
        tr = std::make_unique<Transaction>(db);
    }
    // The window goes before the transaction, because its dataset works through it. Both the
    // timers and the window are held by QPointer, which turns null when the object has already
    // been deleted; deleting null does nothing, so a test may free its window earlier.
    void TearDown() override {
        for (const QPointer<QTimer>& t : timers)
            delete t.data();
        delete window.data();
        tr.reset();
        qunsetenv("ZQ_INI");
    }
    // The pointer is overwritten on each call, so a test that opens a second list must delete the
    // first one itself or TearDown will not reach it. The wait for exposure makes sure that mouse
    // events have a visible window to land in.
    TfmOmakapitList& open() {
        window = new TfmOmakapitList(set.services, *tr);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        return *window;
    }
    // Counts through the database and not through tr, so rows the list has posted show up here
    // only after tr is committed.
    int stored() {
        return zq::test::selectAsOwner(db, QStringLiteral("SELECT COUNT(*) FROM OMAKAPIT_KLASS")).toInt();
    }

    zq::test::TempFolder folder;
    Database db;
    std::unique_ptr<Transaction> tr;
    zq::test::WindowServicesSet set;
    ScriptedUserDialogs dialogs;
    // Must be declared after dialogs, which it refers to: members are built in this order and the
    // scope has to end first.
    UserDialogsScope scope{dialogs};
    QPointer<TfmOmakapitList> window;
    // Holds the timers that whenModal hands out, so that one which never met its dialog does not
    // outlive the test.
    QList<QPointer<QTimer>> timers;
};

TEST_F(MdiListTest, TheListOpensWithItsMenuAndButtonsFollowTheRowState) {
    TfmOmakapitList& w = open();
    // Watches the model through all the changes below. In Warning mode an inconsistency is logged
    // and does not fail the test by itself.
    QAbstractItemModelTester tester(w.GridModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_TRUE(w.quKlassid->isActive());
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("Trki1"))->text(),
              QStringLiteral("Nimekirja väljatrükk"));
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("Vaata1"))->text(),
              QStringLiteral("Nimekirja väljatrüki eelvaade"));
    EXPECT_EQ(zq::test::child<QAction>(w, QStringLiteral("Ekspordi1"))->text(),
              QStringLiteral("Nimekirja eksport"));
    EXPECT_EQ(zq::test::child<QMenu>(w, QStringLiteral("mnuPDF"))->title(), QStringLiteral("Nimekiri PDF"));
    EXPECT_FALSE(zq::test::child<QMenu>(w, QStringLiteral("mnuPDF"))->menuAction()->isVisible());
    EXPECT_FALSE(zq::test::child<QAction>(w, QStringLiteral("mnuAvaDokument"))->isVisible());
    // With rows present and nothing being edited, edit and delete are enabled while save and
    // cancel are not; the insert below swaps the two states.
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled() &&
                zq::test::child<QPushButton>(w, QStringLiteral("btKustuta"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta"))->isEnabled() ||
                 zq::test::child<QPushButton>(w, QStringLiteral("btCancel"))->isEnabled());
    // Lisa: the descendant opens no document, so a row is inserted in place.
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btLisa")), Qt::LeftButton);
    EXPECT_EQ(w.opened, QList<bool>{true});
    EXPECT_EQ(w.quKlassid->state(), DataSetState::Insert);
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta"))->isEnabled() &&
                zq::test::child<QPushButton>(w, QStringLiteral("btCancel"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled());
    w.quKlassid->setValue(QStringLiteral("OMAKAPIT_KOOD"), QStringLiteral("UK"));
    w.quKlassid->setValue(QStringLiteral("OMAKAPIT_NIMI"), QStringLiteral("Uus kapital"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta")), Qt::LeftButton);
    EXPECT_EQ(w.quKlassid->state(), DataSetState::Browse);
    // Makes the new row visible to stored() and keeps the transaction usable for the open list:
    // three seeded rows plus UK give 4.
    tr->commitRetaining();
    EXPECT_EQ(stored(), 4);
    // Kustuta asks first; No keeps the row.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kustutame kirje?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_EQ(w.quKlassid->recordCount(), 4);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame kirje?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_EQ(w.quKlassid->recordCount(), 3);
    // A filter that finds nothing: Muuda and Kustuta go grey.
    QTest::keyClicks(w.edNimi, QStringLiteral("Puudub"));
    // Return sends the text to ApplyFilter, which adds the name condition and reopens. No name
    // contains "Puudub", so the dataset ends up empty while remaining open.
    QTest::keyClick(w.edNimi, Qt::Key_Return);
    EXPECT_TRUE(w.quKlassid->isEmpty());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled() ||
                 zq::test::child<QPushButton>(w, QStringLiteral("btKustuta"))->isEnabled());
}

TEST_F(MdiListTest, TheNavigatorMovesThroughTheListRowsWithItsFourButtons) {
    using zq::db::TNavigateBtn;
    TfmOmakapitList& w = open();
    ASSERT_EQ(zq::test::child<zq::db::THDBNavigator>(w, QStringLiteral("dbnavMaster"))->dataSource(),
              zq::test::child<zq::db::DataSource>(w, QStringLiteral("MasterDataSource")));
    // The list has its own buttons for editing, so the navigator keeps just the four movement
    // buttons visible. The value streamed after the check names the button on failure.
    for (const TNavigateBtn b : {TNavigateBtn::nbInsert, TNavigateBtn::nbDelete, TNavigateBtn::nbEdit,
                                 TNavigateBtn::nbPost, TNavigateBtn::nbCancel, TNavigateBtn::nbRefresh})
        EXPECT_FALSE(
            zq::test::child<zq::db::THDBNavigator>(w, QStringLiteral("dbnavMaster"))->button(b)->isVisible())
            << int(b);
    struct Step {
        TNavigateBtn button;
        int row;
    };
    // The steps form one walk, each starting where the last one ended: from row 0 to 2, back to 1,
    // to 0, then to 1. The order also keeps the wanted button enabled, since Prior would be grey
    // if it were clicked on the first row.
    for (const Step s : {Step{TNavigateBtn::nbLast, 2}, Step{TNavigateBtn::nbPrior, 1},
                         Step{TNavigateBtn::nbFirst, 0}, Step{TNavigateBtn::nbNext, 1}}) {
        QToolButton* button =
            zq::test::child<zq::db::THDBNavigator>(w, QStringLiteral("dbnavMaster"))->button(s.button);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled()) << int(s.button);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(w.quKlassid->currentRow(), s.row) << int(s.button);
    }
    // On the first row the backward buttons go grey.
    QTest::mouseClick(zq::test::child<zq::db::THDBNavigator>(w, QStringLiteral("dbnavMaster"))
                          ->button(TNavigateBtn::nbFirst),
                      Qt::LeftButton);
    EXPECT_FALSE(zq::test::child<zq::db::THDBNavigator>(w, QStringLiteral("dbnavMaster"))
                     ->button(TNavigateBtn::nbPrior)
                     ->isEnabled());
    EXPECT_TRUE(zq::test::child<zq::db::THDBNavigator>(w, QStringLiteral("dbnavMaster"))
                    ->button(TNavigateBtn::nbNext)
                    ->isEnabled());
}

TEST_F(MdiListTest, ClosingAsksOnlyAboutPendingEdits) {
    TfmOmakapitList& w = open();
    // A guarded pointer, so the end of the test can see whether the window was really deleted.
    QPointer<TfmOmakapitList> alive(&w);
    // A pending edit: Cancel keeps the window and the edit.
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::LeftButton);
    ASSERT_EQ(w.quKlassid->state(), DataSetState::Edit);
    // The expected text is given along with the answer, and must be queued before close(), which
    // asks the question while it runs.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kas salvestada"));
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.quKlassid->state(), DataSetState::Edit);
    // No cancels it and closes.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas salvestada"));
    EXPECT_TRUE(w.close());
    // The window is closed but not yet deleted, because its deletion is deferred; that is why w
    // may still be read here.
    EXPECT_EQ(w.quKlassid->state(), DataSetState::Browse);
    // Two closes with a pending edit have asked twice. The count must stay at 2 after the quiet
    // window closes, which shows that it asked nothing.
    EXPECT_EQ(dialogs.Questions().size(), 2);
    // Without edits nothing is asked.
    QPointer<TfmOmakapitList> quiet = new TfmOmakapitList(set.services, *tr);
    quiet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quiet.data()));
    EXPECT_TRUE(quiet->close());
    EXPECT_EQ(dialogs.Questions().size(), 2);
    // No event loop runs in the test to carry out deferred deletions, so they are sent by hand.
    // From here on w is a dangling reference and only the guarded pointers may be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()); // a closed list is freed
    EXPECT_TRUE(quiet.isNull());
}

TEST_F(MdiListTest, ATitleClickSortsThroughTheProgramsFilterStatesWhenTheServicesGiveThem) {
    // Without the program's states the window keeps its own.
    {
        TfmOmakapitList& own = open();
        TMySQLDataSetFilters& mine = own.dataSetFilters();
        // Two calls must return the same object, as sort states kept in it would otherwise be lost
        // between clicks.
        EXPECT_EQ(&own.dataSetFilters(), &mine);
        // open() below overwrites the fixture's pointer, so the first window is freed here.
        delete window.data();
    }
    TMySQLDataSetFilters program;
    // Set before the window is opened, so that the list finds the shared states from the start.
    set.services.DataSetFilters = &program;
    TfmOmakapitList& w = open();
    EXPECT_EQ(&w.dataSetFilters(), &program);
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 1);
    // The state is looked up by dataset, so the click on the list must have left its entry in the
    // shared object.
    const TMySQLDataSetFilter& state = program.GetDataSetFilter(*w.quKlassid);
    EXPECT_TRUE(state.InitialSaved);
    EXPECT_FALSE(state.SortField.isEmpty());
    EXPECT_TRUE(w.quKlassid->sql().contains(QStringLiteral("ORDER BY"))) << w.quKlassid->sql().toStdString();
    delete window.data(); // before the states it used
}

TEST_F(MdiListTest, AMovedColumnSkipsOneTitleClickAndADoubleClickEditsNothing) {
    TfmOmakapitList& w = open();
    // A column dragged to a new place: the title click that ends the drag
    // does not sort; the next click does.
    zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->horizontalHeader()->moveSection(1, 0);
    // The handler is called directly to play the title click that ends a drag. Moving a section
    // changes only its visual place; the logical index of the name column is still 1.
    w.DBGrid1TitleClick(1);
    EXPECT_FALSE(w.quKlassid->sql().contains(QStringLiteral("ORDER BY 2")));
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")),
               1); // the name column, now shown first
    // The sort is written as the column's position in the select list, counted from one: logical
    // column 1 becomes ORDER BY 2.
    EXPECT_TRUE(w.quKlassid->sql().trimmed().endsWith(QStringLiteral("ORDER BY 2")))
        << w.quKlassid->sql().toStdString();
    w.quKlassid->first();
    EXPECT_EQ(w.quKlassid->value(QStringLiteral("OMAKAPIT_NIMI")).toString(),
              QStringLiteral("Aktsiakapital"));
    // A second click on the same title reverses the order, so the last name alphabetically comes
    // to the front.
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 1);
    EXPECT_EQ(w.quKlassid->value(QStringLiteral("OMAKAPIT_NIMI")).toString(),
              QStringLiteral("Reservkapital"));
    doubleClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->viewport(),
                zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))
                    ->visualRect(w.GridModel()->index(0, 0))
                    .center());
    // The double click asked for the existing document (false). Although OpenDocument declined,
    // the row did not go into edit, unlike the insert button, which falls back to the grid.
    EXPECT_EQ(w.opened, QList<bool>{false});
    EXPECT_EQ(w.quKlassid->state(), DataSetState::Browse);
}

TEST_F(MdiListTest, RefreshWithoutAFilterReopensAndTheLookupButtonAsksTheBroker) {
    TfmOmakapitList& w = open();
    // ApplyFilter now returns false without opening anything, so the fourth row can appear only if
    // the button reopens the dataset itself.
    w.filters = false;
    zq::test::execAsOwner(db, {QStringLiteral("INSERT INTO OMAKAPIT_KLASS VALUES ('ZK', 'Muu kapital')")});
    tr->commitRetaining(); // a new snapshot for the next read
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_EQ(w.quKlassid->recordCount(), 4);
    // The filter edit's look-up: the broker's picker of the edit's kind.
    zq::ledger::TdmZQMainData mainData(nullptr, zq::ledger::TZQProgram::Finance);
    zq::lookup::TdmOtsija broker(mainData);
    // The services hold a bare pointer to a local broker. It is cleared at the end of the test
    // because the window lives on until TearDown, after the broker is gone.
    set.services.dmOtsija = &broker;
    zq::ui::LookupRequest asked;
    // The picker has two results: the returned code goes into the edit's text, and the name
    // written to the request becomes its tooltip. The request is copied first, so the checks below
    // see it as it arrived.
    broker.setPicker(QStringLiteral("PickOmaKapitKlass"), [&](zq::ui::LookupRequest& r, const QString&) {
        asked = r;
        r.name = QStringLiteral("Osakapital");
        return QStringLiteral("OK");
    });
    w.edNimi->setText(QStringLiteral("osa"));
    w.DoFilterSelection(w.edNimi);
    EXPECT_EQ(asked.kind, 81);
    EXPECT_EQ(asked.searchText, QStringLiteral("osa"));
    // The look-up must read in the list's own transaction, so that it sees the same data as the
    // list.
    EXPECT_EQ(asked.transaction, tr.get());
    EXPECT_EQ(w.edNimi->text(), QStringLiteral("OK"));
    EXPECT_EQ(w.edNimi->toolTip(), QStringLiteral("Osakapital"));
    set.services.dmOtsija = nullptr;
}

// --- the simple grid report ---------------------------------------------------------------

class TfmKontodAruanne : public TfmLihtAruBaas {
public:
    // Hands the query the fixture's transaction in place of one of the window's own, which the
    // last test covers.
    TfmKontodAruanne(TWindowServices& services, Transaction& tr)
        : TfmLihtAruBaas(services) {
        setWindowTitle(QStringLiteral("Kontode aruanne"));
        quAruanne->setTransaction(&tr);
    }
    // Called for each run, so the list is cleared before it is filled. The union variant ends
    // without ORDER BY, and its second half takes in one fixed account whatever its type.
    void BuildReportSQL(QStringList& lines) override {
        lines.clear();
        lines << QStringLiteral("SELECT KONTO_NR, KONTO_NIMI, KT_KOOD FROM KONTOPLAAN");
        lines << QStringLiteral("WHERE KT_KOOD = :KT_KOOD");
        if (union_)
            lines << QStringLiteral(
                "UNION SELECT KONTO_NR, KONTO_NIMI, KT_KOOD FROM KONTOPLAAN WHERE KONTO_NR = '5000'");
        else
            lines << QStringLiteral("ORDER BY KONTO_NR");
    }
    void SetReportParams() override { quAruanne->setParam(QStringLiteral("KT_KOOD"), QStringLiteral("AKT")); }
    // The permission the base asks for before it sorts. It starts as false to match the base's
    // behaviour and is turned on by the tests.
    bool CanSortBy(QTableView*, Field*) override { return sorts; }
    bool sorts = false;
    bool union_ = false;
};

class GridReportTest : public MdiListTest {};

TEST_F(GridReportTest, TheReportRunsItsStatementAndSortsOnlyWhereAllowed) {
    // The window lives on the stack, so it is destroyed at the end of the test body, before
    // TearDown drops the transaction.
    TfmKontodAruanne w(set.services, *tr);
    for (const char* line : {"Konto tüüp: AKT", "Kuupäev: 31.12.2025", "Valuuta: EUR"})
        zq::test::child<QListWidget>(w, QStringLiteral("lbAruParams"))->addItem(QString::fromUtf8(line));
    w.RunReport();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))
                  ->value(QStringLiteral("KONTO_NR"))
                  .toString(),
              QStringLiteral("1000"));
    EXPECT_EQ(w.paramsText(), QStringLiteral("Konto tüüp: AKT & Kuupäev: 31.12.2025 & Valuuta: EUR"));
    EXPECT_EQ(w.GetDokTyyp(), QStringLiteral(" ARUANNE"));
    EXPECT_FALSE(w.AskCopiesOnPrint());
    EXPECT_EQ(w.GetReportTitle(), QStringLiteral("Kontode aruanne"));
    // Kept to prove that a click on a title changes nothing while sorting is refused.
    const QString designed = zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->sql();
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 1);
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->sql(),
              designed); // the base allows no sort
    w.sorts = true;
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 1);
    // The sort replaces the ORDER BY KONTO_NR of the statement. A plain select is sorted by field
    // name, whereas the union below is sorted by position.
    EXPECT_TRUE(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))
                    ->sql()
                    .trimmed()
                    .endsWith(QStringLiteral("ORDER BY KONTO_NIMI")))
        << zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->sql().toStdString();
    // F5 reads again with the same statement.
    const QString sorted = zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->sql();
    zq::test::child<QAction>(w, QStringLiteral("Vrskenda1"))->trigger();
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->sql(), sorted);
    EXPECT_TRUE(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->isActive());
    // A union sorts by column number.
    w.union_ = true;
    // Running again rebuilds the statement from BuildReportSQL, so the earlier sort is gone and
    // the union is sorted from a clean text.
    w.RunReport();
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 1);
    EXPECT_TRUE(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))
                    ->sql()
                    .trimmed()
                    .endsWith(QStringLiteral("ORDER BY 2")))
        << zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->sql().toStdString();
    // A null end date drops the upper bound, so a range open at the end becomes a single
    // comparison with the start date, written day first.
    EXPECT_EQ(TfmLihtAruBaas::RangeCondition(QStringLiteral("K.KUUP"), false, QDate(2025, 1, 1), QDate()),
              QStringLiteral("K.KUUP>='01.01.2025'"));
}

TEST_F(GridReportTest, AMemoryReportReversesOnTheSecondClickAndTypingSearches) {
    TfmKontodAruanne w(set.services, *tr);
    w.sorts = true;
    MemDataSet rows;
    rows.addField(QStringLiteral("NIMI"), FieldType::VarChar, 20);
    rows.addField(QStringLiteral("SUMMA"), FieldType::Integer);
    rows.addField(QStringLiteral("MARKUS"), FieldType::TextBlob);
    rows.open();
    // The rows are added out of order in both columns, so no sort can pass by leaving them as they
    // are. MARKUS stays unset; the column is there as the memo that typing must not search.
    for (const auto& [nimi, summa] : {std::pair{"Õun", 3}, std::pair{"Banaan", 1}, std::pair{"Apelsin", 2}}) {
        rows.append();
        rows.setValue(QStringLiteral("NIMI"), QString::fromUtf8(nimi));
        rows.setValue(QStringLiteral("SUMMA"), summa);
        rows.post();
    }
    int scrolled = 0;
    rows.afterScroll = [&](DataSet&) { ++scrolled; };
    // Replaces the query behind the grid with a dataset in memory. RunReport is never called here,
    // so sorting has no statement to rewrite and must reorder the rows themselves.
    zq::test::child<zq::db::DataSource>(w, QStringLiteral("dsAruanne"))->setDataSet(&rows);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 0);
    EXPECT_EQ(rows.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Apelsin"));
    const int afterFirst = scrolled;
    // Sorting must also announce the new current row through afterScroll, so that whatever follows
    // the row is brought up to date.
    EXPECT_GT(afterFirst, 0);
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 0);
    EXPECT_EQ(rows.value(QStringLiteral("NIMI")).toString(), QString::fromUtf8("Õun"));
    clickTitle(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 1);
    EXPECT_EQ(rows.value(QStringLiteral("SUMMA")).toInt(), 1); // another column: ascending
    // A letter on the name column opens the search with it; a memo column does not.
    clickCell(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 0, 0);
    QString typed;
    // Must be set up before the key is pressed: the search dialog is modal and keyClick does not
    // return until it closes. The handler reads the text the dialog was opened with, then Return
    // accepts it.
    timers << whenModal([&](QWidget* dlg) {
        auto* search = qobject_cast<TfQuickSearch*>(dlg);
        ASSERT_NE(search, nullptr);
        typed = zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1"))->text();
        QTest::keyClick(zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1")), Qt::Key_Return);
    });
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 'b');
    EXPECT_EQ(typed, QStringLiteral("b"));
    EXPECT_EQ(rows.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Banaan"));
    // Column 2 is the memo. The cell is clicked first because the current column decides whether a
    // letter starts a search; here no dialog may open and the row must stay on Banaan.
    clickCell(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 0, 2);
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), 'a');
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(rows.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Banaan"));
}

TEST_F(GridReportTest, ThePrintHeaderRepeatsTheParameterLines) {
    TfmKontodAruanne w(set.services, *tr);
    for (const char* line : {"Esimene", "Teine", "Kolmas"})
        zq::test::child<QListWidget>(w, QStringLiteral("lbAruParams"))->addItem(QString::fromLatin1(line));
    w.RunReport();
    // BuildTableReport shows its setup dialog modally, so the handler that fills it in and presses
    // OK has to be waiting beforehand.
    timers << whenModal([](QWidget* dlg) {
        auto* setup = qobject_cast<TfmTxtPrintExportSetup*>(dlg);
        ASSERT_NE(setup, nullptr);
        for (int i = 0;
             i < zq::test::child<zq::ui::TExportColumnListBox>(*setup, QStringLiteral("lbColumns"))->count();
             ++i) {
            // Ticks just the items a user could tick, so that every selectable column is in the
            // report; other entries in the list keep their state.
            if (zq::test::child<zq::ui::TExportColumnListBox>(*setup, QStringLiteral("lbColumns"))
                    ->item(i)
                    ->flags()
                    .testFlag(Qt::ItemIsUserCheckable))
                zq::test::child<zq::ui::TExportColumnListBox>(*setup, QStringLiteral("lbColumns"))
                    ->item(i)
                    ->setCheckState(Qt::Checked);
        }
        QTest::mouseClick(zq::test::child<QPushButton>(*setup, QStringLiteral("btOk")), Qt::LeftButton);
    });
    const std::unique_ptr<TfmSimpleDynQReport> report = w.BuildTableReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->qrlAruParams->caption(), QStringLiteral("Esimene & Teine & Kolmas"));
    EXPECT_EQ(report->QuickRep1.title(), QStringLiteral("Kontode aruanne"));
}

// A report window on the open company reads in a read-only transaction of
// its own: the first run starts it, the close of the window ends it.
class TfmOmaKontodAruanne : public TfmLihtAruBaas {
public:
    // Sets no transaction, so the base has to provide one; this is what separates it from
    // TfmKontodAruanne.
    explicit TfmOmaKontodAruanne(TWindowServices& services)
        : TfmLihtAruBaas(services) {}
    // The assignment replaces the whole list, so no clear is needed when the report runs again.
    void BuildReportSQL(QStringList& lines) override {
        lines = {QStringLiteral("SELECT KONTO_NR, KONTO_NIMI FROM KONTOPLAAN ORDER BY KONTO_NR")};
    }
};

class CompanyGridReportTest : public zq::test::MainDataTest {};

TEST_F(CompanyGridReportTest, TheReportReadsInATransactionOfItsOwnThatTheCloseEnds) {
    openDemo();
    zq::test::WindowServicesSet set;
    // Set before the window is built, because its query is expected to have a transaction as soon
    // as the constructor is done.
    set.services.dmMainData = dm.get();
    QPointer<TfmOmaKontodAruanne> w = new TfmOmaKontodAruanne(set.services);
    auto* query = zq::test::child<QueryDataSet>(*w, QStringLiteral("quAruanne"));
    Transaction* reading = query->transaction();
    ASSERT_NE(reading, nullptr);
    // The reading transaction must not be the company's main one, or closing the report would end
    // the work of others in it.
    EXPECT_NE(reading, &dm->trBaasAndmed());
    EXPECT_FALSE(reading->isActive()) << "nothing is read before the report runs";
    w->RunReport();
    EXPECT_TRUE(reading->isActive());
    EXPECT_FALSE(query->isEmpty());
    w->RefreshData();
    EXPECT_TRUE(reading->isActive()) << "a refresh reads on in the same transaction";
    w->show();
    w->close();
    // The query and its transaction are looked at between close() and the deferred deletion, while
    // the window still exists; after the next statement neither pointer may be used.
    EXPECT_FALSE(query->isActive());
    EXPECT_FALSE(reading->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the closed window frees itself";
}

} // namespace
