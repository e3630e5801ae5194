// The main window's cash documents on the demo company: the cash types under
// "Dokumendid" / "Kassadokument" / "Uus" by their menu group, a new cash
// document from there in its window, a version opened by its id once, and
// "Ava" showing the one cash-document search, whose "Ava" opens the found
// version through the main window.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "shell/common/main_client_area.h"
#include "tests/support/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/sales_ui/fmotsirdoklist.h"
#include "warehouse/sales_ui/fmrdokmdi.h"
#include "warehouse/shell/kassadokument_commands.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace zq::warehouse;
using namespace zq::ledger;
using zq::sales::TfmRDokMDI;

namespace zq::test {
namespace {

// Opens the demo company with the modules the cash documents use, and adds helpers that read the
// menus and the open document windows.
class RDokMenuTest : public MainLaduTest {
protected:
    // Each module is built over the ones before it, and the window has all of them and the
    // services before OpenFirma runs. ASSERT is not possible in a function that returns a value,
    // hence EXPECT.
    TfmMainLadu& companyOpen() {
        TfmMainLadu& w = loggedIn();
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<TdmLaduMainData>(*zq, *partners);
        otsija = std::make_unique<TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        set.services.dmMainData = zq.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        w.setWindowServices(&set.services);
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    // The window drops the company and its module pointers before the modules are destroyed, and
    // these go in the reverse of the order they were made. A test that never got a window skips
    // the first part.
    void TearDown() override {
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
        }
        otsija.reset();
        ladu.reset();
        partners.reset();
        MainLaduTest::TearDown();
    }
    // Writes the menu as one line, each submenu in brackets after its caption and filled by the
    // same method, so a single comparison covers captions, order and nesting.
    static QString menuText(QMenu* menu) {
        QStringList parts;
        for (QAction* a : menu->actions())
            parts << (a->menu() ? a->text() + u'[' + menuText(a->menu()) + u']' : a->text());
        return parts.join(u',');
    }
    // Searches depth first: an entry's own caption, then its submenu, then the next entry. The
    // caption must match exactly, any & included; the first match wins and null means none.
    static QAction* item(QMenu* menu, const QString& caption) {
        for (QAction* a : menu->actions()) {
            if (a->text() == caption)
                return a;
            if (a->menu())
                if (QAction* inner = item(a->menu(), caption))
                    return inner;
        }
        return nullptr;
    }
    int windowCount() const { return int(window->ClientArea()->subWindowList().size()); }
    // The list comes in creation order, so its last entry is the newest window. There must be at
    // least one, so callers check windowCount() first. Null means that the newest window is not a
    // cash document.
    TfmRDokMDI* lastWindow() const {
        return qobject_cast<TfmRDokMDI*>(window->ClientArea()->subWindowList().last()->widget());
    }
    // A valid receipt of the demo's main cash box.
    void insertReceipt(int id, int nr) {
        // The first arg() fills %1 with the id and the second %2 with the number. Tests that
        // insert two receipts must give them different ids.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO R_DOK (R_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, "
                                              "TEH_LIIK_KOOD, VERSIOON, STATE, DOK_KUUP, VAL_KOOD, SUMMA, "
                                              "SIHT_KASSA, PART_ID, SULARAHA) VALUES (%1, %2, 'KSO', 'KSO', "
                                              "1, 0, '2026-03-10', 'EUR', 15, 1, 1, 1)")
                                   .arg(id)
                                   .arg(nr)});
    }

    WindowServicesSet set;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<TdmOtsijaLadu> otsija;
};

