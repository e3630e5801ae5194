#pragma once

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The register commands of the menu "Süsteem": the logistics rounds and
// geographic regions, the banks, own bank accounts, the object, activity and
// EMTAK classifiers, the distance-sale VAT registrations and the partners
// related to the own company. Each opens its list modally and goes when it
// closes; the mode follows the reader mode, and for the banks, own bank
// accounts, registrations and related partners the administrator role (or
// an own employee) as well.
class TSysteemCommands {
public:
    explicit TSysteemCommands(TMainLaduWindow& main)
        : m_main(main) {}

    void Logistikaringid1Click();
    void Geopiirkonnad1Click();
    void Pangad1Click();
    void Pangakontod1Click();
    void Objektiklassifikaatorid1Click();
    void Tegevusalaklassifikaatorid1Click();
    void EMTAKklassifikaatorid1Click();
    void Kaugmgipiirkonnadkmkr1Click();
    void Omafirmagaseotudpartnerid1Click();

private:
    TMainLaduWindow& m_main;
};

} // namespace zq::warehouse::shell
