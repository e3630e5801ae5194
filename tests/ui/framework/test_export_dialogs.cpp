#include "tests/support/child_widget.h"
#include "ui/framework/dlgtxtexpseparators.h"
#include "ui/framework/fmtxtexportsetup.h"
#include "ui/framework/txtexport.h"

#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"
#include "tests/ui/framework/test_export_modal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/support/modal_dialogs.h"
#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::exporttest;
using namespace zq::ui;

namespace {

// A header group (level 1: Nr, Kuupäev) over the rows (level 0: Artikkel, Kogus, Hind).
TxtExportSetupLists headerAndRows() {
    // The order of the calls fixes the row numbers used throughout the tests: 0 "Päis", 1 "Nr", 2
    // "Kuupäev", 3 "Read", 4 "Artikkel", 5 "Kogus", 6 "Hind". A group is added before its own
    // columns, and the level number ties them together.
    TxtExportSetupLists l;
    l.AddGroupItem(QStringLiteral("Päis"), 1, true, true);
    l.AddColumnItem(QStringLiteral("Nr"), QStringLiteral("NR"), false, 1, QStringLiteral("Nr"));
    l.AddColumnItem(QStringLiteral("Kuupäev"), QStringLiteral("KUUP"), false, 1, QStringLiteral("Kuupäev"));
    l.AddGroupItem(QStringLiteral("Read"), 0, true, true);
    // The third argument is the initial check mark, so rows 4 and 5 start checked and the other
    // columns unchecked.
    l.AddColumnItem(QStringLiteral("Artikkel"), QStringLiteral("ART"), true, 0, QStringLiteral("Artikkel"));
    l.AddColumnItem(QStringLiteral("Kogus"), QStringLiteral("KOGUS"), true, 0, QStringLiteral("Kogus"));
    l.AddColumnItem(QStringLiteral("Hind"), QStringLiteral("HIND"), false, 0, QStringLiteral("Hind"));
    // Runs last, when the groups and columns it has to relate are all in the lists.
    l.applyGroupRule();
    return l;
}

// Space acts on the current item, so the row has to be made current first. Calling this twice on a
// row brings back its first state.
void toggleWithSpace(QListWidget* list, int row) {
    list->setCurrentRow(row);
    QTest::keyClick(list, Qt::Key_Space);
}

// Reads the flag of the single item, since the list as a whole stays enabled when the columns of
// one group are switched off.
bool itemEnabled(QListWidget* list, int row) {
    return list->item(row)->flags().testFlag(Qt::ItemIsEnabled);
}

// The scope is built from dialogs and declared after it, so it ends first and never refers to a
// destroyed object.
class ExportSetupDialog : public ::testing::Test {
protected:
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

TEST_F(ExportSetupDialog, ShowsTheListsAndFollowsTheGroupRule) {
    TfmBaasTxtExportSetup dlg;
    dlg.setLists(headerAndRows());
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Ekspordi seadistused"));
    EXPECT_FALSE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbGroupLineBreaks"))->isVisible())
        << "hidden in the base";
    // Two headings and five columns make seven rows in the column list, while the group list holds
    // just the two groups.
    ASSERT_EQ(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))->count(), 7);
    ASSERT_EQ(zq::test::child<QListWidget>(dlg, QStringLiteral("lbGroups"))->count(), 2);
    EXPECT_EQ(
        zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))->item(0)->text(),
        QStringLiteral("Päis"));
    EXPECT_FALSE(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
                     ->item(0)
                     ->flags()
                     .testFlag(Qt::ItemIsUserCheckable))
        << "a heading has no check box";
    EXPECT_EQ(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
                  ->item(4)
                  ->checkState(),
              Qt::Checked);
    // Rows 0 and 3 are left out because they are headings, not columns.
    for (int row : {1, 2, 4, 5, 6})
        EXPECT_TRUE(
            itemEnabled(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns")), row))
            << row;

    // Row 1 of the group list is "Read", and its columns are rows 4 to 6 of the column list.
    // Unchecking the group disables them.
    toggleWithSpace(zq::test::child<QListWidget>(dlg, QStringLiteral("lbGroups")), 1); // uncheck "Read"
    EXPECT_FALSE(dlg.Lists().groups[1].checked);
    for (int row : {4, 5, 6})
        EXPECT_FALSE(
            itemEnabled(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns")), row))
            << row;
    // "Nr" is in the level 1 group above, which the unchecking of the level 0 group does not
    // touch.
    EXPECT_TRUE(
        itemEnabled(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns")), 1))
        << "the top level stays enabled";
    // The second Space checks the group again, and its columns come back with it.
    toggleWithSpace(zq::test::child<QListWidget>(dlg, QStringLiteral("lbGroups")), 1);
    EXPECT_TRUE(
        itemEnabled(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns")), 6));

    toggleWithSpace(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns")),
                    2); // check "Kuupäev"
    toggleWithSpace(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns")),
                    4); // uncheck "Artikkel"
    // A row in the list box has the same index in Lists().lines, so row 2 is read back as
    // lines[2].
    EXPECT_TRUE(dlg.Lists().lines[2].checked);
    EXPECT_FALSE(dlg.Lists().lines[4].checked);
}

TEST_F(ExportSetupDialog, PopupCommandsWorkOnTheGroupUnderTheMouse) {
    TfmBaasTxtExportSetup dlg;
    dlg.setLists(headerAndRows());
    dlg.show();
    // The centre of the heading "Read" in viewport coordinates, which is what the context menu
    // signal carries for a list view.
    const QPoint heading =
        zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
            ->visualItemRect(
                zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))->item(3))
            .center();
    // Emitting the signal stands in for a right click. The menu opens without blocking, so the
    // test goes on while it is up.
    Q_EMIT zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
        ->customContextMenuRequested(heading);
    EXPECT_EQ(dlg.popupLine(), 3);
    auto* invert = zq::test::child<QMenu>(dlg, QStringLiteral("popColumns"))
                       ->findChild<QAction*>(QStringLiteral("Gruppvalikvastupidiseks1"));
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->text(), QStringLiteral("Grupp: valik vastupidiseks"));
    invert->trigger();
    // Triggering the action from code does not close the menu, so it is closed here before the
    // next one is opened.
    zq::test::child<QMenu>(dlg, QStringLiteral("popColumns"))->close();
    QStringList checked;
    for (int i = 0;
         i < zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))->count(); ++i) {
        if (zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
                ->item(i)
                ->checkState() == Qt::Checked)
            checked << zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
                           ->item(i)
                           ->text();
    }
    // In the group "Read" rows 4 and 5 were checked and row 6 was not, so the inversion leaves
    // only "Hind". "Nr" and "Kuupäev" were unchecked before and still are, which shows that the
    // other group was left alone.
    EXPECT_EQ(checked, QStringList({"Hind"}));

    // This time the mouse is over a column, not a heading. The command still works on the whole
    // group, so "Nr" brings "Kuupäev" with it.
    const QPoint nr =
        zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
            ->visualItemRect(
                zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))->item(1))
            .center();
    Q_EMIT zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
        ->customContextMenuRequested(nr);
    zq::test::child<QMenu>(dlg, QStringLiteral("popColumns"))
        ->findChild<QAction*>(QStringLiteral("Gruppvalikik1"))
        ->trigger();
    zq::test::child<QMenu>(dlg, QStringLiteral("popColumns"))->close();
    EXPECT_TRUE(dlg.Lists().lines[1].checked);
    EXPECT_TRUE(dlg.Lists().lines[2].checked);
    // Still unchecked from the inversion, because the second command was meant for the upper group
    // only.
    EXPECT_FALSE(dlg.Lists().lines[4].checked);
}

