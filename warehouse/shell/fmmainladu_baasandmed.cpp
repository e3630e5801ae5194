// The main window's menu "Baasandmed" and the register commands of
// "Süsteem", bound to their command objects (baasandmed_commands.cpp,
// systeem_commands.cpp), and "Tehingud" with the transaction terms for a
// company that runs its deals as transaction processes.

#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmtehingtlist.h"
#include "warehouse/shell/baasandmed_commands.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/shell/labels_commands.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/systeem_commands.h"

#include <QMenu>
#include <QMenuBar>

namespace zq::warehouse {

using zq::util::_;

// Builds the menus that later steps look up by object name: addBaasandmedCommands needs
// "miBaasandmed" and addDealsCommands needs "miTehingud". It must run before both, and after
// "miAknad" is on the bar if the new menus are to stand in front of it.
void TfmMainLadu::addRegisterCommands(QMenuBar* bar, QMenu* systeem) {
    // Before "Aknad", after the documents and reports.
    QAction* before = nullptr;
    // Actions without a menu are passed over. If no menu is named "miAknad", before stays null and
    // insertMenu appends at the end of the bar instead.
    for (QAction* a : bar->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("miAknad"))
            before = a;
    // The bar is the parent, which gives the menu its owner and also makes it a direct child, as
    // the lookup in addBaasandmedCommands requires.
    auto* baasandmed = new QMenu(_("&Baasandmed"), bar);
    baasandmed->setObjectName(QStringLiteral("miBaasandmed"));
    bar->insertMenu(before, baasandmed);
    // Items appear in the order of these calls, so moving a call moves its item. The command
    // object is dereferenced here and must have been created by then.
    shell::addMenuCommand(baasandmed, _("Artiklid"), "Artiklid1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Artiklid1Click);
    shell::addMenuCommand(baasandmed, _("Tarnetingimused"), "Tarnetingimused1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Tarnetingimused1Click);
    shell::addMenuCommand(baasandmed, _("Lisakulu liigid"), "Lisakululiigid1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Lisakululiigid1Click);
    shell::addMenuCommand(baasandmed, _("Artikli grupid"), "Artikligrupid1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Artikligrupid1Click);
    shell::addMenuCommand(baasandmed, _("Artikli lisagrupid 2"), "Artiklilisagrupid21", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Artiklilisagrupid21Click);
    shell::addMenuCommand(baasandmed, _("Artikli lisagrupid 3"), "Artiklilisagrupid31", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Artiklilisagrupid31Click);
    shell::addMenuCommand(baasandmed, _("Artiklite lisaomaduste tüübid"), "Artiklitelisaomadustetyybid1",
                          this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Artiklitelisaomadustetyybid1Click);
    shell::addMenuCommand(baasandmed, _("Hulgipakendid"), "Hulgipakendid1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Hulgipakendid1Click);
    shell::addMenuCommand(baasandmed, _("Oma laod"), "Omalaod1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Omalaod1Click);
    shell::addMenuCommand(baasandmed, _("KN koodid (CN8)"), "KNkoodidCN81", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::KNkoodidCN81Click);
    // --- stock locations, their moves (one MDI window) and the quantities per warehouse ---
    shell::addMenuCommand(baasandmed, _("Laokohad"), "Laokohad1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Laokohad1Click);
    // The object name is separate from the translated caption. A changed caption leaves lookups by
    // name intact, while a changed object name breaks any code that searches for it.
    shell::addMenuCommand(baasandmed, _("Laokohtade siirdamine"), "mnuLKohtadeSiirdamine", this,
                          *m_baasandmed, &shell::TBaasandmedCommands::mnuLKohtadeSiirdamineClick);
    shell::addMenuCommand(baasandmed, _("Artikkel-Ladu kogused"), "Artikkelladukogused1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Artikkelladukogused1Click);
    // Item label print jobs (labels_commands.cpp).
    m_labels->addLabelCommands(baasandmed);
    // --- price lists: the heads for reading and their settings ---
    baasandmed->addSeparator();
    // The separator above splits the price lists from the registers and label commands. An item
    // added below this point joins the price list group.
    shell::addMenuCommand(baasandmed, _("Hinnakirjad"), "mnuHinnakirjad", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::mnuHinnakirjadClick);
    shell::addMenuCommand(baasandmed, _("Hinnakirjade seaded"), "mnuHinnakirjadeSeaded", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::mnuHinnakirjadeSeadedClick);
    // These two go to the system menu although the method mostly fills "Baasandmed". They are
    // added now, so they stand above the separator that addBaasandmedCommands puts there when it
    // runs later.
    shell::addMenuCommand(systeem, _("Logistikaringid"), "Logistikaringid1", this, *m_systeem,
                          &shell::TSysteemCommands::Logistikaringid1Click);
    shell::addMenuCommand(systeem, _("Geopiirkonnad"), "Geopiirkonnad1", this, *m_systeem,
                          &shell::TSysteemCommands::Geopiirkonnad1Click);
    // Evaluated once, while the menu is built, so another company's setting takes effect when the
    // menus are built again. The open company is tested before the setting is asked for.
    if (m_services.mainData && m_services.mainData->isFirmaOpen() &&
        m_services.mainData->MakseTEttemTehing()) {
        auto* tehingud = new QMenu(_("&Tehingud"), bar);
        // addDealsCommands finds the menu by this name and takes its absence to mean that the
        // company does not run deals this way.
        tehingud->setObjectName(QStringLiteral("miTehingud"));
        // Inserted before the same action as "Baasandmed", it lands between the two. A bar of
        // Dokumendid, Aruanded, Aknad becomes Dokumendid, Aruanded, Baasandmed, Tehingud, Aknad.
        bar->insertMenu(before, tehingud);
        addCommand(tehingud, _("Tehingutingimused"), "mnuTehinguTingimused",
                   &TfmMainLadu::mnuTehinguTingimusedClick);
    }
}

// Appends the second group of registers to the menu made by addRegisterCommands, then the bank and
// classifier commands to the system menu. A second call on the same menus would add all of these
// items again.
void TfmMainLadu::addBaasandmedCommands(QMenuBar* bar, QMenu* systeem) {
    // The search is limited to direct children of the bar, so a submenu of the same name deeper
    // down is not taken by mistake.
    QMenu* baasandmed = bar->findChild<QMenu*>(QStringLiteral("miBaasandmed"), Qt::FindDirectChildrenOnly);
    // Without the menu the whole method ends here, so the commands for the system menu further
    // down are not added either.
    if (!baasandmed)
        return;
    baasandmed->addSeparator();
    shell::addMenuCommand(baasandmed, _("Käibemaksumäärad"), "Kibemaksumrad1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Kibemaksumrad1Click);
    shell::addMenuCommand(baasandmed, _("Maksetingimused"), "Maksetingimused1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Maksetingimused1Click);
    shell::addMenuCommand(baasandmed, _("Partnerid"), "Partnerid1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Partnerid1Click);
    QAction* kontaktid =
        shell::addMenuCommand(baasandmed, _("Kontaktisikud"), "miKontaktIsikud", this, *m_baasandmed,
                              &shell::TBaasandmedCommands::miKontaktIsikudClick);
    // The item is created in both cases and merely hidden where contacts are partners, so it can
    // still be found by name. With no main data the inner condition is false and the item stays
    // visible.
    kontaktid->setVisible(!(m_services.mainData && m_services.mainData->ContactsArePartners()));
    shell::addMenuCommand(baasandmed, _("Partnerite grupid"), "Partneritegrupid1", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::Partneritegrupid1Click);
    shell::addMenuCommand(baasandmed, _("Projektid"), "LaduProjektid", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::LaduProjektidClick);
    shell::addMenuCommand(baasandmed, _("Lepingud"), "LaduLepingud", this, *m_baasandmed,
                          &shell::TBaasandmedCommands::LaduLepingudClick);
    // Divides the commands already in the system menu from the bank accounts and classifiers that
    // follow.
    systeem->addSeparator();
    shell::addMenuCommand(systeem, _("Pangad"), "Pangad1", this, *m_systeem,
                          &shell::TSysteemCommands::Pangad1Click);
    shell::addMenuCommand(systeem, _("Oma pangakontod"), "Pangakontod1", this, *m_systeem,
                          &shell::TSysteemCommands::Pangakontod1Click);
    shell::addMenuCommand(systeem, _("Objekti klassifikaatorid"), "Objektiklassifikaatorid1", this,
                          *m_systeem, &shell::TSysteemCommands::Objektiklassifikaatorid1Click);
    shell::addMenuCommand(systeem, _("Tegevusala klassifikaatorid"), "Tegevusalaklassifikaatorid1", this,
                          *m_systeem, &shell::TSysteemCommands::Tegevusalaklassifikaatorid1Click);
    shell::addMenuCommand(systeem, _("EMTAK klassifikaatorid"), "EMTAKklassifikaatorid1", this, *m_systeem,
                          &shell::TSysteemCommands::EMTAKklassifikaatorid1Click);
    shell::addMenuCommand(systeem, _("Kaugmüügipiirkonnad kmkr"), "Kaugmgipiirkonnadkmkr1", this, *m_systeem,
                          &shell::TSysteemCommands::Kaugmgipiirkonnadkmkr1Click);
    shell::addMenuCommand(systeem, _("Oma firmaga seotud partnerid"), "Omafirmagaseotudpartnerid1", this,
                          *m_systeem, &shell::TSysteemCommands::Omafirmagaseotudpartnerid1Click);
}

// The conditions are tested again at the click because the menu was built earlier and the services
// may have changed since. When one fails the command does nothing and shows no message. ReaderMode
// is passed on as it stands at the click.
void TfmMainLadu::mnuTehinguTingimusedClick() {
    if (m_windowServices && m_ladu && m_services.mainData && m_services.mainData->MakseTEttemTehing())
        zq::registers::showTehinguTingimused(*m_windowServices, ReaderMode);
}

// Ownership of the hooks moves to the command object, and the caller's pointer is empty
// afterwards. m_baasandmed must already exist.
void TfmMainLadu::setItemCardHooks(std::unique_ptr<zq::registers::TArtikkelCardHooks> hooks) {
    m_baasandmed->setItemCardHooks(std::move(hooks));
}

} // namespace zq::warehouse
