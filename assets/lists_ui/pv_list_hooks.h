#pragma once

#include "assets/data/dmpvakt.h"
#include "assets/data/pvaktidlist.h"

#include <memory>

namespace zq::assets {

// What the asset and act lists ask of the main window: the act and card
// windows live there. The main window gives one when it opens a list; a
// list given none offers nothing of it, and its acts post through the plain
// act module.
class TPvListiTeenused {
public:
    virtual ~TPvListiTeenused() = default;
    // Opens the act of the id and kind in its window.
    virtual void avaAkt(int aktId, int liik) = 0;
    // Opens the asset's card.
    virtual void avaPohivaraKaart(int pvId) = 0;
    // Starts the acquisition of a new asset (the menu's command).
    virtual void uusArvelevott() = 0;
    // The act module of a kind for posting (a kind may have its own module);
    // by default every act posts through the plain act module.
    virtual std::unique_ptr<TdmPvAkt> looAkt(TdmPohiVarad& pohiVarad, int /*liik*/) {
        return std::make_unique<TdmPvAkt>(pohiVarad);
    }
};

} // namespace zq::assets
