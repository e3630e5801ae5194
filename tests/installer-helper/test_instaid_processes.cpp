// Counting and stopping running programs by name, through the library as
// the installer loads it.

#include "tests/installer-helper/instaid_fixture.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace zq::test;

namespace {

// Each test gets its own library handle and its own children, which are killed when it ends. The
// library looks beyond these children, and several tests use the name app.exe, so the exact counts
// hold only while no other program of that name runs.
class InstaidProcesses : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_lib.loaded()) << m_lib.error(); }

    // Reaps the child and checks that SIGKILL ended it. Without arguments the test program pauses
    // for good, so ending by itself would not be mistaken for a kill.
    void expectKilled(pid_t pid) {
        const ChildEnd end = m_children.waitEnd(pid);
        ASSERT_TRUE(end.ended) << "process " << pid << " still runs";
        EXPECT_TRUE(end.signaled);
        EXPECT_EQ(end.signal, SIGKILL);
    }

    InstaidLibrary m_lib;
    ChildProcesses m_children;
};

TEST_F(InstaidProcesses, CountMatchesTheFileNameInAnyLetterCase) {
    const pid_t lower = m_children.start(m_children.copyProgram("app.exe"));
    const pid_t upper = m_children.start(m_children.copyProgram("APP.EXE"));
    ASSERT_GT(lower, 0);
    ASSERT_GT(upper, 0);

    EXPECT_EQ(m_lib.count("app.exe"), 2);
    EXPECT_EQ(m_lib.count("App.Exe"), 2);
    // The extension is part of the name: app does not stand for app.exe, nor the other way round
    // once a program named app runs.
    EXPECT_EQ(m_lib.count("app"), 0);

    const pid_t bare = m_children.start(m_children.copyProgram("app"));
    ASSERT_GT(bare, 0);
    EXPECT_EQ(m_lib.count("app"), 1);
    EXPECT_EQ(m_lib.count("app.exe"), 2);

    // A name with a folder or a drive matches nothing, not even the
    // program's own full path.
    const std::string fullPath = m_children.folder().filePath("app.exe").toStdString();
    // The last two names are the empty one and app.ex, a mere beginning of a running name; neither
    // may match.
    for (const std::string& name : {fullPath, std::string("C:\\Programs\\app.exe"), std::string("C:app.exe"),
                                    std::string("./app.exe"), std::string(), std::string("app.ex")})
        EXPECT_EQ(m_lib.count(name.c_str()), 0) << name;
    EXPECT_EQ(m_lib.count(nullptr), 0);
    EXPECT_EQ(m_lib.kill(nullptr), 0);
}

TEST_F(InstaidProcesses, KillEndsEveryMatchAndNothingElse) {
    const pid_t lower = m_children.start(m_children.copyProgram("app.exe"));
    const pid_t upper = m_children.start(m_children.copyProgram("APP.EXE"));
    const pid_t bare = m_children.start(m_children.copyProgram("app"));
    ASSERT_GT(lower, 0);
    ASSERT_GT(upper, 0);
    ASSERT_GT(bare, 0);

    EXPECT_EQ(m_lib.kill("unknown-program.exe"), 0);
    EXPECT_EQ(m_lib.kill("app.exe"), 2);
    expectKilled(lower);
    expectKilled(upper);
    // The program named app was there during both kill calls, so its survival shows that only
    // whole names match.
    EXPECT_TRUE(m_children.running(bare));
    EXPECT_EQ(m_lib.count("app.exe"), 0);
    EXPECT_EQ(m_lib.kill("app.exe"), 0);
}

TEST_F(InstaidProcesses, ProgramWhoseFileWasReplacedStillMatches) {
    const std::string program = m_children.copyProgram("replaced.exe");
    const pid_t pid = m_children.start(program);
    ASSERT_GT(pid, 0);
    // The process lives on without its file, but on Linux its exe link now reads with " (deleted)"
    // at the end, so the last part of the link is no longer plain replaced.exe.
    ASSERT_EQ(::unlink(program.c_str()), 0);

    EXPECT_EQ(m_lib.count("replaced.exe"), 1);
    EXPECT_EQ(m_lib.kill("REPLACED.EXE"), 1);
    expectKilled(pid);
}

