/*
 * Drives the text import wizard through its pages with real keys and clicks. A file name or the
 * clipboard feeds the reader, the reader fills the preview and the source column list, the user
 * pairs source columns with targets, and finishing writes the pairs back into the caller's list.
 * The fixture owns the reader, the target list and the scripted dialogs, and each wizard works on
 * them through pointers, so what one run leaves behind is seen by the next within the same test.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/dlgtxtdataimpsetup.h"

#include "core/db/ui/editbtn.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/modal_dialogs.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/framework/ehtextimpsetupdlg.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ui;
using namespace zq::util;

namespace {

// The reader and the targets are members and each wizard is a local of its test, so the window is
// destroyed before the objects it points to.
class TextDataImportWizard : public ::testing::Test {
protected:
    // Writes UTF-8 bytes as they are: without the text flag the "\r\n" in the callers' strings is
    // not translated. The file is closed when f goes out of scope, before the caller gets to use
    // the path.
    QString writeFile(const QString& name, const QString& text) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    // A header line and two rows. CODE matches the target "Code" apart from case, while TITLE
    // matches no target; the mapping test relies on both.
    QString delimitedFile() {
        return writeFile(QStringLiteral("kaup.csv"),
                         QString::fromUtf8("CODE;TITLE\r\nA1;Õun\r\nB2;Pirn\r\n"));
    }
    // Sets the reader up for semicolons and CRLF before the window is built, so a test that wants
    // another format has to change the reader after this call. Mode 0 writes source columns by
    // name, mode 1 by index. With check left null the wizard has no check page to go to.
    std::unique_ptr<TdlgTxtDataImpSetup> wizard(int mode, int* check = nullptr, bool* warn = nullptr) {
        reader.SetFieldSeparator(QLatin1Char(';'));
        reader.SetLFO(TLineEndTypes::LineEndRN);
        auto w = std::make_unique<TdlgTxtDataImpSetup>(nullptr, QStringLiteral("Import"), &reader, &targets,
                                                       check, warn, nullptr, mode);
        w->show();
        return w;
    }
    // Types the path key by key, with no Enter at the end. The wizard reacts to the text itself:
    // the tests find the reader open right after this call.
    void typeFileName(TdlgTxtDataImpSetup& w, const QString& path) {
        zq::test::child<zq::db::TEditBtn>(w, QStringLiteral("edSrcFileName"))->setFocus();
        QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(w, QStringLiteral("edSrcFileName")), path);
    }

    QTemporaryDir m_dir;
    TEHTextFileImp reader;
    // Both input and output: it goes in as plain names and comes back as "name=source" lines.
    QStringList targets{QStringLiteral("Code"), QStringLiteral("Name")};
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
};

TEST_F(TextDataImportWizard, MapAllByNameAndGoWritesTheTargetLinesByNameOrIndex) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The previous pass left "name=source" lines in the list and the reader open, so both are
        // put back before the next mode.
        targets = {QStringLiteral("Code"), QStringLiteral("Name")};
        reader.SetIsActive(false);
        reader.SetFileName(QString());
        auto w = wizard(mode);
        typeFileName(*w, delimitedFile());
        ASSERT_TRUE(reader.GetIsActive());
        EXPECT_TRUE(zq::test::child<QPushButton>(*w, QStringLiteral("bFinish"))->isEnabled());
        // Row 0 of the preview carries the header line and the data starts at row 1, so cell (1,
        // 1) is the title of the first record.
        EXPECT_EQ(zq::test::child<QTableWidget>(*w, QStringLiteral("SourceDataGrid"))->item(0, 1)->text(),
                  QStringLiteral("TITLE"));
        EXPECT_EQ(zq::test::child<QTableWidget>(*w, QStringLiteral("SourceDataGrid"))->item(1, 1)->text(),
                  QString::fromUtf8("Õun"));
        // Expects the header row and PreviewRows rows, a number that is not taken from the three
        // lines of the file.
        EXPECT_EQ(zq::test::child<QTableWidget>(*w, QStringLiteral("SourceDataGrid"))->rowCount(),
                  TdlgTxtDataImpSetup::PreviewRows + 1);
        ASSERT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbSourceColumns"))->count(), 2);
        EXPECT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbSourceColumns"))->item(0)->text(),
                  QStringLiteral("1 - CODE"));
        QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btNextPage")), Qt::LeftButton);
        EXPECT_EQ(zq::test::child<QTabWidget>(*w, QStringLiteral("APageControl1"))->currentIndex(), 1);
        EXPECT_FALSE(zq::test::child<QPushButton>(*w, QStringLiteral("btNextPage"))
                         ->isEnabled()); // no check addresses: no "Kontroll" page
        // Pairs by name without regard to case: "Code" finds CODE, "Name" finds nothing and stays
        // empty. Row 0 of the mapping grid is not a target; the targets begin at row 1, with their
        // source in column 0.
        QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btSeostaKoik")), Qt::LeftButton);
        EXPECT_EQ(zq::test::child<QTableWidget>(*w, QStringLiteral("ColMappingsGrid"))->item(1, 0)->text(),
                  QStringLiteral("1 - CODE"));
        EXPECT_TRUE(zq::test::child<QTableWidget>(*w, QStringLiteral("ColMappingsGrid"))
                        ->item(2, 0)
                        ->text()
                        .isEmpty());
        QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bFinish")), Qt::LeftButton);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        // The lists on screen count from one ("1 - CODE"), the written index from zero ("Code=0").
        // The target without a source is kept as "Name=", and it does not keep the wizard from
        // finishing.
        EXPECT_EQ(targets, (QStringList{mode == 0 ? QStringLiteral("Code=CODE") : QStringLiteral("Code=0"),
                                        QStringLiteral("Name=")}));
        EXPECT_TRUE(reader.GetIsActive()); // the caller reads the rows and closes it
    }
}

// Finishing is refused twice, first for want of a source and then for want of any mapping. Each
// time the wizard stays open and shows the page where the user can put it right.
TEST_F(TextDataImportWizard, GoWithoutAMappingOrASourceStaysOnThePageConcerned) {
    auto w = wizard(0);
    zq::test::child<QPushButton>(*w, QStringLiteral("bFinish"))
        ->setEnabled(true); // as if a file had been open
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bFinish")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QString::fromUtf8("Lähtefail määramata")});
    EXPECT_EQ(zq::test::child<QTabWidget>(*w, QStringLiteral("APageControl1"))->currentIndex(), 0);

    typeFileName(*w, delimitedFile());
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btNextPage")), Qt::LeftButton);
    // Map by hand, then take it back.
    zq::test::child<QListWidget>(*w, QStringLiteral("lbSourceColumns"))->setCurrentRow(1);
    // Grid row 2 is the second target, "Name", and list row 1 is the second source column, so
    // bibMap writes "2 - TITLE" even though the names differ.
    zq::test::child<QTableWidget>(*w, QStringLiteral("ColMappingsGrid"))->setCurrentCell(2, 1);
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bibMap")), Qt::LeftButton);
    EXPECT_EQ(zq::test::child<QTableWidget>(*w, QStringLiteral("ColMappingsGrid"))->item(2, 0)->text(),
              QStringLiteral("2 - TITLE"));
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bibUnMap")), Qt::LeftButton);
    // Goes back to the first page, so that page 1 at the end can only be the wizard's own move.
    zq::test::child<QTabWidget>(*w, QStringLiteral("APageControl1"))->setCurrentIndex(0);
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bFinish")), Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    // The message about the missing source is still in the log, so the last entry is the one to
    // look at.
    EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8("Veergude vastavused määramata"));
    EXPECT_EQ(zq::test::child<QTabWidget>(*w, QStringLiteral("APageControl1"))->currentIndex(), 1);
}

// The text is put on the clipboard before the box is ticked, because ticking it reads the
// clipboard at once.
TEST_F(TextDataImportWizard, TheClipboardFillsThePreviewAndDisablesTheFileName) {
    QGuiApplication::clipboard()->setText(QStringLiteral("CODE;TITLE\r\nK1;Kask\r\n"));
    auto w = wizard(0);
    zq::test::child<QCheckBox>(*w, QStringLiteral("cbFromClipboard"))->setFocus();
    QTest::keyClick(zq::test::child<QCheckBox>(*w, QStringLiteral("cbFromClipboard")), Qt::Key_Space);
    EXPECT_FALSE(zq::test::child<zq::db::TEditBtn>(*w, QStringLiteral("edSrcFileName"))->isEnabled());
    ASSERT_TRUE(reader.GetIsActive());
    EXPECT_TRUE(reader.FromClipboard());
    EXPECT_EQ(zq::test::child<QTableWidget>(*w, QStringLiteral("SourceDataGrid"))->item(1, 0)->text(),
              QStringLiteral("K1"));
}

// With addresses for the choices a third page appears. The values go in when the window is built
// and come back when it is finished: 1 stands for rbNimetus, 0 for rbKood.
TEST_F(TextDataImportWizard, TheCheckPageTakesAndGivesTheCallersChoices) {
    int check = 1;
    bool warn = true;
    auto w = wizard(0, &check, &warn);
    EXPECT_TRUE(zq::test::child<QRadioButton>(*w, QStringLiteral("rbNimetus"))->isChecked());
    EXPECT_TRUE(zq::test::child<QCheckBox>(*w, QStringLiteral("bWarningIfExists"))->isChecked());
    EXPECT_FALSE(zq::test::child<QCheckBox>(*w, QStringLiteral("bOverWriteExisting"))->isEnabled());
    typeFileName(*w, delimitedFile());
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btNextPage")), Qt::LeftButton);
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btSeostaKoik")), Qt::LeftButton);
    // The same button was disabled at this point in the test without check addresses; here it
    // leads on to page index 2.
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btNextPage")), Qt::LeftButton);
    EXPECT_EQ(zq::test::child<QTabWidget>(*w, QStringLiteral("APageControl1"))->currentIndex(), 2);
    // Space selects the radio button, which turns check from 1 to 0, and clears the box that was
    // ticked at the start, which turns warn to false. The list type is spelled out because the two
    // pointers have different classes.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
             zq::test::child<QRadioButton>(*w, QStringLiteral("rbKood")),
             zq::test::child<QCheckBox>(*w, QStringLiteral("bWarningIfExists"))}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bFinish")), Qt::LeftButton);
    EXPECT_EQ(check, 0);
    EXPECT_FALSE(warn);
}

TEST_F(TextDataImportWizard, AFixedWidthFileIsSplitInTheFormatDialogAndMappedByIndex) {
    targets = {QStringLiteral("Kood"), QStringLiteral("Nimi"), QStringLiteral("Hind")};
    auto w = wizard(1);
    // wizard() has just set the semicolon, so it is cleared here, and before the name is typed,
    // since typing opens the file. With no header row both lines are data.
    reader.SetFieldSeparator(QChar());
    reader.SetHasHeaderRow(false);
    typeFileName(*w, writeFile(QStringLiteral("fix.txt"),
                               QStringLiteral("A1   Kask   0010.50\r\nB2   Mänd   0099.00\r\n")));
    ASSERT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbSourceColumns"))->count(), 1);
    // Set up before the click on bibSrcFileSetup, which does not return until the format dialog
    // has closed.
    auto timer = zq::test::whenModal([](QWidget* d) {
        auto* setup = qobject_cast<TEHTextImpSetupDlg*>(d);
        ASSERT_NE(setup, nullptr);
        // Right clicks place the column borders. In "A1   Kask   0010.50" the first field with its
        // blanks takes 5 characters and the second 7, so the borders are at 5 and 5 + 7 = 12, and
        // three columns result.
        for (const int offset : {5, 12})
            QTest::mouseClick(zq::test::child<QWidget>(*setup, QStringLiteral("panMarkers")), Qt::RightButton,
                              {}, QPoint(setup->markerX(offset) + 1, 5));
        auto* marker = zq::test::child<QWidget>(*setup, QStringLiteral("panMarkers"))
                           ->findChild<QLabel*>(QStringLiteral("Marker1"));
        QTest::mouseClick(marker, Qt::LeftButton, {}, marker->rect().center());
        QTest::mouseClick(zq::test::child<QPushButton>(*setup, QStringLiteral("OkButton")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bibSrcFileSetup")), Qt::LeftButton);
    // Removes the watcher after the format dialog has closed, so it cannot act on a later one;
    // deleting a null pointer does nothing.
    delete timer.data();
    ASSERT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbSourceColumns"))->count(), 3);
    // Row 0 stays set aside for a header even when there is none, so the second line of the file
    // is row 2. The field keeps its padding blanks, hence trimmed().
    EXPECT_EQ(
        zq::test::child<QTableWidget>(*w, QStringLiteral("SourceDataGrid"))->item(2, 1)->text().trimmed(),
        QString::fromUtf8("Mänd"));
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btNextPage")), Qt::LeftButton);
    // Mapping grid rows count from 1 because of the heading row, the source list from 0, so grid
    // row 3 is paired with list row 2 and comes out as "Hind=2".
    for (int row = 1; row <= 3; ++row) {
        zq::test::child<QListWidget>(*w, QStringLiteral("lbSourceColumns"))->setCurrentRow(row - 1);
        zq::test::child<QTableWidget>(*w, QStringLiteral("ColMappingsGrid"))->setCurrentCell(row, 1);
        QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bibMap")), Qt::LeftButton);
    }
    QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("bFinish")), Qt::LeftButton);
    EXPECT_EQ(targets, (QStringList{"Kood=0", "Nimi=1", "Hind=2"}));
}

} // namespace
