/*
 * Stages update files beside their targets, verifies them and swaps them in. writeStagedUpdate
 * leaves an .upd and an .upd.sig, findStagedUpdates reads the pair back, and verifyStagedUpdate
 * rebuilds the signed message from the name, the version and the content on disk. What passes
 * between these steps lives in the folder, not in memory. replaceWithBackup checks neither
 * signature nor version, so a caller must have done both before it; restoreBackup depends on the
 * .bak it leaves.
 */
#include "core/maindata/updater_package.h"

#include "core/maindata/signature.h"
#include "core/util/file_writer.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace zq::util;

namespace zq::maindata {

namespace {

// Line prefixes of the .upd.sig text, shared by writeStagedUpdate and readSigFile; changing one
// makes files already staged unreadable.
const QString kSigVersion = QStringLiteral("version=");
const QString kSigSignature = QStringLiteral("signature=");

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A copy made whole before it takes the name: the backup of a program file
// and its restoring are as safe as the update itself. The target keeps its
// own permissions (a restored program stays executable).
void copyWhole(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw EZQError(_("Faili '%1' ei saa lugeda").arg(Native(from)), in.errorString());
    const QByteArray bytes = in.readAll();
    // readAll returns the bytes it got even when reading fails midway, so without this check a
    // truncated copy could replace a good file.
    if (in.error() != QFileDevice::NoError)
        throw EZQError(_("Faili '%1' ei saa lugeda").arg(Native(from)), in.errorString());
    zq::util::writeFileAtomically(to, bytes);
}

// Fills version and signature from the .upd.sig. A missing file or line leaves the field empty,
// unknown lines are skipped, and a repeated line overrides the earlier one.
void readSigFile(StagedUpdate& update) {
    QFile file(update.sigPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(kSigVersion))
            update.version = line.mid(kSigVersion.size()).trimmed();
        else if (line.startsWith(kSigSignature))
            update.signature = QByteArray::fromBase64(line.mid(kSigSignature.size()).trimmed().toLatin1());
    }
}

} // namespace

std::optional<QList<quint64>> parseVersion(const QString& version) {
    const QString v = version.trimmed();
    if (v.isEmpty())
        return std::nullopt;
    QList<quint64> parts;
    for (const QString& part : v.split(u'.')) {
        // Eighteen digits always fit in quint64, so toULongLong below cannot overflow. The
        // empty-part test rejects "1..2" and "1.2.".
        if (part.isEmpty() || part.size() > 18)
            return std::nullopt;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        parts << part.toULongLong();
    }
    return parts;
}

