#pragma once

#include "core/util/listeners.h"

#include <QString>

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
// instead of posting what it read before the change. A cache is told while
// its registration lives; the list or the cache may go first.
class TMasterRecordCaches {
public:
    using Registration = zq::util::TListeners<TMasterRecordCache>::Registration;

    [[nodiscard]] Registration add(TMasterRecordCache* cache) { return m_caches.add(cache); }
    // key: the record's id or code, trimmed (TdmPartnerData's
    // ForgetCachedMasterData, the one caller, trims it and drops an empty one).
    void forget(int kind, const QString& key) const {
        m_caches.forEach([&](TMasterRecordCache& cache) { cache.ForgetCachedRecord(kind, key); });
    }
    std::size_t size() const { return m_caches.size(); }

private:
    zq::util::TListeners<TMasterRecordCache> m_caches;
};

} // namespace zq::ledger
