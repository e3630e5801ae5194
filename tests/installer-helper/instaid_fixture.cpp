/*
 * Loads the installer helper library at run time and runs real child processes for it to find and
 * kill. A test makes a program with copyProgram, runs it with start and collects it with waitEnd.
 * m_children holds the children not yet reaped: start adds a pid, waitEnd removes it, and the
 * destructor kills and reaps the rest. running and waitZombie only look, leaving an ended child to
 * be reaped later.
 */
#include "tests/installer-helper/instaid_fixture.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zq::test {

InstaidLibrary::InstaidLibrary() {
    m_handle = ::dlopen(ZQ_INSTAID_LIB, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        m_error = ::dlerror();
        return;
    }
    m_kill = reinterpret_cast<ProcessFn>(::dlsym(m_handle, "KillProcessByExeName"));
    m_count = reinterpret_cast<ProcessFn>(::dlsym(m_handle, "CountProcessByExeName"));
    m_link = reinterpret_cast<LinkFn>(::dlsym(m_handle, "GetShellLinkTarget"));
    if (!loaded())
        m_error = "a function is missing";
}

InstaidLibrary::~InstaidLibrary() {
    if (m_handle != nullptr)
        ::dlclose(m_handle);
}

ChildProcesses::ChildProcesses() {
    // Readable for the other user a test starts a child as.
    ::chmod(m_folder.path().toLocal8Bit().constData(), 0755);
}

ChildProcesses::~ChildProcesses() {
    // A reaped pid has left the list, so a number the kernel has since given to another process is
    // not killed.
    for (pid_t pid : m_children) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

std::string ChildProcesses::copyProgram(const std::string& name) {
    const std::string path = m_folder.filePath(QString::fromStdString(name)).toStdString();
    std::ifstream in(ZQ_INSTAID_TEST_APP, std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    // Closed before the copy is run: Linux refuses to execute a file that is open for writing
    // (ETXTBSY).
    out.close();
    ::chmod(path.c_str(), 0755);
    return path;
}

pid_t ChildProcesses::start(const std::string& program, const std::vector<std::string>& args, int user,
                            int* stdinWriter) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The exec closes the write end of `ready`: end of file there means the
    // program runs; a byte means the exec failed.
    int ready[2];
    int input[2];
    // Close-on-exec keeps these pipe ends out of started programs; the dup2 copy on descriptor 0
    // does not take over the flag, so standard input survives the exec.
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(input, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(input[0], 0);
        // Group before user: once root is given up, the process could no longer change its group.
        if (user >= 0 && (::setgid(gid_t(user)) != 0 || ::setuid(uid_t(user)) != 0)) {
            (void)::write(ready[1], "u", 1);
            ::_exit(127);
        }
        ::execv(program.c_str(), argv.data());
        (void)::write(ready[1], "x", 1);
        ::_exit(127);
    }
    ::close(ready[1]);
    ::close(input[0]);
    if (pid < 0) {
        ::close(ready[0]);
        ::close(input[1]);
        return -1;
    }
    // Listed before the exec is known to have worked, so a child that failed and exited with 127
    // is still reaped.
    m_children.push_back(pid);
    char failure = 0;
    ssize_t got;
    do
        got = ::read(ready[0], &failure, 1);
    while (got < 0 && errno == EINTR);
    ::close(ready[0]);
    if (stdinWriter != nullptr)
        *stdinWriter = input[1];
    else
        ::close(input[1]);
    return got == 0 ? pid : -1;
}

// Polls every 5 ms and looks at least once, even with a zero timeout. On timeout, or when waitpid
// fails, `ended` stays false and the list is unchanged.
ChildEnd ChildProcesses::waitEnd(pid_t pid, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    ChildEnd end;
    for (;;) {
        int status = 0;
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        if (got == pid) {
            std::erase(m_children, pid);
            end.ended = true;
            end.signaled = WIFSIGNALED(status);
            end.signal = end.signaled ? WTERMSIG(status) : 0;
            end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return end;
        }
        if (got < 0 || std::chrono::steady_clock::now() > until)
            return end;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ChildProcesses::running(pid_t pid) const {
    // With WNOHANG, waitid also returns 0 while the child runs and leaves si_pid at 0; a zombie
    // gives its pid instead. WNOWAIT keeps the zombie for waitEnd.
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

bool ChildProcesses::waitZombie(pid_t pid, std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        siginfo_t info{};
        if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace zq::test
