#pragma once

#include <functional>

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::registers {

// Installs the warehouse's pickers of the item classification registers:
// groups (ChooseArtGrupp), subgroups (ChooseArtAlamGrupp: the request's
// contextId above 0 is the group, otherwise every group; the chosen
// subgroup's group comes back in contextId), the extra groupings
// (ChooseArtGrupp2, ChooseArtGrupp3), storage temperatures
// (ChooseSailitusTemp), bulk packages (ChooseHulgiPakend), own warehouses
// (ChooseOmaLadu) and CN8 codes (ChooseCN8: the years come back in extra1
// and extra2). Each list opens on the typed text; listMode gives the lists'
// mode at the time of the pick.
void installItemGroupPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                             std::function<int()> listMode);

} // namespace zq::registers
