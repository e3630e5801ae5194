#pragma once

namespace zq::journal {

// The user's preferences the journal module follows, as the desktop that
// makes it reads them. A module made without them never commits a row on
// its own.
class TKannePreferences {
public:
    // Whether to commit after every row of the kind (1 manual entries
    // "KPAP", 2 stock documents "LdPAP", 3 cash documents "RdPAP").
    virtual bool CommitAfterEachRow(int kind) const = 0;

protected:
    ~TKannePreferences() = default;
};

} // namespace zq::journal
