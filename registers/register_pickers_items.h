#pragma once

#include "registers/artikkel_pick.h"

#include <QString>

#include <functional>

namespace zq::ui {
struct TWindowServices;
}
namespace zq::lookup {
class TdmOtsija;
}

namespace zq::registers {

// The item chooser over the item list: the typed text is searched as a
// barcode (digits, unless a code search is asked), then as a code, then as
// a name, each step also among the items no longer in use before it gives
// up; the list is shown modally and the chosen item handed back. mode is
// the list mode of the program's item register (0 editable, 1 read-only).
QString PickArtikkel(zq::ui::TWindowServices& services, const TArtikkelPickArgs& args,
                     TArtikkelPickResult& result, int mode);

// Installs the item chooser and the payment-term list for the warehouse
// program: the chooser into artikkelPicker (its item lookup's), the list
// into its lookup broker; listMode answers the current register mode.
void installWarehousePickers(zq::lookup::TdmOtsija& broker, TArtikkelPicker& artikkelPicker,
                             zq::ui::TWindowServices& services, std::function<int()> listMode);

// The item chooser as the broker's look-up of items (kind 9) in a program
// without an item register of its own: the read-only list "Artikli valik",
// the chosen item's name, unit and bulk-package code handed back with it.
void installArtikkelPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::registers
