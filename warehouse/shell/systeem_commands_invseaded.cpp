// "Süsteem"'s scanner setup sheet: "Süsteem" / "Lisaseaded" /
// "Inventuuri API seadistus leht", and the preferences' hand-scanner group:
// the company's three hand-scanner parameters and "Trüki seadistusleht".
// The sheet carries the company's API key, so the entry is shown only to
// the administrator role, the group is enabled only for it (and the sheet
// itself refuses anyone else).

#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/shell/kasiskanner_seaded.h"
#include "warehouse/shell/main_ladu_window.h"
#include "warehouse/shell/systeem_commands.h"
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

namespace zq::warehouse::shell {

namespace {

const QLatin1String kKasiSkanner("grKasiSkanner");
const QLatin1String kValjastus("edINV_API_KAUBA_VALJASTUSE_TEH_LIIK");
const QLatin1String kVastuvott("edINV_API_KAUBA_VASTUVOTU_TEH_LIIK");
const QLatin1String kUrl("edINV_API_URL_Firma");
// The transaction types offered for the two documents.
constexpr int kTehLiigiValik = 56;
constexpr int kTehLiigiPiirang = -2;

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
        auto* fields = new QFormLayout(group);
        const auto addEdit = [fields](QLineEdit* edit, QLatin1String name, const QString& caption) {
            edit->setObjectName(name);
            fields->addRow(caption, edit);
        };
        addEdit(new zq::db::TEditBtn(group), kValjastus, _("Kauba väljastus dokument:"));
        addEdit(new zq::db::TEditBtn(group), kVastuvott, _("Kauba vastuvõtu dokument:"));
        addEdit(new QLineEdit(group), kUrl, _("API URL (kui erineb üldisest):"));
        auto* button = new QPushButton(_("Trüki seadistusleht"), group);
        button->setObjectName(QStringLiteral("btTrykiInvSeadistusleht"));
        button->setAutoDefault(false);
        auto* row = new QHBoxLayout;
        row->addWidget(button);
        row->addStretch();
        fields->addRow(row);
        form->addRow(group);
        return group;
    }
    return nullptr;
}

QLineEdit* edit(QGroupBox* group, QLatin1String name) {
    return group->findChild<QLineEdit*>(name);
}

// The edits show what is stored (also after a cancelled window).
void loeKasiSkanneriSeaded(QGroupBox* group, zq::maindata::TdmMainData& dm) {
    edit(group, kValjastus)->setText(GetInvApiValjastuseTehLiik(dm));
    edit(group, kVastuvott)->setText(GetInvApiVastuvotuTehLiik(dm));
    edit(group, kUrl)->setText(GetInvApiUrl(dm, false));
}

// Written only from a group the administrator role could change.
void salvestaKasiSkanneriSeaded(QGroupBox* group, zq::maindata::TdmMainData& dm) {
    if (!group->isEnabled() || group->isHidden() || !dm.isFirmaOpen())
        return;
    SetInvApiValjastuseTehLiik(dm, edit(group, kValjastus)->text().trimmed());
    SetInvApiVastuvotuTehLiik(dm, edit(group, kVastuvott)->text().trimmed());
    SetInvApiUrl(dm, edit(group, kUrl)->text().trimmed());
}

} // namespace

void TSysteemCommands::addInvApiSeadedCommand(QMenu* systeem) {
    QMenu* lisaseaded = systeem->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
    if (!lisaseaded) {
        lisaseaded = systeem->addMenu(_("Lisaseaded"));
        lisaseaded->setObjectName(QStringLiteral("miLisaseaded"));
    }
    QAction* eraldaja = lisaseaded->addSeparator();
    eraldaja->setObjectName(QStringLiteral("N_InvApiKeyPrint"));
    QAction* kask = addMenuCommand(lisaseaded, _("Inventuuri API seadistus leht"), "mnuInvApiKeyPrint",
                                   m_main.dialogOwner(), *this, &TSysteemCommands::mnuInvApiKeyPrintClick);
    // The company and the user change while the menu stays: decided each
    // time the menu opens.
    const auto naita = [this, lisaseaded, eraldaja, kask] {
        const bool lubatud = InvApiKeyPrintAllowed();
        eraldaja->setVisible(lubatud);
        kask->setVisible(lubatud);
        lisaseaded->menuAction()->setVisible(lubatud || lisaseaded->actions().size() > 2);
    };
    QObject::connect(systeem, &QMenu::aboutToShow, m_main.dialogOwner(), naita);
    QObject::connect(systeem, &QMenu::aboutToShow, m_main.dialogOwner(),
                     [this] { updateInvSeadistuslehtButton(); });
    naita();
    updateInvSeadistuslehtButton();
}

