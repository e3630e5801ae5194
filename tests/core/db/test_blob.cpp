/*
 * Checks streaming of blob cells between a device and one table column, against a real embedded
 * database made anew for each test. Bytes go in from a QBuffer through writeBlobCell, are
 * committed, then come back through blobCellSize, readBlobCell and a plain SELECT, which must all
 * agree. The other tests cover rows that are absent, cells that are NULL, names that are not plain
 * identifiers, and devices that cannot be read or written.
 */
#include "core/db/blob.h"
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace zq::db;
using zq::util::EZQError;

namespace {

class BlobStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE F (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(20), C BLOB SUB_TYPE BINARY)");
        exec("INSERT INTO F (ID, NAME) VALUES (1, 'yks')");
        exec("INSERT INTO F (ID, NAME) VALUES (2, 'kaks')");
    }
    void exec(const char* sql) { zq::test::execCommitted(db, sql); }
    // The fixed seed makes each run produce the same bytes, so a failure can be repeated; a
    // shorter array is a prefix of a longer one.
    static QByteArray randomBytes(qsizetype n) {
        QByteArray b(n, Qt::Uninitialized);
        QRandomGenerator gen(42);
        for (qsizetype i = 0; i < n; ++i)
            b[i] = char(gen.generate() & 0xff);
        return b;
    }
    BlobCell cell(qint64 key) const {
        return {QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("ID"), key};
    }

    // Must stay declared before db: members are destroyed in reverse order, so the database handle
    // goes before the folder holding its file.
    zq::test::TempFolder folder;
    Database db;
};

TEST_F(BlobStreamTest, BytesGoInAndComeOutInChunksWhateverTheSize) {
    // Sizes around the chunk edge and several chunks with a remainder.
    for (const qsizetype size :
         {qsizetype(0), qsizetype(1), qsizetype(kBlobStreamChunk - 1), qsizetype(kBlobStreamChunk),
          qsizetype(kBlobStreamChunk + 1), qsizetype(5 * kBlobStreamChunk + 123)}) {
        SCOPED_TRACE(size);
        const QByteArray data = randomBytes(size);
        Transaction tr(db);
        QBuffer in;
        in.setData(data);
        in.open(QIODevice::ReadOnly);
        // Starts at -1, a value no byte count can have, so a callback that never ran cannot pass
        // for one that reported.
        qint64 lastProgress = -1;
        EXPECT_EQ(writeBlobCell(tr, cell(1), in, [&](qint64 n) { lastProgress = n; }), size);
        // An empty source may or may not report progress; the test leaves that open.
        if (size > 0) {
            EXPECT_EQ(lastProgress, size);
        }
        tr.commit();

        Transaction rd(db);
        EXPECT_EQ(blobCellSize(rd, cell(1)), std::optional<qint64>(size));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_EQ(readBlobCell(rd, cell(1), out), std::optional<qint64>(size));
        EXPECT_EQ(out.data(), data);
        // The column is an ordinary blob for the rest of the layer.
        EXPECT_EQ(selectValue(rd, QStringLiteral("SELECT C FROM F WHERE ID = 1")).toByteArray(), data);
        // The other row is untouched.
        EXPECT_EQ(selectValue(rd, QStringLiteral("SELECT NAME FROM F WHERE ID = 2")).toString(),
                  QStringLiteral("kaks"));
    }
}

TEST_F(BlobStreamTest, MissingRowsNullCellsAndBadNames) {
    Transaction tr(db);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // Row 2 was inserted without C, so its cell is NULL: that reads as 0 bytes, while the absent
    // row 99 gives nullopt.
    EXPECT_EQ(readBlobCell(tr, cell(2), out), std::optional<qint64>(0));
    EXPECT_EQ(blobCellSize(tr, cell(2)), std::optional<qint64>(0));
    EXPECT_EQ(readBlobCell(tr, cell(99), out), std::nullopt);
    EXPECT_EQ(blobCellSize(tr, cell(99)), std::nullopt);

    QBuffer in;
    in.setData("abc");
    in.open(QIODevice::ReadOnly);
    EXPECT_THROW(writeBlobCell(tr, cell(99), in), EZQError);

    for (const BlobCell& bad :
         {BlobCell{QStringLiteral("F; DROP TABLE F"), QStringLiteral("C"), QStringLiteral("ID"), 1},
          BlobCell{QStringLiteral("F"), QStringLiteral("C = NULL, NAME"), QStringLiteral("ID"), 1},
          BlobCell{QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("1=1 OR ID"), 1}}) {
        // Rewinds the source, since an earlier write may have consumed it; each case spoils one
        // name in turn: table, column, key.
        in.seek(0);
        EXPECT_THROW(writeBlobCell(tr, bad, in), EZQError);
        EXPECT_THROW(readBlobCell(tr, bad, out), EZQError);
    }
}

TEST_F(BlobStreamTest, AFailingSourceOrSinkLeavesTheRowAsItWas) {
    {
        Transaction tr(db);
        QBuffer in;
        in.setData("vana sisu");
        in.open(QIODevice::ReadOnly);
        writeBlobCell(tr, cell(1), in);
        tr.commit();
    }
    Transaction tr(db);
    QFile notOpen(folder.file(QStringLiteral("puudub.pdf")));
    EXPECT_THROW(writeBlobCell(tr, cell(1), notOpen), EZQError);
    // Read in the same transaction as the failed write, so even uncommitted changes to the row
    // would show here.
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT C FROM F WHERE ID = 1")).toByteArray(),
              QByteArray("vana sisu"));

    QBuffer readOnlySink;
    // A buffer opened only for reading refuses writes, so the stored 9 bytes have nowhere to go.
    readOnlySink.open(QIODevice::ReadOnly);
    EXPECT_THROW(readBlobCell(tr, cell(1), readOnlySink), EZQError);
}

} // namespace
