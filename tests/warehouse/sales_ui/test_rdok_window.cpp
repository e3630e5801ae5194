// The cash-document window over its engine with real key events: a receipt
// typed, confirmed into its posted entry, changed as a new version,
// cancelled back and deleted, the missing-data refusal and the question
// before closing unsaved work, each answered by the scripted dialogs.

#include "tests/support/child_widget.h"
#include "tests/support/sub_ledger_window_spy.h"
#include "tests/warehouse/sales_ui/rdok_window_fixture.h"

#include <QLabel>
#include <QPushButton>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// Follows one receipt through the state numbers: 5 while first entered, 0 once confirmed, 3 while
// a change is entered, 1 for the version a change replaced and 2 after deletion. The steps build
// on each other, so GetState is asserted fatally after each confirmation or change.
TEST_F(RDokWindow, AReceiptTypedWithKeysIsConfirmedChangedCancelledAndDeleted) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetState(), 5);
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btSobib"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QAction>(*w, QStringLiteral("Trki1"))->isEnabled())
        << "a version being entered does not print";

    // The amount is missing: the confirmation names it and does nothing.
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edDokKuup")), QStringLiteral("10.03.2026"));
    // Date, cash box and partner are filled in while the amount is left out on purpose, so the
    // refusal below can only be passed by adding that one field.
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSihtKassa")), QStringLiteral("1"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edPartId")), QStringLiteral("1"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    EXPECT_TRUE(saw(QStringLiteral("Puuduvad vajalikud andmed")));
    EXPECT_TRUE(saw(QStringLiteral("Dokumendi Summa peab olema väärtustatud")));
    // The refusal leaves the version in entry, which lets the same window go on with the missing
    // amount instead of starting over.
    EXPECT_EQ(w->GetState(), 5);

    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSumma")), QStringLiteral("25.455"));
    // Reading the engine's dataset shows that the typed text went past the edits into the
    // document's own fields.
    zq::db::QueryDataSet& ds = w->Engine()->quRDok();
    EXPECT_EQ(ds.value(QStringLiteral("SIHT_KASSA")).toInt(), 1);
    // 25.455 has one decimal too many: rounded to two places it is 25.46, while cutting it off
    // would give 25.45. The entry lines checked after the confirmation carry the same 25.46, once
    // as debit and once as credit.
    EXPECT_EQ(zq::Decimal::fromVariant(ds.value(QStringLiteral("SUMMA")))->rescaled(2).toString(),
              QStringLiteral("25.46"));
    // Taken before confirming, because the id has to stay the same through confirmation and is
    // needed again once a later version replaces this one.
    const int id = w->GetDokId();
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    // Everything below needs a posted document, so a failure stops here and prints the engine's
    // error and the dialogs seen.
    ASSERT_EQ(w->GetState(), 0) << w->Engine()->LastPostError().toStdString() << " "
                                << dialogs.Messages().join(u'|').toStdString();
    EXPECT_FALSE(zq::test::child<QPushButton>(w, QStringLiteral("btSobib"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("miKustuta"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QAction>(*w, QStringLiteral("Trki1"))->isEnabled());
    // Asks by document id rather than through the window, so the stored version is checked apart
    // from what the window reports.
    EXPECT_EQ(state(id), 0);
    // The entry is found, posted and balanced.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || "
                                   "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X "
                                   "FROM R_DOK D JOIN KANDE_HEAD K ON K.HEAD_ID = D.KANDE_HEAD_ID "
                                   "JOIN KANDE_READ R ON R.HEAD_ID = K.HEAD_ID "
                                   "WHERE D.R_DOK_HEAD_ID = :ID AND K.STATE = 0 ORDER BY R.REA_ID)"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("1000:25.46 1200:-25.46"));

    // Changed as a new version, the amount typed again, then confirmed.
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::Key_Space);
    // A change starts in state 3, not 5, and already counts as version 2 before it is confirmed.
    ASSERT_EQ(w->GetState(), 3);
    EXPECT_EQ(w->GetVersioon(), 2);
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSumma")), QStringLiteral("30"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0);
    // The new version has an id of its own. From here the window stands on that one, while the
    // first id moves to state 1 and keeps its own row.
    const int second = w->GetDokId();
    EXPECT_EQ(state(id), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUMMA AS NUMERIC(18,2)) AS VARCHAR(20)) FROM R_DOK "
                                   "WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), second}})
                  .toString(),
              QStringLiteral("30.00"));

    // A change that is cancelled returns to the valid version.
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btMuuda")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 3);
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btTyhista")), Qt::Key_Space);
    EXPECT_EQ(w->GetState(), 0);
    // Cancelling has to land on the version that was valid just before, the one with 30.00, and
    // not on the first one or on the dropped change.
    EXPECT_EQ(w->GetDokId(), second);

    // Deleting asks first and closes the window.
    dialogs.Answer(DialogAnswer::Yes);
    // The answer is queued beforehand because the question comes up while the action runs.
    zq::test::child<QAction>(w, QStringLiteral("miKustuta"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(saw(QStringLiteral("Kustutame dokumendi?")));
    // Deleting a confirmed document marks it with state 2; its row can still be asked for by id.
    EXPECT_EQ(state(second), 2);
    // Either outcome counts as closed: the subwindow has left the area, or it is still listed but
    // hidden. The empty check must come first, since first() may not be called on an empty list.
    EXPECT_TRUE(area->subWindowList().isEmpty() || !area->subWindowList().first()->isVisible());
}

// The partner edit shows the code the user knows, whether the partner was
// typed by its code or by its id.
TEST_F(RDokWindow, ThePartnerEditShowsThePartnersCode) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    auto* partner = zq::test::child<QLineEdit>(w, QStringLiteral("edPartId"));
    type(partner, QStringLiteral("LLOG"));
    // The code LLOG is resolved to partner id 2 in the dataset, while the edit goes on showing the
    // code.
    EXPECT_EQ(w->Engine()->quRDok().value(QStringLiteral("PART_ID")).toInt(), 2);
    EXPECT_EQ(partner->text(), QStringLiteral("LLOG"));
    type(partner, QStringLiteral("1"));
    EXPECT_EQ(w->Engine()->quRDok().value(QStringLiteral("PART_ID")).toInt(), 1);
    // Typing the id 1 stores 1, but the edit swaps the typed text for that partner's code.
    EXPECT_EQ(partner->text(), QStringLiteral("PPUIT"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

// Closes the same window twice, answered first with No and then with Yes, and then checks what
// remains of the unconfirmed document.
TEST_F(RDokWindow, ClosingUnconfirmedWorkAsksAndLeavesTheVersionWritable) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KVO")));
    ASSERT_NE(w, nullptr);
    const int id = w->GetDokId();
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSumma")), QStringLiteral("4"));
    ASSERT_EQ(zq::Decimal::fromVariant(w->Engine()->quRDok().value(QStringLiteral("SUMMA")))
                  ->rescaled(2)
                  .toString(),
              QStringLiteral("4.00"));
    // The pointer is fetched once and used for both closes. After the Yes it is not touched again,
    // as the subwindow may be gone by then; the later checks go by document id.
    QMdiSubWindow* sub = area->subWindowList().first();
    dialogs.Answer(DialogAnswer::No);
    sub->close();
    QApplication::processEvents();
    EXPECT_TRUE(saw(QStringLiteral("Kas oled kindel, et soovid akent sulgeda?")));
    EXPECT_TRUE(sub->isVisible()) << "No keeps the window";
    dialogs.Answer(DialogAnswer::Yes);
    sub->close();
    QApplication::processEvents();
    EXPECT_EQ(state(id), 5) << "an unconfirmed version stays in its writable state"
                            << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUMMA AS NUMERIC(18,2)) AS VARCHAR(20)) FROM R_DOK "
                                   "WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("4.00"));
    // Closing leaves the unconfirmed row behind, so the test removes it itself.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM R_DOK WHERE R_DOK_HEAD_ID = %1").arg(id)});
}

