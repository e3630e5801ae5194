#pragma once

namespace zq::ledger {

// Pick lists of a module beside the warehouse main data that follow the
// company's base data: the module lends itself to the warehouse main data
// (TdmLaduMainData::LendBaseDataLists), whose refresh reopens them when the
// base data changed.
class TBaseDataLists {
public:
    virtual void ReopenBaseDataLists() = 0;

protected:
    ~TBaseDataLists() = default;
};

} // namespace zq::ledger
