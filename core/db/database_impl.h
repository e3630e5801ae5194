#pragma once

// Internal to core/db.

#include "core/db/database.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"

#include <QByteArray>

#include <vector>

namespace zq::db {

struct TransactionImplBase;

// Frees a prepared statement on the server and lets go of it; a failure
// (a lost connection) only drops the handle.
void freePrepared(FbRef<Firebird::IStatement>& stmt);

struct Database::Impl {
    ConnectionParams params;
    // The object that owns this; kept current across moves.
    Database* owner = nullptr;
    FbRef<Firebird::IAttachment> attachment;
    // Transactions created on this attachment and not yet destroyed; they are
    // rolled back and cut loose before the attachment goes away.
    std::vector<TransactionImplBase*> transactions;

    // Statements whose query was done with them, kept prepared on this
    // attachment for the next query of the same text: a window opened again
    // prepares nothing. The oldest go first beyond the bound; all go before
    // a metadata change, since a prepared statement holds the objects it
    // names in use.
    struct KeptStatement {
        QByteArray text;
        FbRef<Firebird::IStatement> stmt;
    };
    std::vector<KeptStatement> keptStatements;
    static constexpr size_t kKeptStatements = 64;
    // Open transactions that change metadata: while there are any, nothing
    // is kept.
    int metadataChanges = 0;
    // A kept statement of that text, taken out (it is the caller's until it
    // is kept again), or none.
    FbRef<Firebird::IStatement> takeStatement(const QByteArray& text);
    void keepStatement(QByteArray text, FbRef<Firebird::IStatement> stmt);
    void releaseKeptStatements();

    ~Impl();
    // What uses the attachment goes before it: the kept statements freed,
    // the open transactions rolled back and cut loose.
    void closeDependents();
    void detach();
};

// The part of a transaction that the database needs to see.
struct TransactionImplBase {
    virtual ~TransactionImplBase() = default;
    virtual void databaseClosing() = 0;
};

} // namespace zq::db
