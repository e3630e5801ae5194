/*
 * Menu commands for debt groups, debt states, two multi-account ledgers and the problem debtors.
 * The ledger and debtor commands go through launch, which builds their shared context and reports
 * exceptions; the two register commands need only the services and main data, so they check these
 * and call the register directly.
 */
#include "finance/shell/main_menu_problems.h"

#include "core/util/exception_report.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/shell/main_menu_credit.h"
#include "finance/subledger_ui/reskmitukontot_command.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmlresmkliigid.h"
#include "registers/fmvolagrupid.h"

namespace zq::finance {

namespace {

// Every launcher of these commands runs through here, so the program's
// shared report launch can take over in one place.
void launch(TfmMain& main, const std::function<void(zq::subledger::TReskMitukontotContext&)>& run) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    // The base fields are filled before the larger context is built from base, so that context
    // starts from complete values.
    zq::subledger::TReskontraContext base{*services, *dm};
    base.area = main.ClientArea();
    base.owner = &main;
    base.preferences = &dm->Preferences();
    base.kanne = main.KanneOpener();
    zq::subledger::TReskMitukontotContext context{base, {}, {}, &dm->Preferences()};
    // Runs before the command, so the credit control settings are in place when run receives the
    // context.
    SeaKrediidikontroll(context, main);
    try {
        run(context);
    } catch (...) {
        // An exception from run ends here as a report to the user's side of the program; launch
        // then returns normally to the menu.
        zq::util::reportCurrentException();
    }
}

// The direction picks the ledger: the purchase command passes 0 and the sales command passes 1.
void runLedger(TfmMain& main, int suund) {
    launch(main, [suund](zq::subledger::TReskMitukontotContext& c) {
        zq::subledger::ShowReskMitukontot(c, suund, nullptr);
    });
}

} // namespace

void RunVolaGrupidCommand(TfmMain& main) {
    if (main.mainData() && main.windowServices() && main.mainData()->isFirmaOpen())
        zq::registers::showVolaGrupid(*main.windowServices(), *main.mainData());
}

void RunVolaSeisundidCommand(TfmMain& main) {
    if (main.mainData() && main.windowServices() && main.mainData()->isFirmaOpen())
        zq::registers::showVolaSeisundid(*main.windowServices(), *main.mainData());
}

void RunOstureskontroMitmeVolakontogaCommand(TfmMain& main) {
    runLedger(main, 0);
}

void RunMyygireskontroMitmeVolakontogaCommand(TfmMain& main) {
    runLedger(main, 1);
}

void RunProbleemsedVolglasedCommand(TfmMain& main) {
    launch(main,
           [](zq::subledger::TReskMitukontotContext& c) { zq::subledger::ShowProbleemsedVolglased(c); });
}

} // namespace zq::finance
