// The stock-document window over its engine with real key events: a new
// sales invoice typed into its head and rows, its totals, confirm into the
// posted entry, change as a new version, cancel, delete and the question
// before closing unsaved work, each answered by the scripted dialogs.

#include "tests/support/child_widget.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"

#include "registers/fmartiklidlist.h"
#include "tests/support/error_of.h"
#include "tests/support/modal_dialogs.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zq::test {
namespace {

using zq::stockdocs::TfmLDokMDI;
using zq::util::DialogAnswer;

// Follows one invoice from typing to posting. The two receipts, dated five days before the sale,
// put 5 and 100 pieces into warehouse 1, enough for the 2 and 10 that typedInvoice() sells.
TEST_F(LDokWindow, ASalesInvoiceTypedWithKeysShowsItsTotalsAndConfirmsIntoItsEntry) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("5"));
    receive(QStringLiteral("PLIIATS"), QStringLiteral("100"));
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetState(), 5);
    zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
    ASSERT_EQ(rows.recordCount(), 2);
    // The warehouse was picked as the first entry of the list, so this confirms that the choice
    // reached the data set and is the warehouse receive() filled.
    EXPECT_EQ(w->Desktop()->quLDokHead().value(QStringLiteral("LAHTE_LADU")).toInt(), 1);
    // 2 x 25 = 50.00 gives 4.50 at 9 %, and 10 x 0.5 = 5.00 gives 1.20 at 24 %. Together that is
    // 5.70 of tax, and 55.00 + 5.70 = 60.70. The labels show a decimal comma, so the texts are
    // compared as displayed.
    EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS")), QStringLiteral("5,70"));
    EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU")), QStringLiteral("60,70"));
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("15.01.2026"))) << w->windowTitle().toStdString();

    // Taken before confirming, so the later queries show that the same head row was confirmed and
    // not replaced by another.
    const int id = w->GetHeadId();
    // Space presses a QPushButton as a user would, so the button's own click handling is exercised
    // rather than the engine's PostDok().
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Desktop()->LastPostError().toStdString();
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btSobib"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled());
    EXPECT_EQ(headState(id), 0);
    // Folds the entry into one line of account:amount pairs in row order. The amount is D_SUM
    // minus K_SUM with nulls taken as 0, so a row holding 50.00 in K_SUM reads -50.00. The five
    // amounts balance: 60.70 - 50.00 - 4.50 - 5.00 - 1.20 = 0.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || "
                                   "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X "
                                   "FROM L_DOK_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = H.KANDE_HEAD_ID "
                                   "JOIN KANDE_READ R ON R.HEAD_ID = K.HEAD_ID "
                                   "WHERE H.L_DOK_HEAD_ID = :ID AND K.STATE = 0 ORDER BY R.REA_ID)"),
                    {{QStringLiteral("ID"), id}})
                  .toString()
                  .toStdString(),
              // The revenue row by row, on each item's class account, each
              // with the VAT of its rate.
              "1200:60.70 4000:-50.00 2260:-4.50 4000:-5.00 2260:-1.20");
}