std::optional<int> compareVersions(const QString& a, const QString& b) {
    const auto pa = parseVersion(a);
    const auto pb = parseVersion(b);
    if (!pa || !pb)
        return std::nullopt;
    const qsizetype n = std::max(pa->size(), pb->size());
    for (qsizetype i = 0; i < n; ++i) {
        // Numeric comparison puts "1.10" above "1.9" (10 > 9), where comparing text would not. The
        // shorter version is padded with zeros.
        const quint64 x = i < pa->size() ? pa->at(i) : 0;
        const quint64 y = i < pb->size() ? pb->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// Signing and checking must build identical bytes. The version goes in as trimmed text, so "1.2"
// and "1.2.0" need different signatures although compareVersions calls them equal.
QByteArray updateSignedMessage(const QString& fileName, const QString& version, const QByteArray& content) {
    const QString v = version.trimmed();
    if (!parseVersion(v))
        throw ESignatureError(
            _("Faili '%1' versiooni tähistus '%2' ei ole punktidega eraldatud arvud, faili allkirja ei saa "
              "kontrollida. Faili ei paigaldata.")
                .arg(fileName, version));
    // parseVersion has let through only ASCII digits and dots, so toLatin1 loses nothing.
    return framedSignedMessage(QByteArrayLiteral("zq-update-file-v2"),
                               {fileName.toUtf8(), v.toLatin1(), content});
}

UpdateSettings readUpdateSettings(const TCustomUtf8IniFile& ini, const QString& programDir) {
    const QString main = QStringLiteral("Main");
    UpdateSettings s;
    s.publicKeyPem =
        publicKeyFromSetting(ini.ReadString(main, QStringLiteral("UpdatePublicKey"), {}), programDir);
    // A missing setting reads as 0, so downgrades stay refused unless a positive number is set.
    s.allowDowngrade = ini.ReadInteger(main, QStringLiteral("AllowUpdateDowngrade"), 0) > 0;
    return s;
}

void writeStagedUpdate(const QString& targetPath, const QString& version, const QByteArray& content,
                       const QByteArray& signature) {
    StagedUpdate u;
    u.targetPath = targetPath;
    // Each write is atomic, but the pair is not: a stop between them leaves new content without
    // its own signature file, which verification has to catch.
    zq::util::writeFileAtomically(u.updPath(), content);
    const QByteArray sig = (kSigVersion + version.trimmed() + u'\n').toUtf8() + kSigSignature.toUtf8() +
                           signature.toBase64() + '\n';
    zq::util::writeFileAtomically(u.sigPath(), sig);
}

std::vector<StagedUpdate> findStagedUpdates(const QString& folder) {
    std::vector<StagedUpdate> result;
    const QDir dir(folder);
    // The pattern must match the whole name, so "app.upd.sig" is not listed as an update of its
    // own.
    const QStringList names = dir.entryList({QStringLiteral("*.upd")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        StagedUpdate u;
        // Drops the four characters of ".upd": "app.exe.upd" gives "app.exe", the name that the
        // signature has to cover.
        u.fileName = name.chopped(4);
        u.targetPath = dir.filePath(u.fileName);
        readSigFile(u);
        result.push_back(u);
    }
    return result;
}

void verifyStagedUpdate(const StagedUpdate& update, const QByteArray& publicKeyPem) {
    QFile file(update.updPath());
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(_("Faili '%1' ei saa lugeda").arg(Native(update.updPath())), file.errorString());
    const QByteArray content = file.readAll();
    const QString what =
        update.version.isEmpty() ? update.fileName : update.fileName + QStringLiteral(" ") + update.version;
    requireValidSignature(updateSignedMessage(update.fileName, update.version, content), update.signature,
                          publicKeyPem, what);
}

void checkNotDowngrade(const QString& fileName, const QString& newVersion, const QString& installed,
                       bool allowDowngrade) {
    // Tested first so that an empty comparison below can only mean an unreadable installed
    // version, which is let through. With "1.10" installed, "1.9" compares as -1 and is refused;
    // an equal version passes.
    if (!parseVersion(newVersion))
        throw EZQError(_("Faili '%1' uue versiooni '%2' tähistus on vigane").arg(fileName, newVersion));
    const std::optional<int> cmp = compareVersions(newVersion, installed);
    if (cmp && *cmp < 0 && !allowDowngrade)
        throw EZQError(
            _("Faili '%1' versioon %2 on vanem kui kasutusel olev %3. Vanemat versiooni ei paigaldata.")
                .arg(fileName, newVersion, installed));
}

void replaceWithBackup(const QString& stagedPath, const QString& targetPath) {
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    if (QFileInfo::exists(targetPath)) {
        // Owner write is added even when the old file was read-only, so the installed file stays
        // writable for its owner.
        permissions = QFile::permissions(targetPath) | QFile::WriteOwner;
        // The backup comes before any change to the target; if copying fails, the exception leaves
        // the old file in place. A first installation has no old file and makes no .bak.
        copyWhole(targetPath, targetPath + QStringLiteral(".bak"));
    }
    // Permissions are set before the rename, so the target name never shows the new file with the
    // wrong ones.
    if (!QFile::setPermissions(stagedPath, permissions))
        throw EZQError(_("Faili '%1' õigusi ei saa määrata").arg(Native(stagedPath)));
    // rename() replaces an existing target in one step (QFile::rename refuses to).
    if (std::rename(QFile::encodeName(stagedPath).constData(), QFile::encodeName(targetPath).constData()) !=
        0)
        throw EZQError(_("Faili '%1' ei saa asendada").arg(Native(targetPath)),
                       QString::fromLocal8Bit(std::strerror(errno)));
}

void restoreBackup(const QString& targetPath) {
    const QString backup = targetPath + QStringLiteral(".bak");
    if (!QFileInfo::exists(backup))
        throw EZQError(_("Faili '%1' ei saa varukoopiast taastada").arg(Native(targetPath)));
    try {
        // Copies instead of renaming, so the .bak remains and a failed restore can be tried again.
        copyWhole(backup, targetPath);
    } catch (const EZQError& e) {
        throw EZQError(_("Faili '%1' ei saa varukoopiast taastada").arg(Native(targetPath)), e.message());
    }
}

} // namespace zq::maindata