// An ended child stays in the process table until its parent reaps it. waitZombie makes sure it
// has ended but leaves it there, so the library really meets a zombie.
TEST_F(InstaidProcesses, ZombieNeverMatches) {
    const pid_t pid = m_children.start(m_children.copyProgram("ended.exe"), {"exit"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(m_children.waitZombie(pid));

    EXPECT_EQ(m_lib.count("ended.exe"), 0);
    EXPECT_EQ(m_lib.kill("ended.exe"), 0);
    const ChildEnd end = m_children.waitEnd(pid);
    ASSERT_TRUE(end.ended);
    // The program's own exit code 0 shows that it ended by itself and not by the kill call.
    EXPECT_EQ(end.exitCode, 0);
}

TEST_F(InstaidProcesses, CallerThatMatchesIsKilledLastAfterTheOthers) {
    // The caller starts first, so a walk in process-id order meets it before
    // the others: only a library that keeps it for last stops them all.
    int go = -1;
    // The caller blocks reading standard input, so it cannot call the library before the byte is
    // written through go, when the other two programs already run.
    const pid_t caller =
        m_children.start(m_children.copyProgram("app.exe"), {"selfkill", ZQ_INSTAID_LIB, "app.exe"}, -1, &go);
    ASSERT_GT(caller, 0);
    const std::string upperProgram = m_children.copyProgram("APP.EXE");
    // One copy is started twice: writing the file again while it runs would fail, as Linux keeps a
    // running program's file from being opened for writing.
    const pid_t first = m_children.start(upperProgram);
    const pid_t second = m_children.start(upperProgram);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    ASSERT_EQ(::write(go, "g", 1), 1);
    ::close(go);
    // Had the kill call returned, the caller would have exited with 3 and not by a signal, and
    // this check would fail.
    expectKilled(caller);
    expectKilled(first);
    expectKilled(second);
}

// The test runs as root, which the kernel allows to kill anyone's process. The count of 2 against
// the single kill therefore shows that the library itself leaves other users' programs alone.
TEST_F(InstaidProcesses, OtherUsersProcessIsCountedButNotKilled) {
    if (::getuid() != 0)
        GTEST_SKIP() << "starting a process as another user needs root";
    const uid_t nobody = 65534;
    const pid_t other = m_children.start(m_children.copyProgram("app.exe"), {}, int(nobody));
    const pid_t own = m_children.start(m_children.folder().filePath("app.exe").toStdString());
    ASSERT_GT(other, 0);
    ASSERT_GT(own, 0);

    EXPECT_EQ(m_lib.count("app.exe"), 2);
    EXPECT_EQ(m_lib.kill("app.exe"), 1);
    expectKilled(own);
    EXPECT_TRUE(m_children.running(other));
    EXPECT_EQ(m_lib.kill("app.exe"), 0);
    EXPECT_EQ(m_lib.count("app.exe"), 1);
}

TEST_F(InstaidProcesses, ProcessWhoseProgramCannotBeReadIsNamedByItsFirstArgument) {
    if (::getuid() != 0)
        GTEST_SKIP() << "starting a process as another user needs root";
    // Another user cannot read root's exe links: the library, run as that
    // user, names root's process by its first argument.
    const pid_t own = m_children.start(m_children.copyProgram("app.exe"));
    ASSERT_GT(own, 0);
    // The library is copied beside the programs, in the folder opened to other users, because the
    // folder it was built in may be closed to them.
    const std::string library = m_children.folder().filePath("libinstaid.so").toStdString();
    ASSERT_TRUE(QFile::copy(ZQ_INSTAID_LIB, QString::fromStdString(library)));
    const std::string counter = m_children.copyProgram("counter.exe");
    const int nobody = 65534;

    const ChildEnd counted =
        m_children.waitEnd(m_children.start(counter, {"count", library, "APP.EXE"}, nobody));
    ASSERT_TRUE(counted.ended);
    // The exit code is the library's count: 1 for root's app.exe, matched in another letter case.
    // A code of 100 would mean that the library or its function was not found.
    EXPECT_EQ(counted.exitCode, 1);
    const ChildEnd killed =
        m_children.waitEnd(m_children.start(counter, {"kill", library, "app.exe"}, nobody));
    ASSERT_TRUE(killed.ended);
    EXPECT_EQ(killed.exitCode, 0);
    EXPECT_TRUE(m_children.running(own));
}

// Pid 0 stands for the calling process. Where the file cannot be read the result is empty, which
// the test takes as having no sessions.
std::string sessionOf(pid_t pid) {
    std::ifstream in(pid == 0 ? std::string("/proc/self/sessionid")
                              : "/proc/" + std::to_string(pid) + "/sessionid");
    std::string id;
    in >> id;
    return id;
}

TEST_F(InstaidProcesses, ProcessOfAnotherLoginSessionIsCountedButNotKilled) {
    const pid_t other = m_children.start(m_children.copyProgram("app.exe"), {"session"});
    ASSERT_GT(other, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // start returns as soon as the program runs, which can be before it has set its login user, so
    // the new session may appear a little later.
    while (sessionOf(other) == sessionOf(0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // An empty id means that the kernel offers no session file; an equal one means that the child
    // could not get a session of its own, for example without the rights to set it.
    if (sessionOf(0).empty() || sessionOf(other) == sessionOf(0))
        GTEST_SKIP() << "this kernel gives no process a login session of its own";

    EXPECT_EQ(m_lib.count("app.exe"), 1);
    EXPECT_EQ(m_lib.kill("app.exe"), 0);
    EXPECT_TRUE(m_children.running(other));
}

} // namespace
