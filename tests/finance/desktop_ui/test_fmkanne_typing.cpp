// An entry typed into the window with real key events: the account chosen
// with Alt+O from the chart, the amounts typed, the last row balanced with
// Alt+B, posted with Ctrl+S and found in the database; an unbalanced entry
// asks before it is saved.
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include "registers/register_pickers_finance.h"
#include "tests/support/modal_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using zq::util::DialogAnswer;

namespace {

class KanneTyping : public zq::test::KanneWindowTest {
protected:
    TfmKanne* newWindow() {
        windows->NewKanne();
        TfmKanne* w = onlyWindow();
        EXPECT_NE(w, nullptr);
        if (w) {
            area->setActiveSubWindow(static_cast<QMdiSubWindow*>(w->parentWidget()));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }
    // Moves the grid's cursor to the field's column of the row.
    static void goTo(TfmKanne& w, int row, const QString& field) {
        auto* model = static_cast<zq::db::DataSetModel*>(
            static_cast<QAbstractProxyModel*>(
                zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model())
                ->sourceModel());
        const int column = model->columnOf(model->dataSet()->findField(field));
        ASSERT_GE(column, 0) << field.toStdString();
        // A closed picker leaves no window active.
        if (!w.window()->isActiveWindow()) {
            w.window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
        }
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->setFocus();
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))
            ->setCurrentIndex(
                zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->index(row, column));
    }
    // Types into the current cell: the first key opens its editor, the rest
    // go to the editor, Return writes the cell.
    static void typeInCell(TfmKanne& w, const QString& text) {
        QTest::keyClicks(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        // A typed code the row resolves through its picker: the user takes
        // the row the list found.
        QPointer<QTimer> pick = zq::test::whenModal(chooseFound);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The cell editor writes its text after the key.
        QTest::qWait(20);
        delete pick;
    }
    static void chooseFound(QWidget* list) {
        for (int i = 0; i < 3 && list->isVisible(); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return);
            QTest::qWait(10);
        }
        if (list->isVisible()) {
            ADD_FAILURE() << "the list took no choice; focus on "
                          << (QApplication::focusWidget()
                                  ? QApplication::focusWidget()->metaObject()->className()
                                  : "nothing");
            list->close();
        }
    }
    // A row value as plain text; amounts with their two places.
    QString rowText(TfmKanne& w, const QString& field) {
        const QVariant v = w.Kanne()->quKandeRead().value(field);
        if (const auto d = zq::Decimal::fromVariant(v); d && v.typeId() != QMetaType::QString)
            return d->rescaled(2).toString();
        return v.toString().trimmed();
    }
};

TEST_F(KanneTyping, AnEntryTypedWithThePickerAndBalancingIsPosted) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetState(), 5);
    const int headId = w->Kanne()->HeadId();
    zq::test::child<QPlainTextEdit>(w, QStringLiteral("DBMemo1"))->setFocus();
    QTest::keyClicks(zq::test::child<QPlainTextEdit>(w, QStringLiteral("DBMemo1")),
                     QStringLiteral("Kontoriteenus, marts"));

    // Row 1: the account from the chart picker, found by the typed text.
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    QTest::keyClicks(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), QStringLiteral("1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("200"));
    zq::test::whenModal(chooseFound);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(rowText(*w, QStringLiteral("KONTO_NR")), QStringLiteral("1200"));
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    EXPECT_FALSE(zq::test::child<QLabel>(w, QStringLiteral("lbNimi"))->text().isEmpty())
        << "the account's name is shown";
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbNimi"))->toolTip(),
              zq::test::child<QLabel>(w, QStringLiteral("lbNimi"))->text());
    goTo(*w, 0, QStringLiteral("D_SUM_VAL"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbNimi"))->text(),
              QStringLiteral("Tasakaalustamiseks Alt + b"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbHint"))->text(),
              QStringLiteral("Deebetsumma kandevaluutas."));
    typeInCell(*w, QStringLiteral("120.40"));

    // Row 2 below the first one: its account typed, its credit balanced.
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_Down);
    goTo(*w, 1, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("4000"));
    goTo(*w, 1, QStringLiteral("K_SUM_VAL"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(rowText(*w, QStringLiteral("K_SUM_VAL")), QStringLiteral("120.40"));

    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_S,
                    Qt::ControlModifier);
    EXPECT_EQ(w->GetState(), 0) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbDSum"))->text(), QStringLiteral("120,40"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbKSum"))->text(), QStringLiteral("120,40"));
    const QVariantMap h{{QStringLiteral("H"), headId}};
    EXPECT_EQ(value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"), h).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT KANDE_SELGITUS FROM KANDE_HEAD WHERE HEAD_ID = :H"), h).toString(),
              QStringLiteral("Kontoriteenus, marts"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H"), h).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUM(D_SUM) AS NUMERIC(15, 2)) AS VARCHAR(20)) FROM "
                                   "KANDE_READ WHERE HEAD_ID = :H "
                                   "AND KONTO_NR = '1200'"),
                    h)
                  .toString(),
              QStringLiteral("120.40"));
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUM(K_SUM) AS NUMERIC(15, 2)) AS VARCHAR(20)) FROM "
                                   "KANDE_READ WHERE HEAD_ID = :H "
                                   "AND KONTO_NR = '4000'"),
                    h)
                  .toString(),
              QStringLiteral("120.40"));
}

