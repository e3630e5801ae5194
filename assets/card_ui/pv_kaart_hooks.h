#pragma once

namespace zq::assets {

class TdmPohiVaraKaart;

// What the asset card asks of the main window: the act windows and the
// lists live there. A card given none offers nothing of it.
class TPvKaardiTeenused {
public:
    virtual ~TPvKaardiTeenused() = default;
    // Composes a new act of the kind (1-4) for the card's asset; the main
    // window reads the components and their dates from the card's module.
    virtual void uusAkt(int liik, TdmPohiVaraKaart& kaart) = 0;
    // Opens the act of the id and kind in its window, at the act row when
    // one is given (0: none).
    virtual void avaAkt(int aktId, int liik, int readId) = 0;
    // The asset was saved or deleted (removed): the open lists show it.
    virtual void pohiVaraMuutus(int pvId, bool removed) = 0;
    // Opens another asset's card (a document's link to it).
    virtual void avaPohivaraKaart(int pvId) = 0;
};

} // namespace zq::assets
