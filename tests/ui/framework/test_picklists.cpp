/*
 * Opens the pick lists, the code-and-name edit list and the quick search over real and in-memory
 * data sets, drives them with simulated keys and clicks, and checks the chosen key and name, the
 * rewritten SQL, the stored rows and the restored window size. The fixture builds a database and a
 * transaction for each test; the chart query made from them is shared by the windows and the
 * checks, so its current row tells where a window has moved. A dialog that runs modally is worked
 * by a step queued beforehand, because the key or click that opens it returns only once the dialog
 * is closed.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmlihteditlist.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/fquicksearch.h"

#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/mouse_events.h"
#include "tests/support/window_services.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::db;
using namespace zq::util;
using namespace zq::ui;
using zq::test::whenModal;

using zq::test::clickTitle;
using zq::test::doubleClick;

namespace {

// Makes the dialog the active window, so that Tab moves the focus in it.
void activate(QWidget* dialog) {
    // This is only a request to the window system, which may grant it late or not at all. The next
    // call changes the active window inside Qt, so that focusWidget can be relied on straight
    // afterwards.
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
}

// visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
// grid itself. The cell has to be scrolled into view, or the point falls outside the widget.
void clickCell(QTableView* grid, int row, int column) {
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// The demo company's chart of accounts, read as a user of the lists would.
class PickListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings path lies in this test's own folder. TearDown unsets it while the folder
        // still exists, so no later test inherits a path to a deleted file.
        qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8());
        // The separator checks rest on this: Estonian writes a decimal comma and dots between the
        // parts of a date. The default locale belongs to the whole process, which is why TearDown
        // sets it to C again.
        QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
        db =
            zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
        // accounts() dereferences this transaction, so it can be called only after SetUp has run.
        tr = std::make_unique<Transaction>(db);
    }
    void TearDown() override {
        // A timer that is already gone has turned its QPointer null, and deleting null does
        // nothing. One still waiting must go now, because its step captures locals of the finished
        // test by reference.
        for (const QPointer<QTimer>& t : timers)
            delete t.data();
        // The order matters: the data set was built on the transaction, and the transaction on the
        // database, which goes last with the other members.
        chart.reset();
        tr.reset();
        QLocale::setDefault(QLocale::c());
        qunsetenv("ZQ_INI");
    }
    // The data set is handed over unopened, and the list opens it. A second call destroys the
    // earlier data set, so no list or reference over that one may be in use by then.
    QueryDataSet&
    accounts(const QString& sql = QStringLiteral(
                 "SELECT KONTO_NR, KONTO_NIMI, KONTO_NIMI2 FROM KONTOPLAAN ORDER BY KONTO_NR")) {
        chart = std::make_unique<QueryDataSet>(*tr, sql);
        return *chart;
    }
    // Call this before the key or click that opens the dialog. Called afterwards it would come too
    // late, since that key or click is still waiting for the dialog to close.
    void modal(std::function<void(QWidget*)> step) { timers << whenModal(std::move(step)); }
    // Reads the row the data set stands on, which is how the tests see what a list or a search has
    // located. It needs an earlier call of accounts(), because chart is null until then.
    QString currentAccount() const { return chart->value(QStringLiteral("KONTO_NR")).toString(); }

    // Members are destroyed from the last to the first, so the folder outlives the database whose
    // files it holds.
    zq::test::TempFolder folder;
    Database db;
    std::unique_ptr<Transaction> tr;
    std::unique_ptr<QueryDataSet> chart;
    zq::test::WindowServicesSet set;
    ScriptedUserDialogs dialogs;
    // Declared after the dialogs it is built from, so it ends before they do.
    UserDialogsScope scope{dialogs};
    QList<QPointer<QTimer>> timers;
};

// Walks the whole way of a choice: the list starts on account 2000, typing "kau" in the name
// column moves it to 1400, and Return hands back that row's key and name.
TEST_F(PickListTest, TypingSearchesTheColumnAndEnterChoosesTheRow) {
    TfmLihtValikuList list(set.services, nullptr, &accounts(), QStringLiteral("Kontod"),
                           QStringLiteral("KONTO_NR"), QStringLiteral("KONTO_NIMI"), QStringLiteral("2000"),
                           true, QString());
    // Watches the model's indexes and signals for the rest of the test. In Warning mode a broken
    // rule is written to the log and does not stop the test.
    QAbstractItemModelTester tester(list.GridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_TRUE(chart->isActive()); // opened by the list
    EXPECT_EQ(currentAccount(), QStringLiteral("2000"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Kontod"));
    // A child counts as visible only once its window is shown, so the visibility checks have to
    // follow the wait above.
    EXPECT_FALSE(zq::test::child<QFrame>(list, QStringLiteral("Panel1"))->isVisible());
    EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btPrint"))->isVisible() &&
                zq::test::child<QPushButton>(list, QStringLiteral("btEkspordi"))->isVisible());
    // Hidden buttons are left out; a button the user can see must carry a caption, and the object
    // name tells which one failed.
    for (const QPushButton* b : list.findChildren<QPushButton*>())
        if (b->isVisible()) {
            EXPECT_FALSE(b->text().trimmed().isEmpty()) << b->objectName().toStdString();
        }
    // The search works on the current column, so the click picks the name column. Clicking in the
    // current row keeps the list on 2000, which makes the later move to 1400 visible.
    clickCell(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), chart->currentRow(),
              1); // the name column
    QString firstText, title, afterKau, afterClear;
    // Runs while the key press further down is still being handled. A failed ASSERT here leaves
    // only this step and not the test, so the findings are copied to strings and compared after
    // the dialog has closed.
    modal([&](QWidget* w) {
        auto* search = qobject_cast<TfQuickSearch*>(w);
        ASSERT_NE(search, nullptr);
        firstText = zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1"))->text();
        title = search->windowTitle();
        // The "k" that opened the search is already in the edit, so these two letters make it
        // "kau".
        QTest::keyClicks(zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1")), QStringLiteral("au"));
        // Joins the row and the text in one string, so a single comparison shows both that the
        // list moved and what was typed.
        afterKau =
            currentAccount() + u'/' + zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1"))->text();
        zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1"))->selectAll();
        QTest::keyClick(zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1")), Qt::Key_Delete);
        afterClear = currentAccount();
        // Escape closes the search, which lets the key press that opened it return. The list stays
        // on the row that was found.
        QTest::keyClick(zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1")), Qt::Key_Escape);
    });
    // The key goes to the grid, not to an edit: the grid itself has to open the search and pass
    // the letter on.
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 'k');
    EXPECT_EQ(firstText, QStringLiteral("k"));
    EXPECT_EQ(title, QStringLiteral("Konto nimi"));  // the column's caption, never its name
    EXPECT_EQ(afterKau, QStringLiteral("1400/kau")); // "Kaubad"
    EXPECT_EQ(afterClear, QStringLiteral("1400"));   // an empty text moves nothing
    // With the search gone, Return in the grid accepts the current row, so the result is the one
    // the search found.
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.ResultKey, QStringLiteral("1400"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Kaubad"));
}

TEST_F(PickListTest, ALocateThatFindsNothingLeavesTheFirstRowAndARowWithoutKeyIsNoChoice) {
    MemDataSet rows;
    rows.addField(QStringLiteral("KOOD"), FieldType::VarChar, 10);
    rows.addField(QStringLiteral("NIMI"), FieldType::VarChar, 20);
    rows.open();
    // The second row has a name but an empty code. It can be shown and selected, yet it has no key
    // to hand back.
    for (const auto& [kood, nimi] : {std::pair{"A", "Esimene"}, std::pair{"", "Koodita"}}) {
        rows.append();
        rows.setValue(QStringLiteral("KOOD"), QString::fromLatin1(kood));
        rows.setValue(QStringLiteral("NIMI"), QString::fromLatin1(nimi));
        rows.post();
    }
    // The start value is in neither row, and the window has to cope with that from the beginning.
    TfmLihtValikuList list(set.services, nullptr, &rows, QStringLiteral("Valik"), QStringLiteral("KOOD"),
                           QStringLiteral("NIMI"), QStringLiteral("puudub"), true, QString());
    EXPECT_FALSE(list.LocateValue(QStringLiteral("puudub")));
    rows.first();
    // " a " finds the code "A", so blanks around the value and the case of letters make no
    // difference.
    EXPECT_TRUE(list.LocateValue(QStringLiteral(" a ")));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Row 1 is the one with the empty code, so the Return that follows must neither close the list
    // nor set a key.
    clickCell(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 1, 0);
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    EXPECT_TRUE(list.isVisible()); // silently kept open
    EXPECT_TRUE(list.ResultKey.isEmpty());
    // A double click chooses as Return does. Row 0 has the code "A", so this time the list closes
    // with a result. The point is again taken in viewport coordinates.
    doubleClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->viewport(),
                zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))
                    ->visualRect(list.GridModel()->index(0, 1))
                    .center());
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.ResultKey, QStringLiteral("A"));
}

TEST_F(PickListTest, TitleClicksSortByTheStatementAndAlternate) {
    QueryDataSet& q = accounts();
    // The fields are declared by hand because the calculated one is not in the SELECT. Their order
    // gives the grid columns: number 0, name 1, second name 2, length 3.
    q.addField(QStringLiteral("KONTO_NR"), FieldType::VarChar, 10);
    q.addField(QStringLiteral("KONTO_NIMI"), FieldType::VarChar, 150);
    q.addField(QStringLiteral("KONTO_NIMI2"), FieldType::VarChar, 150);
    q.addField(QStringLiteral("PIKKUS"), FieldType::Integer, 0, FieldKind::Calculated);
    // Gives the length of the name, so "Kassa" shows 5. The value exists only in the data set and
    // the server cannot sort by it.
    q.onCalcFields = [](DataSet& ds) {
        ds.setValue(QStringLiteral("PIKKUS"), ds.value(QStringLiteral("KONTO_NIMI")).toString().size());
    };
    TfmLihtValikuList list(set.services, nullptr, &q, QStringLiteral("Kontod"), QStringLiteral("KONTO_NR"),
                           QStringLiteral("KONTO_NIMI"), QString(), false, QString());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The statement began with ORDER BY KONTO_NR; the click on the name title must put the new
    // clause in place of the old one.
    clickTitle(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 1);
    EXPECT_TRUE(q.sql().trimmed().endsWith(QStringLiteral("\nORDER BY KONTO_NIMI"))) << q.sql().toStdString();
    // Goes to the top explicitly, so the check reads the first row of the new order whatever row
    // was current.
    q.first();
    EXPECT_EQ(q.value(QStringLiteral("KONTO_NIMI")).toString(), QStringLiteral("Arveldusarve"));
    // A second click on the same title turns the order round.
    clickTitle(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 1);
    EXPECT_TRUE(q.sql().trimmed().endsWith(QStringLiteral("ORDER BY KONTO_NIMI DESC")));
    // Counts the clauses, because an appended second ORDER BY would also pass the endsWith check
    // but make the statement invalid.
    EXPECT_EQ(q.sql().count(QStringLiteral("ORDER BY")), 1);
    // Kept for comparison: a click on the calculated column must leave the statement exactly as it
    // is, including the DESC.
    const QString sorted = q.sql();
    clickTitle(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 3); // the calculated column
    EXPECT_EQ(q.sql(), sorted);
    // Ctrl+A sorts by the selected column, whatever else is held.
    clickCell(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 0, 0);
    // Shift is held as well, to show that an extra modifier does not spoil the shortcut. The cell
    // clicked before lies in column 0, hence KONTO_NR.
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_A,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(q.sql().trimmed().endsWith(QStringLiteral("ORDER BY KONTO_NR")));
    // With sorting off the title does nothing.
    list.SortEnabled = false;
    // With sorting on, this click would order by KONTO_NIMI; the clause left by the shortcut has
    // to stay.
    clickTitle(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 1);
    EXPECT_TRUE(q.sql().trimmed().endsWith(QStringLiteral("ORDER BY KONTO_NR")));
}

TEST_F(PickListTest, AUnionSortsByColumnNumber) {
    // The rows of a union have no single source table, so its ORDER BY names a result column by
    // position. There is no clause to replace here, so one has to be added after the second
    // SELECT.
    QueryDataSet& q = accounts(
        QStringLiteral("SELECT KONTO_NR, KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR < '2000'\n"
                       "UNION SELECT KONTO_NR, KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR >= '5000'"));
    TfmLihtValikuList list(set.services, nullptr, &q, QStringLiteral("Kontod"), QStringLiteral("KONTO_NR"),
                           QStringLiteral("KONTO_NIMI"), QString(), false, QString());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Grid columns count from 0 and SQL positions from 1, so title 1 becomes ORDER BY 2.
    clickTitle(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 1);
    EXPECT_TRUE(q.sql().trimmed().endsWith(QStringLiteral("\nORDER BY 2"))) << q.sql().toStdString();
    EXPECT_EQ(q.value(QStringLiteral("KONTO_NIMI")).toString(), QStringLiteral("Arveldusarve"));
}

TEST(QuickSearchRule, WhichKeysOpenTheSearch) {
    MemDataSet ds;
    // One field for each kind the rule tells apart. The data set is never opened, since the rule
    // looks at the field and not at its value.
    ds.addField(QStringLiteral("T"), FieldType::VarChar, 10);
    ds.addField(QStringLiteral("B"), FieldType::Boolean);
    ds.addField(QStringLiteral("M"), FieldType::TextBlob);
    ds.addField(QStringLiteral("I"), FieldType::Integer);
    ds.addField(QStringLiteral("N"), FieldType::Numeric);
    ds.addField(QStringLiteral("C"), FieldType::VarChar, 10, FieldKind::Calculated);
    ds.addField(QStringLiteral("L"), FieldType::VarChar, 10, FieldKind::Lookup);
    ds.addField(QStringLiteral("D"), FieldType::Date);
    // A letter on a date column opens the search too: a chooser's grid must
    // take it before the dialog's accelerators do.
    const std::tuple<const char*, char16_t, bool> cases[] = {
        {"T", u'a', true},  {"T", u' ', true}, {"T", u'\x1f', false}, {"B", u'a', false}, {"M", u'a', false},
        {"I", u'a', false}, {"I", u'5', true}, {"N", u',', true},     {"N", u'x', false}, {"C", u'a', true},
        {"L", u'a', false}, {"D", u'o', true}, {"D", u'1', true},
    };
    // The cases sit on the borders: on text a blank (32) opens the search and the control
    // character 31 does not; on numbers a digit or the decimal comma does and a letter does not.
    // The message gives the field and the character code of a failing case.
    for (const auto& [field, ch, opens] : cases)
        EXPECT_EQ(zq::ui::quickSearchAccepts(ds.findField(QString::fromLatin1(field)), QChar(ch)), opens)
            << field << " " << int(ch);
    // Without a field there is nothing to search, so the answer is no and the pointer is not
    // followed.
    EXPECT_FALSE(zq::ui::quickSearchAccepts(nullptr, QChar(u'a')));
}

TEST_F(PickListTest, DatesAndNumbersTakeTheLocaleSeparators) {
    MemDataSet ds;
    ds.addField(QStringLiteral("KUUP"), FieldType::Date);
    ds.addField(QStringLiteral("SUMMA"), FieldType::Double);
    ds.open();
    // Two of the dates fall on the 12th, so only the month decides between them. The first row is
    // neither, which makes a move of the cursor visible.
    for (const QDate d : {QDate(2024, 2, 1), QDate(2024, 3, 12), QDate(2024, 5, 12)}) {
        ds.append();
        ds.setValue(QStringLiteral("KUUP"), d);
        ds.setValue(QStringLiteral("SUMMA"), 1.5);
        ds.post();
    }
    ds.first();
    // A bare grid on a model is enough for the search, with no list around it. The view does not
    // own the model, and the model, declared later, is destroyed first.
    QTableView grid;
    DataSetModel model(&ds);
    grid.setModel(&model);
    grid.setCurrentIndex(model.index(0, 0));
    // A null character means no opening key, so the edit starts empty.
    TfQuickSearch dates(nullptr, QChar(), &grid);
    QTest::keyClicks(zq::test::child<QLineEdit>(dates, QStringLiteral("Edit1")), QStringLiteral("x"));
    EXPECT_EQ(zq::test::child<QLineEdit>(dates, QStringLiteral("Edit1"))->text(),
              QStringLiteral("x")); // into an empty edit a letter stays
    zq::test::child<QLineEdit>(dates, QStringLiteral("Edit1"))->clear();
    // The blank and the slash both become the locale's dot, so the text reads 12.03.2024 and the
    // second row is found.
    QTest::keyClicks(zq::test::child<QLineEdit>(dates, QStringLiteral("Edit1")),
                     QStringLiteral("12 03/2024"));
    EXPECT_EQ(zq::test::child<QLineEdit>(dates, QStringLiteral("Edit1"))->text(),
              QStringLiteral("12.03.2024"));
    EXPECT_EQ(ds.value(QStringLiteral("KUUP")).toDate(), QDate(2024, 3, 12));
    // "12.05" could be taken for 12 May, which is in the third row. The list must stay on 12 March
    // until the date is complete.
    zq::test::child<QLineEdit>(dates, QStringLiteral("Edit1"))
        ->setText(QStringLiteral("12.05")); // a partial date fails silently
    EXPECT_EQ(ds.value(QStringLiteral("KUUP")).toDate(), QDate(2024, 3, 12));
    // The search takes its column from the grid when it is made, so the current cell moves to the
    // amount column first.
    grid.setCurrentIndex(model.index(0, 1));
    TfQuickSearch numbers(nullptr, QChar(u'1'), &grid);
    // After the opening "1", the typed dot becomes a comma and the typed comma stays, which gives
    // "1,5,". The edit does not refuse the second separator.
    QTest::keyClicks(zq::test::child<QLineEdit>(numbers, QStringLiteral("Edit1")), QStringLiteral(".5,"));
    EXPECT_EQ(zq::test::child<QLineEdit>(numbers, QStringLiteral("Edit1"))->text(), QStringLiteral("1,5,"));
    EXPECT_EQ(numbers.windowTitle(), QStringLiteral("Summa"));
    // The dialog ends one pixel below the bottom of its edit.
    EXPECT_EQ(numbers.height(), zq::test::child<QLineEdit>(numbers, QStringLiteral("Edit1"))->y() +
                                    zq::test::child<QLineEdit>(numbers, QStringLiteral("Edit1"))->height() +
                                    1);
}

TEST_F(PickListTest, DetailsAndTheWindowStateSurviveReopening) {
    // Two sub-accounts under 1020 make sure that the details have at least two rows to show.
    zq::test::execAsOwner(db, {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                              "VALUES ('1020', 9001, 'Põhjala Puit')"),
                               QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                              "VALUES ('1020', 9002, 'Lõuna Logistika')")});
    QueryDataSet& q = accounts();
    DataSource master(&q);
    // The parameter carries the name of the master's key field, so it is filled from the master's
    // current row and the details follow the account.
    QueryDataSet detail(*tr, QStringLiteral("SELECT ALLKONTO_NR, ALLKONTO_NIMI FROM ALLKONTOD "
                                            "WHERE KONTO_NR = :KONTO_NR ORDER BY ALLKONTO_NR"));
    detail.setMasterSource(&master);
    QSize size;
    QList<int> panes;
    {
        // The name "fmTestValik" ties the saved state of this window to the second one below. The
        // block closes and destroys the first list before the second is made over the same data
        // sets.
        TfmLihtValikuList list(set.services, nullptr, &q, QStringLiteral("Kontod"),
                               QStringLiteral("KONTO_NR"), QStringLiteral("KONTO_NIMI"),
                               QStringLiteral("1020"), true, QStringLiteral("fmTestValik"), &detail,
                               QStringLiteral("Alamkontod"));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_TRUE(zq::test::child<QFrame>(list, QStringLiteral("panDetailid"))->isVisible());
        // The list adds two blanks in front of the caption it was given and a colon behind it.
        EXPECT_EQ(zq::test::child<QLabel>(list, QStringLiteral("panDetailCaption"))->text(),
                  QStringLiteral("  Alamkontod:"));
        // Equal counts show that the details belong to 1020, the account the list was asked to
        // start on.
        EXPECT_EQ(detail.recordCount(),
                  zq::test::selectAsOwner(
                      db, QStringLiteral("SELECT COUNT(*) FROM ALLKONTOD WHERE KONTO_NR = '1020'"))
                      .toInt());
        EXPECT_GE(detail.recordCount(), 2);
        list.resize(520, 330);
        zq::test::child<QSplitter>(list, QStringLiteral("splDetailid"))->setSizes({150, 120});
        // Lets the pending resize and layout events run, so the sizes read next are those really
        // in effect. A splitter may give its panes other sizes than it was asked for.
        QTest::qWait(20);
        size = list.size();
        panes = zq::test::child<QSplitter>(list, QStringLiteral("splDetailid"))->sizes();
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")),
                        Qt::Key_Escape); // closing saves
    }
    // Same state name but no caption for the details, so the stored size comes back while the
    // label falls back to its default text.
    TfmLihtValikuList again(set.services, nullptr, &q, QStringLiteral("Kontod"), QStringLiteral("KONTO_NR"),
                            QStringLiteral("KONTO_NIMI"), QString(), false, QStringLiteral("fmTestValik"),
                            &detail);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), size);
    EXPECT_EQ(zq::test::child<QSplitter>(again, QStringLiteral("splDetailid"))->sizes().value(0),
              panes.value(0));
    EXPECT_EQ(zq::test::child<QLabel>(again, QStringLiteral("panDetailCaption"))->text(),
              QStringLiteral(" Detailid:"));
    // The button row stays below the details.
    EXPECT_GT(zq::test::child<QFrame>(again, QStringLiteral("Panel2"))->y(),
              zq::test::child<QFrame>(again, QStringLiteral("panDetailid"))->mapTo(&again, QPoint(0, 0)).y());
}

TEST_F(PickListTest, OneOrAll) {
    // Each button closes the list, so each needs a new list and, through accounts(), a new query.
    for (const bool all : {true, false}) {
        TfmValikuListYksKoik list(set.services, nullptr, &accounts(), QStringLiteral("Kontod"),
                                  QStringLiteral("KONTO_NR"), QStringLiteral("KONTO_NIMI"),
                                  QStringLiteral("1000"), true, QString());
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(zq::test::child<QPushButton>(list, QStringLiteral("btOk"))->text(),
                  QString::fromUtf8("Ü&hele"));
        // The button for all is the default one, so Enter means all unless the user picks the
        // single account on purpose.
        EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btAll"))->isDefault());
        EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btOk"))->isDefault());
        QTest::mouseClick(all ? zq::test::child<QPushButton>(list, QStringLiteral("btAll"))
                              : zq::test::child<QPushButton>(list, QStringLiteral("btOk")),
                          Qt::LeftButton);
        // "All" has a result code of its own and leaves key and name empty. The caller must
        // therefore look at the code and not judge by an empty key.
        EXPECT_EQ(list.result(), all ? TfmValikuListYksKoik::ResultAll : int(QDialog::Accepted));
        EXPECT_EQ(list.ResultKey, all ? QString() : QStringLiteral("1000"));
        EXPECT_EQ(list.ResultName, all ? QString() : QStringLiteral("Kassa"));
    }
}

// --- the code-and-name list ------------------------------------------------------------

TEST_F(PickListTest, CodesAndNamesAreAddedAndChangedInTheSmallDialog) {
    auto classes = std::make_unique<QueryDataSet>(
        *tr,
        QStringLiteral("SELECT OMAKAPIT_KOOD, OMAKAPIT_NIMI FROM OMAKAPIT_KLASS ORDER BY OMAKAPIT_KOOD"));
    // The second statement inserts and the third updates; the first and the last stay empty.
    // OLD_OMAKAPIT_KOOD holds the code as it was before the edit, so the row is still found when
    // the code itself is changed.
    classes->setUpdateSql(
        {QString(),
         QStringLiteral("INSERT INTO OMAKAPIT_KLASS (OMAKAPIT_KOOD, OMAKAPIT_NIMI) VALUES "
                        "(:OMAKAPIT_KOOD, :OMAKAPIT_NIMI)"),
         QStringLiteral(
             "UPDATE OMAKAPIT_KLASS SET OMAKAPIT_KOOD = :OMAKAPIT_KOOD, OMAKAPIT_NIMI = :OMAKAPIT_NIMI "
             "WHERE OMAKAPIT_KOOD = :OLD_OMAKAPIT_KOOD"),
         QString()});
    TfmLihtEditList list(set.services, nullptr, classes.get(), QStringLiteral("Omakapitali klassid"),
                         QStringLiteral("OMAKAPIT_KOOD"), QStringLiteral("OMAKAPIT_NIMI"), QString(), true);
    QAbstractItemModelTester tester(list.GridModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Reads the table apart from the list's own data set, so it shows what was really stored and
    // not what the grid displays.
    const auto stored = [this](const QString& code) {
        return zq::test::selectAsOwner(db,
                                       QStringLiteral("SELECT OMAKAPIT_NIMI FROM OMAKAPIT_KLASS WHERE "
                                                      "OMAKAPIT_KOOD = :K"),
                                       {{QStringLiteral("K"), code}})
            .toString();
    };
    QString caption;
    modal([&](QWidget* w) {
        auto* dlg = qobject_cast<TfmBaasKoodNimi*>(w);
        ASSERT_NE(dlg, nullptr);
        caption = dlg->windowTitle();
        // DBEdit2 holds the code and DBEdit1 the name, against the order of their numbers.
        QTest::keyClicks(zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit2")), QStringLiteral("OK1"));
        QTest::keyClicks(zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1")),
                         QStringLiteral("Osakapital"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Omakapitali klassid"));
    EXPECT_EQ(stored(QStringLiteral("OK1")), QStringLiteral("Osakapital")); // committed, seen by others
    // codeGrey starts as false, so the check at the end fails if the step below never runs.
    bool codeGrey = false, tabSkipsCode = true;
    modal([&](QWidget* w) {
        auto* dlg = qobject_cast<TfmBaasKoodNimi*>(w);
        ASSERT_NE(dlg, nullptr);
        // The name is already in the edit and the new text goes behind it, so the expected value
        // is the old name with the addition.
        QTest::keyClicks(zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1")),
                         QStringLiteral(" ja reserv"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("OK1")), QStringLiteral("Osakapital ja reserv"));
    // With the code not editable it is grey and Tab passes it by.
    list.KeyEditable = false;
    modal([&](QWidget* w) {
        auto* dlg = qobject_cast<TfmBaasKoodNimi*>(w);
        ASSERT_NE(dlg, nullptr);
        codeGrey =
            !zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit2"))->isEnabled() &&
            zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit2"))->text() == QStringLiteral("OK1");
        // Without an active window focusWidget may be null, and the Tab presses below would have
        // nowhere to go.
        activate(dlg);
        zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn2"))->setFocus();
        // Checks that the focus really moved to the button. Otherwise the walk could pass simply
        // because the focus was never in this dialog.
        tabSkipsCode =
            QApplication::focusWidget() == zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn2"));
        // Follows the focus from BitBtn2 for four steps; landing on the code edit even once turns
        // the flag false for good.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tabSkipsCode = tabSkipsCode && QApplication::focusWidget() !=
                                               zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit2"));
        }
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_TRUE(codeGrey);
    EXPECT_TRUE(tabSkipsCode);
    // The reply has to be waiting before Return is pressed, because the question is asked while
    // that key is being handled.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Valime esimese vaste"));
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.ResultKey, QStringLiteral("OK1"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Osakapital ja reserv"));
}

TEST_F(PickListTest, AThirdFieldGrowsTheDialog) {
    // A translation in a line edit, over the chart's own rows.
    QueryDataSet& q = accounts();
    // Only an update statement is given. It sets the two names and not the number, which serves
    // just to find the row.
    q.setUpdateSql(
        {QString(), QString(),
         QStringLiteral("UPDATE KONTOPLAAN SET KONTO_NIMI = :KONTO_NIMI, KONTO_NIMI2 = :KONTO_NIMI2 "
                        "WHERE KONTO_NR = :OLD_KONTO_NR"),
         QString()});
    TfmLihtEditList list(set.services, nullptr, &q, QStringLiteral("Kontod"), QStringLiteral("KONTO_NR"),
                         QStringLiteral("KONTO_NIMI"), QStringLiteral("4000"), false,
                         QStringLiteral("KONTO_NIMI2"), true);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(currentAccount(), QStringLiteral("4000"));
    QString label;
    int height = 0, okTop = 0;
    bool nextAfterName = false;
    modal([&](QWidget* w) {
        auto* dlg = qobject_cast<TfmBaasKoodNimi*>(w);
        ASSERT_NE(dlg, nullptr);
        auto* third = dlg->findChild<QLineEdit*>(QStringLiteral("edTekst"));
        ASSERT_NE(third, nullptr);
        label = dlg->findChild<QLabel*>(QStringLiteral("lbTekst"))->text();
        height = dlg->height();
        okTop = zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1"))->y();
        EXPECT_EQ(third->text(), QStringLiteral("Revenue"));
        EXPECT_EQ(third->x(), zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1"))->x());
        // The third edit stands as far below the name as the name stands below the code, so the
        // rows are evenly spaced.
        EXPECT_EQ(third->y() - zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1"))->y(),
                  zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1"))->y() -
                      zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit2"))->y());
        activate(dlg);
        // Starts the Tab from the name, to show that the added edit comes next and not after the
        // buttons.
        zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1"))->setFocus();
        QTest::keyClick(zq::test::child<QLineEdit>(*dlg, QStringLiteral("DBEdit1")), Qt::Key_Tab);
        nextAfterName = QApplication::focusWidget() == third;
        // Selects the old text "Revenue", so that typing replaces it and is not added to it.
        third->selectAll();
        QTest::keyClicks(third, QStringLiteral("Sales revenue"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_EQ(label, QStringLiteral("Tõlge:"));
    // One more row adds 28 pixels: the height goes from 103 to 131, and the OK button moves down
    // from 70 to 98.
    EXPECT_EQ(height, 103 + 28);
    EXPECT_EQ(okTop, 70 + 28);
    EXPECT_TRUE(nextAfterName);
    EXPECT_EQ(zq::test::selectAsOwner(
                  db, QStringLiteral("SELECT KONTO_NIMI2 FROM KONTOPLAAN WHERE KONTO_NR = '4000'"))
                  .toString(),
              QStringLiteral("Sales revenue"));
    // Called directly in place of a click; the result must carry the third field as just edited.
    list.btOkClick();
    EXPECT_EQ(list.ResultText, QStringLiteral("Sales revenue"));

    // A memo field gets a memo three lines high, labelled "Sisu:".
    MemDataSet notes;
    notes.addField(QStringLiteral("KOOD"), FieldType::VarChar, 10);
    notes.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
    notes.addField(QStringLiteral("SISU"), FieldType::TextBlob);
    TfmLihtEditList memoList(set.services, nullptr, &notes, QStringLiteral("Märkused"),
                             QStringLiteral("KOOD"), QStringLiteral("NIMI"), QString(), true,
                             QStringLiteral("SISU"), false);
    // The dialog is only laid out and never run, so no queued step is needed and the data set can
    // stay without rows.
    TfmBaasKoodNimi dlg;
    memoList.InitEditForm(&dlg);
    auto* memo = dlg.findChild<QPlainTextEdit*>(QStringLiteral("edTekst"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->height(), 3 * zq::test::child<QLineEdit>(dlg, QStringLiteral("DBEdit1"))->height());
    // The added row takes 28 pixels, and the memo is 63 high where a line edit would be 21, so the
    // dialog grows by 28 + 42 to 173.
    EXPECT_EQ(dlg.height(), 103 + 63 + 28 - 21);
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lbTekst"))->text(), QStringLiteral("Sisu:"));
}

} // namespace
