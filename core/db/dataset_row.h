#pragma once

// Internal to core/db: how a dataset holds its rows.

#include <QList>
#include <QVariant>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace zq::db::detail {

// One row of a dataset in one heap block: an identity, a type tag per value,
// an 8-byte slot per value and, after the slots, the bytes of its texts
// (UTF-8) and byte arrays. Integers, decimals, doubles, booleans, dates and
// times live in their slots; a text's slot holds where its bytes are. Values
// are decoded to QVariant when read. Anything else (and every value written
// after the row was built) is kept as a QVariant of its own, so that a row
// never moves and every value reads back as it was stored.
//
// A list of a million rows is held in this form, about 80 bytes a row for
// five short columns instead of a QVariant list with a string each.
class PackedRow {
public:
    PackedRow(const PackedRow&) = delete;
    PackedRow& operator=(const PackedRow&) = delete;

    quint64 id() const { return m_id; }
    int count() const { return m_count; }
    QVariant value(int slot) const;
    bool isNull(int slot) const;
    // The value was not read with the row (a dataset's deferred column): it
    // reads as null until the dataset reads it in with setValue.
    bool isUnread(int slot) const { return slot >= 0 && slot < m_count && tag(slot) == kUnreadTag; }
    bool hasUnread() const;
    void setValue(int slot, const QVariant& value);
    QList<QVariant> values() const;
    // Sets the first values; slots beyond the list become null.
    void setValues(const QList<QVariant>& values);
    // A copy of the row on its own (values written since it was built
    // included), and the row set back to such a copy of itself: a snapshot
    // without decoding a value.
    static PackedRow* clone(const PackedRow& row);
    void restoreFrom(const PackedRow& copy);
    // The slot holds the same stored value in both rows (a row and its
    // copy); false says nothing (the values may still be equal).
    bool sameStored(int slot, const PackedRow& copy) const;

    static void destroy(PackedRow* row);
    struct Deleter {
        void operator()(PackedRow* row) const { destroy(row); }
    };

private:
    friend class RowBuilder;
    PackedRow(quint64 id, int count, bool inArena)
        : m_id(id)
        , m_count(quint16(count))
        , m_inArena(inArena) {}
    ~PackedRow();
    static constexpr quint8 kUnreadTag = 11; // RowBuilder::kUnread
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
    static size_t tagsOffset() { return sizeof(quint64) + sizeof(quint16) + sizeof(quint8); }
    static size_t slotsOffset(int count) { return (tagsOffset() + size_t(count) + 7) & ~size_t(7); }
    quint8 tag(int slot) const { return bytes()[tagsOffset() + size_t(slot)]; }
    void setTag(int slot, quint8 t) { bytes()[tagsOffset() + size_t(slot)] = t; }
    quint64 slotBits(int slot) const;
    void setSlotBits(int slot, quint64 bits);
    void release(int slot);
    size_t blockSize() const;

    quint64 m_id;
    quint16 m_count;
    quint8 m_inArena; // the block belongs to a RowArena, which frees it
    // The tags follow here, then the slots, then the bytes of texts.
};

// Blocks for the rows a dataset reads in bulk: large chunks filled one row
// after another, freed all at once (when the dataset closes). A row taken
// out before that is destroyed, its bytes stay until then.
class RowArena {
public:
    void* allocate(size_t bytes);
    void clear();
    size_t bytesHeld() const { return m_chunks.size() * kChunk; }

private:
    static constexpr size_t kChunk = 256 * 1024;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    size_t m_used = kChunk;                                // in the last chunk
    std::vector<std::unique_ptr<unsigned char[]>> m_large; // rows larger than a chunk
};

// Builds rows one after another, reusing its buffers: the values of one row
// are set (all are null to begin with), then finish() makes the block.
class RowBuilder {
public:
    RowBuilder() = default;
    ~RowBuilder();
    RowBuilder(const RowBuilder&) = delete;
    RowBuilder& operator=(const RowBuilder&) = delete;

