#pragma once

#include "registers/artiklid_search.h"

#include <functional>
#include <memory>

namespace zq::ui {
struct TWindowServices;
}

namespace zq::warehouse {

class TdmOtsijaLadu;

// What the warehouse program gives the item cards of its items lists: the
// stock window of Ctrl+J through the lookup broker, the workstation's
// default warehouse (defaultLadu: the preference's text, read at each use)
// and the item-warehouse quantities window for "Min.laojääk" in the
// program's register mode.
std::unique_ptr<zq::registers::TArtikkelCardHooks> makeItemCardHooks(zq::ui::TWindowServices& windows,
                                                                     TdmOtsijaLadu& otsija,
                                                                     std::function<QString()> defaultLadu,
                                                                     std::function<int()> registerMode);

// The preference's warehouse as an own-warehouse id, -1 when it is no
// whole number.
int defaultLaduIdOf(const QString& text);

} // namespace zq::warehouse
