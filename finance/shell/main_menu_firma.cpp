/*
 * Opens the company card, the settings and the program information as menu commands. The first two
 * need an open company and quietly do nothing without one, while the information box reads just
 * the main ini file and works at any time.
 */
#include "finance/shell/main_menu_firma.h"

#include "core/maindata/maindata_ini.h"
#include "core/util/user_dialogs.h"
#include "finance/shell/fmmain.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_menu.h"
#include "shell/common/aboutbox.h"
#include "shell/common/fmfirma.h"
#include "shell/common/fmsetupparams.h"
#include "shell/common/role_settings.h"

namespace zq::finance {

void RunOmaFirmaAndmed(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !dm->isFirmaOpen())
        return;
    zq::util::TMyHourGlassSQL hourGlass;
    // The bank accounts open from a callback of the card, so the window services are looked up
    // when it is invoked, not when the card opens.
    zq::shell::ShowOmaFirmaAndmed(*dm, &main, [&main, dm] {
        if (main.windowServices())
            zq::registers::showOmaPangakontod(*main.windowServices(), *dm);
    });
}

void RunSeaded(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm || !dm->isFirmaOpen())
        return;
    zq::shell::TfmSetupParams::ShowSetupParams(
        *dm, zq::shell::readRoleSettings(zq::maindata::GetMainIniFileName()).adminRole, &main);
}

void RunInfo(TfmMain& main) {
    zq::shell::TAboutBox box(&main, zq::shell::TAboutInfo::fromIni(zq::maindata::GetMainIniFileName()));
    box.exec();
}

} // namespace zq::finance
