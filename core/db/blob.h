#pragma once

#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace zq::db {

class Transaction;

// One binary blob column of one row, the row named by an integer key. The
// names are identifiers, never bound values, so they must be plain ones:
// anything else is refused rather than spliced.
struct BlobCell {
    QString table;
    QString column;
    QString keyColumn;
    qint64 key = 0;
};

// Bytes moved per read or write: the one buffer a stream holds, whatever the
// size of the blob. Firebird takes a segment of at most 64 KB.
inline constexpr int kBlobStreamChunk = 32 * 1024;

// Streams a blob in and out of a row without holding it whole: a file of
// gigabytes costs one chunk of memory. Reads and writes run on the given
// transaction, which the caller ends.
//
// writeBlobCell replaces the cell's content with the bytes of source from
// its current position to its end and returns how many were written; the
// row must exist (EZQError otherwise). A read error of the source raises
// EZQError with the device's text; the row is then left as it was.
qint64 writeBlobCell(Transaction& tr, const BlobCell& cell, QIODevice& source,
                     const std::function<void(qint64 written)>& progress = {});

// Writes the cell's content into sink and returns its size: nullopt when the
// row does not exist, 0 for a null cell. A sink that takes fewer bytes than
// given raises EZQError with the device's text.
std::optional<qint64> readBlobCell(Transaction& tr, const BlobCell& cell, QIODevice& sink);

// The size of the cell's content without reading it; nullopt without the row.
std::optional<qint64> blobCellSize(Transaction& tr, const BlobCell& cell);

} // namespace zq::db