TEST_F(ExportSetupDialog, DraggingMovesColumnsWithinTheirGroupOnly) {
    TfmBaasTxtExportSetup dlg;
    dlg.setLists(headerAndRows());
    dlg.show();
    // The drag handlers are called directly with row numbers. The start remembers the dragged row,
    // DragOver tells whether a target row is accepted, and DragDrop carries out the move.
    dlg.lbColumnsStartDrag(6); // "Hind"
    EXPECT_FALSE(dlg.lbColumnsDragOver(1)) << "a column of another group";
    EXPECT_FALSE(dlg.lbColumnsDragOver(3)) << "a heading";
    // A row is no target for itself.
    EXPECT_FALSE(dlg.lbColumnsDragOver(6));
    EXPECT_TRUE(dlg.lbColumnsDragOver(4));
    dlg.lbColumnsDragDrop(1);
    EXPECT_EQ(
        zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))->item(6)->text(),
        QStringLiteral("Hind"))
        << "a refused drop moves nothing";
    // The refused drop did not end the drag, so "Hind" can still be dropped without a new start.
    dlg.lbColumnsDragDrop(4);
    QStringList order;
    for (int i = 0;
         i < zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))->count(); ++i)
        order << zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
                     ->item(i)
                     ->text();
    // "Hind" goes from row 6 to row 4, and "Artikkel" and "Kogus" each move down by one. The rows
    // above keep their places.
    EXPECT_EQ(order, QStringList({"Päis", "Nr", "Kuupäev", "Read", "Hind", "Artikkel", "Kogus"}));
    // The field name and the check mark have to travel with the caption. Otherwise row 4 would
    // still carry the field ART and the check mark of "Artikkel".
    EXPECT_EQ(dlg.Lists().lines[4].info->FieldName, QStringLiteral("HIND"));
    EXPECT_EQ(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns"))
                  ->item(4)
                  ->checkState(),
              Qt::Unchecked);
    dlg.lbColumnsStartDrag(3);
    EXPECT_FALSE(dlg.lbColumnsDragOver(4)) << "a heading is not dragged";
}

