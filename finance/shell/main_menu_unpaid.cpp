#include "finance/shell/main_menu_unpaid.h"

#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/fmettemaksudrun.h"
#include "finance/statements_ui/fmtasumataarved.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/reportlaunch.h"

#include "finance/statements_ui/reportruns.h"
#include <memory>

namespace zq::finance {

void ShowEttemaksud(TfmMain& main, const QStringList* params) {
    RunReportLauncher(
        main, [params](zq::statements::TReportRunContext& c) { zq::statements::RunEttemaksud(c, params); });
}

void RunTarnijategaArveldamineCommand(TfmMain& main) {
    RunReportLauncher(main, [](zq::statements::TReportRunContext& c) {
        auto* window =
            zq::statements::makeWithKanneOpener(c.showKanne, [&](zq::statements::TKanneOpener* kanne) {
                return new zq::statements::TfmTasumataArvedAru(c.services, c.area ? nullptr : c.owner, kanne);
            });
        window->setAttribute(Qt::WA_DeleteOnClose);
        std::unique_ptr<zq::statements::TfmTasumataArvedAru> guard(window);
        window->AfterConstruction();
        window->RunReport();
        guard.release();
        zq::statements::PlaceReportWindow(c, *window);
    });
}

namespace {
[[maybe_unused]] const bool ettemaksudLink =
    RegisterReportLinkCommand(QStringLiteral("ETTEMAKSUD"), &ShowEttemaksud);
} // namespace

} // namespace zq::finance
