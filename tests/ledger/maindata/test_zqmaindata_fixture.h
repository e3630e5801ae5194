#pragma once

#include "core/maindata/signature.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QDir>
#include <QFile>
#include <functional>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace zq::test {

// A publisher key pair made for one test: private and public key in PEM.
struct TestKeyPair {
    QByteArray privatePem, publicPem;
};

inline TestKeyPair makeEd25519Key() {
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (!ctx || EVP_PKEY_keygen_init(ctx) <= 0 || EVP_PKEY_keygen(ctx, &key) <= 0)
        throw std::runtime_error("Ed25519 key generation failed");
    EVP_PKEY_CTX_free(ctx);
    auto pem = [key](bool priv) {
        BIO* bio = BIO_new(BIO_s_mem());
        if (priv)
            PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
        else
            PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        QByteArray out(data, int(n));
        BIO_free(bio);
        return out;
    };
    TestKeyPair pair{pem(true), pem(false)};
    EVP_PKEY_free(key);
    return pair;
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The test plug-in's call counters for one test (see test_zqmaindata_plugin.cpp).
struct PluginCounters {
    explicit PluginCounters(const QString& = {}) {
        qputenv("ZQ_TEST_FIRLINK_COUNTERS", QByteArray::number(quintptr(counters)));
    }
    ~PluginCounters() { qunsetenv("ZQ_TEST_FIRLINK_COUNTERS"); }
    PluginCounters(const PluginCounters&) = delete;
    PluginCounters& operator=(const PluginCounters&) = delete;
    int startups() const { return counters[0]; }
    int cleanups() const { return counters[1]; }
    int finds() const { return counters[2]; }
    int lastKind() const { return counters[3]; }
    int cleanupContext() const { return counters[4]; }
    std::int32_t counters[5] = {};
};

// How a test plug-in is installed: signed for its company and file name, not
// signed, changed after signing, signed with a key that is not pinned, or
// signed as another company's plug-in.
enum class PluginSigning { Signed, Unsigned, Tampered, OtherKey, OtherCompany };

// Copies a built test plug-in to <folder>/<code>_firlink.so with its
// signature file.
inline QString installPlugin(const QString& folder, const QString& code, const QString& builtLibrary,
                             const TestKeyPair& key, PluginSigning signing) {
    const QString name = code + QStringLiteral("_firlink.so");
    const QString target = QDir(folder).filePath(name);
    QByteArray content = ReadAll(builtLibrary);
    if (signing != PluginSigning::Unsigned) {
        const QByteArray signer =
            signing == PluginSigning::OtherKey ? makeEd25519Key().privatePem : key.privatePem;
        const QByteArray message = signing == PluginSigning::OtherCompany
                                       ? zq::maindata::companyPluginSignedMessage(
                                             QStringLiteral("ZZ"), QStringLiteral("ZZ_firlink.so"), content)
                                       : zq::maindata::companyPluginSignedMessage(code, name, content);
        writeAll(target + QStringLiteral(".sig"),
                 zq::maindata::detachedSignatureText(zq::maindata::signContent(message, signer)));
    }
    if (signing == PluginSigning::Tampered)
        content.append("x");
    writeAll(target, content);
    return target;
}

// An embedded installation (see MainDataTest) with the finance main data
// module, a publisher key pinned in zqini.ini and a plug-in folder.
// The lookup broker's partner picker for a sub-account, answering as a test
// says (nothing said: none chosen).
class TestAllkontoPartnerPicker : public zq::ledger::TAllkontoPartnerPicker {
public:
    std::function<int(int allkontoNr, const QString& nimi, zq::db::Transaction& tr)> pick;
    int PickPartnerForAllkonto(int allkontoNr, const QString& nimi, zq::db::Transaction& tr) override {
        return pick ? pick(allkontoNr, nimi, tr) : 0;
    }
};

class ZQMainDataTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        key = makeEd25519Key();
        pinKey(key.publicPem);
        pluginDir = folder.file(QStringLiteral("plugins"));
        QDir().mkpath(pluginDir);
    }

    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    zq::ledger::TdmZQMainData& zqLogin(const QString& user = QStringLiteral("demo"),
                                       zq::ledger::TZQProgram program = zq::ledger::TZQProgram::Finance) {
        dm.reset();
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, program, &mainDataHost, &allkontoPicker);
        zq().PluginDir = pluginDir;
        const zq::maindata::LoginResult rc = dm->Login(user, QString(), QString());
        EXPECT_EQ(rc, zq::maindata::LoginResult::Ok)
            << zq::maindata::TdmMainData::GetLoginResultText(rc).toStdString();
        return zq();
    }

    zq::ledger::TdmZQMainData& zqOpenDemo() {
        zqLogin();
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        return zq();
    }

    // Empties the company tables the getters read of their demo rows (and
    // the demo entries that use the accounts), so that a test sees only the
    // rows it inserts itself.
    void emptyCompanyTables() {
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM KANDE_HEAD"), QStringLiteral("DELETE FROM ALLKONTOD"),
                     QStringLiteral("DELETE FROM KONTOPLAAN"), QStringLiteral("DELETE FROM DOK_TYYP"),
                     QStringLiteral("DELETE FROM RES_KORRAS_KUNI")});
    }

    TestKeyPair key;
    // The broker's partner picker the module asks for a sub-account.
    TestAllkontoPartnerPicker allkontoPicker;
    QString pluginDir;
};

} // namespace zq::test