TEST_F(ExportSetupDialog, OkNeedsAChosenColumn) {
    TfmBaasTxtExportSetup dlg;
    TxtExportSetupLists l = headerAndRows();
    // Clears the marks set by headerAndRows, so that no column is chosen when OK is pressed.
    for (auto& line : l.lines)
        line.checked = false;
    dlg.setLists(l);
    dlg.show();
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList({"Ühtegi veergu pole valitud"}));
    // The refusal leaves the dialog open, so the user can choose a column and press OK again.
    EXPECT_TRUE(dlg.isVisible());
    // One checked column is enough, even if it is not in the lowest group.
    toggleWithSpace(zq::test::child<zq::ui::TExportColumnListBox>(dlg, QStringLiteral("lbColumns")), 2);
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // With the column list hidden (a subclass without columns) OK is allowed.
    TfmBaasTxtExportSetup bare;
    // No lists are set on this dialog, so no column is chosen here either. The hidden panel is
    // what makes the check pass.
    zq::test::child<QWidget>(bare, QStringLiteral("panColumns"))->hide();
    EXPECT_TRUE(bare.CheckSettings());
}

// --- the file export's dialog ----------------------------------------------------

struct FileNameCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    QString typed;
    QString result;
};

// ExportSetupDialog is already a gtest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class ExportFileName : public ExportSetupDialog, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(ExportFileName, OkCompletesTheExtension) {
    TfmTxtExportSetup dlg(nullptr, nullptr);
    dlg.setLists(headerAndRows());
    dlg.show();
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edDestFileName"))->setText(GetParam().typed);
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The completed name has to appear both in the edit and in the destination, so that the user
    // sees the name the export receives.
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edDestFileName"))->text(), GetParam().result);
    EXPECT_EQ(dlg.Destination().fileName, GetParam().result);
}

// Blanks around the name are cut before ".csv" is added. Any extension in the last part of the
// path counts, so "müük.2024" stays as it is, while the dot in the folder "v1.0" does not stop
// "aruanne" from getting its extension.
INSTANTIATE_TEST_SUITE_P(
    Names, ExportFileName,
    ::testing::Values(
        FileNameCase{"NoExtension", QStringLiteral("  aruanne "), QStringLiteral("aruanne.csv")},
        FileNameCase{"TxtKept", QStringLiteral("aruanne.txt"), QStringLiteral("aruanne.txt")},
        FileNameCase{"AnyExtensionKept", QStringLiteral("müük.2024"), QStringLiteral("müük.2024")},
        FileNameCase{"DotInFolderOnly", QStringLiteral("/tmp/v1.0/aruanne"),
                     QStringLiteral("/tmp/v1.0/aruanne.csv")}),
    [](const ::testing::TestParamInfo<FileNameCase>& tp) { return std::string(tp.param.name); });

