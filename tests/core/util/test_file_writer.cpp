// The one file writer: a file is replaced whole or not at all. A file-size
// limit (as a full disk or a quota) stops each way of writing; the old file
// stays byte for byte, no temporary file is left, and the error names the
// file and the reason in Estonian.

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/inifile.h"
#include "tests/support/db_fixture.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace zq::test {
namespace {

using zq::util::AtomicFileWriter;
using zq::util::EZQError;

constexpr rlim_t kLimit = 200;

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writePlain(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// An ini of two sections, beyond the limit itself, so that no rewrite fits.
QByteArray oldIni() {
    QByteArray ini = "[Main]\r\nMainServer=localhost\r\n[Teine]\r\n";
    for (int i = 0; i < 20; ++i)
        ini += "Voti" + QByteArray::number(i) + "=vaartus\r\n";
    return ini;
}

struct WriterCase {
    const char* name;
    // Writes about size bytes to path the way one caller does.
    std::function<void(const QString& path, int size)> write;
    const char* reason; // in the error, beside the file name
};

class WriterUnderLimit : public ::testing::TestWithParam<WriterCase> {};

// Beyond the limit: the old file stays and the error says why. Within it
// the same writer replaces the file (the limit, not the writer, refuses).
TEST_P(WriterUnderLimit, KeepsTheOldFileAndReportsWhy) {
    const WriterCase& c = GetParam();
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("väljund.ini"));
    const QByteArray old = oldIni();
    writePlain(path, old);

    const LimitedRun over = runWithFileSizeLimit(kLimit, [&] { c.write(path, 5000); });
    EXPECT_FALSE(over.finished);
    EXPECT_TRUE(over.error.contains(path)) << over.error.toStdString();
    EXPECT_TRUE(over.error.contains(QString::fromUtf8(c.reason))) << over.error.toStdString();
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("väljund.ini")});

    const LimitedRun within = runWithFileSizeLimit(1 << 20, [&] { c.write(path, 5000); });
    EXPECT_TRUE(within.finished) << within.error.toStdString();
    EXPECT_NE(readBytes(path), old);
    EXPECT_GE(readBytes(path).size(), 5000);
}

const char* const kTooBig = "fail oleks suurem, kui süsteem lubab";

INSTANTIATE_TEST_SUITE_P(
    Writers, WriterUnderLimit,
    ::testing::Values(WriterCase{"WholeFile",
                                 [](const QString& path, int size) {
                                     zq::util::writeFileAtomically(path, QByteArray(size, 'x'));
                                 },
                                 kTooBig},
                      // Small writes whose results the caller never looks at: the refused
                      // one still fails the commit.
                      WriterCase{"SmallUncheckedWrites",
                                 [](const QString& path, int size) {
                                     AtomicFileWriter file(path);
                                     for (int i = 0; i < size / 10; ++i)
                                         file.write("0123456789");
                                     file.commit();
                                 },
                                 kTooBig},
                      WriterCase{"AppendedAfterTheOldContent",
                                 [](const QString& path, int size) {
                                     AtomicFileWriter file(path, AtomicFileWriter::Start::WithOldContent);
                                     file.write(QByteArray(size, 'y'));
                                     file.commit();
                                 },
                                 kTooBig},
                      WriterCase{"IniKeyWritten",
                                 [](const QString& path, int size) {
                                     zq::util::TUTF8IniFile(path).WriteString(
                                         QStringLiteral("Teine"), QStringLiteral("Uus"), QString(size, u'z'));
                                 },
                                 kTooBig},
                      WriterCase{"MemoryIniUpdated",
                                 [](const QString& path, int size) {
                                     zq::util::TUTF8MemIniFile ini(path);
                                     ini.WriteString(QStringLiteral("Main"), QStringLiteral("Uus"),
                                                     QString(size, u'z'));
                                     ini.UpdateFile();
                                 },
                                 kTooBig}),
    [](const ::testing::TestParamInfo<WriterCase>& p) { return std::string(p.param.name); });

TEST(AtomicFileWriter, WhatCannotBePutInPlaceLeavesNothingBehind) {
    TempFolder dir;
    // The name is a folder's: the rename is refused.
    const QString folder = dir.file(QStringLiteral("kaust"));
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        zq::util::writeFileAtomically(folder, "sisu");
        FAIL() << "no error";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Faili '%1' ei saa kirjutada: selle nimega on kaust").arg(folder));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("kaust")});
    // No folder: nothing to write into.
    EXPECT_THROW(zq::util::writeFileAtomically(dir.file(QStringLiteral("puudub/a.txt")), "x"), EZQError);

    // A writer given up keeps the old file.
    const QString path = dir.file(QStringLiteral("a.txt"));
    writePlain(path, "vana");
    {
        AtomicFileWriter file(path);
        file.write("uus");
    }
    EXPECT_EQ(readBytes(path), QByteArray("vana"));
}

TEST(AtomicFileWriter, AReplacementKeepsThePermissionsAndAPrivateFileIsTheOwnersOnly) {
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("a.sh"));
    writePlain(path, "vana");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0751), 0);
    zq::util::writeFileAtomically(path, "uus");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);

    const QString key = dir.file(QStringLiteral("võti"));
    zq::util::writeFileAtomically(key, "salajane", AtomicFileWriter::Access::OwnerOnly);
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(AtomicFileWriter, CommitIfAbsentLeavesAnExistingFileAlone) {
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("a.key"));
    AtomicFileWriter first(path);
    first.write("esimene");
    AtomicFileWriter second(path);
    second.write("teine");
    EXPECT_TRUE(second.commitIfAbsent());
    EXPECT_FALSE(first.commitIfAbsent());
    EXPECT_EQ(readBytes(path), QByteArray("teine"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.key")});
}

} // namespace
} // namespace zq::test
