#include "installer-helper/process_walk.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace zq::instaid {

namespace {

class Folder {
public:
    explicit Folder(const char* path)
        : m_dir(::opendir(path)) {}
    ~Folder() {
        if (m_dir != nullptr)
            ::closedir(m_dir);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    DIR* get() const { return m_dir; }

private:
    DIR* m_dir;
};

// A process handle (pidfd): it stays bound to the process it was opened
// for, so what is checked after opening it is the process the signal meets.
class ProcessHandle {
public:
    explicit ProcessHandle(pid_t pid)
        : m_fd(int(::syscall(SYS_pidfd_open, pid, 0))) {
        m_unsupported = m_fd < 0 && errno == ENOSYS;
    }
    ~ProcessHandle() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    int fd() const { return m_fd; }
    // Opened, or the kernel has no handles and the id has to do.
    bool usable() const { return m_fd >= 0 || m_unsupported; }

private:
    int m_fd;
    bool m_unsupported = false;
};

bool readWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char chunk[4096];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.append(chunk, std::size_t(got));
        // The first argument and the first lines of the status are enough.
        if (bytes.size() >= 64 * 1024)
            break;
    }
    ::close(fd);
    return ok;
}

std::string procPath(pid_t pid, const char* leaf) {
    return "/proc/" + std::to_string(pid) + "/" + leaf;
}

// The executable's file name: from the exe link, whose target keeps the
// program's name with " (deleted)" after it once the installer has replaced
// the file; when the link cannot be read (another user's process), from the
// first argument. Kernel threads and zombies have neither.
std::string processExeName(pid_t pid) {
    char target[PATH_MAX + 1];
    const ssize_t length = ::readlink(procPath(pid, "exe").c_str(), target, sizeof target - 1);
    if (length > 0) {
        std::string path(target, std::size_t(length));
        static constexpr std::string_view deleted = " (deleted)";
        if (path.size() > deleted.size() && path.ends_with(deleted))
            path.resize(path.size() - deleted.size());
        return std::string(ExtractExeName(path.c_str()));
    }
    std::string cmdline;
    if (!readWholeFile(procPath(pid, "cmdline"), cmdline) || cmdline.empty())
        return {};
    return std::string(ExtractExeName(cmdline.c_str())); // up to the first NUL
}

bool sameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The real user id from the "Uid:" line of the status file.
bool processRealUid(pid_t pid, uid_t& uid) {
    std::string status;
    if (!readWholeFile(procPath(pid, "status"), status))
        return false;
    const std::size_t at = status.find("\nUid:");
    if (at == std::string::npos)
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(status.c_str() + at + 5, &end, 10);
    if (end == status.c_str() + at + 5)
        return false;
    uid = uid_t(value);
    return true;
}

bool readSessionId(const std::string& path, std::string& id) {
    if (!readWholeFile(path, id) || id.empty())
        return false;
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return true;
}

// The caller's own user and, where the kernel keeps login sessions, its
// own session: the only processes this library may stop.
bool inCallersSession(pid_t pid) {
    uid_t uid = 0;
    if (!processRealUid(pid, uid) || uid != ::getuid())
        return false;
    std::string own;
    if (!readSessionId("/proc/self/sessionid", own))
        return true;
    std::string theirs;
    return readSessionId(procPath(pid, "sessionid"), theirs) && theirs == own;
}

bool parsePid(const char* text, pid_t& pid) {
    if (*text < '1' || *text > '9')
        return false;
    long value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9' || value > INT_MAX / 10)
            return false;
        value = value * 10 + (*p - '0');
    }
    if (value > INT_MAX)
        return false;
    pid = pid_t(value);
    return true;
}

// Opens the matched process, checks it again through the handle (the id may
// have been reused since the walk read it) and terminates it.
bool terminateMatch(pid_t pid, std::string_view name) {
    const ProcessHandle handle(pid);
    if (!handle.usable())
        return false;
    if (!sameNameIgnoringAsciiCase(processExeName(pid), name) || !inCallersSession(pid))
        return false;
    return TerminateProcessById(pid, handle.fd());
}

} // namespace

std::string_view ExtractExeName(const char* text) {
    if (text == nullptr)
        return {};
    const std::string_view whole(text);
    const std::size_t cut = whole.find_last_of("\\/:");
    return cut == std::string_view::npos ? whole : whole.substr(cut + 1);
}

bool TerminateProcessById(pid_t pid, int pidFd) {
    if (pidFd >= 0)
        return ::syscall(SYS_pidfd_send_signal, pidFd, SIGKILL, nullptr, 0) == 0;
    return ::kill(pid, SIGKILL) == 0;
}

int ForEachProcessByExeName(const char* name, bool countOnly) {
    if (name == nullptr || *name == '\0')
        return 0;
    const std::string_view wanted(name);
    const Folder proc("/proc");
    if (proc.get() == nullptr)
        return 0;
    const pid_t self = ::getpid();
    bool selfMatches = false;
    int count = 0;
    while (const dirent* entry = ::readdir(proc.get())) {
        pid_t pid = 0;
        if (!parsePid(entry->d_name, pid))
            continue;
        // An entry gone meanwhile reads as no name and matches nothing.
        if (!sameNameIgnoringAsciiCase(processExeName(pid), wanted))
            continue;
        if (countOnly)
            ++count;
        else if (pid == self)
            selfMatches = true;
        else if (terminateMatch(pid, wanted))
            ++count;
    }
    if (selfMatches && TerminateProcessById(self, -1))
        ++count;
    return count;
}

} // namespace zq::instaid