// A code typed into a row that names exactly one record, by its key, its
// code or its whole name in any case, is taken without a list; any other
// text opens the column's list.
TEST_F(KanneTyping, ATypedCodeNamingOneRecordOpensNoList) {
    struct Case {
        const char* field;
        const char* typed;
        const char* stored; // nullptr: the list opens (and is cancelled)
    };
    const Case cases[] = {
        {"KONTO_NR", "1000", "1000"}, {"KONTO_NR", "kassa", "1000"}, {"KONTO_NR", "10", nullptr},
        {"PROJEKT_ID", "2", "2"},     {"PROJEKT_ID", "ladu26", "1"}, {"LEPING_ID", "2", "2"},
    };
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        goTo(*w, 0, field);
        const QString before = w->Kanne()->quKandeRead().value(field).toString().trimmed();
        QString opened;
        QPointer<QTimer> look = zq::test::whenModal([&opened](QWidget* list) {
            opened = QString::fromLatin1(list->metaObject()->className());
            list->close();
        });
        QTest::keyClicks(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")),
                         QString::fromLatin1(c.typed).left(1));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed).mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(20);
        delete look;
        EXPECT_EQ(opened.isEmpty(), c.stored != nullptr) << c.field << " " << c.typed;
        EXPECT_EQ(w->Kanne()->quKandeRead().value(field).toString().trimmed(),
                  c.stored ? QString::fromLatin1(c.stored) : before)
            << c.field << " " << c.typed;
    }
}

// The totals line counts every row the grid shows: the new row below a
// typed one comes prefilled with the balancing amount, and the totals and
// the balance show it before anything is saved, as they follow what is
// typed into it.
TEST_F(KanneTyping, TheTotalsCountThePrefilledBalancingRow) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("1200"));
    goTo(*w, 0, QStringLiteral("D_SUM_VAL"));
    typeInCell(*w, QStringLiteral("120.40"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_Down);
    ASSERT_TRUE(w->Kanne()->quKandeRead().isEditing()) << "the new row is being typed";
    EXPECT_EQ(rowText(*w, QStringLiteral("K_SUM_VAL")), QStringLiteral("120.40"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbDSum"))->text(), QStringLiteral("120,40"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbKSum"))->text(), QStringLiteral("120,40"));
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("lbDSaldo"))->text().isEmpty());
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbKSaldo"))->text(), QStringLiteral("0,00"));
    goTo(*w, 1, QStringLiteral("K_SUM_VAL"));
    typeInCell(*w, QStringLiteral("100"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbKSum"))->text(), QStringLiteral("100,00"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbDSaldo"))->text(), QStringLiteral("20,40"));
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("lbKSaldo"))->text().isEmpty());
}

TEST_F(KanneTyping, AnUnbalancedEntryAsksBeforeItIsSaved) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("1200"));
    goTo(*w, 0, QStringLiteral("D_SUM_VAL"));
    typeInCell(*w, QStringLiteral("10"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_Down);
    goTo(*w, 1, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("4000"));
    goTo(*w, 1, QStringLiteral("K_SUM_VAL"));
    typeInCell(*w, QStringLiteral("4"));
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbDSaldo"))->text(), QStringLiteral("6,00"));
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("lbKSaldo"))->text().isEmpty());

    // Yes: the user gives up saving; the entry stays open for editing.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kanne ei ole tasakaalus, kas loobume salvestamisest?"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::LeftButton);
    EXPECT_EQ(w->GetState(), 5);
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btSobib"))->isEnabled());
    // No: it is saved as it is.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kanne ei ole tasakaalus"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::LeftButton);
    EXPECT_EQ(w->GetState(), 0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(KanneTyping, APostWithoutRowsOrAccountNamesTheCause) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Kandel puuduvad read")))
        << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(w->GetState(), 5);
}

TEST_F(KanneTyping, TheSubAccountPickNeedsAnAccount) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    // A row without an account.
    TfmKanne::EnsureEditing(w->Kanne()->quKandeRead());
    try {
        w->PickAllkonto(QString());
        ADD_FAILURE() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Määra konto!"));
    }
    EXPECT_THROW(w->BalanceRow(3), zq::util::EZQError);
}

