/*
 * Drives the export module through a real window with two grids and through its modal dialogs,
 * then compares the file, the clipboard or the messages. A test binds the window, registers its
 * datasets or leaves the choice to the module, prepares the answer to the dialog and calls
 * Execute. The answer must be prepared first, because Execute does not return while the dialog is
 * open. Separator choices are shared by all modules of the program, so the fixture sets them back
 * before each test.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/txtexport.h"
#include "ui/framework/txtprintexport.h"

#include "core/db/datasetmodel.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/ui/framework/test_export_modal.h"
#include "ui/framework/dlgtxtexpseparators.h"
#include "ui/framework/fmtxtexportsetup.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using namespace zq::exporttest;
using namespace zq::ui;

namespace {

// A list window: the invoice headers in the upper grid, their rows below.
class ExportModule : public ::testing::Test {
protected:
    void SetUp() override {
        // The separators outlive a module, so the choice made in one test would otherwise change
        // the files of the next.
        txtExportSeparators() = TTxtExportSeparators{};
        // The first client name holds both a semicolon and quotes, to show how the writer treats
        // them with and without a string separator.
        heads = makeDataSet(QStringLiteral("quArve"),
                            {{"ID", FieldType::Integer},
                             {"NR", FieldType::VarChar, "Arve nr"},
                             {"KLIENT", FieldType::VarChar, "Klient"}},
                            {{1, QStringLiteral("A-1"), QStringLiteral("Õie; \"Pood\" OÜ")},
                             {2, QStringLiteral("A-2"), QStringLiteral("Žürii AS")},
                             {3, QStringLiteral("A-3"), QStringLiteral("Tühi OÜ")}});
        // Invoice 1 has two rows, invoice 2 has one and invoice 3 has none. The note with a line
        // break shows whether memos are written on one line.
        rows = makeDataSet(QStringLiteral("quRead"),
                           {{"ARVE_ID", FieldType::Integer},
                            {"ART", FieldType::VarChar, "Artikkel"},
                            {"SUMMA", FieldType::Numeric, "Summa", 2},
                            {"MARKUS", FieldType::TextBlob, "Märkus"}},
                           {{1, QStringLiteral("õun"), dec(123450, 2), QStringLiteral("esimene\r\nteine")},
                            {1, QStringLiteral("pirn"), dec(250, 2), QString()},
                            {2, QStringLiteral("šokolaad"), dec(1000000, 2), QString()}});
        rows->fieldByName(QStringLiteral("SUMMA")).setDisplayFormat(QStringLiteral("#,##0.00"));
        headSource.setDataSet(heads.get());
        linkDetail(*rows, headSource, QStringLiteral("ID"), QStringLiteral("ARVE_ID"));

        window.setWindowTitle(QStringLiteral("Arved"));
        auto* layout = new QVBoxLayout(&window);
        headGrid = new QTableView(&window);
        // Each model is a child of its grid and each grid a child of the window, so the window's
        // end frees them all.
        headGrid->setModel(new DataSetModel(heads.get(), headGrid));
        rowGrid = new QTableView(&window);
        rowGrid->setModel(new DataSetModel(rows.get(), rowGrid));
        layout->addWidget(headGrid);
        layout->addWidget(rowGrid);
        window.resize(600, 500);
        window.show();
        // The module's own choice of a grid looks at what is visible, so the tests must not start
        // before the window is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Registers as a list window does: its grid, and the header it shows under "Päis".
    void registerListWindow(TdmBaasTxtExport& m) {
        // Registered first, the rows are level 0 and the header below becomes level 1. The
        // window's title serves as the caption of the rows, so a changed title shows up in the
        // dialog's list.
        m.AddGrid(rowGrid, window.windowTitle(), true, true, false, true);
        m.AddDataSet(heads.get(), QStringLiteral("Päis"), false, true, false);
    }

    static int lineOf(TfmBaasTxtExportSetup* dlg, const QString& caption) {
        // Compares the whole text and returns the first match, or -1 when no line has the caption.
        // Headings are searched too, so a heading with the same text would be found before its
        // columns.
        for (int i = 0;
             i < zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))->count();
             ++i) {
            if (zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))
                    ->item(i)
                    ->text() == caption)
                return i;
        }
        return -1;
    }

    static void setChecked(TfmBaasTxtExportSetup* dlg, const QString& caption, bool on) {
        const int row = lineOf(dlg, caption);
        // A failed ASSERT leaves just this helper and not the test that called it, so the test
        // goes on with the check mark unchanged.
        ASSERT_GE(row, 0) << caption.toStdString();
        zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))
            ->item(row)
            ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    static QStringList shownColumns(TfmBaasTxtExportSetup* dlg) {
        QStringList out;
        for (int i = 0;
             i < zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))->count();
             ++i) {
            const QListWidgetItem* item =
                zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))->item(i);
            QString s = item->text();
            // Headings cannot be checked and so get no sign. A result reads like "Päis", "ID-",
            // "Summa+".
            if (item->flags().testFlag(Qt::ItemIsUserCheckable))
                s += item->checkState() == Qt::Checked ? u'+' : u'-';
            out << s;
        }
        return out;
    }

    // Answers the setup dialog: fn prepares it, then OK is clicked.
    static void answerSetup(std::function<void(TfmTxtExportSetup*)> fn) {
        // The step runs later, inside Execute, when answerSetup has already returned; that is why
        // fn is copied into it. What fn itself refers to must still exist then, as the locals of
        // the calling test do.
        whenModal([fn](QWidget* w) {
            auto* dlg = qobject_cast<TfmTxtExportSetup*>(w);
            ASSERT_NE(dlg, nullptr);
            fn(dlg);
            // When fn has closed the dialog itself, for example with Cancel, OK is not clicked any
            // more.
            if (dlg->isVisible())
                QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
        });
    }

    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    zq::test::TempFolder tmp;
    std::unique_ptr<MemDataSet> heads, rows;
    DataSource headSource;
    // Declared after the datasets, so the window with its grids and models is destroyed while the
    // datasets still exist.
    QWidget window;
    QTableView* headGrid = nullptr;
    QTableView* rowGrid = nullptr;
};

TEST_F(ExportModule, BindFormKeepsTheListForTheSameWindowAndCaption) {
    TdmTxtExport m;
    // True means that the module starts with a fresh list and the caller has to register its
    // datasets; false means that the same window and caption were bound already and the list is
    // kept.
    EXPECT_TRUE(m.BindForm(&window));
    EXPECT_EQ(m.boundForm(), &window);
    registerListWindow(m);
    m.ReportTitle = QStringLiteral("pealkiri");
    EXPECT_FALSE(m.BindForm(&window));
    EXPECT_EQ(m.Entries().count(), 2);
    // The caption is part of what identifies a list. The window is the same, yet the new title
    // empties the entries and the report title.
    window.setWindowTitle(QStringLiteral("Arved 2024"));
    EXPECT_TRUE(m.BindForm(&window));
    EXPECT_TRUE(m.Entries().isEmpty());
    EXPECT_TRUE(m.ReportTitle.isEmpty());
    EXPECT_TRUE(m.BindForm(nullptr));
    EXPECT_EQ(m.boundForm(), nullptr);
    EXPECT_TRUE(m.BindForm(nullptr)) << "no window is never 'bound already'";
}

TEST_F(ExportModule, HeaderColumnsJoinEachRowLine) {
    TdmTxtExport m;
    m.SetDefaultFolder(tmp.path());
    ASSERT_TRUE(m.BindForm(&window));
    registerListWindow(m);
    // The dialog takes the column order from the header on the screen and not from the model, so
    // both the list and the file have Summa first.
    rowGrid->horizontalHeader()->moveSection(1, 0); // Summa before Artikkel on the screen
    // Filled while the dialog is open and checked after Execute has returned.
    QStringList groupsSeen;
    bool headerEnabled = true;
    answerSetup([&](TfmTxtExportSetup* dlg) {
        EXPECT_EQ(dlg->initialFolder(), tmp.path());
        for (int i = 0; i < zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))->count(); ++i)
            groupsSeen << zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))->item(i)->text() +
                              (zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))
                                           ->item(i)
                                           ->checkState() == Qt::Checked
                                   ? "+"
                                   : "-");
        headerEnabled = zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))
                            ->item(0)
                            ->flags()
                            .testFlag(Qt::ItemIsEnabled);
        EXPECT_EQ(shownColumns(dlg), QStringList({"Päis", "ID-", "Arve nr-", "Klient-", "Arved", "Summa+",
                                                  "Artikkel+", "Märkus+"}));
        setChecked(dlg, QStringLiteral("Klient"), true);
        setChecked(dlg, QStringLiteral("Märkus"), false);
        // The name is given without an extension, and the file is then found as arve.csv.
        zq::test::child<QLineEdit>(*dlg, QStringLiteral("edDestFileName"))
            ->setText(tmp.file(QStringLiteral("arve")));
    });
    m.Execute();
    EXPECT_EQ(groupsSeen, QStringList({"Päis-", "Arved+"}));
    EXPECT_FALSE(headerEnabled);
    // The Päis group is unchecked, so just the current invoice A-1 is written, with its client on
    // both rows. Between tabs the quotes and the semicolon stay as they are, and no tab closes a
    // line.
    EXPECT_EQ(readUtf8WithBom(tmp.file(QStringLiteral("arve.csv"))),
              QStringLiteral("Klient\tSumma\tArtikkel\r\n"
                             "Õie; \"Pood\" OÜ\t1234,50\tõun\r\n"
                             "Õie; \"Pood\" OÜ\t2,50\tpirn\r\n"))
        << "thousands separators are removed by default";
    EXPECT_EQ(m.Entries().count(), 2) << "a registered list stays";
    EXPECT_EQ(dialogs.cursorHistory().last(), CursorShape::Default);
}

TEST_F(ExportModule, AutomaticChoiceTakesTheActiveGridAndItsMasters) {
    TdmTxtExport m;
    ASSERT_TRUE(m.BindForm(&window));
    QApplication::setActiveWindow(&window);
    // The focus decides the choice here: the lower grid is taken although the other one stands
    // above it. Its master quArve is then added as a second group.
    rowGrid->setFocus();
    QStringList shown;
    answerSetup([&](TfmTxtExportSetup* dlg) {
        shown = shownColumns(dlg);
        zq::test::child<QCheckBox>(*dlg, QStringLiteral("cbCopyToClipBoard"))->setChecked(true);
    });
    m.Execute();
    EXPECT_EQ(shown, QStringList({"quArve", "ID-", "Arve nr-", "Klient-", "quRead", "Artikkel+", "Summa+",
                                  "Märkus+"}));
    // The header group is checked but none of its columns are, so the walk covers all three
    // invoices and writes row columns alone. Invoice 3 has no rows and gives no line. The line
    // break in the note has become a blank.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Artikkel\tSumma\tMärkus\r\nõun\t1234,50\tesimene teine\r\npirn\t2,50\t\r\n"
                             "šokolaad\t10000,00\t\r\n"))
        << "both groups are checked: the rows of every header";
    EXPECT_TRUE(m.Entries().isEmpty()) << "a list the module chose itself is reset after the export";
    EXPECT_EQ(m.boundForm(), nullptr);
}

TEST_F(ExportModule, AutomaticChoiceTakesTheTopMostVisibleGrid) {
    TdmTxtExport m;
    ASSERT_TRUE(m.BindForm(&window));
    // With no grid able to take the focus, the place on the screen has to decide.
    headGrid->setFocusPolicy(Qt::NoFocus);
    rowGrid->setFocusPolicy(Qt::NoFocus);
    headGrid->clearFocus();
    rowGrid->clearFocus();
    EXPECT_EQ(TdmBaasTxtExport::chooseGrid(&window), headGrid);
    // Hiding the upper grid passes the choice to the lower one. Once the rows are closed as well,
    // neither grid qualifies and the result is null.
    headGrid->hide();
    EXPECT_EQ(TdmBaasTxtExport::chooseGrid(&window), rowGrid);
    rows->close();
    EXPECT_EQ(TdmBaasTxtExport::chooseGrid(&window), nullptr) << "only grids over open datasets";
}

TEST_F(ExportModule, NoVisibleGridShowsAMessage) {
    TdmTxtExport m;
    headGrid->hide();
    rowGrid->hide();
    ASSERT_TRUE(m.BindForm(&window));
    // No answer is prepared, because the module must stop with its message before it makes a
    // dialog.
    m.Execute();
    EXPECT_EQ(dialogs.Messages(), QStringList({"Andmekogum valimata"}));
    EXPECT_EQ(m.setupDialog(), nullptr) << "no dialog was shown";
}

TEST_F(ExportModule, ClosedDataSetsShowAMessageUnlessAnotherIsOpen) {
    TdmTxtExport m;
    ASSERT_TRUE(m.BindForm(&window));
    registerListWindow(m);
    rows->close();
    heads->close();
    m.Execute();
    // This message differs from the one for no dataset at all: the datasets are registered here,
    // but none of them is open.
    EXPECT_EQ(dialogs.Messages(), QStringList({"Andmekogum valimata või tühi"}));

    // The rows closed, the header open: the export goes on and the list is reset after it.
    heads->open();
    rows->close();
    answerSetup([&](TfmTxtExportSetup* dlg) {
        // Group 0 is the header, the highest level. It was registered as not selectable and stays
        // unchecked, even though it is the one dataset still open.
        EXPECT_FALSE(dlg->Lists().groups[0].checked);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    m.Execute();
    // The list is emptied although the dialog was cancelled and the entries were registered by
    // hand. A list with a closed dataset in it is not kept for the next export.
    EXPECT_TRUE(m.Entries().isEmpty());
}

TEST_F(ExportModule, BaseModuleWithoutDialogFails) {
    TdmBaasTxtExport m;
    m.BindForm(&window);
    registerListWindow(m);
    try {
        // The base class has no setup dialog to show, so Execute has to throw. FAIL is reached
        // just when it returns normally.
        m.Execute();
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Seadistuste dialoog määramata"));
    }
}

TEST_F(ExportModule, ChoicesSurviveUntilTheCaptionChanges) {
    TdmTxtExport m;
    ASSERT_TRUE(m.BindForm(&window));
    registerListWindow(m);
    answerSetup([&](TfmTxtExportSetup* dlg) {
        // The two calls make up one drag: the first remembers the line picked up, the second drops
        // it on the target. Märkus takes the place of Artikkel, which gives Märkus, Artikkel,
        // Summa.
        dlg->lbColumnsStartDrag(lineOf(dlg, QStringLiteral("Märkus")));
        dlg->lbColumnsDragDrop(lineOf(dlg, QStringLiteral("Artikkel")));
        setChecked(dlg, QStringLiteral("Summa"), false);
        zq::test::child<QCheckBox>(*dlg, QStringLiteral("cbCopyToClipBoard"))->setChecked(true);
    });
    m.Execute();
    // Summa is gone and the note comes first. The second row has no note, so its line starts with
    // the tab.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Märkus\tArtikkel\r\nesimene teine\tõun\r\n\tpirn\r\n"));

    // Same window and same caption, so nothing is registered again and the next dialog has to come
    // up with the earlier choices.
    EXPECT_FALSE(m.BindForm(&window));
    QStringList shown;
    answerSetup([&](TfmTxtExportSetup* dlg) {
        shown = shownColumns(dlg);
        EXPECT_TRUE(zq::test::child<QCheckBox>(*dlg, QStringLiteral("cbCopyToClipBoard"))->isChecked());
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    m.Execute();
    // The dragged order and the cleared mark of Summa are both still there.
    EXPECT_EQ(shown,
              QStringList({"Päis", "ID-", "Arve nr-", "Klient-", "Arved", "Märkus+", "Artikkel+", "Summa-"}));

    window.setWindowTitle(QStringLiteral("Arved (kõik)"));
    ASSERT_TRUE(m.BindForm(&window));
    // The new caption has emptied the list, so it must be filled again. The dialog then shows the
    // grid's own order with every row column checked.
    registerListWindow(m);
    answerSetup([&](TfmTxtExportSetup* dlg) {
        shown = shownColumns(dlg);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    m.Execute();
    EXPECT_EQ(shown, QStringList({"Päis", "ID-", "Arve nr-", "Klient-", "Arved (kõik)", "Artikkel+", "Summa+",
                                  "Märkus+"}));
}

TEST_F(ExportModule, MasterAndDetailGridsInHierarchicalLines) {
    TdmTxtExport m;
    ASSERT_TRUE(m.BindForm(&window));
    // The rows go in before the heads to become level 0. Both are selected, which gives the level
    // range (0, 1) seen in the dialog.
    m.AddGrid(rowGrid, QStringLiteral("Read"), true, true, false, true);
    m.AddGrid(headGrid, QStringLiteral("Arved"), true, true, false, true);
    // Makes invoice 3, which has no rows, give a detail line with empty values.
    m.SetEmptyDetail(true);
    answerSetup([&](TfmTxtExportSetup* dlg) {
        EXPECT_EQ(dlg->Lists().CheckedLevelRange(2), std::make_pair(0, 1));
        // The head grid has no ID column to offer: its key is no grid column.
        EXPECT_EQ(lineOf(dlg, QStringLiteral("ID")), -1);
        setChecked(dlg, QStringLiteral("Arve nr"), true);
        setChecked(dlg, QStringLiteral("Märkus"), false);
        zq::test::child<QCheckBox>(*dlg, QStringLiteral("cbGroupLineBreaks"))->setChecked(true);
        zq::test::child<QCheckBox>(*dlg, QStringLiteral("cbCopyToClipBoard"))->setChecked(true);
    });
    m.Execute();
    // Each invoice number stands once on a line of its own, followed by its rows. The last line
    // holds a single tab, the separator between two empty columns.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Arve nr\r\nArtikkel\tSumma\r\n"
                                                                   "A-1\r\nõun\t1234,50\r\npirn\t2,50\r\n"
                                                                   "A-2\r\nšokolaad\t10000,00\r\n"
                                                                   "A-3\r\n\t\r\n"));
}

TEST_F(ExportModule, SeparatorsDialogChangesTheFileAndIsRemembered) {
    TdmTxtExport m;
    ASSERT_TRUE(m.BindForm(&window));
    registerListWindow(m);
    answerSetup([&](TfmTxtExportSetup* dlg) {
        EXPECT_TRUE(zq::test::child<QPushButton>(*dlg, QStringLiteral("btFormatSettings"))->isEnabled());
        // Prepared before the button is clicked, since the click opens a second modal dialog on
        // top of the first and does not return until that one is closed.
        whenModal(
            [](QWidget* w) {
                auto* seps = qobject_cast<TdlgTxtExpSeparators*>(w);
                ASSERT_NE(seps, nullptr);
                zq::test::child<QComboBox>(*seps, QStringLiteral("_cbThousandSep"))
                    ->setCurrentIndex(1); // (ei kasuta)
                zq::test::child<QComboBox>(*seps, QStringLiteral("_cbDecimalSep"))->setCurrentIndex(2); // .
                zq::test::child<QComboBox>(*seps, QStringLiteral("_cbFieldSep"))->setCurrentIndex(1);   // ;
                zq::test::child<QComboBox>(*seps, QStringLiteral("_cbStringSep"))->setCurrentIndex(1);  // "
                QTest::mouseClick(zq::test::child<QPushButton>(*seps, QStringLiteral("btOk")),
                                  Qt::LeftButton);
            },
            dlg);
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btFormatSettings")),
                          Qt::LeftButton);
        // Reached after the separators dialog has closed; the setup dialog is still open and its
        // column choice goes on as usual.
        setChecked(dlg, QStringLiteral("Klient"), true);
        zq::test::child<QLineEdit>(*dlg, QStringLiteral("edDestFileName"))
            ->setText(tmp.file(QStringLiteral("arve.txt")));
    });
    m.Execute();
    EXPECT_EQ(m.HDataTxtExport1->FieldSepar, u';');
    EXPECT_EQ(m.HDataTxtExport1->StringSepar, u'"');
    // With a string separator set, a memo keeps its line breaks, because the quotes hold the value
    // together over two lines.
    EXPECT_FALSE(m.HDataTxtExport1->MemosToOneLineText);
    // The quotes inside the client name are doubled, and each line ends with a semicolon, which
    // the tab-separated files do not have. The amount loses its blank and gets a point: 1 234,50
    // becomes 1234.50. The extension .txt given by the user is kept.
    EXPECT_EQ(readUtf8WithBom(tmp.file(QStringLiteral("arve.txt"))),
              QStringLiteral("\"Klient\";\"Artikkel\";\"Summa\";\"Märkus\";\r\n"
                             "\"Õie; \"\"Pood\"\" OÜ\";\"õun\";\"1234.50\";\"esimene\r\nteine\";\r\n"
                             "\"Õie; \"\"Pood\"\" OÜ\";\"pirn\";\"2.50\";\"\";\r\n"));

    // The choice lasts for the program run: a second module writes with it
    // and the dialog shows it again.
    TdmTxtExport second;
    EXPECT_EQ(second.HDataTxtExport1->FieldSepar, u';');
    QStringList shown;
    // Again prepared ahead, because EditSeparators waits for the dialog. The texts are read before
    // Cancel closes it.
    whenModal([&](QWidget* w) {
        auto* seps = qobject_cast<TdlgTxtExpSeparators*>(w);
        ASSERT_NE(seps, nullptr);
        shown = {zq::test::child<QComboBox>(*seps, QStringLiteral("_cbThousandSep"))->currentText(),
                 zq::test::child<QComboBox>(*seps, QStringLiteral("_cbDecimalSep"))->currentText(),
                 zq::test::child<QComboBox>(*seps, QStringLiteral("_cbFieldSep"))->currentText(),
                 zq::test::child<QComboBox>(*seps, QStringLiteral("_cbStringSep"))->currentText()};
        QTest::mouseClick(zq::test::child<QPushButton>(*seps, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // Cancelling gives false. The texts compared below are the choices made through the first
    // module.
    EXPECT_FALSE(second.EditSeparators());
    EXPECT_EQ(shown, QStringList({"(ei kasuta)", ".", ";", "\""}));
}

TEST_F(ExportModule, ProgramModuleIsMadeOnFirstUse) {
    TWindowServices services;
    // Passing the services to the constructor is the one step that enables them to make the module
    // on demand.
    TTxtOutputModules modules(services);
    // A reference to the pointer kept in modules and not a copy, so the checks below see it change
    // as the module comes and goes.
    const QPointer<TdmTxtExport>& dmTxtExport = modules.dmTxtExport;
    EXPECT_TRUE(dmTxtExport.isNull());
    // With false the call just looks: it returns null and creates nothing. With true it makes the
    // module once and then returns the same one.
    EXPECT_EQ(services.getTxtExport(false), nullptr) << "not made without a use";
    TdmTxtExport& m = *services.getTxtExport(true);
    EXPECT_EQ(services.getTxtExport(true), &m);
    EXPECT_EQ(dmTxtExport.data(), &m);
    // Ends the module while the program is still running. The QPointer becomes null by itself, and
    // the reference m must not be used from here on.
    delete &m;
    EXPECT_TRUE(dmTxtExport.isNull());
    EXPECT_NE(services.getTxtExport(true), nullptr) << "the next use makes a new one";
}

} // namespace
