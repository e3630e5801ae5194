/*
 * The tax notice command runs through RunReportLauncher and is registered as a link command, while
 * the OSS command needs no report context and calls the tax module directly.
 */
#include "finance/shell/main_menu_taxnotices.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/reportruns.h"
#include "finance/tax_ui/taxnotice_command.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::finance {

void ShowMaksuteatised(TfmMain& main, const QStringList* params) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    // The lambda below dereferences this pointer, so the command ends here without main data.
    if (!dm)
        return;
    RunReportLauncher(main, [dm, params](zq::statements::TReportRunContext& c) {
        zq::tax::RunMaksuteatised(c, *dm, params);
    });
}

void mnuOSSAruanneClick(TfmMain& main) {
    if (main.mainData() && main.windowServices())
        zq::tax::RunOssCommand(*main.windowServices(), *main.mainData(), &main);
}

namespace {
// The link passes its list as the params of ShowMaksuteatised.
[[maybe_unused]] const bool maksuteatisLink =
    RegisterReportLinkCommand(QStringLiteral("MAKSUTEATIS"), &ShowMaksuteatised);
} // namespace

} // namespace zq::finance
