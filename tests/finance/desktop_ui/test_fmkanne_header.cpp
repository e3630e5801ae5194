// The entry window's header and batch controls driven by keys: the date
// buttons pick through the calendar, the short lists read a full page before
// they drop down, Alt+Down drops the "TS" menu, and a mass posting asks
// before an entry is cancelled or the batch is stopped.
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include "core/db/querydataset.h"
#include "core/ipc/linkchannel.h"
#include "ui/framework/dmtsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ipc;
using zq::util::DialogAnswer;

namespace {

// Helpers shared by the key tests. The derived fixtures add the "TS" services or a batch window.
class KanneHeader : public zq::test::KanneWindowTest {
protected:
    TfmKanne* newWindow() {
        windows->NewKanne();
        TfmKanne* w = onlyWindow();
        EXPECT_NE(w, nullptr);
        if (w) {
            // Focus and key events need an active, exposed window, so it is activated and waited
            // for before a test sends any keys.
            area->setActiveSubWindow(static_cast<QMdiSubWindow*>(w->parentWidget()));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }
    // Reads the dataset and not the edit, so a test sees whether a picked date has reached the
    // entry itself.
    QDate headDate(TfmKanne& w, const char* field) {
        return w.Kanne()->quKandeHead().value(QString::fromLatin1(field)).toDate();
    }
};

TEST_F(KanneHeader, TheDateButtonsPickTheDatesOnlyWhileTheEntryIsEdited) {
    QDate offered;
    // Stands in for the calendar: the date comes in as the one offered and goes out as the one
    // picked, and true means that the user accepted it.
    mainDataHost.showCalendar = [&](QDate& date) {
        offered = date;
        date = QDate(2026, 3, 14);
        return true;
    };
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    const QDate kandeKuup = headDate(*w, "KANDE_KUUP");
    zq::test::child<QLineEdit>(w, QStringLiteral("DBEdit2"))->setFocus();
    // Alt+Down and, further down, Ctrl+Return both open the calendar. Each edit may change only
    // its own date, which is why the entry date is compared with its earlier value after this
    // pick.
    QTest::keyClick(zq::test::child<QLineEdit>(w, QStringLiteral("DBEdit2")), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(headDate(*w, "MAKSE_KUUP"), QDate(2026, 3, 14));
    EXPECT_EQ(headDate(*w, "KANDE_KUUP"), kandeKuup);
    zq::test::child<QLineEdit>(w, QStringLiteral("DBEdit1"))->setFocus();
    QTest::keyClick(zq::test::child<QLineEdit>(w, QStringLiteral("DBEdit1")), Qt::Key_Return,
                    Qt::ControlModifier);
    EXPECT_EQ(offered, kandeKuup) << "the calendar starts on the date in the edit";
    EXPECT_EQ(headDate(*w, "KANDE_KUUP"), QDate(2026, 3, 14));
    // Looks only for the day, so the date format of the edit does not matter.
    EXPECT_TRUE(
        zq::test::child<QLineEdit>(w, QStringLiteral("DBEdit1"))->text().contains(QLatin1String("14")))
        << "the edit shows the picked date";

    // A posted entry keeps its dates.
    w->Kanne()->CancelKanne(true);
    const int id = postedEntry();
    windows->ShowKanne(id, 0);
    // Looked up by its id, so it makes no difference whether the first window is still there.
    TfmKanne* shown = windows->FindKanneWindow(id, 0);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->GetState(), 0);
    const QDate before = headDate(*shown, "MAKSE_KUUP");
    // Cleared of the earlier pick. If it is still invalid after the click, the calendar was never
    // asked.
    offered = {};
    // Called directly, without a key, so the refusal has to come from the method itself and not
    // from a disabled edit.
    shown->DateButtonClick(QStringLiteral("MAKSE_KUUP"));
    EXPECT_FALSE(offered.isValid()) << "no calendar for a posted entry";
    EXPECT_EQ(headDate(*shown, "MAKSE_KUUP"), before);
}

TEST_F(KanneHeader, AShortListReadsAFullPageBeforeItDropsDown) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    zq::db::QueryDataSet& valuutad = w->Kanne()->quValuuta();
    // Counted before the dataset is closed, since after reopening only one record has been
    // fetched.
    const int all = valuutad.recordCount();
    ASSERT_GE(all, 2);
    valuutad.close();
    // With one record to a batch, opening fetches just 1. Anything above that later must have been
    // read by the drop-down.
    valuutad.setFetchBatchSize(1);
    valuutad.open();
    ASSERT_EQ(valuutad.fetchedCount(), 1);
    zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox3"))->setFocus();
    QTest::keyClick(zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox3")), Qt::Key_Down,
                    Qt::AltModifier);
    // The smaller of the two counts: with 3 currencies and room for 10 all 3 are read, with 30
    // only 10.
    EXPECT_EQ(
        valuutad.fetchedCount(),
        std::min(all, zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox3"))->maxVisibleItems()));
    EXPECT_EQ(zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox3"))->count(),
              valuutad.fetchedCount());
    zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox3"))->hidePopup();

    zq::db::QueryDataSet& tyybid = w->Kanne()->quDokTyyp();
    const int types = tyybid.recordCount();
    ASSERT_GE(types, 2);
    tyybid.close();
    tyybid.setFetchBatchSize(1);
    tyybid.open();
    zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox1"))->setFocus();
    // F4 has to prepare the list in the same way as Alt+Down.
    QTest::keyClick(zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox1")), Qt::Key_F4);
    // A full page, and with more types than a page one more, which tells
    // the list that it scrolls.
    const int page = zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox1"))->maxVisibleItems();
    // With 12 types and a page of 10 the list reads 11; with 7 types it reads all 7.
    EXPECT_EQ(tyybid.fetchedCount(), types > page ? page + 1 : types);
    zq::test::child<QComboBox>(w, QStringLiteral("DBLookupComboBox1"))->hidePopup();
}

// A user of the information system sees the "TS" button.
class KanneTsButton : public KanneHeader {
protected:
    // Changes the user's record ahead of the login, so that the session starts with the flag
    // already set.
    void beforeLogin() override {
        zq::test::execAsOwner(
            sysCentral, {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = 1 WHERE KASUTAJA = 'DEMO'")});
    }
    // The base comes first because dm and the services exist only after it. The pointer is in the
    // services before a test opens a window, and the window takes its services from there.
    void SetUp() override {
        KanneHeader::SetUp();
        channel = std::make_unique<zq::ipc::TMessageSenderMrlTs>(QStringLiteral("/x/kontiva2"));
        channel->SetFirma(QStringLiteral("DEMO"));
        ts = std::make_unique<zq::ui::TdmTsData>(*dm, *channel);
        set.services.dmTsData = ts.get();
    }
    // Reverse order of SetUp: the base goes first while the services still point to ts, then ts,
    // and last the channel that ts was built on.
    void TearDown() override {
        KanneHeader::TearDown();
        ts.reset();
        channel.reset();
    }
    std::unique_ptr<zq::ipc::TMessageSenderMrlTs> channel;
    std::unique_ptr<zq::ui::TdmTsData> ts;
};

TEST_F(KanneTsButton, AltDownOnTheButtonDropsTheNewInformationMenu) {
    TfmKanne* w = newWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(zq::test::child<QToolButton>(w, QStringLiteral("btTSDokumendiLink"))->isVisible());
    ASSERT_NE(zq::test::child<QToolButton>(w, QStringLiteral("btTSDokumendiLink"))->menu(), nullptr);
    QString shown;
    bool below = false;
    // Set up before the key press, because an open menu can hold up keyClick until it closes. The
    // timer fires while the menu is open, notes its title and place, and closes it.
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = menu->title();
            below =
                menu->geometry().top() >= zq::test::child<QToolButton>(w, QStringLiteral("btTSDokumendiLink"))
                                              ->mapToGlobal(QPoint(0, 0))
                                              .y();
            menu->close();
        }
    });
    zq::test::child<QToolButton>(w, QStringLiteral("btTSDokumendiLink"))->setFocus();
    QTest::keyClick(zq::test::child<QToolButton>(w, QStringLiteral("btTSDokumendiLink")), Qt::Key_Down,
                    Qt::AltModifier);
    // If no menu came up, shown is still empty and below still false, so both checks fail.
    EXPECT_EQ(shown, QStringLiteral("Uus infokild"));
    EXPECT_TRUE(below);
}

// A window that a mass posting opened on its own module.
class KanneBatch : public KanneHeader, public zq::finance::TKanneContinuation {
protected:
    // Counts how often the window asks to go on with the next document.
    void ContinueAfter(TfmKanne&) override { ++continued; }
    // Builds the window by hand, because a batch window gets its own module and this fixture as
    // its continuation. The module has its new entry before the window is made, and UpdateButtons
    // applies BatchMode, which is set after construction.
    TfmKanne* batchWindow() {
        module = new TdmKanneDesktop(zq(), *broker);
        module->NewKanne(0);
        auto* w = new TfmKanne(set.services, *windows, nullptr, false, module, this);
        w->BatchMode = true;
        w->UpdateButtons();
        QMdiSubWindow* frame = area->addSubWindow(w);
        frame->show();
        window = w;
        return w;
    }
    // The window goes before the module it works on. Both pointers become null if the test has
    // already freed the object, and deleting null does nothing.
    void TearDown() override {
        if (window)
            delete window->parentWidget();
        delete module.data();
        KanneHeader::TearDown();
    }
    // Carries out pending deleteLater calls, so that the pointers checked afterwards show what has
    // really been freed.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(10);
    }
    // QPointers become null when their object is destroyed, which is how the tests learn whether
    // the window closed and whether it took its module along.
    QPointer<zq::journal::TdmKanne> module;
    QPointer<TfmKanne> window;
    int continued = 0;
};

TEST_F(KanneBatch, CancellingAnEntryAsksWhetherTheMassPostingStops) {
    struct Case {
        DialogAnswer answer;
        bool closed, goesOn, moduleFreed;
    };
    const Case cases[] = {
        {DialogAnswer::Cancel, false, false, false}, // nothing happens
        {DialogAnswer::No, true, true, false},       // only this entry goes; the batch takes the next one
        {DialogAnswer::Yes, true, false, true},      // the window ends the batch with its module
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The cases share one fixture, so the count must start again from 0.
        continued = 0;
        TfmKanne* w = batchWindow();
        ASSERT_EQ(w->GetState(), 5);
        // Given before the key press, because the question comes up while the key is being
        // handled.
        dialogs.Answer(c.answer, QStringLiteral("Kas katkestame masskonteerimise ?"));
        zq::test::child<QPushButton>(w, QStringLiteral("btTyhista"))->setFocus();
        QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btTyhista")), Qt::Key_Space);
        settle();
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_EQ(window.isNull(), c.closed);
        EXPECT_EQ(continued, c.goesOn ? 1 : 0);
        EXPECT_EQ(module.isNull(), c.moduleFreed);
        // Only Cancel leaves the window open. It must still be in state 5, with its entry
        // untouched, and is then removed by hand.
        if (window) {
            EXPECT_EQ(window->GetState(), 5);
            delete window->parentWidget();
        }
        // After No the module lives on for the next document and is freed here. After Yes it is
        // already null.
        delete module.data();
    }
}

TEST_F(KanneBatch, StoppingTheBatchAsksAndEndsItWithTheWindow) {
    windows->NewKanne();
    TfmKanne* plain = onlyWindow();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(zq::test::child<QAction>(plain, QStringLiteral("mnuKatkestaBatch"))->isVisible())
        << "only a batch offers it";

    TfmKanne* w = batchWindow();
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("mnuKatkestaBatch"))->isVisible());
    EXPECT_TRUE(zq::test::child<QAction>(w, QStringLiteral("mnuKatkestaBatch"))->isEnabled());
    // No: the batch goes on in the window.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas katkestame masskonteerimise ?"));
    zq::test::child<QAction>(w, QStringLiteral("mnuKatkestaBatch"))->trigger();
    settle();
    // Stops the test if the window is gone, because w is used again below.
    ASSERT_FALSE(window.isNull());
    // Yes, then the close question: the changes are dropped and the window
    // closes with its module, without going on to the next document.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas katkestame masskonteerimise ?"));
    // Queued second, as this question follows the first one. No here means not saving, so the
    // window may close.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud, kas salvestame"));
    zq::test::child<QAction>(w, QStringLiteral("mnuKatkestaBatch"))->trigger();
    settle();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(module.isNull());
    // Unlike cancelling one entry with No, which continues once, ending the batch must not ask for
    // the next document.
    EXPECT_EQ(continued, 0);
}

} // namespace
