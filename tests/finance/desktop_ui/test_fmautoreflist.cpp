// The open-items list of the reference pick on real open items of the demo
// company: reached from an entry row with Alt+O and the references list's
// debt button, an item taken with the keys fills the row; several items
// taken at once add rows; a payment explanation preselects, the running
// total follows the selection and "Kontod eraldi" lists per account.
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include "core/db/dataset.h"
#include "finance/desktop_ui/autoreflist_pick.h"
#include "finance/desktop_ui/fmautoreflist.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;

namespace {

// Puts known open items into the company and drives the pick as a user does. entryOnSubAccount
// readies an entry row, pickWithKeys goes from its reference cell through the references list to
// the open items, and the step given by the test acts there.
class AutoRefListTest : public zq::test::KanneWindowTest {
protected:
    void SetUp() override {
        KanneWindowTest::SetUp();
        // Comes after the base SetUp, which makes the broker and the services it is given.
        installAutoRefList(*broker, set.services);
        // Three invoices of sub-account 3 of 1200 paid in advance (their
        // credit stands open) and one debit-side invoice.
        zq::test::execAsOwner(sysFirma,
                              {QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (901, 'T-901')"),
                               QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (902, 'T-902')"),
                               QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (903, 'T-903')"),
                               QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (904, 'T-904')")});
        // The due dates rise with the ids, which fixes the list order the tests expect. The
        // credits of 60, 30 and 50 euros add up differently in every combination, so a total tells
        // which items were taken. The document numbers are what a payment explanation names.
        addRow(901, -6000, QStringLiteral("2026-07-01"), QStringLiteral("A-77"));
        addRow(902, -3000, QStringLiteral("2026-07-02"), QStringLiteral("B-12"));
        addRow(903, -5000, QStringLiteral("2026-07-03"), QStringLiteral("C-5"));
        addRow(904, 2500, QStringLiteral("2026-07-04"), QStringLiteral("D-1"));
    }
    // One posted row of 1200/3 with a reference; positive on the debit side.
    void addRow(int arveId, int cents, const QString& resKuup, const QString& dokNr) {
        // One number serves as entry id, entry number and row id, so invoice 901 stands on entry
        // 9901.
        const int id = 9000 + arveId;
        zq::test::execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                            "RES_KUUP, DOK_TEG_NR) VALUES (:H, :H, 1, 0, '2026-06-01', :R, :N)"),
             QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, "
                            "D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, STATE) VALUES (:H, :H, '1200', "
                            "3, :A, :D, :C, :D, :C, 'EUR', 0)")},
            {{QStringLiteral("H"), id},
             {QStringLiteral("A"), arveId},
             {QStringLiteral("D"), cents > 0 ? QVariant(cents / 100.0) : QVariant(0)},
             {QStringLiteral("C"), cents < 0 ? QVariant(-cents / 100.0) : QVariant(0)},
             {QStringLiteral("R"), resKuup},
             {QStringLiteral("N"), dokNr}});
    }
    // A new entry whose first row stands on 1200/3 in EUR, its reference
    // cell current.
    TfmKanne* entryOnSubAccount() {
        windows->NewKanne();
        TfmKanne* w = onlyWindow();
        EXPECT_NE(w, nullptr);
        // The expectation above does not stop the helper, so a null goes back and the tests assert
        // on it before using the window.
        if (!w)
            return nullptr;
        area->setActiveSubWindow(static_cast<QMdiSubWindow*>(w->parentWidget()));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        zq::db::QueryDataSet& rows = w->Kanne()->quKandeRead();
        TfmKanne::EnsureEditing(rows);
        // The account goes in before the sub-account, because sub-account 3 is one of account
        // 1200.
        w->Kanne()->SetRowFieldText(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
        w->Kanne()->SetRowFieldText(QStringLiteral("ALLKONTO_NR"), QStringLiteral("3"));
        rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        rows.post();
        // The grid stands on a proxy over the dataset model. The column is found by field in the
        // source model and then used in the proxy, which holds as long as the proxy keeps the
        // columns in their order.
        auto* model = static_cast<zq::db::DataSetModel*>(
            static_cast<QAbstractProxyModel*>(
                zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model())
                ->sourceModel());
        const int column = model->columnOf(rows.findField(QStringLiteral("ARVE_ID")));
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->setFocus();
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))
            ->setCurrentIndex(
                zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->index(0, column));
        return w;
    }
    // The names of the listed items of this test, in list order.
    static QStringList listed(TfmAutoRefList& list) {
        zq::db::DataSet& q = *list.GetDataSet();
        QStringList names;
        const int n = q.recordCount();
        for (int r = 0; r < n; ++r) {
            // The demo company may have other open items in the list. The names made by this
            // fixture start with T-9, and the rest are passed over.
            const QString name = q.rowValue(r, q.fieldByName(QStringLiteral("ARVE_NIMI"))).toString();
            if (name.startsWith(QLatin1String("T-9")))
                names << name;
        }
        return names;
    }
    // Moves the list's cursor with Down to the item of that name.
    static void downTo(TfmAutoRefList& list, const QString& name) {
        zq::db::DataSet& q = *list.GetDataSet();
        // Starting from the top lets the helper reach an item above the cursor as well. After 50
        // presses it gives up, so a missing item ends in a failed check and not in an endless
        // loop.
        q.first();
        for (int i = 0; i < 50 && q.value(QStringLiteral("ARVE_NIMI")).toString() != name; ++i)
            QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Down);
        EXPECT_EQ(q.value(QStringLiteral("ARVE_NIMI")).toString(), name);
    }
    // A key on a modal list, its window made active first (its buttons'
    // mnemonics work only then); a list still open after the step is closed
    // so that a broken step fails instead of hanging.
    static void keyOn(QWidget* dialog, QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        // The dialog may be closed and freed before the five seconds are over. The timer is bound
        // to it and the guard turns null, so the callback never touches a freed dialog. The dialog
        // must be a QDialog, since the callback casts to that.
        QPointer<QWidget> guard(dialog);
        QTimer::singleShot(5000, dialog, [guard] {
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << guard->objectName().toStdString() << " stayed open";
                static_cast<QDialog*>(guard.data())->reject();
            }
        });
        // Without a target the key goes to the dialog itself, which is enough for a button's
        // mnemonic.
        QTest::keyClick(target ? target : dialog, key, mods);
    }
    // Runs fn on the modal window once it shows with that caption.
    static void whenModalTitled(const QString& title, std::function<void(QWidget*)> fn) {
        auto* timer = new QTimer(QCoreApplication::instance());
        // The count is shared with the callback and must outlast each single timeout.
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, title, fn] {
            QWidget* w = QApplication::activeModalWidget();
            // A miss is counted and the timer goes on. With 500 tries 10 ms apart it gives up
            // after about five seconds without running fn, so the caller has to notice by itself
            // that the step was not reached.
            if ((!w || !w->isVisible() || w->windowTitle() != title) && ++*tries < 500)
                return;
            // Stopped before fn runs, because fn may process events and the timer would otherwise
            // fire again inside it.
            timer->stop();
            timer->deleteLater();
            if (w && w->isVisible() && w->windowTitle() == title)
                fn(w);
        });
        timer->start(10);
    }
    // Alt+O on the reference cell, the references list's credit-debt button,
    // then the step on the open-items list.
    void pickWithKeys(TfmKanne& w, std::function<void(TfmAutoRefList&)> step) {
        // Set from the inner step. It can be a local captured by reference, because the Alt+O
        // press below returns only after the modal lists have closed.
        bool reached = false;
        // Each handler is armed before the key that opens its list, since that key press blocks in
        // the modal loop. The open-items step is therefore set up from inside the references list.
        zq::test::whenModal([&](QWidget* refs) {
            EXPECT_EQ(refs->objectName(), QStringLiteral("fmArvedList"));
            zq::test::whenModal(
                [&](QWidget* open) {
                    auto* list = qobject_cast<TfmAutoRefList*>(open);
                    ASSERT_NE(list, nullptr) << open->objectName().toStdString();
                    reached = true;
                    step(*list);
                },
                refs);
            keyOn(refs, nullptr, Qt::Key_R, Qt::AltModifier);
        });
        QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_O,
                        Qt::AltModifier);
        // Catches the case where no open-items list came up and the checks of the step never ran.
        EXPECT_TRUE(reached);
    }
    QString rowValue(TfmKanne& w, const char* field) {
        const QVariant v = w.Kanne()->quKandeRead().value(QString::fromLatin1(field));
        // Sums come out with two decimals, such as 60.00. Text that looks like a number is kept as
        // it is, so account 1200 does not turn into 1200.00.
        if (const auto d = zq::Decimal::fromVariant(v); d && v.typeId() != QMetaType::QString)
            return d->rescaled(2).toString();
        return v.toString().trimmed();
    }
};

