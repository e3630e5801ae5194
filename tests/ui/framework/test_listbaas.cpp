/*
 * Drives a countries chooser built on TfmListBaas through real key and mouse events, with fifteen
 * rows in memory instead of a database. Typing marks the results as out of date, Enter then
 * searches, and a further Enter takes the current row into ResultKey and ResultName. The fixture
 * owns the dataset and the window services, while each list only borrows them, so a list has to go
 * away before they do. Saved values go to an ini file in a temporary folder, which the ZQ_INI
 * variable points to. The later tests follow the grid into the shared export and print modules.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmlistbaas.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/support/window_services.h"
#include "ui/framework/txtexport.h"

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

namespace {

// Types text as key presses that carry the characters (also beyond Latin-1).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Builds an open dataset of fifteen countries and hands it to the caller. The order of the rows
// matters: tests count positions in it, and Eesti has to stay first.
std::unique_ptr<MemDataSet> makeRiigid() {
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("KOOD"), FieldType::VarChar, 2).setDisplayLabel(QStringLiteral("Kood"));
    ds->addField(QStringLiteral("NIMI"), FieldType::VarChar, 40).setDisplayLabel(QStringLiteral("Nimi"));
    ds->open();
    const std::pair<const char*, const char*> rows[] = {
        {"EE", "Eesti"},  {"LV", "Läti"},  {"LT", "Leedu"},  {"FI", "Soome"},     {"SE", "Rootsi"},
        {"NO", "Norra"},  {"DK", "Taani"}, {"DE", "Saksa"},  {"PL", "Poola"},     {"UA", "Ukraina"},
        {"IS", "Island"}, {"FO", "Fääri"}, {"CZ", "Tšehhi"}, {"SK", "Slovakkia"}, {"HU", "Ungari"}};
    for (const auto& [kood, nimi] : rows) {
        ds->append();
        ds->setValue(QStringLiteral("KOOD"), QString::fromLatin1(kood));
        // The names hold letters beyond ASCII, such as in Läti and Tšehhi, so they are decoded as
        // UTF-8; the codes are plain ASCII.
        ds->setValue(QStringLiteral("NIMI"), QString::fromUtf8(nimi));
        ds->post();
    }
    // Appending leaves the last added row current, so the cursor goes back to the top before a
    // list sees the dataset.
    ds->first();
    return ds;
}

// A countries chooser over a memory dataset: the name edit filters the rows.
class TfmRiigidList : public TfmListBaas {
public:
    // The dataset stays the caller's. The filter callback set below captures this list, so
    // filtering may run only while the list lives; a second list on the same dataset puts its own
    // callback in place of the first.
    TfmRiigidList(TWindowServices& services, MemDataSet* riigid,
                  QString section = QStringLiteral("fmRiigidList"))
        : TfmListBaas(services)
        , m_riigid(riigid)
        , m_section(std::move(section)) {
        setWindowTitle(QStringLiteral("Riigid"));
        edNimi = new QLineEdit(Panel1);
        edNimi->setObjectName(QStringLiteral("edNimi"));
        static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, edNimi);
        // textEdited fires for typed changes but not for setText, so a test that wants the results
        // to go out of date has to send keys.
        connect(edNimi, &QLineEdit::textEdited, this, [this] { MarkSearchChanged(edNimi); });
        DataSource1->setDataSet(riigid);
        riigid->onFilterRecord = [this](DataSet& ds, bool& accept) {
            // An empty filter text is contained in any name, so before anything is typed all
            // fifteen rows pass.
            accept = ds.value(QStringLiteral("NIMI")).toString().contains(m_filter, Qt::CaseInsensitive);
        };
    }
    void RegisterSaveControls() override {
        TfmListBaas::RegisterSaveControls();
        AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    }
    QString GetSaveSection() override { return m_section; }
    // The filter text has to be stored before the filter is switched on, since the callback reads
    // it. Switching off first gives a real change of the flag also when the search before left the
    // filter on.
    void DoSearch() override {
        ++searches;
        m_filter = edNimi->text();
        m_riigid->setFiltered(false);
        m_riigid->setFiltered(true);
        SearchDone();
        TfmListBaas::DoSearch();
    }
    void SetResult() override {
        ResultKey = m_riigid->value(QStringLiteral("KOOD")).toString();
        ResultName = m_riigid->value(QStringLiteral("NIMI")).toString();
    }
    // Tests set reRuns to true to have a click on a column title run the search again, which they
    // can see from the searches counter.
    bool SortReRuns() override { return reRuns; }

    QLineEdit* edNimi;
    int searches = 0;
    bool reRuns = false;

private:
    MemDataSet* m_riigid;
    QString m_section;
    QString m_filter;
};

class ListBaas : public ::testing::Test {
protected:
    // The path is ready here because the members are initialised before SetUp runs. TearDown
    // removes the variable again so that a later test does not pick up a folder that is gone.
    void SetUp() override { qputenv("ZQ_INI", programIni.toUtf8()); }
    void TearDown() override { qunsetenv("ZQ_INI"); }
    // Returns only after the window is on the screen and has been activated, because the key tests
    // depend on where the focus is. An empty section gives a list that saves nothing.
    std::unique_ptr<TfmRiigidList> show(const QString& section = QStringLiteral("fmRiigidList")) {
        auto list = std::make_unique<TfmRiigidList>(set.services, riigid.get(), section);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        list->activateWindow();
        list->edNimi->setFocus();
        return list;
    }
    // Takes a logical column number and gives a point in the coordinates of the header's viewport.
    // The position is asked for on each call, so the point follows a column that was dragged
    // elsewhere.
    QPoint titleCenter(TfmListBaas& list, int column) {
        QHeaderView* h = zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->horizontalHeader();
        return QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    }
    void clickTitle(TfmListBaas& list, int column) {
        QTest::mouseClick(
            zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->horizontalHeader()->viewport(),
            Qt::LeftButton, {}, titleCenter(list, column));
    }

    // The order of these members counts. The ini path is made from the folder and the scope refers
    // to the dialogs, so both must come after what they use; destruction runs the other way round.
    zq::test::TempFolder tmp;
    QString programIni = tmp.file(QStringLiteral("zqini.ini"));
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    std::unique_ptr<MemDataSet> riigid = makeRiigid();
};

// One key has two meanings here, and ResultsCurrent decides between them: the searches counter
// grows while it is false, and the window closes with a result once it is true.
TEST_F(ListBaas, EnterSearchesThenChoosesAndSearchesAgainAfterAnEdit) {
    auto list = show();
    list->edNimi->setFocus();
    typeText(list->edNimi, QStringLiteral("e"));
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_EQ(list->searches, 1);
    EXPECT_TRUE(list->ResultsCurrent);
    EXPECT_EQ(riigid->recordCount(), 4); // Eesti, Leedu, Soome, Tšehhi
    EXPECT_EQ(riigid->recNo(), 1);

    // The edit now holds "ed", which leaves Leedu alone of the four rows. That is why the last
    // Enter returns LT and not the first country of the dataset.
    typeText(list->edNimi, QStringLiteral("d"));
    EXPECT_FALSE(list->ResultsCurrent);
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_EQ(list->searches, 2);
    EXPECT_TRUE(list->isVisible());

    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_EQ(list->searches, 2);
    EXPECT_EQ(list->result(), QDialog::Accepted);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->ResultKey, QStringLiteral("LT"));
    EXPECT_EQ(list->ResultName, QStringLiteral("Leedu"));
}

// The name is put in with setText, which does not count as typing. Return on the focused button
// must then clear the edit to its registered default and must not reach the search, so the counter
// stays at 0.
TEST_F(ListBaas, EnterOnAFocusedButtonPressesTheButtonOnly) {
    auto list = show();
    list->edNimi->setText(QStringLiteral("Soome"));
    zq::test::child<QPushButton>(*list, QStringLiteral("btPuhasta"))->setFocus();
    QTest::keyClick(zq::test::child<QPushButton>(*list, QStringLiteral("btPuhasta")), Qt::Key_Return);
    EXPECT_EQ(list->searches, 0);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->edNimi->text(), QString()); // Puhasta put the defaults back
}

// The results are filled by hand because no row was chosen yet; otherwise they would be empty
// before the button is pressed and the test would prove nothing.
TEST_F(ListBaas, CancelEmptiesTheResults) {
    auto list = show();
    list->ResultKey = QStringLiteral("EE");
    list->ResultName = QStringLiteral("Eesti");
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_EQ(list->result(), QDialog::Rejected);
    EXPECT_TRUE(list->ResultKey.isEmpty());
    EXPECT_TRUE(list->ResultName.isEmpty());
}

// A page is six rows here: from row 1 PageDown goes to 7, Down to 8, PageUp back to 2 and Up to 1.
// The second Up has nowhere to go and stays at 1. The view counts rows from 0 and the dataset from
// 1, hence recNo - 1. Moving also ends the waiting time after the search, so the timer has
// stopped.
TEST_F(ListBaas, PageAndArrowKeysMoveTheRowAndMarkItNavigated) {
    auto list = show();
    list->DoSearch();
    EXPECT_FALSE(list->Navigated);
    EXPECT_TRUE(zq::test::child<QTimer>(*list, QStringLiteral("Timer1"))->isActive());
    zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
    const std::pair<Qt::Key, int> steps[] = {
        {Qt::Key_PageDown, 7}, {Qt::Key_Down, 8}, {Qt::Key_PageUp, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 1}};
    for (const auto& [key, recNo] : steps) {
        QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), key);
        EXPECT_EQ(riigid->recNo(), recNo) << key;
        EXPECT_EQ(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->currentIndex().row(),
                  recNo - 1);
    }
    EXPECT_TRUE(list->Navigated);
    EXPECT_FALSE(zq::test::child<QTimer>(*list, QStringLiteral("Timer1"))->isActive());
}

TEST_F(ListBaas, TheTimerEndsTheBlindPeriod) {
    auto list = show();
    list->DoSearch();
    // A short interval replaces the normal one so that the test need not wait for it. The wait of
    // up to 2000 ms is only a limit for slow machines and ends as soon as Navigated is set.
    zq::test::child<QTimer>(*list, QStringLiteral("Timer1"))->setInterval(10);
    zq::test::child<QTimer>(*list, QStringLiteral("Timer1"))->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->Navigated; }, 2000));
    EXPECT_FALSE(zq::test::child<QTimer>(*list, QStringLiteral("Timer1"))->isActive());
}

// With reRuns on, each of the three title clicks also searches, so the counter ends at 3.
TEST_F(ListBaas, TitleClicksSortAscThenDescAndAnotherColumnStartsAsc) {
    auto list = show();
    list->reRuns = true;
    clickTitle(*list, 1);
    EXPECT_EQ(list->SortedField, QStringLiteral("NIMI"));
    EXPECT_EQ(list->SortOrder, QStringLiteral("ASC"));
    EXPECT_EQ(list->searches, 1);
    // Two clicks close together on one title would arrive as a double click. Waiting a little
    // longer than the system's interval makes the second one a click of its own.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    clickTitle(*list, 1);
    EXPECT_EQ(list->SortOrder, QStringLiteral("DESC"));
    EXPECT_EQ(list->BuildOrderBy(QStringLiteral(" r ")), QStringLiteral("ORDER BY r.NIMI DESC"));
    EXPECT_EQ(list->BuildOrderBy(QString()), QStringLiteral("ORDER BY NIMI DESC"));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    clickTitle(*list, 0);
    EXPECT_EQ(list->SortedField, QStringLiteral("KOOD"));
    EXPECT_EQ(list->SortOrder, QStringLiteral("ASC"));
    EXPECT_EQ(list->searches, 3);
}

TEST_F(ListBaas, DraggingAColumnDoesNotSortButTheNextClickDoes) {
    auto list = show();
    QWidget* vp =
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->horizontalHeader()->viewport();
    const QPoint from = titleCenter(*list, 0);
    // The drag ends a third of a column beyond the middle of the second title, so that the header
    // surely swaps the two. With columns 90 wide it goes from x 45 to 90 + 45 + 30 = 165, in steps
    // of 5 so that the header sees a movement and not a jump.
    const QPoint to =
        titleCenter(*list, 1) + QPoint(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                                               ->horizontalHeader()
                                               ->sectionSize(1) /
                                           3,
                                       0);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    for (int x = from.x(); x <= to.x(); x += 5)
        QTest::mouseMove(vp, QPoint(x, from.y()));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    // Had the column stayed in place, the empty sort field checked next would say nothing about
    // dragging, so the test stops here.
    ASSERT_NE(
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->horizontalHeader()->visualIndex(0), 0)
        << "the column did not move";
    EXPECT_EQ(list->SortedField, QString());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Columns keep their logical numbers when they move, so 1 is still NIMI although it now stands
    // first.
    clickTitle(*list, 1);
    EXPECT_EQ(list->SortedField, QStringLiteral("NIMI"));
}

// A column move leaves a mark that the next title click uses up without sorting. The same click
// made once more finds no mark and sorts.
TEST_F(ListBaas, AProgrammaticColumnMoveSkipsOnlyTheTitleClickThatEndsIt) {
    auto list = show();
    list->DBGrid1ColumnMoved();
    list->DBGrid1TitleClick(1);
    EXPECT_EQ(list->SortedField, QString());
    list->DBGrid1TitleClick(1);
    EXPECT_EQ(list->SortedField, QStringLiteral("NIMI"));
}

// The inner block destroys the first list, so the second can only have its values from the ini
// file. The field name is given with spaces around it and comes back trimmed.
TEST_F(ListBaas, SearchValuesAndSortStateArePersistedInTheSection) {
    {
        auto list = show();
        typeText(list->edNimi, QStringLiteral("Fääri"));
        list->SortByField(QStringLiteral(" NIMI "));
        QTest::keyClick(list->edNimi, Qt::Key_Return);
    }
    TUTF8IniFile ini(programIni);
    EXPECT_EQ(ini.ReadString(QStringLiteral("fmRiigidList"), QStringLiteral("NIMI"), {}),
              QStringLiteral("Fääri"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("fmRiigidList"), QStringLiteral("SortOrder"), {}),
              QStringLiteral("ASC"));
    auto again = show();
    EXPECT_EQ(again->edNimi->text(), QStringLiteral("Fääri"));
    EXPECT_EQ(again->SortedField, QStringLiteral("NIMI"));
}

// The same steps that save in a list with a section must not even create the file when the section
// is empty.
TEST_F(ListBaas, AListWithoutSectionSavesNothingNotEvenTheSort) {
    auto list = show(QString());
    typeText(list->edNimi, QStringLiteral("Eesti"));
    list->SortByField(QStringLiteral("KOOD"));
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(programIni));
}

// The ask counter shows that the preference was really consulted, so the fall back to the
// program's ini file is not just the case where it is off. The answers are declared before the
// list because the services point to them while the list lives.
TEST_F(ListBaas, PerCompanyPreferenceWithoutACompanyUsesTheProgramIni) {
    zq::test::WindowAnswers answers;
    answers.perCompanySearchValues = true;
    set.services.program = &answers;
    auto list = show();
    EXPECT_EQ(list->GetSaveFileName(), QString());
    typeText(list->edNimi, QStringLiteral("Ukraina"));
    QTest::keyClick(list->edNimi, Qt::Key_Return);
    EXPECT_GT(answers.perCompanyAsks, 0);
    EXPECT_EQ(TUTF8IniFile(programIni).ReadString(QStringLiteral("fmRiigidList"), QStringLiteral("NIMI"), {}),
              QStringLiteral("Ukraina"));
}

// A width the layout sets is scaled to the screen once the window is built,
// and stays through a search that opens the dataset again; other columns keep
// the grid's own width.
TEST_F(ListBaas, LayoutColumnWidthsAreScaledAfterConstructionAndKeptThroughASearch) {
    // The list is built directly and not through show(), so the test can set the width between the
    // constructor and AfterConstruction.
    TfmRiigidList list(set.services, riigid.get());
    setGridLayoutColumnWidth(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), 1, 150);
    QHeaderView* header = zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->horizontalHeader();
    // The column starts at a clearly different width, so the expected one can only come from the
    // value kept for the layout.
    header->resizeSection(1, 30);
    const int ownWidth = header->sectionSize(0);
    list.AfterConstruction();
    EXPECT_EQ(header->sectionSize(1), scaledColumnWidth(150, list.logicalDpiX()));
    // A layout width counts for 96 dots per inch, so at 144 the 150 becomes 150 * 144 / 96 = 225.
    // It is worked out from the kept 150 and not from the present width, so scaling twice does not
    // add up.
    list.scaleGridColumns(144);
    EXPECT_EQ(header->sectionSize(1), 225);
    EXPECT_EQ(header->sectionSize(0), ownWidth);
    // Closing and opening the dataset is what a search can do to the grid's model, and the scaled
    // width has to survive it.
    riigid->close();
    riigid->open();
    EXPECT_EQ(header->sectionSize(1), 225);
}

TEST(ListBaasPreference, PerCompanySearchValuesAreOnUnlessThePreferenceSaysFalse) {
    zq::test::TempFolder folder;
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    // The file does not exist yet, so this is the answer for a missing preference.
    EXPECT_TRUE(readPerCompanySearchValues(ini));
    TUTF8IniFile(ini).WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbOtsingFirmadEraldi"),
                                  QStringLiteral("false"));
    EXPECT_FALSE(readPerCompanySearchValues(ini));
    TUTF8IniFile(ini).WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("cbOtsingFirmadEraldi"),
                                  QStringLiteral("true"));
    EXPECT_TRUE(readPerCompanySearchValues(ini));
    // A services set without the reader has the preference off.
    EXPECT_FALSE(TWindowServices().isPerCompanySearchValues());
}

// A list adds its own grid first, under the window title, and after it the header data of its
// master. The master is found in two ways: through the master source of the dataset, or through
// MasterList, where the entry is the other list's grid.
TEST_F(ListBaas, ExportDataIsTheGridAndTheMastersHeader) {
    auto master = makeRiigid();
    DataSource masterSource(master.get());
    auto list = show();
    riigid->setMasterSource(&masterSource);
    TdmBaasTxtExport module;
    ASSERT_TRUE(module.BindForm(list.get()));
    EXPECT_TRUE(list->AddExportData(module));
    ASSERT_EQ(module.Entries().count(), 2);
    EXPECT_EQ(module.Entries().at(0).caption, QStringLiteral("Riigid"));
    EXPECT_TRUE(module.Entries().at(0).selectable);
    EXPECT_EQ(module.Entries().at(1).dataSet, master.get());
    EXPECT_EQ(module.Entries().at(1).caption, QStringLiteral("Päis"));
    EXPECT_FALSE(module.Entries().at(1).selectable);
    // The fixture's dataset outlives the local master source, so the link is cut before the test
    // ends.
    riigid->setMasterSource(nullptr);

    // The list does not take over its dataset. The one released here has no owner and is deleted
    // by hand at the end of the test.
    auto detail = std::make_unique<TfmRiigidList>(set.services, makeRiigid().release());
    detail->MasterList = list.get();
    TdmBaasTxtExport second;
    second.BindForm(detail.get());
    detail->AddExportData(second);
    ASSERT_EQ(second.Entries().count(), 2);
    EXPECT_EQ(second.Entries().at(1).grid, zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")));
    delete detail->GetDataSet();
}

// The shared module belongs to the services and lives longer than the list. Its entries refer to
// the list's grid, so they must be gone once the list is destroyed.
TEST_F(ListBaas, DestroyingTheListResetsTheSharedModulesBoundToIt) {
    TdmTxtExport& module = *set.services.getTxtExport(true);
    auto list = show();
    ASSERT_TRUE(module.BindForm(list.get()));
    list->AddExportData(module);
    EXPECT_EQ(module.Entries().count(), 1);
    list.reset();
    EXPECT_TRUE(module.Entries().isEmpty());
}

TEST_F(ListBaas, ExportBindsTheSharedModuleAndRunsItsSetupDialog) {
    struct NoExport : TfmRiigidList {
        using TfmRiigidList::TfmRiigidList;
        bool CanExport() override { return false; }
    };
    TdmTxtExport& module = *set.services.getTxtExport(true);
    // The module starts unbound, so the check on the refusing list cannot be met by a binding left
    // from before.
    module.ResetList();
    NoExport refusing(set.services, riigid.get());
    refusing.ExportGrid();
    EXPECT_NE(module.boundForm(), &refusing);

    auto list = show();
    bool dialogShown = false;
    // The click on the export button does not return until the setup dialog is closed. The step is
    // therefore queued first and runs in the dialog's own event loop, where Escape ends it; if no
    // dialog opens, dialogShown stays false.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogShown = true;
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    zq::test::child<QPushButton>(*list, QStringLiteral("btEkspordi"))->show();
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btEkspordi")), Qt::LeftButton);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(module.boundForm(), list.get());
    ASSERT_EQ(module.Entries().count(), 1);
    EXPECT_EQ(module.Entries().at(0).grid, zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")));
    EXPECT_TRUE(module.DefaultFolder().isEmpty()); // no company open
    // The module and its setup dialog stay alive with the services set,
    // which frees them while the GUI is still up (a crash would fail this
    // test).
}

// The print module as the print subsystem installs it.
class RecordingPrint : public TTxtPrintModule {
public:
    TdmBaasTxtExport& ExportModule() override { return module; }
    // The title is read at the moment of the run, so the recorded text also proves that the module
    // was filled before it was started.
    void Preview() override { runs << QStringLiteral("preview ") + module.ReportTitle; }
    void Print() override { runs << QStringLiteral("print ") + module.ReportTitle; }
    TdmBaasTxtExport module;
    QStringList runs;
};

// The button gives a preview and PrintGrid(false) a direct print. Both use the same module, and
// the single entry after the second run shows that the grid was not added twice.
TEST_F(ListBaas, PrintFillsThePrintModuleOnceAndPreviewsWithTheCaption) {
    RecordingPrint print;
    // The set's export module, and the recording print module for the prints.
    class Outputs : public zq::ui::TTxtOutputs {
    public:
        Outputs(zq::ui::TTxtOutputModules& modules, zq::ui::TTxtPrintModule& print)
            : m_modules(modules)
            , m_print(print) {}
        zq::ui::TdmTxtExport* TxtExport(bool create) override { return m_modules.TxtExport(create); }
        // The create flag is ignored because the recording module is there from the start. Export
        // requests go on to the module set of the fixture.
        zq::ui::TTxtPrintModule* TxtPrint(bool) override { return &m_print; }

    private:
        zq::ui::TTxtOutputModules& m_modules;
        zq::ui::TTxtPrintModule& m_print;
    } outputs(set.output, print);
    // The services keep a plain pointer, so the outputs and the print module must outlive the
    // list. The inner block sees to that and lets the last check run after the list is gone.
    set.services.txtOutputs = &outputs;
    {
        auto list = show();
        zq::test::child<QPushButton>(*list, QStringLiteral("btPrint"))->show();
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btPrint")), Qt::LeftButton);
        list->PrintGrid(false);
        EXPECT_EQ(print.runs,
                  (QStringList{QStringLiteral("preview Riigid"), QStringLiteral("print Riigid")}));
        EXPECT_EQ(print.module.Entries().count(), 1);
        EXPECT_TRUE(print.module.ReportSubTitle.isEmpty());
    }
    EXPECT_TRUE(print.module.Entries().isEmpty()); // reset when the list went away
}

} // namespace
