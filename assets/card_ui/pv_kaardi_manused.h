#pragma once

#include "assets/card_ui/pv_kaart_hooks.h"
#include "ui/attachments/fmmanusdokpv.h"

namespace zq::assets {

// A document's links opened from the card's document windows: an asset's
// card and an act's window, through the main window's services.
class TPvKaardiManused : public zq::ui::TPvAttdActions {
public:
    explicit TPvKaardiManused(TPvKaardiTeenused* teenused)
        : m_teenused(teenused) {}
    void openPohivaraKaart(int pvId) override {
        if (m_teenused)
            m_teenused->avaPohivaraKaart(pvId);
    }
    void openPvAkt(int pvAktHeadId, int pvAktiLiik) override {
        if (m_teenused)
            m_teenused->avaAkt(pvAktHeadId, pvAktiLiik, 0);
    }

private:
    TPvKaardiTeenused* m_teenused; // none: nothing opens
};

} // namespace zq::assets
