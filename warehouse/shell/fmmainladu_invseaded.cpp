// The main window's scanner setup sheet: "Süsteem" / "Lisaseaded" /
// "Inventuuri API seadistus leht". The sheet carries the company's API key,
// so the entry is shown only to the administrator role (and the sheet itself
// refuses anyone else).

#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/stocktaking_ui/fminvapikeyqr.h"
#include "warehouse/stocktaking_ui/invlehtprint.h"

#include <QAction>
#include <QMenu>

using namespace zq::util;

namespace zq::warehouse {

void TfmMainLadu::addInvApiSeadedCommand(QMenu* systeem) {
    QMenu* lisaseaded = systeem->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
    if (!lisaseaded) {
        lisaseaded = systeem->addMenu(_("Lisaseaded"));
        lisaseaded->setObjectName(QStringLiteral("miLisaseaded"));
    }
    QAction* eraldaja = lisaseaded->addSeparator();
    eraldaja->setObjectName(QStringLiteral("N_InvApiKeyPrint"));
    QAction* kask = addCommand(lisaseaded, _("Inventuuri API seadistus leht"), "mnuInvApiKeyPrint",
                               &TfmMainLadu::mnuInvApiKeyPrintClick);
    // The company and the user change while the menu stays: decided each
    // time the menu opens.
    const auto naita = [this, lisaseaded, eraldaja, kask] {
        const bool lubatud = InvApiKeyPrintAllowed();
        eraldaja->setVisible(lubatud);
        kask->setVisible(lubatud);
        lisaseaded->menuAction()->setVisible(lubatud || lisaseaded->actions().size() > 2);
    };
    connect(systeem, &QMenu::aboutToShow, this, naita);
    naita();
}

bool TfmMainLadu::InvApiKeyPrintAllowed() const {
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    return dm && dm->isFirmaOpen() && dm->InvApiKasutusel() && zq::stocktaking::TfmInvApiKeyQR::lubatud(dm);
}

void TfmMainLadu::mnuInvApiKeyPrintClick() {
    if (!m_windowServices)
        return;
    zq::stocktaking::trykiInvApiSeadistusleht(*m_windowServices, zq::stocktaking::InvTrykiSiht::Eelvaade,
                                              this);
}

} // namespace zq::warehouse
