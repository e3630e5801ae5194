#pragma once

#include <functional>

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::deals {

// The deals pick list as the broker's chooser ("ChooseTehing"): the caller's
// partner id text (contextText) fills "Partner ID:" and is the partner of
// added deals; with a typed id or a partner the list searches at once. The
// answer is the chosen deal's id, its partner's id back in contextText and
// the name; mode gives the list's mode at the time of the pick.
void installTehingudPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services,
                           std::function<int()> listMode);

} // namespace zq::deals
