#include "core/util/verified_library.h"

#include "core/util/translation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zq::util {

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString lastOsError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The name the dynamic loader knows the copy by.
QByteArray procPath(int fd) {
    return "/proc/self/fd/" + QByteArray::number(fd);
}

int createMemoryFile(const QByteArray& label) {
    constexpr unsigned kFlags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
#ifdef MFD_EXEC
    // Newer kernels want executable memory files asked for by name; older
    // ones do not know the flag.
    const int fd = memfd_create(label.constData(), kFlags | MFD_EXEC);
    if (fd >= 0 || errno != EINVAL)
        return fd;
#endif
    return memfd_create(label.constData(), kFlags);
}

// An in-memory file with the bytes, sealed so that nothing (not even this
// process) can change it any more. -1 with errno set when it cannot be made.
int sealedCopy(const QByteArray& bytes, const QString& fileName) {
    const QByteArray label = "zq-library:" + QFileInfo(fileName).fileName().toUtf8().left(200);
    const int fd = createMemoryFile(label);
    if (fd < 0)
        return -1;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return -1;
        }
        done += n;
    }
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

// Copies whose library the loader keeps mapped after dlclose (one it marks
// not to be unloaded), by the SHA-256 of their bytes. Such a copy stays open
// for the life of the process: its /proc name is the name the loader knows
// the library by, so its number must never go to another copy (loading that
// one would hand back this library), and loading the same bytes again takes
// the library already there instead of mapping one more copy.
struct ResidentCopies {
    std::mutex mutex;
    QHash<QByteArray, int> byDigest;
    QHash<int, QByteArray> digestOf;

    static ResidentCopies& Instance() {
        static ResidentCopies* copies = new ResidentCopies; // used until the process ends
        return *copies;
    }
    int Find(const QByteArray& digest) {
        std::lock_guard lock(mutex);
        return byDigest.value(digest, -1);
    }
    bool Holds(int fd) {
        std::lock_guard lock(mutex);
        return digestOf.contains(fd);
    }
    void Keep(int fd, const QByteArray& digest) {
        std::lock_guard lock(mutex);
        if (!byDigest.contains(digest))
            byDigest.insert(digest, fd);
        digestOf.insert(fd, digest);
    }
};

QByteArray readOnce(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EZQError(_("Teeki '%1' ei saa lugeda").arg(Native(path)), file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EZQError(_("Teeki '%1' ei saa lugeda").arg(Native(path)), file.errorString());
    return bytes;
}

} // namespace

TVerifiedLibrary::TVerifiedLibrary(QString fileName, void* handle, int fd, QByteArray digest)
    : m_fileName(std::move(fileName))
    , m_handle(handle)
    , m_fd(fd)
    , m_digest(std::move(digest)) {}

std::unique_ptr<TVerifiedLibrary> TVerifiedLibrary::Load(const QString& path, const Verifier& verify) {
    if (!QDir::isAbsolutePath(path))
        throw EZQError(_("Teegi tee ei ole täielik: %1").arg(Native(path)));
    const QByteArray bytes = readOnce(path);
    const QString refusal = verify ? verify(bytes) : _("Teegi kontroll puudub");
    if (!refusal.isEmpty())
        throw ELibraryRefused(refusal);
    QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    if (const int resident = ResidentCopies::Instance().Find(digest); resident >= 0)
        if (void* handle = ::dlopen(procPath(resident).constData(), RTLD_NOW | RTLD_LOCAL))
            return std::unique_ptr<TVerifiedLibrary>(
                new TVerifiedLibrary(path, handle, resident, std::move(digest)));
    const int fd = sealedCopy(bytes, path);
    if (fd < 0)
        throw EZQError(_("Teeki '%1' ei saa laadida").arg(Native(path)), lastOsError());
    void* handle = ::dlopen(procPath(fd).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        ::close(fd);
        throw EZQError(_("Teeki '%1' ei saa laadida").arg(Native(path)),
                       why ? QString::fromLocal8Bit(why) : QString());
    }
    return std::unique_ptr<TVerifiedLibrary>(new TVerifiedLibrary(path, handle, fd, std::move(digest)));
}

TVerifiedLibrary::~TVerifiedLibrary() {
    ::dlclose(m_handle);
    ResidentCopies& resident = ResidentCopies::Instance();
    if (resident.Holds(m_fd))
        return;
    if (void* still = ::dlopen(procPath(m_fd).constData(), RTLD_LAZY | RTLD_NOLOAD)) {
        ::dlclose(still);
        resident.Keep(m_fd, m_digest);
        return;
    }
    ::close(m_fd);
}

void* TVerifiedLibrary::Resolve(const char* symbol) const {
    return ::dlsym(m_handle, symbol);
}

} // namespace zq::util
