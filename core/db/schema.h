#pragma once

#include "core/db/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zq::db {

// One SQL script of a database's schema. Scripts are applied in the order of
// their names ("0100_core.sql" before "0200_ledger.sql").
struct SchemaScript {
    QString name; // file name, the key under which it is recorded
    QString text;
};

// Splits a script into statements the way isql does: ';' ends a statement,
// "SET TERM x ;" changes the terminator for PSQL bodies, comments and quoted
// texts are kept intact. COMMIT and SET AUTODDL lines are dropped: the runner
// owns the transactions.
QStringList splitSqlScript(const QString& text);

// Every *.sql file of a folder, sorted by name.
std::vector<SchemaScript> loadSchemaScripts(const QString& folder);

// The table in every database that records which scripts it has.
inline constexpr const char* kSchemaHistoryTable = "ZQ_SCHEMA_AJALUGU";

// Brings a database up to date: every script not yet recorded runs in a
// transaction of its own, together with the row that records it. A failing
// script is rolled back whole and reported with its name and statement; the
// scripts before it stay applied.
//
// Firebird only makes a new table usable for data after the transaction that
// created it commits, so a script that creates objects does not also fill
// them: data goes into a later script.
class SchemaRunner {
public:
    explicit SchemaRunner(std::vector<SchemaScript> scripts);
    static SchemaRunner fromFolders(const QStringList& folders);

    const std::vector<SchemaScript>& scripts() const { return m_scripts; }
    QStringList appliedScripts(Database& db);
    QStringList pendingScripts(Database& db);
    // Returns how many scripts ran. progress(done, total, name) is called
    // before each script.
    int apply(Database& db, const std::function<void(int, int, const QString&)>& progress = {});
    // Creates the database and applies every script.
    Database createDatabase(const ConnectionParams& params,
                            const std::function<void(int, int, const QString&)>& progress = {});

private:
    void ensureHistoryTable(Database& db);
    std::vector<SchemaScript> m_scripts;
};

// Where the schema folders are: ZQ_SCHEMA_DIR, else "schema" beside the
// executable, else the source tree the program was built from.
QString schemaRoot();

} // namespace zq::db
