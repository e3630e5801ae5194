#include "finance/shell/main_menu_tops.h"

#include "finance/shell/main_menu_vkz.h"

namespace zq::finance {

namespace {

using S = TMainMenuSet;

} // namespace

// "Lisad" of the company menu.
const QList<TMainMenuItem> kLisadMenuItems = {
    // --- the group export of a company reporting to a group abroad ---
    {{S::FirManu},
     QStringLiteral("miLisad"),
     QStringLiteral("Aruandlus Saksa"),
     QStringLiteral("Genereeri väljundfailid"),
     {},
     &RunVUDAruSaksa},
    {{S::FirManu},
     QStringLiteral("miLisad"),
     QStringLiteral("Aruandlus Saksa"),
     QStringLiteral("Seadista"),
     {},
     &ShowVUDAruSaksaSetup},
};

} // namespace zq::finance
