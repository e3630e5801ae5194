/*
 * Streams one blob column of one row between the database and a QIODevice, a chunk at a time,
 * through Firebird's own interfaces. Writing fills a new blob first and only then points the row
 * at it with an UPDATE; reading and sizing select the blob's id and then open the blob.
 * CellStatement handles the row and BlobHandle the blob, so an exception at any step leaves
 * neither open. All work runs on the caller's transaction, which is neither committed nor rolled
 * back here.
 */
#include "core/db/blob.h"

#include "core/db/database.h"
#include "core/db/fbapi.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QIODevice>

#include <cstring>
#include <vector>

using zq::util::EZQError;

namespace zq::db {
namespace {

// Must run before any SQL is put together, because the three names go into the text as they are;
// only the key is bound as a value.
void checkCell(const BlobCell& cell) {
    for (const QString* name : {&cell.table, &cell.column, &cell.keyColumn})
        if (!isPlainIdentifier(*name))
            throw EZQError(QStringLiteral("Vigane veeru või tabeli nimi: ") + *name);
}

// A statement with two parameters at most, prepared on the transaction's
// attachment, whose input buffer is filled by position.
class CellStatement {
public:
    CellStatement(Transaction& tr, const QString& sql)
        : m_tra(tr.handle()) {
        Firebird::IAttachment* att = tr.database().handle();
        const QByteArray text = sql.toUtf8();
        m_stmt.reset(att->prepare(&m_st, m_tra, 0, text.constData(), 3,
                                  Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        m_st.check("prepare blob statement");
        m_in.reset(m_stmt->getInputMetadata(&m_st));
        m_st.check("blob statement parameters");
        // The length and the offsets used by setParam come from the prepared statement's metadata,
        // so the buffer fits whatever layout the server chose.
        m_inBuf.assign(m_st.checked(m_in->getMessageLength(&m_st)), 0);
    }

    // Copies raw bytes without conversion, so T must have exactly the parameter's SQL type:
    // ISC_QUAD for a blob, ISC_INT64 for a key. The CAST to BIGINT in the statements fixes the
    // key's type whatever the key column is declared as. The null flag is always cleared, so NULL
    // cannot be bound.
    template <typename T> void setParam(unsigned index, const T& value) {
        const unsigned off = m_st.checked(m_in->getOffset(&m_st, index));
        const unsigned nullOff = m_st.checked(m_in->getNullOffset(&m_st, index));
        std::memcpy(m_inBuf.data() + off, &value, sizeof value);
        const short notNull = 0;
        std::memcpy(m_inBuf.data() + nullOff, &notNull, sizeof notNull);
    }

    // The count of changed rows is how writeBlobCell notices that the key names no row.
    quint64 execute() {
        m_stmt->execute(&m_st, m_tra, m_in.get(), m_inBuf.data(), nullptr, nullptr);
        m_st.check("write blob row");
        return m_st.checked(m_stmt->getAffectedRecords(&m_st));
    }

    // The blob id of the first row's only column; nullopt without a row, an
    // all-zero id for null.
    std::optional<ISC_QUAD> selectBlobId() {
        FbRef<Firebird::IMessageMetadata> out(m_stmt->getOutputMetadata(&m_st));
        m_st.check("blob statement columns");
        std::vector<unsigned char> outBuf(m_st.checked(out->getMessageLength(&m_st)));
        const unsigned off = m_st.checked(out->getOffset(&m_st, 0));
        const unsigned nullOff = m_st.checked(out->getNullOffset(&m_st, 0));
        FbRef<Firebird::IResultSet> rs(
            m_stmt->openCursor(&m_st, m_tra, m_in.get(), m_inBuf.data(), out.get(), 0));
        m_st.check("open blob row");
        const int rc = rs->fetchNext(&m_st, outBuf.data());
        m_st.check("read blob row");
        if (rc != Firebird::IStatus::RESULT_OK)
            return std::nullopt;
        ISC_QUAD id{};
        short isNull = 0;
        // The null flag decides whether the id bytes mean anything; for NULL the id keeps the
        // zeros it was created with, which isNullId recognises.
        std::memcpy(&isNull, outBuf.data() + nullOff, sizeof isNull);
        if (!isNull)
            std::memcpy(&id, outBuf.data() + off, sizeof id);
        return id;
    }

private:
    fb::Status m_st;
    Firebird::ITransaction* m_tra;
    FbRef<Firebird::IStatement> m_stmt;
    FbRef<Firebird::IMessageMetadata> m_in;
    std::vector<unsigned char> m_inBuf;
};

bool isNullId(const ISC_QUAD& id) {
    return id.gds_quad_high == 0 && id.gds_quad_low == 0;
}

// Closes the blob on the success path; a failure cancels (a new blob) or
// closes it, and the holder releases whatever the call left.
class BlobHandle {
public:
    BlobHandle(Firebird::IBlob* blob, bool created)
        : m_blob(blob)
        , m_created(created) {}
    // Uses a status of its own and never checks it by throwing, because it may run while another
    // exception is unwinding. After close() the holder is empty and nothing is done.
    ~BlobHandle() {
        if (!m_blob)
            return;
        fb::Status st;
        if (m_created)
            m_blob->cancel(&st);
        else
            m_blob->close(&st);
        // A successful close or cancel has already released the interface; without forget() the
        // holder would release it again.
        if (!st.failed())
            m_blob.forget();
    }
    Firebird::IBlob* operator->() const { return m_blob.get(); }
    // Reports a failed close, which the destructor would swallow, so the success path has to call
    // it. On failure the check throws before forget(), and the destructor tries once more.
    void close() {
        fb::Status st;
        m_blob->close(&st);
        st.check("close blob");
        m_blob.forget();
    }

private:
    FbRef<Firebird::IBlob> m_blob;
    bool m_created;
};

// The reply is the item code, a two-byte length and the value, both with the low byte first. A
// length of 2 and bytes 16 and 39 mean 16 + 39 x 256 = 10000. A reply that starts with another
// item counts as 0.
qint64 totalLength(BlobHandle& blob) {
    fb::Status st;
    const unsigned char items[] = {isc_info_blob_total_length};
    unsigned char info[32] = {};
    blob->getInfo(&st, sizeof items, items, sizeof info, info);
    st.check("blob length");
    if (info[0] != isc_info_blob_total_length)
        return 0;
    const int len = info[1] | (info[2] << 8);
    qint64 value = 0;
    for (int i = 0; i < len && i < 8; ++i)
        value |= qint64(info[3 + i]) << (8 * i);
    return value;
}

QString selectSql(const BlobCell& cell) {
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(? AS BIGINT)")
        .arg(cell.column, cell.table, cell.keyColumn);
}

} // namespace

qint64 writeBlobCell(Transaction& tr, const BlobCell& cell, QIODevice& source,
                     const std::function<void(qint64)>& progress) {
    checkCell(cell);
    fb::Status st;
    ISC_QUAD id{};
    // The handle takes the blob before the status is checked. It counts as created, so any
    // exception before close() cancels it and no half-written blob is kept.
    BlobHandle blob(tr.database().handle()->createBlob(&st, tr.handle(), &id, 0, nullptr), true);
    st.check("create blob");
    std::vector<char> chunk(kBlobStreamChunk);
    qint64 written = 0;
    for (;;) {
        const qint64 got = source.read(chunk.data(), chunk.size());
        if (got < 0)
            throw EZQError(QStringLiteral("Faili lugemine ebaõnnestus: ") + source.errorString());
        if (got == 0)
            break;
        blob->putSegment(&st, unsigned(got), chunk.data());
        st.check("write blob");
        // The running total goes to progress after each chunk: full reads of a 70,000-byte source
        // report 32768, 65536 and 70000. An empty source reports nothing and stores an empty blob,
        // not NULL.
        written += got;
        if (progress)
            progress(written);
    }
    // The blob must be complete before its id is stored in the row, so the close comes ahead of
    // the UPDATE.
    blob.close();

    CellStatement upd(tr, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = CAST(? AS BIGINT)")
                              .arg(cell.table, cell.column, cell.keyColumn));
    upd.setParam(0, id);
    upd.setParam(1, ISC_INT64(cell.key));
    if (upd.execute() == 0)
        throw EZQError(QStringLiteral("Rida %1 = %2 puudub tabelis %3")
                           .arg(cell.keyColumn)
                           .arg(cell.key)
                           .arg(cell.table));
    return written;
}

namespace {

// Runs read on the cell's blob, opened for reading, and closes it; nullopt
// when the row does not exist, 0 without calling read when the cell is NULL.
template <typename Read>
std::optional<qint64> withCellBlob(Transaction& tr, const BlobCell& cell, Read read) {
    // The row is looked up before any blob is opened, which keeps a missing row apart from a NULL
    // cell. The callback gets an open handle and must leave closing to this function.
    checkCell(cell);
    CellStatement sel(tr, selectSql(cell));
    sel.setParam(0, ISC_INT64(cell.key));
    std::optional<ISC_QUAD> id = sel.selectBlobId();
    if (!id)
        return std::nullopt;
    if (isNullId(*id))
        return 0;
    fb::Status st;
    BlobHandle blob(tr.database().handle()->openBlob(&st, tr.handle(), &*id, 0, nullptr), false);
    st.check("open blob");
    const qint64 result = read(blob);
    blob.close();
    return result;
}

} // namespace

std::optional<qint64> readBlobCell(Transaction& tr, const BlobCell& cell, QIODevice& sink) {
    return withCellBlob(tr, cell, [&sink](BlobHandle& blob) {
        fb::Status st;
        std::vector<char> chunk(kBlobStreamChunk);
        qint64 total = 0;
        for (;;) {
            unsigned got = 0;
            // RESULT_SEGMENT means the segment was longer than the buffer and the next call brings
            // its remainder, so those bytes are written like any others. Only RESULT_NO_DATA ends
            // the loop.
            const int rc = blob->getSegment(&st, unsigned(chunk.size()), chunk.data(), &got);
            if (rc == Firebird::IStatus::RESULT_NO_DATA)
                break;
            if (rc != Firebird::IStatus::RESULT_OK && rc != Firebird::IStatus::RESULT_SEGMENT)
                st.check("read blob");
            // Chunks written before a failure stay in the sink; the caller has to discard them.
            if (sink.write(chunk.data(), got) != qint64(got))
                throw EZQError(QStringLiteral("Faili kirjutamine ebaõnnestus: ") + sink.errorString());
            total += got;
        }
        return total;
    });
}

std::optional<qint64> blobCellSize(Transaction& tr, const BlobCell& cell) {
    return withCellBlob(tr, cell, totalLength);
}

} // namespace zq::db
