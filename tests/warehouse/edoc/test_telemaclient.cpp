/*
 * Checks how the binding turns a stored account into a working client and how it reports each way
 * of failing. InitTelemaClient() only reads the account, while PrepareTelemaClient() goes on to
 * start the module, so refusals by the module show up only there. The fake module records its
 * start arguments and calls in fakeTelemaMailbox(), which the tests compare with what
 * storeAccount() stored. The provider fixture replaces the module in code with a library file and
 * a detached signature.
 */
#include "tests/warehouse/edoc/telema_fixture.h"

#include "core/maindata/signature.h"
#include "tests/core/maindata/test_updater_keys.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zq::test;

// The EDI client made from the company's account, over the test's client
// module: in code, or as a provider library that must be signed.

TEST_F(TelemaTest, AnIncompleteAccountGivesNoClient) {
    storeAccount(QString());
    EXPECT_FALSE(binding->InitTelemaClient());
    QString error;
    EXPECT_FALSE(binding->PrepareTelemaClient(&error));
    EXPECT_EQ(error, QStringLiteral("No Telema account"));
    // Without an error pointer the same failure is thrown instead of returned, so a caller has to
    // pick one of the two ways.
    EXPECT_THROW(binding->PrepareTelemaClient(), zq::util::EZQError);
}

TEST_F(TelemaTest, SecretsStoredInClearEarlierAreStillRead) {
    // The last argument leaves both secrets in clear in the row. They must reach the module
    // unchanged, the certificate password as argument 1 and the account password as argument 4.
    storeAccount(QStringLiteral("vana-parool"), "CERT", {}, false);
    QString error;
    ASSERT_TRUE(binding->PrepareTelemaClient(&error)) << error.toStdString();
    EXPECT_EQ(fakeTelemaMailbox().initArgs.value(4).toString(), QStringLiteral("vana-parool"));
    EXPECT_EQ(fakeTelemaMailbox().initArgs.value(1).toString(), QStringLiteral("sert-pw"));
}

TEST_F(TelemaTest, TheAccountIsReadOncePerCompanyUntilEdited) {
    storeAccount();
    ASSERT_TRUE(binding->InitTelemaClient());
    // The row is removed behind the binding's back, so the next true can only come from the
    // account kept by the first call.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_EDI_KONTOD")});
    EXPECT_TRUE(binding->InitTelemaClient());
    // a saved edit makes the next use read the account again
    accountSaved = true;
    EXPECT_TRUE(binding->EditTelemaKonto());
    // False proves a new read: the row is gone, and an account still kept would have given true.
    EXPECT_FALSE(binding->InitTelemaClient());
}

TEST_F(TelemaTest, ACertificateFileIsReadFromTheProgramFolderOnce) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("sert")));
    updater_test::WriteFile(folder.file(QStringLiteral("sert/edi.p12")), "FILE-CERT");
    // With no stored certificate the file name counts. The leading backslash does not make it
    // absolute: "\sert\edi.p12" is resolved under the program folder and finds the sert/edi.p12
    // written above.
    storeAccount(QStringLiteral("salajane"), QByteArray(), QStringLiteral("\\sert\\edi.p12"));
    ASSERT_TRUE(binding->PrepareTelemaClient());
    EXPECT_EQ(fakeTelemaMailbox().initArgs.value(0).toByteArray(), QByteArray("FILE-CERT"));
    // The channel is dropped so that the second preparation starts from a released client. The
    // file is deleted next, so that preparation succeeds only if the certificate was kept from the
    // first read.
    binding->dmTelemaClient()->ReleaseChannel();
    QFile::remove(folder.file(QStringLiteral("sert/edi.p12")));
    ASSERT_TRUE(binding->PrepareTelemaClient());
    EXPECT_EQ(fakeTelemaMailbox().initArgs.value(0).toByteArray(), QByteArray("FILE-CERT"));
}

TEST_F(TelemaTest, AStoredCertificateWinsOverTheFileName) {
    // No puudub.p12 is ever written, so a binding that preferred the name would have nothing to
    // read.
    storeAccount(QStringLiteral("salajane"), "STORED", QStringLiteral("puudub.p12"));
    ASSERT_TRUE(binding->PrepareTelemaClient());
    EXPECT_EQ(fakeTelemaMailbox().initArgs.value(0).toByteArray(), QByteArray("STORED"));
}

TEST_F(TelemaTest, ACertificateNameOutsideTheProgramFolderGivesNoClient) {
    // The name climbs two levels out of the program folder and is refused while the account is
    // read, before the module is involved.
    storeAccount(QStringLiteral("salajane"), QByteArray(), QStringLiteral("../../etc/edi.p12"));
    EXPECT_FALSE(binding->InitTelemaClient());
}

