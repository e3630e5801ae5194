/*
 * Runs the breakdown reports, which differ only in their report code. The menu command and the
 * links both end in TfmMain::ShowKMAruanne, which starts the report through RunReportLauncher; the
 * link commands are registered once, during static initialisation.
 */
#include "finance/shell/main_menu_breakdown.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/link_commands.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/kmaruannerun.h"
#include "finance/statements_ui/reportruns.h"

namespace zq::finance {

void TfmMain::ShowKMAruanne(const QString& code, const QStringList* params) {
    RunReportLauncher(
        *this, [&](zq::statements::TReportRunContext& c) { zq::statements::RunKMAruanne(c, code, params); });
}

void RunKMAruanneCommand(TfmMain& main, const QString& code) {
    main.ShowKMAruanne(code);
}

namespace {

// A link names its breakdown report by the report's code.
bool registerLinks() {
    for (const char* code : {"KM_ARUANNE", "LEPINGU_ARUANNE", "PROJEKTI_ARUANNE", "PV_KLASS_ARUANNE",
                             "RIIKIDE_ARUANNE", "OMAKAPIT_KL_ARUANNE", "OBJ_KL_ARUANNE", "TEG_ALA_KL_ARUANNE",
                             "EMTAK_KL_ARUANNE", "MMKL_ARUANNE", "RAHAVOOG"}) {
        const QString c = QString::fromLatin1(code);
        // The code is captured by value because the command runs long after the loop variable is
        // gone. A link may bring parameters, which are passed on, while the menu command gives
        // none.
        RegisterReportLinkCommand(c,
                                  [c](TfmMain& m, const QStringList* params) { m.ShowKMAruanne(c, params); });
    }
    return true;
}
// The constant exists so that its initialiser performs the registration; its value is not read.
[[maybe_unused]] const bool links = registerLinks();

} // namespace

} // namespace zq::finance
