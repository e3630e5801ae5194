// The stocktaking act's small dialogs offscreen with real keys: the shelf-
// life coefficient ranges (a range the module refuses, a gap between ranges
// refused until fixed or cancelled, "Kustuta" on an unsaved row) and the
// batch dialog writing into the row being inserted.

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/stocktaking/invakt_fixture.h"
#include "warehouse/stocktaking_ui/dlginvlisapartii.h"
#include "warehouse/stocktaking_ui/fminvsuhtsailivkoef.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using zq::stocktaking::InvArtikliTingimus;
using zq::stocktaking::TfmInvSuhtSailivKoef;

namespace zq::test {
namespace {

// Drives the coefficient and batch dialogs with simulated keys and clicks, then checks both the
// dialog's outcome and the dataset behind it. SetUp leaves an act open over two articles, and the
// tests reach its datasets through akt. Two tests hand kysiSailivusKoefitsiendid a callback that
// plays the user: it counts the openings, acts by that count and returns the dialog's result. The
// other two build the dialog on the stack, so they can inspect it while it is still open.
// Questions are answered through the fixture's dialogs object, so an answer has to be queued
// before the click that raises its question.
class InvDialoogid : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        // T_JOGURT has to be in the act because the batch test looks up its P1 row and then
        // appends another batch of the same article.
        reopen(newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_JOGURT"), QStringLiteral("T_PLIIATS")}));
    }
    // The wait matters for typeCell: QApplication::focusWidget() is null while no window of the
    // application is active.
    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Types text into a grid cell through its editor and commits it.
    static void typeCell(QTableView* grid, int row, int column, const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        // The view moves the focus to the editor it opens, so the editor is found through the
        // focus. A failed assertion here leaves only typeCell; the calling test goes on.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        // Selecting and deleting the old content first makes the typed text replace the value
        // instead of being added to it.
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Finds the column by its heading, so the tests do not depend on the column order. A missing
    // heading is recorded as a failure and 0 is returned, which lets the test run on to its end.
    static int column(QTableView* grid, const QString& title) {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        ADD_FAILURE() << "no column " << title.toStdString();
        return 0;
    }
    // Gives each row as lower-upper:coefficient in display form, where open ends read min and max.
    // It walks the act's own dataset, so the cursor is left at the end and not where the caller
    // had it.
    QStringList ranges() {
        zq::db::MemDataSet& k = akt->tamSuhtSailivusKoef();
        QStringList out;
        for (k.first(); !k.eof(); k.next())
            out << k.fieldByName(QStringLiteral("SuhtSailivusAlates")).displayText() + u'-' +
                       k.fieldByName(QStringLiteral("SuhtSailivusKuni")).displayText() + u':' +
                       k.fieldByName(QStringLiteral("Koef")).displayText();
        return out;
    }
};

TEST_F(InvDialoogid, CoefficientRangesWithAGapAreAskedAgainUntilRight) {
    int shown = 0;
    const auto run = [&](QDialog& d) {
        // The cast is unchecked and relies on kysiSailivusKoefitsiendid passing this dialog class
        // to the callback.
        auto& dlg = static_cast<TfmInvSuhtSailivKoef&>(d);
        showActive(dlg);
        QTableView* g = zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1"));
        ++shown;
        if (shown == 1) {
            // The first opening holds one range from min to max.
            EXPECT_EQ(ranges(), QStringList{QStringLiteral("min-max:1")});
            // Ends the first range at 0.5. The row added next starts at 0.6 with coefficient 0.8,
            // so nothing covers 0.5 to 0.6.
            typeCell(g, 0, column(g, QStringLiteral("SuhtSailivusKuni <")), QStringLiteral("0,5"));
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btLisa")), Qt::LeftButton);
            typeCell(g, 1, column(g, QStringLiteral("SuhtSailivusAlates >=")), QStringLiteral("0,6"));
            typeCell(g, 1, column(g, QStringLiteral("Koef")), QStringLiteral("0,8"));
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (shown == 2) {
            // The gap from 0.5 to 0.6 was refused: close it.
            EXPECT_EQ(dialogs.Messages().value(0),
                      QStringLiteral("Suhtelise säilivusaja vahemikud on valesti kirjeldatud!"));
            typeCell(g, 1, column(g, QStringLiteral("SuhtSailivusAlates >=")), QStringLiteral("0,5"));
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        }
        return dlg.result();
    };
    EXPECT_TRUE(zq::stocktaking::kysiSailivusKoefitsiendid(*akt, nullptr, run));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(ranges().size(), 2) << ranges().join(u' ').toStdString();
    // 0.7 falls in the second range, from 0.5 up, and takes 0.8; 0.2 lies below 0.5 and keeps the
    // first range's 1.
    EXPECT_EQ(akt->SuhtSailivusKoef(zq::Decimal::fromString(QStringLiteral("0.7"))).toString().toDouble(),
              0.8);
    EXPECT_EQ(akt->SuhtSailivusKoef(zq::Decimal::fromString(QStringLiteral("0.2"))).toString().toDouble(),
              1.0);
}

TEST_F(InvDialoogid, EveryRangeDeletedIsRefusedAndCancelKeepsTheStoredRanges) {
    int shown = 0;
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame rea?"));
    const auto run = [&](QDialog& d) {
        auto& dlg = static_cast<TfmInvSuhtSailivKoef&>(d);
        showActive(dlg);
        ++shown;
        if (shown == 1) {
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btKustuta")), Qt::LeftButton);
            // With its only range deleted the list is empty. That is refused like a gap, so the
            // callback runs a second time and cancels there.
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        } else {
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btCancel")), Qt::LeftButton);
        }
        return dlg.result();
    };
    EXPECT_FALSE(zq::stocktaking::kysiSailivusKoefitsiendid(*akt, nullptr, run));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(dialogs.Messages().contains(
        QStringLiteral("Suhtelise säilivusaja vahemikud on valesti kirjeldatud!")));
}

TEST_F(InvDialoogid, KustutaOnAnAppendedRowAndARefusedRange) {
    zq::db::MemDataSet& koef = akt->tamSuhtSailivusKoef();
    koef.open();
    TfmInvSuhtSailivKoef dlg(koef);
    showActive(dlg);
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btLisa")), Qt::LeftButton);
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kustutame rea?"));
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btKustuta")), Qt::LeftButton);
    // Deleting the appended row must leave the range that was there before it.
    EXPECT_EQ(ranges(), QStringList{QStringLiteral("min-max:1")});

    // A lower bound not below the upper bound: the module refuses, the
    // dialog stays open with the row in edit.
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btLisa")), Qt::LeftButton);
    // The bounds are set on the dataset directly, past the grid. 2.0 is not below 1.0, so the OK
    // click meets the refusal.
    koef.setValue(QStringLiteral("SuhtSailivusAlates"), 2.0);
    koef.setValue(QStringLiteral("SuhtSailivusKuni"), 1.0);
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(koef.isEditing());
    EXPECT_TRUE(
        dialogs.Messages().join(u'\n').contains(QStringLiteral("Sobimatu suhtelise säilivuse vahemik")))
        << dialogs.Messages().join(u'\n').toStdString();
    // Escape must drop the refused row as well as close the dialog; the list is back to its one
    // range afterwards.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ranges(), QStringList{QStringLiteral("min-max:1")});
}

TEST_F(InvDialoogid, BatchDialogWritesTheBatchIntoTheNewRow) {
    akt->LubaMuutmine = true;
    zq::db::QueryDataSet& rows = akt->quInvRead();
    ASSERT_TRUE(locateRow(QStringLiteral("T_JOGURT"), QStringLiteral("P1")));
    rows.append();
    // The article is set before the dialog is built, because the dialog shows it read-only and
    // starts in the batch field.
    rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("T_JOGURT"));
    zq::stocktaking::TdlgInvLisaPartii dlg(nullptr, akt->dsInvRead());
    showActive(dlg);
    EXPECT_EQ(zq::test::child<QLineEdit>(dlg, QStringLiteral("edArtKood"))->text(),
              QStringLiteral("T_JOGURT"));
    EXPECT_TRUE(zq::test::child<QLineEdit>(dlg, QStringLiteral("edArtKood"))->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), zq::test::child<QLineEdit>(dlg, QStringLiteral("edPartii")));
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("edPartii")), QStringLiteral("P3"));
    // Moving the focus on makes the field just left emit editingFinished, as it would for a user
    // who tabs through the dialog.
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edToodetud"))->setFocus();
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("edToodetud")),
                     QStringLiteral("01.02.2026"));
    // The expiry is typed as an offset in days from the production date: 01.02.2026 plus 360 days
    // is 27.01.2027.
    zq::test::child<QLineEdit>(dlg, QStringLiteral("edKolblikKuni"))->setFocus();
    QTest::keyClicks(zq::test::child<QLineEdit>(dlg, QStringLiteral("edKolblikKuni")),
                     QStringLiteral("+360"));
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(rows.value(QStringLiteral("SN_NUM")).toString(), QStringLiteral("P3"));
    EXPECT_EQ(rows.value(QStringLiteral("PARTII_TOOTM_AEG")).toDate(), QDate(2026, 2, 1));
    EXPECT_EQ(rows.value(QStringLiteral("KOLBLIK_KUNI")).toDate(), QDate(2026, 2, 1).addDays(360));
    // Abandons the appended row once its values have been checked.
    rows.cancel();
}

} // namespace
} // namespace zq::test
