#pragma once

#include "registers/artiklid_search.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The commands of the menu "Baasandmed": the items, the delivery terms,
// extra-cost kinds, item groups and extra groupings, bulk packages, own
// warehouses, CN8 codes, stock locations with their moves and quantities,
// the price lists, and the shared registers (VAT rates, payment terms,
// partners with their contact persons and groups, projects, contracts).
// What the item list and the price lists remember lasts the program's run.
class TBaasandmedCommands {
public:
    explicit TBaasandmedCommands(TMainLaduWindow& main)
        : m_main(main) {}

    // The item cards get the hooks the program's start-up gave.
    void setItemCardHooks(std::unique_ptr<zq::registers::TArtikkelCardHooks> hooks) {
        m_itemCardHooks = std::move(hooks);
    }

    void Artiklid1Click();
    void Tarnetingimused1Click();
    void Lisakululiigid1Click();
    void Artikligrupid1Click();
    void Artiklilisagrupid21Click();
    void Artiklilisagrupid31Click();
    void Artiklitelisaomadustetyybid1Click();
    void Hulgipakendid1Click();
    void Omalaod1Click();
    void KNkoodidCN81Click();
    // Stock locations, their moves (one MDI window) and the quantities per warehouse.
    void Laokohad1Click();
    void mnuLKohtadeSiirdamineClick();
    void Artikkelladukogused1Click();
    void mnuHinnakirjadClick();
    void mnuHinnakirjadeSeadedClick();
    void Kibemaksumrad1Click();
    void Maksetingimused1Click();
    void Partnerid1Click();
    void miKontaktIsikudClick();
    void Partneritegrupid1Click();
    void LaduProjektidClick();
    void LaduLepingudClick();

private:
    TMainLaduWindow& m_main;
    std::unique_ptr<zq::registers::TArtikkelCardHooks> m_itemCardHooks;
    // What the item lists remember for the rest of the program run.
    zq::registers::TArtiklidListMemory m_artiklidMemory;
    // The price-list printing's "Peida tühjad read", kept for the program's run.
    bool m_peidaTyhjadHinnakirjaRead = false;
    // The one location-move window (gone: null).
    QPointer<QWidget> m_laokohaSiirdamine;
};

} // namespace zq::warehouse::shell
