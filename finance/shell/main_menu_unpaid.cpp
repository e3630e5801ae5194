#include "finance/shell/main_menu_unpaid.h"

#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/fmdebkredrun.h"
#include "finance/statements_ui/fmettemaksudrun.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"

namespace zq::finance {

void ShowEttemaksud(TfmMain& main, const QStringList* params) {
    RunReportLauncher(
        main, [params](zq::statements::TReportRunContext& c) { zq::statements::RunEttemaksud(c, params); });
}

void RunTarnijategaArveldamineCommand(TfmMain& main) {
    RunReportLauncher(main, [](zq::statements::TReportRunContext& c) {
        zq::statements::RunTarnijategaArveldamine(c, QStringLiteral("Tarnijatega arveldamine"));
    });
}

namespace {
[[maybe_unused]] const bool ettemaksudLink =
    RegisterReportLinkCommand(QStringLiteral("ETTEMAKSUD"), &ShowEttemaksud);
} // namespace

} // namespace zq::finance
