#pragma once

#include <QString>

namespace zq::bench {

// Stages count statement transactions per side and round through the
// statement import and its bare peer; prints the times and the ratio. 0 when
// the goal is met.
int runStatementImportBench(int count, int rounds, const QString& pluginFile);

} // namespace zq::bench