TEST_F(KanneTyping, AContentLongerThanItsColumnIsCutWhenPastedAndTheEntryIsSaved) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    const int headId = w->Kanne()->HeadId();
    zq::test::child<QPlainTextEdit>(w, QStringLiteral("DBMemo1"))->setFocus();
    QApplication::clipboard()->setText(QString(5000, u'x'));
    QTest::keyClick(zq::test::child<QPlainTextEdit>(w, QStringLiteral("DBMemo1")), Qt::Key_V,
                    Qt::ControlModifier);
    EXPECT_EQ(zq::test::child<QPlainTextEdit>(w, QStringLiteral("DBMemo1"))->toPlainText().size(), 250)
        << "KANDE_SELGITUS is VARCHAR(250)";
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("1200"));
    goTo(*w, 0, QStringLiteral("D_SUM_VAL"));
    typeInCell(*w, QStringLiteral("10"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_Down);
    goTo(*w, 1, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("4000"));
    goTo(*w, 1, QStringLiteral("K_SUM_VAL"));
    typeInCell(*w, QStringLiteral("10"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_S,
                    Qt::ControlModifier);
    EXPECT_EQ(w->GetState(), 0) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT KANDE_SELGITUS FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), headId}})
                  .toString(),
              QString(250, u'x'));
}

TEST_F(KanneTyping, LeavingTheGridEmptiesTheHints) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("1200"));
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbHint"))->text(),
              QStringLiteral("Konto. Otsimiseks Alt+o"));
    zq::test::child<QPlainTextEdit>(w, QStringLiteral("DBMemo1"))->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("lbHint"))->text().isEmpty());
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("lbNimi"))->text().isEmpty());
}

// A new row added with Down and left empty goes when the entry is closed
// without saving, also after the chart's list was opened on its account with
// Alt+O and closed without a choice; the window and its module are freed.
TEST_F(KanneTyping, AnEmptyNewRowGoesWhenTheEntryIsClosedUnsaved) {
    for (const bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "after a cancelled pick" : "without a pick");
        TfmKanne* w = newWindow();
        ASSERT_NE(w, nullptr);
        goTo(*w, 0, QStringLiteral("KONTO_NR"));
        typeInCell(*w, QStringLiteral("1200"));
        goTo(*w, 0, QStringLiteral("KONTO_NR"));
        QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_Down);
        ASSERT_TRUE(w->Kanne()->quKandeRead().isEditing()) << "the new row is being typed";
        if (pick) {
            QString opened;
            zq::test::whenModal([&opened](QWidget* list) {
                opened = QString::fromLatin1(list->metaObject()->className());
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list,
                                Qt::Key_Escape);
                if (list->isVisible())
                    list->close();
            });
            QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_O,
                            Qt::AltModifier);
            EXPECT_FALSE(opened.isEmpty()) << "the chart's list opened";
            EXPECT_TRUE(rowText(*w, QStringLiteral("KONTO_NR")).isEmpty());
        }
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud, kas salvestame"));
        QPointer<QWidget> frame = w->parentWidget();
        frame->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (frame)
            delete frame.data();
        EXPECT_TRUE(windows->Windows().isEmpty());
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    }
}

// Insert with the cursor in any column starts the new row in its account
// column, the balancing amount prefilled: an account typed at once goes
// where it belongs, not into the amount column the cursor was in.
TEST_F(KanneTyping, InsertStartsTheNewRowInItsAccountWithTheBalancingAmount) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    auto* grid = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"));
    goTo(*w, 0, QStringLiteral("KONTO_NR"));
    typeInCell(*w, QStringLiteral("1200"));
    goTo(*w, 0, QStringLiteral("D_SUM_VAL"));
    typeInCell(*w, QStringLiteral("1020"));
    const struct {
        const char* from;   // the column the cursor is in
        const char* credit; // the new row's balancing credit
    } steps[] = {{"K_SUM_VAL", "1020.00"}, {"D_SUM_VAL", "20.00"}};
    for (const auto& [from, credit] : steps) {
        SCOPED_TRACE(from);
        const int rows = grid->model()->rowCount();
        goTo(*w, rows - 1, QString::fromLatin1(from));
        QTest::keyClick(grid, Qt::Key_Insert);
        ASSERT_EQ(grid->model()->rowCount(), rows + 1);
        EXPECT_EQ(grid->currentIndex().row(), rows);
        auto* model = static_cast<zq::db::DataSetModel*>(
            static_cast<QAbstractProxyModel*>(grid->model())->sourceModel());
        EXPECT_EQ(model->fieldAt(grid->currentIndex().column())->fieldName().toStdString(), "KONTO_NR");
        EXPECT_EQ(rowText(*w, QStringLiteral("K_SUM_VAL")).toStdString(), credit) << "the balancing credit";
        EXPECT_EQ(rowText(*w, QStringLiteral("D_SUM_VAL")).toStdString(), "");
        if (rows == 1) {
            typeInCell(*w, QStringLiteral("4000"));
            EXPECT_EQ(rowText(*w, QStringLiteral("KONTO_NR")).toStdString(), "4000");
            EXPECT_EQ(rowText(*w, QStringLiteral("K_SUM_VAL")).toStdString(), "1020.00");
            // Half of it moved to a third row: that row balances the rest.
            goTo(*w, 1, QStringLiteral("K_SUM_VAL"));
            typeInCell(*w, QStringLiteral("1000"));
        }
    }
    EXPECT_EQ(dialogs.Problems().join(u'\n').toStdString(), "");
}

} // namespace
