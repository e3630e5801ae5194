// The main window's commands of the terms and classifier registers: the
// items, the delivery terms, extra-cost kinds, item groups and extra groupings, bulk
// packages, own warehouses and CN8 codes under "Baasandmed", the logistics
// rounds and geographic regions under "Süsteem", and the transaction terms
// under "Tehingud" for a company that runs its deals as transaction
// processes. Each list opens modally over the base-data transaction in the
// window's reader mode and goes when it closes.

#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmartgrup.h"
#include "registers/fmartiklidlist.h"
#include "registers/fmartladukogused.h"
#include "registers/fmartvartyybid.h"
#include "registers/fmcn8.h"
#include "registers/fmhulgipakendid.h"
#include "registers/fmlaokohad.h"
#include "registers/fmlaokohasiirdamine.h"
#include "registers/fmlisakuludlist.h"
#include "registers/fmlogistikaringid.h"
#include "registers/fmomalaod.h"
#include "registers/fmtarnetingimused.h"
#include "registers/fmtehingtlist.h"
#include "shell/common/main_client_area.h"
#include "warehouse/print_ui/fmhinnakirjadbaaslist.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse {

using zq::util::_;

// Fills the menus with register commands and gives each command a click handler that opens its
// list or window. The entries are made without looking at m_windowServices or m_ladu, so the
// handlers test those pointers at the click and do nothing when one they need is null. Most of
// them need both; the two placed under systeem get by with m_windowServices alone. Stock-location
// moves are the exception to the modal lists: that form is an MDI child, remembered in
// m_laokohaSiirdamine and used again while it is open.
void TfmMainLadu::addRegisterCommands(QMenuBar* bar, QMenu* systeem) {
    // Before "Aknad", after the documents and reports.
    QAction* before = nullptr;
    // The menu is found by its object name, so a translated caption does not matter. If nothing
    // matches, before stays null and Qt's insertMenu appends, which puts the new menus at the end
    // of the bar.
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("miAknad"))
            before = a;
    // The bar has to be the parent here, because insertMenu does not take ownership of a menu; as
    // a child it is deleted together with the bar.
    auto* baasandmed = new QMenu(_("&Baasandmed"), bar);
    baasandmed->setObjectName(QStringLiteral("miBaasandmed"));
    bar->insertMenu(before, baasandmed);
    addCommand(baasandmed, _("Artiklid"), "Artiklid1", &TfmMainLadu::Artiklid1Click);
    addCommand(baasandmed, _("Tarnetingimused"), "Tarnetingimused1", &TfmMainLadu::Tarnetingimused1Click);
    addCommand(baasandmed, _("Lisakulu liigid"), "Lisakululiigid1", &TfmMainLadu::Lisakululiigid1Click);
    addCommand(baasandmed, _("Artikli grupid"), "Artikligrupid1", &TfmMainLadu::Artikligrupid1Click);
    addCommand(baasandmed, _("Artikli lisagrupid 2"), "Artiklilisagrupid21",
               &TfmMainLadu::Artiklilisagrupid21Click);
    addCommand(baasandmed, _("Artikli lisagrupid 3"), "Artiklilisagrupid31",
               &TfmMainLadu::Artiklilisagrupid31Click);
    addCommand(baasandmed, _("Artiklite lisaomaduste tüübid"), "Artiklitelisaomadustetyybid1",
               &TfmMainLadu::Artiklitelisaomadustetyybid1Click);
    addCommand(baasandmed, _("Hulgipakendid"), "Hulgipakendid1", &TfmMainLadu::Hulgipakendid1Click);
    addCommand(baasandmed, _("Oma laod"), "Omalaod1", &TfmMainLadu::Omalaod1Click);
    addCommand(baasandmed, _("KN koodid (CN8)"), "KNkoodidCN81", &TfmMainLadu::KNkoodidCN81Click);
    // --- stock locations, their moves (one MDI window) and the quantities per warehouse ---
    addCommand(baasandmed, _("Laokohad"), "Laokohad1", &TfmMainLadu::Laokohad1Click);
    addCommand(baasandmed, _("Laokohtade siirdamine"), "mnuLKohtadeSiirdamine",
               &TfmMainLadu::mnuLKohtadeSiirdamineClick);
    addCommand(baasandmed, _("Artikkel-Ladu kogused"), "Artikkelladukogused1",
               &TfmMainLadu::Artikkelladukogused1Click);
    // Item label print jobs (fmmainladu_labels.cpp).
    addLabelCommands(baasandmed);
    // --- price lists: the heads for reading and their settings ---
    baasandmed->addSeparator();
    addCommand(baasandmed, _("Hinnakirjad"), "mnuHinnakirjad", &TfmMainLadu::mnuHinnakirjadClick);
    addCommand(baasandmed, _("Hinnakirjade seaded"), "mnuHinnakirjadeSeaded",
               &TfmMainLadu::mnuHinnakirjadeSeadedClick);
    addCommand(systeem, _("Logistikaringid"), "Logistikaringid1", &TfmMainLadu::Logistikaringid1Click);
    addCommand(systeem, _("Geopiirkonnad"), "Geopiirkonnad1", &TfmMainLadu::Geopiirkonnad1Click);
    // Decided once, while the menus are built: without an open company at that moment there is no
    // "Tehingud" menu at all. The order of the tests matters, since the pointer must hold before
    // it is used and the setting is asked only of an open company.
    if (m_services.mainData && m_services.mainData->isFirmaOpen() &&
        m_services.mainData->MakseTEttemTehing()) {
        auto* tehingud = new QMenu(_("&Tehingud"), bar);
        tehingud->setObjectName(QStringLiteral("miTehingud"));
        // The same before as for "Baasandmed" keeps the order of creation: a bar ending in "Aknad"
        // then ends in "Baasandmed", "Tehingud", "Aknad". With a null before both are appended,
        // again in this order.
        bar->insertMenu(before, tehingud);
        addCommand(tehingud, _("Tehingutingimused"), "mnuTehinguTingimused",
                   &TfmMainLadu::mnuTehinguTingimusedClick);
    }
}

