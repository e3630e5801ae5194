/*
 * One report command passes RunReskontra to RunReportLauncher and is registered as a link command,
 * so menu and link calls share the same checks and context.
 */
#include "finance/shell/main_menu_reskbal.h"

#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/reportruns.h"

namespace zq::finance {

void RunReskontraCommand(TfmMain& main, const QStringList* params) {
    RunReportLauncher(
        main, [params](zq::statements::TReportRunContext& c) { zq::statements::RunReskontra(c, params); });
}

namespace {
// Registered during static initialization; the constant only carries the call.
[[maybe_unused]] const bool reskontraLink =
    RegisterReportLinkCommand(QStringLiteral("RESKONTRA"), &RunReskontraCommand);
} // namespace

} // namespace zq::finance
