#pragma once

#include "ledger/maindata/reskwriter.h"

#include <functional>

namespace zq::db {
class Database;
}

namespace zq::subledger {

class TdmReskontraKanne;
class TReskontraKanneAken;

// The factory the warehouse program gives its main data: each document
// engine gets its own sub-ledger module on first use, holding one use of
// it for as long as the engine lives. database gives the company database
// at the time of that first use.
// aken, when given, opens a module's one-partner window for a write asked
// to show its result; it outlives the factory and its modules.
zq::ledger::ReskWriterFactory ReskontraKanneWriterFactory(std::function<zq::db::Database&()> database,
                                                          TReskontraKanneAken* aken = nullptr);

} // namespace zq::subledger
