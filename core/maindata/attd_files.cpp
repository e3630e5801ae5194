/*
 * Judges files by their last extension, turns stored names into names usable on disk, and manages
 * the private folder that opened files are written to. For a stored name, pathFor has the folder
 * made on first use, cleans the name and then looks for a free one. The folder and the list of
 * remembered paths are the only state; Clear empties both, and the destructor calls it. After
 * Clear the object can be used again, with a new folder.
 */
#include "core/maindata/attd_files.h"

#include "core/util/error.h"
#include "core/util/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace zq::util;

namespace zq::maindata {

namespace {

// The folders are cut off first, otherwise a dot in one would count: "C:\tmp.d\note" has no
// extension. A name ending in a dot gives an empty one as well.
QString lastExtension(const QString& fileName) {
    const QString base = fileName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return base.mid(dot + 1).toLower();
}

bool isDeviceName(const QString& name) {
    static const QSet<QString> devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                          QStringLiteral("NUL"), QStringLiteral("CLOCK$")};
    // Only the part before the first dot counts, so "con.tar.gz" is a device name too.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (devices.contains(stem))
        return true;
    // Exactly four characters with a digit at the end: COM1 and LPT9 match, COM10 does not.
    return stem.size() == 4 &&
           (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           stem.at(3).isDigit();
}

// The folder is the user's own and nobody else may enter it.
bool isPrivateFolder(const QString& path) {
    // lstat does not follow links, so a symbolic link to a folder fails the S_ISDIR test.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // 077 covers all rights of group and others: mode 0700 passes, while 0750 leaves 050 and is
    // refused.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

void trimDotsAndBlanks(QString& name) {
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
}

// At most kMaxLength UTF-16 units, cut by whole characters (never between the
// two halves of a surrogate pair), keeping a short extension; then trimmed,
// so the cut cannot leave a dot or a blank at the end.
QString fitted(QString name) {
    constexpr int kMaxLength = 120;
    if (name.size() > kMaxLength) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // The extension is kept only if it has at most 16 characters with its dot; a longer one is
        // cut like the rest. A name of 130 ending in ".pdf" keeps 116 characters plus 4, which
        // makes 120.
        const QString ext = dot > 0 && name.size() - dot <= 16 ? name.mid(dot) : QString();
        qsizetype keep = kMaxLength - ext.size();
        if (name.at(keep - 1).isHighSurrogate())
            --keep;
        name = name.left(keep) + ext;
    }
    trimDotsAndBlanks(name);
    return name;
}

} // namespace

bool IsAllowedAttachmentFile(const QString& fileName) {
    static const QSet<QString> refused = {QStringLiteral("exe"), QStringLiteral("bat"), QStringLiteral("com"),
                                          QStringLiteral("sh"),  QStringLiteral("dll"), QStringLiteral("ocx"),
                                          QStringLiteral("vba"), QStringLiteral("vbs"), QStringLiteral("php"),
                                          QStringLiteral("js"),  QStringLiteral("sys"), QStringLiteral("tlb"),
                                          QStringLiteral("msi"), QStringLiteral("bin"), QStringLiteral("drv"),
                                          QStringLiteral("cpl"), QStringLiteral("inf")};
    const QString ext = lastExtension(fileName);
    return !ext.isEmpty() && !refused.contains(ext);
}

bool isKnownDocumentKind(const QString& fileName) {
    static const QSet<QString> documents = {
        QStringLiteral("pdf"),  QStringLiteral("txt"),   QStringLiteral("csv"),  QStringLiteral("xml"),
        QStringLiteral("png"),  QStringLiteral("jpg"),   QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("bmp"),  QStringLiteral("tif"),   QStringLiteral("tiff"), QStringLiteral("webp"),
        QStringLiteral("doc"),  QStringLiteral("docx"),  QStringLiteral("xls"),  QStringLiteral("xlsx"),
        QStringLiteral("odt"),  QStringLiteral("ods"),   QStringLiteral("rtf"),  QStringLiteral("ddoc"),
        QStringLiteral("bdoc"), QStringLiteral("asice"), QStringLiteral("edoc"), QStringLiteral("eml"),
        QStringLiteral("msg"),  QStringLiteral("zip")};
    return documents.contains(lastExtension(fileName));
}

QString SafeAttachmentFileName(const QString& storedName) {
    // The last path element without leading or trailing dots and blanks (no
    // hidden file, no "." or ".."), with the characters no file name takes
    // made "_".
    QString clean = storedName.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    // Both ends are trimmed before the replacement, while the blanks and dots are still as stored;
    // fitted trims again after its cut. For example "C:\docs\con.txt" becomes "con.txt" and then
    // "_con.txt", and "a/b/" leaves nothing and ends as "manus".
    trimDotsAndBlanks(clean);
    zq::util::MakeValidFileName(clean);
    clean = fitted(clean);
    // The "_" in front makes the name longer: fitted again (it cannot make a
    // device name of one that starts with "_").
    if (isDeviceName(clean))
        clean = fitted(QLatin1Char('_') + clean);
    return clean.isEmpty() ? QStringLiteral("manus") : clean;
}

// Only looks and reserves nothing, so the writer must itself refuse to replace a file that has
// appeared meanwhile.
QString GetFreeFileName(const QString& path) {
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo fi(path);
    // The number goes before the last extension only: "a.tar.gz" becomes "a.tar(1).gz".
    const QString base = fi.completeBaseName();
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    for (int i = 1; i <= 100; ++i) {
        const QString candidate = fi.dir().filePath(QStringLiteral("%1(%2)%3").arg(base).arg(i).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString attachmentMimeType(const QString& filePath) {
    static const QMimeDatabase db;
    return db.mimeTypeForFile(filePath).name();
}

TAttdFileOpener::~TAttdFileOpener() = default;

// Constructor and destructor are defined here because the header only declares QTemporaryDir, and
// unique_ptr needs the complete type to delete it.
TAttdTempFolder::TAttdTempFolder() = default;

TAttdTempFolder::~TAttdTempFolder() {
    Clear();
}

QString TAttdTempFolder::privateRoot() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unsuitable runtime folder is not an error; the folder under the system's temporary one is
    // used instead.
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    const QString root = QDir::temp().filePath(QStringLiteral("zq-%1").arg(::getuid()));
    ::mkdir(QFile::encodeName(root).constData(), 0700);
    // The result of mkdir is not looked at, since the folder may exist from an earlier run. This
    // check decides in both cases, also when it could not be made.
    if (!isPrivateFolder(root))
        throw EZQError(QStringLiteral("Ajutine kaust '%1' ei ole ainult selle kasutaja oma").arg(root));
    return root;
}

QString TAttdTempFolder::Path() {
    if (!m_dir) {
        auto dir = std::make_unique<QTemporaryDir>(privateRoot() + QStringLiteral("/manused-XXXXXX"));
        if (!dir->isValid())
            throw EZQError(QStringLiteral("Ajutist kausta ei saa luua: ") + dir->errorString());
        QFile::setPermissions(dir->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Stored only after everything succeeded, so a failed attempt leaves m_dir empty and the
        // next call tries again.
        m_dir = std::move(dir);
    }
    return m_dir->path();
}

QString TAttdTempFolder::pathFor(const QString& storedName) {
    // No file is created here: until one is written, a second call with the same stored name gives
    // the same path.
    const QString path = GetFreeFileName(QDir(Path()).filePath(SafeAttachmentFileName(storedName)));
    if (path.isEmpty())
        throw EZQError(QStringLiteral("Failile '%1' ei leia vaba nime").arg(storedName));
    return path;
}

// Gives back the write permission before removing, since OpenFile leaves its files read-only.
// Remembered paths are deleted wherever they lie, then the folder with what is left in it.
void TAttdTempFolder::Clear() {
    for (const QString& file : std::as_const(m_opened)) {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(file);
    }
    m_opened.clear();
    if (m_dir) {
        // Files made read-only stop a plain removal of the folder.
        const QFileInfoList left =
            QDir(m_dir->path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& fi : left)
            QFile::setPermissions(fi.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Destroying the QTemporaryDir removes the folder from disk.
        m_dir.reset();
    }
}

} // namespace zq::maindata
