/*
 * Runs a countries register based on TfmListTransBaas against a real embedded database with four
 * rows. The register builds its SELECT from the name edit and the sort, and opens an edit window
 * for new and changed rows; flags on the test class choose broken statements or other kinds of
 * edit window. What was really committed is read through a second transaction. The transaction
 * handed to a list decides how it ends: an inactive one is started, committed or rolled back by
 * the list, an active one stays open. Steps for modal windows are set up before the click that
 * opens them, since that click blocks.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmlisttransbaas.h"

#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/transaction.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/mouse_events.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmdataeditform.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using namespace zq::ui;

using zq::test::doubleClick;

namespace {

// Each character travels as the text of an unknown key, so letters such as "ä" need no key code.
// The edit takes them as typing and emits textEdited.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The country card of the register.
class TfmRiikEdit : public TfmDataEditForm {
public:
    // Both edits are bound to the list's own dataset through MainDataSource, so the card works on
    // the row that is current there and holds no copy of its own.
    TfmRiikEdit(QWidget* owner, DataSet* dataSet)
        : TfmDataEditForm(owner, dataSet, false) {
        setWindowTitle(QStringLiteral("Riik"));
        edKood = new QLineEdit(Panel1);
        edNimi = new QLineEdit(Panel1);
        auto* row = new QHBoxLayout(Panel1);
        row->addWidget(edKood);
        row->addWidget(edNimi);
        controls.bind(edKood, MainDataSource, QStringLiteral("KOOD"));
        controls.bind(edNimi, MainDataSource, QStringLiteral("NIMI"));
    }
    QLineEdit* edKood;
    QLineEdit* edNimi;
    DataControls controls;
};

// The countries register over the table RIIK.
class TfmRiigidList : public TfmListTransBaas {
public:
    TfmRiigidList(TWindowServices& services, QWidget* owner, Transaction* trans, bool browse = false,
                  int mode = 0)
        : TfmListTransBaas(services, owner, trans, browse, mode) {
        setWindowTitle(QStringLiteral("Riigid"));
        edNimi = new QLineEdit(Panel1);
        static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, edNimi);
        connect(edNimi, &QLineEdit::textEdited, this, [this] { MarkSearchChanged(edNimi); });
        // As a child of the window the dataset is freed with it, and the tests need not delete it.
        quRiigid = new QueryDataSet(this);
        // The remark inside the statement marks it as the first text. The statements built for a
        // search do not carry it, so a test can tell which of the two InitialSQL holds.
        quRiigid->setSql(QStringLiteral("SELECT KOOD, NIMI FROM RIIK /* as designed */"));
        // Rows are found by OLD_KOOD, the key as it was read, and not by the new one. Changing EE
        // to another code thus still updates the row stored under EE.
        quRiigid->setUpdateSql(
            {QString(), QStringLiteral("INSERT INTO RIIK (KOOD, NIMI) VALUES (:KOOD, :NIMI)"),
             QStringLiteral("UPDATE RIIK SET KOOD = :KOOD, NIMI = :NIMI WHERE KOOD = :OLD_KOOD"),
             QStringLiteral("DELETE FROM RIIK WHERE KOOD = :OLD_KOOD")});
        DataSource1->setDataSet(quRiigid);
    }
    // A constructor of the shape ShowListTransForm uses.
    TfmRiigidList(TWindowServices& services, QWidget* owner)
        : TfmRiigidList(services, owner, nullptr, false, 0) {}

    void RegisterSaveControls() override {
        TfmListTransBaas::RegisterSaveControls();
        AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    }
    QString GetSaveSection() override { return QStringLiteral("fmRiigidList"); }
    // The counter goes up before anything can fail, so it counts attempts. The condition must be
    // added before the ORDER BY line, since the lines are joined in the order they are given.
    void BuildSelectSQL(QStringList& lines) override {
        ++builds;
        zq::db::SearchSelect select;
        select.lines << QStringLiteral("SELECT KOOD, NIMI FROM RIIK");
        // A text with % is matched as a pattern, other text is looked for anywhere in the name
        // without regard to case. The text is passed as a parameter and is not written into the
        // statement.
        zq::db::appendCondition(
            select, zq::db::patternOrContainingCondition(select, QStringLiteral("NIMI"), edNimi->text()));
        // Without a chosen sort the rows come by code: EE, FI, LT, LV. Tests rely on this when
        // they expect a certain first or last row.
        select.lines << (SortedField.isEmpty() ? QStringLiteral("ORDER BY KOOD") : BuildOrderBy(QString()));
        lines << boundSearchLines(*this, select);
        // A second, bare ORDER BY after a complete statement makes the database refuse it.
        // failBuild instead throws here, before there is a statement to run, which gives the other
        // kind of failure.
        if (brokenSql)
            lines << QStringLiteral("ORDER BY");
        if (failBuild)
            throw EZQError(QStringLiteral("Vigane otsingutingimus"));
    }
    void SetResult() override {
        ResultKey = quRiigid->value(QStringLiteral("KOOD")).toString();
        ResultName = quRiigid->value(QStringLiteral("NIMI")).toString();
    }
    // Returns a function that makes the window when the list needs one. The flags are read when
    // the function is asked for, so a test sets them before it opens the edit window.
    TFormClass GetEditFormClass() override {
        if (plainEditWindow)
            return [this](QWidget* owner) -> QDialog* {
                plainWindow = new QDialog(owner);
                // The timer fires once the dialog runs its own event loop and accepts it there, so
                // the test does not hang. The dialog is also the timer's context, so nothing is
                // called if it is destroyed first.
                QTimer::singleShot(0, plainWindow.data(), [w = plainWindow] { w->accept(); });
                return plainWindow;
            };
        if (nestedList)
            return [this](QWidget* owner) -> QDialog* {
                // No transaction is passed here. The outer list has to hand its own to the nested
                // one, which a test checks.
                nested = new TfmRiigidList(Services(), owner);
                return nested;
            };
        return [this](QWidget* owner) -> QDialog* { return new TfmRiikEdit(owner, quRiigid); };
    }
    void AfterInsert() override { ++inserts; }

    QLineEdit* edNimi;
    QueryDataSet* quRiigid;
    int builds = 0;
    int inserts = 0;
    bool brokenSql = false;
    bool failBuild = false;
    bool plainEditWindow = false;
    bool nestedList = false;
    // These pointers turn null when the window is deleted, and that is how the tests see that it
    // was freed.
    QPointer<TfmRiigidList> nested;
    QPointer<QDialog> plainWindow;
};

