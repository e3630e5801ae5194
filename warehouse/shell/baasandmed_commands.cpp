// The commands of the menu "Baasandmed": the items, the delivery terms,
// extra-cost kinds, item groups and extra groupings, bulk packages, own
// warehouses, CN8 codes and stock locations, the price lists, and the shared
// registers (VAT rates, payment terms, partners with their contact persons
// and groups, projects and contracts). Each list opens modally over the
// base-data transaction in the window's reader mode and goes when it closes.

#include "warehouse/shell/baasandmed_commands.h"

#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmartgrup.h"
#include "registers/fmartiklidlist.h"
#include "registers/fmartladukogused.h"
#include "registers/fmartvartyybid.h"
#include "registers/fmcn8.h"
#include "registers/fmhulgipakendid.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/fmkontaktisikudlist.h"
#include "registers/fmlaokohad.h"
#include "registers/fmlaokohasiirdamine.h"
#include "registers/fmlepingudlist.h"
#include "registers/fmlisakuludlist.h"
#include "registers/fmmaksetingimusedlist.h"
#include "registers/fmomalaod.h"
#include "registers/fmpartgruplist.h"
#include "registers/fmpartneridlist.h"
#include "registers/fmprojektidlist.h"
#include "registers/fmtarnetingimused.h"
#include "ui/framework/fmlisttransbaas.h"
#include "warehouse/print_ui/fmhinnakirjadbaaslist.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/register_list.h"

namespace zq::warehouse::shell {

void TBaasandmedCommands::Artiklid1Click() {
    // Both modules are needed, the services because they are dereferenced and the stock data
    // because these are warehouse registers. Without them the command does nothing and shows no
    // message; the commands down to the price lists keep the same rule.
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showArtiklid(*m_main.windowServices(), m_main.itemListReaderMode(),
                                    m_itemCardHooks.get(), &m_artiklidMemory);
}

void TBaasandmedCommands::Tarnetingimused1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showTarneTingimused(*m_main.windowServices(), m_main.readerMode());
}

void TBaasandmedCommands::Lisakululiigid1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showLisaKuluLiigid(*m_main.windowServices(), m_main.readerMode());
}

void TBaasandmedCommands::Artikligrupid1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showArtGrupid(*m_main.windowServices(), m_main.readerMode());
}

void TBaasandmedCommands::Artiklilisagrupid21Click() {
    // The two extra groupings share one function, and the number alone tells them apart: 2 here, 3
    // in the next command. Swapping them would open the other grouping's list.
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showArtLisaGrupid(*m_main.windowServices(), 2, m_main.readerMode());
}

void TBaasandmedCommands::Artiklilisagrupid31Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showArtLisaGrupid(*m_main.windowServices(), 3, m_main.readerMode());
}

void TBaasandmedCommands::Artiklitelisaomadustetyybid1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showArtVarTyybid(*m_main.windowServices(), m_main.readerMode());
}

void TBaasandmedCommands::Hulgipakendid1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showHulgiPakendid(*m_main.windowServices(), m_main.readerMode());
}

void TBaasandmedCommands::Omalaod1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showOmaLaod(*m_main.windowServices(), m_main.readerMode());
}

void TBaasandmedCommands::KNkoodidCN81Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showCN8Koodid(*m_main.windowServices(), m_main.readerMode());
}

void TBaasandmedCommands::Laokohad1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showLaoKohad(*m_main.windowServices(), m_main.readerMode());
}

// One window: a second choice shows the open one again.
void TBaasandmedCommands::mnuLKohtadeSiirdamineClick() {
    if (!m_main.windowServices() || !m_main.ladu())
        return;
    // The window is tried first and made only when there is none to bring forward. After a true
    // answer the pointer is used at once, so true has to mean that the window still exists.
    if (m_main.bringMDIChildForward(m_laokohaSiirdamine)) {
        m_laokohaSiirdamine->setFocus();
        return;
    }
    auto* form = new zq::registers::TfmLaokohaSiirdamine(*m_main.windowServices());
    // Remembered before it is shown, so that the next click finds this window instead of making a
    // second one. It is a child of the main window and not a modal list, which is why it can still
    // be open then.
    m_laokohaSiirdamine = form;
    m_main.showMDIChild(form);
}

