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

// Forced writes are a property of the database file: an attachment with the
// DPB item switches them off for everyone who opens it later, so both sides
// of a comparison write the same way.
void switchForcedWritesOff(const QString& path);

// Ends a bare-API query of a benchmark's peer side: closes the cursor and
// frees the statement, each checked; both calls release their interface.
void closeBareQuery(zq::db::fb::Status& st, zq::db::FbRef<Firebird::IResultSet>& rs,
                    zq::db::FbRef<Firebird::IStatement>& stmt);

} // namespace zq::bench