TEST_F(RDokWindow, ACancelledNewDocumentClosesTheWindow) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    // The id is kept before cancelling because the window closes and cannot be asked afterwards.
    const int id = w->GetDokId();
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btTyhista")), Qt::Key_Space);
    QApplication::processEvents();
    // Cancelling a document that was never confirmed removes its row altogether, unlike deleting a
    // confirmed one, which leaves a row in state 2.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              0);
    // Cancelling is already the user's decision, so the window must close without the question
    // that guards unsaved work.
    EXPECT_FALSE(saw(QStringLiteral("Kas oled kindel")));
}

// A deletion the database refuses (someone corrected the version meanwhile)
// is told once and the window stays on the document.
TEST_F(RDokWindow, ARefusedDeletionIsToldAndTheWindowStays) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edDokKuup")), QStringLiteral("10.03.2026"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSihtKassa")), QStringLiteral("1"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edPartId")), QStringLiteral("1"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSumma")), QStringLiteral("7"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << dialogs.Messages().join(u'|').toStdString();
    const int id = w->GetDokId();
    // Changes the row behind the window's back: the window still takes the document for valid and
    // offers the deletion, and only the database can refuse it.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE R_DOK SET STATE = 1 WHERE R_DOK_HEAD_ID = %1").arg(id)});

    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi?"));
    zq::test::child<QAction>(w, QStringLiteral("miKustuta"))->trigger();
    QApplication::processEvents();
    // Exactly one message must match: none would mean a silent failure, two that the refusal was
    // reported twice.
    EXPECT_EQ(dialogs.Messages().filter(QStringLiteral("DOKUMENT ON PARANDATUD")).size(), 1)
        << dialogs.Messages().join(u'|').toStdString();
    // Still 1 and not 2, so the refused deletion changed nothing in the row.
    EXPECT_EQ(state(id), 1);
    ASSERT_FALSE(area->subWindowList().isEmpty());
    EXPECT_TRUE(area->subWindowList().first()->isVisible());
}

