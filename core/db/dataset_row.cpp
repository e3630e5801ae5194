/*
 * Packs the values of a row into one block of memory: a header, one tag byte per slot, eight bytes
 * per slot, then the bytes of texts and byte arrays. A value that fits neither form lives in a
 * QVariant of its own, which the row owns through a pointer in the slot. RowBuilder collects the
 * values between begin() and finish(), and finish() lays the block out in a RowArena or in its own
 * allocation. The arena frees memory without running destructors, so its rows must go through
 * PackedRow::destroy before it is cleared.
 */
#include "core/db/dataset_row.h"

#include "core/db/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>
#include <QTime>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace zq::db::detail {
namespace {

using Tag = RowBuilder::Tag;
constexpr quint8 kNull = RowBuilder::kNull, kInt = RowBuilder::kInt, kLongLong = RowBuilder::kLongLong,
                 kDouble = RowBuilder::kDouble, kBool = RowBuilder::kBool, kDate = RowBuilder::kDate,
                 kTime = RowBuilder::kTime, kDateTime = RowBuilder::kDateTime, kText = RowBuilder::kText,
                 kBytes = RowBuilder::kBytes, kHeap = RowBuilder::kHeap, kDecimal0 = RowBuilder::kDecimal0;
// A decimal's scale is stored in its tag as kDecimal0 + scale, so the builder's range of tags has
// to cover the scales encodeFixed lets through.
static_assert(RowBuilder::kMaxDecimalScale == Decimal::MaxScale);

QDateTime dateTimeOf(qint64 julianDay, int msecs) {
    return QDateTime(QDate::fromJulianDay(julianDay), QTime::fromMSecsSinceStartOfDay(msecs));
}

// The low half holds the offset and the high half the size, both in bytes: offset 40 and size 5
// give 5 << 32 | 40. Each must fit in 32 bits.
quint64 inlineBits(qsizetype offset, qsizetype size) {
    return quint64(quint32(offset)) | quint64(size) << 32;
}

// The value in a tag and 8 bytes, when it has such a form that reads back equal.
bool encodeFixed(const QVariant& v, quint8& tag, quint64& bits) {
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
        tag = kNull;
        bits = 0;
        return true;
    case QMetaType::Int:
        tag = kInt;
        // Widening through qint64 keeps the sign, so -5 comes back as -5 when value() narrows it.
        bits = quint64(qint64(*static_cast<const int*>(v.constData())));
        return true;
    case QMetaType::LongLong:
        tag = kLongLong;
        bits = quint64(*static_cast<const qlonglong*>(v.constData()));
        return true;
    case QMetaType::Double:
        tag = kDouble;
        bits = std::bit_cast<quint64>(*static_cast<const double*>(v.constData()));
        return true;
    case QMetaType::Bool:
        tag = kBool;
        bits = *static_cast<const bool*>(v.constData()) ? 1 : 0;
        return true;
    case QMetaType::QDate: {
        const QDate& d = *static_cast<const QDate*>(v.constData());
        // An invalid date is not turned into kNull, since that would read back as a variant
        // without a type. It goes to the heap form and keeps its type.
        if (!d.isValid())
            return false;
        tag = kDate;
        bits = quint64(d.toJulianDay());
        return true;
    }
    case QMetaType::QTime: {
        const QTime& t = *static_cast<const QTime*>(v.constData());
        if (!t.isValid())
            return false;
        tag = kTime;
        bits = quint64(t.msecsSinceStartOfDay());
        return true;
    }
    case QMetaType::QDateTime: {
        // Only a local time that the date and time alone rebuild (not the
        // second pass of an hour the clock repeats, nor a time zone).
        const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
        if (!dt.isValid() || dt.timeSpec() != Qt::LocalTime)
            return false;
        const qint64 day = dt.date().toJulianDay();
        const int ms = dt.time().msecsSinceStartOfDay();
        // Two local times of one date, time and daylight-saving status
        // compare without a time-zone conversion, and are the same instant;
        // a repeated hour's second pass differs in that status.
        if (day < 0 || day >= (qint64(1) << 36) || dateTimeOf(day, ms) != dt)
            return false;
        tag = kDateTime;
        // The milliseconds of a day reach at most 86,399,999, below 2^27 = 134,217,728, so they
        // fill the low 27 bits without touching the day. The day has the 36 bits above them, hence
        // the range check.
        bits = quint64(day) << 27 | quint64(ms);
        return true;
    }
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal& d = *static_cast<const Decimal*>(v.constData());
        if (d.scale() < 0 || d.scale() > Decimal::MaxScale)
            return false;
        // The mantissa goes to the slot and the scale to the tag: 12.50 is 1250 with tag kDecimal0
        // + 2.
        tag = quint8(kDecimal0 + d.scale());
        bits = quint64(d.mantissa());
        return true;
    }
    return false;
}

