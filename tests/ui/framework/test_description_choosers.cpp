// The description choosers on real databases: the two-page chooser over the
// company and the central database, the report pickers on the register list
// and the keeper of a description's place, driven with real clicks and keys.

#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmbaasomayld.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/storagekeeper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace zq::ui;
using namespace zq::util;

namespace {

// The quick searches a chooser asked for: grid, dataset and typed text.
struct ChooserQuickSearchLog : TGridQuickSearch {
    // The pointers belong to the chooser window, not to the log. Compare them while the window
    // that made the call still lives.
    struct Call {
        QTableView* grid;
        zq::db::DataSet* dataSet;
        QString start;
    };
    std::vector<Call> calls;
    // Records the call and opens nothing, so a key click in a test returns at once and no driver
    // for a modal dialog is needed.
    void startQuickSearch(QTableView* grid, zq::db::DataSet* dataSet, const QString& start) override {
        calls.push_back({grid, dataSet, start});
    }
};

// Rows count from zero. visualRect() answers in viewport coordinates, so the click must go to the
// viewport; sent to the table view itself it would be off by the header's height and width.
void clickRow(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

class ChoosersTest : public zq::test::MainDataTest {
protected:
    // Runs in a fixed order: the base fixture, the missing company tables, the seed rows,
    // openDemo(), then the transactions on the opened databases. A table is made when
    // RDB$RELATIONS has no row for it. Its name is the third word of its own DDL, so "CREATE TABLE
    // TRYKIVORMID (..." gives TRYKIVORMID for both the lookup and the GRANT; a new DDL in the list
    // must keep that word order.
    void SetUp() override {
        MainDataTest::SetUp();
        // The company's own description tables come with its own schema; the
        // choosers need only these columns.
        for (const char* ddl :
             {"CREATE TABLE TRYKIVORMID (VORM_ID INTEGER NOT NULL PRIMARY KEY, DOK_KLASS SMALLINT NOT NULL, "
              "VORM_NIMI VARCHAR(100), VORM_SISU BLOB SUB_TYPE 0, LAST_MOD TIMESTAMP)",
              "CREATE TABLE KONTEERINGUD (KONT_ID INTEGER NOT NULL PRIMARY KEY, KONTO_NIMI VARCHAR(100), "
              "KONT_SISU BLOB SUB_TYPE 0)"})
            if (!zq::test::selectAsOwner(
                     sysFirma, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
                     {{QStringLiteral("N"), QString::fromLatin1(ddl).section(u' ', 2, 2)}})
                     .isValid())
                zq::test::execAsOwner(sysFirma, {QString::fromLatin1(ddl),
                                                 QStringLiteral("GRANT ALL ON %1 TO ROLE REZUZO")
                                                     .arg(QString::fromLatin1(ddl).section(u' ', 2, 2))});
        // The central rows are picked so that each filter leaves something out. Class 5 keeps
        // forms 11 and 12 and drops 13. Chart EE keeps 101 and 103, which has no chart, and drops
        // 102. Several tests count these rows, so a row added here changes their numbers.
        zq::test::execAsOwner(
            sysCentral,
            {QStringLiteral(
                 "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (11, 5, 'Arve üld')"),
             QStringLiteral(
                 "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (12, 5, 'Arve lai')"),
             QStringLiteral(
                 "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (13, 6, 'Tellimus')"),
             QStringLiteral(
                 "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KPLAAN_ID) VALUES (101, 'Müük EE', 'EE')"),
             QStringLiteral(
                 "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KPLAAN_ID) VALUES (102, 'Müük LV', 'LV')"),
             QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (103, 'Ost')")});
        // The company ids 1 and 2 do not overlap with the central 11 to 13. Both lists show two
        // forms of class 5, so it is the id that tells which database a choice came from.
        zq::test::execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (1, 5, 'Oma arve')"),
             QStringLiteral(
                 "INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) VALUES (2, 5, 'Oma lai')")});
        openDemo();
        trCompany = std::make_unique<zq::db::Transaction>(dm->dbFirma);
        trCentral = std::make_unique<zq::db::Transaction>(dm->dbMainData);
    }
    // The transactions work on the fixture's databases, so they are released before the base class
    // takes its state down. Left to the destructor they would go after TearDown() had finished.
    void TearDown() override {
        trCompany.reset();
        trCentral.reset();
        MainDataTest::TearDown();
    }

    // Held by pointer because the databases are opened in SetUp(), after the fixture object and
    // its members have been constructed.
    std::unique_ptr<zq::db::Transaction> trCompany;
    std::unique_ptr<zq::db::Transaction> trCentral;
    ScriptedUserDialogs dialogs;
    // Must stay declared after dialogs: members are destroyed in reverse order, so the scope ends
    // while the object it refers to still exists.
    UserDialogsScope scope{dialogs};
};

// Follows a choice from the central page: a click makes a row current, the copy button accepts the
// dialog, and the caller reads the result from the public Chosen fields and CopyToOwn.
TEST_F(ChoosersTest, ACentralRowCopiedToOwnIsReportedAndTheCentralPageComesFirst) {
    TfmTrykkOmaYld w(nullptr, *trCompany, *trCentral, 5);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Trükivormid"));
    // TabSheet2 is the central page, with DBGrid2 over quYldAndmed; TabSheet1 is the company page
    // over quOmaAndmed. The central page has to be in front without any call from the test, or the
    // click on DBGrid2 below would miss.
    EXPECT_EQ(zq::test::child<QTabWidget>(w, QStringLiteral("PageControl1"))->currentWidget(),
              zq::test::child<QWidget>(w, QStringLiteral("TabSheet2")));
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quYldAndmed"))->recordCount(), 2)
        << "only forms of the document class";
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quOmaAndmed"))->recordCount(), 2);
    // Row 1 is the second row. The list is ordered by VORM_ID, so after 11 comes 12, "Arve lai".
    clickRow(zq::test::child<QTableView>(w, QStringLiteral("DBGrid2")), 1);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKopeeriJaKasuta")), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.ChosenKind, TChosenKind::Central);
    EXPECT_TRUE(w.CopyToOwn);
    EXPECT_EQ(w.ChosenId, 12);
    EXPECT_EQ(w.ChosenName, QStringLiteral("Arve lai"));
}

// Checks that LocateCurrent() moves both the page and the current row, and that leaving by the
// cancel button reports no kind at all.
TEST_F(ChoosersTest, LocateCurrentShowsTheCompanyRowAndKasutaTakesIt) {
    TfmTrykkOmaYld w(nullptr, *trCompany, *trCentral, 5);
    w.show();
    // The company list holds ids 1 and 2, so 99 is not found and the page must stay where the
    // constructor left it, on the central side.
    w.LocateCurrent(99, TChosenKind::Company);
    EXPECT_EQ(zq::test::child<QTabWidget>(w, QStringLiteral("PageControl1"))->currentWidget(),
              zq::test::child<QWidget>(w, QStringLiteral("TabSheet2")))
        << "an id not in the list changes nothing";
    w.LocateCurrent(2, TChosenKind::Company);
    EXPECT_EQ(zq::test::child<QTabWidget>(w, QStringLiteral("PageControl1"))->currentWidget(),
              zq::test::child<QWidget>(w, QStringLiteral("TabSheet1")));
    // No grid row is clicked here. The id 2 in the result can come only from the row that
    // LocateCurrent() made current, since the list starts with id 1.
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKasutaOma")), Qt::LeftButton);
    EXPECT_EQ(w.ChosenKind, TChosenKind::Company);
    EXPECT_FALSE(w.CopyToOwn);
    EXPECT_EQ(w.ChosenId, 2);
    EXPECT_EQ(w.ChosenName, QStringLiteral("Oma lai"));

    // A fresh window is needed, as the first one already carries a result. btLoobuYld is reached
    // without changing the page because the central page comes first.
    TfmTrykkOmaYld again(nullptr, *trCompany, *trCentral, 5);
    again.show();
    QTest::mouseClick(zq::test::child<QPushButton>(again, QStringLiteral("btLoobuYld")), Qt::LeftButton);
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(again.ChosenKind, TChosenKind::None);
}

// The windows are never shown; the counts can be read as soon as the constructor has run, so the
// lists are opened there. The chart filter needs both the flag and a chart kind that is not empty.
TEST_F(ChoosersTest, ThePostingChooserFiltersByChartOnlyWithAChartKind) {
    // Of the central rows 101 (EE), 102 (LV) and 103 (no chart), the filter drops 102. A row
    // without a chart fits any chart kind.
    TfmKonteeringOmaYld filtered(nullptr, *trCompany, *trCentral, true, QStringLiteral("EE"));
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(filtered, QStringLiteral("quYldAndmed"))->recordCount(),
              2)
        << "EE and the one without a chart";
    // An empty chart kind means no filter, not "rows without a chart", which would give 1 instead
    // of 3.
    TfmKonteeringOmaYld noChart(nullptr, *trCompany, *trCentral, true, QString());
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(noChart, QStringLiteral("quYldAndmed"))->recordCount(),
              3);
    // With the flag off the given "EE" is ignored and all three rows come back.
    TfmKonteeringOmaYld unfiltered(nullptr, *trCompany, *trCentral, false, QStringLiteral("EE"));
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(unfiltered, QStringLiteral("quYldAndmed"))->recordCount(),
              3);
}