TEST_F(AutoRefListTest, AnOpenItemTakenWithTheKeysFillsTheRowsReference) {
    TfmKanne* w = entryOnSubAccount();
    ASSERT_NE(w, nullptr);
    pickWithKeys(*w, [&](TfmAutoRefList& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Viited, mis omavad võlga kreeditis"));
        EXPECT_EQ(zq::test::child<QPushButton>(list, QStringLiteral("btOtsiTeisest"))->text(),
                  QStringLiteral("&D. võlg"));
        // The oldest due date first; the debit-side invoice is not offered.
        EXPECT_EQ(listed(list),
                  (QStringList{QStringLiteral("T-901"), QStringLiteral("T-902"), QStringLiteral("T-903")}));
        EXPECT_FALSE(zq::test::child<QFrame>(list, QStringLiteral("panFilter"))->isVisible())
            << "no payment explanation";
        downTo(list, QStringLiteral("T-902"));
        keyOn(&list, zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    });
    // The item brings its invoice, and the account and sub-account of the row stay as they were
    // typed.
    EXPECT_EQ(w->Kanne()->quKandeRead().value(QStringLiteral("ARVE_ID")).toInt(), 902);
    EXPECT_EQ(rowValue(*w, "KONTO_NR"), QStringLiteral("1200"));
    EXPECT_EQ(w->Kanne()->quKandeRead().value(QStringLiteral("ALLKONTO_NR")).toInt(), 3);
}

TEST_F(AutoRefListTest, TheOtherSideButtonAndTheReferencesListButtonSwitchLists) {
    TfmKanne* w = entryOnSubAccount();
    ASSERT_NE(w, nullptr);
    QStringList seen;
    // pickWithKeys is not used here, because the test has to follow one pick through two showings
    // of the same window.
    zq::test::whenModal([&](QWidget* refs) {
        zq::test::whenModal(
            [&](QWidget* credit) {
                // The captions are collected in order and compared at the end, so a side that
                // never showed is missed there even though its checks did not run.
                seen << credit->windowTitle();
                keyOn(credit,
                      zq::test::child<QTableView>(*qobject_cast<TfmAutoRefList*>(credit),
                                                  QStringLiteral("DBGrid1")),
                      Qt::Key_D, Qt::AltModifier);
                // The button clicks after its press shows; the pick then shows
                // the same window again for the other side.
                whenModalTitled(QStringLiteral("Viited, mis omavad võlga deebetis"), [&](QWidget* debit) {
                    auto* list = qobject_cast<TfmAutoRefList*>(debit);
                    ASSERT_NE(list, nullptr);
                    seen << list->windowTitle();
                    // The one debit-side item, and none of the three credit items, shows that the
                    // query ran anew for this side.
                    EXPECT_EQ(listed(*list), QStringList{QStringLiteral("T-904")});
                    EXPECT_EQ(zq::test::child<QPushButton>(list, QStringLiteral("btOtsiTeisest"))->text(),
                              QStringLiteral("K&r. võlg"));
                    keyOn(list, zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                          Qt::Key_Escape);
                });
            },
            refs);
        keyOn(refs, nullptr, Qt::Key_R, Qt::AltModifier);
    });
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1")), Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Viited, mis omavad võlga kreeditis"),
                                 QStringLiteral("Viited, mis omavad võlga deebetis")}));
    EXPECT_TRUE(w->Kanne()->quKandeRead().value(QStringLiteral("ARVE_ID")).isNull())
        << "a cancel changes nothing";
}

