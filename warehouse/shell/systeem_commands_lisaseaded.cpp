// "Süsteem" / "Lisaseaded": the item EAN-13 generator and the item import,
// both for the administrator role of an open company without contract
// properties (the generator also only where item barcodes are kept unique).
// The entries are decided each time the menu opens. Each import run gets a
// fresh defaults dialog and import module, both freed when the dialog
// returns, also after a failure.

#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "warehouse/items/dmartimp.h"
#include "warehouse/items/eangeneraator.h"
#include "warehouse/items_ui/fartimportija.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/systeem_commands.h"

#include <QDate>
#include <QMenu>

namespace zq::warehouse::shell {

using zq::util::_;

namespace {

// "Lisaseaded" under "Süsteem", made by the first entry that needs it.
QMenu* lisaseadedMenu(QMenu* systeem) {
    QMenu* lisaseaded = systeem->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
    if (!lisaseaded) {
        lisaseaded = systeem->addMenu(_("Lisaseaded"));
        lisaseaded->setObjectName(QStringLiteral("miLisaseaded"));
    }
    return lisaseaded;
}

} // namespace

bool TSysteemCommands::isItemAdmin() const {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    const bool admin =
        dm && (dm->IsAdmin() || (m_main.preferences() && m_main.preferences()->Seaded().IsAdminRole()));
    return admin && dm->isFirmaOpen() && !dm->HasLepingIse();
}

void TSysteemCommands::addEanGeneraatorCommands(QMenu* systeem) {
    QMenu* lisaseaded = lisaseadedMenu(systeem);
    QMenu* ean = lisaseaded->addMenu(_("Artikli EAN-koodi generaator"));
    ean->setObjectName(QStringLiteral("mnuEANGeneraator"));
    addMenuCommand(ean, _("Seadista"), "MuudaartikliEANkoodigeneraatorilrtust1", m_main.dialogOwner(), *this,
                   &TSysteemCommands::MuudaartikliEANkoodigeneraatorilrtust1Click);
    addMenuCommand(ean, _("Genereeri artiklitele EAN-koodid"), "GenereeriilmaEANkooditaartikliteleEANkoodid1",
                   m_main.dialogOwner(), *this,
                   &TSysteemCommands::GenereeriilmaEANkooditaartikliteleEANkoodid1Click);
    // Only where the company keeps item barcodes unique.
    const auto naita = [this, lisaseaded, ean] {
        zq::ledger::TdmZQMainData* dm = m_main.mainData();
        const bool lubatud = isItemAdmin() && dm->HasUniqueJoonKoodIndex();
        ean->menuAction()->setVisible(lubatud);
        if (lubatud)
            lisaseaded->menuAction()->setVisible(true);
    };
    QObject::connect(systeem, &QMenu::aboutToShow, m_main.dialogOwner(), naita);
    naita();
}

void TSysteemCommands::MuudaartikliEANkoodigeneraatorilrtust1Click() {
    if (m_main.ladu())
        SeadistaEANGeneraator(*m_main.ladu());
}

void TSysteemCommands::GenereeriilmaEANkooditaartikliteleEANkoodid1Click() {
    if (m_main.ladu())
        GenereeriEANKoodid(*m_main.ladu(), m_main.dialogOwner()->windowTitle());
}

void TSysteemCommands::addArtImportCommand(QMenu* systeem) {
    QMenu* lisaseaded = lisaseadedMenu(systeem);
    QAction* import = addMenuCommand(lisaseaded, _("Artiklite import"), "mnuArtikliteImport",
                                     m_main.dialogOwner(), *this, &TSysteemCommands::mnuArtikliteImportClick);
    const auto naita = [this, lisaseaded, import] {
        const bool lubatud = isItemAdmin();
        import->setVisible(lubatud);
        if (lubatud)
            lisaseaded->menuAction()->setVisible(true);
    };
    QObject::connect(systeem, &QMenu::aboutToShow, m_main.dialogOwner(), naita);
    naita();
}

void TSysteemCommands::mnuArtikliteImportClick() {
    ledger::TdmLaduMainData* ladu = m_main.ladu();
    if (m_artImportija || !ladu || !m_main.mainData() || !m_main.mainData()->isFirmaOpen())
        return;
    zq::ledger::TdmZQMainData& dm = *m_main.mainData();
    TArtImportDefaults defaults;
    defaults.Tegevusala = dm.GetDefTegevusalaKood().trimmed();
    defaults.EMTAK = dm.GetDefEmtakKood().trimmed();
    defaults.Ladustatud = true;
    defaults.VaikimisiKmKood = ladu->GetKMKood(ladu->GetDefaultKMId()).trimmed();
    defaults.Valuuta = zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate());
    // Both are this run's alone: the next command starts with new ones.
    TdmArtImp module(*ladu);
    TfArtImportija dialog(module, m_main.dialogOwner());
    TfArtImportija::InstallProgramDialogs(module, &dialog);
    if (TArtImportFileChooser* chooser = m_artImportFileChooser)
        module.setFileChooser(
            [chooser](const QString& filter) { return chooser->ChooseArtImportFile(filter); });
    dialog.ShowDefaults(defaults);
    m_artImportija = &dialog;
    dialog.exec();
}

} // namespace zq::warehouse::shell
