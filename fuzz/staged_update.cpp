// Update files staged in the program folder (core/maindata/updater_package)
// and the detached signatures of plug-in libraries (core/maindata/signature):
// "<name>.upd" with its ".upd.sig", and "<library>.sig", as the programs and
// the updater find them on disk.
//
// Input: one option byte (bit 0: the ".upd.sig" file exists), the bytes of
// the signature file up to a NUL, then the content of the staged file and
// the library.
// Checks: the folder lists the one staged file under its name; without a
// signature file it has no version and no signature; a read version has no
// line break and no blank at either end; a read version and signature
// written again read back the same; an update or library is accepted only
// with the publisher's own signature over its name, version and content,
// and only with a version of dotted numbers; only the signature error is
// raised.

#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"
#include "fuzz/fuzz_support.h"
#include "tests/core/maindata/test_updater_keys.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zq::maindata;

namespace {

const QString kName = QStringLiteral("kontiva2");
const QString kCompany = QStringLiteral("ZQ");
const QString kLibrary = QStringLiteral("ZQ_firlink.so");

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        zqfuzz::fail("the fuzz folder cannot be written", path);
}

// In memory where the system has it: every staged file is synced to disk
// as it is written.
const QTemporaryDir& folder() {
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/zqfuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/zqfuzz-XXXXXX"));
    return dir;
}

// The staged file as the updater finds it; checks what the listing promises.
StagedUpdate findTheOne(const QString& dir, bool hasSigFile) {
    const std::vector<StagedUpdate> found = findStagedUpdates(dir);
    zqfuzz::check(found.size() == 1, "the staged file is not listed once");
    const StagedUpdate& u = found.front();
    zqfuzz::check(u.fileName == kName && u.targetPath == QDir(dir).filePath(kName),
                  "the staged file is listed under another name", u.targetPath);
    zqfuzz::check(hasSigFile || (u.version.isEmpty() && u.signature.isEmpty()),
                  "a staged file without a signature file has a version or a signature", u.version);
    zqfuzz::check(u.version == u.version.trimmed() && !u.version.contains(u'\n'),
                  "a read version keeps a line break or a blank", u.version);
    return u;
}

void checkStagedUpdate(const QByteArray& sigText, const QByteArray& content, bool hasSigFile) {
    const QString dir = folder().filePath(QStringLiteral("staged"));
    QDir().mkpath(dir);
    const QString target = QDir(dir).filePath(kName);
    writeFile(target + QStringLiteral(".upd"), content);
    QFile::remove(target + QStringLiteral(".upd.sig"));
    if (hasSigFile)
        writeFile(target + QStringLiteral(".upd.sig"), sigText);
    const StagedUpdate u = findTheOne(dir, hasSigFile);

    bool accepted = true;
    try {
        verifyStagedUpdate(u, updater_test::kEdPublicA);
    } catch (const ESignatureError&) {
        accepted = false;
    }
    if (accepted) {
        zqfuzz::check(parseVersion(u.version).has_value(), "an update without a usable version is accepted",
                      u.version);
        zqfuzz::check(u.signature == signContent(updateSignedMessage(kName, u.version, content),
                                                 updater_test::kEdPrivateA),
                      "an update is accepted without the publisher's signature", u.version);
    }

    if (hasSigFile) {
        writeStagedUpdate(target, u.version, content, u.signature);
        const StagedUpdate again = findTheOne(dir, true);
        zqfuzz::check(again.version == u.version && again.signature == u.signature,
                      "a staged update written again reads back otherwise", u.version + u'|' + again.version);
    }
}

void checkLibrary(const QByteArray& sigText, const QByteArray& content) {
    const QString path = folder().filePath(kLibrary);
    writeFile(path, content);
    writeFile(path + QStringLiteral(".sig"), sigText);
    const QByteArray message = companyPluginSignedMessage(kCompany, kLibrary, content);
    const QString refusal = librarySignatureRefusal(message, path, updater_test::kEdPublicA);
    if (refusal.isEmpty())
        zqfuzz::check(readDetachedSignature(path) == signContent(message, updater_test::kEdPrivateA),
                      "a library is loaded without the publisher's signature");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const bool hasSigFile = input.takeFlag();
    const QByteArray sigText = input.takeUntil('\0');
    const QByteArray content = input.rest();
    checkStagedUpdate(sigText, content, hasSigFile);
    checkLibrary(sigText, content);
    return 0;
}
