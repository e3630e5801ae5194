// The "Teabesüsteem" menu of the document window base against a real
// central database and a stand-in information program on the link channel:
// showing the linked piece, the new-piece requests, the copied link, the
// document link button, hostile captions and parameter values.
#include "tests/support/child_widget.h"
#include "ui/framework/fmmdibaas.h"

#include "core/ipc/linkchannel.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/core/ipc/info_program_stub.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/window_services.h"
#include "tests/ui/framework/test_mail_recorder.h"
#include "tests/ui/framework/test_menu_driver.h"
#include "ui/framework/dmtsdata.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::ipc;
using namespace zq::ui;
using namespace zq::maindata;

using zq::test::execAsOwner;

namespace {

// The overrides read public fields, so a test can change the parameters, state or author after the
// window is open and the next menu action already uses the new values.
class TfmTsArve : public TfmMDIBaas {
    Q_OBJECT
public:
    explicit TfmTsArve(TWindowServices& services)
        : TfmMDIBaas(services) {
        // The title ends up in `!LINK_TIITEL` and in the "info puudub" message. `TSActionId` must
        // equal the ACTION_ID of the row seeded in `SetUp`, otherwise the lookup finds no link.
        setWindowTitle(QStringLiteral("Arve 6"));
        TSActionId = QStringLiteral("ARVE");
    }
    void FillTSParams(QStringList& list) override { list << params; }
    int GetDokSeisund() override { return seisund; }
    QString GetDokKoostaja() override { return koostaja; }

    // Matches the seeded INT_LINK_PARAMS row, so a freshly opened window has a linked piece. Tests
    // switch to ID=7 or ID=9 to get a window without one.
    QStringList params{QStringLiteral("ID=6")};
    int seisund = 0;
    QString koostaja;
};

// Each test gets a seeded central database, a link channel and a listening information program.
// The window reaches them through the raw pointers in `set.services`, so whatever they point at
// must outlive the windows.
class TsMenu : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // One link is seeded: program KONTIVA2, company DEMO, action ARVE, with the single
        // parameter ID=6. It points at FOORUM_ID 22, the number expected later in the AVA/INFOKILD
        // link. The user is marked as own staff before the login and before `TdmTsData` is made.
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = 1 WHERE KASUTAJA = 'DEMO'"),
             QStringLiteral("INSERT INTO INFO_LINGID_INT (LINK_ID, INFO_ID, FOORUM_ID, PROG_ID, FIR_KOOD, "
                            "ACTION_ID) VALUES (1, 21, 22, 'KONTIVA2', 'DEMO', 'ARVE')"),
             QStringLiteral("INSERT INTO INT_LINK_PARAMS VALUES (1, 'ID', '6')")});
        login();
        channel = std::make_unique<TMessageSenderMrlTs>(QStringLiteral("/x/kontiva2"));
        channel->SetFirma(QStringLiteral("DEMO"));
        // Takes the main data and the channel by reference, so both have to exist first.
        ts = std::make_unique<zq::ui::TdmTsData>(*dm, *channel);
        set.services.dmMainData = dm.get();
        set.services.dmTsData = ts.get();
        set.services.MessageSender = channel.get();
        info = std::make_unique<zq::banktest::InfoProgramStub>();
        // A fatal failure here skips the test body, so no test waits for links that nobody can
        // receive. `TearDown` still runs.
        ASSERT_TRUE(info->listening());
        main = std::make_unique<QMainWindow>();
        area = new QMdiArea(main.get());
        main->setCentralWidget(area);
        main->resize(900, 700);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    // The main window goes first, because it owns the MDI area and the document windows, which
    // still point at the services. `ts` goes before `channel`, which it was built on. The check on
    // `Problems()` applies to every test of the fixture.
    void TearDown() override {
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
        main.reset();
        info.reset();
        ts.reset();
        channel.reset();
        MainDataTest::TearDown();
    }
    TfmTsArve* open() {
        // The MDI area takes ownership through the subwindow, so callers only borrow the pointer.
        // `AfterConstruction` is called by hand, once the window is in place and before it is
        // shown.
        auto* w = new TfmTsArve(set.services);
        QMdiSubWindow* sub = area->addSubWindow(w);
        w->AfterConstruction();
        sub->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // The n-th link the information program received (1-based), once it
    // is there; empty when it did not come.
    QString link(int n) {
        // The count is 1-based and the list 0-based: `link(1)` reads `at(0)`. Returning an empty
        // string on a timeout makes the caller's comparison fail instead of reading past the end
        // of the list.
        if (!info->waitForLinks(n, n > 0 ? 5000 : 0))
            return {};
        return n > 0 ? info->links().at(n - 1) : QString();
    }

    zq::mailtest::TmpDirScope tmp;
    ScriptedUserDialogs dialogs;
    // Declared after `dialogs`, so it is destroyed before the object it refers to.
    UserDialogsScope scope{dialogs};
    zq::test::WindowServicesSet set;
    std::unique_ptr<TMessageSenderMrlTs> channel;
    std::unique_ptr<zq::ui::TdmTsData> ts;
    std::unique_ptr<zq::banktest::InfoProgramStub> info;
    std::unique_ptr<QMainWindow> main;
    // Owned by `main`; dangling once `main` has been reset.
    QMdiArea* area = nullptr;
};

