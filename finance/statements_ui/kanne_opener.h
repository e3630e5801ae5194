#pragma once

namespace zq::db {
class DataSet;
}

namespace zq::statements {

// What a report window asks its opener when the user opens the journal entry
// of a row: to show the entry of the head id (version 0: any version).
class TKanneOpener {
public:
    virtual void ShowKanne(int headId, int version) = 0;

protected:
    ~TKanneOpener() = default;
};

// Opens through kanne (may be null) the journal entry of the current row of
// a report's rows; only journal rows (REA_TYYP 1) have one, not the opening
// balances and totals.
void showEntryOfRow(zq::db::DataSet* rows, TKanneOpener* kanne);

} // namespace zq::statements