class ListTransBaas : public ::testing::Test {
protected:
    // The table is committed in a transaction of its own before another one fills it. The insert
    // is set up once and run four times with new parameters.
    void SetUp() override {
        qputenv("ZQ_INI", tmp.file(QStringLiteral("zqini.ini")).toUtf8());
        {
            Transaction ddl(db);
            Query(ddl, QStringLiteral(
                           "CREATE TABLE RIIK (KOOD VARCHAR(2) NOT NULL PRIMARY KEY, NIMI VARCHAR(40))"))
                .execute();
            ddl.commit();
        }
        Transaction ins(db);
        Query q(ins, QStringLiteral("INSERT INTO RIIK VALUES (:KOOD, :NIMI)"));
        for (const auto& [kood, nimi] : {std::pair{"EE", "Eesti"}, std::pair{"LV", "Läti"},
                                         std::pair{"LT", "Leedu"}, std::pair{"FI", "Soome"}}) {
            q.setParam(QStringLiteral("KOOD"), QString::fromLatin1(kood));
            q.setParam(QStringLiteral("NIMI"), QString::fromUtf8(nimi));
            q.execute();
        }
        ins.commit();
    }
    void TearDown() override {
        qunsetenv("ZQ_INI");
        // Where a timer is already gone the pointer is null, and deleting null does nothing.
        for (const QPointer<QTimer>& t : timers) // a step that never ran must not run in a later test
            delete t.data();
        timers.clear();
    }