TEST_F(ExportSetupDialog, FileDialogNeedsAFileNameUnlessClipboard) {
    TfmTxtExportSetup dlg(nullptr, nullptr);
    dlg.setLists(headerAndRows());
    dlg.show();
    EXPECT_TRUE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbGroupLineBreaks"))->isVisible());
    EXPECT_FALSE(zq::test::child<QPushButton>(dlg, QStringLiteral("btFormatSettings"))->isEnabled())
        << "no module to edit the separators";
    // A name made of blanks counts as no name at all.
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edDestFileName"))->setText(QStringLiteral("   "));
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList({"Failinimi määramata"}));
    EXPECT_TRUE(dlg.isVisible());

    // Copying to the clipboard needs no file, so the controls that describe the file are switched
    // off together.
    QTest::keyClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbCopyToClipBoard")), Qt::Key_Space);
    EXPECT_FALSE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edDestFileName"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(dlg, QStringLiteral("btnSelectFileName"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbAddToFileEnd"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QLabel>(dlg, QStringLiteral("Label1"))->isEnabled());
    zq::test::child<QCheckBox>(dlg, QStringLiteral("cbGroupLineBreaks"))->setChecked(true);
    // The name is still blank, and OK now accepts it because the clipboard is the destination.
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const TxtExportDestination d = dlg.Destination();
    EXPECT_TRUE(d.copyToClipBoard);
    EXPECT_TRUE(d.groupLineBreaks);
    EXPECT_FALSE(d.addToFileEnd);
    // Unchecking the box gives the file controls back, so the switch works in both directions.
    QTest::keyClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbCopyToClipBoard")), Qt::Key_Space);
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edDestFileName"))->isEnabled());
}

TEST_F(ExportSetupDialog, TheModuleHoldsItsDialogForItsLife) {
    // A QPointer turns null when its object is destroyed, which lets the test see the end of the
    // dialog without touching freed memory.
    QPointer<TfmTxtExportSetup> dialog;
    // Declared outside the inner block so that the dataset outlives the module, which is given
    // only a plain pointer to it.
    auto rows = zq::exporttest::makeDataSet(QStringLiteral("quRead"),
                                            {{"ART", zq::db::FieldType::VarChar, "Artikkel"}},
                                            {{QString::fromUtf8("õun")}});
    {
        TdmTxtExport module;
        module.AddDataSet(rows.get(), QStringLiteral("Read"), true, true, false);
        EXPECT_EQ(module.fmTxtExportSetup(), nullptr) << "made by the first export";
        // Registered first, because Execute waits in the dialog until this rejects it.
        whenModal([&](QWidget* w) {
            dialog = qobject_cast<TfmTxtExportSetup*>(w);
            static_cast<QDialog*>(w)->reject();
        });
        module.Execute();
        ASSERT_FALSE(dialog.isNull());
        // The dialog was rejected but still exists: the module keeps it after the export attempt
        // ends.
        EXPECT_EQ(module.fmTxtExportSetup(), dialog.data());
        EXPECT_EQ(dialog->Module(), &module);
    }
    EXPECT_TRUE(dialog.isNull()) << "freed with the module";
}

TEST_F(ExportSetupDialog, SaveChooserStartsInTheInitialFolderAndFillsTheName) {
    zq::test::TempFolder tmp;
    TfmTxtExportSetup dlg(nullptr, nullptr);
    dlg.setLists(headerAndRows());
    dlg.setInitialFolder(tmp.path());
    dlg.show();
    QString startedIn;
    whenModal([&](QWidget* w) {
        auto* chooser = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        // Read while the chooser is open and kept in a variable of the test, because the chooser
        // may be gone once the click returns.
        startedIn = chooser->directory().absolutePath();
        EXPECT_EQ(chooser->defaultSuffix(), QStringLiteral("csv"));
        zq::test::chooseFile(chooser, tmp.file(QStringLiteral("väljavõte.csv")));
        static_cast<QDialog*>(chooser)->accept();
    });
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btnSelectFileName")), Qt::LeftButton);
    // Comparing QDir objects instead of strings allows for different spellings of the same folder.
    EXPECT_EQ(QDir(startedIn), QDir(tmp.path()));
    // The edit may show the platform's own separators, such as backslashes on Windows, so they are
    // turned into slashes before the comparison.
    EXPECT_EQ(
        QDir::fromNativeSeparators(zq::test::child<QLineEdit>(dlg, QStringLiteral("edDestFileName"))->text()),
        tmp.file(QStringLiteral("väljavõte.csv")));

    // Cancel leaves the name as it was.
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btnSelectFileName")), Qt::LeftButton);
    EXPECT_EQ(
        QDir::fromNativeSeparators(zq::test::child<QLineEdit>(dlg, QStringLiteral("edDestFileName"))->text()),
        tmp.file(QStringLiteral("väljavõte.csv")));
}