TEST_F(AutoRefListTest, SeveralItemsSelectedWithSpaceBecomeRowsOfTheEntry) {
    TfmKanne* w = entryOnSubAccount();
    ASSERT_NE(w, nullptr);
    pickWithKeys(*w, [&](TfmAutoRefList& list) {
        // The item marked with Space must stay marked while the cursor moves on to the next.
        downTo(list, QStringLiteral("T-901"));
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Space);
        downTo(list, QStringLiteral("T-903"));
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Space);
        // Called directly so that the label is up to date when it is read.
        list.UpdateSelectedSum();
        // T-901 and T-903 make 60.00 and 50.00, together 110.00. The 30.00 of T-902, passed on the
        // way down, must not be in it.
        EXPECT_EQ(zq::test::child<QLabel>(list, QStringLiteral("lblSUM_Total"))->text(),
                  QStringLiteral("110,00 EUR"));
        EXPECT_TRUE(zq::test::child<QLabel>(list, QStringLiteral("lblSUM_Total"))->isVisibleTo(&list));
        keyOn(&list, zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    });
    zq::db::QueryDataSet& rows = w->Kanne()->quKandeRead();
    QStringList taken;
    // The loop moves the cursor of the entry's rows, and rowValue reads the current row of that
    // same dataset.
    for (rows.first(); !rows.eof(); rows.next())
        taken << QString::number(rows.value(QStringLiteral("ARVE_ID")).toInt()) + u'/' +
                     rowValue(*w, "D_SUM_VAL");
    // The items stand open in credit, so they arrive on the debit side with their full sums. The
    // first fills the row the pick started from and the second adds a row, with no empty row left
    // over.
    EXPECT_EQ(taken, (QStringList{QStringLiteral("901/60.00"), QStringLiteral("903/50.00")}));
}

