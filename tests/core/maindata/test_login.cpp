/*
 * Checks how TdmMainData::Login turns a name and password into a logged-in user or a result code.
 * Login works through the roles in LoginRoles, fills the user record that Kasutaja() returns, and
 * answers failures with a LoginResult instead of an exception. The tests steer it through the
 * settings file, through grants and user rows written as the database owner, and through a server
 * port with no listener. Database name building, unscrambling of the mail password and the cache
 * of user names are covered too.
 */
#include "core/db/dberror.h"
#include "tests/support/maindata_fixture.h"
#include <QTcpServer>

using namespace zq::test;
using namespace zq::maindata;

namespace {

using LoginTest = MainDataTest;

TEST_F(LoginTest, DemoUserLogsInEmbeddedUnderTheAdministratorRole) {
    // The name is given in lower case and comes back as DEMO, so the comparisons below also cover
    // that conversion.
    TdmMainData& m = login(QStringLiteral("demo"));
    const TKasutajaInfo& u = m.Kasutaja();
    EXPECT_EQ(u.UserName, QStringLiteral("DEMO"));
    EXPECT_EQ(u.LoginRole, QStringLiteral("REZUZO"));
    EXPECT_EQ(u.EESNIMI, QStringLiteral("Mari"));
    EXPECT_EQ(u.PERENIMI, QStringLiteral("Maasikas"));
    EXPECT_EQ(u.KAS_KOOD, QStringLiteral("DEMO"));
    EXPECT_TRUE(u.IS_ADMIN);
    EXPECT_TRUE(u.FULL_ACC);
    EXPECT_FALSE(u.OMA_TOOTAJA);
    EXPECT_EQ(u.LUBATUD_FIRMASID, 1);
    EXPECT_EQ(u.DataDir, folder.path());
    EXPECT_TRUE(m.isLoggedIn());
    // The presentation currencies: quoted ones first, in their order.
    ASSERT_EQ(m.currency().tamEsitusValuutaLU().recordCount(), 4);
    // The lookup is read through its current record, so it has to be moved to the first row before
    // a value is taken.
    m.currency().tamEsitusValuutaLU().first();
    EXPECT_EQ(m.currency().tamEsitusValuutaLU().value(QStringLiteral("VAL_KOOD")).toString(),
              QStringLiteral("EUR"));
    m.currency().tamEsitusValuutaLU().last();
    EXPECT_EQ(m.currency().tamEsitusValuutaLU().value(QStringLiteral("VAL_KOOD")).toString(),
              QStringLiteral("EEK"));
    // Still on the last row: four records, and the last one has order number 4.
    EXPECT_EQ(m.currency().tamEsitusValuutaLU().value(QStringLiteral("EELISTUSJRK")).toInt(), 4);
}

TEST_F(LoginTest, EmptyDatabaseSettingAnswersThreeWithoutConnecting) {
    writeIni(QString(), folder.path(), {});
    dm = std::make_unique<TdmMainData>();
    EXPECT_EQ(dm->Login(QStringLiteral("demo"), {}, {}), LoginResult::DatabasePathNotSet);
    EXPECT_FALSE(dm->isLoggedIn());
    EXPECT_EQ(TdmMainData::GetLoginResultText(LoginResult::DatabasePathNotSet),
              QStringLiteral("andmebaasi tee määramata"));
}

TEST_F(LoginTest, ResultTexts) {
    EXPECT_EQ(TdmMainData::GetLoginResultText(LoginResult::Ok), QStringLiteral("OK"));
    EXPECT_EQ(TdmMainData::GetLoginResultText(LoginResult::TechnicalError),
              QStringLiteral("tehniline viga, server ei tööta, puudub ühendus"));
    EXPECT_EQ(TdmMainData::GetLoginResultText(LoginResult::UnknownUser), QStringLiteral("tundmatu kasutaja"));
    // A value outside the known results gives an empty text, not an error.
    EXPECT_EQ(TdmMainData::GetLoginResultText(LoginResult{7}), QString());
}

// A name without any of the roles cannot read the login view: not a user
// of this installation.
TEST_F(LoginTest, UnknownUserIsRefusedAndLeavesNothingOfAnEarlierLogin) {
    TdmMainData& m = login(QStringLiteral("demo"));
    // Makes sure the right was really there, otherwise the check for its absence below would prove
    // nothing.
    ASSERT_TRUE(m.Kasutaja().IS_ADMIN);
    // Logs in again on the same object, so anything not reset from the first login would show.
    EXPECT_EQ(m.Login(QStringLiteral("tundmatu"), QStringLiteral("x"), {}), LoginResult::UnknownUser);
    EXPECT_FALSE(m.isLoggedIn());
    EXPECT_FALSE(m.Kasutaja().IS_ADMIN);
    EXPECT_TRUE(m.Kasutaja().EESNIMI.isEmpty());
    EXPECT_TRUE(m.Kasutaja().KAS_KOOD.isEmpty());
    // Only the name that was tried remains, in upper case, while the fields read from the database
    // are empty.
    EXPECT_EQ(m.Kasutaja().UserName, QStringLiteral("TUNDMATU"));
}

TEST_F(LoginTest, UserWithARoleButNoUserRowIsUnknown) {
    // Gives the name a database role but adds no user row, so the missing row alone has to lead to
    // the refusal.
    execAsOwner(sysCentral, {QStringLiteral("GRANT ACCOUNTANT TO ILMAREATA")});
    dm = std::make_unique<TdmMainData>();
    EXPECT_EQ(dm->Login(QStringLiteral("ilmareata"), {}, {}), LoginResult::UnknownUser);
    EXPECT_FALSE(dm->isLoggedIn());
}

// Without the administrator role the login goes on to the accountant role.
TEST_F(LoginTest, AccountantLogsInUnderTheSecondRole) {
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    TdmMainData& m = login(QStringLiteral("Pille"));
    EXPECT_EQ(m.Kasutaja().LoginRole, QStringLiteral("ACCOUNTANT"));
    EXPECT_EQ(m.Kasutaja().UserName, QStringLiteral("PILLE"));
    EXPECT_FALSE(m.Kasutaja().IS_ADMIN);
}

// A reader granted only the read-only role logs in under it, the last role tried.
TEST_F(LoginTest, ReaderLogsInUnderTheReadOnlyRole) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("LUGEJA"), QStringLiteral("ACCOUNTANT"), 1);
    TdmMainData& m = login(QStringLiteral("lugeja1"));
    EXPECT_EQ(m.Kasutaja().LoginRole, QStringLiteral("LUGEJA"));
    // Pins LUGEJA to the end of the list. A role placed after it would be tried later still.
    EXPECT_EQ(m.LoginRoles.constLast(), QStringLiteral("LUGEJA"));
}