// --- the separators dialog -------------------------------------------------------

TTxtExportSeparators record(QChar field, QChar quote, QChar used, QChar thousand, QChar dec, QChar date,
                            QChar time) {
    // The field separator and the quote come first here, while the lists of shown and typed texts
    // begin with the thousands separator. A null QChar stands for a default or for "not used",
    // depending on the field.
    TTxtExportSeparators s;
    s.FieldSep = field;
    s.StringSep = quote;
    // Works as a flag held in a character: null means no thousands separator, and any other value
    // means there is one, even if ThousandSep itself is null.
    s.ThousandSepUsed = used;
    s.ThousandSep = thousand;
    s.DecimalSep = dec;
    s.DateSep = date;
    s.TimeSep = time;
    return s;
}

struct FillCase {
    const char* name;
    TTxtExportSeparators in;
    QStringList shown; // thousand, decimal, date, time, field, quote
};

class ExportSeparatorsFill : public ::testing::TestWithParam<FillCase> {};

// The order has to match FillCase::shown, as the two lists are compared entry by entry.
QStringList shownTexts(const TdlgTxtExpSeparators& d) {
    return {zq::test::child<QComboBox>(d, QStringLiteral("_cbThousandSep"))->currentText(),
            zq::test::child<QComboBox>(d, QStringLiteral("_cbDecimalSep"))->currentText(),
            zq::test::child<QComboBox>(d, QStringLiteral("_cbDateSep"))->currentText(),
            zq::test::child<QComboBox>(d, QStringLiteral("_cbTimeSep"))->currentText(),
            zq::test::child<QComboBox>(d, QStringLiteral("_cbFieldSep"))->currentText(),
            zq::test::child<QComboBox>(d, QStringLiteral("_cbStringSep"))->currentText()};
}

TEST_P(ExportSeparatorsFill, ShowsTheRecord) {
    // A copy, because the dialog takes a pointer to a record it may change and the test parameter
    // is const.
    TTxtExportSeparators s = GetParam().in;
    TdlgTxtExpSeparators d(nullptr, &s);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("TXT-eksport: eraldajad"));
    EXPECT_EQ(shownTexts(d), GetParam().shown);
}

// Only the fact that it is not null matters, since sameRecord compares this field by isNull alone.
const QChar kOn(1);

// With the thousands flag off the box reads "(ei kasuta)". With the flag on and no character it
// reads "(vaikimisi)". A null field separator is shown as "TAB", just like a real tab, while a
// null quote means "(ei kasuta)". Characters that are set appear as themselves.
INSTANTIATE_TEST_SUITE_P(Records, ExportSeparatorsFill,
                         ::testing::Values(FillCase{"Initial",
                                                    record(u'\t', {}, {}, {}, {}, {}, {}),
                                                    {"(ei kasuta)", "(vaikimisi)", "(vaikimisi)",
                                                     "(vaikimisi)", "TAB", "(ei kasuta)"}},
                                           FillCase{"NullFieldSeparatorIsTab",
                                                    record({}, {}, kOn, {}, {}, {}, {}),
                                                    {"(vaikimisi)", "(vaikimisi)", "(vaikimisi)",
                                                     "(vaikimisi)", "TAB", "(ei kasuta)"}},
                                           FillCase{"EverythingSet",
                                                    record(u'|', u'\'', kOn, u'.', u',', u'/', u'-'),
                                                    {".", ",", "/", "-", "|", "'"}}),
                         [](const ::testing::TestParamInfo<FillCase>& tp) {
                             return std::string(tp.param.name);
                         });

struct WriteBackCase {
    const char* name;
    // Needs exactly six entries, because the test indexes them from 0 to 5.
    QStringList typed; // thousand, decimal, date, time, field, quote; "#n" picks item n
    TTxtExportSeparators out;
};

class ExportSeparatorsWrite : public ::testing::TestWithParam<WriteBackCase> {};

// For "#2" the part after the sign is 2, so the third item is picked. Any other text goes into the
// edit without picking an item, which makes the dialog work from the text itself.
void choose(QComboBox* combo, const QString& what) {
    if (what.startsWith(u'#'))
        combo->setCurrentIndex(what.mid(1).toInt());
    else
        combo->setEditText(what);
}

