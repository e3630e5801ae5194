#pragma once

#include <functional>

namespace zq::assets {

class TdmPohiVaraKaart;

// What the asset card asks of the main window: the act windows and the
// lists live there. An unset member offers nothing of it.
struct TPvKaardiTeenused {
    // Composes a new act of the kind (1-4) for the card's asset; the main
    // window reads the components and their dates from the card's module.
    std::function<void(int liik, TdmPohiVaraKaart& kaart)> uusAkt;
    // Opens the act of the id and kind in its window, at the act row when
    // one is given (0: none).
    std::function<void(int aktId, int liik, int readId)> avaAkt;
    // The asset was saved or deleted (removed): the open lists show it.
    std::function<void(int pvId, bool removed)> pohiVaraMuutus;
    // Opens another asset's card (a document's link to it).
    std::function<void(int pvId)> avaPohivaraKaart;
};

} // namespace zq::assets
