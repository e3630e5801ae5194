// "Süsteem" / "Lisaseaded" / "Artiklite import": the item import for the
// administrator role of a company without contract properties. Each run
// gets a fresh defaults dialog and import module, both freed when the
// dialog returns, also after a failure.

#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "warehouse/items/dmartimp.h"
#include "warehouse/items_ui/fartimportija.h"
#include "warehouse/shell/fmmainladu.h"

#include <QDate>
#include <QMenu>

namespace zq::warehouse {

using zq::util::_;

void TfmMainLadu::addArtImportCommand(QMenu* systeem) {
    QMenu* lisaseaded = systeem->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
    if (!lisaseaded) {
        lisaseaded = systeem->addMenu(_("Lisaseaded"));
        lisaseaded->setObjectName(QStringLiteral("miLisaseaded"));
    }
    QAction* import = addCommand(lisaseaded, _("Artiklite import"), "mnuArtikliteImport",
                                 &TfmMainLadu::mnuArtikliteImportClick);
    // Decided each time the menu opens: the administrator role of an open
    // company whose database has no contract properties.
    const auto naita = [this, lisaseaded, import] {
        zq::ledger::TdmZQMainData* dm = m_services.mainData;
        const bool admin = dm && (dm->IsAdmin() ||
                                  (m_services.preferences && m_services.preferences->Seaded().IsAdminRole()));
        const bool lubatud = admin && dm->isFirmaOpen() && !dm->HasLepingIse();
        import->setVisible(lubatud);
        if (lubatud)
            lisaseaded->menuAction()->setVisible(true);
    };
    connect(systeem, &QMenu::aboutToShow, this, naita);
    naita();
}

void TfmMainLadu::mnuArtikliteImportClick() {
    if (m_artImportija || !m_ladu || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        return;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    TArtImportDefaults defaults;
    defaults.Tegevusala = dm.GetDefTegevusalaKood().trimmed();
    defaults.EMTAK = dm.GetDefEmtakKood().trimmed();
    defaults.Ladustatud = true;
    defaults.VaikimisiKmKood = m_ladu->GetKMKood(m_ladu->GetDefaultKMId()).trimmed();
    defaults.Valuuta = zq::maindata::TdmMainData::GetBaasValuuta(QDate::currentDate());
    // Both are this run's alone: the next command starts with new ones.
    TdmArtImp module(*m_ladu);
    TfArtImportija dialog(module, this);
    TfArtImportija::InstallProgramDialogs(module, &dialog);
    if (ArtImportFileChooser)
        module.setFileChooser(ArtImportFileChooser);
    dialog.ShowDefaults(defaults);
    m_artImportija = &dialog;
    dialog.exec();
}

} // namespace zq::warehouse
