// Shortcut targets: symbolic links and desktop entries, read through the
// library as the installer loads it.

#include "tests/installer-helper/instaid_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zq::test;

namespace {

// Gives each test the loaded library and an empty temporary folder to build shortcuts in. path,
// write, symlink and target take names relative to that folder.
class InstaidLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_lib.loaded()) << m_lib.error();
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path().toStdString();
        const char* path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "";
    }
    // All tests share one process environment, so a PATH set by a case would otherwise reach the
    // tests after it.
    void TearDown() override { ::setenv("PATH", m_oldPath.c_str(), 1); }

    std::string path(const std::string& name) const { return m_root + "/" + name; }
    // Makes the parent folders first, so names such as bin/kontiva2 need no preparation. A failed
    // assertion leaves only this helper, not the calling test.
    void write(const std::string& name, const std::string& text, mode_t mode = 0644) const {
        QDir().mkpath(QFileInfo(QString::fromStdString(path(name))).absolutePath());
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
        file.close();
        ::chmod(path(name).c_str(), mode);
    }
    void symlink(const std::string& target, const std::string& name) const {
        QDir().mkpath(QFileInfo(QString::fromStdString(path(name))).absolutePath());
        ASSERT_EQ(::symlink(target.c_str(), path(name).c_str()), 0);
    }
    // Copies the answer into a string at once, because the next call into the library overwrites
    // it.
    std::string target(const std::string& name) const { return m_lib.linkTarget(path(name).c_str()); }

    InstaidLibrary m_lib;
    QTemporaryDir m_dir;
    std::string m_root;
    std::string m_oldPath;
};

