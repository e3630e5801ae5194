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

#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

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

// --- a writer killed mid-write -------------------------------------------

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

bool unnamedFilesIn(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

struct KilledWriterCase {
    const char* name;
    AtomicFileWriter::Temporary temporary;
};

class KilledWriter : public ::testing::TestWithParam<KilledWriterCase> {};

// A writer killed (SIGKILL: no clean-up of any kind) with a megabyte
// written: the old file stays, and whatever the kill left in the folder is
// gone after the next write there, which puts its own file in place.
TEST_P(KilledWriter, LeavesNothingThatTheNextWriteKeeps) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const AtomicFileWriter::Temporary temporary = GetParam().temporary;
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("väljavõte.xml"));
    writePlain(path, "vana");
    EXPECT_EXIT(
        {
            AtomicFileWriter file(path, AtomicFileWriter::Start::Empty, AtomicFileWriter::Access::LikeOldFile,
                                  temporary);
            file.write(QByteArray(1024 * 1024, 'x'));
            file.seek(0); // the gathered bytes reach the file
            ::kill(::getpid(), SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(readBytes(path), QByteArray("vana"));
    const QStringList left = folderEntries(dir.path());
    if (temporary == AtomicFileWriter::Temporary::Named) {
        // The dead writer's file, named with its process.
        ASSERT_EQ(left.size(), 2) << left.join(u' ').toStdString();
        EXPECT_TRUE(left[0].startsWith(QStringLiteral(".zqtmp-"))) << left[0].toStdString();
    } else if (unnamedFilesIn(dir.path())) {
        EXPECT_EQ(left, QStringList{QStringLiteral("väljavõte.xml")});
    }
    AtomicFileWriter next(path, AtomicFileWriter::Start::Empty, AtomicFileWriter::Access::LikeOldFile,
                          temporary);
    next.write("uus");
    next.commit();
    EXPECT_EQ(readBytes(path), QByteArray("uus"));
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("väljavõte.xml")});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledWriter,
                         ::testing::Values(KilledWriterCase{"Unnamed", AtomicFileWriter::Temporary::Unnamed},
                                           KilledWriterCase{"Named", AtomicFileWriter::Temporary::Named}),
                         [](const auto& p) { return std::string(p.param.name); });

void touchFile(const QString& path, const QByteArray& bytes, time_t modified) {
    writePlain(path, bytes);
    const utimbuf times{modified, modified};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// The next write removes only what nobody writes any more: not the file of
// a writer still at work (this process's), not one of another host, not a
// nameless one of an earlier version written to within a day; a day-old one
// goes.
TEST(AtomicFileWriter, TheNextWriteRemovesOnlyTheTemporaryFilesOfNobody) {
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("a.txt"));
    AtomicFileWriter working(path, AtomicFileWriter::Start::Empty, AtomicFileWriter::Access::LikeOldFile,
                             AtomicFileWriter::Temporary::Named);
    working.write("pooleli");
    const time_t now = std::time(nullptr);
    // A process of that id is gone here; on the other host it may write still.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QString otherHost = dir.file(QStringLiteral(".zqtmp-%1-0-abc").arg(gone));
    touchFile(otherHost, "teise masina", now);
    const QString recentOld = dir.file(QStringLiteral(".zqtmp-1f2e3d"));
    touchFile(recentOld, "eilne", now - 60 * 60);
    const QString dayOld = dir.file(QStringLiteral(".zqtmp-4c5b6a"));
    touchFile(dayOld, "üleeilne", now - 2 * 24 * 60 * 60);
    const QStringList before = folderEntries(dir.path());
    ASSERT_EQ(before.size(), 4) << before.join(u' ').toStdString();

    zq::util::writeFileAtomically(dir.file(QStringLiteral("b.txt")), "b");
    QStringList expected = before;
    expected.removeAll(QStringLiteral(".zqtmp-4c5b6a"));
    expected << QStringLiteral("b.txt");
    expected.sort();
    QStringList after = folderEntries(dir.path());
    after.sort();
    EXPECT_EQ(after, expected);
    working.commit();
    EXPECT_EQ(readBytes(path), QByteArray("pooleli"));
}

} // namespace
} // namespace zq::test