QVariant* heapValue(quint64 bits) {
    return reinterpret_cast<QVariant*>(std::uintptr_t(bits));
}
quint64 heapBits(QVariant* v) {
    return quint64(reinterpret_cast<std::uintptr_t>(v));
}

} // namespace

// --- PackedRow ----------------------------------------------------------------

PackedRow::~PackedRow() {
    // Only heap slots own anything outside the block; the other kinds vanish with it.
    for (int i = 0; i < m_count; ++i)
        if (tag(i) == kHeap)
            delete heapValue(slotBits(i));
}

void PackedRow::destroy(PackedRow* row) {
    if (!row)
        return;
    // Read before the destructor runs, because the row's members may not be used after it. Arena
    // memory belongs to the arena and is not freed here.
    const bool inArena = row->m_inArena != 0;
    row->~PackedRow();
    if (!inArena)
        ::operator delete(static_cast<void*>(row));
}

quint64 PackedRow::slotBits(int slot) const {
    quint64 bits;
    // memcpy moves the eight bytes without asking for an aligned address or a quint64 object
    // there.
    std::memcpy(&bits, bytes() + slotsOffset(m_count) + size_t(slot) * 8, 8);
    return bits;
}

void PackedRow::setSlotBits(int slot, quint64 bits) {
    std::memcpy(bytes() + slotsOffset(m_count) + size_t(slot) * 8, &bits, 8);
}

QVariant PackedRow::value(int slot) const {
    if (slot < 0 || slot >= m_count)
        return {};
    const quint8 t = tag(slot);
    const quint64 bits = slotBits(slot);
    switch (t) {
    case kNull:
    // An unread slot looks like a null one to the reader; hasUnread() tells whether the row has
    // such slots.
    case kUnreadTag:
        return {};
    case kInt:
        return QVariant(int(qint64(bits)));
    case kLongLong:
        return QVariant(qlonglong(bits));
    case kDouble:
        return QVariant(std::bit_cast<double>(bits));
    case kBool:
        return QVariant(bits != 0);
    case kDate:
        return QVariant(QDate::fromJulianDay(qint64(bits)));
    case kTime:
        return QVariant(QTime::fromMSecsSinceStartOfDay(int(bits)));
    case kDateTime:
        return QVariant(dateTimeOf(qint64(bits >> 27), int(bits & ((quint64(1) << 27) - 1))));
    case kText: {
        // The offset counts from the start of the whole block, not from the start of the text
        // bytes.
        const char* p = reinterpret_cast<const char*>(bytes()) + quint32(bits);
        const qsizetype n = qsizetype(bits >> 32);
        if (n == 0)
            return QVariant(QStringLiteral("")); // empty, not null
        return QVariant(QString::fromUtf8(p, n));
    }
    case kBytes: {
        const char* p = reinterpret_cast<const char*>(bytes()) + quint32(bits);
        const qsizetype n = qsizetype(bits >> 32);
        return QVariant(n == 0 ? QByteArray("") : QByteArray(p, n));
    }
    case kHeap:
        return *heapValue(bits);
    default:
        // Every tag not handled above is taken as a decimal, so a new kind of tag needs its own
        // case before this one.
        return Decimal(qint64(bits), t - kDecimal0).toVariant();
    }
}

bool PackedRow::isNull(int slot) const {
    if (slot < 0 || slot >= m_count)
        return true;
    const quint8 t = tag(slot);
    if (t == kNull || t == kUnreadTag)
        return true;
    if (t != kHeap)
        return false;
    // A variant on the heap may have a type and still be null, so it is asked itself. A packed
    // text of length 0 is not null.
    const QVariant& v = *heapValue(slotBits(slot));
    return !v.isValid() || v.isNull();
}

// Leaves the slot as a proper null, so releasing it again is harmless. Inline text bytes stay in
// the block, unused, which lets restoreFrom() point at them again.
void PackedRow::release(int slot) {
    if (tag(slot) == kHeap)
        delete heapValue(slotBits(slot));
    setTag(slot, kNull);
    setSlotBits(slot, 0);
}