// Each case is a function that builds the shortcut named link and returns the target expected for
// it; an empty string means the library must give no target.
TEST_F(InstaidLinks, ShortcutsGiveTheirTargets) {
    const std::string desktop = "[Desktop Entry]\nName=Kontiva2\n";
    const std::vector<std::pair<std::string, std::function<std::string()>>> cases{
        {"absolute symbolic link",
         [&] {
             write("bin/kontiva2", "x", 0755);
             symlink(path("bin/kontiva2"), "link");
             return path("bin/kontiva2");
         }},
        {"relative symbolic link, made absolute against its folder",
         [&] {
             symlink("../zq/bin/kontiva2", "link");
             // The folder is only put in front: the two dots stay in the answer and are not
             // resolved.
             return path("../zq/bin/kontiva2");
         }},
        {"dangling symbolic link keeps its target",
         [&] {
             symlink("/nonexistent/zq/kontiva2", "link");
             return std::string("/nonexistent/zq/kontiva2");
         }},
        {"symbolic link to a desktop entry gives the entry, one level only",
         [&] {
             write("kontiva2.desktop", desktop + "Type=Application\nExec=/opt/zq/kontiva2\n");
             symlink("kontiva2.desktop", "link");
             // The answer is the desktop file itself, not the /opt/zq/kontiva2 that its Exec
             // names.
             return path("kontiva2.desktop");
         }},
        {"application with quoted Exec and field codes",
         [&] {
             write("link", desktop + "Type=Application\nExec=\"/opt/Zq Suite/kontiva2\" -U:%u %F\n");
             return std::string("/opt/Zq Suite/kontiva2");
         }},
        {"quoted Exec with escaped quote, dollar and backslash",
         [&] {
             // Two rounds of unescaping are at work. In the file a quote stands behind two
             // backslashes; reading the value leaves one, and splitting the command line leaves
             // the bare quote. The four backslashes before d become two, then one. The CRLF line
             // ends must not reach the result either.
             write("link", "# menu entry\n\n[Desktop Entry]\r\nType = Application\r\n"
                           "Exec=\"/opt/a \\\\\"b\\\\\" \\\\$c\\\\\\\\d/run\" %f\r\n");
             return std::string("/opt/a \"b\" $c\\d/run");
         }},
        {"escaped space in a quoted Exec and %%",
         [&] {
             // The \s turns into a space inside the quotes, so the path stays one argument, and %%
             // gives a single percent sign. Exec also stands before Type here, so key order must
             // not matter.
             write("link", desktop + "Exec=\"/opt/zq\\sdemo/100%%\"\nType=Application\n");
             return std::string("/opt/zq demo/100%");
         }},
        {"a field code alone before the program is dropped",
         [&] {
             // %k yields no argument at all, so the next word becomes the program.
             write("link", desktop + "Type=Application\nExec=%k /opt/zq/kontiva2\n");
             return std::string("/opt/zq/kontiva2");
         }},
        {"program found on PATH, relative and non-executable entries passed over",
         [&] {
             // PATH holds, in order, a relative bin, an empty entry, a folder whose kontiva2 has
             // mode 0644, and the right folder with a trailing slash. That slash must not show up
             // doubled in the answer.
             write("other/kontiva2", "x", 0644);
             write("tools/kontiva2", "x", 0755);
             ::setenv("PATH", ("bin::" + path("other") + ":" + path("tools") + "/").c_str(), 1);
             write("link", desktop + "Type=Application\nExec=kontiva2 -BACKGROUND %U\n");
             return path("tools/kontiva2");
         }},
        {"program not on PATH",
         [&] {
             ::setenv("PATH", path("empty").c_str(), 1);
             write("link", desktop + "Type=Application\nExec=kontiva2\n");
             return std::string();
         }},
        {"relative program path with a folder",
         [&] {
             // A name with a slash is not looked up on PATH, and being relative it has no folder
             // to start from, so there is no target.
             write("link", desktop + "Type=Application\nExec=bin/kontiva2\n");
             return std::string();
         }},
        {"unterminated quote",
         [&] {
             write("link", desktop + "Type=Application\nExec=\"/opt/zq/kontiva2\n");
             return std::string();
         }},
        {"application without Exec",
         [&] {
             // The Exec line belongs to the group [Other], so the desktop entry itself has none.
             write("link", desktop + "Type=Application\n[Other]\nExec=/opt/zq/kontiva2\n");
             return std::string();
         }},
        {"first group is not the desktop entry",
         [&] {
             write("link", "[Other]\nType=Application\nExec=/opt/zq/kontiva2\n[Desktop Entry]\n");
             return std::string();
         }},
        {"link to a file: URL",
         [&] {
             // The escapes are decoded byte by byte: %C3%A4 becomes the two UTF-8 bytes of one
             // letter.
             write("link", desktop + "Type=Link\nURL=file:///srv/zq/aruanne%20m%C3%A4rts.pdf\n");
             return std::string("/srv/zq/aruanne m\xC3\xA4rts.pdf");
         }},
        {"link to a file: URL of localhost",
         [&] {
             write("link", desktop + "Type=Link\nURL=file://localhost/srv/zq/juhend.txt\n");
             return std::string("/srv/zq/juhend.txt");
         }},
        {"link to an http: URL",
         [&] {
             write("link", desktop + "Type=Link\nURL=http://zq.example/juhend.html\n");
             return std::string();
         }},
        {"link to a file on another host",
         [&] {
             write("link", desktop + "Type=Link\nURL=file://server/srv/juhend.txt\n");
             return std::string();
         }},
        {"directory entry",
         [&] {
             write("link", desktop + "Type=Directory\n");
             return std::string();
         }},
        {"plain file",
         [&] {
             write("link", "Exec=/opt/zq/kontiva2\n");
             return std::string();
         }},
        {"binary file",
         [&] {
             // The length 48 takes in the NUL after /bin/sh, the x and the literal's own ending
             // NUL. Without it the string would stop after /bin/sh and be a well-formed entry.
             write("link", std::string("[Desktop Entry]\nType=Application\nExec=/bin/sh\0x", 48));
             return std::string();
         }},
        {"folder",
         [&] {
             QDir().mkpath(QString::fromStdString(path("link")));
             return std::string();
         }},
        {"missing path", [&] { return std::string(); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        // link may be a file, a symbolic link or a folder from the case before, and symlink fails
        // on a name that exists. The folder is made again under the same path, so m_root stays
        // right.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // Run as a statement of its own: the shortcut must exist before target reads it, and the
        // order in which the arguments of EXPECT_EQ are evaluated is not fixed.
        const std::string expected = make();
        EXPECT_EQ(target("link"), expected);
    }
    EXPECT_STREQ(m_lib.linkTarget(""), "");
    EXPECT_STREQ(m_lib.linkTarget(nullptr), "");
}

// A target too long for the library's answer must come back empty, since a shortened path could
// name a different file. The same goes for a shortcut whose own path is too long.
TEST_F(InstaidLinks, TargetThatDoesNotFitIsEmptyNeverCut) {
    // Relative, the target fits a link; made absolute it is longer than
    // any path.
    std::string longTarget;
    // Slashes split the text into names of 100 letters, below the limit for one file name. With a
    // PATH_MAX of 4096 the loop stops at 4040 characters and the next step adds 46, giving 4086:
    // short enough for symlink, too long once the folder stands in front.
    while (longTarget.size() < PATH_MAX - 120)
        longTarget += std::string(100, 'k') + "/";
    longTarget += std::string(PATH_MAX - 10 - longTarget.size(), 'k');
    symlink(longTarget, "link");
    EXPECT_STREQ(m_lib.linkTarget(path("link").c_str()), "");

    // Two copies make the program path about twice PATH_MAX.
    write("entry", "[Desktop Entry]\nType=Application\nExec=/" + longTarget + "/" + longTarget + "\n");
    EXPECT_STREQ(m_lib.linkTarget(path("entry").c_str()), "");

    const std::string longPath = m_root + "/" + longTarget + "/" + longTarget;
    EXPECT_STREQ(m_lib.linkTarget(longPath.c_str()), "");
}

// The returned pointer stays the same from call to call, so a caller must copy the text before
// asking again: after the second call, first reads as the second target. A missing path also
// answers in that buffer, with an empty string and not null.
TEST_F(InstaidLinks, EveryCallAnswersInTheSameBuffer) {
    symlink("/opt/zq/kontiva2", "first");
    symlink("/opt/zq/varuna", "second");
    const char* first = m_lib.linkTarget(path("first").c_str());
    EXPECT_STREQ(first, "/opt/zq/kontiva2");
    const char* second = m_lib.linkTarget(path("second").c_str());
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "/opt/zq/varuna");
    EXPECT_EQ(m_lib.linkTarget(path("missing").c_str()), first);
    EXPECT_STREQ(first, "");
}

TEST_F(InstaidLinks, RelativeLinkPathIsTakenFromTheCurrentFolder) {
    symlink("bin/kontiva2", "menu/link");
    // With a null buffer getcwd allocates the result, which is why it is freed below.
    char* old = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(m_root.c_str()), 0);
    const std::string got = m_lib.linkTarget("menu/link");
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked.
    ASSERT_EQ(::chdir(old), 0);
    std::free(old);
    // The temporary folder may itself be reached through a symbolic link, while the current folder
    // is reported with links resolved; the expected path has to be resolved too.
    char* real = ::realpath(m_root.c_str(), nullptr);
    EXPECT_EQ(got, std::string(real) + "/menu/bin/kontiva2");
    std::free(real);
}

} // namespace
