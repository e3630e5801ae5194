/*
 * Each command wraps one run function in a lambda and hands it to RunReportLauncher, which checks
 * the main window's state and builds the context the lambda receives. The commands therefore do no
 * checks of their own and do nothing when the launcher returns early. The two that take a
 * parameter list are also registered as link commands while static objects are initialized.
 */
#include "finance/shell/main_menu_ledger.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/ledgerstatruns.h"
#include "finance/statements_ui/reportruns.h"
#include "ledger/maindata/zqmaindata.h"

#include <QDate>

namespace zq::finance {

void ShowPearaamat(TfmMain& main, const QStringList* params) {
    RunReportLauncher(
        main, [params](zq::statements::TReportRunContext& c) { zq::statements::RunPearaamat(c, params); });
}

void Statistika1Click(TfmMain& main) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    // The data module may still be null here, before the launcher's own check. The empty name is
    // then not used, because the launcher returns without calling the lambda.
    const QString user = dm ? dm->Kasutaja().UserName : QString();
    const bool roll2 = main.Roll2;
    RunReportLauncher(main, [roll2, user](zq::statements::TReportRunContext& c) {
        zq::statements::RunKandeStatistika(c, roll2, user);
    });
}

void ShowTehtudKandeidRidu(TfmMain& main) {
    RunReportLauncher(main, [](zq::statements::TReportRunContext& c) {
        zq::statements::RunTehtudKandeidRidu(c, QDate::currentDate());
    });
}

void ShowRiikideAruAllk(TfmMain& main, const QStringList* params) {
    // May be null at this point; the lambda that takes it runs only after the launcher has found
    // main data with an open company.
    zq::ledger::TdmZQMainData* dm = main.mainData();
    RunReportLauncher(main, [dm, params](zq::statements::TReportRunContext& c) {
        zq::statements::RunRiikideAruAllk(c, dm, params);
    });
}

namespace {
// The call in the initializer is the point of this constant; its value is not read, hence
// maybe_unused.
[[maybe_unused]] const bool pearaamatLink =
    RegisterReportLinkCommand(QStringLiteral("PEARAAMAT"), &ShowPearaamat);
[[maybe_unused]] const bool riikideAllkLink =
    RegisterReportLinkCommand(QStringLiteral("RIIKIDE_ARU_ALLK"), &ShowRiikideAruAllk);
} // namespace

} // namespace zq::finance
