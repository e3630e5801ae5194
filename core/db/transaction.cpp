/*
 * Wraps a Firebird transaction that can be started, ended and started again on one object. Its
 * Impl stands in the database's list of transactions, so a closing database can roll it back and
 * cut the link. Full commits and rollbacks tell the end listeners first, while the handle is still
 * open; the retaining forms keep the handle and tell nobody. A transaction that changes metadata
 * is also counted in the database until its work is committed or undone.
 */
#include "core/db/transaction.h"

#include "core/db/database.h"
#include "core/db/database_impl.h"
#include "core/db/dberror.h"
#include "core/db/fbref.h"

#include <ibase.h>

#include <algorithm>
#include <map>

using namespace zq::util;

namespace zq::db {

// The database's list holds a raw pointer to this object. It lives on the heap, so moving a
// Transaction leaves that pointer valid.
struct Transaction::Impl final : TransactionImplBase {
    Database::Impl* dbImpl = nullptr;
    TransactionOptions options;
    FbRef<Firebird::ITransaction> handle;
    std::map<int, std::function<void()>> endListeners;
    std::map<int, std::function<void()>> goneListeners;
    int nextListenerId = 1;
    bool changesMetadata = false; // counted in the database's metadataChanges

    ~Impl() override {
        // The order matters: abandon needs dbImpl to give back the metadata count, and unregister
        // clears it. The gone listeners run last, when the transaction is rolled back and off the
        // list.
        abandon();
        unregister();
        notify(goneListeners);
    }

    // Rolls back an open transaction whose owner or database goes away;
    // failures cannot be reported any more, so the handle is just freed.
    void abandon() {
        // Stands before the handle check because noteMetadataChange also counts a transaction that
        // was not started.
        metadataChangeEnded();
        if (!handle)
            return;
        notifyEnd();
        fb::Status st;
        handle->rollback(&st);
        if (!st.failed())
            handle.forget(); // the rollback released it
        handle.reset();
    }

    void unregister() {
        if (dbImpl) {
            auto& v = dbImpl->transactions;
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
            dbImpl = nullptr;
        }
    }

    void metadataChangeEnded() {
        if (changesMetadata && dbImpl)
            --dbImpl->metadataChanges;
        changesMetadata = false;
    }

    // Leaves the database's list alone. With dbImpl null, unregister has nothing to do later and
    // start refuses to run.
    void databaseClosing() override {
        abandon();
        dbImpl = nullptr;
    }

    void notifyEnd() { notify(endListeners); }

    int listen(std::map<int, std::function<void()>>& listeners, std::function<void()> fn) {
        // Both listener maps draw from this one counter, so no id is in both.
        const int id = nextListenerId++;
        listeners.emplace(id, std::move(fn));
        return id;
    }

    static void notify(std::map<int, std::function<void()>>& listeners) {
        // A listener may remove itself or others (closing a cursor, freeing a
        // query), so each one is looked up again before it is called.
        std::vector<int> ids;
        ids.reserve(listeners.size());
        for (const auto& entry : listeners)
            ids.push_back(entry.first);
        // A listener added during the round is not among the ids and waits for the next one.
        // Entries stay in the map, so end listeners are called again when a restarted transaction
        // ends.
        for (int id : ids) {
            auto it = listeners.find(id);
            if (it == listeners.end())
                continue;
            auto fn = it->second; // the call may erase the entry
            fn();
        }
    }

