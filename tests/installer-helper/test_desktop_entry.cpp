// The desktop-entry reader's rules, case by case.

#include "installer-helper/desktop_entry.h"
#include "installer-helper/shell_link.h"

#include <gtest/gtest.h>

using namespace zq::instaid;

namespace {

// Splitting and field codes together: an unquoted code standing alone yields no argument, a quoted
// one leaves an empty argument, and one inside a word just vanishes, so x%fy gives xy.
TEST(DesktopEntryReader, ExecArguments) {
    struct Case {
        const char* exec;
        bool ok;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"/opt/zq/kontiva2", true, {"/opt/zq/kontiva2"}},
        {"  kontiva2   -a\t%f ", true, {"kontiva2", "-a"}},
        {"\"/opt/My App/x\" \"%u\" 50%%", true, {"/opt/My App/x", "", "50%"}},
        {"\"a\\\"b\\`c\\$d\\\\e\\x\"", true, {"a\"b`c$d\\e\\x"}},
        {"a\\ b c", true, {"a b", "c"}},
        {"x%fy", true, {"xy"}},
        {"%F %U", true, {}},
        {"", true, {}},
        {"\"open", false, {}},
        {"x %", false, {}},
    };
    std::vector<std::string> escapedNul;
    // The explicit length 9 carries the NUL and the y behind it; taken as a C string, the text
    // would end at the backslash and test something else.
    EXPECT_FALSE(splitExecLine(std::string_view("/opt/x\\\0y", 9), escapedNul));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exec);
        std::vector<std::string> args;
        EXPECT_EQ(splitExecLine(c.exec, args), c.ok);
        // After a refusal the contents of args are left open, so only the return value counts.
        if (c.ok) {
            EXPECT_EQ(args, c.args);
        }
    }
}

// Exec must come from the unlocalised key of the main group: neither Exec[et] nor the Exec of the
// later action group may replace it. The escape \s becomes a space here, while %U stays for
// splitExecLine.
TEST(DesktopEntryReader, MainGroupKeys) {
    // A byte-order mark in front is passed over.
    const DesktopEntry plain = readDesktopEntry("\xEF\xBB\xBF# menu\n[Desktop Entry]\nType=Application\n"
                                                "Exec[et]=/wrong\nExec = /opt/x\\s1 %U\nURL=file:/a\n"
                                                "[Desktop Action New]\nExec=/other\n");
    ASSERT_TRUE(plain.valid);
    EXPECT_EQ(plain.type, "Application");
    EXPECT_EQ(plain.exec, "/opt/x 1 %U");
    EXPECT_EQ(plain.url, "file:/a");

    // One broken line spoils the whole entry: no group at all, a key before the group, an unclosed
    // header, a line without an equals sign, an empty key, a non-ASCII key, an empty locale.
    for (const char* broken :
         {"", "Type=Application\n", "[Desktop Entry\nType=Link\n", "[Desktop Entry]\nno key\n",
          "[Desktop Entry]\n=value\n", "[Desktop Entry]\nType\xC3=Link\n", "[Desktop Entry]\nExec[]=x\n"})
        EXPECT_FALSE(readDesktopEntry(broken).valid) << broken;
}

// The scheme and localhost match in any letter case, but the host is compared whole, so localhostx
// is refused. Query and fragment are cut off, and a bad or zero escape empties the result.
TEST(DesktopEntryReader, FileUrls) {
    const std::pair<const char*, const char*> cases[] = {
        {"file:///srv/a%20b.txt", "/srv/a b.txt"},
        {"FILE:/srv/a", "/srv/a"},
        {"file://LOCALHOST/srv/a?x=1#top", "/srv/a"},
        {"file://localhostx/srv/a", ""},
        {"file://host/srv/a", ""},
        {"file://", ""},
        {"file:srv/a", ""},
        {"file:///srv/%00x", ""},
        {"file:///srv/%4", ""},
        {"file:///srv/%zz", ""},
        {"https://zq.example/a", ""},
        {"", ""},
    };
    for (const auto& [url, path] : cases)
        EXPECT_EQ(fileUrlPath(url), path) << url;
    // A NUL byte, written or escaped, would cut the path short.
    EXPECT_EQ(fileUrlPath(std::string_view("file:///srv/a\0b", 15)), "");
}

TEST(DesktopEntryReader, PathLookupNeedsAnAbsoluteFolder) {
    EXPECT_EQ(findOnPath("sh", nullptr), "");
    EXPECT_EQ(findOnPath("", "/bin"), "");
    // Three relative entries: bin, the dot, and the empty one after the last colon, which a shell
    // would read as the current folder.
    EXPECT_EQ(findOnPath("sh", "bin:.:"), "");
    EXPECT_EQ(findOnPath("sh", "/nonexistent:/bin"), "/bin/sh");
}

} // namespace
