#pragma once

#include <QString>

namespace zq::bench {

// Stages count statement transactions per side and round through the
// statement import and its bare peer; prints the times, the ratio and
// whether the goal was met. A side that fails or stages a different number
// of rows throws.
void runStatementImportBench(int count, int rounds, const QString& pluginFile);

} // namespace zq::bench