// Walks the window through states 5, 0, 3 and back to 0. Version 1 keeps its own head row
// throughout, so its id is the fixed point against which the new version and the way back are
// checked.
TEST_F(LDokWindow, AConfirmedInvoiceChangesAsANewVersionAsksBeforeClosingAndCancelsBack) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("5"));
    receive(QStringLiteral("PLIIATS"), QStringLiteral("100"));
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(zq::test::child<QAction>(w, QStringLiteral("Ajalugu1"))->isEnabled())
        << "a new document of version 1 has no history";
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0);
    // The id of version 1. From btMuuda until the cancel the window shows another id, so this one
    // cannot be read from the window later.
    const int id = w->GetHeadId();
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("Kustuta1"))->isEnabled())
        << "delete follows change";

    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::Key_Space);
    // The streamed values tell a failed change apart: whether the button was visible and enabled,
    // and which messages the dialogs received.
    ASSERT_EQ(w->GetState(), 3) << zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isVisible()
                                << zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled()
                                << " " << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(w->GetVersion(), 2);
    EXPECT_NE(w->GetHeadId(), id);
    // The older version is set aside with state 4 while its successor is edited; the cancel at the
    // end has to bring it back to 0.
    EXPECT_EQ(headState(id), 4);
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("Ajalugu1"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btSobib"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled());
    EXPECT_EQ(w->Desktop()->quLDokRead().recordCount(), 2) << "the new version carries the rows";

    // Closing asks; No keeps the window and the edit.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    // The answer is queued before the action, because the question is asked and answered inside
    // close(). The text given here names the question the answer belongs to.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas oled kindel, et soovid akent sulgeda?"));
    sub->close();
    QApplication::processEvents();
    // If No were ignored, the window would be gone and the uses of w below would touch a deleted
    // object, hence a fatal check.
    ASSERT_EQ(area->subWindowList().size(), 1);
    ASSERT_FALSE(dialogs.Recorded().isEmpty());
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Hoiatus"));
    // The default is No, so pressing Return without reading does not close a document that is
    // still being edited.
    EXPECT_EQ(dialogs.Recorded().back().defaultAnswer, DialogAnswer::No);
    EXPECT_TRUE(dialogs.Recorded().back().text.startsWith(QStringLiteral("Dokumendi seisund on ")));
    EXPECT_EQ(w->GetState(), 3);

    // Cancelling the edit of version 2 reopens version 1 in the same window.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Tühistame dokumendi muudatused?"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::Key_Space);
    EXPECT_EQ(w->GetState(), 0);
    // Same window, other document: w now reports version 1's id again, and the database agrees
    // that this row is back in state 0.
    EXPECT_EQ(w->GetHeadId(), id);
    EXPECT_EQ(headState(id), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Deleting is a change of state and not a removal: the head row and its entry both remain in the
// database and both end in state 2.
TEST_F(LDokWindow, DeletingAConfirmedInvoiceClosesItsWindowAndDeletesItsEntry) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("5"));
    receive(QStringLiteral("PLIIATS"), QStringLiteral("100"));
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0);
    const int id = w->GetHeadId();
    // The entry's id is read while the document is still confirmed, so the entry can be queried on
    // its own after the deletion.
    const int kanne = value(QStringLiteral("SELECT KANDE_HEAD_ID FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                            {{QStringLiteral("ID"), id}})
                          .toInt();
    // Guards the last query: with no entry the id would be 0, and the check on KANDE_HEAD would
    // say nothing about this document.
    ASSERT_GT(kanne, 0);
    // No keeps the document.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kustutame dokumendi?"));
    zq::test::child<QAction>(w, QStringLiteral("Kustuta1"))->trigger();
    // Read from the database rather than the window, so a deletion that went through in spite of
    // No would show.
    EXPECT_EQ(headState(id), 0);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi?"));
    zq::test::child<QAction>(w, QStringLiteral("Kustuta1"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(headState(id), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), kanne}})
                  .toInt(),
              2);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Cancelling a document that was never confirmed leaves no row behind, unlike deleting a confirmed
