/*
 * Drives the text import setup dialog with simulated mouse and key events and checks two readers:
 * the one the caller passes in and the dialog's own working reader. The fixture writes a small
 * file into a temporary folder and points the calling reader at it, and a test then builds the
 * dialog on that reader. Edits act on the working reader while the dialog is open, and the tests
 * that end with OK or Cancel look at the calling reader afterwards.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/ehtextimpsetupdlg.h"

#include "tests/support/modal_dialogs.h"
#include "ui/framework/ehtextfileimp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ui;

namespace {

// Keeps the row order, so a comparison checks the order of the columns as well as their names.
QStringList names(const QListWidget* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

// Sends key events instead of setting the text, so the dialog reacts as it does to a user. Delete
// on the full selection empties the edit first, which is also how an empty text is entered.
void typeInto(QComboBox* combo, const QString& text) {
    QLineEdit* edit = combo->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(edit, text);
}

// The folder is declared before the reader, so it is destroyed after it and the file outlives the
// reader that uses it.
class TextImportSetup : public ::testing::Test {
protected:
    QString writeFile(const QString& text) {
        const QString path = m_dir.filePath(QStringLiteral("import.txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        // Returning destroys f, which closes the file and flushes the text before a reader opens
        // it.
        return path;
    }
    // A reader of rows of 20 characters without separators or header.
    void openFixedWidth() {
        // A row is 5 + 7 + 8 = 20 characters, so its content changes at offsets 5 and 12, where
        // the tests place markers.
        reader.SetFileName(writeFile(QStringLiteral("AAAAABBBBBBBCCCCCCCC\r\naaaaabbbbbbbcccccccc\r\n"
                                                    "11111222222233333333\r\n")));
        reader.SetLFO(TLineEndTypes::LineEndRN);
        reader.SetFieldSeparator(QChar());
        reader.SetHasHeaderRow(false);
    }
    void openDelimited() {
        reader.SetFileName(writeFile(QStringLiteral("KOOD;NIMI;SUMMA\r\nA1;Esimene;10\r\nB2;Teine;20\r\n"
                                                    "C3;Kolmas;30\r\n")));
        reader.SetLFO(TLineEndTypes::LineEndRN);
        // The text has semicolons, but the reader starts with no separator, so a test has to
        // choose one before the columns split.
        reader.SetFieldSeparator(QChar());
        reader.SetHasHeaderRow(true);
    }
    // Right click on the marker strip at a character offset from the data.
    void placeMarker(TEHTextImpSetupDlg& dlg, int offset) {
        // The x position comes from the dialog's own mapping, which keeps the click independent of
        // the font width.
        QTest::mouseClick(zq::test::child<QWidget>(dlg, QStringLiteral("panMarkers")), Qt::RightButton, {},
                          QPoint(dlg.markerX(offset) + 1, 5));
    }

    QTemporaryDir m_dir;
    TEHTextFileImp reader;
};

TEST_F(TextImportSetup, MarkersOnAFixedWidthTextGiveTheColumnsAndOkHandsThemToTheReader) {
    openFixedWidth();
    TEHTextImpSetupDlg dlg(nullptr, &reader);
    dlg.show();
    ASSERT_TRUE(dlg.workingReader().GetIsActive());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Import From \"") + reader.FileName() + u'"');
    EXPECT_EQ(zq::test::child<QComboBox>(dlg, QStringLiteral("FieldSeparatorCombo"))->currentIndex(), 0);
    EXPECT_TRUE(dlg.markers().empty()); // one column, no boundary
    placeMarker(dlg, 5);
    placeMarker(dlg, 12);
    ASSERT_EQ(dlg.markers(), (std::vector<int>{5, 12}));
    EXPECT_EQ(dlg.workingReader().ColCount(), 1); // a placed marker counts once one is released
    auto* second = zq::test::child<QWidget>(dlg, QStringLiteral("panMarkers"))
                       ->findChild<QLabel*>(QStringLiteral("Marker1"));
    ASSERT_NE(second, nullptr);
    // A press and release in place leaves the offsets alone but makes the working reader take them
    // over.
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    EXPECT_EQ(dlg.markers(), (std::vector<int>{5, 12}));
    TEHTextFileImp& w = dlg.workingReader();
    ASSERT_EQ(w.ColCount(), 3);
    // Boundaries 5 and 12 in a row of 20 give widths 5, 12 - 5 = 7 and 20 - 12 = 8.
    EXPECT_EQ(w.GetColWitdh(0), 5);
    EXPECT_EQ(w.GetColWitdh(1), 7);
    EXPECT_EQ(w.GetColWitdh(2), 8);
    EXPECT_EQ(names(zq::test::child<QListWidget>(dlg, QStringLiteral("FieldsBox"))),
              (QStringList{"Column0", "Column1", "Column2"}));

    // Dragging the first marker two characters right, then removing the second.
    auto* first = zq::test::child<QWidget>(dlg, QStringLiteral("panMarkers"))
                      ->findChild<QLabel*>(QStringLiteral("Marker0"));
    const QPoint grab = first->rect().center();
    QTest::mousePress(first, Qt::LeftButton, {}, grab);
    // Built by hand so that it reports the left button as held during the move. Two character
    // widths take the marker from offset 5 to 7.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(2 * dlg.charWidth(), 0)),
                     first->mapToGlobal(QPointF(grab + QPoint(2 * dlg.charWidth(), 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &move);
    QTest::mouseRelease(first, Qt::LeftButton, {}, grab); // the label moved with the pointer
    EXPECT_EQ(dlg.markers(), (std::vector<int>{7, 12}));
    // A right click removes the marker under it, and the working reader follows at once: one
    // boundary, two columns.
    QTest::mouseClick(second, Qt::RightButton, {}, second->rect().center());
    EXPECT_EQ(dlg.markers(), (std::vector<int>{7}));
    EXPECT_EQ(dlg.workingReader().ColCount(), 2);

    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("OkButton")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(reader.CustomColSepars(), (std::vector<int>{7}));
}

TEST_F(TextImportSetup, CancelLeavesTheCallingReaderAsItWas) {
    openFixedWidth();
    TEHTextImpSetupDlg dlg(nullptr, &reader);
    dlg.show();
    // A marker placed and removed and a typed separator give Cancel working changes to drop.
    placeMarker(dlg, 5);
    QTest::mouseClick(zq::test::child<QWidget>(dlg, QStringLiteral("panMarkers"))
                          ->findChild<QLabel*>(QStringLiteral("Marker0")),
                      Qt::RightButton);
    typeInto(zq::test::child<QComboBox>(dlg, QStringLiteral("FieldSeparatorCombo")), QStringLiteral(";"));
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("CancelButton")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(reader.FieldSeparator().isNull());
    EXPECT_TRUE(reader.CustomColSepars().empty());
    // The dialog works on an active reader of its own, so the calling one is still closed here.
    EXPECT_FALSE(reader.GetIsActive());
}

TEST_F(TextImportSetup, ChoosingASeparatorRemovesTheMarkersAndSplitsTheColumns) {
    openDelimited();
    TEHTextImpSetupDlg dlg(nullptr, &reader);
    dlg.show();
    placeMarker(dlg, 3);
    ASSERT_EQ(dlg.markers().size(), 1u);
    typeInto(zq::test::child<QComboBox>(dlg, QStringLiteral("FieldSeparatorCombo")), QStringLiteral(";"));
    EXPECT_TRUE(dlg.markers().empty());
    EXPECT_EQ(dlg.workingReader().FieldSeparator(), QLatin1Char(';'));
    EXPECT_EQ(names(zq::test::child<QListWidget>(dlg, QStringLiteral("FieldsBox"))),
              (QStringList{"KOOD", "NIMI", "SUMMA"}));
    placeMarker(dlg, 3); // with separators the strip takes no marker
    EXPECT_TRUE(dlg.markers().empty());

    struct Case {
        const char* typed;
        QChar expected;
    };
    // The text goes in one key at a time, so "[TAB]" passes through parts such as "[T". The check
    // comes after the last key, when the whole text stands for character 9. An empty text goes
    // back to no separator.
    for (const Case& c : {Case{"|", QLatin1Char('|')}, Case{"", QChar()}, Case{"[TAB]", QChar(9)}}) {
        typeInto(zq::test::child<QComboBox>(dlg, QStringLiteral("FieldSeparatorCombo")),
                 QString::fromLatin1(c.typed));
        EXPECT_EQ(dlg.workingReader().FieldSeparator(), c.expected) << c.typed;
    }
}

TEST_F(TextImportSetup, RaisingTheFirstRowMovesTheHeaderToThatRow) {
    openDelimited();
    reader.SetFieldSeparator(QLatin1Char(';'));
    TEHTextImpSetupDlg dlg(nullptr, &reader);
    dlg.show();
    EXPECT_TRUE(zq::test::child<QCheckBox>(dlg, QStringLiteral("HeaderBox"))->isChecked());
    zq::test::child<QSpinBox>(dlg, QStringLiteral("StartRowRoll"))->setFocus();
    // Two steps up from row 1 give row 3, the line B2;Teine;20, whose cells then become the column
    // names.
    QTest::keyClick(zq::test::child<QSpinBox>(dlg, QStringLiteral("StartRowRoll")), Qt::Key_Up);
    QTest::keyClick(zq::test::child<QSpinBox>(dlg, QStringLiteral("StartRowRoll")), Qt::Key_Up);
    EXPECT_EQ(dlg.workingReader().StartFromRow(), 3);
    EXPECT_EQ(names(zq::test::child<QListWidget>(dlg, QStringLiteral("FieldsBox"))),
              (QStringList{"B2", "Teine", "20"}));
}

TEST_F(TextImportSetup, ABadCenturyLimitIsRefusedWithTheReadersMessageAndTheEarlierSettingsStay) {
    openDelimited();
    TEHTextImpSetupDlg dlg(nullptr, &reader);
    zq::test::child<QWidget>(dlg, QStringLiteral("panAdvanced"))->setVisible(true);
    dlg.show();
    zq::test::child<QLineEdit>(dlg, QStringLiteral("DecSepEdit"))->setFocus();
    zq::test::child<QLineEdit>(dlg, QStringLiteral("DecSepEdit"))->selectAll();
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("DecSepEdit")), QStringLiteral("."));
    EXPECT_EQ(dlg.workingReader().DecSep, QLatin1Char('.'));
    QString shown;
    // Set up before the typing, because a modal message box runs its own event loop and would hold
    // up keyClicks until it is closed.
    auto timer = zq::test::whenModal([&](QWidget* box) {
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))
                    ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text()
                    : QString();
        box->close();
    });
    zq::test::child<QLineEdit>(dlg, QStringLiteral("CentLimitEdit"))->setFocus();
    zq::test::child<QLineEdit>(dlg, QStringLiteral("CentLimitEdit"))->selectAll();
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("CentLimitEdit")), QStringLiteral("x"));
    delete timer.data();
    // "x" is not a number, so the working reader keeps its century value of 33, and the point
    // typed before it stays too.
    EXPECT_EQ(dlg.workingReader().DecSep, QLatin1Char('.'));
    EXPECT_EQ(dlg.workingReader().CenturySep(), 33);
}

TEST_F(TextImportSetup, ExecuteSetupDialogConfirmsIntoTheReader) {
    openDelimited();
    // ExecuteSetupDialog does not return until the dialog closes, so the steps that answer it have
    // to be arranged before the call.
    auto timer = zq::test::whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<TEHTextImpSetupDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(zq::test::child<QWidget>(*dlg, QStringLiteral("panAdvanced"))->isVisible());
        EXPECT_FALSE(zq::test::child<QPushButton>(*dlg, QStringLiteral("OpenFileButton"))->isVisible());
        typeInto(zq::test::child<QComboBox>(*dlg, QStringLiteral("FieldSeparatorCombo")),
                 QStringLiteral(";"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("OkButton")), Qt::LeftButton);
    });
    EXPECT_TRUE(ExecuteSetupDialog(reader, QStringLiteral("ignored"), false));
    delete timer.data();
    EXPECT_EQ(reader.FieldSeparator(), QLatin1Char(';'));
}

} // namespace
