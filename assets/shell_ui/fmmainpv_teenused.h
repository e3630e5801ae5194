#pragma once

#include "assets/act_ui/fmpvaktbaas.h"
#include "assets/card_ui/pv_kaart_hooks.h"
#include "assets/lists_ui/pv_list_hooks.h"
#include "assets/shell_ui/fmmainpv.h"

namespace zq::assets {

// What the cards, lists and act windows ask of the main window: its asset
// cards and act windows and the lists kept up to date.
class TfmMainPV::Teenused : public TPvKaardiTeenused, public TPvListiTeenused, public TPvAktiAknaTeenused {
public:
    explicit Teenused(TfmMainPV& main)
        : m_main(main) {}

    // The card's.
    void uusAkt(int liik, TdmPohiVaraKaart& kaart) override { m_main.UusAkt(liik, &kaart); }
    void avaAkt(int aktId, int liik, int readId) override { m_main.OpenAkt(aktId, liik, readId); }
    void pohiVaraMuutus(int pvId, bool removed) override { m_main.PohiVaraChanged(pvId, removed); }
    // The card's and the lists'.
    void avaPohivaraKaart(int pvId) override { m_main.OpenPohiVaraKaart(pvId); }
    // The lists'.
    void avaAkt(int aktId, int liik) override { m_main.OpenAkt(aktId, liik, 0); }
    void uusArvelevott() override { m_main.UusAkt(int(PvAktiLiik::Arvele), nullptr); }
    // A revaluation posts with its current values beside the new ones.
    std::unique_ptr<TdmPvAkt> looAkt(TdmPohiVarad& pv, int liik) override;
    // The act windows'.
    void avaPohivaraKaart(int pvId, int pvKompId) override { m_main.OpenPohiVaraKaart(pvId, pvKompId); }
    void aktMuutus(int aktId, int liik, bool removed, int pvId) override {
        m_main.AktChanged(aktId, liik, removed, pvId);
    }
    void naitaAken(TfmPvAktBaas* window) override { m_main.ShowChild(window); }

private:
    TfmMainPV& m_main;
};

} // namespace zq::assets