// one, which keeps the row in state 2.
TEST_F(LDokWindow, CancellingANewDocumentClosesTheWindowWithCloseMessageZero) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    // The window binds its engine: the document is handled in a window
    // until the window lets it go.
    std::shared_ptr<zq::stockdocs::TdmLDokDesktop> engine = w->SharedDesktop();
    // The shared pointer taken above keeps the engine alive after the window has gone, which is
    // what allows InWindow() to be asked a second time below.
    EXPECT_TRUE(engine->InWindow());
    const int id = w->GetHeadId();
    struct ClosedHeadId : QObject, zq::stockdocs::TLDokCloseListener {
        // Starts at -1 so that the expected 0 can only come from a call to LDokWindowClosed(), not
        // from the initial value.
        int id = -1;
        void LDokWindowClosed(int headId) override { id = headId; }
    } closed;
    // The same object is passed twice because it plays two parts: it is a QObject and it is the
    // listener that gets the call.
    w->SetCloseListener(&closed, &closed);
    // No keeps it.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Tühistame dokumendi?"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::Key_Space);
    EXPECT_EQ(w->GetState(), 5);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Tühistame dokumendi?"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::Key_Space);
    // Deferred deletes are not carried out by a plain processEvents() from a test body, so they
    // are sent explicitly; the window must really be destroyed before the engine is asked whether
    // it is still in one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_FALSE(engine->InWindow());
    EXPECT_EQ(closed.id, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// isVisible() is true only when the parents are visible too, so these checks depend on newWindow()
// having shown the window. Without that the first two would pass for the wrong reason.
TEST_F(LDokWindow, ADocumentInTheBaseCurrencyShowsNoDocumentCurrencyTotalsUntilAForeignOneIsTyped) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
    typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
    const auto valText = [w](const char* field) {
        for (const auto& t : w->totalLines())
            if (t.valField == QLatin1String(field))
                return t.valText;
        // The cast gives both return statements the type QLabel*; a bare nullptr would leave the
        // lambda with two different return types.
        return static_cast<QLabel*>(nullptr);
    };
    EXPECT_FALSE(valText("KOIK_KOKKU_VAL")->isVisible());
    EXPECT_FALSE(zq::test::child<QLabel>(w, QStringLiteral("dblbTehVal"))->isVisible());
    // Tab at the end of typeHead() is what leaves the field, so the labels are expected to follow
    // as soon as the currency is entered, with no call to UpdateControls() here.
    typeHead(*w, "VAL_KOOD", QStringLiteral("USD"));
    EXPECT_TRUE(valText("KOIK_KOKKU_VAL")->isVisible());
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("dblbTehVal"))->isVisible());
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("dblbTehVal"))->text(), QStringLiteral("USD"));
}

// A template without a number gets one appended, and one without a date gets the date. The first
// case lacks both, the second has the number and gains " - 03.02.2026", and the third names both
// and stays as written.
TEST_F(LDokWindow, ACaptionTemplateGetsWhatItLacks) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    // A reference into the shared description: setting form.caption below changes what
    // BuildCaption() reads from the open window, so no new window is needed for each case.
    zq::ui::LDokForm& form = type("MYA").screenForm();
    zq::db::QueryDataSet& head = w->Desktop()->quLDokHead();
    head.edit();
    head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 2, 3));
    head.setValue(QStringLiteral("DOK_TEG_NR"), QStringLiteral("A-17"));
    head.post();
    // The system number is assigned when the document is created, so the expected captions take it
    // from the data set and do not fix its value.
    const QString nr = head.value(QStringLiteral("DOK_NR")).toString();
    const struct {
        const char* title;
        QString caption;
    } cases[] = {
        {"Arve", QStringLiteral("Arve A-17 - 03.02.2026")},
        {"Arve <#DOK_TEG_NR#>", QStringLiteral("Arve A-17 - 03.02.2026")},
        {"Arve <#DOK_NR#> (<#DOK_KUUP#>)", QStringLiteral("Arve %1 (03.02.2026)").arg(nr)},
    };
    // DOK_TEG_NR is A-17 during the whole loop. It is the number appended to a bare title, yet it
    // does not displace DOK_NR where the template asks for that by name.
    for (const auto& c : cases) {
        form.caption = QString::fromUtf8(c.title);
        EXPECT_EQ(w->BuildCaption(), c.caption) << c.title;
    }
    head.edit();
    // Clearing the field makes the same bare title fall back on DOK_NR, so the number in the
    // caption changes while the date part stays.
    head.setValue(QStringLiteral("DOK_TEG_NR"), QVariant());
    head.post();
    form.caption = QStringLiteral("Arve");
    EXPECT_EQ(w->BuildCaption(), QStringLiteral("Arve %1 - 03.02.2026").arg(nr))
        << "without an actual number the system number";
}

