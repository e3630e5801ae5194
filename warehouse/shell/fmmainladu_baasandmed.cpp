// The main window's commands of the shared registers: VAT rates, payment
// terms, partners with their contact persons and groups, projects and
// contracts under "Baasandmed"; banks, own bank accounts, the object,
// activity and EMTAK classifiers, the distance-sale VAT registrations and the
// partners related to the own company under "Süsteem". Each opens its list
// modally and goes when it closes; the mode follows the window's reader
// mode, and for the banks, own bank accounts, registrations and related
// partners the administrator role (or an own employee) as well.

#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmfiremtakid.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmfirtegevusalad.h"
#include "registers/fmkaugmyykkmreglist.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/fmkontaktisikudlist.h"
#include "registers/fmlepingudlist.h"
#include "registers/fmmaksetingimusedlist.h"
#include "registers/fmobjkllist.h"
#include "registers/fmpangad.h"
#include "registers/fmpartgruplist.h"
#include "registers/fmpartneridlist.h"
#include "registers/fmprojektidlist.h"
#include "registers/fmseotudpartnlist.h"
#include "ui/framework/fmlisttransbaas.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse {

using zq::util::_;

namespace {

// A list made with the main data module besides the window services.
template <class T>
zq::ui::TListTransFormClass withMainData(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    return
        [&services, &dm](QWidget* owner) -> zq::ui::TfmListTransBaas* { return new T(services, dm, owner); };
}

// Every register here: modal over the base-data transaction, browsing (the
// query runs at once), freed when it closes.
void showRegister(zq::ledger::TdmZQMainData* dm, const zq::ui::TListTransFormClass& windowClass, int mode) {
    if (dm && dm->isFirmaOpen())
        zq::ui::ShowListTransForm(windowClass, &dm->trBaasAndmed(), true, nullptr, true, true, mode);
}

} // namespace

void TfmMainLadu::addBaasandmedCommands(QMenuBar* bar, QMenu* systeem) {
    QMenu* baasandmed = bar->findChild<QMenu*>(QStringLiteral("miBaasandmed"), Qt::FindDirectChildrenOnly);
    if (!baasandmed)
        return;
    baasandmed->addSeparator();
    addCommand(baasandmed, _("Käibemaksumäärad"), "Kibemaksumrad1", &TfmMainLadu::Kibemaksumrad1Click);
    addCommand(baasandmed, _("Maksetingimused"), "Maksetingimused1", &TfmMainLadu::Maksetingimused1Click);
    addCommand(baasandmed, _("Partnerid"), "Partnerid1", &TfmMainLadu::Partnerid1Click);
    QAction* kontaktid =
        addCommand(baasandmed, _("Kontaktisikud"), "miKontaktIsikud", &TfmMainLadu::miKontaktIsikudClick);
    kontaktid->setVisible(!(m_services.mainData && m_services.mainData->ContactsArePartners()));
    addCommand(baasandmed, _("Partnerite grupid"), "Partneritegrupid1", &TfmMainLadu::Partneritegrupid1Click);
    addCommand(baasandmed, _("Projektid"), "LaduProjektid", &TfmMainLadu::LaduProjektidClick);
    addCommand(baasandmed, _("Lepingud"), "LaduLepingud", &TfmMainLadu::LaduLepingudClick);
    systeem->addSeparator();
    addCommand(systeem, _("Pangad"), "Pangad1", &TfmMainLadu::Pangad1Click);
    addCommand(systeem, _("Oma pangakontod"), "Pangakontod1", &TfmMainLadu::Pangakontod1Click);
    addCommand(systeem, _("Objekti klassifikaatorid"), "Objektiklassifikaatorid1",
               &TfmMainLadu::Objektiklassifikaatorid1Click);
    addCommand(systeem, _("Tegevusala klassifikaatorid"), "Tegevusalaklassifikaatorid1",
               &TfmMainLadu::Tegevusalaklassifikaatorid1Click);
    addCommand(systeem, _("EMTAK klassifikaatorid"), "EMTAKklassifikaatorid1",
               &TfmMainLadu::EMTAKklassifikaatorid1Click);
    addCommand(systeem, _("Kaugmüügipiirkonnad kmkr"), "Kaugmgipiirkonnadkmkr1",
               &TfmMainLadu::Kaugmgipiirkonnadkmkr1Click);
    addCommand(systeem, _("Oma firmaga seotud partnerid"), "Omafirmagaseotudpartnerid1",
               &TfmMainLadu::Omafirmagaseotudpartnerid1Click);
}

void TfmMainLadu::Kibemaksumrad1Click() {
    if (m_services.mainData && m_windowServices)
        showRegister(m_services.mainData,
                     (withMainData<zq::registers::TfmKMMaaradList>(*m_windowServices, *m_services.mainData)),
                     ReaderMode);
}