// The window on its own, as the pick shows it, with a list for several items.
class AutoRefListAlone : public AutoRefListTest {
protected:
    void SetUp() override {
        AutoRefListTest::SetUp();
        // The transaction is owned here and lent to the list, so it must outlive it.
        tr = std::make_unique<zq::db::Transaction>(zq().GetFirmaBaas(), zq::db::TransactionOptions{});
        list = std::make_unique<TfmAutoRefList>(set.services, zq(), nullptr, tr.get(), false, 0);
        list->AfterConstruction();
        list->KontoNr = QStringLiteral("1200");
        list->AllkontoNr = 3;
        list->ValKood = QStringLiteral("EUR");
        list->OtsitavVal = QStringLiteral("EUR");
        // Accepting a choice puts the selected items into this vector, where the tests read them.
        list->Valikud = &chosen;
    }
    void TearDown() override {
        // The list goes first. The query belongs to the data module and may still be open after
        // it, so it is closed before the transaction goes, and the company is closed last.
        list.reset();
        if (zq().quAutoRef().isActive())
            zq().quAutoRef().close();
        tr.reset();
        AutoRefListTest::TearDown();
    }
    // The sum and the side are set before the query runs. Side 1 lists the items open in credit,
    // and a sought sum other than zero also appears in the caption.
    void run(int kind, const char* sought) {
        list->OtsitavSumma = zq::Decimal::fromString(QString::fromLatin1(sought));
        list->SetKind(kind);
        list->RunQuery(true);
    }
    QStringList selectedNames() {
        QStringList names;
        zq::db::DataSet& q = *list->GetDataSet();
        for (int r : list->selectedRows())
            names << q.rowValue(r, q.fieldByName(QStringLiteral("ARVE_NIMI"))).toString();
        return names;
    }
    std::unique_ptr<zq::db::Transaction> tr;
    std::unique_ptr<TfmAutoRefList> list;
    std::vector<zq::journal::TViideValikuRida> chosen;
};