// Passes its own quick search to the chooser and reads from the log which keys were turned into a
// search. The column under the current cell decides: text takes a letter, a number column takes a
// digit.
TEST_F(ChoosersTest, AQuickSearchKeyOnATextColumnStartsTheSearchOthersGoToTheGrid) {
    // Declared before the chooser, which gets its address, so that the log is destroyed after the
    // window.
    ChooserQuickSearchLog searches;
    TfmTrykkOmaYld w(nullptr, *trCompany, *trCentral, 5, &searches);
    // Reads the log anew at each call, so it can be asked again after each key.
    const auto started = [&searches] {
        QStringList texts;
        for (const ChooserQuickSearchLog::Call& call : searches.calls)
            texts << call.start;
        return texts;
    };
    // The key is hidden in the list as every id is; shown here for the number-column case.
    zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quYldAndmed"))
        ->fieldByName(QStringLiteral("VORM_ID"))
        .setVisible(true);
    w.show();
    zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))->setFocus();
    // With the key visible VORM_ID is column 0 and VORM_NIMI column 1. In the test after this one
    // the key stays hidden and VORM_NIMI is column 0.
    zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))
        ->setCurrentIndex(
            zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))->model()->index(0, 1)); // VORM_NIMI
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid2")), 'a');
    EXPECT_EQ(started(), QStringList{QStringLiteral("a")});
    zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))
        ->setCurrentIndex(
            zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))->model()->index(0, 0)); // VORM_ID
    // The count must stay at 1, the search that "a" started. A second entry would mean that the
    // chooser had taken the letter away from the grid.
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid2")), Qt::Key_B);
    EXPECT_EQ(started().size(), 1) << "a letter on a number column goes to the grid";
    // The same cell accepts a digit, which shows that the refusal above was about the letter and
    // not about the column as a whole.
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid2")), Qt::Key_7);
    EXPECT_EQ(started().size(), 2);
    // Both recorded calls must name the central page's grid and dataset, not the company page's
    // pair, which lives in the same window.
    for (const ChooserQuickSearchLog::Call& call : searches.calls) {
        EXPECT_EQ(call.grid, zq::test::child<QTableView>(w, QStringLiteral("DBGrid2")));
        EXPECT_EQ(call.dataSet, zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quYldAndmed")));
    }
}