    // Runs the step on the next modal window that opens other than the one given.
    void whenModal(QWidget* except, std::function<void(QWidget*)> step) {
        timers.push_back(zq::test::whenModal(std::move(step), except));
    }

    // Rows as another connection's transaction sees them.
    int committedRows(const QString& where = QStringLiteral("1 = 1")) {
        // A separate transaction sees only what is committed, so pending changes of the list do
        // not count. The condition is pasted into the statement as it is, so callers pass complete
        // SQL with the quotes in it.
        Transaction other(db);
        return selectValue(other, QStringLiteral("SELECT COUNT(*) FROM RIIK WHERE ") + where).toInt();
    }
    // AfterConstruction is called by hand and must come before show, because the list is not made
    // through ShowListTransForm here. The transaction stays the caller's and has to outlive the
    // list, so tests declare it first.
    std::unique_ptr<TfmRiigidList> showList(Transaction* trans, bool browse = false, int mode = 0) {
        auto list = std::make_unique<TfmRiigidList>(set.services, nullptr, trans, browse, mode);
        list->AfterConstruction();
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->activateWindow();
        list->edNimi->setFocus();
        return list;
    }
    // Deleting the old text first makes the new one replace it instead of being added to it. The
    // typing puts the results out of date, so the Return that follows searches and does not
    // choose.
    void search(TfmRiigidList& list, const QString& text) {
        list.edNimi->setFocus();
        list.edNimi->selectAll();
        QTest::keyClick(list.edNimi, Qt::Key_Delete);
        typeText(list.edNimi, text);
        QTest::keyClick(list.edNimi, Qt::Key_Return);
    }

    // The database lies in the temporary folder, so it is declared after the folder and closed
    // before the folder is removed.
    zq::test::TempFolder tmp;
    Database db = zq::test::createEmbedded(tmp);
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    std::vector<QPointer<QTimer>> timers;
};

// Whatever the register shows, in a chooser or in browse mode, every button
// says what it does: the export and print buttons too.
TEST_F(ListTransBaas, EveryShownButtonHasACaption) {
    for (const bool browse : {false, true}) {
        Transaction tr(db);
        auto list = showList(&tr, browse);
        EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btEkspordi"))->isVisible());
        EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btPrint"))->isVisible());
        EXPECT_EQ(zq::test::child<QPushButton>(*list, QStringLiteral("btEkspordi"))->text(),
                  QStringLiteral("Eksport tekstifaili"));
        EXPECT_EQ(zq::test::child<QPushButton>(*list, QStringLiteral("btPrint"))->text(),
                  QString::fromUtf8("Väljatrükk"));
        // The search finds hidden buttons too, and only those on the screen need a caption.
        // isVisible gives a true answer here because the window itself is shown.
        for (const QPushButton* b : list->findChildren<QPushButton*>())
            if (b->isVisible()) {
                EXPECT_FALSE(b->text().trimmed().isEmpty()) << b->objectName().toStdString();
            }
        list->btCancelClick();
    }
}

// The transaction is not active when the list gets it, so the list starts it and is its owner. The
// update goes through the same transaction outside the list, which shows that OK and Cancel decide
// over all the work done in it.
TEST_F(ListTransBaas, AnOwnTransactionCommitsOnOkAndRollsBackOnCancel) {
    for (const bool ok : {true, false}) {
        Transaction tr(db);
        auto list = showList(&tr);
        EXPECT_TRUE(list->OwnsTransaction);
        EXPECT_TRUE(tr.isActive());
        // OK needs a row to choose, so a search has to come first; without it the window would
        // stay open.
        search(*list, QStringLiteral("Eesti"));
        Query(tr, QStringLiteral("UPDATE RIIK SET NIMI = 'Eesti Vabariik' WHERE KOOD = 'EE'")).execute();
        if (ok) {
            list->btOkClick();
            EXPECT_EQ(list->ResultKey, QStringLiteral("EE"));
        } else {
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
            EXPECT_TRUE(list->ResultKey.isEmpty());
        }
        EXPECT_FALSE(tr.isActive());
        EXPECT_EQ(committedRows(QStringLiteral("NIMI = 'Eesti Vabariik'")), ok ? 1 : 0);
        // The OK round runs first and its change is put back. Otherwise the Cancel round would
        // still count one committed row and could not show the rollback.
        if (ok) {
            Transaction back(db);
            Query(back, QStringLiteral("UPDATE RIIK SET NIMI = 'Eesti' WHERE KOOD = 'EE'")).execute();
            back.commit();
        }
    }
}

