/*
 * Checks the fixed code-to-name tables, the random text maker and the reader that finds a version
 * tag inside a file. The table tests pin the names for known codes and the answer for unknown
 * ones, which differs from table to table. The version tests write small files into a temporary
 * directory and read them back, and the last one reads this very executable, whose tag comes from
 * the ZQ_FILE_VERSION line below.
 */
#include "core/util/code_names.h"
#include "core/util/file_version.h"
#include "core/util/text_tools.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::util;

// This test program states its own file version, so the reader can find it.
ZQ_FILE_VERSION(3, 1, 4, 15);

namespace {

// Names with Estonian letters, such as (määramata), must be decoded as UTF-8; Latin-1 would turn
// each ä into two characters.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(CodeNames, DocumentClasses) {
    const std::pair<int, const char*> cases[] = {
        {1, "RAHA"},
        {2, "LADU"},
        {3, "HINNAKIRI"},
        {6, "PARTN_ERIHINNAD"},
        {7, "PANGAVALJAVOTE"},
        {9, "MAKSUTEADE"},
        {10, "PALGA_ARVEST_KAART"},
        {11, "PALGAORDER"},
        {12, "ISIKUKAART"},
        {0, "TUNDMATU"},
        {4, "TUNDMATU"},
        {14, "TUNDMATU"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(GetDokKlassNimi(code), U(name)) << code;
}

// Code 0 has a name of its own here, while in the document classes it is unknown.
TEST(CodeNames, ActKinds) {
    const std::pair<int, const char*> cases[] = {
        {0, "(määramata)"}, {1, "Pv.soetus"},           {2, "Pv.ümberhindlus"}, {3, "Pv.likvideerimine"},
        {4, "Pv.amort"},    {10, "Palgaarvestuskaart"}, {11, "Palgaorder"},     {12, "Puhkusetasueraldis"},
        {5, "TUNDMATU"},    {-1, "TUNDMATU"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(GetAktiLiikNimi(code), U(name)) << code;
}

TEST(CodeNames, SubAccountGroups) {
    EXPECT_EQ(GetAllkontoLiikNimi(0), QStringLiteral("Vaba"));
    EXPECT_EQ(GetAllkontoLiikNimi(1), QStringLiteral("Partner"));
    EXPECT_EQ(GetAllkontoLiikNimi(2), QStringLiteral("Klient"));
    // An unknown group gives an empty text, not TUNDMATU as the two tables above do.
    EXPECT_EQ(GetAllkontoLiikNimi(7), QString());
}

TEST(CodeNames, PaymentTablesBothWays) {
    EXPECT_EQ(GetKuludeKandjaNimi(1), QStringLiteral("Maksja"));
    EXPECT_EQ(GetKuludeKandjaNimi(2), QStringLiteral("Saaja"));
    EXPECT_EQ(GetKuludeKandjaNimi(3), QStringLiteral("Kahasse"));
    EXPECT_EQ(GetKuludeKandjaNimi(4), QString());
    EXPECT_EQ(GetKuludeKandjaKood(QStringLiteral("SAAJA")), 2);
    EXPECT_EQ(GetKuludeKandjaKood(QStringLiteral("kahasse")), 3);
    // The lookup by name ignores case but nothing else: a trailing blank already makes the name
    // unknown, and unknown is 0.
    EXPECT_EQ(GetKuludeKandjaKood(QStringLiteral("Maksja ")), 0);
    EXPECT_EQ(GetKuludeKandjaKood(QString()), 0);

    EXPECT_EQ(GetMakseKiireolekNimi(1), QStringLiteral("Tavaline"));
    EXPECT_EQ(GetMakseKiireolekNimi(2), QStringLiteral("Kiir"));
    EXPECT_EQ(GetMakseKiireolekNimi(3), QStringLiteral("Ekspress"));
    EXPECT_EQ(GetMakseKiireolekNimi(0), QString());
    EXPECT_EQ(GetMakseKiireolekKood(QStringLiteral("EKSPRESS")), 3);
    EXPECT_EQ(GetMakseKiireolekKood(QStringLiteral("kiir")), 2);
    // The whole name must match, so Kiir is not found as the start of Kiirem.
    EXPECT_EQ(GetMakseKiireolekKood(QStringLiteral("Kiirem")), 0);
}

TEST(RandomString, LengthAndAlphabet) {
    const QString mixed = RandomString(35, false);
    EXPECT_EQ(mixed.size(), 35);
    for (QChar c : mixed)
        EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            << int(c.unicode());
    // Over many draws every kind of character shows up, and only letters with the flag.
    const QString many = RandomString(2000, false);
    EXPECT_TRUE(many.contains(QRegularExpression(QStringLiteral("[0-9]"))));
    EXPECT_TRUE(many.contains(QRegularExpression(QStringLiteral("[a-z]"))));
    EXPECT_TRUE(many.contains(QRegularExpression(QStringLiteral("[A-Z]"))));
    EXPECT_FALSE(RandomString(2000, true).contains(QRegularExpression(QStringLiteral("[^a-zA-Z]"))));
    EXPECT_TRUE(RandomString(0, false).isEmpty());
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(RandomString(35, false));
    // With 62 characters in 35 places a chance repeat is out of the question; a smaller set would
    // mean that the generator starts over between calls.
    EXPECT_EQ(seen.size(), 50);
}

class FileVersion : public ::testing::Test {
protected:
    // The marker and the version are joined at run time: a literal of the
    // two in one piece would stand in this test program's own file, where
    // ReadsTheVersionOfThisProgram would find it before the program's tag.
    static QByteArray Tagged(const char* version, const QByteArray& after = QByteArray(1, '\0')) {
        // The version text has to end with a zero byte, which is why that is the default tail.
        return QByteArray("ZQ$FILEVERSION$") + QByteArray(version) + after;
    }

    QString Write(const QByteArray& bytes) {
        // The counter gives each call its own file, so one test can write several. The file is
        // closed, and its bytes flushed, when f goes out of scope on return, before the caller
        // opens the path.
        const QString path = dir.filePath(QStringLiteral("f%1.bin").arg(++n));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    int n = 0;
};

TEST_F(FileVersion, ReadsTheEmbeddedVersion) {
    // The first marker has no version after it, so the reader must go on to the second. The length
    // 27 is given because the literal holds a zero byte, where a plain conversion would stop. 02
    // comes back as 2, so the parts are read as numbers.
    EXPECT_EQ(GetFileVersionText(
                  Write(QByteArray("junk ZQ$FILEVERSION$\0 more ", 27) + Tagged("1.02.3.4") + "tail")),
              QStringLiteral("1.2.3.4"));
    EXPECT_EQ(GetFileVersionText(Write(Tagged("1.2.3"))), QString());
    EXPECT_EQ(GetFileVersionText(Write(Tagged("1.2.3.x"))), QString());
    // A line break between the last number and the zero byte spoils the tag.
    EXPECT_EQ(GetFileVersionText(Write(Tagged("1.2.3.4", QByteArray("\n\0", 2)))), QString());
    EXPECT_EQ(GetFileVersionText(Write("no version here")), QString());
    EXPECT_EQ(GetFileVersionText(Write(QByteArray())), QString());
    EXPECT_EQ(GetFileVersionText(dir.filePath(QStringLiteral("missing"))), QString());
}

TEST_F(FileVersion, FindsAVersionAcrossTheReadChunks) {
    // The tag starts this many bytes before the 1 MiB mark. Its marker is 15 bytes long, so 1 and
    // 5 split the marker, 15 puts the mark right behind it, and 20 splits the version after
    // "10.0.".
    for (int cut : {1, 5, 15, 20}) {
        QByteArray bytes((1 << 20) - cut, 'x');
        bytes += Tagged("10.0.0.7");
        bytes += QByteArray(100, 'y');
        EXPECT_EQ(GetFileVersionText(Write(bytes)), QStringLiteral("10.0.0.7")) << cut;
    }
}

TEST_F(FileVersion, ReadsTheVersionOfThisProgram) {
    // Qt gives an empty path here unless the test's main has created a QCoreApplication.
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()), QStringLiteral("3.1.4.15"));
}

} // namespace
