#pragma once

#include <QString>

namespace zq::ui {
struct TWindowServices;
}
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

// The finance main data module of the program's window services; the
// registers of the chart, sub-accounts, contracts and projects show its
// datasets. Raises when the program installed another kind of module.
zq::ledger::TdmZQMainData& zqMainData(const zq::ui::TWindowServices& services);

// A check box of the preferences window ("PREFERENCES" of the program-wide
// ini file): checked for "true" (any case) or a non-zero number.
bool preferenceChecked(const QString& key);

} // namespace zq::registers