TEST_F(RDokMenuTest, CashTypesSitUnderUusByTheirMenuGroupAndOpenANewDocument) {
    TfmMainLadu& w = companyOpen();
    ASSERT_NE(w.KassadokumentCommands().NewRDokMenu(), nullptr);
    EXPECT_EQ(menuText(w.KassadokumentCommands().NewRDokMenu()),
              QStringLiteral("Kassa[Kassa sissetulek,Kassa väljaminek,Sularaha panka]"));
    ASSERT_NE(w.findMenuAction(QStringLiteral("Kassadokument")), nullptr);
    QAction* a = item(w.KassadokumentCommands().NewRDokMenu(), QStringLiteral("Kassa väljaminek"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    ASSERT_EQ(windowCount(), 1);
    TfmRDokMDI* doc = lastWindow();
    ASSERT_NE(doc, nullptr);
    // State 5 is the new, unsaved document; the stored receipts of the other tests open with state
    // 0.
    EXPECT_EQ(doc->GetState(), 5);
    EXPECT_EQ(doc->GetDokTyyp().trimmed(), QStringLiteral("KVO"));
    EXPECT_GT(doc->GetDokId(), 0);
    // Ends the edit before teardown, because closing an unsaved document asks a question and no
    // answer is queued here.
    doc->Engine()->CancelEdit();
}

// "Välju" asks about every unsaved document as closing its window does: a
// No there keeps the program and the documents not yet closed; Yes for
// each ends the program.
TEST_F(RDokMenuTest, ValjuAsksForEveryUnsavedDocument) {
    TfmMainLadu& w = companyOpen();
    // The window has to be shown first, since its visibility is what tells below whether the
    // program has ended.
    w.show();
    QAction* a = item(w.KassadokumentCommands().NewRDokMenu(), QStringLiteral("Kassa väljaminek"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    a->trigger();
    ASSERT_EQ(windowCount(), 2);
    const QString exitQuestion = QStringLiteral("Kas soovid töö lõpetada? ");
    const QString docQuestion = QStringLiteral("Dokumendi seisund on ");
    // Answers are queued in the order of the questions: leave the program, close the first
    // document, close the second. The No at the end stops the exit after one document is already
    // gone.
    dialogs.Answer(zq::util::DialogAnswer::Yes, exitQuestion)
        .Answer(zq::util::DialogAnswer::Yes, docQuestion)
        .Answer(zq::util::DialogAnswer::No, docQuestion);
    w.findMenuAction(QStringLiteral("Välju"))->trigger();
    // Closed windows are deleted later by the event loop; doing it now lets the window count
    // reflect the close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(windowCount(), 1);
    // Three questions: one for the exit and one for each document. The size is asserted because
    // at(1), the first document's question, needs it.
    ASSERT_EQ(dialogs.Questions().size(), 3);
    EXPECT_TRUE(dialogs.Questions().at(1).startsWith(docQuestion + QStringLiteral("UUS")))
        << dialogs.Questions().at(1).toStdString();

    // One document is left, so this round takes two answers.
    dialogs.Answer(zq::util::DialogAnswer::Yes, exitQuestion)
        .Answer(zq::util::DialogAnswer::Yes, docQuestion);
    w.findMenuAction(QStringLiteral("Välju"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(windowCount(), 0);
    // The question list keeps growing over both rounds: 3 + 2 = 5.
    EXPECT_EQ(dialogs.Questions().size(), 5);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(RDokMenuTest, AVersionOpensOnceAndAnUnknownIdOpensNothing) {
    TfmMainLadu& w = companyOpen();
    insertReceipt(900, 41);
    QWidget* first = w.KassadokumentCommands().OpenRDok(900);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(qobject_cast<TfmRDokMDI*>(first)->GetState(), 0);
    // Comparing the pointers shows that the open window is found again, not replaced by another
    // one.
    EXPECT_EQ(w.KassadokumentCommands().OpenRDok(900), first);
    EXPECT_EQ(w.KassadokumentCommands().OpenDokByClass(900, 1), first);
    EXPECT_EQ(windowCount(), 1);
    // No receipt 901 was inserted in this test. The next line uses an existing id, 900, but with a
    // class that these commands do not open.
    EXPECT_EQ(w.KassadokumentCommands().OpenRDok(901), nullptr);
    EXPECT_EQ(w.KassadokumentCommands().OpenDokByClass(900, 3), nullptr);
}

TEST_F(RDokMenuTest, AvaShowsTheOneSearchWhoseChoiceOpensTheDocument) {
    TfmMainLadu& w = companyOpen();
    insertReceipt(900, 41);
    // The second receipt gives the search something to leave out: number 42 must lead to id 901
    // and not to 900.
    insertReceipt(901, 42);
    QAction* ava = nullptr;
    for (QAction* a : w.findMenuAction(QStringLiteral("Kassadokument"))->menu()->actions())
        if (a->text().remove(u'&') == QStringLiteral("Ava"))
            ava = a;
    ASSERT_NE(ava, nullptr);
    ava->trigger();
    zq::sales::TfmOtsiRDokList* list = w.KassadokumentCommands().RDokSearchWindow();
    ASSERT_NE(list, nullptr);
    // Focus and key presses need a window that is really on screen, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ava->trigger();
    EXPECT_EQ(w.KassadokumentCommands().RDokSearchWindow(), list);

    zq::test::child<QLineEdit>(list, QStringLiteral("edDokNr"))->setFocus();
    QTest::keyClicks(zq::test::child<QLineEdit>(list, QStringLiteral("edDokNr")), QStringLiteral("42"));
    // Return in the number field starts the search, so the dataset is active and holds the single
    // match afterwards.
    QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edDokNr")), Qt::Key_Return);
    ASSERT_TRUE(list->quOtsiRDok().isActive());
    ASSERT_EQ(list->quOtsiRDok().recordCount(), 1);
    // The choice goes from the list to the main window, which opens the document as one of its own
    // subwindows.
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    ASSERT_EQ(windowCount(), 1);
    EXPECT_EQ(lastWindow()->GetDokId(), 901);
    // The list hides itself (it does not stay on top) and comes back.
    EXPECT_FALSE(list->isVisible());
    ava->trigger();
    EXPECT_TRUE(list->isVisible());
    // Closing it frees it; the next "Ava" makes a new one.
    list->close();
    // Carries out the pending deletion. From here on list points to a freed window; the commands
    // report null and no longer hand out the old pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.KassadokumentCommands().RDokSearchWindow(), nullptr);
}

} // namespace
} // namespace zq::test
