// The register commands of the menu "Süsteem": the logistics rounds and
// geographic regions, banks, own bank accounts, the object, activity and
// EMTAK classifiers, the distance-sale VAT registrations and the partners
// related to the own company. Each opens its list modally and goes when it
// closes; the mode follows the window's reader mode, and for the banks, own
// bank accounts, registrations and related partners the administrator role
// (or an own employee) as well.

#include "warehouse/shell/systeem_commands.h"

#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/autopost_ui/fmfirperlukust.h"
#include "registers/fmekirjavormid.h"
#include "registers/fmfiremtakid.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmfirtegevusalad.h"
#include "registers/fmkaugmyykkmreglist.h"
#include "registers/fmlogistikaringid.h"
#include "registers/fmobjkllist.h"
#include "registers/fmpangad.h"
#include "registers/fmseotudpartnlist.h"
#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/window_services.h"
#include "warehouse/shell/ldok_window_opener.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/register_list.h"
#include "warehouse/webshop_ui/fmveebipoeregistrid.h"

#include <QAction>
#include <QMenu>

namespace zq::warehouse::shell {

void TSysteemCommands::Logistikaringid1Click() {
    if (m_main.windowServices())
        zq::registers::showLogistikaRingid(*m_main.windowServices(), m_main.readerMode());
}

void TSysteemCommands::Geopiirkonnad1Click() {
    if (m_main.windowServices())
        zq::registers::showGeoPiirkonnad(*m_main.windowServices(), m_main.readerMode());
}

// The banks are the administrator role's to change, whatever the reader mode.
void TSysteemCommands::Pangad1Click() {
    if (m_main.windowServices())
        showRegister(m_main.mainData(),
                     zq::ui::ListTransFormClassOf<zq::registers::TfmPangad>(*m_main.windowServices()),
                     m_main.isAdminRole() ? 0 : 1);
}

// The own bank accounts: read-only unless the administrator role or an own
// employee, and then by the reader mode.
void TSysteemCommands::Pangakontod1Click() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !dm || !dm->isFirmaOpen())
        return;
    const int mode = m_main.isAdminRole() || dm->Kasutaja().OMA_TOOTAJA ? m_main.readerMode() : 1;
    zq::registers::showFirPangaKontod(*m_main.windowServices(), *dm, mode);
}

void TSysteemCommands::Objektiklassifikaatorid1Click() {
    if (m_main.mainData() && m_main.windowServices())
        showRegister(
            m_main.mainData(),
            (withMainData<zq::registers::TfmObjKlList>(*m_main.windowServices(), *m_main.mainData())),
            m_main.readerMode());
}

void TSysteemCommands::Tegevusalaklassifikaatorid1Click() {
    if (m_main.mainData() && m_main.windowServices())
        showRegister(
            m_main.mainData(),
            (withMainData<zq::registers::TfmFirTegevusalad>(*m_main.windowServices(), *m_main.mainData())),
            m_main.readerMode());
}

void TSysteemCommands::EMTAKklassifikaatorid1Click() {
    if (m_main.mainData() && m_main.windowServices())
        showRegister(
            m_main.mainData(),
            (withMainData<zq::registers::TfmFirEMTAKID>(*m_main.windowServices(), *m_main.mainData())),
            m_main.readerMode());
}

// The VAT registrations for distance sales: read-only unless the
// administrator role or an own employee, and then by the reader mode.
void TSysteemCommands::Kaugmgipiirkonnadkmkr1Click() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !m_main.ladu() || !dm || !dm->isFirmaOpen())
        return;
    const int mode = m_main.isAdminRole() || dm->Kasutaja().OMA_TOOTAJA ? m_main.readerMode() : 1;
    zq::registers::TfmKaugMyykKmRegList list(*m_main.windowServices(), nullptr,
                                             &m_main.ladu()->trBaasAndmed(), true, mode);
    list.AfterConstruction();
    list.exec();
}

// The partners related to the own company: a reader reads; otherwise only
// the administrator role and own employees change them.
void TSysteemCommands::Omafirmagaseotudpartnerid1Click() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !m_main.windowServices()->dmPartnerData || !dm || !dm->isFirmaOpen())
        return;
    const int mode = m_main.readerMode() != 0 ? m_main.readerMode()
                                              : (m_main.isAdminRole() || dm->Kasutaja().OMA_TOOTAJA ? 0 : 1);
    zq::ui::ShowListTransForm(
        zq::ui::ListTransFormClassOf<zq::registers::TfmSeotudPartnList>(*m_main.windowServices()),
        &m_main.windowServices()->dmPartnerData->trBaasAndmed(), true, nullptr, true, true, mode);
}

// --- the web shop's registers ---------------------------------------------------

void TSysteemCommands::addVeebiPoodCommands(QMenu* systeem) {
    using zq::util::_;
    // The registers belong to a company that uses the web shop.
    const bool inUse = m_main.mainData() && m_main.mainData()->UsesWebShop();
    systeem->addSeparator();
    addMenuCommand(systeem, _("Veebipoe makseviisid"), "mnuVeebiPoeMakseViisid", m_main.dialogOwner(), *this,
                   &TSysteemCommands::mnuVeebiPoeMakseViisidClick)
        ->setVisible(inUse);
    addMenuCommand(systeem, _("Transpordiviisid"), "mnuVeebiPoeTranspordiViisid", m_main.dialogOwner(), *this,
                   &TSysteemCommands::mnuVeebiPoeTranspordiViisidClick);
    addMenuCommand(systeem, _("Veebipoe tehinguliigid"), "mnuVeebiPoeTehinguLiigid", m_main.dialogOwner(),
                   *this, &TSysteemCommands::mnuVeebiPoeTehinguLiigidClick)
        ->setVisible(inUse);
}

void TSysteemCommands::mnuVeebiPoeMakseViisidClick() {
    if (m_main.windowServices() && m_main.ladu() && m_main.mainData())
        zq::webshop::showVeebiPoeMakseViisid(*m_main.windowServices(), &m_main.mainData()->trBaasAndmed(),
                                             m_main.readerMode());
}

void TSysteemCommands::mnuVeebiPoeTranspordiViisidClick() {
    if (m_main.windowServices() && m_main.ladu() && m_main.mainData())
        zq::webshop::showVeebiPoeTranspordiViisid(*m_main.windowServices(),
                                                  &m_main.mainData()->trBaasAndmed(), m_main.readerMode());
}

void TSysteemCommands::mnuVeebiPoeTehinguLiigidClick() {
    if (m_main.windowServices() && m_main.ladu() && m_main.mainData())
        zq::webshop::showVeebiPoeTehinguLiigid(*m_main.windowServices(), &m_main.mainData()->trBaasAndmed(),
                                               m_main.readerMode());
}

void TSysteemCommands::mnuLDokEKirjaVormidClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.windowServices() || !m_main.dokKirjad() || !dm || !dm->isFirmaOpen())
        return;
    zq::registers::showEKirjaVormid(*m_main.windowServices(), *m_main.dokKirjad());
}

void TSysteemCommands::mnuLDokSaldoArvutusClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (!m_main.ldokOpener() || !dm || !dm->isFirmaOpen())
        return;
    m_main.ldokOpener()->ShowLDokSaldoArvutus(m_main.readerMode());
}

// The warehouse program edits the warehouse row only.
void TSysteemCommands::mnuPerioodideLukustamineClick() {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    if (dm && dm->isFirmaOpen())
        zq::autopost::ShowFirPerLukust(*dm, 1, m_main.dialogOwner());
}

} // namespace zq::warehouse::shell
