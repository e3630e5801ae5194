#pragma once

#include "core/db/database.h"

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

} // namespace zq::bench