    // The setters run for every value of every row read: they are inline.
    void begin(int count);
    int count() const { return int(m_tags.size()); }
    void setNull(int slot) { set(slot, kNull, 0); }
    // A value the row is built without, read in later (PackedRow::isUnread).
    void setUnread(int slot) { set(slot, kUnread, 0); }
    void setInt(int slot, int v) { set(slot, kInt, quint64(qint64(v))); }
    void setLongLong(int slot, qint64 v) { set(slot, kLongLong, quint64(v)); }
    void setDouble(int slot, double v) { set(slot, kDouble, std::bit_cast<quint64>(v)); }
    void setBool(int slot, bool v) { set(slot, kBool, v ? 1 : 0); }
    void setDecimal(int slot, qint64 mantissa, int scale) {
        if (scale >= 0 && scale <= kMaxDecimalScale)
            set(slot, quint8(kDecimal0 + scale), quint64(mantissa));
        else
            setOddDecimal(slot, mantissa, scale);
    }
    void setDate(int slot, qint64 julianDay) { set(slot, kDate, quint64(julianDay)); }
    void setTime(int slot, int msecsSinceMidnight) { set(slot, kTime, quint64(msecsSinceMidnight)); }
    // A local date and time, read back as QDateTime(date, time).
    void setDateTime(int slot, qint64 julianDay, int msecsSinceMidnight) {
        if (julianDay >= 0 && julianDay < (qint64(1) << 36))
            set(slot, kDateTime, quint64(julianDay) << 27 | quint64(msecsSinceMidnight));
        else
            setOddDateTime(slot, julianDay, msecsSinceMidnight);
    }
    // Valid UTF-8 (as Firebird sends it on a UTF8 connection).
    void setText(int slot, const char* utf8, qsizetype size) { setInline(slot, kText, utf8, size); }
    void setBytes(int slot, const char* data, qsizetype size) { setInline(slot, kBytes, data, size); }
    // Any value, in the most compact form that reads back equal.
    void setValue(int slot, const QVariant& value);
    // The row, from the arena when one is given (else on its own).
    PackedRow* finish(quint64 id, RowArena* arena = nullptr);

    enum Tag : quint8 {
        kNull = 0,
        kInt,
        kLongLong,
        kDouble,
        kBool,
        kDate,
        kTime,
        kDateTime,      // slot: the Julian day (high 37 bits), milliseconds since midnight (low 27)
        kText,          // slot: offset from the row's start (low 32 bits), size (high 32 bits)
        kBytes,         // the same, raw bytes
        kHeap,          // slot: a QVariant* owned by the row
        kUnread,        // not read with the row; reads as null
        kDecimal0 = 32, // kDecimal0 + scale: the slot is the mantissa
    };
    static constexpr int kMaxDecimalScale = 18;
    static_assert(kUnread == PackedRow::kUnreadTag);

private:
    void set(int slot, quint8 tag, quint64 bits) {
        if (m_tags[size_t(slot)] == kHeap)
            dropHeap(slot);
        m_tags[size_t(slot)] = tag;
        m_slots[size_t(slot)] = bits;
    }
    void setInline(int slot, quint8 tag, const char* data, qsizetype size) {
        const size_t offset = m_data.size();
        m_data.resize(offset + size_t(size));
        if (size > 0)
            std::memcpy(m_data.data() + offset, data, size_t(size));
        set(slot, tag, quint64(quint32(offset)) | quint64(size) << 32);
    }
    void dropHeap(int slot);
    void setOddDecimal(int slot, qint64 mantissa, int scale);
    void setOddDateTime(int slot, qint64 julianDay, int msecsSinceMidnight);
    std::vector<quint8> m_tags;
    std::vector<quint64> m_slots;
    std::vector<char> m_data;
    std::vector<QVariant*> m_heap; // owned until finish()
};

} // namespace zq::db::detail
