#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <dlfcn.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zq::test {

// The installer helper library as an installer sees it: loaded with dlopen,
// its three functions found by name.
class InstaidLibrary {
public:
    using ProcessFn = int32_t (*)(const char*);
    using LinkFn = const char* (*)(const char*);

    InstaidLibrary();
    ~InstaidLibrary();
    InstaidLibrary(const InstaidLibrary&) = delete;
    InstaidLibrary& operator=(const InstaidLibrary&) = delete;

    bool loaded() const { return m_kill != nullptr && m_count != nullptr && m_link != nullptr; }
    std::string error() const { return m_error; }

    int32_t kill(const char* name) const { return m_kill(name); }
    int32_t count(const char* name) const { return m_count(name); }
    const char* linkTarget(const char* path) const { return m_link(path); }

private:
    void* m_handle = nullptr;
    ProcessFn m_kill = nullptr;
    ProcessFn m_count = nullptr;
    LinkFn m_link = nullptr;
    std::string m_error;
};

// How a started child ended.
struct ChildEnd {
    bool ended = false;
    bool signaled = false;
    int signal = 0;
    int exitCode = -1;
};

// Children the test starts and reaps: copies of the test program in a
// temporary folder, started under the names the tests give them. Whatever
// still runs at the end is killed and reaped.
class ChildProcesses {
public:
    ChildProcesses();
    ~ChildProcesses();

    QTemporaryDir& folder() { return m_folder; }
    // A copy of the test program named `name` in the folder; its path.
    std::string copyProgram(const std::string& name);
    // Starts `program` with `args` (as `user` when not negative) and returns
    // once the program runs (the exec is done); its stdin is a pipe whose
    // write end goes to `stdinWriter` when that is not null.
    pid_t start(const std::string& program, const std::vector<std::string>& args = {}, int user = -1,
                int* stdinWriter = nullptr);
    // Waits up to `timeout` for the child to end and reaps it.
    ChildEnd waitEnd(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool running(pid_t pid) const;
    // Waits until the child is a zombie (ended, not reaped).
    bool waitZombie(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    QTemporaryDir m_folder;
    std::vector<pid_t> m_children;
};

} // namespace zq::test
