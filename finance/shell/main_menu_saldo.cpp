/*
 * One report command passes RunSaldoteatised to RunReportLauncher and is registered as a link
 * command, so a null params means a call without a link's list.
 */
#include "finance/shell/main_menu_saldo.h"

#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/fmsaldoteatisrun.h"

namespace zq::finance {

void RunSaldoteatisedCommand(TfmMain& main, const QStringList* params) {
    RunReportLauncher(main, [params](zq::statements::TReportRunContext& c) {
        zq::statements::RunSaldoteatised(c, params);
    });
}

namespace {
// Initializing this constant performs the registration.
[[maybe_unused]] const bool saldoteatisedLink =
    RegisterReportLinkCommand(QStringLiteral("SALDOTEATISED"), &RunSaldoteatisedCommand);
} // namespace

} // namespace zq::finance
