/*
 * The purchase and sales commands share runLedger and differ only in the ledger kind they pass;
 * the VD command calls its own module directly with the services, main data, owner and area.
 */
#include "finance/shell/main_menu_reskontra.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/subledger_ui/omreskontra_command.h"
#include "finance/tax_ui/vd_command.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::finance {

namespace {

void runLedger(TfmMain& main, zq::subledger::ReskontraLiik liik) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    // Must come before the context is built, because both pointers are dereferenced there.
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    zq::subledger::TReskontraContext context{*services, *dm};
    context.area = main.ClientArea();
    context.owner = &main;
    context.preferences = &dm->Preferences();
    context.kanne = main.KanneOpener();
    zq::subledger::RunReskontra(context, liik);
}

} // namespace

void RunOstureskontraCommand(TfmMain& main) {
    runLedger(main, zq::subledger::ReskontraLiik::Ostu);
}

void RunMyygireskontraCommand(TfmMain& main) {
    runLedger(main, zq::subledger::ReskontraLiik::Myygi);
}

void RunVdCommand(TfmMain& main) {
    // Both pointers are tested because both are dereferenced in the call; if either is null, the
    // command does nothing.
    if (main.mainData() && main.windowServices())
        zq::tax::RunVdCommand(*main.windowServices(), *main.mainData(), &main, main.ClientArea());
}

} // namespace zq::finance
