// The system menu's company commands of the fixed-assets main window (the
// company card, banks, own bank accounts, the about box), the attached
// documents of assets and acts, and the information-system requests.

#include "assets/shell_ui/fmmainpv.h"
#include "core/ipc/infolinks.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmpangad.h"
#include "registers/register_list.h"
#include "shell/common/aboutbox.h"
#include "shell/common/fmfirma.h"
#include "shell/common/role_settings.h"
#include "ui/attachments/fmmanusdokpv.h"

#include <QAction>
#include <QMenuBar>

using namespace zq::util;

namespace zq::assets {

namespace {

int readerMode(int lugeja) {
    return lugeja != 0 ? zq::registers::kModeReadOnly : zq::registers::kModeEditable;
}

} // namespace

bool TfmMainPV::firmaOpen() const {
    return m_services.mainData && m_services.windows && m_services.mainData->isFirmaOpen();
}

// The banks and the own bank accounts stay out of the menu (the company card
// reaches the accounts through its button), and so do the acts' documents,
// which the act windows open. A reader may not lock periods.
void TfmMainPV::companyShown() {
    for (const QString& name :
         {QStringLiteral("Pangad1"), QStringLiteral("Pangakontod1"), QStringLiteral("mnuManusDokPvAktAva")})
        if (QAction* a = menuBar()->findChild<QAction*>(name))
            a->setVisible(false);
    if (QAction* lock = menuBar()->findChild<QAction*>(QStringLiteral("mnuPerioodideLukustamine")))
        lock->setEnabled(Lugeja == 0);
}

void TfmMainPV::Pangad1Click() {
    if (!firmaOpen())
        return;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    zq::registers::TfmPangad list(*m_services.windows, this, &dm.trBaasAndmed(), true, readerMode(Lugeja));
    list.AfterConstruction();
    list.exec();
}

// Only the administrator role and the company's own employees maintain
// the accounts, and a reader of them only reads.
void TfmMainPV::Pangakontod1Click() {
    if (!firmaOpen())
        return;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    const bool admin =
        dm.RoleName() == zq::shell::readRoleSettings(zq::maindata::GetMainIniFileName()).adminRole;
    const bool allowed = admin || dm.Kasutaja().OMA_TOOTAJA;
    zq::registers::showFirPangaKontod(*m_services.windows, dm,
                                      allowed ? readerMode(Lugeja) : zq::registers::kModeReadOnly);
}

void TfmMainPV::Firmaandmed1Click() {
    if (!firmaOpen())
        return;
    zq::ledger::TdmZQMainData& dm = *m_services.mainData;
    zq::util::TMyHourGlassSQL hourGlass;
    zq::shell::ShowOmaFirmaAndmed(
        dm, this, [this] { Pangakontod1Click(); }, zq::shell::TFirmaCardKind::FixedAssets);
}

void TfmMainPV::mnuInfoAbout1Click() {
    zq::shell::TAboutBox box(this, zq::shell::TAboutInfo::fromIni(zq::maindata::GetMainIniFileName()));
    box.exec();
}

// The general question and instruction carry no object, addressee or title.
void TfmMainPV::Uusldineksimus1Click() {
    if (m_services.channel)
        zq::ipc::NewKysimus(*m_services.channel, {}, {}, {}, false, {});
}

void TfmMainPV::Uusinstruktsioon1Click() {
    if (m_services.channel)
        zq::ipc::NewInstruktsioon(*m_services.channel, {}, {}, false, {});
}

zq::ui::TfmManusDokListPvMDI* TfmMainPV::ManusDokList() const {
    return m_fmManusDokList.data();
}

zq::ui::TfmManusDokListPvAktMDI* TfmMainPV::ManusDokListPvAkt() const {
    return m_fmManusDokListPvAkt.data();
}

// One list of the assets' documents in the main window, read-only for a
// reader.
void TfmMainPV::mnuManusDokAvaClick() {
    if (!firmaOpen())
        return;
    if (!m_fmManusDokList) {
        zq::util::TMyHourGlassSQL hourGlass;
        auto* list =
            new zq::ui::TfmManusDokListPvMDI(*m_services.windows, nullptr, Lugeja, nullptr, manusTegevused());
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->KliendiHaldur = Kliendihaldur;
        list->AfterConstruction();
        m_fmManusDokList = list;
    }
    ShowChild(m_fmManusDokList);
}

void TfmMainPV::mnuManusDokPvAktAvaClick() {
    if (!firmaOpen())
        return;
    if (!m_fmManusDokListPvAkt) {
        zq::util::TMyHourGlassSQL hourGlass;
        auto* list = new zq::ui::TfmManusDokListPvAktMDI(*m_services.windows, nullptr, Lugeja, 0, nullptr,
                                                         manusTegevused());
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->KliendiHaldur = Kliendihaldur;
        list->AfterConstruction();
        m_fmManusDokListPvAkt = list;
    }
    ShowChild(m_fmManusDokListPvAkt);
}

} // namespace zq::assets