void TBaasandmedCommands::Artikkelladukogused1Click() {
    if (m_main.windowServices() && m_main.ladu())
        zq::registers::showArtLaduKogused(*m_main.windowServices(), m_main.readerMode());
}

// --- price lists ---------------------------------------------------------------

void TBaasandmedCommands::mnuHinnakirjadClick() {
    // Unlike the settings command below, this one passes no reader mode. Both hand over the same
    // m_peidaTyhjadHinnakirjaRead, so the two windows work from one setting.
    if (m_main.windowServices() && m_main.ladu())
        zq::warehouse::print::showHinnakirjad(*m_main.windowServices(), m_peidaTyhjadHinnakirjaRead);
}

void TBaasandmedCommands::mnuHinnakirjadeSeadedClick() {
    if (m_main.windowServices() && m_main.ladu())
        zq::warehouse::print::showHinnakirjadeSeaded(*m_main.windowServices(), m_main.readerMode(),
                                                     m_peidaTyhjadHinnakirjaRead);
}

// --- the shared registers --------------------------------------------------------

void TBaasandmedCommands::Kibemaksumrad1Click() {
    // This list is built with the main data module itself, passed by reference, so the module must
    // be tested here. The registers below hand it to showRegister as a pointer and, apart from the
    // contact persons, do not test it first.
    if (m_main.mainData() && m_main.windowServices())
        showRegister(
            m_main.mainData(),
            (withMainData<zq::registers::TfmKMMaaradList>(*m_main.windowServices(), *m_main.mainData())),
            m_main.readerMode());
}

void TBaasandmedCommands::Maksetingimused1Click() {
    // The shared registers do not ask for ladu(), so they open without the stock data module,
    // unlike the item and warehouse lists above.
    if (m_main.windowServices())
        showRegister(
            m_main.mainData(),
            zq::ui::ListTransFormClassOf<zq::registers::TfmMakseTingimusedList>(*m_main.windowServices()),
            m_main.readerMode());
}

void TBaasandmedCommands::Partnerid1Click() {
    // The partner list also needs the partner data module. The services are tested first because
    // the module is reached through them.
    if (m_main.windowServices() && m_main.windowServices()->dmPartnerData)
        showRegister(m_main.mainData(),
                     zq::ui::ListTransFormClassOf<zq::registers::TfmPartneridList>(*m_main.windowServices()),
                     m_main.readerMode());
}

// Where contact persons are partners, they are kept in the partner list.
void TBaasandmedCommands::miKontaktIsikudClick() {
    // With contact persons kept as partners, the command does nothing, so a separate list is never
    // opened beside the partner list. The main data must be tested before it is asked for this
    // setting.
    if (m_main.windowServices() && m_main.mainData() && !m_main.mainData()->ContactsArePartners())
        showRegister(
            m_main.mainData(),
            zq::ui::ListTransFormClassOf<zq::registers::TfmKontaktisikudList>(*m_main.windowServices()),
            m_main.readerMode());
}

void TBaasandmedCommands::Partneritegrupid1Click() {
    if (m_main.windowServices())
        showRegister(m_main.mainData(),
                     zq::ui::ListTransFormClassOf<zq::registers::TfmPartGrupList>(*m_main.windowServices()),
                     m_main.readerMode());
}

void TBaasandmedCommands::LaduProjektidClick() {
    // Projects, like the contracts in the next command, need just the window services. A further
    // shared register can follow the same form: test what is dereferenced, then pass the list's
    // class and the current reader mode to showRegister.
    if (m_main.windowServices())
        showRegister(m_main.mainData(),
                     zq::ui::ListTransFormClassOf<zq::registers::TfmProjektidList>(*m_main.windowServices()),
                     m_main.readerMode());
}

void TBaasandmedCommands::LaduLepingudClick() {
    if (m_main.windowServices())
        showRegister(m_main.mainData(),
                     zq::ui::ListTransFormClassOf<zq::registers::TfmLepingudList>(*m_main.windowServices()),
                     m_main.readerMode());
}

} // namespace zq::warehouse::shell
