/*
 * Checks that a signature made for one library, name and purpose is accepted for just that one.
 * The parameterized part installs a real provider library with a varied signature, hands the
 * registry a verifier and tries to create an object from it. The other tests call the message
 * builders and the verifier directly: a builder ties the content to its name and use, signContent
 * signs the result, and the verifier must rebuild the same message. The provider registry is
 * shared by the process, so its folder is reset after each parameterized case.
 */
#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"

#include "core/util/automation.h"
#include "tests/core/maindata/test_updater_keys.h"
#include "tests/support/db_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zq::util;
using namespace zq::maindata;

// Automation provider libraries under the publisher-signature check that the
// programs configure: the test provider ZqTest.so, built beside the tests,
// copied into a folder and signed there.

namespace {

using namespace updater_test;

// Each value changes one thing against Signed: the .sig file is left out, the content is altered,
// or the signature is made over another name, with another key or without the name.
enum class ProviderSigning { Signed, Unsigned, Tampered, OtherName, OtherKey, PlainContent };

struct ProviderCase {
    const char* name;
    ProviderSigning signing;
    bool loads;
};

const ProviderCase kProviderCases[] = {
    {"signed for its name", ProviderSigning::Signed, true},
    {"no signature file", ProviderSigning::Unsigned, false},
    {"changed after signing", ProviderSigning::Tampered, false},
    {"signed for another name", ProviderSigning::OtherName, false},
    {"signed with a key not pinned", ProviderSigning::OtherKey, false},
    {"the content alone signed", ProviderSigning::PlainContent, false},
};

class SignedProvider : public ::testing::TestWithParam<ProviderCase> {
protected:
    // The registry is a singleton and would otherwise keep pointing at this case's temporary
    // folder after it is gone.
    void TearDown() override { TAutomationRegistry::Instance().setProviderFolder(QString()); }

    // Writes the library and its .sig file as the case asks. The message is built from the content
    // as it is before tampering, so the order of the steps below matters.
    void Install(ProviderSigning signing) {
        const QString path = folder.file(QStringLiteral("ZqTest.so"));
        QByteArray content = ReadFile(QStringLiteral(ZQ_TEST_AUTOMATION_PROVIDER));
        ASSERT_FALSE(content.isEmpty());
        QByteArray message = automationProviderSignedMessage(QStringLiteral("ZqTest.so"), content);
        if (signing == ProviderSigning::OtherName)
            message = automationProviderSignedMessage(QStringLiteral("Muu.so"), content);
        if (signing == ProviderSigning::PlainContent)
            message = content;
        const QByteArray& key = signing == ProviderSigning::OtherKey ? kEdPrivateB : kEdPrivateA;
        if (signing != ProviderSigning::Unsigned)
            WriteFile(path + QStringLiteral(".sig"), detachedSignatureText(signContent(message, key)));
        // One zero byte is added after signing, so the file on disk no longer matches the signed
        // message although the signature itself is intact.
        if (signing == ProviderSigning::Tampered)
            content.append('\0');
        WriteFile(path, content);
    }

    zq::test::TempFolder folder;
};

TEST_P(SignedProvider, LoadsOnlyWhenSignedForItsName) {
    const ProviderCase& c = GetParam();
    Install(c.signing);
    // The verifier pins public key A, so a signature made with private key B is sound in itself
    // but still refused.
    TAutomationRegistry::Instance().setProviderFolder(folder.path(),
                                                      signedAutomationProviderVerifier(kEdPublicA));
    try {
        const TAutomationObject counter = createAutomationObject(QStringLiteral("ZqTest.Counter"));
        // Reached only when the object was created; a refused library throws in the line above and
        // lands in the handler, where the expectation is reversed.
        EXPECT_TRUE(c.loads) << c.name << ": loaded";
        EXPECT_EQ(counter.Call(QStringLiteral("Add"), {2, 3}).toInt(), 5);
    } catch (const EAutomationError& e) {
        EXPECT_FALSE(c.loads) << c.name << ": " << e.what();
        // A refused library is reported as a missing module, and the message still has to name the
        // file and say that it is not loaded.
        EXPECT_EQ(e.code(), AutomationCode::ModuleNotFound) << c.name;
        EXPECT_TRUE(e.message().contains(QStringLiteral("ZqTest.so"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Faili ei laadita"))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Automation, SignedProvider, ::testing::ValuesIn(kProviderCases));

TEST(SignedLibrary, NoPinnedKeyRefusesASignedProvider) {
    zq::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("ZqTest.so"));
    const QByteArray content = ReadFile(QStringLiteral(ZQ_TEST_AUTOMATION_PROVIDER));
    WriteFile(path, content);
    WriteFile(path + QStringLiteral(".sig"),
              detachedSignatureText(signContent(
                  automationProviderSignedMessage(QStringLiteral("ZqTest.so"), content), kEdPrivateA)));
    // An empty key gives a verifier that refuses, not one that lets everything through. A verifier
    // answers with the reason for refusal, and an empty string means accepted.
    const TAutomationProviderVerifier check = signedAutomationProviderVerifier(QByteArray());
    EXPECT_TRUE(check(path, content).contains(QStringLiteral("avalik võti")))
        << check(path, content).toStdString();
    EXPECT_TRUE(signedAutomationProviderVerifier(kEdPublicA)(path, content).isEmpty());
}

// Signatures for one use never pass for another, even over the same bytes
// and file name.
TEST(SignedLibrary, UsesAreKeptApart) {
    const QByteArray content("library bytes");
    const QString name = QStringLiteral("AB_firlink.so");
    const QByteArray messages[] = {
        companyPluginSignedMessage(QStringLiteral("AB"), name, content),
        companyPluginSignedMessage(QStringLiteral("CD"), name, content),
        companyPluginSignedMessage(QStringLiteral("AB"), QStringLiteral("AB_firlink.so.1"), content),
        automationProviderSignedMessage(name, content),
        updateSignedMessage(name, QStringLiteral("1.0"), content),
        content,
    };
    // Six messages give 36 pairs. The loops run over the same array by reference, so equal
    // addresses mean the same message, and only those six pairs may verify.
    for (const QByteArray& a : messages) {
        const QByteArray sig = signContent(a, kEdPrivateA);
        for (const QByteArray& b : messages)
            EXPECT_EQ(verifyFileSignature(b, sig, kEdPublicA) == SignatureCheck::Valid, &a == &b);
    }
    // the company code is taken trimmed, as the company's stored code is padded
    EXPECT_EQ(companyPluginSignedMessage(QStringLiteral("AB "), name, content), messages[0]);
}

TEST(SignedLibrary, DetachedSignatureFileRoundTrips) {
    zq::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("X.so"));
    // A library without a .sig file reads as an empty signature, not as an error.
    EXPECT_TRUE(readDetachedSignature(path).isEmpty());
    // The bytes 0x01, 0x02 and 0xff are not plain text, so the file form has to encode them; the
    // length 13 is three such bytes and ten characters.
    const QByteArray sig("\x01\x02\xff signature", 13);
    // The reader has to skip the comment line and decode the rest.
    WriteFile(path + QStringLiteral(".sig"), "# comment\n" + detachedSignatureText(sig));
    EXPECT_EQ(readDetachedSignature(path), sig);
}

} // namespace