TEST_F(TsMenu, OwnStaffSeeTheMenuWithItsEntries) {
    TfmTsArve* w = open();
    // A QMenu itself counts as visible only while it is popped up, so the test asks its menu
    // action instead.
    EXPECT_TRUE(zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->menuAction()->isVisible());
    EXPECT_TRUE(zq::test::child<QAction>(*w, QStringLiteral("mnuSepTsLingidBefore"))->isVisible());
    QStringList captions;
    for (QAction* a : zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->actions())
        captions << a->text();
    EXPECT_EQ(captions, QStringList({QString::fromUtf8("Näita infot"), QStringLiteral("Uus infokild"),
                                     QString::fromUtf8("Kopeeri link lõikepuhvrisse")}));
    QStringList shown;
    // Only visible entries are compared. The question and instruction actions, which a later test
    // triggers by name, are not among the three expected here.
    for (QAction* a : zq::test::child<QMenu>(*w, QStringLiteral("mnuUusInfoKild"))->actions())
        if (a->isVisible())
            shown << a->text();
    EXPECT_EQ(shown, QStringList({QString::fromUtf8("Uus selgituse nõudmine"), QStringLiteral("Uus selgitus"),
                                  QString::fromUtf8("Uus ülesanne")}));
    // Others never see it.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE KASUTAJAD SET OMA_TOOTAJA = 0 WHERE KASUTAJA = 'DEMO'")});
    // Changing the flag in the table is not relied on alone: the user logs in again and a new
    // `TdmTsData` is made before the second window opens.
    login();
    zq::ui::TdmTsData other(*dm, *channel);
    set.services.dmTsData = &other;
    set.services.dmMainData = dm.get();
    TfmTsArve* w2 = open();
    EXPECT_FALSE(zq::test::child<QMenu>(*w2, QStringLiteral("mnuTeabeSysteem"))->menuAction()->isVisible());
    EXPECT_FALSE(zq::test::child<QAction>(*w2, QStringLiteral("mnuSepTsLingidBefore"))->isVisible());
    // `other` lives on the stack, so the window is closed and the fixture's own pointer put back
    // before it goes out of scope.
    w2->close();
    set.services.dmTsData = ts.get();
}

TEST_F(TsMenu, ShowInfoOpensTheLinkedPieceOrSaysThereIsNone) {
    TfmTsArve* w = open();
    zq::menutest::clickPath(zq::test::child<QMenuBar>(*w, QStringLiteral("MainMenu1")),
                            zq::test::child<QMenu>(*w, QStringLiteral("Dokument1")),
                            {zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->menuAction(),
                             zq::test::child<QAction>(*w, QStringLiteral("mnuNaitaTSInfot"))});
    EXPECT_EQ(link(1), QStringLiteral("ZQINFO/AVA/INFOKILD?FOORUM_ID=22"));
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    TfmTsArve* none = open();
    // No seeded row has ID=7, so the lookup comes back empty. With the subject template cleared,
    // the message quotes the window title.
    none->params = {QStringLiteral("ID=7")};
    none->EmailSubjectTemplate.clear();
    zq::menutest::clickPath(zq::test::child<QMenuBar>(*none, QStringLiteral("MainMenu1")),
                            zq::test::child<QMenu>(*none, QStringLiteral("Dokument1")),
                            {zq::test::child<QMenu>(*none, QStringLiteral("mnuTeabeSysteem"))->menuAction(),
                             zq::test::child<QAction>(*none, QStringLiteral("mnuNaitaTSInfot"))});
    TfmTsArve* noAction = open();
    // Without an action id the answer is the same message, here naming the changed title.
    noAction->TSActionId.clear();
    noAction->setWindowTitle(QStringLiteral("Aruanne"));
    zq::test::child<QAction>(*noAction, QStringLiteral("mnuNaitaTSInfot"))->trigger();
    EXPECT_EQ(dialogs.Messages(),
              QStringList({QString::fromUtf8("'Arve 6' kohta teabesüsteemis info puudub !"),
                           QString::fromUtf8("'Aruanne' kohta teabesüsteemis info puudub !")}));
    // Still only the link from the first window: the two misses sent nothing.
    EXPECT_EQ(info->links().size(), 1);
}

