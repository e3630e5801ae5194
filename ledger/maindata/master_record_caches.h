#pragma once

#include <QString>

#include <algorithm>
#include <vector>

namespace zq::ledger {

// Something that keeps master records (partners, their locations, items, own
// warehouses) read once for its life, as a journal-entry module does.
class TMasterRecordCache {
public:
    // kind 14 a partner, 18 a partner's location, 9 an item, 8 an own
    // warehouse; the key is the record's id or code as text.
    virtual void ForgetCachedRecord(int kind, const QString& key) = 0;

protected:
    ~TMasterRecordCache() = default;
};

// The caches that exist in the program now. A list saves a master record,
// then tells them all so that an open document reads the record again
// instead of posting what it read before the change.
class TMasterRecordCaches {
public:
    void add(TMasterRecordCache* cache) { m_caches.push_back(cache); }
    void remove(TMasterRecordCache* cache) { std::erase(m_caches, cache); }
    // A key that is empty after trimming names no record.
    void forget(int kind, const QString& key) const {
        const QString trimmed = key.trimmed();
        if (trimmed.isEmpty())
            return;
        for (TMasterRecordCache* cache : m_caches)
            cache->ForgetCachedRecord(kind, trimmed);
    }
    std::size_t size() const { return m_caches.size(); }

private:
    std::vector<TMasterRecordCache*> m_caches;
};

} // namespace zq::ledger
