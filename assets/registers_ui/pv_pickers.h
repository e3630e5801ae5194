#pragma once

#include <functional>

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::assets {

class TdmPohiVarad;

// Installs the fixed-assets registers as the broker's pickers: the
// depreciation principles ("PickAmordiPohim": code, name and RES_KULU_SISEST
// as extra1) and the resource units ("PickPvResursiYhik"). Each list opens
// modally in the request's transaction (else the main data module's build
// transaction, or the fixed-assets module's for the units), read-only when
// the main window's reader flag says so. A typed text of digits only, or any
// text when the caller asks for a code, is searched as the code first; other
// text, or a code that finds nothing, as a part of the name. The units need
// the open company's fixed-assets module: without one the picker answers
// empty.
void installPvRegistriPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                              std::function<TdmPohiVarad*()> pohiVarad, std::function<int()> lugeja);

} // namespace zq::assets
