#include "finance/tax_ui/myygimaksud_command.h"

#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "finance/tax_ui/fmmyygimaksuarupar.h"
#include "finance/tax_ui/fmmyygimaksudaru.h"

namespace zq::tax {

TfmMyygiMaksudAru* RunMyygiMaksud(zq::statements::TReportRunContext& context, zq::ledger::TdmZQMainData& dm,
                                  const QStringList* params) {
    using namespace zq::statements;
    TfmMyygiMaksuAruPar* dialog = nullptr;
    TReportLaunch launch;
    launch.entryName = QStringLiteral("MYYGIMAKSUD");
    launch.makeDialog = [&](const TReportParamMemory*) {
        auto made = std::make_unique<TfmMyygiMaksuAruPar>(dm, context.area ? nullptr : context.owner);
        made->ParamEntry = QStringLiteral("MYYGIMAKSUD");
        dialog = made.get();
        return TReportDialog::made(
            std::move(made), [&dialog](const QStringList* list) { dialog->LoadParams(list); },
            [&dialog](QStringList& lines) { dialog->SaveParams(&lines); });
    };
    launch.makeWindow = [&](QDialog&) -> zq::ui::TfmMDIBaas* {
        auto* window = new TfmMyygiMaksudAru(context.services, dm, context.area ? nullptr : context.owner);
        window->PerAlgus = dialog->PerAlgus;
        window->PerLopp = dialog->PerLopp;
        window->EsitusValuuta = dialog->GetEsitusValuuta();
        return window;
    };
    launch.run = [](zq::ui::TfmMDIBaas& window) { static_cast<TfmMyygiMaksudAru&>(window).RunReport(); };
    launch.show = TReportShow::RunThenArea;
    return static_cast<TfmMyygiMaksudAru*>(LaunchReport(context, launch, params));
}

} // namespace zq::tax
