#include "finance/shell/main_menu_debts.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_paycomp.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/statements_ui/fmdebkredrun.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "finance/statements_ui/reportruns.h"

namespace zq::finance {

void ShowDebKredVolgEtteAru(TfmMain& main, DebKredMode kind, const QString& caption) {
    // The item's caption without its hot-key mark.
    QString title = caption;
    title.remove(u'&');
    RunReportLauncher(main, [&](zq::statements::TReportRunContext& context) {
        zq::statements::TfmDebKredVolgEtteAru* window =
            zq::statements::RunDebKredVolgEtteAru(context, kind, title);
        // The payables report's "Maksefaili koostamine" opens the one
        // composition window that its rows are dragged onto.
        if (window) {
            window->OpenMakseFail = [m = &main](zq::statements::TfmDebKredVolgEtteAru&) {
                ShowMakseFailiKoostamine(*m);
            };
            window->OpenMakseFailVana = [m = &main](zq::statements::TfmDebKredVolgEtteAru& aruanne) {
                ShowMakseFailiKoostamineVana(*m, aruanne.params().lepingudEraldi);
            };
        }
    });
}

} // namespace zq::finance