// No quick search is passed this time, so the chooser opens the real dialog. The key that opens it
// must not be lost: it has to be in the edit field already when the dialog appears.
TEST_F(ChoosersTest, TypingIntoAGridOpensTheQuickSearchThatMovesToTheTypedName) {
    TfmTrykkOmaYld w(nullptr, *trCompany, *trCentral, 5);
    w.show();
    zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))->setFocus();
    zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))
        ->setCurrentIndex(zq::test::child<QTableView>(w, QStringLiteral("DBGrid2"))
                              ->model()
                              ->index(0, 0)); // VORM_NIMI, the key hidden
    QString typed;
    // Set up before the key click, because the click does not return until the modal dialog has
    // closed; the lambda types into it meanwhile. An ASSERT inside the lambda leaves just the
    // lambda, so the checks after the click still run.
    zq::test::ModalDriver driver([&](QWidget* dlg) {
        auto* search = qobject_cast<TfQuickSearch*>(dlg);
        ASSERT_NE(search, nullptr);
        // Read before anything more is typed, so that it holds only what the grid handed over.
        typed = zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1"))->text();
        // Together with the first key this makes "arve l". The current row "Arve üld" does not
        // begin so, while "Arve lai" does, which proves both that the row moved and that case is
        // ignored.
        QTest::keyClicks(zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1")),
                         QStringLiteral("rve l"));
        QTest::keyClick(zq::test::child<QLineEdit>(*search, QStringLiteral("Edit1")), Qt::Key_Return);
    });
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid2")), 'a');
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(typed, QStringLiteral("a"));
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quYldAndmed"))
                  ->fieldByName(QStringLiteral("VORM_NIMI"))
                  .asString(),
              QStringLiteral("Arve lai"));
}