void TfmMainLadu::Artiklid1Click() {
    // Unlike the plain registers, this list has a reader mode of its own and takes the hooks for
    // the item card. m_artiklidMemory goes in by address, so what the list writes there stays in
    // this window after the list has closed.
    if (m_windowServices && m_ladu)
        zq::registers::showArtiklid(*m_windowServices, ItemListReaderMode, m_itemCardHooks,
                                    &m_artiklidMemory);
}

void TfmMainLadu::Tarnetingimused1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showTarneTingimused(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Lisakululiigid1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showLisaKuluLiigid(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Artikligrupid1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showArtGrupid(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Artiklilisagrupid21Click() {
    // The 2 picks the extra grouping; the next handler makes the same call with 3, so a change to
    // one usually belongs in both.
    if (m_windowServices && m_ladu)
        zq::registers::showArtLisaGrupid(*m_windowServices, 2, ReaderMode);
}

void TfmMainLadu::Artiklilisagrupid31Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showArtLisaGrupid(*m_windowServices, 3, ReaderMode);
}

void TfmMainLadu::Artiklitelisaomadustetyybid1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showArtVarTyybid(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Hulgipakendid1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showHulgiPakendid(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Omalaod1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showOmaLaod(*m_windowServices, ReaderMode);
}

void TfmMainLadu::KNkoodidCN81Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showCN8Koodid(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Laokohad1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showLaoKohad(*m_windowServices, ReaderMode);
}

// One window: a second choice shows the open one again.
void TfmMainLadu::mnuLKohtadeSiirdamineClick() {
    // Tested before the look at an open form, so without the services even a form that is already
    // there is not brought up.
    if (!m_windowServices || !m_ladu)
        return;
    if (m_laokohaSiirdamine) {
        // The client area activates sub-windows, not the forms inside them, so the form's parent
        // is what has to be passed. The focus is then set on the form itself.
        m_clientArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(m_laokohaSiirdamine->parentWidget()));
        m_laokohaSiirdamine->setFocus();
        return;
    }
    auto* form = new zq::registers::TfmLaokohaSiirdamine(*m_windowServices);
    // Remembered before it is shown: the first choice finds null and builds the form, and the next
    // one finds this pointer and only activates it.
    m_laokohaSiirdamine = form;
    ShowMDIChild(form);
}

void TfmMainLadu::Artikkelladukogused1Click() {
    if (m_windowServices && m_ladu)
        zq::registers::showArtLaduKogused(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Logistikaringid1Click() {
    // No test of m_ladu, here or for the regions below: these two lists open even when the stock
    // data is not there.
    if (m_windowServices)
        zq::registers::showLogistikaRingid(*m_windowServices, ReaderMode);
}

void TfmMainLadu::Geopiirkonnad1Click() {
    if (m_windowServices)
        zq::registers::showGeoPiirkonnad(*m_windowServices, ReaderMode);
}

void TfmMainLadu::mnuTehinguTingimusedClick() {
    // The menu was built from an earlier answer, so the setting is asked again; an entry left from
    // then does nothing once the setting is off.
    if (m_windowServices && m_ladu && m_services.mainData && m_services.mainData->MakseTEttemTehing())
        zq::registers::showTehinguTingimused(*m_windowServices, ReaderMode);
}

// --- price lists ---------------------------------------------------------------

void TfmMainLadu::mnuHinnakirjadClick() {
    // Takes no reader mode, unlike the settings list below; both get the same
    // PeidaTyhjadHinnakirjaRead.
    if (m_windowServices && m_ladu)
        zq::printdata::showHinnakirjad(*m_windowServices, PeidaTyhjadHinnakirjaRead);
}

void TfmMainLadu::mnuHinnakirjadeSeadedClick() {
    if (m_windowServices && m_ladu)
        zq::printdata::showHinnakirjadeSeaded(*m_windowServices, ReaderMode, PeidaTyhjadHinnakirjaRead);
}

} // namespace zq::warehouse
