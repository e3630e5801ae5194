#pragma once

namespace zq::lookup {
class TdmOtsija;
}
namespace zq::ui {
struct TWindowServices;
}

namespace zq::finance {

// Gives the lookup broker's reference pick the open-items list window: one
// window per pick, kept while the user switches between the lists, and one
// "Kontod eraldi" choice per side for as long as the broker lives.
void installAutoRefList(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

} // namespace zq::finance