// Whether thousands are separated is compared only as yes or no, so two records with different
// non-null flags still count as equal there.
bool sameRecord(const TTxtExportSeparators& a, const TTxtExportSeparators& b) {
    return a.FieldSep == b.FieldSep && a.StringSep == b.StringSep &&
           a.ThousandSepUsed.isNull() == b.ThousandSepUsed.isNull() && a.ThousandSep == b.ThousandSep &&
           a.DecimalSep == b.DecimalSep && a.DateSep == b.DateSep && a.TimeSep == b.TimeSep;
}

TEST_P(ExportSeparatorsWrite, OkWritesTheChoices) {
    // The flag starts as null, so the cases that expect kOn also prove that OK writes it.
    TTxtExportSeparators s = record(u'\t', {}, {}, {}, {}, {}, {});
    TdlgTxtExpSeparators d(nullptr, &s);
    d.show();
    // The array follows the order of WriteBackCase::typed, so entry i is meant for combo i.
    QComboBox* combos[] = {zq::test::child<QComboBox>(d, QStringLiteral("_cbThousandSep")),
                           zq::test::child<QComboBox>(d, QStringLiteral("_cbDecimalSep")),
                           zq::test::child<QComboBox>(d, QStringLiteral("_cbDateSep")),
                           zq::test::child<QComboBox>(d, QStringLiteral("_cbTimeSep")),
                           zq::test::child<QComboBox>(d, QStringLiteral("_cbFieldSep")),
                           zq::test::child<QComboBox>(d, QStringLiteral("_cbStringSep"))};
    for (int i = 0; i < 6; ++i)
        choose(combos[i], GetParam().typed[i]);
    QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(sameRecord(s, GetParam().out));
}

// Item 0 gives the default of a box, and an empty text does the same. Item 1 of the thousands box
// turns the flag off. In " ," and " '" the leading blank is skipped and the character after it is
// taken. The typed words "TAB" and "(ei kasuta)" are read as the choices they name, not as the
// characters 'T' and '('.
INSTANTIATE_TEST_SUITE_P(Choices, ExportSeparatorsWrite,
                         ::testing::Values(WriteBackCase{"Defaults",
                                                         {"#0", "#0", "#0", "#0", "#0", "#0"},
                                                         record(u'\t', {}, kOn, {}, {}, {}, {})},
                                           WriteBackCase{"NoThousandsPointSemicolonQuote",
                                                         {"#1", "#2", "#1", "#1", "#1", "#1"},
                                                         record(u';', u'"', {}, {}, u'.', u'.', u':')},
                                           WriteBackCase{"TypedCharacters",
                                                         {"'", " ,", "-", ".", "|", " '"},
                                                         record(u'|', u'\'', kOn, u'\'', u',', u'-', u'.')},
                                           WriteBackCase{"EmptyTexts",
                                                         {"", "", "", "", "", ""},
                                                         record(u'\t', {}, kOn, {}, {}, {}, {})},
                                           WriteBackCase{"FirstItemTypedIsTab",
                                                         {"#0", "#0", "#0", "#0", "TAB", "(ei kasuta)"},
                                                         record(u'\t', {}, kOn, {}, {}, {}, {})}),
                         [](const ::testing::TestParamInfo<WriteBackCase>& tp) {
                             return std::string(tp.param.name);
                         });

TEST(ExportSeparators, CancelLeavesTheRecord) {
    // Starts from values that differ from the first items, so a write by mistake would show up in
    // the comparison.
    TTxtExportSeparators s = record(u';', u'"', kOn, u'.', u',', {}, {});
    TdlgTxtExpSeparators d(nullptr, &s);
    d.show();
    // Item 0 would mean a tab and no quote if OK were pressed. After Cancel the record still has
    // to hold the semicolon and the double quote.
    zq::test::child<QComboBox>(d, QStringLiteral("_cbFieldSep"))->setCurrentIndex(0);
    zq::test::child<QComboBox>(d, QStringLiteral("_cbStringSep"))->setCurrentIndex(0);
    QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btCancel")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(sameRecord(s, record(u';', u'"', kOn, u'.', u',', {}, {})));
}

} // namespace