void TfmMainLadu::Maksetingimused1Click() {
    if (m_windowServices)
        showRegister(m_services.mainData,
                     zq::ui::ListTransFormClassOf<zq::registers::TfmMakseTingimusedList>(*m_windowServices),
                     ReaderMode);
}

void TfmMainLadu::Partnerid1Click() {
    if (m_windowServices && m_windowServices->dmPartnerData)
        showRegister(m_services.mainData,
                     zq::ui::ListTransFormClassOf<zq::registers::TfmPartneridList>(*m_windowServices),
                     ReaderMode);
}

// Where contact persons are partners, they are kept in the partner list.
void TfmMainLadu::miKontaktIsikudClick() {
    if (m_windowServices && m_services.mainData && !m_services.mainData->ContactsArePartners())
        showRegister(m_services.mainData,
                     zq::ui::ListTransFormClassOf<zq::registers::TfmKontaktisikudList>(*m_windowServices),
                     ReaderMode);
}

void TfmMainLadu::Partneritegrupid1Click() {
    if (m_windowServices)
        showRegister(m_services.mainData,
                     zq::ui::ListTransFormClassOf<zq::registers::TfmPartGrupList>(*m_windowServices),
                     ReaderMode);
}

void TfmMainLadu::LaduProjektidClick() {
    if (m_windowServices)
        showRegister(m_services.mainData,
                     zq::ui::ListTransFormClassOf<zq::registers::TfmProjektidList>(*m_windowServices),
                     ReaderMode);
}

void TfmMainLadu::LaduLepingudClick() {
    if (m_windowServices)
        showRegister(m_services.mainData,
                     zq::ui::ListTransFormClassOf<zq::registers::TfmLepingudList>(*m_windowServices),
                     ReaderMode);
}

// The banks are the administrator role's to change, whatever the reader mode.
void TfmMainLadu::Pangad1Click() {
    if (m_windowServices)
        showRegister(m_services.mainData,
                     zq::ui::ListTransFormClassOf<zq::registers::TfmPangad>(*m_windowServices),
                     IsAdminRole() ? 0 : 1);
}

// The own bank accounts: read-only unless the administrator role or an own
// employee, and then by the reader mode.
void TfmMainLadu::Pangakontod1Click() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !dm || !dm->isFirmaOpen())
        return;
    const int mode = IsAdminRole() || dm->Kasutaja().OMA_TOOTAJA ? ReaderMode : 1;
    zq::registers::showFirPangaKontod(*m_windowServices, *dm, mode);
}

void TfmMainLadu::Objektiklassifikaatorid1Click() {
    if (m_services.mainData && m_windowServices)
        showRegister(m_services.mainData,
                     (withMainData<zq::registers::TfmObjKlList>(*m_windowServices, *m_services.mainData)),
                     ReaderMode);
}

void TfmMainLadu::Tegevusalaklassifikaatorid1Click() {
    if (m_services.mainData && m_windowServices)
        showRegister(
            m_services.mainData,
            (withMainData<zq::registers::TfmFirTegevusalad>(*m_windowServices, *m_services.mainData)),
            ReaderMode);
}

void TfmMainLadu::EMTAKklassifikaatorid1Click() {
    if (m_services.mainData && m_windowServices)
        showRegister(m_services.mainData,
                     (withMainData<zq::registers::TfmFirEMTAKID>(*m_windowServices, *m_services.mainData)),
                     ReaderMode);
}

// The VAT registrations for distance sales: read-only unless the
// administrator role or an own employee, and then by the reader mode.
void TfmMainLadu::Kaugmgipiirkonnadkmkr1Click() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !m_ladu || !dm || !dm->isFirmaOpen())
        return;
    const int mode = IsAdminRole() || dm->Kasutaja().OMA_TOOTAJA ? ReaderMode : 1;
    zq::registers::TfmKaugMyykKmRegList list(*m_windowServices, nullptr, &m_ladu->trBaasAndmed(), true, mode);
    list.AfterConstruction();
    list.exec();
}

// The partners related to the own company: a reader reads; otherwise only
// the administrator role and own employees change them.
void TfmMainLadu::Omafirmagaseotudpartnerid1Click() {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    if (!m_windowServices || !m_windowServices->dmPartnerData || !dm || !dm->isFirmaOpen())
        return;
    const int mode = ReaderMode != 0 ? ReaderMode : (IsAdminRole() || dm->Kasutaja().OMA_TOOTAJA ? 0 : 1);
    zq::ui::ShowListTransForm(
        zq::ui::ListTransFormClassOf<zq::registers::TfmSeotudPartnList>(*m_windowServices),
        &m_windowServices->dmPartnerData->trBaasAndmed(), true, nullptr, true, true, mode);
}

} // namespace zq::warehouse
