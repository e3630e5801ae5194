/*
 * Checks how the warehouse main window guards an open company while its user's card must stay in
 * the reader. The fixture demands the card in the database and inserts it before the window logs
 * in. The tests then call the timer's handler by hand: a found card keeps the tick count at 0, and
 * the third tick without one shows the blocking question. OK checks again and asks again until the
 * card is there; Cancel closes the windows.
 */
#include "tests/shell/common/virtual_id_card.h"
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "shell/common/fmvalifirma.h"
#include "shell/common/idcard_reader.h"

#include <QMdiSubWindow>

using namespace zq::util;
using namespace zq::shell;
using namespace zq::test;
using namespace zq::warehouse;

namespace {

const QString kBlock = QStringLiteral("Ei leidnud ID-kaarti.\r\n Sisestage ID-kaart kaardilugejasse ja "
                                      "vajutage OK\r\n\r\n Programmist väljumiseks "
                                      "sulgege käesolev dialoog või vajutage Cancel\r\n\r\n");

// The warehouse main window in a company that demands the card of a user
// who must show it.
class IdCardBlockTest : public MainLaduTest {
protected:
    void SetUp() override {
        MainLaduTest::SetUp();
        // Skipping returns with no card inserted, but TearDown() still runs and must cope with
        // that.
        if (vpcdPort() <= 0)
            GTEST_SKIP()
                << "no private smart-card daemon with virtual readers (ZQ_TEST_VPCD_PORT unset): run "
                   "the tests through ./test.sh or scripts/with-pcscd.sh";
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE FIRMAD SET FIR_CHECK_ID_CARD = 1 WHERE FIR_KOOD = 'DEMO'"),
                     QStringLiteral("UPDATE KASUTAJAD SET CHECK_ID_CARD = 1, ISIKUKOOD = "
                                    "'38001010000' WHERE KASUTAJA = 'DEMO'")});
        // The code is left at the default of VirtualCardData, which has to agree with the
        // ISIKUKOOD set above for the company to open. The data is kept so that a test can put the
        // same card back.
        VirtualCardData d;
        d.atr = atrOf("idemia");
        data = d;
        inserted = std::make_unique<VirtualIdCard>(0, data);
        ASSERT_TRUE(waitForCardState(kFirstReader, true));
    }
    void TearDown() override {
        inserted.reset();
        // Waits until the reader is seen empty, so that the next test doesn't start with this
        // card. Without the daemon there is nothing to wait for.
        if (vpcdPort() > 0)
            waitForCardState(kFirstReader, false);
        MainLaduTest::TearDown();
    }
    void pull() {
        inserted.reset();
        // Without the wait the next tick might still find the card. A failed assertion here leaves
        // only pull(), not the test that called it.
        ASSERT_TRUE(waitForCardState(kFirstReader, false));
    }
    VirtualCardData data;
    std::unique_ptr<VirtualIdCard> inserted;
};

TEST_F(IdCardBlockTest, TheCardKeepsTheCompanyOpenAndIsCheckedEveryMinute) {
    TfmMainLadu& w = loggedIn();
    w.AppIdle();
    ASSERT_TRUE(zq->isFirmaOpen());
    EXPECT_EQ(w.IdCardCode, QStringLiteral("38001010000"));
    EXPECT_TRUE(w.IDCardCheckTimer.isActive());
    EXPECT_EQ(w.IDCardCheckTimer.interval(), 60000);
    // Called directly, as the real interval of 60000 ms would take three minutes for three ticks.
    for (int i = 0; i < 3; ++i)
        w.IDCardCheckTimerTimer();
    EXPECT_EQ(w.IdCardTicks, 0);
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    // "Vali firma" forgets the code: the timer falls silent.
    ModalDriver driver([](QWidget* dlg) {
        if (auto* chooser = qobject_cast<TfmValiFirma*>(dlg))
            zq::test::child<QPushButton>(chooser, QStringLiteral("btCancel"))->click();
    });
    w.Valifirma1Click();
    EXPECT_TRUE(w.IdCardCode.isEmpty());
    EXPECT_FALSE(w.IDCardCheckTimer.isActive());
}

// Two ticks without the card only count, to 2; the third asks. A passed check sets the count back
// to 0, so a later removal again has two quiet ticks.
TEST_F(IdCardBlockTest, APulledCardBlocksOnTheThirdTickAndOkWithTheCardGoesOn) {
    TfmMainLadu& w = loggedIn();
    w.show();
    w.AppIdle();
    ASSERT_TRUE(zq->isFirmaOpen());
    pull();
    w.IDCardCheckTimerTimer();
    w.IDCardCheckTimerTimer();
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    EXPECT_EQ(w.IdCardTicks, 2);
    // The first OK finds no card; the user inserts it and presses OK again.
    bool reinserted = false;
    // On the third tick the check fails while no question has been asked. After the first OK one
    // question is recorded, so the card goes in, but this call still returns the earlier false and
    // the box comes again. After the second OK the check retries up to 20 times with 100 ms
    // pauses, about two seconds.
    w.setCardCheck([&](const QString& code, QString& error) {
        if (reinserted) {
            // The daemon may take a moment with a card just put in.
            for (int attempt = 0; attempt < 20; ++attempt, QThread::msleep(100))
                if (IsIdCardPresent(code, error, {}))
                    return true;
            return false;
        }
        const bool present = IsIdCardPresent(code, error, {});
        if (!present && dialogs.Questions().size() == 1) {
            reinserted = true;
            inserted = std::make_unique<VirtualIdCard>(0, data);
        }
        return present;
    });
    dialogs.Answer(DialogAnswer::Ok, kBlock).Answer(DialogAnswer::Ok, kBlock);
    w.IDCardCheckTimerTimer();
    EXPECT_EQ(dialogs.Questions(), QStringList(2, kBlock));
    EXPECT_EQ(dialogs.Recorded().first().caption, QStringLiteral("DEMO-Demo OÜ :: Orvantis Ladu"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.IDCardCheckTimer.isActive());
    EXPECT_EQ(w.IdCardTicks, 0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(IdCardBlockTest, CancelAtTheBlockClosesTheWindowsTheNormalWayWithoutTheQuestion) {
    TfmMainLadu& w = loggedIn();
    w.show();
    w.AppIdle();
    ASSERT_TRUE(zq->isFirmaOpen());
    auto* child = new QWidget;
    w.ShowMDIChild(child);
    bool childClosed = false;
    QObject::connect(child, &QObject::destroyed, [&] { childClosed = true; });
    pull();
    dialogs.Answer(DialogAnswer::Cancel, kBlock);
    for (int i = 0; i < 3; ++i)
        w.IDCardCheckTimerTimer();
    // Exactly one question: closing after Cancel must not add the main window's usual question
    // about leaving.
    EXPECT_EQ(dialogs.Questions(), QStringList{kBlock});
    // The test runs no event loop here, so objects marked with deleteLater() go only when these
    // events are sent by hand; childClosed depends on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(childClosed);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.IDCardCheckTimer.isActive());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

} // namespace
