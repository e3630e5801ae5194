/*
 * Drives the finance program's main window through login, company opening, menus, links, closing
 * and the windows its menu opens. The fixture makes fresh main data and a window over it, logs the
 * demo user in with scripted answers, and calls AppIdle by hand, which opens the only company or
 * runs a waiting link. Callbacks that answer modal dialogs are armed before the command that shows
 * them, because the command returns only after the dialog has closed. Messages and questions
 * gather in the scripted dialogs, which the tests check afterwards. One test runs the whole
 * program object instead, and two plain tests check menu visibility and background geometry
 * without a window.
 */
#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/datasetmodel.h"
#include "core/db/query.h"
#include "core/ipc/linkchannel.h"
#include "finance/banking/zt5com.h"
#include "finance/desktop_ui/fmhaigedkanded.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmotsikannelist.h"
#include "finance/shell/main_client_area.h"
#include "ledger/journal/kanne.h"
#include "posting/echannels_setup/earve_channels.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/fmvalifirma.h"
#include "shell/common/fzqpasword.h"
#include "tests/core/ipc/info_program_stub.h"
#include "tests/finance/banking/fake_hub.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/attachments/fmmanusdoklist.h"
#include "ui/framework/dmtsdata.h"
#include "ui/framework/dokformdesctpcommands.h"
#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/fmrdokformdesc.h"
#include "ui/lookup/otsija.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

using namespace zq::util;
using namespace zq::finance;
using namespace zq::posting;
using namespace zq::ipc;
using zq::banking::TdmZT5Com;
using namespace zq::ledger;
using namespace zq::shell;

namespace {

using zq::test::execAsOwner;
using zq::test::FinanceShellTest;
using zq::test::ModalDriver;

using zq::test::loginAnswers;

// A main window over a logged-in finance module, as the start-up makes it.
class MainWindowTest : public FinanceShellTest {
protected:
    // The channel's name ends in eight hex digits of a new UUID, so tests running side by side or
    // one after another do not share a channel.
    void SetUp() override {
        FinanceShellTest::SetUp();
        channel = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/ZQT") +
                                                        QUuid::createUuid().toString(QUuid::Id128).left(8));
    }
    // The window holds a pointer to the main data, so it has to go before the base class takes
    // down what it owns.
    void TearDown() override {
        window.reset();
        FinanceShellTest::TearDown();
    }
    // Makes a window that is not logged in and has no window services. A window from an earlier
    // call must be gone by now, since its main data is freed here.
    TfmMain& makeWindow() {
        // make_unique builds the new object before the assignment drops the old one. Resetting
        // first keeps two sets of main data from existing at once.
        dm.reset();
        dm = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Finance);
        window = std::make_unique<TfmMain>(TfmMain::Services{zq(), &hub, channel.get(), &loginDialog});
        return *window;
    }
    TdmZQMainData* zq() { return static_cast<TdmZQMainData*>(dm.get()); }
    TfmMain& loggedIn() {
        TfmMain& w = makeWindow();
        // The driver lives until the function returns, so it answers the login dialog and leaves
        // later dialogs to the drivers of the test itself.
        ModalDriver driver(loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
        TCMDComandHandler handler({programFile}, programFile);
        // An ASSERT needs a function returning void, and this one returns the window, so a refused
        // login is only recorded and the test goes on.
        EXPECT_TRUE(w.Login(handler));
        return w;
    }
    // A main window over the window services, the demo user logged in and
    // the demo company open.
    // tsData: the information-system module made over the new main data.
    void openDemoCompany(zq::test::WindowServicesSet& windows,
                         std::unique_ptr<zq::ui::TdmTsData>* tsData = nullptr) {
        // The same order as in makeWindow: the old main data goes first, then the services get the
        // new pointer, then the window is built over both. The caller must have destroyed any
        // earlier window.
        dm.reset();
        dm = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Finance);
        windows.services.dmMainData = zq();
        // Made before the window so that the services it receives already carry the module. The
        // caller owns it and has to keep it alive as long as the window.
        if (tsData) {
            *tsData = std::make_unique<zq::ui::TdmTsData>(*zq(), *channel);
            windows.services.dmTsData = tsData->get();
        }
        window = std::make_unique<TfmMain>(
            TfmMain::Services{zq(), &hub, channel.get(), &loginDialog, &windows.services});
        {
            // The inner block ends the driver right after the login, so no login answers are left
            // standing when the idle step opens the company.
            ModalDriver driver(loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
            TCMDComandHandler handler({programFile}, programFile);
            // A failed ASSERT leaves this helper but not the test that called it. A test that must
            // stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(window->Login(handler));
        }
        // One idle step is enough: with a single allowed company it opens without a chooser.
        window->AppIdle();
        ASSERT_TRUE(zq()->isFirmaOpen());
    }
    TdmZT5Com hub;
    std::unique_ptr<TMessageSenderMrlTs> channel;
    TfZQPasword loginDialog;
    // Declared last and so destroyed first among these members, before the hub, the channel and
    // the login dialog it was given pointers to.
    std::unique_ptr<TfmMain> window;
};

TEST_F(MainWindowTest, TenRefusedLoginsShowTenMessagesThenGiveUp) {
    TfmMain& w = makeWindow();
    QList<std::pair<QString, QString>> wrong;
    // Eleven wrong logins are prepared for ten attempts. The spare one shows that the limit ended
    // the run and not a lack of answers: the driver counts 10 dialogs.
    for (int i = 0; i < 11; ++i)
        wrong.append({QStringLiteral("nobody"), QStringLiteral("x")});
    ModalDriver driver(loginAnswers(wrong));
    const zq::shell::TLoginRun run = w.loginAttempts(true, {}, {});
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(driver.Count(), 10);
    EXPECT_EQ(dialogs.Messages(), QStringList(10, QStringLiteral("tundmatu kasutaja")));
    // Each refusal was already shown as a message, so the result carries no text that a caller
    // would show a second time.
    EXPECT_TRUE(run.errorText.isEmpty());
}