TEST_F(TsMenu, AFailedLookupIsShownAndCountsAsNoLink) {
    TfmTsArve* w = open();
    // A parameter name longer than the column: the database refuses it.
    w->params = {QString(300, u'N') + QStringLiteral("=1")};
    zq::test::child<QAction>(*w, QStringLiteral("mnuNaitaTSInfot"))->trigger();
    // Two messages are expected: one for the database error, whose text is left open, and then the
    // usual one for a missing link. The assertion is fatal so that `last()` is not called on an
    // empty list.
    ASSERT_EQ(dialogs.Messages().size(), 2) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.Messages().last(), QString::fromUtf8("'Arve 6' kohta teabesüsteemis info puudub !"));
    EXPECT_TRUE(info->links().isEmpty());
}

TEST_F(TsMenu, NewPiecesCarryTheWindowsObjectParametersAndSafeTitle) {
    TfmTsArve* w = open();
    // The title tries to smuggle in a control of its own. Each `&` and the line break become a
    // space, so "Arve & Co" turns into "Arve", three spaces, "Co", and the false
    // `!VASTAJA_ID=ADMIN` stays plain text inside the title.
    w->setWindowTitle(QStringLiteral("Arve & Co\n&!VASTAJA_ID=ADMIN"));
    w->koostaja = QStringLiteral("mari");
    w->TSPrimaryOnly = true;
    w->params = {QStringLiteral("ID=6"), QStringLiteral("NIMI=A&B")};
    zq::menutest::clickPath(zq::test::child<QMenuBar>(*w, QStringLiteral("MainMenu1")),
                            zq::test::child<QMenu>(*w, QStringLiteral("Dokument1")),
                            {zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->menuAction(),
                             zq::test::child<QMenu>(*w, QStringLiteral("mnuUusInfoKild"))->menuAction(),
                             zq::test::child<QAction>(*w, QStringLiteral("mnuUusTSSelgituseNoue"))});
    // Object parameters are joined with `&`; the double `&&` starts the controls, in the order
    // title, primary flag, respondent. The parameter value A&B is cleaned in the same way and
    // arrives as "A B".
    EXPECT_EQ(link(1), QStringLiteral("ZQINFO/SELGITA/ARVE?ID=6&NIMI=A B&&!LINK_TIITEL=Arve   Co  "
                                      "!VASTAJA_ID=ADMIN&!ON_PRIMAARNE&!VASTAJA_ID=mari"));
    w->setWindowTitle(QStringLiteral("Arve 6"));
    w->TSPrimaryOnly = false;
    zq::test::child<QAction>(*w, QStringLiteral("mnuUusTSSelgitus"))->trigger();
    // `koostaja` is still "mari", yet no `!VASTAJA_ID` follows: of the requests in this test only
    // SELGITA names a respondent.
    EXPECT_EQ(link(2), QStringLiteral("ZQINFO/SELGITUS/ARVE?ID=6&NIMI=A B&&!LINK_TIITEL=Arve 6"));
    zq::test::child<QAction>(*w, QStringLiteral("mnuUusTSYlesanne"))->trigger();
    EXPECT_EQ(link(3), QStringLiteral("ZQINFO/YLESANNE/ARVE?ID=6&NIMI=A B&&!LINK_TIITEL=Arve 6"));
    zq::test::child<QAction>(*w, QStringLiteral("mnuUusTSKysimus"))->trigger();
    EXPECT_EQ(link(4), QStringLiteral("ZQINFO/KYSIMUS/ARVE?ID=6&NIMI=A B&&!LINK_TIITEL=Arve 6"));
    zq::test::child<QAction>(*w, QStringLiteral("mnuUusTSInstruktsioon"))->trigger();
    EXPECT_EQ(link(5), QStringLiteral("ZQINFO/INSTRUKTSIOON/ARVE?ID=6&NIMI=A B&&!LINK_TIITEL=Arve 6"));
    // The subject template gives the title when there is one.
    w->EmailSubjectTemplate = QStringLiteral("Arve <#FIR_KOGUNIMI#>");
    zq::test::child<QAction>(*w, QStringLiteral("mnuUusTSYlesanne"))->trigger();
    // The template wins over the window title "Arve 6", and its field is filled from the company
    // data, without surrounding spaces.
    EXPECT_EQ(link(6), QString::fromUtf8("ZQINFO/YLESANNE/ARVE?ID=6&NIMI=A B&&!LINK_TIITEL=Arve ") +
                           dm->Firma().FIR_KOGUNIMI.trimmed());
}

