#include "finance/statements_ui/fmdebkredrun.h"

#include "core/maindata/maindata.h"
#include "finance/statements_ui/fmdebkredvolgarupar.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/window_services.h"

namespace zq::statements {

using zq::finance::DebKredMode;

QString DebKredVolgEntryName(DebKredMode mode) {
    return (mode == DebKredMode::Receivables ? QStringLiteral("DEB") : QStringLiteral("KRE")) +
           QStringLiteral("_VOLG_ETTE_ARU");
}

TfmDebKredVolgEtteAru* RunDebKredVolgEtteAru(TReportRunContext& context, DebKredMode mode,
                                             const QString& caption, const QStringList* params) {
    TfmDebKredVolgAruPar* dialog = nullptr;
    TReportLaunch launch;
    launch.entryName = DebKredVolgEntryName(mode);
    launch.makeDialog = [&](const TReportParamMemory*) {
        zq::maindata::TdmMainData* dm = context.services.dmMainData;
        const zq::ledger::TZQPreferences* prefs = context.preferences;
        // The values per company when the preference says so, else shared.
        auto ini = [dm, prefs]() -> QString {
            if (!dm)
                return {};
            const bool perCompany =
                prefs ? prefs->ReportPreference(QStringLiteral("cbAruFirmaEraldi")) : true;
            return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName();
        };
        auto made = std::make_unique<TfmDebKredVolgAruPar>(context.area ? nullptr : context.owner,
                                                           DebKredVolgEntryName(mode), caption, ini,
                                                           &context.company, &context.services);
        dialog = made.get();
        return TReportDialog::made(
            std::move(made), [&dialog](const QStringList* list) { dialog->LoadParams(list); },
            [&dialog](QStringList& lines) { dialog->SaveParams(&lines); });
    };
    launch.makeWindow = [&](QDialog&) -> zq::ui::TfmMDIBaas* {
        auto* window = new TfmDebKredVolgEtteAru(context.services, context.company, mode, caption,
                                                 context.area ? nullptr : context.owner);
        if (context.showKanne) {
            auto show = context.showKanne;
            window->ShowKanne = [show](int headId) { show(headId, 0); };
        }
        window->SetParams(dialog->params());
        // A break day that is no whole number stops here; the launch frees the window.
        window->SeaMurdepaevad(dialog->params().murdepaevad);
        return window;
    };
    launch.run = [](zq::ui::TfmMDIBaas& window) { static_cast<TfmDebKredVolgEtteAru&>(window).RunReport(); };
    launch.show = TReportShow::RunThenArea;
    return static_cast<TfmDebKredVolgEtteAru*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
