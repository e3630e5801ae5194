#include "finance/statements_ui/fmettemaksudrun.h"

#include "core/maindata/maindata.h"
#include "finance/statements/dmettemaksud.h"
#include "finance/statements_ui/fmettemaksud.h"
#include "finance/statements_ui/fmettemaksufilter.h"
#include "finance/statements_ui/kanne_opener.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "ui/framework/window_services.h"

namespace zq::statements {

TfmEttemaksud* RunEttemaksud(TReportRunContext& context, const QStringList* params) {
    TfmEttemaksuFilter* filter = nullptr;
    std::unique_ptr<TdmEttemaksud> data;
    TReportLaunch launch;
    launch.entryName = QStringLiteral("ETTEMAKSUD");
    launch.saveBoxName = QStringLiteral("cbSalvestaEttemaksuOtsing");
    launch.apartBoxName = QStringLiteral("cbEttemaksudEraldi");
    launch.makeDialog = [&](const TReportParamMemory* memory) {
        auto made = std::make_unique<TfmEttemaksuFilter>(context.services, context.owner, memory);
        filter = made.get();
        return TReportDialog::ofFilter(std::move(made));
    };
    launch.prepare = [&](QDialog&) {
        // A date that is no date shows its message and the dialog again.
        auto made = std::make_unique<TdmEttemaksud>(context.company);
        filter->fill(made->seaded);
        // Short dates ("1.12") completed the way the program completes them.
        if (zq::maindata::TdmMainData* main = context.services.dmMainData) {
            made->seaded.ALGUSKUUPAEV = main->NormalizeDateText(made->seaded.ALGUSKUUPAEV);
            made->seaded.LOPUKUUPAEV = main->NormalizeDateText(made->seaded.LOPUKUUPAEV);
        }
        made->KoostaSQL();
        data = std::move(made);
    };
    launch.makeWindow = [&](QDialog&) -> zq::ui::TfmMDIBaas* {
        auto* window = makeWithKanneOpener(context.showKanne, [&](TKanneOpener* kanne) {
            return new TfmEttemaksud(context.services, context.area ? nullptr : context.owner, kanne);
        });
        window->SeoAndmed(std::move(data));
        return window;
    };
    launch.run = [](zq::ui::TfmMDIBaas& window) { static_cast<TfmEttemaksud&>(window).RefreshData(); };
    return static_cast<TfmEttemaksud*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
