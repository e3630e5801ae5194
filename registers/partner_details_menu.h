#pragma once

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// "Oma firmaga seotud partnerid" as the finance program's menu opens it for
// maintenance: modal on the company's base-data transaction, freed when it
// closes; nothing opens before the warehouse main data module exists.
void showSeotudPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
