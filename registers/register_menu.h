#pragma once

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// The base-data registers as the finance program's menu opens them for
// maintenance, each modal and freed when it closes, with the mode its rules
// give the logged-in user.
void showPangad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showOmaPangakontod(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showRiigid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);
void showRahavooKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm);

// Installs the pickers of these registers in the program's lookup broker:
// countries (PickRiik, read-only) and the company's cash-flow classes
// (PickRVKlass, with the user's read-only right). The banks and own bank
// accounts are chosen through installClassifierPickers.
void installRegisterPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
