#pragma once

#include <functional>

namespace zq::ui {
struct TWindowServices;
}
namespace zq::warehouse {
class TdmOtsijaLadu;
}

namespace zq::sales {

// The cash boxes' and agents' lists as the broker's choosers
// ("ChooseOmaKassa", "ChooseAgent"): shown modally with the typed text, they
// answer the chosen id and name; mode is the main window's list mode.
void installKassadAgendidPickers(zq::warehouse::TdmOtsijaLadu& otsija, zq::ui::TWindowServices& windows,
                                 std::function<int()> mode);

} // namespace zq::sales
