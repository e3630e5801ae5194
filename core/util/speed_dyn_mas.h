#pragma once

#include "core/util/dyn_mas.h"

namespace zq::util {

// The keyed record caches of the data modules.
//
// A cache holds at most Limit() entries. Each entry (TSpeedMasHolder) keeps
// the record, how often it was used and whether the cache owns it. A hit
// counts one use and moves the entry towards the front past predecessors it
// clearly out-uses, so the often used records are found first and the last
// entry is the one that adding to a full cache drops.
//
// A record pointer the cache hands out stays the cache's: use it at once.
// Another Add may evict and free it, so never keep it across cache calls.
//
// The cache keeps its own order, so the reordering and the unguarded keyed
// look-up of the base arrays refuse to run on it.

template <typename P> struct TSpeedMasHolder {
    static_assert(std::is_pointer_v<P>, "TSpeedMasHolder holds a record pointer");

    TSpeedMasHolder(P record, bool owned)
        : Record(record)
        , Owned(owned) {}
    ~TSpeedMasHolder() {
        if (Owned)
            delete Record;
    }
    TSpeedMasHolder(const TSpeedMasHolder&) = delete;
    TSpeedMasHolder& operator=(const TSpeedMasHolder&) = delete;

    P Record;
    int Count = 1;
    bool Owned;
};

template <typename P, typename K> class TSpeedDynMas : public TIdDyn_mas<TSpeedMasHolder<P>*, K> {
public:
    using Holder = TSpeedMasHolder<P>;
    using Base = TIdDyn_mas<Holder*, K>;
    using RecordKeyFunc = std::function<K(P record)>;

    // room: the slots reserved at first; limit: the most entries kept;
    // ownsRecords: whether evicted and cleared records are freed. The key is
    // read with keyOf, or with the record's GetKey() when none is given.
    explicit TSpeedDynMas(int room = 100, int limit = 100, bool ownsRecords = true, RecordKeyFunc keyOf = {})
        : Base(true, room, {})
        , m_limit(limit > 0 ? limit : 1)
        , m_ownsRecords(ownsRecords)
        , m_recordKeyOf(std::move(keyOf)) {}

    int Limit() const { return m_limit; }
    bool OwnsRecords() const { return m_ownsRecords; }

    // Scans from the front and compares keys exactly; a hit counts a use
    // (and may move the entry); a miss changes nothing.
    P FindData(const K& key) {
        for (int i = 0; i < this->Count(); ++i) {
            Holder* h = this->m_items[static_cast<size_t>(i)];
            if (recordKey(h->Record) == key)
                return this->m_items[static_cast<size_t>(countHit(i))]->Record;
        }
        return nullptr;
    }

    // Adds the record with one use at the position (-1 appends). A full cache
    // first drops its last entry, freeing that record when it owns records.
    int Add(P record, int pos = -1) {
        if (this->Count() >= m_limit)
            Base::Delete(this->Count() - 1);
        auto holder = std::make_unique<Holder>(record, m_ownsRecords);
        const int index = Base::Insert(holder.get(), pos);
        holder.release();
        return index;
    }

    // By identity; a match counts a use and gives the entry's new index.
    int IndexOf(P record) {
        for (int i = 0; i < this->Count(); ++i)
            if (this->m_items[static_cast<size_t>(i)]->Record == record)
                return countHit(i);
        return -1;
    }

    P GetData(int index) const { return Base::Get(index)->Record; }
    int getHitCount(int index) const { return Base::Get(index)->Count; }

    // Takes the entry out and hands its record to the caller, who owns it.
    P Remove(int index) {
        Holder* h = Base::Remove(index);
        P record = h->Record;
        h->Owned = false;
        delete h;
        return record;
    }

    // Takes the entry out and frees its record when the cache owns it.
    void Delete(int index) { Base::Delete(index); }

    int MoveUp(int) override { Refuse("MoveUp"); }
    int MoveDown(int) override { Refuse("MoveDown"); }
    void BubleSort(const typename Base::Compare&) override { Refuse("BubleSort"); }
    void DependantSort(const typename Base::DependsOn&) override { Refuse("DependantSort"); }
    Holder* FindObject(const K&) const override { Refuse("FindObject"); }

protected:
    // Counts a use of the entry at index i and moves it forward: while it
    // stands at p > 0, it passes its predecessor when
    // (uses at p - uses at p-1) * 100 / (uses of the entry now at index i)
    // is at least 5, in integer division. The divisor is read again after
    // every swap, so it is the entry's own count only for the first step.
    // Returns the entry's new index.
    int countHit(int i) {
        auto count = [this](int k) { return this->m_items[static_cast<size_t>(k)]->Count; };
        this->m_items[static_cast<size_t>(i)]->Count += 1;
        int p = i;
        while (p > 0 && count(i) != 0) {
            const qint64 gain = (qint64(count(p)) - count(p - 1)) * 100 / count(i);
            if (gain < 5)
                break;
            this->swapItems(p - 1, p);
            --p;
        }
        return p;
    }

private:
    [[noreturn]] static void Refuse(const char* operation) {
        throw EZQError(QString::fromLatin1(operation) + QStringLiteral(" called directly from TSpeedDynMas"));
    }

    K recordKey(P record) const {
        if (m_recordKeyOf)
            return m_recordKeyOf(record);
        if constexpr (requires(P r) { K(r->GetKey()); })
            return record->GetKey();
        else
            throw EZQError(QStringLiteral("TSpeedDynMas: no key function for this record type"));
    }

    int m_limit;
    bool m_ownsRecords;
    RecordKeyFunc m_recordKeyOf;
};

} // namespace zq::util