TEST_F(TelemaTest, TheModuleRefusingTheAccountIsAnInitializationError) {
    storeAccount();
    // The fake accepts this password only, and storeAccount() stores another one by default.
    fakeTelemaMailbox().acceptedPassword = QStringLiteral("muu");
    QString error;
    EXPECT_FALSE(binding->PrepareTelemaClient(&error));
    EXPECT_EQ(error, QStringLiteral("Telema initialization errors:\nCertificate or password refused"));
    zq::edoc::TdmTelemaClient& c = *binding->dmTelemaClient();
    EXPECT_EQ(c.GetErrorMessage(), QStringLiteral("Not initialized"));
    // An arbitrary start value: still finding -5 afterwards shows that a failed GetDocuments()
    // leaves the caller's count untouched.
    int count = -5;
    EXPECT_FALSE(c.GetDocuments(QString(), &count));
    EXPECT_EQ(count, -5);
    EXPECT_FALSE(c.MarkDocumentReceived(QStringLiteral("X")));
    EXPECT_FALSE(fakeTelemaMailbox().calls.contains(QStringLiteral("MarkDocumentReceived:X")));
}

// The provider library of the test, installed into a folder as the program
// folder would hold it: loaded only when signed by the pinned publisher.
class TelemaProviderTest : public TelemaTest {
protected:
    // The base fixture's set-up has to run first. The module in code is then unregistered, so that
    // only a library from the provider folder can serve the program id.
    void SetUp() override {
        TelemaTest::SetUp();
        zq::util::TAutomationRegistry::Instance().Unregister(zq::edoc::kTelemaProgId);
    }
    // The registry is shared by the whole process, so the folder is cleared before it disappears
    // with this fixture; a later test would otherwise inherit it.
    void TearDown() override {
        zq::util::TAutomationRegistry::Instance().setProviderFolder(QString());
        TelemaTest::TearDown();
    }
    // Puts the library in place, with its signature beside it as TelemaClient.so.sig when asked,
    // and only then points the registry at the folder. The signed message covers the file name as
    // well as the content.
    void install(bool sign) {
        const QString path = providers.file(QStringLiteral("TelemaClient.so"));
        const QByteArray content = updater_test::ReadFile(QStringLiteral(ZQ_TEST_TELEMA_PROVIDER));
        ASSERT_FALSE(content.isEmpty());
        updater_test::WriteFile(path, content);
        if (sign)
            updater_test::WriteFile(
                path + QStringLiteral(".sig"),
                zq::maindata::detachedSignatureText(zq::maindata::signContent(
                    zq::maindata::automationProviderSignedMessage(QStringLiteral("TelemaClient.so"), content),
                    updater_test::kEdPrivateA)));
        zq::util::TAutomationRegistry::Instance().setProviderFolder(
            providers.path(), zq::maindata::signedAutomationProviderVerifier(updater_test::kEdPublicA));
    }
    TempFolder providers;
};

TEST_F(TelemaProviderTest, AnUnsignedProviderIsRefused) {
    storeAccount();
    install(false);
    QString error;
    EXPECT_FALSE(binding->PrepareTelemaClient(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Telema initialization error:\n"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("TelemaClient.so"))) << error.toStdString();
    // A refused library has a different code from a module that is not registered at all, which
    // gives 0x800401F3 in AModuleNotInstalledNamesItsCode.
    EXPECT_TRUE(error.contains(QStringLiteral("(Error code 0x8007007E)"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Kas Telema klientmoodul on paigaldatud antud arvutisse?")));
}

TEST_F(TelemaProviderTest, ASignedProviderServesTheImport) {
    storeAccount();
    install(true);
    QString errors;
    EXPECT_TRUE(makeImp().ImpordiDokumendid(10, QStringLiteral("Telema import"), &errors))
        << errors.toStdString();
    // The comment on the session shows that the list was really fetched through the library, not
    // just that a client could be made.
    EXPECT_EQ(firma(QStringLiteral("SELECT COMMENTS FROM IMP_SESS WHERE IMP_SESS_ID = :ID"),
                    {{QStringLiteral("ID"), imp->CurrentImpSessId()}})
                  .toString(),
              QStringLiteral("lisatud dokumente: 0"));
}

TEST_F(TelemaTest, AModuleNotInstalledNamesItsCode) {
    storeAccount();
    zq::util::TAutomationRegistry::Instance().Unregister(zq::edoc::kTelemaProgId);
    QString error;
    EXPECT_FALSE(binding->PrepareTelemaClient(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("(Error code 0x800401F3)"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Kas Telema klientmoodul")));
}

// The demo company's own account, of demo values only: it makes a client, so
// "Telema import" is offered, yet nothing is reached until a fetch, and a
// fetch on a computer without the operator's client module says so in
// Estonian.
TEST_F(TelemaTest, TheDemoAccountMakesAClientThatReachesNothingWithoutTheModule) {
    // storeAccount() is not called here: the account already in the demo data must be enough.
    EXPECT_TRUE(binding->InitTelemaClient());
    EXPECT_TRUE(fakeTelemaMailbox().initArgs.isEmpty()) << "opening the company connects nowhere";
    // The account has been read by now, so the failure below comes from starting the module alone.
    zq::util::TAutomationRegistry::Instance().Unregister(zq::edoc::kTelemaProgId);
    QString error;
    EXPECT_FALSE(binding->PrepareTelemaClient(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("Kas Telema klientmoodul on paigaldatud antud arvutisse?")))
        << error.toStdString();
}
