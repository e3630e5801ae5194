#pragma once

#include "ledger/maindata/master_record_caches.h"

#include <QStringList>

namespace zq::test {

// A master-record cache that keeps what it was told to forget, as
// "kind|key", while it lives.
class MasterRecordLog : public zq::ledger::TMasterRecordCache {
public:
    explicit MasterRecordLog(zq::ledger::TMasterRecordCaches& caches)
        : m_registration(caches.add(this)) {}
    void ForgetCachedRecord(int kind, const QString& key) override {
        forgotten << QString::number(kind) + u'|' + key;
    }
    QStringList forgotten;

private:
    zq::ledger::TMasterRecordCaches::Registration m_registration;
};

} // namespace zq::test
