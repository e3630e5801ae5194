#pragma once

// Internal to core/db: how a dataset holds its rows.

#include <QList>
#include <QVariant>

#include <cstdint>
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
    void setValue(int slot, const QVariant& value);
    QList<QVariant> values() const;
    // Sets the first values; slots beyond the list become null.
    void setValues(const QList<QVariant>& values);

    static void destroy(PackedRow* row);
    struct Deleter {
        void operator()(PackedRow* row) const { destroy(row); }
    };

private:
    friend class RowBuilder;
    PackedRow(quint64 id, int count)
        : m_id(id)
        , m_count(quint16(count)) {}
    ~PackedRow();
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
    static size_t tagsOffset() { return sizeof(quint64) + sizeof(quint16); }
    static size_t slotsOffset(int count) { return (tagsOffset() + size_t(count) + 7) & ~size_t(7); }
    quint8 tag(int slot) const { return bytes()[tagsOffset() + size_t(slot)]; }
    void setTag(int slot, quint8 t) { bytes()[tagsOffset() + size_t(slot)] = t; }
    quint64 slotBits(int slot) const;
    void setSlotBits(int slot, quint64 bits);
    void release(int slot);

    quint64 m_id;
    quint16 m_count;
    // The tags follow here, then the slots, then the bytes of texts.
};

// Builds rows one after another, reusing its buffers: the values of one row
// are set (all are null to begin with), then finish() makes the block.
class RowBuilder {
public:
    RowBuilder() = default;
    ~RowBuilder();
    RowBuilder(const RowBuilder&) = delete;
    RowBuilder& operator=(const RowBuilder&) = delete;

    void begin(int count);
    int count() const { return int(m_tags.size()); }
    void setNull(int slot);
    void setInt(int slot, int v);
    void setLongLong(int slot, qint64 v);
    void setDouble(int slot, double v);
    void setBool(int slot, bool v);
    void setDecimal(int slot, qint64 mantissa, int scale);
    void setDate(int slot, qint64 julianDay);
    void setTime(int slot, int msecsSinceMidnight);
    // Valid UTF-8 (as Firebird sends it on a UTF8 connection).
    void setText(int slot, const char* utf8, qsizetype size);
    void setBytes(int slot, const char* data, qsizetype size);
    // Any value, in the most compact form that reads back equal.
    void setValue(int slot, const QVariant& value);
    PackedRow* finish(quint64 id);

private:
    void clearSlot(int slot);
    void setInline(int slot, quint8 tag, qsizetype offset, qsizetype size);
    std::vector<quint8> m_tags;
    std::vector<quint64> m_slots;
    std::vector<char> m_data;
    std::vector<QVariant*> m_heap; // owned until finish()
};

} // namespace zq::db::detail
