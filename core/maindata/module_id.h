#pragma once

namespace zq::maindata {

// The modules whose accounting periods are locked separately, by the number
// the central database stores for them (FIR_LUKK.MOODULI_ID).
enum class ModuleId : int { Finance = 0, Warehouse = 1, Payroll = 2, FixedAssets = 3 };

inline constexpr ModuleId kLockedModules[] = {ModuleId::Finance, ModuleId::Warehouse, ModuleId::Payroll,
                                              ModuleId::FixedAssets};

// The number as the database and the procedures take it.
constexpr int moduleNumber(ModuleId module) {
    return static_cast<int>(module);
}

} // namespace zq::maindata
