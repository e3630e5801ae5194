#pragma once

#include "ledger/maindata/reskwriter.h"

#include <functional>

namespace zq::db {
class Database;
}

namespace zq::subledger {

class TdmReskontraKanne;

// The factory the warehouse program gives its main data: each document
// engine gets its own sub-ledger module on first use, holding one use of
// it for as long as the engine lives. database gives the company database
// at the time of that first use.
// showWindow, when given, opens a module's one-partner window for a write
// asked to show its result.
zq::ledger::ReskWriterFactory
ReskontraKanneWriterFactory(std::function<zq::db::Database&()> database,
                            std::function<void(TdmReskontraKanne&)> showWindow = {});

} // namespace zq::subledger
