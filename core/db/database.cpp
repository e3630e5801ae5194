#include "core/db/database.h"

#include "core/db/database_impl.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/schema_upgrade.h"
#include "core/db/transaction.h"

#include <ibase.h>

#include <QDir>
#include <QFileInfo>

#include <atomic>

using namespace zq::util;

namespace zq::db {
namespace {

std::atomic<bool> g_attachedOnce{false};

// The page cache of a database opened embedded. The engine's default (2,048
// pages, 16 MB of 8 KB pages) is a server's, sharing its memory among many
// databases; here one program has its databases to itself, and a statement
// whose plan walks an index over a table larger than the cache reads a page
// from the file for nearly every row (a grouped sum over 1.2 million rows by
// its account index: 1.2 million page reads and about twice the time). The
// engine takes the cache's memory only as it reads pages, so a small database
// does not pay for it. The first attachment of the process to a database sets
// it. The DPB's page-buffer item does not do it (the embedded engine keeps its
// default); the per-database setting of its configuration does. A server's
// cache is its administrator's: a remote attachment sends nothing.
constexpr int kEmbeddedCachePages = 8192;

void fillDpb(fb::OptionBuffer& dpb, const ConnectionParams& p, bool creating) {
    QString user = p.user;
    if (user.isEmpty() && !isRemoteConnectionString(p.database))
        user = QStringLiteral("SYSDBA"); // embedded needs a name but checks no password
    if (!user.isEmpty())
        dpb.text(isc_dpb_user_name, user);
    if (!p.password.isEmpty())
        dpb.text(isc_dpb_password, p.password);
    if (!p.role.isEmpty())
        dpb.text(isc_dpb_sql_role_name, p.role);
    dpb.text(isc_dpb_lc_ctype, p.charset);
    dpb.integer(isc_dpb_sql_dialect, 3);
    // Names and texts in the DPB are UTF-8, not the system code page.
    dpb.tag(isc_dpb_utf8_filename);
    if (!isRemoteConnectionString(p.database))
        dpb.text(isc_dpb_config, QStringLiteral("DefaultDbCachePages = %1").arg(kEmbeddedCachePages));
    if (p.withoutDatabaseTriggers)
        dpb.integer(isc_dpb_no_db_triggers, 1);
    if (creating) {
        dpb.integer(isc_dpb_page_size, p.pageSize);
        dpb.text(isc_dpb_set_db_charset, p.charset);
        dpb.integer(isc_dpb_set_db_sql_dialect, 3);
    }
}

} // namespace

ConnectionParams embeddedOwnerParams(const QString& file) {
    ConnectionParams p;
    p.database = file;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

Database::Impl::~Impl() {
    detach();
}

void Database::Impl::closeDependents() {
    releaseKeptStatements();
    auto open = transactions;
    for (TransactionImplBase* t : open)
        t->databaseClosing();
    transactions.clear();
}

void Database::Impl::detach() {
    closeDependents();
    if (attachment) {
        fb::Status st;
        attachment->detach(&st);
        if (!st.failed())
            attachment.forget(); // detach released it
        // A broken connection cannot be detached cleanly; drop the handle.
        attachment.reset();
    }
}

void freePrepared(FbRef<Firebird::IStatement>& stmt) {
    if (!stmt)
        return;
    fb::Status st;
    stmt->free(&st);
    if (!st.failed())
        stmt.forget(); // free released it
    stmt.reset();
}

FbRef<Firebird::IStatement> Database::Impl::takeStatement(const QByteArray& text) {
    // The newest first: a text asked again is usually the one just let go.
    for (size_t i = keptStatements.size(); i-- > 0;)
        if (keptStatements[i].text == text) {
            FbRef<Firebird::IStatement> stmt = std::move(keptStatements[i].stmt);
            keptStatements.erase(keptStatements.begin() + std::ptrdiff_t(i));
            return stmt;
        }
    return {};
}

void Database::Impl::keepStatement(QByteArray text, FbRef<Firebird::IStatement> stmt) {
    if (!attachment || metadataChanges > 0) {
        freePrepared(stmt);
        return;
    }
    if (keptStatements.size() >= kKeptStatements) {
        freePrepared(keptStatements.front().stmt);
        keptStatements.erase(keptStatements.begin());
    }
    keptStatements.push_back({std::move(text), std::move(stmt)});
}

void Database::Impl::releaseKeptStatements() {
    for (KeptStatement& k : keptStatements)
        freePrepared(k.stmt);
    keptStatements.clear();
}

Database::Database() = default;
Database::Database(std::unique_ptr<Impl> impl)
    : d(std::move(impl)) {
    d->owner = this;
}
Database::~Database() = default;

Database::Database(Database&& o) noexcept
    : d(std::move(o.d)) {
    if (d)
        d->owner = this;
}

Database& Database::operator=(Database&& o) noexcept {
    d = std::move(o.d);
    if (d)
        d->owner = this;
    return *this;
}

Database Database::connect(const ConnectionParams& p, bool creating) {
    fb::OptionBuffer dpb(Firebird::IXpbBuilder::DPB, "connection options");
    fillDpb(dpb, p, creating);
    const QByteArray path = p.database.toUtf8();
    const unsigned len = dpb.length();
    const unsigned char* buf = dpb.data();
    fb::Status st;
    FbRef<Firebird::IAttachment> att(creating
                                         ? fb::dispatcher()->createDatabase(&st, path.constData(), len, buf)
                                         : fb::dispatcher()->attachDatabase(&st, path.constData(), len, buf));
    st.check(creating ? "create database" : "attach database");
    g_attachedOnce = true;
    auto impl = std::make_unique<Database::Impl>();
    impl->params = p;
    impl->params.password.clear(); // not kept longer than the attach needs it
    impl->attachment = std::move(att);
    return Database(std::move(impl));
}

Database Database::attach(const ConnectionParams& params) {
    try {
        return connect(params, false);
    } catch (const DbError& e) {
        // An embedded file that another program is upgrading is held by that
        // program: its own message says why and what to do, not the lock.
        if (!isRemoteConnectionString(params.database) && schemaUpgradeRunning(params.database))
            throw zq::util::EZQError(schemaUpgradeBusyText(), e.firebirdText());
        // A server database in single-user shutdown is one an administrator
        // is upgrading.
        if (isRemoteConnectionString(params.database) && e.hasCode(isc_shutdown))
            throw zq::util::EZQError(schemaUpgradeBusyText(), e.firebirdText());
        throw;
    }
}

Database Database::create(const ConnectionParams& params) {
    if (!isRemoteConnectionString(params.database) && QFileInfo::exists(params.database))
        throw EZQError(QStringLiteral("Andmebaasi fail on juba olemas: ") + params.database);
    return connect(params, true);
}

bool Database::isAttached() const {
    return d && d->attachment;
}

void Database::detach() {
    if (d)
        d->detach();
}

void Database::drop() {
    if (!isAttached())
        return;
    d->closeDependents();
    fb::Status st;
    d->attachment->dropDatabase(&st);
    st.check("drop database");
    d->attachment.forget(); // dropDatabase released it
}

const ConnectionParams& Database::params() const {
    static const ConnectionParams none;
    return d ? d->params : none;
}

bool Database::isEmbedded() const {
    return !isRemoteConnectionString(params().database);
}

QString Database::engineVersion() {
    Transaction tr(*this, TransactionOptions::readCommittedReadOnly());
    return selectValue(tr,
                       QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"))
        .toString();
}

void Database::releaseKeptStatements() {
    if (d)
        d->releaseKeptStatements();
}

int Database::keptStatementCount() const {
    return d ? int(d->keptStatements.size()) : 0;
}

Firebird::IAttachment* Database::handle() const {
    if (!isAttached())
        throw EZQError(QStringLiteral("Andmebaasiga ei ole ühendust"));
    return d->attachment.get();
}

bool isRemoteConnectionString(const QString& database) {
    // "host:path", "host/port:path", "inet://host/path" name a server. A
    // Windows drive letter ("C:\...") has one character before the colon and
    // an absolute Unix path starts with '/' before any colon.
    if (database.startsWith(QStringLiteral("inet://")) || database.startsWith(QStringLiteral("xnet://")))
        return true;
    const qsizetype colon = database.indexOf(u':');
    return colon > 1 && !database.startsWith(u'/') && !database.startsWith(u'.');
}

void prepareEmbeddedEnvironment(const QString& dataFolder) {
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK") || g_attachedOnce)
        return;
    // Inside the data folder itself: everybody who may write the databases
    // may write there, and all of them share one lock table.
    const QString lockDir = QDir(dataFolder).absoluteFilePath(QStringLiteral(".fblock"));
    QDir().mkpath(lockDir);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lockDir));
}

} // namespace zq::db
