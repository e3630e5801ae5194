/*
 * Checks the helpers that join and split paths, tell relative paths from absolute ones, turn
 * arbitrary text into one file name and create temporary files. Most expectations compare plain
 * strings with both slash styles. Where it matters which folder a file ends up in, the tests use a
 * real temporary directory and compare canonical paths. The failure of the temporary file helper
 * is observed through scripted dialogs.
 */
#include "core/util/file_names.h"

#include "core/util/scripted_user_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace zq::util;

TEST(FileNames, JoinPathAndRelativePaths) {
    // Separators on both sides of the joint shrink to one.
    EXPECT_EQ(JoinPath(QStringLiteral("C:\\data\\"), QStringLiteral("\\file.txt")),
              QStringLiteral("C:\\data\\file.txt"));
    EXPECT_EQ(JoinPath(QStringLiteral("C:\\data"), QStringLiteral("file.txt")),
              QStringLiteral("C:\\data\\file.txt"));
    // A trailing slash already counts as a separator, so it is kept and no backslash is added.
    EXPECT_EQ(JoinPath(QStringLiteral("C:\\data/"), QStringLiteral("file.txt")),
              QStringLiteral("C:\\data/file.txt"));
    // Blanks around each part are dropped before joining.
    EXPECT_EQ(JoinPath(QStringLiteral(" /tmp/ "), QStringLiteral(" a ")), QStringLiteral("/tmp/a"));
    EXPECT_EQ(JoinPath(QString(), QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(JoinPath(QStringLiteral("b"), QString()), QStringLiteral("b"));
    EXPECT_FALSE(IsRelativePath(QStringLiteral("C:\\data\\x.txt")));
    EXPECT_FALSE(IsRelativePath(QStringLiteral("\\\\server\\share\\x.txt")));
    EXPECT_FALSE(IsRelativePath(QStringLiteral("/var/x.txt")));
    // A single leading backslash still counts as relative, unlike the double one of a network
    // share or a leading slash.
    EXPECT_TRUE(IsRelativePath(QStringLiteral("\\folder\\x.txt")));
    EXPECT_TRUE(IsRelativePath(QStringLiteral("x.txt")));
    EXPECT_TRUE(IsRelativePath(QStringLiteral("sub/x.txt")));

    QString ext, name;
    // Only the last dot of the file name splits, so neither the dot in the folder "a.b" nor the
    // one before "2024" does. The extension keeps its dot.
    SplitFileNameExt(QStringLiteral("C:\\a.b\\arve.2024.pdf"), &ext, name);
    EXPECT_EQ(name, QStringLiteral("arve.2024"));
    EXPECT_EQ(ext, QStringLiteral(".pdf"));
    // ext still holds ".pdf" from the call above, so the empty result shows that it is
    // overwritten.
    SplitFileNameExt(QStringLiteral("/x/README"), &ext, name);
    EXPECT_EQ(name, QStringLiteral("README"));
    EXPECT_EQ(ext, QString());
    SplitFileNameExt(QStringLiteral("a.txt"), nullptr, name);
    EXPECT_EQ(name, QStringLiteral("a"));
}

TEST(FileNames, HostileNamesStayOneNameInsideTheFolder) {
    struct Case {
        const char* name;
        FileNameChars also;
        const char* expected;
    };
    // Each refused character becomes one "_", so the length stays: the colon and backslash of
    // "C:\boot.ini" give "C__boot.ini". Dots stay within a longer name, but a name that is just
    // "." or ".." has each dot replaced.
    const Case cases[] = {
        {"..\\..\\windows\\evil.exe", FileNameChars::Required, ".._.._windows_evil.exe"},
        {"../../etc/passwd", FileNameChars::Required, ".._.._etc_passwd"},
        {"C:\\boot.ini", FileNameChars::Required, "C__boot.ini"},
        {"a*b?c<d>e|f\"g", FileNameChars::Required, "a_b_c_d_e_f_g"},
        {"..", FileNameChars::Required, "__"},
        {".", FileNameChars::Required, "_"},
        {"new\nline\x01.txt", FileNameChars::Required, "new_line_.txt"},
        {"a!b;c[d]e{f} g", FileNameChars::Required, "a!b;c[d]e{f} g"},
        {"a!b;c[d]e{f} g", FileNameChars::AlsoPunctuation, "a_b_c_d_e_f_ g"},
        {"a!b;c[d]e{f} g", FileNameChars::PunctuationAndBlanks, "a_b_c_d_e_f__g"},
        {"arve 1.pdf", FileNameChars::AlsoBlanks, "arve_1.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validFileName(QString::fromLatin1(c.name), c.also), QString::fromLatin1(c.expected))
            << c.name;
    // Through the code page: Estonian letters stay, others become "_".
    EXPECT_EQ(validFileName(QStringLiteral("Õun–€ж.txt"), FileNameChars::Required, true),
              QStringLiteral("Õun–€_.txt"));

    const QTemporaryDir dir;
    const QString folder = dir.path();
    for (const char* hostile :
         {"..\\..\\x.txt", "../../x.txt", "/etc/passwd", "sub/..", "C:x.txt", "", "..", "a\\"}) {
        const QString path = filePathInFolder(folder, QString::fromLatin1(hostile));
        const QFileInfo info(path);
        // The parent must be the folder itself, not one below it, even for names that are empty or
        // end in a separator.
        EXPECT_EQ(QDir(info.absolutePath()).canonicalPath(), QDir(folder).canonicalPath()) << hostile;
        EXPECT_FALSE(info.fileName().isEmpty()) << hostile;
        EXPECT_NE(info.fileName(), QStringLiteral("..")) << hostile;
        EXPECT_NE(info.fileName(), QStringLiteral(".")) << hostile;
    }
    // Here the leading parts are dropped and the last one kept, whereas validFileName turns the
    // separators into "_".
    EXPECT_EQ(filePathInFolder(folder, QStringLiteral("..\\..\\arve.pdf")),
              QDir(folder).filePath(QStringLiteral("arve.pdf")));
}

TEST(FileNames, TemporaryFilesAreNewAndFailuresAreShown) {
    const QTemporaryDir dir;
    QString a, b;
    ASSERT_TRUE(MakeTempFileName(dir.path(), a));
    ASSERT_TRUE(MakeTempFileName(dir.path(), b));
    // The first file already exists on disk when the second name is made, so the names must
    // differ.
    EXPECT_NE(a, b);
    for (const QString& f : {a, b}) {
        const QFileInfo info(f);
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("_zq")));
        EXPECT_EQ(QDir(info.absolutePath()).canonicalPath(), QDir(dir.path()).canonicalPath());
    }

    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // Filled beforehand to show that a failed call leaves the output as it was.
    QString none = QStringLiteral("unchanged");
    EXPECT_FALSE(MakeTempFileName(dir.filePath(QStringLiteral("missing/folder")), none));
    EXPECT_EQ(none, QStringLiteral("unchanged"));
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().front().text, QStringLiteral("VIGA: Ei saanud ajutise faili nime."));
}

} // namespace