TEST_F(TsMenu, CopiedLinkNamesThisProgramCompanyAndObject) {
    TfmTsArve* w = open();
    w->setWindowTitle(QStringLiteral("Arve 6 & 7\r\n"));
    zq::menutest::clickPath(zq::test::child<QMenuBar>(*w, QStringLiteral("MainMenu1")),
                            zq::test::child<QMenu>(*w, QStringLiteral("Dokument1")),
                            {zq::test::child<QMenu>(*w, QStringLiteral("mnuTeabeSysteem"))->menuAction(),
                             zq::test::child<QAction>(*w, QStringLiteral("mnuKopeeriTSLink"))});
    const QString link = QGuiApplication::clipboard()->text();
    // The copied link carries program, company and action, unlike the requests above, which start
    // with ZQINFO. In the title `&`, CR and LF each become one space, hence three spaces before
    // the 7 and two after it.
    EXPECT_EQ(link, QStringLiteral("morlan:KONTIVA2/DEMO/ARVE?ID=6&&!LINK_TIITEL=Arve 6   7  "));
    QStringList params, controls;
    // Takes the link apart again: the title comes back as it was written, and the object
    // parameters hold ID=6 without any of the controls.
    EXPECT_EQ(SplitLinkParams(ParseLink(link).params, params, &controls), QStringLiteral("Arve 6   7  "));
    EXPECT_EQ(params, QStringList{QStringLiteral("ID=6")});
}

// One row of the button table. With `linked` false the window switches to ID=9, which has no
// seeded link; `message` is compared with all messages joined by `|`.
struct ButtonCase {
    bool linked;
    int seisund;
    const char* koostaja;
    const char* link; // "" none
    const char* message;
};

class TsButton : public TsMenu, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TsButton, DocumentLinkButtonShowsOrAsks) {
    const ButtonCase& c = GetParam();
    TfmTsArve* w = open();
    if (!c.linked)
        w->params = {QStringLiteral("ID=9")};
    w->seisund = c.seisund;
    w->koostaja = QString::fromLatin1(c.koostaja);
    // Calls the click handler directly, after the state and the author have been set.
    w->btTSDokumendiLinkClick();
    if (*c.link) {
        EXPECT_EQ(link(1), QString::fromLatin1(c.link));
    } else {
        // Gives an unwanted link time to arrive; checking at once could pass too early.
        QTest::qWait(100);
        EXPECT_TRUE(info->links().isEmpty());
    }
    EXPECT_EQ(dialogs.Messages().join(u'|'), QString::fromLatin1(c.message));
}

// A linked document opens its piece. Without a link, state 0 with author " DEMO " matches the
// signed-in user once the spaces are dropped and starts an explanation. State 2 with another
// author asks that author, state 5 starts a question, and state 3 gives only the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, TsButton,
    ::testing::Values(ButtonCase{true, 0, "", "ZQINFO/AVA/INFOKILD?FOORUM_ID=22", ""},
                      ButtonCase{false, 0, " DEMO ", "ZQINFO/SELGITUS/ARVE?ID=9&&!LINK_TIITEL=Arve 6", ""},
                      // The signed-in name is held in upper case: a lower-case code asks.
                      ButtonCase{false, 2, "demo",
                                 "ZQINFO/SELGITA/ARVE?ID=9&&!LINK_TIITEL=Arve 6&!VASTAJA_ID=demo", ""},
                      ButtonCase{false, 5, "", "ZQINFO/KYSIMUS/ARVE?ID=9&&!LINK_TIITEL=Arve 6", ""},
                      ButtonCase{false, 3, "", "", "Sobimatu dokumendi seisund"}));

} // namespace

#include "test_mdibaas_ts.moc"