// --- report pickers ------------------------------------------------------

class PickersTest : public ChoosersTest {
protected:
    // The query needs trCentral, so the base class goes first. It starts on the central database;
    // a test on company data has to change the transaction before the query is opened.
    void SetUp() override {
        ChoosersTest::SetUp();
        query = std::make_unique<zq::db::QueryDataSet>();
        query->setTransaction(trCentral.get());
        source.setDataSet(query.get());
    }
    // Taken down from the outside in: the data source lets go of the query, the query is
    // destroyed, and then the base class releases the transaction the query was using.
    void TearDown() override {
        source.setDataSet(nullptr);
        query.reset();
        ChoosersTest::TearDown();
    }
    zq::test::WindowServicesSet set;
    std::unique_ptr<zq::db::QueryDataSet> query;
    zq::db::DataSource source;
};

// "Lisa" must post a new row without asking for anything, accept the dialog and hand the new key
// back, both as a number and as text.
TEST_F(PickersTest, LisaInAScreenFormPickerGivesTheKeyOfANewRowOfItsClass) {
    query->setSql(
        QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from EKRAANIVORMID"));
    // The list is read by position: the select that rereads one row, the insert, an unused place,
    // and the delete, which is empty here as this picker offers no deleting.
    query->setUpdateSql(
        {QStringLiteral("select DOK_KLASS, VORM_ID, VORM_NIMI, VORM_SISU, LAST_MOD from EKRAANIVORMID "
                        "where VORM_ID = :VORM_ID"),
         QStringLiteral("insert into EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) values "
                        "(:VORM_ID, :DOK_KLASS, :VORM_NIMI)"),
         QString(), QString()});
    // The key comes from the generator at the moment of posting. The insert names :VORM_ID, so
    // without this setting the row would have no key to be stored under.
    query->setGeneratorField(
        {QStringLiteral("VORM_ID"), QStringLiteral("VORM_ID_GEN"), 1, zq::db::GeneratorApply::OnPost});
    TfmValiEkrVorm w(set.services, nullptr, &source, trCentral.get(), true, 7);
    // The second step of building the window. These tests call it after the constructor and before
    // show(), and a new picker test should keep that order.
    w.AfterConstruction();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vali ekraanivorm"));
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta"))->isVisible());
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // A real key is required before it is compared as text; two unset values could otherwise agree
    // with each other.
    ASSERT_GT(w.ChosenId, 0);
    EXPECT_EQ(w.ResultKey, QString::number(w.ChosenId));
    // The test sets no field itself, so the class 7 in the stored row must come from the picker's
    // last constructor argument.
    EXPECT_EQ(zq::test::selectAsOwner(
                  sysCentral, QStringLiteral("SELECT DOK_KLASS FROM EKRAANIVORMID WHERE VORM_ID = :I"),
                  {{QStringLiteral("I"), w.ChosenId}}),
              QVariant(7));
}

// The typed text has no percent sign, so it is looked for anywhere in the name or the title.
// "Bilan" finds 501 by its name "Bilanss" and 502 by its title "Bilansi lisa"; 503 has it in
// neither.
TEST_F(PickersTest, ANameSearchFindsByNameOrTitleAndADoubleClickChooses) {
    zq::test::execAsOwner(
        sysCentral,
        {QStringLiteral(
             "INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_TIITEL) VALUES (501, 'Bilanss', 'Aasta')"),
         QStringLiteral(
             "INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_TIITEL) VALUES (502, 'Kasum', 'Bilansi lisa')"),
         QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, ARU_TIITEL) VALUES (503, 'Muu', 'Muu')")});
    query->setSql(QStringLiteral("select ARU_ID from ARU_TIITEL"));
    // With the flag false the picker waits for btOtsi; the posting picker test passes true and
    // finds its query open straight away.
    TfmValiAru w(set.services, nullptr, &source, trCentral.get(), false);
    w.AfterConstruction();
    w.show();
    zq::test::child<QLineEdit>(w, QStringLiteral("edNimi"))->setFocus();
    QTest::keyClicks(zq::test::child<QLineEdit>(w, QStringLiteral("edNimi")), QStringLiteral("Bilan"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_TRUE(query->isActive());
    EXPECT_EQ(query->recordCount(), 2);
    // Row 1 is the second hit. The rows come ordered by ARU_ID, so it is 502, the one found
    // through its title.
    const QRect second =
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))
            ->visualRect(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->index(1, 0));
    // The single click makes the row current, then the double click on the same spot chooses it.
    QTest::mouseClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->viewport(), Qt::LeftButton,
                      {}, second.center());
    QTest::mouseDClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->viewport(), Qt::LeftButton,
                       {}, second.center());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.ChosenId, 502);
}

