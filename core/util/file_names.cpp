/*
 * Joins, splits and sanitises file names as plain text, taking "\" and "/" alike as separators.
 * Only MakeTempFileName touches the disk. folderPart and lastComponent cut at the same last
 * separator, so together they give back the whole path. A name from outside goes through
 * filePathInFolder, which takes the last component first and then replaces the characters a file
 * name cannot hold.
 */
#include "core/util/file_names.h"

#include "core/util/cp1257.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QDir>
#include <QTemporaryFile>

namespace zq::util {

namespace {

bool isSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

// The folder part of a path: everything before its last separator.
QString folderPart(const QString& path) {
    // lastIndexOf gives -1 when a separator is missing, so the larger index is the last separator
    // of either kind. The separator stays in the result: "a\b/c.txt" gives "a\b/".
    const qsizetype at = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return at < 0 ? QString() : path.left(at + 1);
}

QString lastComponent(const QString& path) {
    const qsizetype at = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(at + 1);
}

} // namespace

QString JoinPath(const QString& folder, const QString& name) {
    QString f = folder.trimmed();
    const QString n = name.trimmed();
    if (f.isEmpty())
        return n;
    if (n.isEmpty())
        return f;
    const bool folderEnds = isSeparator(f.back());
    const bool nameBegins = isSeparator(n.front());
    // With a separator on just one side neither branch runs, and the texts already fit: "a\" and
    // "b" give "a\b".
    if (folderEnds && nameBegins)
        f.chop(1);
    else if (!folderEnds && !nameBegins)
        f.append(u'\\');
    return f + n;
}

bool IsRelativePath(const QString& fileName) {
    const QString folder = folderPart(fileName);
    if (folder.startsWith(u'/'))
        return false;
    if (folder.size() >= 2 && (folder.at(1) == u':' || folder.startsWith(QLatin1String("\\\\"))))
        return false;
    return true;
}

bool MakeTempFileName(const QString& folder, QString& fileName) {
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("_zqXXXXXX.tmp")));
    // The file must outlive this object, since its presence on disk is what keeps the name taken;
    // removing it is left to the caller.
    file.setAutoRemove(false);
    // An empty folder is refused before open(), because QDir would read it as the current
    // directory. On failure fileName keeps its old value.
    if (folder.isEmpty() || !file.open()) {
        getUserDialogs().Error(_("VIGA:") + u' ' + _("Ei saanud ajutise faili nime."));
        return false;
    }
    fileName = file.fileName();
    return true;
}

void MakeValidFileName(QString& text, FileNameChars also, bool throughAnsi) {
    // Runs before the loop so that a "?" put in for a lacking character is replaced there too.
    if (throughAnsi)
        text = decodeCp1257(encodeCp1257(text, '?'));
    const bool punctuation = int(also) & int(FileNameChars::AlsoPunctuation);
    const bool blanks = int(also) & int(FileNameChars::AlsoBlanks);
    static const QString kAlways = QStringLiteral("\\/:*?<>|\"");
    static const QString kPunctuation = QStringLiteral("!;[]{}");
    // Empty text starts as false and stays empty; filePathInFolder relies on that to put in its
    // own "_".
    bool onlyDots = !text.isEmpty();
    for (QChar& c : text) {
        if (c.unicode() < 32 || c.unicode() == 127 || kAlways.contains(c) ||
            (punctuation && kPunctuation.contains(c)) || (blanks && c == u' '))
            c = u'_';
        onlyDots = onlyDots && c == u'.';
    }
    if (onlyDots)
        text.fill(u'_');
}

QString validFileName(const QString& text, FileNameChars also, bool throughAnsi) {
    QString out = text;
    MakeValidFileName(out, also, throughAnsi);
    return out;
}

QString filePathInFolder(const QString& folder, const QString& untrustedName) {
    QString name = lastComponent(untrustedName).trimmed();
    MakeValidFileName(name);
    if (name.isEmpty())
        name = QStringLiteral("_");
    return QDir(folder).filePath(name);
}

void SplitFileNameExt(const QString& path, QString* extension, QString& name) {
    const QString file = lastComponent(path);
    // Only the last dot counts: "a.tar.gz" gives "a.tar" and ".gz", and ".profile" gives an empty
    // name with the extension ".profile".
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0) {
        name = file;
        if (extension)
            extension->clear();
        return;
    }
    name = file.left(dot);
    if (extension)
        *extension = file.mid(dot);
}

} // namespace zq::util
