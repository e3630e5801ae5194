#pragma once

#include "assets/data/pvaktidlist.h"

#include <functional>

namespace zq::assets {

// What the asset and act lists ask of the main window: the act and card
// windows live there. The main window fills these when it opens a list; a
// list without one offers nothing of it.
struct TPvListiTeenused {
    // Opens the act of the id and kind in its window.
    std::function<void(int aktId, int liik)> avaAkt;
    // Opens the asset's card.
    std::function<void(int pvId)> avaPohivaraKaart;
    // Starts the acquisition of a new asset (the menu's command).
    std::function<void()> uusArvelevott;
    // The act module of a kind for posting (a kind may have its own module);
    // without it every act posts through the plain act module.
    TPvAktideKonteerimine::AktiLoomine looAkt;
};

} // namespace zq::assets