TEST_F(MainWindowTest, CancelEndsTheAttemptsAndCommandLineValuesAreTriedOnce) {
    TfmMain& w = makeWindow();
    {
        // With no answers to give, the driver cancels the login dialog. The count of 1 shows that
        // a cancel is not followed by another attempt.
        ModalDriver driver(loginAnswers({}));
        EXPECT_FALSE(w.loginAttempts(true, {}, {}).ok);
        EXPECT_EQ(driver.Count(), 1);
    }
    // With false as the first argument no dialog is used: the given values are tried once and a
    // refusal comes back in errorText, without a message. The same window can then log in with
    // correct values.
    const zq::shell::TLoginRun refused =
        w.loginAttempts(false, QStringLiteral("nobody"), QStringLiteral("x"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorText, QStringLiteral("tundmatu kasutaja"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(w.loginAttempts(false, QStringLiteral("demo"), QStringLiteral("x")).ok);
    EXPECT_EQ(w.panelText(0), QStringLiteral("Mari Maasikas"));
}

// "Teabesüsteem" is there for the company's own staff only, and its two
// commands reach the staff's information program as a new question and a
// new instruction, with no title, addressee or primary mark.
TEST_F(MainWindowTest, InformationSystemMenuSendsItsTwoRequestsForTheOwnStaff) {
    // The channels are named in a folder of the test's own.
    QTemporaryDir channels(QStringLiteral("/tmp/zqts-XXXXXX"));
    // TMPDIR belongs to the whole test process. The guard puts the old value back on each way out,
    // also when an ASSERT returns early.
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", channels.path().toUtf8());
    const auto restoreTmp = qScopeGuard([&] { qputenv("TMPDIR", savedTmp); });
    // Replaces the channel from SetUp, which was made before TMPDIR changed. The stub made next
    // then uses the same folder.
    channel = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/kontiva2"));
    zq::banktest::InfoProgramStub info;
    ASSERT_TRUE(info.listening());
    for (const int ownStaff : {0, 1}) {
        SCOPED_TRACE(ownStaff);
        // The mark has to be in the central database before the login in openDemoCompany, because
        // the menu is built for the user as logged in there.
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = %1 WHERE KASUTAJA = 'DEMO'").arg(ownStaff)});
        // openDemoCompany frees the main data, so the window from SetUp or the previous round must
        // not be alive when it runs.
        window.reset();
        // Each start (a new main window) opens the only company by itself.
        zq::test::WindowServicesSet windows;
        std::unique_ptr<zq::ui::TdmTsData> tsData;
        openDemoCompany(windows, &tsData);
        EXPECT_EQ(window->topMenuCaptions().contains(QStringLiteral("Teabesüsteem")), ownStaff == 1);
        if (ownStaff == 1) {
            window->findMenuAction(QStringLiteral("Uus üldine küsimus"))->trigger();
            window->findMenuAction(QStringLiteral("Uus üldine instruktsioon"))->trigger();
            // The links travel over the channel, so they may arrive after trigger() has returned.
            // Waiting for both makes the indexing below valid; the question comes first because it
            // was sent first.
            ASSERT_TRUE(info.waitForLinks(2));
            const QStringList links = info.links();
            EXPECT_TRUE(links[0].contains(QStringLiteral("/KYSIMUS"))) << links[0].toStdString();
            EXPECT_TRUE(links[1].contains(QStringLiteral("/INSTRUKTSIOON"))) << links[1].toStdString();
            for (const QString& link : links)
                EXPECT_FALSE(link.contains(QStringLiteral("!LINK_TIITEL")) ||
                             link.contains(QStringLiteral("!VASTAJA_ID")) ||
                             link.contains(QStringLiteral("!ON_PRIMAARNE")))
                    << link.toStdString();
        }
        // The services and the information-system module are local to this round, so the window
        // pointing at them goes before they do.
        window.reset();
    }
}

TEST_F(MainWindowTest, MenusAndStatusBarBeforeAndAfterTheCompanyOpens) {
    TfmMain& w = loggedIn();
    EXPECT_EQ(w.currentMenu(), TMainMenuSet::AlgMenu);
    EXPECT_EQ(w.topMenuCaptions(), (QStringList{QStringLiteral("Süsteem"), QStringLiteral("Välju")}));
    ASSERT_NE(w.findMenuAction(QStringLiteral("Vali firma")), nullptr);
    // The only allowed company opens once, by itself, without a dialog.
    w.AppIdle();
    ASSERT_TRUE(zq()->isFirmaOpen());
    EXPECT_TRUE(w.AutoChoiceDone);
    EXPECT_EQ(w.currentMenu(), TMainMenuSet::FirManu);
    EXPECT_EQ(w.topMenuCaptions(),
              (QStringList{QStringLiteral("&Süsteem"), QStringLiteral("&Dokument"),
                           QStringLiteral("Baasa&ndmed"), QStringLiteral("Kanded"),
                           QStringLiteral("A&ruanded"), QStringLiteral("Aknad"), QStringLiteral("&Välju")}));
    EXPECT_NE(w.findMenuAction(QStringLiteral("Oma firmaga seotud partnerid")), nullptr);
    // No child window is open yet, so the document menu is an empty placeholder and stays
    // disabled.
    EXPECT_FALSE(w.findMenuAction(QStringLiteral("Dokument"))->isEnabled());
    EXPECT_EQ(w.panelText(1), QStringLiteral("Demo OÜ"));
    // The open company's code and name are put in front of the program's title, and the
    // application title follows the window's.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DEMO-Demo OÜ :: Orvantis Zivozev"));
    EXPECT_EQ(getApplicationTitle(), w.windowTitle());
    EXPECT_EQ(channel->CompanyCode, QStringLiteral("DEMO"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

// "Baasandmed" opens the chart of accounts, the contracts and the projects
// for maintenance over the open company.
TEST_F(MainWindowTest, BaseDataMenuOpensTheChartContractsAndProjects) {
    zq::test::WindowServicesSet windows;
    // Without this wrapper a failed ASSERT inside the helper would let the test go on with no
    // company open.
    ASSERT_NO_FATAL_FAILURE(openDemoCompany(windows));
    for (const auto& [caption, title] :
         {std::pair{"Kontoplaan", "Kontoplaan"}, std::pair{"Lepingud", "Lepingud"},
          std::pair{"Projektid", "Projektid"}}) {
        QAction* action = window->findMenuAction(QString::fromLatin1(caption));
        ASSERT_NE(action, nullptr) << caption;
        QString shown;
        // Minus one marks a dialog that never came or was not a list window, which differs from a
        // list that opened with no rows.
        int rows = -1;
        // trigger() blocks while the list is open, so the callback has to read the caption and row
        // count while it is showing and then reject it to let the test continue.
        auto step = zq::test::whenModal([&](QWidget* w) {
            shown = w->windowTitle();
            if (auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w)) {
                rows = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount();
                list->reject();
            }
        });
        action->trigger();
        // Removes the step if it is still there, so that a callback which never fired cannot
        // answer the next round's dialog. Once the step has deleted itself the pointer is null and
        // the delete does nothing.
        delete step.data();
        EXPECT_EQ(shown, QString::fromLatin1(title));
        EXPECT_GT(rows, 0) << caption; // opened for maintenance: the rows are searched at once
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The services set is a local of this test and dies before TearDown runs, so the window using
    // it is destroyed here.
    window.reset();
}

// "Süsteem" -> "Eelistused" shows the preferences; "Baasandmed" ->
// "Töötajate isikukaardid" lists the person cards and opens the chosen one
// or a new card; the currency changeover of "Eritoimingud" is never shown.
TEST_F(MainWindowTest, PreferencesAndPersonCardsOpenAndTheChangeoverIsNotOffered) {
    zq::test::WindowServicesSet windows;
    ASSERT_NO_FATAL_FAILURE(openDemoCompany(windows));
    TfmEelistused preferences(*zq(), TZQProgram::Finance);
    // The window is lent a local object and does not own it. The pointer is taken back before the
    // end of the test, where that object is destroyed.
    window->setPreferences(&preferences);

    QAction* special = window->findMenuAction(QStringLiteral("Eritoimingud"));
    ASSERT_NE(special, nullptr);
    // The item is looked for in the submenu itself, because it exists there and is merely hidden:
    // both its presence and its invisibility are checked.
    QAction* eek = nullptr;
    for (QAction* a : special->menu()->actions())
        if (a->text() == QStringLiteral("EEK->EUR üleminek"))
            eek = a;
    ASSERT_NE(eek, nullptr);
    EXPECT_FALSE(eek->isVisible());

    QAction* eelistused = window->findMenuAction(QStringLiteral("Eelistused"));
    ASSERT_NE(eelistused, nullptr);
    QWidget* shownPreferences = nullptr;
    auto step = zq::test::whenModal([&](QWidget* w) {
        shownPreferences = w;
        static_cast<QDialog*>(w)->reject();
    });
    eelistused->trigger();
    delete step.data();
    // Comparing addresses shows that the menu opens the very object handed to setPreferences and
    // makes no second one.
    EXPECT_EQ(shownPreferences, &preferences);

    QAction* cards = window->findMenuAction(QStringLiteral("Töötajate isikukaardid"));
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(cards->menu(), nullptr);
    QAction* open = nullptr;
    QAction* add = nullptr;
    // "Ava (otsi)" and "Uus" are also captions under other menus, so they are searched for within
    // this submenu and not with findMenuAction.
    for (QAction* a : cards->menu()->actions()) {
        if (a->text() == QStringLiteral("Ava (otsi)"))
            open = a;
        if (a->text() == QStringLiteral("Uus"))
            add = a;
    }
    ASSERT_NE(open, nullptr);
    ASSERT_NE(add, nullptr);
    // Counts distinct persons, since one I_K_ID can have several rows. The check that follows
    // makes an empty list below a failure of the window and not of the data.
    const int persons =
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(DISTINCT I_K_ID) FROM ISIKU_KAARDID"))
            .toInt();
    ASSERT_GT(persons, 0) << "the demo has person cards";
    int listed = -1;
    step = zq::test::whenModal([&](QWidget* w) {
        auto* list = qobject_cast<zq::persons::TfmIsikuKaardidList*>(w);
        ASSERT_NE(list, nullptr);
        listed = zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->rowCount();
        // OK takes the row the list stands on when it opens, so no row has to be selected first.
        zq::test::child<QPushButton>(*list, QStringLiteral("btOk"))->click();
    });
    open->trigger();
    delete step.data();
    EXPECT_GT(listed, 0);
    QList<QMdiSubWindow*> children = window->ClientArea()->subWindowList();
    ASSERT_EQ(children.size(), 1) << "the chosen card opens";
    auto* card = qobject_cast<zq::persons::TfmIsikuKaartEdit*>(children.first()->widget());
    ASSERT_NE(card, nullptr);
    // A new card needs no list, so no callback is armed; the count of child windows goes from 1 to
    // 2.
    add->trigger();
    children = window->ClientArea()->subWindowList();
    ASSERT_EQ(children.size(), 2) << "a new card opens beside it";
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The cards are deleted while the main window and its services still exist.
    for (QMdiSubWindow* child : children)
        delete child;
    window->setPreferences(nullptr);
    window.reset();
}

// "Kanded" -> "Uus" (Ctrl+U) opens a new entry in an entry window.
TEST_F(MainWindowTest, NewEntryMenuOpensAnEntryWindow) {
    zq::test::WindowServicesSet windows;
    ASSERT_NO_FATAL_FAILURE(openDemoCompany(windows));
    zq::lookup::TdmOtsija broker(*zq());
    // The broker is put in place before the command runs, so the entry window opens with it. It is
    // destroyed before the services set, but the window is reset earlier still.
    windows.services.dmOtsija = &broker;
    QAction* action = window->findMenuAction(QStringLiteral("Uus"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    action->trigger();
    const QList<QMdiSubWindow*> children = window->ClientArea()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    auto* entry = qobject_cast<zq::finance::TfmKanne*>(children.first()->widget());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetState(), 5);
    EXPECT_EQ(entry->windowTitle().left(9), QStringLiteral("Kanne nr."));
    // The entry's own "&Dokument" menu takes the main window's placeholder.
    window->show();
    // Menus of a child window are merged for the active one, so the child is activated explicitly
    // after the main window has been shown.
    window->ClientArea()->setActiveSubWindow(children.first());
    // The placeholder and the merged menu have the same caption, so the visible one is taken. It
    // is a function because the answer changes when the child window opens and closes.
    const auto dokument = [this]() -> QAction* {
        for (QAction* a : window->menuBar()->actions())
            if (a->text() == QStringLiteral("&Dokument") && a->isVisible())
                return a;
        return nullptr;
    };
    auto* ownBar = entry->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    ASSERT_NE(ownBar, nullptr);
    ASSERT_NE(dokument(), nullptr);
    // Compares the action itself and not just its caption: the bar shows the entry window's own
    // menu and no copy of it.
    EXPECT_EQ(dokument(), ownBar->actions().first());
    EXPECT_TRUE(dokument()->isEnabled());
    EXPECT_FALSE(dokument()->menu()->isEmpty());
    EXPECT_FALSE(ownBar->isVisible()) << "the child's bar gives its menu away";
    // The unsaved new entry is cancelled first, and the child window is deleted after that.
    entry->Kanne()->CancelKanne(true);
    delete children.first();
    // No child window: the placeholder is back, disabled and empty.
    ASSERT_NE(dokument(), nullptr);
    EXPECT_FALSE(dokument()->isEnabled());
    EXPECT_TRUE(dokument()->menu()->isEmpty());
    // The returning placeholder stands at index 1 again, between the system and base data menus,
    // as before the entry was opened.
    EXPECT_EQ(window->topMenuCaptions().at(1), QStringLiteral("&Dokument"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    window.reset();
}

// "Kanded" -> "Probleemid" finds the demo's half-made entry and opens it;
// "Probleemsed allkontod" opens its list; without a plug-in that links
// partners "Partnerite seostamine" is not offered.
TEST_F(MainWindowTest, ProblemMenusFindAndOpen) {
    zq::test::WindowServicesSet windows;
    ASSERT_NO_FATAL_FAILURE(openDemoCompany(windows));
    zq::lookup::TdmOtsija broker(*zq());
    windows.services.dmOtsija = &broker;
    // Registers the list of problem entries with the broker. It has to be there before one of the
    // search commands is triggered.
    installHaigedKandedPicker(broker, windows.services);
    QAction* probleemid = window->findMenuAction(QStringLiteral("Probleemid"));
    ASSERT_TRUE(probleemid && probleemid->menu());
    // Looks for an exact caption within the submenu alone and gives nullptr when it is absent, so
    // the loop below can name the caption that failed.
    const auto finder = [&](const char* caption) -> QAction* {
        for (QAction* a : probleemid->menu()->actions())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        return nullptr;
    };
    for (const char* caption :
         {"Otsi pooleliolevad", "Otsi tasakaalust väljas", "Otsi sama dok.kanded",
          "Rahavood ja allikad tasakaalust väljas", "Rahavoo klassifikaatori vale kasutus"})
        EXPECT_NE(finder(caption), nullptr) << caption;
    EXPECT_NE(window->findMenuAction(QStringLiteral("Probleemsed allkontod")), nullptr);
    // The item may be absent or present but hidden; either counts as not offered.
    const QAction* seosta = window->findMenuAction(QStringLiteral("Partnerite seostamine"));
    EXPECT_TRUE(!seosta || !seosta->isVisible());

    // The entry's number is read from the database by its description, so the test does not depend
    // on how the demo's entries happen to be numbered.
    const QVariant halfMade = zq::db::selectValue(
        zq()->trBaasAndmed(),
        QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE KANDE_SELGITUS = 'Kontoritarbed (pooleli)'"));
    QString title;
    auto step = zq::test::whenModal([&](QWidget* w) {
        title = w->windowTitle();
        auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        // The list can stand on another row, so the wanted entry is located before the choice is
        // accepted. The window that opens must then hold that same description.
        ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("KANDE_NR"), halfMade));
        list->AcceptChoice();
    });
    // The demo has two half-made entries: taking the first row is asked.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Valime esimese vaste ?"));
    finder("Otsi pooleliolevad")->trigger();
    delete step.data();
    EXPECT_EQ(title, QStringLiteral("Pooleliolevad kanded"));
    const QList<QMdiSubWindow*> children = window->ClientArea()->subWindowList();
    ASSERT_EQ(children.size(), 1);
    auto* entry = qobject_cast<zq::finance::TfmKanne*>(children.first()->widget());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Kanne()->quKandeHead().value(QStringLiteral("KANDE_SELGITUS")).toString(),
              QStringLiteral("Kontoritarbed (pooleli)"));
    // Closes the found entry before the next command, which shows a modal list and opens no child
    // window.
    delete children.first();

    step = zq::test::whenModal([&](QWidget* w) {
        title = w->windowTitle();
        static_cast<QDialog*>(w)->reject();
    });
    window->findMenuAction(QStringLiteral("Probleemsed allkontod"))->trigger();
    delete step.data();
    EXPECT_EQ(title, QStringLiteral("Probleemsed allkontod"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    window.reset();
}

TEST_F(MainWindowTest, ScreenFormSavedToTheCompanyTellsTheWindowToRebuildItsTemplateEntries) {
    TfmMain& w = loggedIn();
    w.AppIdle();
    ASSERT_TRUE(zq()->isFirmaOpen());
    QSignalSpy rebuilt(&w, &TfmMain::templateEntriesChanged);
    zq::ui::TFormDescEditorServices services{zq(), &w, {}};
    zq::ui::TfmRDokFormDescTP editor(services, nullptr);
    // The editor lives on the stack. With delete-on-close left on, closing it would call delete on
    // an object that the end of the scope destroys again.
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    // Loads the form from the company's own query, so the first Save below goes back to the
    // company's database and sends the signal once.
    ASSERT_TRUE(editor.LoadFromDB(zq()->descriptions().quFirEkrVorm(), 1, 0, QStringLiteral("DEMO")));
    editor.Commands()->Save(false);
    EXPECT_EQ(rebuilt.count(), 1);
    // A file save is no database save: nothing to rebuild.
    editor.StorageKeeper().FileName =
        QDir::temp().filePath(QUuid::createUuid().toString(QUuid::Id128) + ".eff");
    // With a FileName set the same call writes to that file. The count stays at 1, while a second
    // signal would have made it 2.
    editor.Commands()->Save(false);
    QFile::remove(editor.StorageKeeper().FileName);
    EXPECT_EQ(rebuilt.count(), 1);
}

TEST_F(MainWindowTest, MenuChoiceAlwaysShowsTheChooserAndCancelLeavesNoCompany) {
    TfmMain& w = loggedIn();
    w.AppIdle();
    ASSERT_TRUE(zq()->isFirmaOpen());
    // Puts text into the third panel by hand so that its clearing can be seen when the company is
    // closed.
    w.setPanelText(2, QStringLiteral("Koopiabuffer: x"));
    int shown = 0;
    ModalDriver driver([&](QWidget* dlg) {
        ++shown;
        EXPECT_NE(qobject_cast<TfmValiFirma*>(dlg), nullptr);
        static_cast<QDialog*>(dlg)->reject();
    });
    // There is still just one company, which the idle step opened without asking. The menu command
    // shows the chooser all the same, and the company in use is already closed when the chooser is
    // cancelled.
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(zq()->isFirmaOpen());
    EXPECT_EQ(w.currentMenu(), TMainMenuSet::AlgMenu);
    EXPECT_EQ(w.panelText(1), QStringLiteral("firma pole aktiivne"));
    EXPECT_TRUE(w.panelText(2).isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvantis Zivozev"));
    EXPECT_TRUE(channel->CompanyCode.isEmpty());
}

TEST_F(MainWindowTest, SeveralCompaniesOpenNothingByThemselvesAndAClientManagerReads) {
    addCompany(QStringLiteral("ABC"), 1);
    TfmMain& w = loggedIn();
    w.AppIdle();
    // With two allowed companies the idle step must not pick one. AutoChoiceDone stays false,
    // unlike in the case of a single company.
    EXPECT_FALSE(zq()->isFirmaOpen());
    EXPECT_FALSE(w.AutoChoiceDone);
    ModalDriver driver([](QWidget* dlg) {
        auto* chooser = qobject_cast<TfmValiFirma*>(dlg);
        ASSERT_NE(chooser, nullptr);
        ASSERT_EQ(zq::test::child<QTableWidget>(chooser, QStringLiteral("grid"))->rowCount(), 2);
        zq::test::child<QTableWidget>(chooser, QStringLiteral("grid"))->selectRow(0); // ABC
        zq::test::child<QPushButton>(chooser, QStringLiteral("btOK"))->click();
    });
    // An empty company code makes OpenFirma ask through the chooser, where the driver takes row 0.
    // The result is true only after a company has really been opened.
    ASSERT_TRUE(w.OpenFirma(QString(), false, true));
    // For a client manager the company opens for reading: the reader mark is set along with the
    // manager mark, and the reader's menu replaces the full one.
    EXPECT_EQ(w.Kliendihaldur, 1);
    EXPECT_EQ(w.Lugeja, 1);
    EXPECT_TRUE(w.Roll2);
    EXPECT_EQ(w.currentMenu(), TMainMenuSet::LugejaMenyy);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ABC-Muu AS :: Orvantis Zivozev"));
}

TEST_F(MainWindowTest, IdleStepRunsAPendingLinkAfterOpeningItsCompany) {
    TfmMain& w = loggedIn();
    // The link names the company in lower case and still matches DEMO. Receiving it only stores
    // it; the company is opened and the command run in the idle step.
    w.OnLinkMessage(QStringLiteral("ZQINFO"), QString(),
                    QStringLiteral("KONTIVA2/demo/AVA?A=1&!LINK_TIITEL=T"));
    EXPECT_EQ(w.PendingSenderProgram, QStringLiteral("ZQINFO"));
    w.AppIdle();
    EXPECT_TRUE(w.PendingCommand.isEmpty());
    ASSERT_TRUE(zq()->isFirmaOpen());
    // The title parameter is taken out before the command runs, so just A=1 is left in the
    // message.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("TS: Message: AVA?A=1\r\n")});
    // A link for another company than the open one does nothing.
    w.OnLinkMessage(QStringLiteral("ZQINFO"), QString(), QStringLiteral("KONTIVA2/ABC/AVA"));
    w.AppIdle();
    EXPECT_EQ(dialogs.Messages().size(), 1);
    // The hub's own links show nothing, and name its registration.
    w.OnLinkMessage(QStringLiteral("ZT5COM"), QString(), QStringLiteral("KONTIVA2/DEMO/ESINDAJA"));
    // The registration is named as soon as the link is received, before the idle step. The step
    // after it must not add a message.
    EXPECT_EQ(hub.PendingRegistration, QStringLiteral("ESINDAJA"));
    w.AppIdle();
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

// The program registers with the hub when the company opens; with data
// exchanges running, choosing another company asks first and No keeps the
// company open.
TEST_F(MainWindowTest, ActiveHubExchangesAskBeforeAnotherCompanyIsChosen) {
    zq::test::FakeHub fake;
    fake.regProperties.insert(QStringLiteral("AktiivseidSesioone"), 1);
    TfmMain& w = loggedIn();
    w.AppIdle();
    ASSERT_TRUE(zq()->isFirmaOpen());
    ASSERT_TRUE(hub.Registered());
    // The first recorded call is skipped with mid(1), leaving the one that names the company.
    // After the company closes, the last call carries an empty code.
    EXPECT_EQ(fake.Reg().calls.mid(1), QStringList{QStringLiteral("SetCompany(DEMO)")});
    int chooserShown = 0;
    ModalDriver driver([&](QWidget* dlg) {
        ++chooserShown;
        static_cast<QDialog*>(dlg)->reject();
    });
    const QString question = QStringLiteral("Kas ikka soovite väljuda ?");
    // The answer is queued before each command. After No neither the chooser appears nor the
    // company closes; after Yes the chooser appears once, and cancelling it leaves no company
    // open.
    dialogs.Answer(DialogAnswer::No, question);
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    EXPECT_EQ(chooserShown, 0);
    EXPECT_TRUE(zq()->isFirmaOpen());
    dialogs.Answer(DialogAnswer::Yes, question);
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    EXPECT_EQ(chooserShown, 1);
    EXPECT_FALSE(zq()->isFirmaOpen());
    EXPECT_EQ(fake.Reg().calls.last(), QStringLiteral("SetCompany()"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// No login has taken place, so the central database is not open. The idle step must leave the link
// where it is for a later step, although the automatic choice of a company is marked as done.
TEST_F(MainWindowTest, PendingLinkWaitsForTheCentralDatabase) {
    TfmMain& w = makeWindow();
    w.PendingCommand = QStringLiteral("KONTIVA2/DEMO/AVA");
    w.AppIdle();
    EXPECT_EQ(w.PendingCommand, QStringLiteral("KONTIVA2/DEMO/AVA"));
    EXPECT_TRUE(w.AutoChoiceDone);
}

TEST_F(MainWindowTest, ClosingAsksAndNoKeepsTheProgram) {
    TfmMain& w = loggedIn();
    // The window has to be shown first, or the visibility check after the refused close would
    // prove nothing.
    w.show();
    // The answer No makes close() return false and keeps the window on screen. The same question
    // is asked again on the second close, where Yes lets it through.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovid töö lõpetada?"));
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Ends every attachment to the central database but the owner's: the
// program's next statement there fails as on a dropped connection.
void dropCentralConnections(zq::db::Database& owner) {
    // In Firebird, deleting a row of MON$ATTACHMENTS ends that attachment. The current one is left
    // out so that the owner's connection, which the tests go on using, survives.
    execAsOwner(
        owner, {QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION")});
}

// A menu command that fails on the database shows the database's message
// and the program goes on (before, the failure ended it).
TEST_F(MainWindowTest, MenuCommandOnALostConnectionShowsTheMessageAndTheProgramGoesOn) {
    TfmMain& w = loggedIn();
    w.AppIdle();
    ASSERT_TRUE(zq()->isFirmaOpen());
    dropCentralConnections(sysCentral);
    // Would reject any dialog that appeared, so a wrongly opened chooser could not hang the test;
    // its count is then checked to be 0.
    ModalDriver driver([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("connection shutdown")))
        << dialogs.Messages().first().toStdString();
    // The company had been closed before the search for companies failed, so the window is back at
    // the start menu. The second use of the command shows that the menu still works and reports
    // the failure again.
    EXPECT_EQ(w.currentMenu(), TMainMenuSet::AlgMenu);
    w.findMenuAction(QStringLiteral("Vali firma"))->trigger();
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(driver.Count(), 0) << "no chooser over a failed search";
}

// In command mode a failing idle step ends the run with -5 and the message,
// as a failure before the message loop does. The step runs in the program's
// message loop, which its end stops: ended outside one, the stop would stay
// pending and end at once every later loop of the test binary (the next
// test's dialogs would close unanswered).
TEST_F(MainWindowTest, CommandRunEndsWithMinusFiveWhenItsStepFails) {
    TfmMain& w = makeWindow();
    const QString command = QStringLiteral("KONTIVA2/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7");
    // The command asks for a return value of 7. The result of -5 below therefore comes from the
    // failure and not from the command.
    TCMDComandHandler handler({programFile, QStringLiteral("-BACKGROUND"), QStringLiteral("-U:demo"),
                               QStringLiteral("-C:") + command},
                              programFile);
    // No driver stands ready here: in background mode the user comes from the arguments and no
    // login dialog has to be answered.
    ASSERT_TRUE(w.Login(handler));
    dropCentralConnections(sysCentral);
    // A zero timer fires once the message loop has started, so the failing step runs inside exec()
    // and can end it.
    QTimer::singleShot(0, &w, [&w] { w.AppIdle(); });
    // A step that failed to end the run must not keep the test waiting.
    QTimer stuck;
    stuck.setSingleShot(true);
    // Ending with 1 tells the two exits apart: if the step does not end the run within 60 seconds,
    // exec() returns 1 and the check for 0 fails instead of hanging.
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(60000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(handler.ResultCode, -5);
    EXPECT_TRUE(handler.ResultText.contains(QStringLiteral("connection shutdown")))
        << handler.ResultText.toStdString();
    EXPECT_EQ(logLines().size(), 3);
    // value() gives an empty string for an index that does not exist, so a log that is too short
    // fails the comparison and does not crash the test. The error line comes before the result
    // line.
    EXPECT_TRUE(
        logLines().value(1).startsWith(QStringLiteral("COMMAND=") + command + QStringLiteral(" ERROR: ")));
    EXPECT_TRUE(
        logLines().value(2).startsWith(QStringLiteral("COMMAND=") + command + QStringLiteral(" RESULT=-5 ")));
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

// The whole interactive start: the demo user logs in through the dialog,
// the only company opens by itself, and the window is saved as a picture.
TEST_F(FinanceShellTest, DemoUserStartsTheProgramAndSeesDemoOu) {
    TKontiva2Program program(QStringList{programFile}, programFile);
    // Keeps the program from installing its own message dialogs, so the fixture's scripted ones
    // stay in use and can answer the closing question.
    program.InstallDialogs = false;
    ModalDriver driver(loginAnswers({{QStringLiteral("DEMO"), QStringLiteral("x")}}));
    QString caption, panel0, panel1;
    // The flags and captions start with values that fail the checks below. A callback that never
    // ran is therefore noticed after Run() returns.
    bool saved = false;
    bool handedOn = false;
    int agentId = 0;
    QStringList freed;
    QTimer watch;
    // Run() blocks until the program ends, so everything to be seen while it works happens in this
    // callback. The values are copied out because the window and modules are gone when the checks
    // are made.
    zq::test::whenCompanyWindowShows(watch, program, [&](const TKontiva2Modules& modules, TfmMain& fmMain) {
        // The windows reach the program's modules through the one set.
        handedOn = modules.windows.dmMainData == modules.dmZQMainData.get() &&
                   fmMain.windowServices() == &modules.windows && modules.windows.getTxtExport(true) &&
                   modules.windows.getTxtPrint(true) && modules.windows.program == &modules.windowProgram &&
                   modules.dmOtsija && modules.windows.dmOtsija == modules.dmOtsija.get() &&
                   modules.dmPartnerData && modules.windows.dmPartnerData == modules.dmPartnerData.get() &&
                   modules.dmLaduMainData && modules.windows.dmLaduMainData == modules.dmLaduMainData.get() &&
                   modules.EArveKanalid && modules.EArveKanalid->dmEArveldajaBase;
        // The partner settings were read when the company opened: the demo
        // user's own sales agent.
        agentId = modules.dmPartnerData ? modules.dmPartnerData->KasutajaAgentId : -1;
        // The modules are freed inside Run(), so their freeing has to be watched from here, while
        // they still exist.
        zq::test::recordFreeing(modules, freed);
        // Lets the event loop paint the window before its picture is taken.
        QTest::qWait(50);
        caption = fmMain.windowTitle();
        panel0 = fmMain.panelText(0);
        panel1 = fmMain.panelText(1);
        QDir().mkpath(QStringLiteral(ZQ_TEST_ARTIFACT_DIR));
        saved = fmMain.grab().save(QStringLiteral(ZQ_TEST_ARTIFACT_DIR "/kontiva2_main_window.png"));
        // A part of the question's text is enough for the answer to match. It has to be queued
        // before close(), which asks at once and, on Yes, lets Run() return.
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("lõpetada"));
        fmMain.close();
    });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_EQ(caption, QStringLiteral("DEMO-Demo OÜ :: Orvantis Zivozev"));
    EXPECT_EQ(panel0, QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(panel1, QStringLiteral("Demo OÜ"));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(handedOn);
    EXPECT_EQ(agentId, 20);
    // The start-up frees its modules in the reverse order of their making.
    EXPECT_EQ(freed, zq::test::kontiva2ModulesFreed(true));
    EXPECT_EQ(program.Modules(), nullptr);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST(MainMenuRules, VisibilityByState) {
    // A client manager who only reads. Fields not set keep their defaults, so each later line of
    // the test shows the effect of the one mark it changes.
    TMainMenuState reader;
    reader.Lugeja = 1;
    reader.Kliendihaldur = 1;
    using S = TMainMenuSet;
    const QString lb = QStringLiteral("miLBaasAndmed"), la = QStringLiteral("miLAruanded");
    EXPECT_TRUE(mainMenuItemVisible(S::LugejaMenyy, lb, QStringLiteral("Partnerid"), reader));
    EXPECT_FALSE(mainMenuItemVisible(S::LugejaMenyy, lb, QStringLiteral("Viited"), reader));
    EXPECT_TRUE(mainMenuItemVisible(S::LugejaMenyy, la, QStringLiteral("Probleemsed võlglased"), reader));
    EXPECT_FALSE(mainMenuItemVisible(S::LugejaMenyy, la, QStringLiteral("Probleemkrediidi memod"), reader));
    EXPECT_FALSE(mainMenuItemVisible(S::LugejaMenyy, la, QStringLiteral("Saldoteatised"), reader));
    // The memo item, hidden a few lines above, appears with this mark alone.
    reader.HasLepingIse = true;
    EXPECT_TRUE(mainMenuItemVisible(S::LugejaMenyy, la, QStringLiteral("Probleemkrediidi memod"), reader));

    TMainMenuState s;
    const QString sys = QStringLiteral("miSysteem");
    // The limit lies exactly here: at 1000000 the counting command is hidden and at 999999 it is
    // shown.
    s.KanHeadIdGen = 1000000;
    EXPECT_FALSE(mainMenuItemVisible(S::FirManu, sys, QStringLiteral("Loenda dokumendiread"), s));
    s.KanHeadIdGen = 999999;
    EXPECT_TRUE(mainMenuItemVisible(S::FirManu, sys, QStringLiteral("Loenda dokumendiread"), s));
    EXPECT_FALSE(mainMenuItemVisible(S::FirManu, sys, QStringLiteral("Tehinguliigid ja konteeringud"), s));
    EXPECT_FALSE(mainMenuItemVisible(S::FirManu, sys, QStringLiteral("Aruandekirjeldused"), s));
    s.OmaTootaja = true;
    EXPECT_TRUE(mainMenuItemVisible(S::FirManu, sys, QStringLiteral("Aruandekirjeldused"), s));
    // An empty item caption asks about the top menu itself. Being one of the own staff is not
    // enough for it; the account map mark set next is what shows it.
    EXPECT_FALSE(mainMenuItemVisible(S::FirManu, QStringLiteral("miLisad"), {}, s));
    s.HasVudSaKontoMap = true;
    EXPECT_TRUE(mainMenuItemVisible(S::FirManu, QStringLiteral("miLisad"), {}, s));
}

TEST(MainBackgroundLayout, StretchCutsTheExcessAndCenterHalvesTowardZero) {
    const QRect square(0, 0, 100, 100);
    // The picture keeps its proportions and covers the whole area, with the excess cut off. A 200
    // by 100 picture already covers the square at its own size, while one of 50 by 50 is doubled
    // to 100 by 100.
    EXPECT_EQ(backgroundStretchRect(square, QSize(200, 100)), QRect(0, 0, 200, 100));
    EXPECT_EQ(backgroundStretchRect(square, QSize(100, 300)), QRect(0, 0, 100, 300));
    EXPECT_EQ(backgroundStretchRect(square, QSize(50, 50)), square);
    // Across, (100 - 31) / 2 is 34.5 and becomes 34; down, (100 - 200) / 2 is -50, so a picture
    // higher than the area starts above it.
    EXPECT_EQ(backgroundCenterPosition(square, QSize(31, 200)), QPoint(34, -50));
    // Tiles of 40 by 30 start at 0, 40 and 80 across and at 0 and 30 down. That makes 3 times 2,
    // or 6, with the last column and row cut by the edge.
    EXPECT_EQ(backgroundTilePositions(QRect(0, 0, 100, 50), QSize(40, 30)).size(), 6);
}

// "Kanded" -> "Ava (otsi)" (Ctrl+O) shows the one entry-search window, again
// the same one on the next use.
TEST_F(MainWindowTest, OpenEntryMenuShowsTheOneSearchWindow) {
    zq::test::WindowServicesSet windows;
    ASSERT_NO_FATAL_FAILURE(openDemoCompany(windows));
    zq::lookup::TdmOtsija broker(*zq());
    windows.services.dmOtsija = &broker;
    QAction* action = window->findMenuAction(QStringLiteral("Ava (otsi)"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    action->trigger();
    // A QPointer turns null when its object is deleted, so it can be compared after the second use
    // without touching freed memory.
    QPointer<QWidget> search = window->OtsiKanneForm;
    ASSERT_NE(qobject_cast<zq::finance::TfmOtsiKanneList*>(search.data()), nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Otsi kanne"));
    // Hiding leaves the object alive. The next use must show this one again and not make another.
    search->hide();
    action->trigger();
    EXPECT_EQ(window->OtsiKanneForm.data(), search.data());
    EXPECT_TRUE(search->isVisible());
    delete search.data();
    // The main window's own pointer clears itself on deletion, so it does not keep the address of
    // a search window that is gone.
    EXPECT_TRUE(window->OtsiKanneForm.isNull());

    // "Kanded" -> "Dokumendihaldus" -> "Ava (otsi)": the one attachments list as a child window.
    QAction* documents = nullptr;
    // "Ava (otsi)" is the caption of the entry search as well, so the right submenu is found by
    // its title first and the item within it.
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("Dokumendihaldus"))
            for (QAction* a : menu->actions())
                if (a->text() == QStringLiteral("Ava (otsi)"))
                    documents = a;
    ASSERT_NE(documents, nullptr);
    documents->trigger();
    QPointer<QWidget> list = window->ManusDokForm;
    ASSERT_NE(qobject_cast<zq::ui::TfmManusDokListKanneMDI*>(list.data()), nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(list->parentWidget()), nullptr);
    documents->trigger();
    EXPECT_EQ(window->ManusDokForm.data(), list.data()) << "one instance";
    // Deleting the surrounding child window takes the list with it, since the list is its child.
    delete list->parentWidget();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    window.reset();
}

// Every shortcut of the main menu, pressed in the entry window's grid, in
// its open cell editor and in a line edit of its head: the keys the window
// uses (the editing keys, the grid's Ctrl+A, its Alt+O and Alt+B) stay the
// window's; no menu item of the main window runs for them.
TEST_F(MainWindowTest, TheEntryWindowKeepsTheKeysItUsesFromTheMainMenu) {
    zq::test::WindowServicesSet windows;
    ASSERT_NO_FATAL_FAILURE(openDemoCompany(windows));
    zq::lookup::TdmOtsija broker(*zq());
    windows.services.dmOtsija = &broker;
    window->resize(808, 582);
    window->show();
    window->activateWindow();
    // Shortcuts are matched for the active window, so without this wait the key presses below
    // could pass without reaching any menu.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->findMenuAction(QStringLiteral("Uus"))->trigger();
    QTest::qWait(30);
    auto* entry = qobject_cast<zq::finance::TfmKanne*>(window->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(entry, nullptr);
    // The main window's own items with a key, and what they ran.
    QStringList ran;
    QList<QKeySequence> menuKeys;
    // Takes the actions outside the entry window: those owned by the entry or by a widget inside
    // it are skipped, because running them is allowed.
    for (QAction* a : window->findChildren<QAction*>()) {
        auto* owner = qobject_cast<QWidget*>(a->parent());
        if (a->shortcut().isEmpty() || !owner || owner == entry || entry->isAncestorOf(owner))
            continue;
        menuKeys << a->shortcut();
        // With the entry as context object the connection ends when the entry is deleted, so
        // nothing is recorded during the clean-up.
        QObject::connect(a, &QAction::triggered, entry, [&ran, a] { ran << a->text(); });
    }
    // If no menu item had Ctrl+A, the test would pass without proving anything about the conflict.
    ASSERT_TRUE(menuKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_A)))
        << "\"Bilansid, kasumiaruanded, XBRL\"";
    // A menu command may also show itself by opening a dialog. Its class name goes into the same
    // list, and closing it keeps the test from hanging.
    ModalDriver driver([&ran](QWidget* w) {
        ran << QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    auto* grid = zq::test::child<QTableView>(*entry, QStringLiteral("DBGrid1"));
    // The view shows a proxy over the dataset's model, and columnOf belongs to the model below.
    // The column found there is used for the view's index as it is.
    auto* model =
        static_cast<zq::db::DataSetModel*>(static_cast<QAbstractProxyModel*>(grid->model())->sourceModel());
    const int debit = model->columnOf(entry->Kanne()->quKandeRead().findField(QStringLiteral("D_SUM_VAL")));
    ASSERT_GE(debit, 0);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, debit));
    // In the open cell editor after typing an amount, then in the grid.
    QTest::keyClicks(grid, QStringLiteral("1"));
    // The first digit opens the cell editor, which takes the focus. The other two must go to the
    // focused widget and not to the grid, giving 100.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(grid->isAncestorOf(cell));
    // Traced from "100": copy keeps it, cut empties the cell, the first paste gives 100, the
    // second 100100, and undo takes back the last paste, leaving 100. A key lost to the menu would
    // break this chain.
    for (const QKeySequence& key : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                    QKeySequence::Paste, QKeySequence::Paste, QKeySequence::Undo})
        QTest::keySequence(cell, QKeySequence(key));
    EXPECT_EQ(cell->text(), QStringLiteral("100")) << "select all, copy, cut, paste twice and undo";
    // Return closes the cell editor, so the next keys are tested with the focus on the grid
    // itself.
    QTest::keyClick(cell, Qt::Key_Return);
    QTest::qWait(20);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_B, Qt::AltModifier);
    // Gives anything a key has queued time to run before the list is looked at.
    QTest::qWait(20);
    // A line edit of the head: the editing keys of every kind.
    auto* head = entry->findChild<QLineEdit*>();
    ASSERT_NE(head, nullptr);
    head->setFocus();
    // Cut comes last here, so the earlier keys meet a field that still has its text. What counts
    // is that none of them reaches a menu item.
    for (const QKeySequence& key : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Paste,
                                    QKeySequence::Undo, QKeySequence::Cut})
        QTest::keySequence(head, QKeySequence(key));
    QTest::qWait(20);
    EXPECT_EQ(ran, QStringList()) << "the main menu ran for a key the window uses";
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The entry is cancelled before its window is deleted, as it was never saved. The main window
    // then goes before the local broker and services.
    entry->Kanne()->CancelKanne(true);
    delete window->ClientArea()->activeSubWindow();
    window.reset();
}

} // namespace
