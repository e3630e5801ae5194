/*
 * Logs into the finance program on a Firebird test server, first through the main window's login
 * attempts alone and then through a whole program run. The fixture sets up an installation with a
 * user of its own, and both tests answer the modal login dialog through a driver made before the
 * blocking call. Messages to the user go to the scripted dialogs, where the tests read them back.
 */
#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/server_installation.h"

#include "core/db/schema.h"
#include "shell/common/fzqpasword.h"

#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;
using namespace zq::finance;
using namespace zq::ledger;
using namespace zq::shell;

namespace {

// A real Firebird user with a password on the private test server: the
// server checks what embedded use cannot.
class ServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = zq::test::testServer();
        // Without a server the test body is skipped, but TearDown still runs; its resets then act
        // on empty members.
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        site.emplace(*server, QStringLiteral("zq"), false);
        // The installation's tag is part of the name, so the site must exist before the user.
        user = QStringLiteral("ZQK") + site->tag;
        site->addUser({.name = user,
                       .password = QStringLiteral("Oige1pw"),
                       .firstName = QStringLiteral("Kati"),
                       .lastName = QStringLiteral("Karu"),
                       .centralRole = QStringLiteral("REZUZO")});
        site->useIni();
    }
    void TearDown() override {
        // The window was given mainData's plain address, so it goes first; the installation goes
        // after both.
        window.reset();
        mainData.reset();
        site.reset();
    }
    std::optional<zq::test::TestServer> server;
    std::optional<zq::test::ServerInstallation> site;
    QString user;
    std::unique_ptr<TdmZQMainData> mainData;
    std::unique_ptr<TfmMain> window;
    ScriptedUserDialogs dialogs;
    // Made from dialogs and declared after it, so it is destroyed before it.
    UserDialogsScope scope{dialogs};
};

TEST_F(ServerLoginTest, ThreeWrongPasswordsThenTheRightOne) {
    mainData = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Finance);
    TfZQPasword dialog;
    window = std::make_unique<TfmMain>(TfmMain::Services{mainData.get(), nullptr, nullptr, &dialog});
    const QStringList passwords{QStringLiteral("vale1"), QStringLiteral("vale2"), QStringLiteral("vale3"),
                                QStringLiteral("Oige1pw")};
    int next = 0;
    zq::test::ModalDriver driver([&](QWidget* w) {
        auto* dlg = qobject_cast<TfZQPasword*>(w);
        ASSERT_NE(dlg, nullptr);
        // The name was created with capitals and is typed in lower case, so the login must not
        // depend on case.
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(user.toLower());
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(passwords.value(next++));
        zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    });
    ASSERT_TRUE(window->loginAttempts(true, {}, {}).ok);
    EXPECT_EQ(next, 4);
    // One message for each refused password, and none for the fourth attempt.
    EXPECT_EQ(dialogs.Messages(), QStringList(3, QStringLiteral("tundmatu kasutaja")));
    EXPECT_EQ(window->panelText(0), QStringLiteral("Kati Karu"));
}

// The ini of a server installation names no update account (UpdateUser
// empty, CheckUpdates not set): the interactive start checks for no update
// and goes on to the login dialog, where a cancel ends it.
TEST_F(ServerLoginTest, AStartWithoutAnUpdateAccountReachesTheLogin) {
    zq::test::TempFolder programFolder;
    const QString programFile = programFolder.file(QStringLiteral("kontiva2"));
    TKontiva2Program program(QStringList{programFile}, programFile);
    // Keeps the fixture's scripted dialogs in place, so that the messages checked below are
    // recorded.
    program.InstallDialogs = false;
    zq::test::ModalDriver driver(zq::test::loginAnswers({}));
    program.Run();
    EXPECT_EQ(driver.Count(), 1) << dialogs.Messages().join(u'\n').toStdString();
    for (const QString& m : dialogs.Messages())
        EXPECT_FALSE(m.contains(QStringLiteral("UpdateUser"))) << m.toStdString();
}

} // namespace