// Shown with the scanner interface, enabled for the administrator role only;
// decided again whenever "Süsteem" opens, before "Eelistused" can be chosen.
void TSysteemCommands::updateInvSeadistuslehtButton() {
    zq::shell::TfmEelistused* prefs = m_main.preferences();
    if (!prefs)
        return;
    QGroupBox* group = kasiSkanneriGrupp(*prefs);
    if (!group)
        return;
    auto* button = group->findChild<QPushButton*>(QStringLiteral("btTrykiInvSeadistusleht"));
    if (!button->property("zqConnected").toBool()) {
        connectKasiSkanneriGrupp(group, button);
        button->setProperty("zqConnected", true);
    }
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    const bool kasutusel = dm && dm->isFirmaOpen() && dm->InvApiKasutusel();
    group->setVisible(kasutusel);
    // The administrator role of the company, and the administrator the
    // setup sheet itself admits: the parameters go with the sheet's key.
    group->setEnabled(kasutusel && prefs->Seaded().IsAdminRole() && InvApiKeyPrintAllowed());
    button->setEnabled(InvApiKeyPrintAllowed());
    if (kasutusel && !prefs->isVisible())
        loeKasiSkanneriSeaded(group, *dm);
}

void TSysteemCommands::connectKasiSkanneriGrupp(QGroupBox* group, QPushButton* button) {
    zq::shell::TfmEelistused* prefs = m_main.preferences();
    for (const QLatin1String name : {kValjastus, kVastuvott}) {
        auto* picker = qobject_cast<zq::db::TEditBtn*>(edit(group, name));
        zq::ui::connectGuarded(picker, &zq::db::TEditBtn::btnClick, m_main.dialogOwner(), [this, picker] {
            zq::ledger::TdmZQMainData* dm = m_main.mainData();
            TdmOtsijaLadu* otsija = m_main.otsija();
            if (!otsija || !dm || !dm->isFirmaOpen())
                return;
            zq::ui::LookupRequest request;
            request.kind = kTehLiigiValik;
            request.searchText = picker->text();
            request.transaction = &dm->trBaasAndmed();
            request.contextId = kTehLiigiPiirang;
            const QString kood = otsija->LookupByKind(request).trimmed();
            if (kood.isEmpty())
                return;
            picker->setText(kood);
            picker->setToolTip(request.name);
        });
    }
    // OK writes them after the window's own settings; whichever way the
    // window closes, the edits then show what is stored.
    const auto loe = [this, group] {
        zq::ledger::TdmZQMainData* dm = m_main.mainData();
        if (dm && dm->isFirmaOpen() && dm->InvApiKasutusel())
            loeKasiSkanneriSeaded(group, *dm);
    };
    zq::ui::connectGuarded(prefs, &QDialog::accepted, m_main.dialogOwner(), [this, group, loe] {
        if (m_main.mainData())
            salvestaKasiSkanneriSeaded(group, *m_main.mainData());
        loe();
    });
    zq::ui::connectGuarded(prefs, &QDialog::rejected, m_main.dialogOwner(), loe);
    zq::ui::connectGuarded(button, &QPushButton::clicked, m_main.dialogOwner(), [this, group] {
        if (!m_main.windowServices() || !InvApiKeyPrintAllowed())
            return;
        // The sheet shows the parameters as typed: they are written first.
        salvestaKasiSkanneriSeaded(group, *m_main.mainData());
        zq::stocktaking::trykiInvApiSeadistusleht(
            *m_main.windowServices(), zq::stocktaking::InvTrykiSiht::Eelvaade, m_main.preferences());
    });
}

bool TSysteemCommands::InvApiKeyPrintAllowed() const {
    zq::ledger::TdmZQMainData* dm = m_main.mainData();
    return dm && dm->isFirmaOpen() && dm->InvApiKasutusel() && zq::stocktaking::TfmInvApiKeyQR::lubatud(dm);
}

void TSysteemCommands::mnuInvApiKeyPrintClick() {
    if (!m_main.windowServices())
        return;
    zq::stocktaking::trykiInvApiSeadistusleht(*m_main.windowServices(),
                                              zq::stocktaking::InvTrykiSiht::Eelvaade, m_main.dialogOwner());
}

} // namespace zq::warehouse::shell
