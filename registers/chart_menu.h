#pragma once

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// The chart of accounts, the contracts and the projects as the finance
// program's "Baasandmed" menu opens them for maintenance: modal, browsing in
// the company base-data transaction, read-only for a reader, freed when
// they close.
void showKontoplaan(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showLepingud(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showProjektid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
// "Allkontode koondotsing": the sub-accounts of every account, read-only.
void showAllkontodeKoondotsing(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

} // namespace zq::registers
