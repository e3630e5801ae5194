#include "core/util/file_digest.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zq::util::FileSha256Hex;

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// The digests of the standard's own test messages, and a file of several
// read blocks (its bytes not a multiple of a block) against Qt's digest.
TEST(FileDigest, Sha256OfFilesAsHex) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(FileSha256Hex(writeFile(dir, "empty", {})),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(FileSha256Hex(writeFile(dir, "abc", "abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(
        FileSha256Hex(writeFile(dir, "two", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
        QStringLiteral("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"));
    QByteArray big(700 * 1024 + 13, Qt::Uninitialized);
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 131 + i / 977) & 0xFF);
    EXPECT_EQ(FileSha256Hex(writeFile(dir, "big", big)),
              QString::fromLatin1(QCryptographicHash::hash(big, QCryptographicHash::Sha256).toHex()));
}

TEST(FileDigest, UnreadableFileGivesEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(FileSha256Hex(dir.filePath(QStringLiteral("missing.xml"))).isEmpty());
    EXPECT_TRUE(FileSha256Hex(dir.path()).isEmpty()); // a folder reads as nothing
}

} // namespace
