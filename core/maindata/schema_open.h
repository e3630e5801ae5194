#pragma once

#include "core/db/database.h"
#include "core/db/schema.h"

#include <QString>

#include <vector>

// Opening a database the program did not just make: it must have every
// script the program ships. An older database is brought up to date by an
// administrator's open (backup first, see zq::db::upgradeSchema); anybody
// else is refused and nothing is changed. A database made by a newer
// version, or one whose applied script was edited, is refused to everybody.

namespace zq::maindata {

// The scripts a program knows for a database kind ("central", "company" or
// "update"): the base folder and, as optional parts that a database has
// once it has any of their scripts, the demo rows and the leasing module.
zq::db::SchemaRunner openSchemaRunner(const QString& kind);

// The user's attachment as the check sees it.
class TSchemaAttachment {
public:
    virtual ~TSchemaAttachment() = default;
    // Asked only when something is pending: whether the user administers
    // the installation (the central database's ZQ_ON_ADMIN).
    virtual bool isAdmin() = 0;
    // Let go of the user's attachment before the upgrade and make it again
    // afterwards.
    virtual void detach() = 0;
    virtual void reattach() = 0;
};

// The usual attachment: db, made again with params; its user administers
// the installation when the central database says so (isInstallationAdmin),
// or, without one, when the user owns db (isDatabaseOwner).
class TSchemaReattach final : public TSchemaAttachment {
public:
    TSchemaReattach(zq::db::Database& db, zq::db::ConnectionParams params, zq::db::Database* central)
        : m_db(db)
        , m_params(std::move(params))
        , m_central(central) {}
    bool isAdmin() override;
    void detach() override;
    void reattach() override;

private:
    zq::db::Database& m_db;
    zq::db::ConnectionParams m_params;
    zq::db::Database* m_central;
};

// A backup that an upgrade made of a database during one attempt to open
// the program (its login and its company), or went on from.
struct UpgradeBackup {
    QString database;
    QString backup;
};

struct SchemaCheck {
    const zq::db::SchemaRunner* runner = nullptr;
    // The attachment that may change metadata: the owner of a local file, or
    // the user under RDB$ADMIN on a server (see upgradeParams).
    zq::db::ConnectionParams upgrade;
    // The user's attachment; set for every check.
    TSchemaAttachment* attachment = nullptr;
    // How messages name the database ("keskandmebaas", "firma DEMO andmebaas").
    QString what;
    // The backups of this attempt: an upgrade adds its own, and when one
    // fails its message names them all, since going back to the earlier
    // version means putting every one of them back together.
    std::vector<UpgradeBackup>* attemptBackups = nullptr;
};

// The parameters of an upgrade of the database the user attaches with `user`.
zq::db::ConnectionParams upgradeParams(const zq::db::ConnectionParams& user);

// Checks the user's attachment `db` against the runner: the database's
// stamp (one row); only when it does not match, the history table. Nothing
// pending: returns false. Pending: an administrator's
// upgrade runs (progress through the installed UserDialogs and a log line
// per script) and true is returned with the attachment made again;
// everybody else gets an EZQError saying that an administrator must open the
// database first. Every refusal is an EZQError.
bool ensureSchemaUpToDate(zq::db::Database& db, const SchemaCheck& check);

// Whether the user of the central attachment administers the installation.
bool isInstallationAdmin(zq::db::Database& central);
// Whether the attachment's user may change the database's structure as its
// owner: SYSDBA or under the RDB$ADMIN role.
bool isDatabaseOwner(zq::db::Database& db);

} // namespace zq::maindata