// Type 0 stands for no report type. valiAruLSql() throws for it with this same text; in the window
// it must arrive as a message to the user, with the query left closed.
TEST_F(PickersTest, AWarehousePickerWithoutATypeShowsTheMessageAndRunsNothing) {
    query->setSql(QStringLiteral("select L_ARU_ID from L_ARU"));
    TfmValiAruL w(set.services, nullptr, &source, trCentral.get(), false, 0);
    w.AfterConstruction();
    w.show();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Aruande tüüp määramata")});
    EXPECT_FALSE(query->isActive());
}

// The posting-description chooser over the company's descriptions, as the
// editor's "Salvesta nimega" gives it: the search runs at once, "%...%" is a
// pattern, other text is looked for; "Lisa" hands back the row it made and
// "Kustuta" deletes the current row after the question.
TEST_F(PickersTest, ThePostingDescriptionChooserSearchesAddsAndDeletes) {
    zq::test::execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (201, 'Hoiuse intress')"),
         QStringLiteral(
             "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (202, 'Lühike hoiuse leping')"),
         QStringLiteral(
             "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI) VALUES (203, 'Hoiuse tagastus XQ')")});
    // Replaces the central transaction given by SetUp(), while the query is still closed. The
    // window below gets the same transaction.
    query->setTransaction(trCompany.get());
    query->setSql(QStringLiteral("select KONT_ID, KONT_SISU, KONTO_NIMI, LAST_MOD from KONTEERINGUD"));
    // The delete uses :OLD_KONT_ID, the key as it was read, while the insert uses the new value
    // :KONT_ID.
    query->setUpdateSql(
        {QStringLiteral(
             "select KONT_ID, KONT_SISU, KONTO_NIMI, LAST_MOD from KONTEERINGUD where KONT_ID = :KONT_ID"),
         QStringLiteral("insert into KONTEERINGUD (KONT_ID, KONTO_NIMI) values (:KONT_ID, :KONTO_NIMI)"),
         QString(), QStringLiteral("delete from KONTEERINGUD where KONT_ID = :OLD_KONT_ID")});
    query->setGeneratorField(
        {QStringLiteral("KONT_ID"), QStringLiteral("KONT_ID_GEN"), 1, zq::db::GeneratorApply::OnPost});
    // With a step of 1 the next key is 501, clear of the seeded 201 to 203, so the test can name
    // the new id outright.
    zq::test::execAsOwner(sysFirma, {QStringLiteral("SET GENERATOR KONT_ID_GEN TO 500")});

    TfmValiKont w(set.services, nullptr, &source, trCompany.get(), true);
    w.AfterConstruction();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vali konteering"));
    for (const char* shown : {"btLias", "btKustuta", "btMuuda"})
        EXPECT_TRUE(zq::test::child<QPushButton>(w, QString::fromLatin1(shown))->isVisible()) << shown;
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btPuhasta"))->isVisible());
    ASSERT_TRUE(query->isActive()) << "the browse flag searches at once";
    // Compared with a count from the table itself, since the company may hold descriptions besides
    // the three added here.
    EXPECT_EQ(QVariant(query->recordCount()),
              zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KONTEERINGUD")));

    // A pattern minds the case, plain text does not. "%hoiuse%" fits 202 alone, "%Hoiuse%" fits
    // 201 and 203, and "hoiuse" finds all three. "%Hoiuse%XQ%" needs both parts in order, which
    // leaves 203. The last text would match every row if it became part of the statement; as a
    // value it matches none.
    struct Search {
        const char* typed;
        int found;
    } const searches[] = {
        {"%hoiuse%", 1}, {"hoiuse", 3}, {"%Hoiuse%", 2}, {"%Hoiuse%XQ%", 1}, {"' OR ''='", 0}};
    auto* nimi = zq::test::child<QLineEdit>(w, QStringLiteral("edNimi"));
    for (const Search& c : searches) {
        nimi->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
        ASSERT_TRUE(query->isActive()) << c.typed;
        EXPECT_EQ(query->recordCount(), c.found) << c.typed;
    }

    // Narrows the list to 203, so the current row that "Kustuta" takes is known and the list is
    // empty afterwards.
    nimi->setText(QStringLiteral("tagastus XQ"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btOtsi")), Qt::LeftButton);
    // The answer has to be laid ready before the click, which asks the question at once.
    // Problems() then tells whether the question went as scripted.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("kustutada"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustuta")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(query->recordCount(), 0);

    nimi->clear();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.ChosenId, 501);
    EXPECT_EQ(w.ResultKey, QStringLiteral("501"));
    // The delete and the insert were made in trCompany, so they are committed before the table is
    // read through the owner's helper.
    trCompany->commit();
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KONTEERINGUD WHERE KONT_ID IN "
                                                         "(201, 202, 203, 501)")),
        QVariant(3))
        << "the deleted row is gone, the new row kept";
    // The insert statement gives only the key and the name, so the change time has to be filled in
    // on the way to the table.
    EXPECT_TRUE(zq::test::selectAsOwner(
                    sysFirma, QStringLiteral("SELECT LAST_MOD FROM KONTEERINGUD WHERE KONT_ID = 501"))
                    .isValid());
}

