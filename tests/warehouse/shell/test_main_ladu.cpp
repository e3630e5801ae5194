/*
 * Runs the warehouse main window from login to closing, with the dialogs answered by script. Work
 * that waits, such as opening the only company or running a received link, is done in AppIdle(),
 * which the tests call by hand to choose the moment; the last test leaves it to the event loop. A
 * ModalDriver has to exist before the call that opens its dialog, because that call does not
 * return until the dialog closes. The open company is the state the parts share: the menu, the
 * status panels, the title and the channel's company code are checked against it.
 */
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "shell/common/fmeelistused.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/main_background.h"
#include "shell/common/main_client_area.h"
#include "warehouse/shell/aknad_commands.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace zq::util;
using namespace zq::ledger;
using namespace zq::shell;
using namespace zq::warehouse;

namespace {

using zq::test::execAsOwner;
using zq::test::loginAnswers;
using zq::test::MainLaduTest;
using zq::test::ModalDriver;

TEST_F(MainLaduTest, RefusedLoginsComeBackUntilCancelAndCommandModeTriesOnce) {
    TfmMainLadu& w = makeWindow();
    {
        // Three answers are given for four dialogs: each refusal brings the login back, and the
        // fourth, left without an answer, is cancelled.
        ModalDriver driver(loginAnswers({{QStringLiteral("nobody"), QStringLiteral("x")},
                                         {QStringLiteral("nobody"), QStringLiteral("y")},
                                         {QStringLiteral("nobody"), QStringLiteral("z")}}));
        // A cancelled login is no error: the run is not ok, but its error text stays empty, since
        // the refusals were already shown one by one.
        const zq::shell::TLoginRun run = w.loginAttempts(true, {}, {});
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(driver.Count(), 4); // three refusals, then Cancel
        EXPECT_TRUE(run.errorText.isEmpty());
    }
    EXPECT_EQ(dialogs.Messages(), QStringList(3, QStringLiteral("tundmatu kasutaja")));
    // With false as the first argument the name and password are tried once without a dialog. The
    // reason comes back in errorText, and the count of shown messages stays at 3.
    const zq::shell::TLoginRun refused =
        w.loginAttempts(false, QStringLiteral("nobody"), QStringLiteral("x"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorText, QStringLiteral("tundmatu kasutaja"));
    EXPECT_EQ(dialogs.Messages().size(), 3);
    EXPECT_TRUE(w.loginAttempts(false, QStringLiteral("demo"), QStringLiteral("x")).ok);
    EXPECT_EQ(w.panelText(0), QStringLiteral("Mari Maasikas"));
}

// After the login the window has only the short menu and no company. The first AppIdle() opens the
// company, and the menu, panel and title change with it.
TEST_F(MainLaduTest, TheOnlyCompanyOpensOnceByItselfWithTheFullMenu) {
    TfmMainLadu& w = loggedIn();
    EXPECT_EQ(w.currentMenu(), TfmMainLadu::TMenuKind::AlgMenu);
    EXPECT_EQ(w.topMenuCaptions(), (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Välju")}));
    EXPECT_EQ(w.panelText(1), QStringLiteral("firma pole aktiivne"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvantis Ladu"));
    w.AppIdle();
    ASSERT_TRUE(zq->isFirmaOpen());
    EXPECT_TRUE(w.CompanyChoiceStarted);
    EXPECT_EQ(w.currentMenu(), TfmMainLadu::TMenuKind::MainMenu1);
    EXPECT_EQ(
        w.topMenuCaptions(),
        (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Dokumendid"), QStringLiteral("Aruanded"),
                     QStringLiteral("Otsekorraldused"), QStringLiteral("Baasandmed"),
                     QStringLiteral("Tehingud"), QStringLiteral("Tööprotsess"),
                     QStringLiteral("Kaupluste kassad"), QStringLiteral("Aknad"), QStringLiteral("Välju")}));
    // The captions hold letters outside ASCII, so they are read as UTF-8; a Latin-1 reading would
    // find no "Kõrvuti".
    for (const char* caption : {"Vali firma", "Eelistused", "Kõrvuti", "Kohakuti", "Hunnikusse", "Välju"})
        EXPECT_NE(w.findMenuAction(QString::fromUtf8(caption)), nullptr) << caption;
    EXPECT_EQ(w.panelText(1), QStringLiteral("Demo OÜ"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DEMO-Demo OÜ :: Orvantis Ladu"));
    // The title set for the whole application has to follow the window's own.
    EXPECT_EQ(getApplicationTitle(), w.windowTitle());
    EXPECT_EQ(channel->CompanyCode, QStringLiteral("DEMO"));
    EXPECT_TRUE(w.IdCardCode.isEmpty());
    EXPECT_FALSE(w.IDCardCheckTimer.isActive());
    // The automatic choice never comes twice.
    zq->CloseFirma();
    // Idle again with one company and none open, the same state as before the first call, yet
    // nothing is opened this time.
    w.AppIdle();
    EXPECT_FALSE(zq->isFirmaOpen());
}

TEST_F(MainLaduTest, TwoCompaniesAskAndValiFirmaChoosesAgain) {
    // Added before the login, so that the first idle call already finds two companies.
    addCompany(QStringLiteral("ABC"));
    TfmMainLadu& w = loggedIn();
    {
        // Two companies: no automatic choice after the login, and the
        // chooser is shown; the user takes the second row.
        w.AppIdle();
        EXPECT_FALSE(zq->isFirmaOpen());
        // The cast leaves a dialog of another kind alone. Rows count from zero, so selectRow(1)
        // takes the second one, which is DEMO, as the code checked below shows.
        ModalDriver driver([](QWidget* dlg) {
            if (auto* chooser = qobject_cast<TfmValiFirma*>(dlg)) {
                ASSERT_EQ(zq::test::child<QTableWidget>(chooser, QStringLiteral("grid"))->rowCount(), 2);
                zq::test::child<QTableWidget>(chooser, QStringLiteral("grid"))->selectRow(1);
                zq::test::child<QPushButton>(chooser, QStringLiteral("btOK"))->click();
            }
        });
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        EXPECT_EQ(driver.Count(), 1);
    }
    ASSERT_TRUE(zq->isFirmaOpen());
    // Trimmed, so that padding around the code does not matter to the comparison.
    EXPECT_EQ(zq->GetFirKood().trimmed(), QStringLiteral("DEMO"));
    {
        // "Vali firma" closes the company and asks again; a Cancel leaves none open.
        ModalDriver driver([](QWidget* dlg) {
            if (auto* chooser = qobject_cast<TfmValiFirma*>(dlg))
                zq::test::child<QPushButton>(chooser, QStringLiteral("btCancel"))->click();
        });
        // The menu action does both steps in one call: the open company is closed before the
        // chooser appears, so Cancel leads to the state after the login and not back to DEMO.
        w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
        EXPECT_EQ(driver.Count(), 1);
    }
    EXPECT_FALSE(zq->isFirmaOpen());
    EXPECT_EQ(w.currentMenu(), TfmMainLadu::TMenuKind::AlgMenu);
    EXPECT_EQ(w.panelText(1), QStringLiteral("firma pole aktiivne"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvantis Ladu"));
    EXPECT_TRUE(channel->CompanyCode.isEmpty());
    // A typed code matches regardless of case and is taken without asking.
    EXPECT_TRUE(w.OpenFirma(QStringLiteral("abc"), false));
    EXPECT_EQ(zq->GetFirKood().trimmed(), QStringLiteral("ABC"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ABC-Muu AS :: Orvantis Ladu"));
}

// The reduced menu comes with reader mode on for the program, 1, but off for the item list, 0.
TEST_F(MainLaduTest, ReducedMenuRoleWorksAsAReaderWithAnEditableItemList) {
    TfmMainLadu& w = loggedIn();
    // The reduced-menu role is an installation setting; here it is the
    // role DEMO holds in the demo company.
    TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("ReducedMenuRoleName"),
                                      QStringLiteral("REZUZO"));
    // The role's name has to be in the ini file before this call, because opening the company is
    // what decides between the full and the reduced menu.
    w.AppIdle();
    ASSERT_TRUE(zq->isFirmaOpen());
    EXPECT_TRUE(w.IsReducedMenuRole);
    EXPECT_EQ(w.currentMenu(), TfmMainLadu::TMenuKind::MainMenuReduced);
    EXPECT_EQ(w.ReaderMode, 1);
    EXPECT_EQ(w.ItemListReaderMode, 0);
    // The action is looked up in the menu now in use, so a null result means that the reduced menu
    // lacks it.
    EXPECT_EQ(w.findMenuAction(QStringLiteral("Eelistused")), nullptr);
    EXPECT_NE(w.findMenuAction(QStringLiteral("Vali firma")), nullptr);
}

TEST_F(MainLaduTest, OnlyTheLastLinkRunsAndAnUnknownOneIsShown) {
    TfmMainLadu& w = loggedIn();
    // A link is only kept here and not run. There is one place for it, so the second link replaces
    // the first before any idle call could run it.
    w.OnLinkMessage(QStringLiteral("ZQINFO"), QString(), QStringLiteral("VARUNA/DEMO/FIRST?A=1"));
    w.OnLinkMessage(QStringLiteral("ZQINFO"), QString(),
                    QStringLiteral("VARUNA/DEMO/SECOND?B=2&!LINK_TIITEL=t"));
    EXPECT_EQ(w.PendingLink, QStringLiteral("VARUNA/DEMO/SECOND?B=2&!LINK_TIITEL=t"));
    EXPECT_EQ(w.PendingProgram, QStringLiteral("ZQINFO"));
    w.AppIdle();
    EXPECT_TRUE(w.PendingLink.isEmpty());
    // The link opened its company first and then ran there.
    EXPECT_TRUE(zq->isFirmaOpen());
    // The parts before the command, VARUNA and DEMO, and the !LINK_TIITEL parameter are gone from
    // the shown text: of SECOND?B=2&!LINK_TIITEL=t only SECOND?B=2 is left. FIRST is not shown at
    // all.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("TS: Message: SECOND?B=2\r\n")});
    // Interactive, the test command is no command either.
    w.OnLinkMessage({}, {}, QStringLiteral("VARUNA/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=1"));
    w.AppIdle();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("TS: Message: TEST_RETURN_VALUE?RETURN_VALUE=1\r\n"));
    // A link for another company than the open one does nothing.
    w.OnLinkMessage({}, {}, QStringLiteral("VARUNA/ABC/OTHER"));
    w.AppIdle();
    // Still the two messages from before: the link for ABC neither ran nor was reported while DEMO
    // was open.
    EXPECT_EQ(dialogs.Messages().size(), 2);
}

TEST_F(MainLaduTest, ClosingAsksAndOnlyYesCloses) {
    TfmMainLadu& w = loggedIn();
    w.show();
    // The answer is set before the question is asked and is tied to its exact text, including the
    // space at the end.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovid töö lõpetada? "));
    w.findMenuAction(QStringLiteral("Välju"))->trigger();
    EXPECT_TRUE(w.isVisible());
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada? "));
    // Called directly this time, while the first attempt went through the menu; both must ask the
    // same question.
    w.Vlju1Click();
    EXPECT_FALSE(w.isVisible());
    // One question for each attempt: neither way out closes the window unasked.
    ASSERT_EQ(dialogs.Recorded().size(), 2);
    EXPECT_EQ(dialogs.Recorded().at(0).caption, QStringLiteral("Kinnita"));
    EXPECT_EQ(dialogs.Recorded().at(0).buttons, DialogButtons::YesNo);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(MainLaduTest, WindowArrangementAndNewChildrenFollowTheActiveOne) {
    TfmMainLadu& w = loggedIn();
    w.resize(800, 600);
    w.show();
    auto* first = new QWidget;
    w.ShowMDIChild(first);
    // ShowMDIChild() puts the widget into a subwindow, which is then its parent, so the state is
    // set and read on the parent. The second window is never maximized by the test and must take
    // that over from the active one.
    first->parentWidget()->showMaximized();
    auto* second = new QWidget;
    w.ShowMDIChild(second);
    EXPECT_TRUE(second->parentWidget()->isMaximized());
    w.findMenuAction(QStringLiteral("Kõrvuti"));
    w.AknadCommands().Krvuti1Click();
    const QList<QMdiSubWindow*> subs = w.ClientArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    // Side by side means the same top and different left edges. The other arrangement, checked
    // next, swaps the two.
    EXPECT_EQ(subs[0]->geometry().top(), subs[1]->geometry().top());
    EXPECT_NE(subs[0]->geometry().left(), subs[1]->geometry().left());
    w.AknadCommands().mnuAknadKohakutiClick();
    EXPECT_EQ(subs[0]->geometry().left(), subs[1]->geometry().left());
    EXPECT_NE(subs[0]->geometry().top(), subs[1]->geometry().top());
    EXPECT_TRUE(w.CloseAllChildren());
    EXPECT_TRUE(w.ClientArea()->subWindowList().isEmpty());
}

// "Hunnikusse" keeps every window inside the client area at one usable
// size, whatever size each would ask for.
TEST_F(MainLaduTest, CascadeKeepsEveryWindowInsideAtAUsableSize) {
    // Asks for a given size but can be made as small as 120 x 80, so its own minimum does not stop
    // the cascade from choosing a size.
    struct Asking : QWidget {
        QSize want;
        explicit Asking(QSize s)
            : want(s) {}
        QSize sizeHint() const override { return want; }
        QSize minimumSizeHint() const override { return {120, 80}; }
    };
    TfmMainLadu& w = loggedIn();
    w.resize(820, 640);
    w.show();
    // In a window of 820 x 640 the first child asks for too much width, the second for too much
    // height, and the third for less than the cascade should give.
    for (const QSize want : {QSize(1399, 500), QSize(268, 845), QSize(300, 200)})
        w.ShowMDIChild(new Asking(want));
    // Lets the pending show and layout events run, so that the client area has its real size
    // before the windows are arranged.
    QTest::qWait(30);
    w.AknadCommands().Hunnikusse1Click();
    const QRect client = w.ClientArea()->viewport()->rect();
    const QList<QMdiSubWindow*> subs = w.ClientArea()->subWindowList();
    ASSERT_EQ(subs.size(), 3);
    QSet<int> tops;
    for (QMdiSubWindow* sub : subs) {
        EXPECT_TRUE(client.contains(sub->geometry()))
            << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height();
        // At least two thirds of the client area each way, in whole numbers: a width of 800 would
        // ask for 533 or more.
        EXPECT_GE(sub->width(), client.width() * 2 / 3);
        EXPECT_GE(sub->height(), client.height() * 2 / 3);
        EXPECT_EQ(sub->size(), subs.first()->size());
        tops.insert(sub->y());
    }
    // Three different tops prove that the windows are stepped and do not cover each other exactly.
    EXPECT_EQ(tops.size(), 3);
    EXPECT_TRUE(w.CloseAllChildren());
}

TEST_F(MainLaduTest, PreferencesOkReappliesAChangedBackground) {
    TfmMainLadu& w = loggedIn();
    w.AppIdle();
    ASSERT_TRUE(zq->isFirmaOpen());
    // Lives only as long as this test, while the main window belongs to the fixture. The window
    // therefore has to be given a null pointer again at the end.
    TfmEelistused prefs(*zq, TZQProgram::Warehouse, nullptr, programFileBaseName());
    w.setPreferences(&prefs);
    // The unusual size of 40 x 20 serves as a mark: finding it in the client area later shows that
    // this very file was loaded.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = folder.file(QStringLiteral("taust.png"));
    ASSERT_TRUE(picture.save(file));
    ModalDriver driver([&](QWidget* dlg) {
        auto* p = qobject_cast<TfmEelistused*>(dlg);
        if (!p)
            return;
        p->lineEdit(QStringLiteral("edMainBkImageFile"))->setText(file);
        p->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    w.findMenuAction(QStringLiteral("Eelistused"))->trigger();
    EXPECT_EQ(driver.Count(), 1);
    // The mark of a changed background is off again after OK, so a later OK without a change has
    // nothing left to apply.
    EXPECT_FALSE(prefs.TaustMuudetud);
    EXPECT_EQ(w.ClientArea()->Picture().size(), QSize(40, 20));
    EXPECT_EQ(w.BgPosition, 2);
    w.setPreferences(nullptr);
}

// In command mode nothing runs the event loop before the program's own loop
// does, and a start that reaches it sooner than the idle timer's first tick
// must not wait for that tick: the command is done at the loop's first pass.
TEST_F(MainLaduTest, TheCommandIsDoneAtTheFirstPassOfTheEventLoop) {
    TfmMainLadu& w = makeWindow();
    // The command line as the program would get it: background mode, user, password and one
    // command. The command ends with the result 7, a value the handler must not have before it has
    // run.
    TCMDComandHandler handler({programFile, QStringLiteral("-BACKGROUND"), QStringLiteral("-U:demo"),
                               QStringLiteral("-P:x"),
                               QStringLiteral("-C:VARUNA/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7")},
                              programFile);
    ASSERT_TRUE(w.Login(&handler));
    // The login alone does not run the command; it waits for the event loop.
    EXPECT_NE(handler.ResultCode, 7);
    // One pass and no waiting: it has to open the company and run the command, with no AppIdle()
    // called by hand.
    QCoreApplication::processEvents();
    EXPECT_TRUE(zq->isFirmaOpen());
    EXPECT_EQ(handler.ResultCode, 7);
    // The command's end asked the application to quit while no loop ran:
    // a loop that ends at once takes that back, or every later dialog of
    // this process would end as it opens.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

} // namespace
