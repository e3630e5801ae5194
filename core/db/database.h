#pragma once

#include <QString>

#include <memory>

namespace Firebird {
class IAttachment;
}

namespace zq::db {

// Where and as whom to connect. A plain file path opens the database
// embedded, in this process; "host:path" or "host/port:path" goes to a
// Firebird server.
struct ConnectionParams {
    QString database;
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("UTF8");
    // Only used when creating a database.
    int pageSize = 8192;
    // The attachment fires none of the database's own triggers (on connect,
    // disconnect, transaction start, commit and rollback). A schema upgrade
    // changes the routines such a trigger calls, and a trigger compiled
    // against the earlier routines must not run inside it. Only the owner,
    // SYSDBA or RDB$ADMIN may attach so.
    bool withoutDatabaseTriggers = false;
};

// A local database file opened embedded as its owner: the embedded engine
// needs a user name but checks no password.
ConnectionParams embeddedOwnerParams(const QString& file);

class Transaction;

// One attachment to a Firebird database (SQL dialect 3). Move-only; detaches
// in its destructor, rolling back any transaction still open on it.
class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static Database attach(const ConnectionParams& params);
    // Creates the database file (it must not exist) with the given default
    // character set and attaches to it.
    static Database create(const ConnectionParams& params);

    bool isAttached() const;
    void detach();
    // Drops the database file; the object is detached afterwards.
    void drop();

    const ConnectionParams& params() const;
    bool isEmbedded() const;
    // The server's version text, e.g. "3.0.11".
    QString engineVersion();

    // Statements kept prepared (Query::setKeepPrepared) for the next query
    // of the same text: at most 64, the oldest let go first. A prepared
    // statement holds the tables it names in use, so a transaction that
    // changes metadata lets them go (Transaction::noteMetadataChange) and
    // none is kept until it ends; this lets them go at any time.
    void releaseKeptStatements();
    int keptStatementCount() const;

    // For the rest of core/db.
    Firebird::IAttachment* handle() const;

    struct Impl;
    Impl* impl() const { return d.get(); }

private:
    explicit Database(std::unique_ptr<Impl> impl);
    static Database connect(const ConnectionParams& params, bool creating);
    std::unique_ptr<Impl> d;
};

// True when the connection string names a server rather than a local file.
bool isRemoteConnectionString(const QString& database);

// Embedded Firebird keeps its lock files in FIREBIRD_LOCK (default
// /tmp/firebird, which belongs to whoever made it first). Every process that
// opens the databases of one data folder must use the same lock folder, so it
// is derived from the data folder. Only takes effect before the first
// attachment of the process and only when FIREBIRD_LOCK is not set already.
void prepareEmbeddedEnvironment(const QString& dataFolder);

} // namespace zq::db