TEST_F(AutoRefListAlone, APaymentExplanationSelectsTheInvoicesItNamesOrTheAmount) {
    run(1, "0");
    // A-77 is the document of T-901 and C-5 that of T-903. T-902 lies between them in the list and
    // is not named, so the selection may have gaps.
    list->SearchByExplanation(QStringLiteral("Tasume arved A-77 ja C-5"));
    EXPECT_EQ(selectedNames(), (QStringList{QStringLiteral("T-901"), QStringLiteral("T-903")}));
    EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("ARVE_NIMI")).toString(), QStringLiteral("T-901"))
        << "the cursor on the first selected item";

    // Nothing named: the item of exactly the amount, else items in list
    // order until the amount is covered.
    run(1, "30");
    EXPECT_EQ(list->windowTitle(),
              QStringLiteral("Viited, mis omavad võlga kreeditis (otsitav summa: 30,00 EUR)"));
    list->SearchByExplanation(QStringLiteral("Makse"));
    // T-902 is exactly 30.00 and is taken alone, although T-901 with 60.00 stands first and would
    // cover the sum.
    EXPECT_EQ(selectedNames(), QStringList{QStringLiteral("T-902")});
    // No item is 100.00. In list order 60.00 and 30.00 make 90.00, still short, and the 50.00 of
    // T-903 brings it to 140.00, so all three are selected.
    run(1, "100");
    list->SearchByExplanation(QStringLiteral("Makse"));
    EXPECT_EQ(selectedNames(),
              (QStringList{QStringLiteral("T-901"), QStringLiteral("T-902"), QStringLiteral("T-903")}));

    // OK hands every selected item to the caller, the first as the choice.
    run(1, "0");
    list->SearchByExplanation(QStringLiteral("A-77, B-12"));
    // Scripted ahead, because AcceptChoice asks while it runs.
    dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("Valime esimese vaste ?"));
    list->AcceptChoice();
    // Asserted, since the lines below index the vector.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].arveId, QStringLiteral("901"));
    EXPECT_EQ(chosen[1].arveId, QStringLiteral("902"));
    EXPECT_EQ(chosen[1].summa, zq::Decimal::fromString(u"30"));
    EXPECT_EQ(chosen[1].pool, 1);
    EXPECT_EQ(list->ResultKey, QStringLiteral("901"));
}

TEST_F(AutoRefListAlone, TheTypedTextPlacesTheCursorByIdOrName) {
    run(1, "0");
    // The number is the invoice id and not part of a document number. Each half of the test checks
    // the field that was not typed, the name after an id and the id after a name.
    list->LocateTyped(QStringLiteral("903"));
    EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("ARVE_NIMI")).toString(), QStringLiteral("T-903"));
    list->LocateTyped(QStringLiteral("T-902"));
    EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("ARVE_ID")).toInt(), 902);
}

TEST_F(AutoRefListAlone, AccountsApartListsThroughTheirOwnProcedureForTheRunOfTheProgram) {
    TAutoRefListRunState state;
    // Set before the first run, so the box starts from the fresh state, which has both sides off.
    list->RunState = &state;
    run(1, "0");
    EXPECT_FALSE(zq::test::child<QCheckBox>(*list, QStringLiteral("cbArveViiteKontodEraldi"))->isChecked());
    // The click alone runs the query again. The test calls no RunQuery before it finds the dataset
    // open with the other procedure in its SQL.
    zq::test::child<QCheckBox>(*list, QStringLiteral("cbArveViiteKontodEraldi"))->click();
    // The state has one flag for each side, and a click while side 1 is listed sets the first and
    // leaves the second.
    EXPECT_TRUE(state.kontodEraldi[0]);
    EXPECT_FALSE(state.kontodEraldi[1]);
    EXPECT_TRUE(list->GetDataSet()->isActive());
    EXPECT_TRUE(
        static_cast<zq::db::QueryDataSet*>(list->GetDataSet())->sql().contains(QLatin1String("D_VOLG_REF4")));
    // The other side keeps its own choice.
    run(2, "0");
    EXPECT_FALSE(zq::test::child<QCheckBox>(*list, QStringLiteral("cbArveViiteKontodEraldi"))->isChecked());
    EXPECT_TRUE(
        static_cast<zq::db::QueryDataSet*>(list->GetDataSet())->sql().contains(QLatin1String("K_VOLG_REF")));
}

} // namespace