// The general descriptions carry their change time as the company's do.
TEST_F(PickersTest, TheCentralPostingDescriptionsListTheirChangeTime) {
    // Asks for the key alone, yet LAST_MOD is found below: the picker puts its own select in place
    // of this one when it searches.
    query->setSql(QStringLiteral("select KONT_ID from KONTEERINGUD"));
    TfmValiKont w(set.services, nullptr, &source, trCentral.get(), true);
    w.AfterConstruction();
    w.show();
    ASSERT_TRUE(query->isActive());
    EXPECT_EQ(query->recordCount(), 3);
    // An ASSERT, because the next line dereferences the field.
    ASSERT_NE(query->findField(QStringLiteral("LAST_MOD")), nullptr);
    EXPECT_EQ(query->findField(QStringLiteral("LAST_MOD"))->displayLabel(),
              QStringLiteral("ViimatiMuudetud"));
}

// --- storage keeper ---------------------------------------------------------

TEST(StorageKeeper, AFileChoiceReplacesTheDatabaseRowAndCancelChangesNothing) {
    zq::test::TempFolder folder;
    TStorageKeeper keeper(QStringLiteral("eff"), QStringLiteral("Ekraanivormid (*.eff)"));
    EXPECT_EQ(keeper.DbId, -1);
    EXPECT_FALSE(keeper.HasTarget());
    keeper.FileName = QStringLiteral("   ");
    EXPECT_FALSE(keeper.HasTarget()) << "blanks are no file";
    keeper.FileName.clear();
    keeper.DbId = 15;
    keeper.FirKood = QStringLiteral("DEMO");
    EXPECT_TRUE(keeper.HasTarget());

    // Handlers are registered before the call that opens the dialog, since AskSaveFileName()
    // returns only when the dialog has closed.
    zq::test::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(keeper.AskSaveFileName());
    EXPECT_EQ(keeper.DbId, 15);

    // Given without an extension on purpose: the keeper has to add ".eff" from its first
    // constructor argument.
    const QString target = folder.file(QStringLiteral("arve"));
    zq::test::whenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // This is the object name inside Qt's own file dialog. A native system dialog has no such
        // child, and the test would stop at the next line.
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(target);
        auto* save = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
    });
    EXPECT_TRUE(keeper.AskSaveFileName());
    EXPECT_EQ(keeper.FileName, target + QStringLiteral(".eff"));
    EXPECT_EQ(keeper.DbId, -1);
}

} // namespace
