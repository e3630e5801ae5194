#pragma once

#include <QString>

namespace zq::db {
class DataSet;
}
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The contract's columns that the warehouse contract form edits, as this
// company database names them (a contract without the versioned properties
// keeps them in LEPING).
struct TLepinguVeerud {
    static QString viiteNr() { return QStringLiteral("VIITENUMBER"); }
    static QString solmitud() { return QStringLiteral("ALGUS"); }
    static QString lopetatud() { return QStringLiteral("LOPP"); }
    static QString kommentaar() { return QStringLiteral("KOMMENT"); }
};

// A new reference number for the contract of the dataset's current row:
// refused without a partner, asked before an existing number is replaced
// (the caption is the window's). True when the row got a new number.
bool GenerateLepinguViitenumber(zq::ledger::TdmZQMainData& dm, zq::db::DataSet& contract,
                                const QString& caption);

// The message shown instead of the partner picker while a partner or a
// sub-account is being replaced.
QString partnerPickRefusedWhileReplacing();

} // namespace zq::registers
