/*
 * Checks how attachment file names are judged, cleaned and placed on disk. Table-driven cases fix
 * which extensions are refused, how a stored name becomes a plain file name of at most 120
 * characters, and how a taken name gets a number. These rules meet in the temporary folder test,
 * where a stored name with folders in it must still give a path directly in the window's own
 * folder, numbered when that file exists. That test points XDG_RUNTIME_DIR at a folder of its own,
 * and the order of its steps matters.
 */
#include "core/maindata/attd_files.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zq::maindata;
using namespace zq::util;

namespace {

// One file name, read as UTF-8 because some cases hold Estonian letters, and whether it may be
// attached.
struct KindCase {
    const char* name;
    bool allowed;
};

class AttachmentKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(AttachmentKinds, OnlyTheLastExtensionCountsInAnyCase) {
    EXPECT_EQ(IsAllowedAttachmentFile(QString::fromUtf8(GetParam().name)), GetParam().allowed)
        << GetParam().name;
}

// Besides the refused extensions, a name without one is refused too: the dot in "kaust.pdf/ilma"
// belongs to the folder, and "lõpp." has nothing after its dot.
INSTANTIATE_TEST_SUITE_P(
    Refused, AttachmentKinds,
    ::testing::Values(KindCase{"x.exe", false}, KindCase{"x.bat", false}, KindCase{"x.com", false},
                      KindCase{"x.sh", false}, KindCase{"x.dll", false}, KindCase{"x.ocx", false},
                      KindCase{"x.vba", false}, KindCase{"x.vbs", false}, KindCase{"x.php", false},
                      KindCase{"x.js", false}, KindCase{"x.sys", false}, KindCase{"x.tlb", false},
                      KindCase{"x.msi", false}, KindCase{"x.bin", false}, KindCase{"x.drv", false},
                      KindCase{"x.cpl", false}, KindCase{"x.inf", false}, KindCase{"X.EXE", false},
                      KindCase{"x.PDF.exe", false}, KindCase{"/tmp/arved.d/x.Sh", false},
                      KindCase{"ilma", false}, KindCase{"kaust.pdf/ilma", false}, KindCase{"lõpp.", false},
                      KindCase{"", false}));
// An extension passes unless it is a refused one, so even the unknown "ödt" is taken. The whole
// extension is compared: "exe1" is not "exe".
INSTANTIATE_TEST_SUITE_P(Allowed, AttachmentKinds,
                         ::testing::Values(KindCase{"x.pdf", true}, KindCase{"x.exe.pdf", true},
                                           KindCase{"X.PDF", true}, KindCase{"arve.xml", true},
                                           KindCase{"pilt.JPEG", true}, KindCase{"a.b.c.docx", true},
                                           KindCase{"C:\\arved\\x.bat.png", true}, KindCase{"x.exe1", true},
                                           KindCase{"x.json", true}, KindCase{"õun.ödt", true}));

TEST(AttachmentNames, HostileStoredNamesStayInsideTheFolder) {
    struct Case {
        const char* stored;
        const char* safe;
    };
    // Either kind of slash ends a folder, and only the last part is kept; "C:arve.pdf" has no
    // slash, so its colon becomes an underscore instead. A name with nothing left becomes "manus".
    // Device names are recognised in any case and before an extension, but "COM10" is not one.
    const Case cases[] = {
        {"arve.pdf", "arve.pdf"},
        {"../../.bashrc", "bashrc"},
        {"..\\..\\Windows\\win.ini", "win.ini"},
        {"/etc/passwd", "passwd"},
        {"C:\\Users\\mari\\pilt.png", "pilt.png"},
        {"C:arve.pdf", "C_arve.pdf"},
        {"..", "manus"},
        {"", "manus"},
        {"   ", "manus"},
        {"kaust/", "manus"},
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"LPT1.pdf", "_LPT1.pdf"},
        {"COM10.pdf", "COM10.pdf"},
        {"a<b>c:d\"e|f?g*h.pdf", "a_b_c_d_e_f_g_h.pdf"},
        {"rida\nteine\t.pdf", "rida_teine_.pdf"},
        {"lõpp. . .", "lõpp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeAttachmentFileName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.safe)) << c.stored;

    // 304 characters are cut to 120 by shortening the part before the extension: 116 letters and
    // ".pdf".
    const QString longName = QString(300, QLatin1Char('a')) + QStringLiteral(".pdf");
    const QString cut = SafeAttachmentFileName(longName);
    EXPECT_EQ(cut.size(), 120);
    EXPECT_TRUE(cut.endsWith(QStringLiteral(".pdf")));
}

// The 120-character cut comes before the trimming, by whole characters: a
// cut name never ends in a blank or a dot and never keeps half of a
// surrogate pair.
TEST(AttachmentNames, ALongNameIsCutByWholeCharactersAndThenTrimmed) {
    const QString a115(115, QLatin1Char('a'));
    const QString a119(119, QLatin1Char('a'));
    const QString b50(50, QLatin1Char('b'));
    const QString smile = QStringLiteral("\U0001F600");
    // Lengths are in UTF-16 units, and the smile takes two. After 119 letters it would fill units
    // 120 and 121, so it is dropped whole and 119 remain; after 118 it just fits. With ".pdf" only
    // 116 units are left for the base, so 115 letters and the smile are one too many. In the last
    // case the cut leaves "CON" and blanks, so the device name shows only after trimming.
    const struct {
        const char* what;
        QString stored;
        QString safe;
    } cases[] = {
        {"blank at the cut", a119 + u' ' + b50, a119},
        {"dot at the cut", a119 + u'.' + b50, a119},
        {"blanks and dots before the cut", a115 + u'a' + QStringLiteral(" . .") + b50, a115 + u'a'},
        {"pair across the cut", a119 + smile + b50, a119},
        {"pair across the cut before an extension", a115 + smile + b50 + QStringLiteral(".pdf"),
         a115 + QStringLiteral(".pdf")},
        {"pair kept whole", QString(118, QLatin1Char('a')) + smile + b50,
         QString(118, QLatin1Char('a')) + smile},
        {"device name left by the cut", QStringLiteral("CON") + QString(200, QLatin1Char(' ')) + u'x',
         QStringLiteral("_CON")},
    };
    for (const auto& c : cases) {
        const QString safe = SafeAttachmentFileName(c.stored);
        EXPECT_EQ(safe.toStdString(), c.safe.toStdString()) << c.what;
        EXPECT_LE(safe.size(), 120) << c.what;
        // Cleaning a cleaned name again must change nothing, so a name may pass through the
        // function twice.
        EXPECT_EQ(SafeAttachmentFileName(safe), safe) << c.what;
    }
}

TEST(AttachmentNames, FreeNamesNumberTheTakenOnes) {
    zq::test::TempFolder folder;
    const QString path = folder.file(QStringLiteral("arve.pdf"));
    EXPECT_EQ(GetFreeFileName(path), path);
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_EQ(GetFreeFileName(path), folder.file(QStringLiteral("arve(1).pdf")));
    // With the plain name and numbers 1 to 100 all taken the result is empty, which a caller must
    // check before using it as a path.
    for (int i = 1; i <= 100; ++i)
        QFile(folder.file(QStringLiteral("arve(%1).pdf").arg(i))).open(QIODevice::WriteOnly);
    EXPECT_EQ(GetFreeFileName(path), QString());

    const QString bare = folder.file(QStringLiteral("LOEMIND"));
    QFile(bare).open(QIODevice::WriteOnly);
    EXPECT_EQ(GetFreeFileName(bare), folder.file(QStringLiteral("LOEMIND(1)")));
}

TEST(AttachmentTempFolder, IsPrivatePerWindowAndGoesWithTheWindow) {
    zq::test::TempFolder root;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", root.path().toUtf8()); // 0700, ours
    // Declared outside the block, so the paths can still be checked once the folder objects are
    // gone.
    QString first, other;
    {
        TAttdTempFolder a, b;
        first = a.Path();
        other = b.Path();
        EXPECT_NE(first, other);
        EXPECT_TRUE(first.startsWith(root.path()));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        const QString file = a.pathFor(QStringLiteral("../../arve.pdf"));
        EXPECT_EQ(QFileInfo(file).absolutePath(), first);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QFile::setPermissions(file, QFileDevice::ReadOwner); // as opened files are left
        // The remembered file is read-only and still exists, so the next request for its name gets
        // "(1)", and clearing must remove it despite its permissions.
        a.Remember(file);
        EXPECT_EQ(a.pathFor(QStringLiteral("arve.pdf")), first + QStringLiteral("/arve(1).pdf"));
        a.Clear();
        EXPECT_FALSE(QFileInfo::exists(first));
        EXPECT_TRUE(QFileInfo::exists(other)); // the other window's folder stays
    }
    // Nothing cleared this one explicitly; its destructor removed it at the end of the block.
    EXPECT_FALSE(QFileInfo::exists(other));

    // A runtime folder others may enter is not used.
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    // The folder still has the same owner; only the read and enter rights for others rule it out.
    // The variable is read at this call, so it must not be restored earlier.
    EXPECT_FALSE(TAttdTempFolder::privateRoot().startsWith(root.path()));
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(AttachmentKinds, OnlyDocumentsOpenWithoutAsking) {
    for (const char* name : {"a.pdf", "a.PNG", "a.docx", "a.xml", "a.txt"})
        EXPECT_TRUE(isKnownDocumentKind(QString::fromLatin1(name))) << name;
    // Here an unknown extension, or none at all, counts as not known.
    for (const char* name : {"a.cmd", "a.ps1", "a.jar", "a.desktop", "a.lnk", "a.hta", "ilma"})
        EXPECT_FALSE(isKnownDocumentKind(QString::fromLatin1(name))) << name;
}

} // namespace
