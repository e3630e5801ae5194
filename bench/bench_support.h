#pragma once

#include "core/db/database.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"

#include <QString>

#include <vector>

// What the benchmarks share: their statistics and the set-up of their
// embedded databases.
namespace zq::bench {

// The median of the values (the mean of the middle two for an even count).
double median(std::vector<double> values);

// Processor time of this process (user and system), seconds: unlike the
// clock it does not count the time other processes held the processor.
double cpuSeconds();

// Resident memory from /proc/self/status, MB; -1 where the system does not
// tell. resetPeakMb starts a new peak and gives what the process holds now;
// peakMb gives the peak since then.
double resetPeakMb();
double peakMb();

// Forced writes are a property of the database file: an attachment with the
// DPB item switches them off for everyone who opens it later, so both sides
// of a comparison write the same way.
void switchForcedWritesOff(const QString& path);

// Runs one statement in a transaction of its own and commits it: the set-up
// statements of a benchmark's generated data.
void executeCommitted(zq::db::Database& db, const QString& sql);

// Ends a bare-API query of a benchmark's peer side: closes the cursor and
// frees the statement, each checked; both calls release their interface.
void closeBareQuery(zq::db::fb::Status& st, zq::db::FbRef<Firebird::IResultSet>& rs,
                    zq::db::FbRef<Firebird::IStatement>& stmt);

} // namespace zq::bench
