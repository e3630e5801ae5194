#include "installer-helper/shell_link.h"

#include "installer-helper/desktop_entry.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zq::instaid {

namespace {

// RAII for a file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string currentFolder() {
    std::vector<char> buffer(PATH_MAX);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr)
        return {};
    return buffer.data();
}

// The folder that holds `path`, absolute.
std::string absoluteFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (slash == 0)
        folder = "/";
    if (!folder.empty() && folder.front() == '/')
        return folder;
    const std::string cwd = currentFolder();
    if (cwd.empty())
        return {};
    return folder.empty() ? cwd : (cwd == "/" ? "" : cwd) + "/" + folder;
}

std::string symbolicLinkTarget(const std::string& path) {
    // One byte more than a path may have tells a cut target from a whole one.
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || std::size_t(length) >= buffer.size())
        return {};
    std::string target(buffer.data(), std::size_t(length));
    if (target.front() == '/')
        return target;
    const std::string folder = absoluteFolderOf(path);
    if (folder.empty())
        return {};
    return (folder == "/" ? "" : folder) + "/" + target;
}

// The bytes of a regular file, or false when it cannot be read whole.
bool readSmallFile(const std::string& path, std::string& bytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0)
        return false;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_size < 0 || std::size_t(info.st_size) > kMaxDesktopEntryBytes)
        return false;
    bytes.clear();
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(chunk, std::size_t(got));
        if (bytes.size() > kMaxDesktopEntryBytes)
            return false;
    }
}

std::string applicationProgram(const std::string& exec) {
    std::vector<std::string> args;
    if (!splitExecLine(exec, args) || args.empty())
        return {};
    const std::string& program = args.front();
    if (program.front() == '/')
        return program;
    // A relative path with a folder has no meaning for a desktop entry.
    if (program.find('/') != std::string::npos)
        return {};
    return findOnPath(program, ::getenv("PATH"));
}

} // namespace

std::string findOnPath(std::string_view program, const char* searchPath) {
    if (program.empty() || searchPath == nullptr)
        return {};
    std::string_view folders(searchPath);
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty() && folder.front() == '/') {
            std::string candidate(folder);
            if (candidate.back() != '/')
                candidate += '/';
            candidate += program;
            struct stat info {};
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos)
            return {};
        folders.remove_prefix(colon + 1);
    }
}

std::string shellLinkTarget(const char* path) {
    if (path == nullptr || *path == '\0')
        return {};
    const std::string link(path);
    struct stat info {};
    if (::lstat(link.c_str(), &info) != 0)
        return {};
    if (S_ISLNK(info.st_mode))
        return symbolicLinkTarget(link);
    std::string bytes;
    if (!S_ISREG(info.st_mode) || !readSmallFile(link, bytes))
        return {};
    const DesktopEntry entry = readDesktopEntry(bytes);
    if (!entry.valid)
        return {};
    if (entry.type == "Application")
        return applicationProgram(entry.exec);
    if (entry.type == "Link")
        return fileUrlPath(entry.url);
    return {};
}

} // namespace zq::instaid