TEST_F(LoginTest, TechnicalRoleIsTriedOnlyWhenConfigured) {
    addUser(QStringLiteral("LAOMEES"), QStringLiteral("SISSELOGIJA"), QStringLiteral("ACCOUNTANT"));
    dm = std::make_unique<TdmMainData>();
    EXPECT_EQ(dm->Login(QStringLiteral("laomees"), {}, {}), LoginResult::UnknownUser);
    // The role list may be changed between two logins of one object, and the refused attempt
    // before it does not stand in the way of the next.
    dm->LoginRoles << QStringLiteral("SISSELOGIJA");
    EXPECT_EQ(dm->Login(QStringLiteral("laomees"), {}, {}), LoginResult::Ok);
    EXPECT_EQ(dm->Kasutaja().LoginRole, QStringLiteral("SISSELOGIJA"));
}

TEST_F(LoginTest, TheSmtpPasswordIsUnscrambledWithTheEmailAddress) {
    const QString key = QStringLiteral("mari.maasikas@demo.example");
    // The õ takes two bytes in UTF-8, so the password has 9 characters but 10 bytes. Scrambling
    // has to work on bytes for it to survive.
    const QByteArray clear = QByteArrayLiteral("salaSõna1");
    QByteArray scrambled = clear;
    const QByteArray k = key.toUtf8();
    // Each byte is combined by XOR with the key byte at the same place, and the key repeats when
    // it runs out. Here 's' (0x73) with 'm' (0x6d) gives 0x1e, and the same step with 'm' gives
    // 's' back. The key has 26 bytes, so these 10 never reach its end.
    for (int i = 0; i < scrambled.size(); ++i)
        scrambled[i] = char(scrambled[i] ^ k[i % k.size()]);
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET SMTP_AUTH = 1, SMTP_SERVER = 'smtp.demo.example', "
                                "SMTP_AUTH_PW_HASH = :H WHERE KASUTAJA = 'DEMO'")},
                {{QStringLiteral("H"), QString::fromLatin1(scrambled.toHex())}});
    TdmMainData& m = login();
    EXPECT_TRUE(m.Kasutaja().SMTP_AUTH);
    EXPECT_EQ(m.Kasutaja().SMTP_SERVER, QStringLiteral("smtp.demo.example"));
    // The test does not hand the key to the login. The login has to take it from the user's own
    // e-mail address for the password to come out right.
    EXPECT_EQ(m.Kasutaja().SmtpPassword, QString::fromUtf8(clear));
    // Text that is not hexadecimal gives an empty result instead of an error.
    EXPECT_EQ(TdmMainData::UnscrambleLoginText(QStringLiteral("not hex"), key), QString());
}