void PackedRow::setValue(int slot, const QVariant& value) {
    if (slot < 0 || slot >= m_count)
        return;
    quint8 t = kNull;
    quint64 bits = 0;
    if (!encodeFixed(value, t, bits)) {
        // Texts written later are not packed: the row's bytes cannot grow.
        auto* copy = new QVariant(value);
        release(slot);
        setTag(slot, kHeap);
        setSlotBits(slot, heapBits(copy));
        return;
    }
    release(slot);
    setTag(slot, t);
    setSlotBits(slot, bits);
}

bool PackedRow::hasUnread() const {
    return std::memchr(bytes() + tagsOffset(), kUnreadTag, size_t(m_count)) != nullptr;
}

QList<QVariant> PackedRow::values() const {
    QList<QVariant> out;
    out.reserve(m_count);
    for (int i = 0; i < m_count; ++i)
        out.append(value(i));
    return out;
}

void PackedRow::setValues(const QList<QVariant>& values) {
    // Slots beyond the end of the list become null: two values for three slots clear slot 2.
    // Surplus values are ignored.
    for (int i = 0; i < m_count; ++i)
        setValue(i, i < values.size() ? values[i] : QVariant());
}

// The size is not stored but found from the furthest inline byte in use. With slots ending at 48
// and texts at 48 (5 bytes) and 53 (10 bytes), the result is 63; without texts it is 48.
size_t PackedRow::blockSize() const {
    size_t end = slotsOffset(m_count) + size_t(m_count) * 8;
    for (int i = 0; i < m_count; ++i) {
        const quint8 t = tag(i);
        if (t == kText || t == kBytes) {
            const quint64 bits = slotBits(i);
            end = std::max(end, size_t(quint32(bits)) + size_t(bits >> 32));
        }
    }
    return end;
}

PackedRow* PackedRow::clone(const PackedRow& row) {
    const size_t size = row.blockSize();
    void* mem = ::operator new(size);
    std::memcpy(mem, row.bytes(), size);
    auto* copy = static_cast<PackedRow*>(mem);
    // The header was copied along with the rest, but this block comes from operator new even when
    // the source lies in an arena, and destroy() must free it.
    copy->m_inArena = 0;
    // The copy owns copies of the values kept on their own.
    for (int i = 0; i < copy->m_count; ++i)
        if (copy->tag(i) == kHeap)
            copy->setSlotBits(i, heapBits(new QVariant(*heapValue(row.slotBits(i)))));
    return copy;
}

// The inline bytes of texts never change once a row is built (later texts
// are kept on their own), so the copy's offsets point at this row's own
// equal bytes.
void PackedRow::restoreFrom(const PackedRow& copy) {
    const int n = std::min(m_count, copy.m_count);
    for (int i = 0; i < n; ++i) {
        const quint8 t = copy.tag(i);
        // Equal tag and bits mean an equal value, except for heap slots, whose bits are pointers;
        // those are always copied anew.
        if (t == tag(i) && t != kHeap && slotBits(i) == copy.slotBits(i))
            continue;
        release(i);
        setTag(i, t);
        setSlotBits(i, t == kHeap ? heapBits(new QVariant(*heapValue(copy.slotBits(i)))) : copy.slotBits(i));
    }
}

// False does not prove a difference: a heap slot gives false even for equal values.
bool PackedRow::sameStored(int slot, const PackedRow& copy) const {
    if (slot < 0 || slot >= m_count || slot >= copy.m_count)
        return false;
    const quint8 t = tag(slot);
    return t != kHeap && t == copy.tag(slot) && slotBits(slot) == copy.slotBits(slot);
}

// --- RowArena -----------------------------------------------------------------

void* RowArena::allocate(size_t bytes) {
    // Rounding up to a multiple of 8, as 13 to 16, keeps the start of the next allocation in the
    // chunk aligned.
    bytes = (bytes + 7) & ~size_t(7);
    // A large request gets a block of its own, so the rest of the current chunk stays usable for
    // small rows.
    if (bytes > kChunk / 4) {
        m_large.push_back(std::make_unique_for_overwrite<unsigned char[]>(bytes));
        return m_large.back().get();
    }
    if (m_used + bytes > kChunk) {
        m_chunks.push_back(std::make_unique_for_overwrite<unsigned char[]>(kChunk));
        m_used = 0;
    }
    void* p = m_chunks.back().get() + m_used;
    m_used += bytes;
    return p;
}