// Windows share an engine; only the last one closed frees it.
TEST_F(LDokWindow, TheLastOfTwoWindowsOnOneEngineFreesIt) {
    // A weak pointer watches the engine from here on; a shared one held by the test would keep it
    // alive and the last expired() check could not succeed.
    TfmLDokMDI* first = newWindow("MYA");
    ASSERT_NE(first, nullptr);
    std::weak_ptr<zq::stockdocs::TdmLDokDesktop> engine = first->SharedDesktop();
    const int id = first->GetHeadId();
    // The second window is built directly on the first one's engine instead of through
    // newWindow(), which would create a document of its own. Equal head ids show that both look at
    // one document.
    TfmLDokMDI* second = show(new TfmLDokMDI(*services, nullptr, first->SharedDesktop(), type("MYA")));
    second->UpdateControls();
    EXPECT_EQ(second->GetHeadId(), id);
    // Closing an editable document asks; Yes closes and keeps the version.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas oled kindel, et soovid akent sulgeda?"));
    // close() only schedules the deletion, so the deferred deletes are sent before looking at the
    // engine. After the first window it must survive, and after the second it must be gone.
    qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(engine.expired()) << "the second window still uses the engine";
    EXPECT_EQ(second->GetState(), 5);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas oled kindel, et soovid akent sulgeda?"));
    qobject_cast<QMdiSubWindow*>(second->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(engine.expired());
    // Closing with Yes is not the same as btCancel: the row is still there in state 5, whereas
    // cancelling a new document removes it.
    EXPECT_EQ(headState(id), 5) << "closing does not cancel the new document";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Look-ups write nothing outside the editable states; the contact person
// needs a partner first.
// A confirmed receipt takes no typing in its head until "&Muuda": the
// partner's edit and the warehouse's list keep the stored values.
TEST_F(LDokWindow, AConfirmedReceiptIsReadOnlyUntilMuuda) {
    // A receipt takes goods in, so it fills SIHT_LADU where the sales tests fill LAHTE_LADU, and
    // it needs no earlier stock to be confirmed.
    TfmLDokMDI* w = newWindow("SL");
    ASSERT_NE(w, nullptr);
    typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
    chooseFirst(*w, "SIHT_LADU");
    typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
    typeRow(*w, 0, QStringLiteral("RAAMAT"), QStringLiteral("5"), QStringLiteral("15"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Desktop()->LastPostError().toStdString();
    zq::db::QueryDataSet& head = w->Desktop()->quLDokHead();
    // Value and displayed text are both kept, because typing could alter the text in the edit
    // without the data set, or the other way round.
    const QVariant partner = head.value(QStringLiteral("PART_ID"));
    auto* edit = qobject_cast<QLineEdit*>(control(*w, "PART_ID"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    const QString before = edit->text();
    typeHead(*w, "PART_ID", QStringLiteral("1"));
    EXPECT_EQ(edit->text(), before);
    EXPECT_EQ(head.value(QStringLiteral("PART_ID")), partner);
    // typeHead() still focuses the edit and leaves it with Tab, so this also shows that passing
    // through a read-only field does not put the head into edit.
    EXPECT_NE(head.state(), zq::db::DataSetState::Edit);
    auto* selgitus = qobject_cast<QLineEdit*>(control(*w, "SELGITUS"));
    ASSERT_NE(selgitus, nullptr);
    EXPECT_TRUE(selgitus->isReadOnly());

    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::Key_Space);
    // The same controls must open up again in state 3. The text typed below is read from the data
    // set, which shows that the edit is writable and also still bound to its field.
    ASSERT_EQ(w->GetState(), 3);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(control(*w, "PART_ID"))->isReadOnly());
    typeHead(*w, "SELGITUS", QStringLiteral("Parandus"));
    EXPECT_EQ(w->Desktop()->quLDokHead().value(QStringLiteral("SELGITUS")).toString(),
              QStringLiteral("Parandus"));
}

// A sale of more than the warehouse holds is refused with what is short.
TEST_F(LDokWindow, AShortSaleIsRefusedNamingTheItemAndItsStock) {
    // Nothing is received here: the 100000 pieces asked for are meant to exceed whatever the demo
    // company holds of the item.
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
    chooseFirst(*w, "LAHTE_LADU");
    typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
    typeRow(*w, 0, QStringLiteral("VIHIK"), QStringLiteral("100000"), QStringLiteral("1"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    // A refused confirm leaves the document new and editable, so the user can correct the quantity
    // and try again.
    EXPECT_EQ(w->GetState(), 5);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    // Only the two ends of the message are compared. The stock figure between them comes from the
    // demo data, so the test does not depend on its exact value.
    EXPECT_TRUE(dialogs.Messages().back().startsWith(QStringLiteral(
        "Laos ei ole piisavalt kaupa: artikli VIHIK \"Ruuduline vihik\" laoseis laos \"Põhiladu\" on ")))
        << dialogs.Messages().back().toStdString();
    EXPECT_TRUE(dialogs.Messages().back().endsWith(QStringLiteral(", dokument vajab 100000")));
}

// Covers two refusals with their messages: a look-up that needs another field filled first, and a
// command that needs an editable document.
TEST_F(LDokWindow, HeadLookupsFollowTheState) {
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    w->HeadLookup(QStringLiteral("ISIK_ID"));
    // The whole list is compared, so this also shows that opening the window raised no message of
    // its own.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Määra partner")});
    ASSERT_EQ(dialogs.Recorded().back().caption, QStringLiteral("VIGA"));
    // The extra-cost commands want an editable document.
    zq::stockdocs::TdmLDokDesktop& engine = *w->Desktop();
    zq::db::QueryDataSet& head = engine.quLDokHead();
    head.edit();
    head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 1, 15));
    head.setValue(QStringLiteral("SIHT_LADU"), 1);
    head.post();
    w->UpdateControls();
    // The edit is ended on the engine behind the window's back, so the window learns of it through
    // the UpdateControls() that follows; without that call the buttons would not have been asked
    // to match the new state.
    ASSERT_EQ(engine.CancelEdit(), -11);
    w->UpdateControls();
    // Called directly rather than by a key, so the command's own check of the state is what
    // answers, whatever the button looks like.
    w->btLisaLisakuluClick();
    EXPECT_EQ(dialogs.Messages().back(), QStringLiteral("Pane dokument muutmise seisu"));
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btSobib"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btCancel"))->isEnabled());
}

// Alt+O on the item column opens the item list; three items marked there
// come back as three rows, each posted, and the grid returns to its row.
TEST_F(LDokWindow, ThreeItemsPickedAtOnceBecomeThreeRows) {
    // The list is modal, so the Alt+O key click further down does not return until it closes. What
    // happens inside the list therefore has to be handed to whenModal() beforehand.
    TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
    chooseFirst(*w, "LAHTE_LADU");
    goTo(*w, 0, QStringLiteral("ART_ID"));
    whenModal([&](QWidget* modal) {
        auto* list = qobject_cast<zq::registers::TfmArtiklidList*>(modal);
        if (!list) {
            ADD_FAILURE() << "not the item list: " << modal->metaObject()->className();
            // The unexpected window is closed before leaving; otherwise its modal loop would go on
            // and the test would hang instead of failing.
            modal->close();
            return;
        }
        list->activateWindow();
        // A non-fatal check on purpose fits here: a fatal one would only return from the lambda
        // and leave the list open.
        EXPECT_TRUE(QTest::qWaitForWindowActive(list));
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
        // Ctrl+Home goes to the first row, two Shift+Down extend the selection to rows 0, 1 and 2,
        // and Return hands the three to the document.
        QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Home,
                        Qt::ControlModifier);
        QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Down,
                        Qt::ShiftModifier);
        QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Down,
                        Qt::ShiftModifier);
        QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Return);
        // Should Return not have closed the list, the row count, focus and selection size are
        // reported and the list is closed, which lets the key click below return.
        if (list->isVisible()) {
            ADD_FAILURE()
                << "the list took no choice; rows "
                << zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount()
                << " focus "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : "none")
                << " sel "
                << zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
                       ->selectionModel()
                       ->selectedRows()
                       .size();
            list->close();
        }
    });
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_O, Qt::AltModifier);
    zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
    ASSERT_EQ(rows.recordCount(), 3) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_FALSE(rows.isEditing()) << "each chosen item was posted";
    QStringList items;
    // The ids are trimmed, so one made of blanks counts as empty. A null QString equals an empty
    // one, which is how contains(QString()) finds a row without an item.
    for (rows.first(); !rows.eof(); rows.next())
        items << rows.value(QStringLiteral("ART_ID")).toString().trimmed();
    EXPECT_EQ(items.size(), 3);
    EXPECT_FALSE(items.contains(QString()));
    EXPECT_EQ(zq::test::child<QTableView>(w, QStringLiteral("grRead"))->currentIndex().row(), 0)
        << "back at the starting row";
}

