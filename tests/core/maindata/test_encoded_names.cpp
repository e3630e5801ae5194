/*
 * Checks that logging in, opening a company and connecting the updater hand the database path to
 * the name encoder first, and that the ini switch turns this off. A test writes an ini naming the
 * loopback redirector, installs the encoder, makes the call and then looks at the handshakes and
 * connection bytes that arrived. No database answers there, so the calls are expected to fail and
 * the proof lies in what was sent. Ini and encoder must be in place before the call that connects.
 */
#include "core/maindata/updater.h"
#include "core/redirector/redirector.h"
#include "tests/support/loopback_redirector.h"
#include "tests/support/maindata_fixture.h"

using namespace zq::util;
using namespace zq::redirector;
using namespace zq::maindata;

// With "EncodedDbNames" on and a server named, every connection first makes
// the handshake with the redirector at "MainServer" and then names its
// database in the encoded form. The loopback redirector answers the
// handshake and takes the database client's real connect (and refuses it).

namespace {

using zq::test::LoopbackRedirector;
using zq::test::MainDataTest;

// Asks the redirector for the encoded form of the path and searches the recorded bytes of the
// connections for it. One match is enough; with no connections the answer is false.
bool connectionNames(const LoopbackRedirector& redirector, const QString& path) {
    const QByteArray name = redirector.encodedName(path).toLatin1();
    for (const QByteArray& bytes : redirector.connections())
        if (bytes.contains(name))
            return true;
    return false;
}

class EncodedNames : public MainDataTest {
protected:
    LoopbackRedirector redirector{0x3A5C, 4711};
};

TEST_F(EncodedNames, LoginConnectsTheCentralDatabaseByItsEncodedName) {
    writeIni(QStringLiteral("/srv/zq/zqkesk.fdb"), QStringLiteral("/srv/zq"), redirector.server(), 1);
    dm = std::make_unique<TdmMainData>();
    dm->setDbNameEncoder(redirectorDbNameEncoder());
    EXPECT_EQ(dm->Login(QStringLiteral("demo"), QStringLiteral("x"), {}), LoginResult::TechnicalError);
    ASSERT_FALSE(redirector.handshakes().empty());
    EXPECT_TRUE(connectionNames(redirector, QStringLiteral("/srv/zq/zqkesk.fdb")));
    EXPECT_FALSE(dm->isLoggedIn());
}

TEST_F(EncodedNames, NoHandshakeWhenSwitchedOff) {
    writeIni(QStringLiteral("/srv/zq/zqkesk.fdb"), QStringLiteral("/srv/zq"), redirector.server(), 0);
    dm = std::make_unique<TdmMainData>();
    dm->setDbNameEncoder(redirectorDbNameEncoder());
    EXPECT_EQ(dm->Login(QStringLiteral("demo"), QStringLiteral("x"), {}), LoginResult::TechnicalError);
    EXPECT_TRUE(redirector.handshakes().empty());
    // front() needs at least one recorded connection, hence the ASSERT. The readable path in its
    // bytes shows that the name went out unencoded.
    ASSERT_FALSE(redirector.connections().empty());
    EXPECT_TRUE(redirector.connections().front().contains("/srv/zq/zqkesk.fdb"));
}

// The company database is named through the same encoder: the handshake
// carries the company's path in the data folder.
TEST_F(EncodedNames, OpenFirmaNamesTheCompanyDatabaseThroughTheEncoder) {
    // The log-in is over before this test writes its ini and sets the recording encoder, so the
    // single path in asked and the single handshake both belong to OpenFirma.
    TdmMainData& m = login();
    writeIni(folder.file(QStringLiteral("central.fdb")), folder.path(), redirector.server(), 1);
    QStringList asked;
    m.setDbNameEncoder([&](const QString& path, const QString& server) {
        asked << path;
        return redirectorDbNameEncoder()(path, server);
    });
    EXPECT_ANY_THROW(m.OpenFirma(QStringLiteral("DEMO"), {}, {}, {}));
    EXPECT_EQ(asked, QStringList{joinDbPath(folder.path(), QStringLiteral("demo.fdb"))});
    EXPECT_EQ(redirector.handshakes().size(), 1u);
    EXPECT_FALSE(m.isFirmaOpen());
}

TEST_F(EncodedNames, UpdaterConnectsTheUpdateDatabaseByItsEncodedName) {
    writeIni(QStringLiteral("/srv/zq/zqkesk.fdb"), QStringLiteral("/srv/zq"), redirector.server(), 1);
    TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("UpdateUser"),
                                      QStringLiteral("UPD"));
    UpdaterEnvironment env;
    env.iniFileName = iniPath;
    env.programFile = folder.file(QStringLiteral("kontiva2"));
    TdmUpdater updater(env);
    updater.setDbNameEncoder(redirectorDbNameEncoder());
    EXPECT_ANY_THROW(updater.Connect());
    EXPECT_EQ(redirector.handshakes().size(), 1u);
    EXPECT_TRUE(connectionNames(redirector, QStringLiteral("/srv/zq/FinUpdates.fdb")));
}

} // namespace
