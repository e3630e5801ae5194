#include "core/util/file_writer.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::util {

namespace {

// Small writes are gathered so that a file of many short lines is not a
// system call a line; every gathered block is still checked as it goes.
constexpr qsizetype kBlock = 64 * 1024;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A symbolic link keeps pointing where it pointed: its target is replaced.
QByteArray targetPath(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString path = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    return QFile::encodeName(path);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

int closeFd(int fd) {
    // close() is not retried on EINTR: on Linux the descriptor is gone then.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// Best effort: the rename is done when this runs, so a failure changes
// nothing the caller could act on.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

constexpr char kTempPrefix[] = ".zqtmp-";

// This host in a temporary file's name: a folder on a share is seen by the
// processes of other hosts, whose ids say nothing here.
QByteArray hostTag() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        name[0] = 0;
    quint32 hash = 2166136261u; // FNV-1a
    for (const char* c = name; *c; ++c)
        hash = (hash ^ quint8(*c)) * 16777619u;
    return QByteArray::number(hash, 16);
}

// ".zqtmp-<pid>-<host>-<random>" in folder.
QByteArray namedTemporaryPath(const QByteArray& folder) {
    return folder + '/' + kTempPrefix + QByteArray::number(qint64(::getpid())) + '-' + hostTag() + '-' +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

bool processGone(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Whether the temporary file of that name (after the prefix) is nobody's.
bool staleTemporary(int folderFd, const char* fileName, const QByteArray& rest, const QByteArray& host) {
    const QList<QByteArray> parts = rest.split('-');
    struct stat st {};
    if (::fstatat(folderFd, fileName, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (parts.size() == 3) {
        bool ok = false;
        const qint64 pid = parts[0].toLongLong(&ok);
        return ok && parts[1] == host && processGone(pid);
    }
    // The earlier form carries no process: only a day without a write tells
    // that its writer is gone.
    constexpr time_t kDay = 24 * 60 * 60;
    return parts.size() == 1 && st.st_mtime + kDay < ::time(nullptr);
}

} // namespace

void removeStaleTemporaryFiles(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const QByteArray host = hostTag();
    const size_t prefixLength = sizeof kTempPrefix - 1;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTempPrefix, prefixLength) != 0)
            continue;
        const QByteArray rest(entry->d_name + prefixLength);
        if (staleTemporary(fd, entry->d_name, rest, host))
            (void)::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

QString systemErrorText(int error) {
    switch (error) {
    case ENOSPC:
        return _("kettal pole vaba ruumi");
    case EDQUOT:
        return _("kasutaja kettakvoot on täis");
    case EFBIG:
        return _("fail oleks suurem, kui süsteem lubab");
    case EACCES:
    case EPERM:
        return _("juurdepääs on keelatud");
    case EROFS:
        return _("failisüsteem on ainult lugemiseks");
    case ENOENT:
        return _("kausta ei ole olemas");
    case ENOTDIR:
        return _("tee osa ei ole kaust");
    case EISDIR:
        return _("selle nimega on kaust");
    case ENAMETOOLONG:
        return _("nimi on liiga pikk");
    case ELOOP:
        return _("tees on liiga palju nimeviiteid");
    case EIO:
        return _("sisend-väljundviga");
    case EMFILE:
    case ENFILE:
        return _("avatud faile on liiga palju");
    case ETXTBSY:
    case EBUSY:
        return _("fail on kasutusel");
    case EEXIST:
        return _("fail on juba olemas");
    default:
        return _("süsteemi viga %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

AtomicFileWriter::AtomicFileWriter(QString fileName, Start start, Access access, Temporary temporary)
    : m_fileName(std::move(fileName))
    , m_target(targetPath(m_fileName)) {
    const QByteArray folder = folderOf(m_target);
    removeStaleTemporaryFiles(folder);
    openTemporary(folder, access == Access::OwnerOnly ? 0600 : 0666, temporary);
    struct stat old {};
    if (access == Access::LikeOldFile && ::stat(m_target.constData(), &old) == 0 &&
        ::fchmod(m_fd, old.st_mode & 07777) != 0)
        fail(errno);
    QIODevice::open(QIODevice::WriteOnly);
    if (start == Start::WithOldContent)
        copyOldContent();
}

void AtomicFileWriter::openTemporary(const QByteArray& folder, mode_t mode, Temporary temporary) {
    if (temporary == Temporary::Unnamed) {
        m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (m_fd >= 0)
            return;
        // These say the file system (or the kernel) has no unnamed files;
        // anything else would fail the named file alike.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            fail(errno);
    }
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_tempPath = namedTemporaryPath(folder);
        m_fd = ::open(m_tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (m_fd < 0 && (errno != EEXIST || attempt > 100)) {
            m_tempPath.clear();
            fail(errno);
        }
    }
}

// Gives the unnamed file a name; 0 or the errno of the failure.
int AtomicFileWriter::linkUnnamedFile(const QByteArray& path) {
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", m_fd);
    if (::linkat(AT_FDCWD, proc, AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int viaProc = errno;
    if (viaProc == EEXIST)
        return viaProc;
    // Without /proc the descriptor itself, which needs more rights.
    if (::linkat(m_fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return viaProc == ENOENT ? errno : viaProc;
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

void AtomicFileWriter::copyOldContent() {
    const int in = ::open(m_target.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        if (errno == ENOENT)
            return;
        fail(errno);
    }
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in, block.data(), size_t(block.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(in);
            fail(error);
        }
        if (got == 0)
            break;
        if (write(block.constData(), got) != got) {
            ::close(in);
            fail(m_error);
        }
    }
    ::close(in);
}

qint64 AtomicFileWriter::readData(char*, qint64) {
    return -1;
}

qint64 AtomicFileWriter::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || m_error != 0)
        return -1;
    const qint64 at = pos() - m_diskPos; // where in the buffer this write goes
    if (at != m_buffer.size())
        return -1; // seek() always flushes first, so this cannot happen
    m_buffer.append(data, qsizetype(size));
    m_size = qMax(m_size, m_diskPos + m_buffer.size());
    if (m_buffer.size() >= kBlock && !flushBuffer())
        return -1;
    return size;
}

bool AtomicFileWriter::flushBuffer() {
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        const ssize_t n = ::pwrite(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done),
                                   off_t(m_diskPos + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            setErrorString(systemErrorText(m_error));
            return false;
        }
        done += n;
    }
    m_diskPos += done;
    m_buffer.clear();
    return true;
}

bool AtomicFileWriter::seek(qint64 to) {
    if (m_fd < 0 || to < 0 || to > m_size || !flushBuffer())
        return false;
    m_diskPos = to;
    return QIODevice::seek(to);
}

void AtomicFileWriter::commit() {
    finish(Placing::Replace);
}

bool AtomicFileWriter::commitIfAbsent() {
    return finish(Placing::OnlyIfAbsent);
}

bool AtomicFileWriter::finish(Placing placing) {
    if (m_fd < 0)
        throw EZQError(
            _("Faili '%1' ei saa kirjutada: %2").arg(native(m_fileName), _("fail on juba suletud")));
    if (m_error != 0 || !flushBuffer())
        fail(m_error);
    if (::fsync(m_fd) != 0)
        fail(errno);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        fail(errno);
    if (st.st_size != m_size)
        failBecause(_("kettal on %1 baiti %2-st").arg(qint64(st.st_size)).arg(m_size), 0);
    if (m_tempPath.isEmpty() && placing == Placing::OnlyIfAbsent) {
        // The unnamed file gets the target's name only when there is none, in
        // one step and whole.
        const int linked = linkUnnamedFile(m_target);
        if (linked != 0 && linked != EEXIST)
            fail(linked);
        // The data is on disk (fsync above): a late close error loses nothing.
        ::close(m_fd);
        m_fd = -1;
        QIODevice::close();
        syncFolder(folderOf(m_target));
        return linked == 0;
    }
    if (m_tempPath.isEmpty()) {
        // rename() is the one step that replaces a file, and it takes a name:
        // for that moment the file has the named form, which the next writer
        // removes should this process die in between.
        const QByteArray named = namedTemporaryPath(folderOf(m_target));
        if (const int linked = linkUnnamedFile(named); linked != 0)
            fail(linked);
        m_tempPath = named;
    }
    const int closed = closeFd(m_fd);
    m_fd = -1;
    if (closed != 0)
        fail(closed);
    bool placed = true;
    if (placing == Placing::Replace) {
        if (::rename(m_tempPath.constData(), m_target.constData()) != 0)
            fail(errno);
    } else {
        // link() makes the name only when none exists, in one step, and
        // with the whole file behind it: no reader sees a part of it.
        placed = ::link(m_tempPath.constData(), m_target.constData()) == 0;
        if (!placed && errno != EEXIST)
            fail(errno);
        ::unlink(m_tempPath.constData());
    }
    m_tempPath.clear();
    QIODevice::close();
    syncFolder(folderOf(m_target));
    return placed;
}

void AtomicFileWriter::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(m_tempPath.constData());
        m_tempPath.clear();
    }
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

void AtomicFileWriter::fail(int error) {
    failBecause(systemErrorText(error == 0 ? EIO : error), error);
}

void AtomicFileWriter::failBecause(const QString& reason, int error) {
    discard();
    throw EZQError(_("Faili '%1' ei saa kirjutada: %2").arg(native(m_fileName), reason),
                   QStringLiteral("errno %1").arg(error));
}

void writeFileAtomically(const QString& fileName, const QByteArray& bytes, AtomicFileWriter::Access access) {
    AtomicFileWriter file(fileName, AtomicFileWriter::Start::Empty, access);
    file.write(bytes);
    file.commit();
}

} // namespace zq::util