TEST_F(RDokWindow, TheDefaultFileNameIsCompanyTypeAndNumber) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    // The number is read from the document itself, so the test does not depend on which one it was
    // given. With company code ABC and number 12 the name would be ABC-KSO-12.pdf; the code is
    // trimmed so that no spaces get into it.
    const QString nr = w->Engine()->quRDok().value(QStringLiteral("DOK_NR")).toString();
    EXPECT_EQ(w->GetDefaultFileName(QStringLiteral(".pdf")),
              zq().GetFirKood().trimmed() + QStringLiteral("-KSO-") + nr + QStringLiteral(".pdf"));
}

// "KANNA RESKONTRASSE" of a confirmed receipt files its payment again and
// shows the partner's sub-ledger window; a version being entered has no
// such entry.
TEST_F(RDokWindow, FilingAConfirmedReceiptAgainShowsThePartnersSubLedger) {
    // Set before the document is created; the same 4 comes back as the first part of the filed
    // row, "4:40.00".
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET RES_OPT = 4 WHERE TEH_LIIK_KOOD = 'KSO'")});
    SubLedgerWindowSpy aken(zq());
    // References into the spy, so they show the current values each time they are read.
    int& shown = aken.shown;
    int& shownPartner = aken.shownPartner;
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    QAction* file = zq::test::child<QAction>(w, QStringLiteral("miKannaReskontrasse"));
    EXPECT_FALSE(file->isVisible()) << "nothing to file while the version is entered";
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edDokKuup")), QStringLiteral("10.03.2026"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSihtKassa")), QStringLiteral("1"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edPartId")), QStringLiteral("1"));
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSumma")), QStringLiteral("40"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Engine()->LastPostError().toStdString();
    const int id = w->GetDokId();
    // LIST joins all matching rows into one string, so comparing with "4:40.00" also proves there
    // is just one: a second filing would add another item, and no row would give an empty text.
    const QString filed = QStringLiteral("SELECT LIST(RES_OPT || ':' || CAST(DOK_SUMMA AS NUMERIC(18,2))) "
                                         "FROM RES_LAEK WHERE ALUSDOK_LIIK = 1 AND ALUSDOK_ID = :ID");
    EXPECT_EQ(value(filed, {{QStringLiteral("ID"), id}}).toString(), QStringLiteral("4:40.00"));
    EXPECT_EQ(shown, 0) << "the confirm files without showing";

    // The row lost behind the document's back is filed again and shown.
    execAsOwner(sysFirma,
                {QStringLiteral("DELETE FROM RES_LAEK WHERE ALUSDOK_LIIK = 1 AND ALUSDOK_ID = :ID")},
                {{QStringLiteral("ID"), id}});
    // trigger() does not go through the menu, so it is checked first that the user could reach the
    // entry at all.
    ASSERT_TRUE(file->isVisible());
    ASSERT_TRUE(file->isEnabled());
    file->trigger();
    QApplication::processEvents();
    // The same query as after the confirmation: the lost row is back with the same amount, and
    // only once.
    EXPECT_EQ(value(filed, {{QStringLiteral("ID"), id}}).toString(), QStringLiteral("4:40.00"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownPartner, 1);
    // The document keeps the new row's id, committed.
    EXPECT_EQ(value(QStringLiteral("SELECT IIF(D.RES_LAEK_ID = L.RES_LAEK_ID, 'same', 'diff') FROM R_DOK D "
                                   "JOIN RES_LAEK L ON L.ALUSDOK_LIIK = 1 AND L.ALUSDOK_ID = D.R_DOK_HEAD_ID "
                                   "WHERE D.R_DOK_HEAD_ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("same"));
}

} // namespace
} // namespace zq::test
