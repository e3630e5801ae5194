#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/server_setup.h"

#include "core/db/schema.h"
#include "shell/common/fzqpasword.h"

#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

using namespace zq::util;
using namespace zq::finance;
using namespace zq::ledger;
using namespace zq::shell;

namespace {

using zq::test::execAsOwner;

// A real Firebird user with a password on the private test server: the
// server checks what embedded use cannot.
class ServerLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = zq::test::testServer();
        if (!server)
            GTEST_SKIP() << "no test server (run ./test.sh)";
        tag = QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        const QString file = QStringLiteral("zq_%1_k2.fdb").arg(tag);
        central = zq::test::createServerDatabase(
            *server, {QStringLiteral("central"), QStringLiteral("demo/central")}, file);
        user = QStringLiteral("ZQK") + tag;
        execAsOwner(central, {QStringLiteral("CREATE USER %1 PASSWORD 'Oige1pw'").arg(user)});
        execAsOwner(central,
                    {QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI) "
                                    "VALUES (:U, :U, 'Kati', 'Karu')"),
                     QStringLiteral("GRANT REZUZO TO %1").arg(user)},
                    {{QStringLiteral("U"), user}});
        iniPath = local.file(QStringLiteral("zqini.ini"));
        savedIni = zq::test::useServerIni(iniPath, *server, file);
    }
    void TearDown() override {
        if (!server)
            return;
        window.reset();
        mainData.reset();
        qputenv("ZQ_INI", savedIni);
        try {
            execAsOwner(central, {QStringLiteral("DROP USER %1").arg(user)});
        } catch (...) {
        }
        if (central.isAttached())
            central.drop();
    }
    std::optional<zq::test::TestServer> server;
    zq::test::TempFolder local;
    QString tag, user, iniPath;
    QByteArray savedIni;
    zq::db::Database central;
    std::unique_ptr<TdmZQMainData> mainData;
    std::unique_ptr<TfmMain> window;
    ScriptedUserDialogs dialogs;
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
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edNimi"))->setText(user.toLower());
        zq::test::child<QLineEdit>(dlg, QStringLiteral("edPassword"))->setText(passwords.value(next++));
        zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1"))->click();
    });
    ASSERT_TRUE(window->loginAttempts(true, {}, {}).ok);
    EXPECT_EQ(next, 4);
    EXPECT_EQ(dialogs.Messages(), QStringList(3, QStringLiteral("tundmatu kasutaja")));
    EXPECT_EQ(window->panelText(0), QStringLiteral("Kati Karu"));
}

} // namespace