// A typed row cell stops at its column's length, as the head edits do:
// the row texts of the document and its explanation.
TEST_F(LDokWindow, ARowCellEditorTakesItsColumnsLength) {
    // No stock is received, as the invoice is typed but not confirmed.
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    for (const char* field : {"LISASTR", "LISASTR2"}) {
        SCOPED_TRACE(field);
        goTo(*w, 0, QLatin1String(field));
        // The limit is asked of the current cell through the view's model, the same path an editor
        // has, and must be above 0 or the comparison below would mean little.
        const int limit = zq::test::child<QTableView>(w, QStringLiteral("grRead"))
                              ->currentIndex()
                              .data(zq::db::DataSetModel::TextLimitRole)
                              .toInt();
        EXPECT_GT(limit, 0);
        // One key is enough to open the cell's editor, which then has the focus; that is why the
        // editor is found through focusWidget().
        QTest::keyClicks(zq::test::child<QTableView>(w, QStringLiteral("grRead")), QStringLiteral("x"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->maxLength(), limit);
        // Escape closes the editor without writing the x, so the next column starts from the grid
        // again and the row keeps its text.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// A refused value names the field as the window shows it: the row column by
// its title, the head field by its caption, never by the column's name.
TEST_F(LDokWindow, AValueRefusedInARowOrTheHeadNamesTheFieldsCaption) {
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    // rowsModel() goes below the proxies to the data set's own model, since the field and its
    // column are known there; the title is then read from the view's model, as the user sees it.
    zq::db::DataSetModel* rows = rowsModel(*w);
    zq::db::Field& kogus = rows->dataSet()->fieldByName(QStringLiteral("KOGUS"));
    const QString title = zq::test::child<QTableView>(w, QStringLiteral("grRead"))
                              ->model()
                              ->headerData(rows->columnOf(&kogus), Qt::Horizontal)
                              .toString()
                              .trimmed();
    // Every string contains the empty string, so with an empty title the search in the error text
    // would succeed no matter what it said.
    ASSERT_FALSE(title.isEmpty());
    // The row may already be in edit after the typing, so edit() is called only when it is needed;
    // the head is treated the same way below.
    if (!rows->dataSet()->isEditing())
        rows->dataSet()->edit();
    const std::string rowError = ErrorOf([&] { kogus.setAsString(QStringLiteral("abc")); });
    EXPECT_NE(rowError.find(title.toStdString()), std::string::npos) << rowError;
    // The search is case-sensitive: a title spelled Kogus would be accepted, the column name KOGUS
    // would not.
    EXPECT_EQ(rowError.find("KOGUS"), std::string::npos) << rowError;

    auto* label = w->findChild<QLabel*>(QStringLiteral("lbDokKuup"));
    ASSERT_NE(label, nullptr);
    zq::db::QueryDataSet& head = w->Desktop()->quLDokHead();
    if (!head.isEditing())
        head.edit();
    zq::db::Field& kuup = head.fieldByName(QStringLiteral("DOK_KUUP"));
    const std::string headError = ErrorOf([&] { kuup.setAsString(QStringLiteral("abc")); });
    EXPECT_EQ(headError.find("DOK_KUUP"), std::string::npos) << headError;
    // The label carries more than the caption: an & for its shortcut key and perhaps a final
    // colon. A label such as "&Date:" is reduced to "Date" before it is looked for in the message.
    QString caption = label->text().remove(u'&').trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    EXPECT_NE(headError.find(caption.trimmed().toStdString()), std::string::npos) << headError;
}

} // namespace
} // namespace zq::test