void RowArena::clear() {
    m_chunks.clear();
    m_large.clear();
    // Marks the chunk as full, so the next small allocation makes a new one before m_chunks.back()
    // is used on an empty list.
    m_used = kChunk;
}

// --- RowBuilder ---------------------------------------------------------------

RowBuilder::~RowBuilder() {
    for (QVariant* v : m_heap)
        delete v;
}

void RowBuilder::begin(int count) {
    // Heap values still listed here belong to a row that was never finished; finish() empties the
    // list when it hands them over.
    for (QVariant* v : m_heap)
        delete v;
    m_heap.clear();
    m_tags.assign(size_t(count), kNull);
    m_slots.assign(size_t(count), 0);
    m_data.clear();
}

void RowBuilder::dropHeap(int slot) {
    // A value set twice leaves its first bytes unused; only a heap value is freed.
    QVariant* v = heapValue(m_slots[size_t(slot)]);
    // The pointer must leave the list too, or begin() or the destructor would free it a second
    // time.
    std::erase(m_heap, v);
    delete v;
    m_tags[size_t(slot)] = kNull;
}

void RowBuilder::setOddDateTime(int slot, qint64 julianDay, int msecsSinceMidnight) {
    setValue(slot, dateTimeOf(julianDay, msecsSinceMidnight));
}

void RowBuilder::setOddDecimal(int slot, qint64 mantissa, int scale) {
    setValue(slot, Decimal(mantissa, scale).toVariant());
}

void RowBuilder::setValue(int slot, const QVariant& value) {
    quint8 t = kNull;
    quint64 bits = 0;
    if (encodeFixed(value, t, bits)) {
        set(slot, t, bits);
        return;
    }
    if (value.metaType().id() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(value.constData());
        if (!s.isNull()) {
            const size_t offset = m_data.size();
            // A UTF-16 unit needs at most 3 bytes in UTF-8 (a surrogate pair needs 4 for its two
            // units), so this is enough for any text. "äb" reserves 6 bytes and is cut back to 3
            // below.
            m_data.resize(offset + size_t(s.size()) * 3);
            QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
            char* start = m_data.data() + offset;
            char* end = utf8.appendToBuffer(start, s);
            const qsizetype size = end - start;
            if (!utf8.hasError()) { // lone surrogates would not read back
                m_data.resize(offset + size_t(size));
                set(slot, kText, inlineBits(qsizetype(offset), size));
                return;
            }
            // The bytes of the failed attempt are given back, and the text is kept as a heap
            // variant instead.
            m_data.resize(offset);
        }
    } else if (value.metaType().id() == QMetaType::QByteArray) {
        const QByteArray& b = *static_cast<const QByteArray*>(value.constData());
        if (!b.isNull()) {
            setBytes(slot, b.constData(), b.size());
            return;
        }
    }
    // Null texts and null byte arrays end here as well, because the packed form reads length 0
    // back as empty and would lose the null.
    auto* copy = new QVariant(value);
    set(slot, kHeap, heapBits(copy)); // set() first frees a heap value the slot had
    m_heap.push_back(copy);
}

// Call begin() before building the next row: the tags and slots are not reset here, and their heap
// pointers now belong to the returned row.
PackedRow* RowBuilder::finish(quint64 id, RowArena* arena) {
    const int count = int(m_tags.size());
    const size_t slots = PackedRow::slotsOffset(count);
    const size_t data = slots + size_t(count) * 8;
    const size_t total = data + m_data.size();
    void* mem = arena ? arena->allocate(total) : ::operator new(total);
    auto* row = new (mem) PackedRow(id, count, arena != nullptr);
    unsigned char* b = row->bytes();
    std::memcpy(b + PackedRow::tagsOffset(), m_tags.data(), size_t(count));
    for (int i = 0; i < count; ++i) {
        quint64 bits = m_slots[size_t(i)];
        // Until now the offsets counted from the start of m_data; here they are moved to count
        // from the start of the block. With the data area at 48, a text at offset 10 is stored as
        // 58.
        if (m_tags[size_t(i)] == kText || m_tags[size_t(i)] == kBytes)
            bits = inlineBits(qsizetype(data + quint32(bits)), qsizetype(bits >> 32));
        std::memcpy(b + slots + size_t(i) * 8, &bits, 8);
    }
    if (!m_data.empty())
        std::memcpy(b + data, m_data.data(), m_data.size());
    m_heap.clear(); // the row owns them now
    return row;
}

} // namespace zq::db::detail
