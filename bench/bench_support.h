#pragma once

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// What the benchmarks share: their statistics and the set-up of their
// embedded databases.
namespace zq::bench {

// The median of the values (the mean of the middle two for an even count).
double median(std::vector<double> values);

// Prints whether a speed goal was met ("goal met: ..." or "GOAL MISSED:
// ..."). A goal never sets the exit code: that says only whether the
// results checked out, so a run at a small size (where fixed costs weigh
// more) still fails only on a wrong result.
void reportGoal(bool met, const char* what);

// Processor time of this process (user and system), seconds: unlike the
// clock it does not count the time other processes held the processor.
double cpuSeconds();

// Processor time of the calling thread, seconds: the embedded engine runs a
// statement in the caller's thread, so this is one side's own work without
// what the process's other threads or other processes took.
double threadSeconds();

// Resident memory from /proc/self/status, MB; -1 where the system does not
// tell. resetPeakMb starts a new peak and gives what the process holds now;
// peakMb gives the peak since then.
double resetPeakMb();
double peakMb();

// Forced writes are a property of the database file: an attachment with the
// DPB item switches them off for everyone who opens it later, so both sides
// of a comparison write the same way.
void switchForcedWritesOff(const QString& path);

// Where the demo company of a benchmark comes from. Its first start copies
// the templates of the databases (zq::db::SchemaTemplate, one file each,
// made by running every script once: 15 to 20 s). scripts/bench.sh makes
// them once for the benchmarks it runs in the folder ZQ_BENCH_TEMPLATES
// names, so each benchmark's demo company is a copy of the same files
// (Templates::shared). A benchmark run by hand, without that variable,
// makes them in its own folder. A benchmark that measures the making of the
// templates or makes a schema of other scripts asks for Templates::own.
enum class Templates { shared, own };

// Keeps Firebird's lock files inside the folder and points the schema
// templates at the run's shared folder (or "<folder>/templates"), so a
// benchmark neither meets nor leaves another run's files.
void useScratchFolder(const QString& folder, Templates templates = Templates::shared);

// The folder of one run's databases, "<base>/bench-<name>-XXXXXX", with the
// run's engine lock folder inside it and the templates as useScratchFolder
// says. Null, after a message, when it cannot be made.
std::unique_ptr<QTemporaryDir> makeRunFolder(const QString& base, const char* name,
                                             Templates templates = Templates::shared);

// Runs one statement in a transaction of its own and commits it: the set-up
// statements of a benchmark's generated data.
void executeCommitted(zq::db::Database& db, const QString& sql);
// Adds `count` accounts B0000, B0001 ... (kind 'A') to the chart of accounts.
void addBenchAccounts(zq::db::Database& db, int count);

// Ends a bare-API query of a benchmark's peer side: closes the cursor and
// frees the statement, each checked; both calls release their interface.
void closeBareQuery(zq::db::fb::Status& st, zq::db::FbRef<Firebird::IResultSet>& rs,
                    zq::db::FbRef<Firebird::IStatement>& stmt);

// A run of a plain-text accounting program (ledger, hledger) as the peer of
// a benchmark: its time from the process's start to its end and what it
// printed. runTool gives nothing when the program is not on the path and
// throws EZQError when it fails or runs longer than ten minutes.
struct ToolRun {
    double seconds = 0;
    QString output;
};
std::optional<ToolRun> runTool(const QString& tool, const QStringList& args);

// A balance report ("bal --flat --no-total") of ledger or hledger read back:
// per account, per commodity, the amount. Both print an account's amounts one
// commodity a line, the account's name beside the last of them; an account
// of zero balance is there with no amounts.
using ToolBalances = std::map<QString, std::map<QString, zq::Decimal>>;
ToolBalances readToolBalances(const QString& report);

} // namespace zq::bench
