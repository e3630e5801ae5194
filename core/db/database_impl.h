#pragma once

// Internal to core/db.

#include "core/db/database.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"

#include <vector>

namespace zq::db {

struct TransactionImplBase;

struct Database::Impl {
    ConnectionParams params;
    // The object that owns this; kept current across moves.
    Database* owner = nullptr;
    FbRef<Firebird::IAttachment> attachment;
    // Transactions created on this attachment and not yet destroyed; they are
    // rolled back and cut loose before the attachment goes away.
    std::vector<TransactionImplBase*> transactions;

    ~Impl();
    void detach();
};

// The part of a transaction that the database needs to see.
struct TransactionImplBase {
    virtual ~TransactionImplBase() = default;
    virtual void databaseClosing() = 0;
};

} // namespace zq::db
