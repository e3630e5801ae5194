// The main window's scanner setup sheet: "Süsteem" / "Lisaseaded" /
// "Inventuuri API seadistus leht", and the preferences' hand-scanner group
// with "Trüki seadistusleht". The sheet carries the company's API key, so
// the entry is shown only to the administrator role, the button is enabled
// only for it (and the sheet itself refuses anyone else).

#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/shell/fmmainladu.h"
#include "warehouse/stocktaking_ui/fminvapikeyqr.h"
#include "warehouse/stocktaking_ui/invlehtprint.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

using namespace zq::util;

namespace zq::warehouse {

namespace {

const QLatin1String kKasiSkanner("grKasiSkanner");

// The hand-scanner group on the preferences' "Ladu" page, made once.
QGroupBox* kasiSkanneriGrupp(zq::shell::TfmEelistused& prefs) {
    if (auto* group = prefs.findChild<QGroupBox*>(kKasiSkanner))
        return group;
    auto* tabs = prefs.findChild<QTabWidget*>();
    if (!tabs)
        return nullptr;
    for (int i = 0; i < tabs->count(); ++i) {
        auto* scroll = qobject_cast<QScrollArea*>(tabs->widget(i));
        if (tabs->tabText(i) != _("Ladu") || !scroll || !scroll->widget())
            continue;
        auto* form = qobject_cast<QFormLayout*>(scroll->widget()->layout());
        if (!form)
            return nullptr;
        auto* group = new QGroupBox(_("Käsiskänner (kõigile aktiivse firma kasutajatele ühised)"));
        group->setObjectName(kKasiSkanner);
        auto* row = new QHBoxLayout(group);
        auto* button = new QPushButton(_("Trüki seadistusleht"), group);
        button->setObjectName(QStringLiteral("btTrykiInvSeadistusleht"));
        button->setAutoDefault(false);
        row->addWidget(button);
        row->addStretch();
        form->addRow(group);
        return group;
    }
    return nullptr;
}

} // namespace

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
    connect(systeem, &QMenu::aboutToShow, this, [this] { updateInvSeadistuslehtButton(); });
    naita();
    updateInvSeadistuslehtButton();
}

// Shown with the scanner interface, enabled for the administrator role only;
// decided again whenever "Süsteem" opens, before "Eelistused" can be chosen.
void TfmMainLadu::updateInvSeadistuslehtButton() {
    if (!m_services.preferences)
        return;
    QGroupBox* group = kasiSkanneriGrupp(*m_services.preferences);
    if (!group)
        return;
    auto* button = group->findChild<QPushButton*>(QStringLiteral("btTrykiInvSeadistusleht"));
    if (!button->property("zqConnected").toBool()) {
        zq::ui::connectGuarded(button, &QPushButton::clicked, this, [this] {
            if (m_windowServices && InvApiKeyPrintAllowed())
                zq::stocktaking::trykiInvApiSeadistusleht(
                    *m_windowServices, zq::stocktaking::InvTrykiSiht::Eelvaade, m_services.preferences);
        });
        button->setProperty("zqConnected", true);
    }
    zq::ledger::TdmZQMainData* dm = m_services.mainData;
    group->setVisible(dm && dm->isFirmaOpen() && dm->InvApiKasutusel());
    button->setEnabled(InvApiKeyPrintAllowed());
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
