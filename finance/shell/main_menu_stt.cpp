/*
 * Two report commands run through RunReportLauncher, which supplies the context; the first is also
 * registered as a link command. The sales tax command additionally hands over the main data
 * module.
 */
#include "finance/shell/main_menu_stt.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/fmrrmtpkontokaibmik.h"
#include "finance/statements_ui/reportruns.h"
#include "finance/tax_ui/myygimaksud_command.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::finance {

void ShowRRmtpKontoKaibmik(TfmMain& main, const QStringList* params) {
    RunReportLauncher(main, [params](zq::statements::TReportRunContext& c) {
        zq::statements::RunRRmtpKontoKaibmik(c, params);
    });
}

void ShowMyygiMaksud(TfmMain& main, const QStringList* params) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    if (!dm)
        return;
    // The module is captured as a pointer and dereferenced only when the launcher calls the
    // lambda, which it does before returning and only with a company open.
    RunReportLauncher(main, [params, dm](zq::statements::TReportRunContext& c) {
        zq::tax::RunMyygiMaksud(c, *dm, params);
    });
}

namespace {
[[maybe_unused]] const bool rrmtpKontoKaibmikLink =
    RegisterReportLinkCommand(QStringLiteral("RRMTP_KONTOKAIBMIK"), &ShowRRmtpKontoKaibmik);
} // namespace

} // namespace zq::finance
