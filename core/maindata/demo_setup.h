#pragma once

#include "core/db/schema.h"

#include <QString>
#include <QStringList>

#include <functional>

// The first start: in a new data folder the central database and the demo
// companies are made there (schema/central + schema/demo/central,
// schema/company + schema/demo/company; a company that leases, FIRMAD.
// KASUTA_LIISINGUT, also schema/company_leasing + schema/demo/company_leasing).
// The company databases are the files that FIRMAD.FILE_NAME names.
//
// Each new database is a copy of a template made once from its scripts
// (zq::db::SchemaTemplate), written under a temporary name ("<file>.part")
// and renamed only when complete; the central database is renamed last, so
// a central database in place means the first start is done. A first start
// that was cut off leaves the marker file ".zq-first-start" in the data
// folder, and the next start redoes the part that was missing. A database
// whose template is at hand neither beside the program nor in the cache has
// its scripts run (for the template), which takes many seconds: that shows
// a progress display through the installed UserDialogs and a log line per
// database; a copy shows nothing.

namespace zq::maindata {

inline constexpr const char* kDefaultCentralDbName = "zqkesk.fdb";
inline constexpr const char* kFirstStartMarker = ".zq-first-start";
inline constexpr const char* kPartSuffix = ".part";

struct TDemoSetupResult {
    bool created = false; // false: the central database existed already
    QString centralPath;
    QStringList companyPaths; // databases made now
};

// Told each step of the first start by name ("central", "company <file>",
// "placed <file>", "script <name>"), before the step.
using FirstStartStep = std::function<void(const QString& step)>;

// Raises EZQError when a database cannot be made, and when the central
// database is missing from a data folder that holds other databases (a
// central database that is gone is not replaced by a new demo one).
TDemoSetupResult
ensureDemoDatabases(const QString& dataDir,
                    const QString& centralFileName = QString::fromLatin1(kDefaultCentralDbName),
                    const FirstStartStep& step = {});

// After an upgrade of an embedded demo central database: the demo companies
// its new rows name get their databases, as a first start makes them (a
// user of such a company could not open it otherwise). Nothing for another
// central database. The databases made.
QStringList makeDemoCompaniesAddedByUpgrade(const QString& centralPath, const QString& dataDir);

// For an installation without a server (MainServer empty): checks the ini
// (its folder exists, it is a readable text ini, MainDatabase stays inside the
// data folder), fills in DataDir (default: "data" beside the ini) and
// MainDatabase (default zqkesk.fdb) when they are missing, then
// ensureDemoDatabases, then that the central database file can be written.
// A server installation only gets the ini check. Every refusal is an EZQError
// naming its cause.
TDemoSetupResult PrepareFirstStart(const QString& iniFileName, const FirstStartStep& step = {});

// A file name without any folder (no "/", "\\", "." or ".."): a database
// that FIRMAD names lies in the data folder itself.
bool isPlainFileName(const QString& name);

// A setting's value as a message or log line may quote it: long values are
// cut, with a marker saying how long the value was.
QString quotedSettingValue(const QString& value, int limit = 200);

// The scripts of a new database of the kind ("central" or "company"): the
// base folder under schema/, which must hold some, and the demo rows of
// schema/demo/. Raises EZQError naming a missing or empty folder.
zq::db::SchemaRunner demoSchemaRunner(const QString& database);
// The scripts of a demo company's new database as the first start makes it:
// the company's with the group export's and their demo rows, or for a
// leasing company (FIRMAD.KASUTA_LIISINGUT) the contract register's and its
// demo rows. The build ships a template of each (and of the central one).
zq::db::SchemaRunner demoCompanyRunner(bool leasing);

// The cause of a failure to open a local database, in Estonian, from the
// engine's text (a file locked by another program, a read-only file); empty
// when the text names none of them.
QString databaseOpenFailureCause(const QString& engineText);
// The message with that cause in front, found in the engine's text or in
// the message itself; the message alone when neither names one.
QString withDatabaseOpenFailureCause(const QString& message, const QString& engineText = {});

// At most this much of a failure reaches an error box or a log line: a
// setting value of megabytes does not become a message of megabytes.
constexpr int kShownFailureLimit = 2000;
// A failure as the user and the command log see it: its cause in front
// (withDatabaseOpenFailureCause), cut to kShownFailureLimit characters. An
// empty message reads as the generic text of an unexpected failure.
QString shownFailureText(const QString& message, const QString& engineText = {});

} // namespace zq::maindata