// Starting the transaction before the list is made is the whole difference from the test above. OK
// makes the change visible to others and keeps the transaction running; Cancel leaves the change
// pending for the caller, so the count is 0 although nothing was rolled back yet.
TEST_F(ListTransBaas, ASharedTransactionIsOnlyCommittedRetainingOnOkAndLeftOnCancel) {
    for (const bool ok : {true, false}) {
        Transaction tr(db);
        tr.start();
        auto list = showList(&tr);
        EXPECT_FALSE(list->OwnsTransaction);
        search(*list, QStringLiteral("Soome"));
        Query(tr, QStringLiteral("UPDATE RIIK SET NIMI = 'Suomi' WHERE KOOD = 'FI'")).execute();
        if (ok)
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        else
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        EXPECT_TRUE(tr.isActive());
        EXPECT_EQ(committedRows(QStringLiteral("NIMI = 'Suomi'")), ok ? 1 : 0);
        // What is left is the caller's work: the Cancel round drops the pending change, and the OK
        // round puts the old name back for the next round.
        if (!ok)
            tr.rollback();
        else {
            Query(tr, QStringLiteral("UPDATE RIIK SET NIMI = 'Soome' WHERE KOOD = 'FI'")).execute();
            tr.commit();
        }
    }
}

// The Return inside search() runs the query, and the next one comes before the user has moved in
// the grid. By code the matches are EE, FI and LT, so the first one on offer is Eesti. Cancel
// keeps the window open, and the same key may ask again.
TEST_F(ListTransBaas, EnterSoonAfterASearchAsksBeforeTheFirstOfSeveralMatches) {
    Transaction tr(db);
    auto list = showList(&tr);
    search(*list, QStringLiteral("e")); // Eesti, Leedu, Soome
    EXPECT_EQ(list->quRiigid->recNo(), 1);
    // The answer is laid ready before the key press, because the question is asked and answered
    // inside it.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Valime esimese vaste ?"));
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(dialogs.Recorded().back().buttons, DialogButtons::OkCancel);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Riigid"));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Valime esimese vaste ?"));
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_EQ(list->result(), QDialog::Accepted);
    EXPECT_EQ(list->ResultKey, QStringLiteral("EE"));
    EXPECT_EQ(list->ResultName, QStringLiteral("Eesti"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(ListTransBaas, AChoosersDoubleClickChoosesAndCountsAsBlind) {
    Transaction tr(db);
    auto list = showList(&tr);
    search(*list, QStringLiteral("e"));
    // The rectangle is in the coordinates of the viewport, which is why the double click is sent
    // there and not to the table itself.
    const QRect cell = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                           ->visualRect(list->GridModel()->index(0, 1));
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Valime esimese vaste ?"));
    doubleClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(), cell.center());
    EXPECT_EQ(list->result(), QDialog::Accepted);
    EXPECT_EQ(list->ResultKey, QStringLiteral("EE"));
    EXPECT_TRUE(list->SkipTitleClick);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Down and Up end on the row where they began, but they count as a choice made by the user, so
// Return does not ask. The second list has no such move: there it is the button itself that makes
// the question needless.
TEST_F(ListTransBaas, OkButtonOrAMoveInTheGridNeverAsks) {
    Transaction tr(db);
    auto list = showList(&tr);
    search(*list, QStringLiteral("e"));
    QTest::keyClick(list->edNimi, Qt::Key_Down);
    QTest::keyClick(list->edNimi, Qt::Key_Up);
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_EQ(list->result(), QDialog::Accepted);
    EXPECT_EQ(list->ResultKey, QStringLiteral("EE"));

    auto second = showList(&tr);
    search(*second, QStringLiteral("e"));
    QTest::mouseClick(zq::test::child<QPushButton>(*second, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(second->result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

// The failed search leaves no ini file behind. The next one finds a row and its text is saved at
// once, while the window is still open and nothing has been chosen.
TEST_F(ListTransBaas, OkOnAnEmptyResultDoesNothing) {
    Transaction tr(db);
    auto list = showList(&tr);
    search(*list, QStringLiteral("Atlantis"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("zqini.ini")))); // nothing found: nothing saved
    search(*list, QStringLiteral("Läti"));
    EXPECT_EQ(TUTF8IniFile(tmp.file(QStringLiteral("zqini.ini")))
                  .ReadString(QStringLiteral("fmRiigidList"), QStringLiteral("NIMI"), {}),
              QStringLiteral("Läti"));
}

// The cast takes the length of the bound text, so the two letters of "EE" give VARCHAR(2).
// InitialSQL keeps the statement from before the first search, however often the statement is
// rebuilt.
TEST_F(ListTransBaas, EverySearchRebuildsTheStatementAndKeepsTheFirstText) {
    Transaction tr(db);
    auto list = showList(&tr);
    search(*list, QStringLiteral("%ee%"));
    EXPECT_EQ(list->quRiigid->recordCount(), 1); // LIKE is case-sensitive: Leedu
    search(*list, QStringLiteral("EE"));
    EXPECT_EQ(list->quRiigid->recordCount(), 2); // CONTAINING is not: Eesti, Leedu
    EXPECT_EQ(list->builds, 2);
    EXPECT_EQ(list->InitialSQL, QStringLiteral("SELECT KOOD, NIMI FROM RIIK /* as designed */"));
    EXPECT_TRUE(list->quRiigid->sql().contains(QStringLiteral("NIMI CONTAINING CAST(:S1 AS VARCHAR(2))")));
}

TEST_F(ListTransBaas, TitleClicksReorderTheRowsThroughTheStatement) {
    // The local type changes only SortReRuns, so that a title click runs the query again and the
    // database does the ordering.
    struct SortingList : TfmRiigidList {
        using TfmRiigidList::TfmRiigidList;
        bool SortReRuns() override { return true; }
    };
    Transaction tr(db);
    SortingList list(set.services, nullptr, &tr);
    list.AfterConstruction();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.DoSearch();
    QHeaderView* h = zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->horizontalHeader();
    const QPoint nimi(h->sectionViewportPosition(1) + 5, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nimi);
    // By name the rows begin with Eesti and end with Soome, so the first row alone shows which
    // direction is in force.
    EXPECT_EQ(list.quRiigid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Eesti"));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nimi);
    EXPECT_EQ(list.SortOrder, QStringLiteral("DESC"));
    EXPECT_EQ(list.quRiigid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Soome"));
}

// The dataset is closed when the button is pressed, so the list has to run its query before it can
// add a row; the single build shows that it did so once. The row is committed before the list is
// closed, and the transaction stays active for further work.
TEST_F(ListTransBaas, LisaOnAClosedDatasetRunsTheQueryAndSavesThroughTheEditWindow) {
    Transaction tr(db);
    auto list = showList(&tr);
    ASSERT_FALSE(list->quRiigid->isActive());
    QPointer<QWidget> editWindow;
    whenModal(list.get(), [&](QWidget* modal) {
        editWindow = modal;
        auto* edit = static_cast<TfmRiikEdit*>(modal);
        typeText(edit->edKood, QStringLiteral("SE"));
        typeText(edit->edNimi, QStringLiteral("Rootsi Kuningriik"));
        QTest::mouseClick(zq::test::child<QPushButton>(*edit, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(list->builds, 1);
    EXPECT_EQ(list->inserts, 1);
    EXPECT_TRUE(editWindow.isNull()); // it deleted itself
    EXPECT_TRUE(list->EditForm.isNull());
    EXPECT_EQ(list->quRiigid->state(), DataSetState::Browse);
    EXPECT_EQ(committedRows(QStringLiteral("KOOD = 'SE'")), 1); // committed retaining at once
    EXPECT_TRUE(tr.isActive());
}

// Closing the card with unsaved text brings up the question about changed data, and No drops the
// row. Both the list and the database are then back at four rows.
TEST_F(ListTransBaas, CancellingTheEditWindowDropsTheNewRow) {
    Transaction tr(db);
    auto list = showList(&tr);
    list->DoSearch();
    whenModal(list.get(), [&](QWidget* modal) {
        auto* edit = static_cast<TfmRiikEdit*>(modal);
        typeText(edit->edKood, QStringLiteral("NO"));
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud!"));
        edit->close(); // the close box
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(list->quRiigid->state(), DataSetState::Browse);
    EXPECT_EQ(list->quRiigid->recordCount(), 4);
    EXPECT_EQ(committedRows(), 4);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// What a card shows of a row being entered is not in the list behind it,
// not after Return in a field either: the list shows the row once the card
// saved it, and never when it was dropped.
TEST_F(ListTransBaas, ANewRowShowsInTheListOnlyOnceItIsSaved) {
    Transaction tr(db);
    auto list = showList(&tr);
    list->DoSearch();
    auto* grid = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"));
    // Reads the names as the grid shows them and leaves out hidden rows. The test is about what
    // the user sees, not about how many rows the dataset holds.
    const auto shownRows = [&] {
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (!grid->isRowHidden(r))
                names << grid->model()->index(r, 1).data().toString();
        return names;
    };
    const QStringList before = shownRows();
    ASSERT_EQ(before.size(), 4);
    // The dropped row comes first, so the list is unchanged when the second round starts and one
    // "before" serves both rounds.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "dropped");
        QStringList whileOpen;
        whenModal(list.get(), [&](QWidget* modal) {
            auto* edit = static_cast<TfmRiikEdit*>(modal);
            typeText(edit->edKood, QStringLiteral("NO"));
            QTest::keyClick(edit->edKood, Qt::Key_Return);
            typeText(edit->edNimi, QStringLiteral("Norra"));
            QTest::keyClick(edit->edNimi, Qt::Key_Return);
            EXPECT_TRUE(edit->isVisible());
            // Taken while the card is still open and after Return in both fields, which is the
            // moment when a half-entered row could show up behind it.
            whileOpen = shownRows();
            if (save) {
                QTest::mouseClick(zq::test::child<QPushButton>(*edit, QStringLiteral("btOk")),
                                  Qt::LeftButton);
            } else {
                dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud!"));
                QTest::keyClick(edit, Qt::Key_Escape);
            }
        });
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
        EXPECT_EQ(whileOpen, before);
        EXPECT_EQ(list->quRiigid->state(), DataSetState::Browse);
        QStringList after = before;
        if (save)
            after << QStringLiteral("Norra");
        // Both lists are sorted because the place of the new row in the grid is of no interest
        // here.
        QStringList shown = shownRows();
        shown.sort();
        after.sort();
        EXPECT_EQ(shown, after);
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// A browsing list has its rows as soon as it is made, and a double click edits instead of
// choosing. The change is already committed when the card closes, before the list itself is left.
TEST_F(ListTransBaas, BrowseModeRunsAtOnceAndADoubleClickOpensTheRowForChange) {
    Transaction tr(db);
    auto list = showList(&tr, true);
    ASSERT_TRUE(list->quRiigid->isActive()); // FormCreate ran the query
    list->quRiigid->locate(QStringLiteral("KOOD"), QStringLiteral("LV"));
    bool opened = false;
    whenModal(list.get(), [&](QWidget* modal) {
        opened = true;
        auto* edit = static_cast<TfmRiikEdit*>(modal);
        edit->edNimi->setFocus();
        // The cursor goes to the end first, so the typed text is added to the name: "Läti" becomes
        // "Läti (Läti Vabariik)".
        QTest::keyClick(edit->edNimi, Qt::Key_End);
        typeText(edit->edNimi, QStringLiteral(" (Läti Vabariik)"));
        QTest::keyClick(edit->edNimi, Qt::Key_Return);
        QTest::mouseClick(zq::test::child<QPushButton>(*edit, QStringLiteral("btOk")), Qt::LeftButton);
    });
    // The cell is looked up after locate, so the double click falls on the row for Läti and not on
    // the first one.
    const QRect cell = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                           ->visualRect(list->GridModel()->index(list->quRiigid->currentRow(), 1));
    doubleClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(), cell.center());
    EXPECT_EQ(committedRows(QStringLiteral("NIMI = 'Läti (Läti Vabariik)'")), 1);
    EXPECT_TRUE(opened);
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_FALSE(list->quRiigid->isActive()); // leaving a browser closes the dataset
}

TEST_F(ListTransBaas, AnotherKindOfEditWindowIsFreedByTheList) {
    Transaction tr(db);
    auto list = showList(&tr);
    list->DoSearch();
    list->plainEditWindow = true;
    // The result 1 is QDialog::Accepted, which the dialog's own timer brought about. A plain
    // dialog does not delete itself on closing as the country card does, so the list has to free
    // it.
    EXPECT_EQ(list->EditRecord(), 1);
    EXPECT_TRUE(list->plainWindow.isNull());
    EXPECT_TRUE(list->EditForm.isNull());
}

// The outer list has already started the transaction. The nested one therefore finds it active and
// does not own it, so closing the inner window cannot end the work of the outer one.
TEST_F(ListTransBaas, ANestedListSharesTheTransactionAndIsFreedByTheList) {
    Transaction tr(db);
    auto list = showList(&tr, true);
    list->nestedList = true;
    bool nestedRan = false;
    whenModal(list.get(), [&](QWidget* modal) {
        auto* inner = static_cast<TfmRiigidList*>(modal);
        nestedRan = inner->quRiigid->isActive() && inner->BrowseMode && inner->GetTransaction() == &tr &&
                    !inner->OwnsTransaction;
        inner->done(QDialog::Rejected);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_TRUE(nestedRan);
    EXPECT_TRUE(list->nested.isNull()); // freed by FreeEditForm
    EXPECT_TRUE(list->EditForm.isNull());
}

// The same keys are pressed three times. No leaves the row, a row in edit is only put back to what
// it was without a question, and Yes deletes it for good. The count of questions still being 1
// after the second press proves the silent cancel.
TEST_F(ListTransBaas, CtrlDeleteAsksAndDeletesOrCancelsAPendingEdit) {
    Transaction tr(db);
    auto list = showList(&tr);
    search(*list, QStringLiteral("Leedu"));
    zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovid kirjet kustutada?"));
    QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Delete,
                    Qt::ControlModifier);
    EXPECT_EQ(committedRows(QStringLiteral("KOOD = 'LT'")), 1);
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Kinnita"));

    // The edit is started directly on the dataset, so there is a pending change without any edit
    // window.
    list->quRiigid->edit();
    list->quRiigid->setValue(QStringLiteral("NIMI"), QStringLiteral("muudetud"));
    QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Delete,
                    Qt::ControlModifier);
    EXPECT_EQ(list->quRiigid->state(), DataSetState::Browse);
    EXPECT_EQ(list->quRiigid->value(QStringLiteral("NIMI")).toString(), QStringLiteral("Leedu"));
    EXPECT_EQ(dialogs.Questions().size(), 1);

    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid kirjet kustutada?"));
    QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Delete,
                    Qt::ControlModifier);
    EXPECT_EQ(committedRows(QStringLiteral("KOOD = 'LT'")), 0);
    EXPECT_TRUE(list->quRiigid->isEmpty());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The buttons are disabled as well as hidden. Ctrl+Delete and a double click are tried too, as
// they reach the same actions without a button; no dialog, no closed window and four rows show
// that they did nothing.
TEST_F(ListTransBaas, ReadOnlyModeHidesTheEditButtonsAndSwallowsCtrlDelete) {
    Transaction tr(db);
    auto list = showList(&tr, true, 1);
    for (QPushButton* b : {zq::test::child<QPushButton>(*list, QStringLiteral("btLias")),
                           zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")),
                           zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))}) {
        EXPECT_TRUE(b->isHidden());
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_TRUE(list->GridModel()->isReadOnly());
    EXPECT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->editTriggers(),
              QAbstractItemView::NoEditTriggers);
    zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Delete,
                    Qt::ControlModifier);
    const QRect cell = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                           ->visualRect(list->GridModel()->index(0, 0));
    doubleClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(), cell.center());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(committedRows(), 4);
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
    // The mode can be changed while the window is open, and mode 0 brings the edit buttons back.
    list->SetMode(0);
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
}

// The argument of RunQuery chooses who deals with a failure: false shows it to the user and
// returns, true lets the exception out to the caller. Both are tried with a statement the database
// refuses and with an error thrown while the statement is built.
TEST_F(ListTransBaas, QueryFailuresAreShownOrPassedOn) {
    Transaction tr(db);
    auto list = showList(&tr);
    list->brokenSql = true;
    {
        // The user reads the cause; the statement goes to the log only.
        zq::test::LogCapture log;
        list->RunQuery(false);
        ASSERT_EQ(dialogs.Messages().size(), 1);
        const QString shown = dialogs.Messages().front();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Nimekirja andmeid ei saanud lugeda.\nViga:\n")))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("SELECT"))) << shown.toStdString();
        EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Riigid"));
        EXPECT_TRUE(log.text().contains(QStringLiteral("\nQuery:\nSELECT KOOD, NIMI FROM RIIK")))
            << log.text().toStdString();
    }
    EXPECT_FALSE(list->quRiigid->isActive());
    EXPECT_THROW(list->RunQuery(true), EZQError);

    list->brokenSql = false;
    list->failBuild = true;
    list->RunQuery(false);
    ASSERT_EQ(dialogs.Messages().size(), 2);
    // An error from building the statement is shown with its own words alone, without the heading
    // used for a failed query.
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Vigane otsingutingimus"));
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Riigid"));
    EXPECT_THROW(list->RunQuery(true), EZQError);
    // Where the cursor was changed during a query it must be back to the default after the
    // failures too. If it was never changed there is nothing to check, and the default stands in
    // for it.
    EXPECT_EQ(dialogs.cursorHistory().isEmpty() ? CursorShape::Default : dialogs.screenCursor(),
              CursorShape::Default);
}

// On OK the caller receives the closed window, can still read the results from it and has to
// delete it. On Escape there is no window to hand back and the result is null.
TEST_F(ListTransBaas, ShowListTransFormOpensRunsAndHandsTheWindowBack) {
    Transaction tr(db);
    whenModal(nullptr, [](QWidget* modal) {
        auto* list = static_cast<TfmRiigidList*>(modal);
        // Rows come by code, so the last one is LV. This gives a result that differs from the
        // first row, which would be taken if the move were lost.
        list->quRiigid->last();
        list->SetNavigated(true);
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    std::unique_ptr<TfmListTransBaas> window(ShowListTransForm(
        ListTransFormClassOf<TfmRiigidList>(set.services), &tr, false, nullptr, false, true, 0));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ResultKey, QStringLiteral("LV"));
    EXPECT_EQ(window->ResultName, QStringLiteral("Läti"));
    EXPECT_FALSE(tr.isActive()); // its own transaction: committed on OK

    // The first call has ended the transaction, so the second one can use the same object again.
    whenModal(nullptr, [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(ShowListTransForm(ListTransFormClassOf<TfmRiigidList>(set.services), &tr, true, nullptr, true,
                                true, 1),
              nullptr);
}

} // namespace
