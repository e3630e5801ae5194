#pragma once

#include "core/util/error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace zq::util {
class TCustomUtf8IniFile;
}

// What the program and the separate updater program `zqupdater` share: the
// version rule, the signed form of an update, the files staged in the program
// folder, and the replacement of a program file.

namespace zq::maindata {

// "1.10.2" as numbers; nullopt for an empty text or a part that is not a
// non-negative number.
std::optional<QList<quint64>> parseVersion(const QString& version);
// <0, 0, >0 as a is older, the same as, or newer than b, comparing dotted
// numbers part by part; a missing part counts as 0 ("1.2" equals "1.2.0").
// nullopt when either text is no version.
std::optional<int> compareVersions(const QString& a, const QString& b);

// What a publisher signs for one update: the file's name and version (trimmed)
// together with its content, framed by framedSignedMessage, so that a signed
// file cannot be offered under another name or as another version (an old
// signed file relabelled as new). A version that is not dotted numbers raises
// ESignatureError: it could never be checked against the installed one.
QByteArray updateSignedMessage(const QString& fileName, const QString& version, const QByteArray& content);

// The settings of zqini.ini section "Main" that the update needs.
struct UpdateSettings {
    // The publisher key pinned for this installation ("UpdatePublicKey": the PEM,
    // or the name of a PEM file relative to the program folder).
    QByteArray publicKeyPem;
    // "AllowUpdateDowngrade" = 1 lets an older version replace a newer one.
    bool allowDowngrade = false;
};
UpdateSettings readUpdateSettings(const zq::util::TCustomUtf8IniFile& ini, const QString& programDir);

// A file waiting in the program folder: "<name>.upd" with the new content and
// "<name>.upd.sig" with its version and signature.
struct StagedUpdate {
    QString targetPath; // the file it replaces
    QString fileName;   // base name of the target
    QString version;
    QByteArray signature;
    QString updPath() const { return targetPath + QStringLiteral(".upd"); }
    QString sigPath() const { return targetPath + QStringLiteral(".upd.sig"); }
};

// Writes both files (each through a temporary file, so that a half-written
// update is never seen). Raises EZQError when they cannot be written.
void writeStagedUpdate(const QString& targetPath, const QString& version, const QByteArray& content,
                       const QByteArray& signature);
// Every "*.upd" of the folder with its ".upd.sig"; a ".upd" without a readable
// ".upd.sig" is listed with an empty version and signature, so that the check
// refuses it.
std::vector<StagedUpdate> findStagedUpdates(const QString& folder);
// Raises ESignatureError unless the staged content is signed by the key for
// its name and version.
void verifyStagedUpdate(const StagedUpdate& update, const QByteArray& publicKeyPem);

// The downgrade rule: an older version than `installed` raises EZQError
// unless allowed. An unknown installed version allows everything that parses.
void checkNotDowngrade(const QString& fileName, const QString& newVersion, const QString& installed,
                       bool allowDowngrade);

// Replaces target by the staged file in one rename (the target is the old or
// the new file at every moment), after copying the old file to
// "<target>.bak". The new file gets the old file's permissions (a new file:
// readable and executable by all, writable by the owner). Raises EZQError.
void replaceWithBackup(const QString& stagedPath, const QString& targetPath);
// Puts "<target>.bak" back over the target.
void restoreBackup(const QString& targetPath);

} // namespace zq::maindata