TEST_F(LoginTest, DatabaseNamesGoThroughTheEncoderOnlyWhenSwitchedOn) {
    dm = std::make_unique<TdmMainData>();
    // This encoder marks its output with '#' and '|', so each result shows whether it was called
    // and with which server.
    dm->setDbNameEncoder([](const QString& path, const QString& server) -> QString {
        return QStringLiteral("#") + server + u'|' + path;
    });
    // The last argument is the switch. With 0 the plain "server:path" form is expected although an
    // encoder is set.
    writeIni(QStringLiteral("x.fdb"), folder.path(), QStringLiteral("db.example/3051"), 0);
    EXPECT_EQ(dm->makeDbConnectionName(QStringLiteral("db.example/3051"), QStringLiteral("/data/a.fdb")),
              QStringLiteral("db.example/3051:/data/a.fdb"));
    // Without a server the path stands alone, with no colon in front.
    EXPECT_EQ(dm->makeDbConnectionName(QString(), QStringLiteral("/data/a.fdb")),
              QStringLiteral("/data/a.fdb"));
    writeIni(QStringLiteral("x.fdb"), folder.path(), QStringLiteral("db.example/3051"), 1);
    // The server is not passed in here; it comes from the settings written just above, after the
    // object was made.
    EXPECT_EQ(dm->GetEncodedDbName(QStringLiteral("/data/a.fdb")),
              QStringLiteral("#db.example/3051|/data/a.fdb"));
    dm->setDbNameEncoder({});
    // The switch is still on, but without an encoder the path comes back as given, with no server
    // added.
    EXPECT_EQ(dm->GetEncodedDbName(QStringLiteral("/data/a.fdb")), QStringLiteral("/data/a.fdb"));
}

TEST_F(LoginTest, RelativeCentralDatabaseIsFoundInTheDataFolder) {
    // Only a file name is given, so the login has to complete it with the data folder before it
    // can connect.
    writeIni(QStringLiteral("central.fdb"), folder.path(), {});
    login();
    EXPECT_EQ(dm->dbMainDataParams.database, folder.file(QStringLiteral("central.fdb")));
}

TEST_F(LoginTest, UserNamesAreCachedByCode) {
    TdmMainData& m = login();
    EXPECT_EQ(m.GetKasutajaNimi(QStringLiteral("DEMO")), QStringLiteral("Mari Maasikas"));
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KASUTAJAD SET EESNIMI = 'Muudetud' WHERE KAS_KOOD = 'DEMO'")});
    // The row now says Muudetud, but the earlier answer is kept. A changed name does not show in
    // an object that has already looked it up.
    EXPECT_EQ(m.GetKasutajaNimi(QStringLiteral("DEMO")), QStringLiteral("Mari Maasikas"));
    EXPECT_EQ(m.GetKasutajaNimi(QStringLiteral("POLE")), QString());
}

} // namespace

namespace {

// A server that is not there is a technical failure (1) with the cause kept
// for the log, not an exception out of the login.
TEST_F(LoginTest, ServerThatIsDownAnswersOneAndKeepsTheCause) {
    // Port 0 lets the system choose a free port. Closing the server again leaves a port where
    // nothing listens, so connecting fails. The number is read before close(), because a closed
    // server reports 0.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString server = QStringLiteral("127.0.0.1/%1").arg(probe.serverPort());
    probe.close();
    writeIni(QStringLiteral("/tmp/none.fdb"), folder.path(), server, 0);
    dm = std::make_unique<TdmMainData>();
    EXPECT_EQ(dm->Login(QStringLiteral("demo"), QStringLiteral("x"), {}), LoginResult::TechnicalError);
    EXPECT_FALSE(dm->isLoggedIn());
    EXPECT_FALSE(dm->lastLoginError().isEmpty());
}

} // namespace