    void fillTpb(fb::OptionBuffer& tpb) const {
        tpb.tag(options.readOnly ? isc_tpb_read : isc_tpb_write);
        if (options.isolation == Isolation::Snapshot) {
            tpb.tag(isc_tpb_concurrency);
        } else {
            tpb.tag(isc_tpb_read_committed);
            // With rec_version a reader gets a record's last committed version instead of being
            // held up by another transaction's uncommitted change.
            tpb.tag(isc_tpb_rec_version);
        }
        tpb.tag(options.wait ? isc_tpb_wait : isc_tpb_nowait);
        // A timeout goes only with waiting; with 0 the tag is left out and no limit is set on the
        // wait.
        if (options.wait && options.lockTimeout > 0)
            tpb.integer(isc_tpb_lock_timeout, options.lockTimeout);
    }
};

Transaction::Transaction(Database& db, TransactionOptions options)
    : d(std::make_unique<Impl>()) {
    if (!db.isAttached())
        throw EZQError(QStringLiteral("Andmebaasiga ei ole ühendust"));
    d->dbImpl = db.impl();
    d->options = options;
    d->dbImpl->transactions.push_back(d.get());
}

Transaction::~Transaction() = default;
Transaction::Transaction(Transaction&&) noexcept = default;
// Assigning over a Transaction destroys its old Impl, which rolls back what was still open there.
Transaction& Transaction::operator=(Transaction&&) noexcept = default;

void Transaction::start() {
    if (!d->dbImpl || !d->dbImpl->attachment)
        throw EZQError(QStringLiteral("Andmebaasiga ei ole ühendust"));
    if (d->handle)
        throw EZQError(QStringLiteral("Transaktsioon on juba alustatud"));
    fb::OptionBuffer tpb(Firebird::IXpbBuilder::TPB, "transaction options");
    d->fillTpb(tpb);
    const unsigned len = tpb.length();
    const unsigned char* buf = tpb.data();
    fb::Status st;
    FbRef<Firebird::ITransaction> t(d->dbImpl->attachment->startTransaction(&st, len, buf));
    st.check("start transaction");
    // Stored only after the check, so a failed start leaves the transaction inactive and start can
    // be called again.
    d->handle = std::move(t);
}

void Transaction::ensureStarted() {
    if (!d->handle)
        start();
}

bool Transaction::isActive() const {
    return d && d->handle;
}

void Transaction::commit() {
    if (!d->handle)
        throw EZQError(QStringLiteral("Transaktsioon ei ole aktiivne"));
    // If the commit then fails, the handle stays and a following rollback calls the end listeners
    // a second time, so they must bear that.
    d->notifyEnd();
    fb::Status st;
    d->handle->commit(&st);
    st.check("commit");
    d->handle.forget(); // commit released it
    d->metadataChangeEnded();
}

void Transaction::commitRetaining() {
    if (!d->handle)
        throw EZQError(QStringLiteral("Transaktsioon ei ole aktiivne"));
    fb::Status st;
    d->handle->commitRetaining(&st);
    st.check("commit retaining");
    // Reached only on success; after a failure the metadata change is still pending and stays
    // counted.
    d->metadataChangeEnded();
}

void Transaction::rollback() {
    if (!d->handle)
        return;
    d->notifyEnd();
    d->metadataChangeEnded();
    fb::Status st;
    d->handle->rollback(&st);
    if (!st.failed()) {
        d->handle.forget(); // the rollback released it
        return;
    }
    // The transaction is gone on the server either way (a lost connection
    // included); free the handle and report.
    d->handle.reset();
    // Comes after the reset because it throws: the caller gets the error with the transaction
    // already inactive.
    st.check("rollback");
}

void Transaction::rollbackRetaining() {
    if (!d->handle)
        throw EZQError(QStringLiteral("Transaktsioon ei ole aktiivne"));
    fb::Status st;
    d->handle->rollbackRetaining(&st);
    st.check("rollback retaining");
    d->metadataChangeEnded();
}

void Transaction::noteMetadataChange() {
    if (!d->dbImpl)
        throw EZQError(QStringLiteral("Andmebaasiga ei ole ühendust"));
    d->dbImpl->releaseKeptStatements();
    // One transaction counts once: three calls raise metadataChanges by 1, and its end lowers it
    // by 1.
    if (!d->changesMetadata) {
        d->changesMetadata = true;
        ++d->dbImpl->metadataChanges;
    }
}

Database& Transaction::database() const {
    if (!d->dbImpl || !d->dbImpl->owner)
        throw EZQError(QStringLiteral("Andmebaasiga ei ole ühendust"));
    return *d->dbImpl->owner;
}

const TransactionOptions& Transaction::options() const {
    return d->options;
}

void Transaction::setOptions(const TransactionOptions& options) {
    // The options are read when start builds its buffer, so a change now would not reach the
    // running transaction.
    if (d->handle)
        throw EZQError(QStringLiteral("Aktiivse transaktsiooni seadeid ei saa muuta"));
    d->options = options;
}

// Merely asking for the handle starts a transaction. The pointer stays owned here and must not be
// used after the next commit or rollback.
Firebird::ITransaction* Transaction::handle() {
    ensureStarted();
    return d->handle.get();
}

int Transaction::addEndListener(std::function<void()> onEnd) {
    return d->listen(d->endListeners, std::move(onEnd));
}

// d is null once the Transaction has been moved from; an id that is not in the map is ignored.
void Transaction::removeEndListener(int id) {
    if (d)
        d->endListeners.erase(id);
}

// Called from the destructor only. A closing database calls the end listeners of an open
// transaction, but not these.
int Transaction::addGoneListener(std::function<void()> onGone) {
    return d->listen(d->goneListeners, std::move(onGone));
}

void Transaction::removeGoneListener(int id) {
    if (d)
        d->goneListeners.erase(id);
}

} // namespace zq::db
