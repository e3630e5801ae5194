#include "core/util/file_writer.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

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

} // namespace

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

AtomicFileWriter::AtomicFileWriter(QString fileName, Start start, Access access)
    : m_fileName(std::move(fileName))
    , m_target(targetPath(m_fileName)) {
    const QByteArray folder = folderOf(m_target);
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_tempPath = folder + "/.zqtmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        m_fd = ::open(m_tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (m_fd < 0 && (errno != EEXIST || attempt > 100))
            fail(errno);
    }
    struct stat old {};
    if (access == Access::LikeOldFile && ::stat(m_target.constData(), &old) == 0 &&
        ::fchmod(m_fd, old.st_mode & 07777) != 0)
        fail(errno);
    QIODevice::open(QIODevice::WriteOnly);
    if (start == Start::WithOldContent)
        copyOldContent();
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
