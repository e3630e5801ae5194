#include "finance/statements_ui/fmsaldoteatisrun.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/dmsaldoteatis.h"
#include "finance/statements_ui/fmsaldofilter.h"
#include "finance/statements_ui/fmsaldoteatis.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"

using zq::util::_;

namespace zq::statements {

TfmSaldoTeatis* RunSaldoteatised(TReportRunContext& context, const QStringList* params) {
    TfmSaldoFilter* filter = nullptr;
    std::unique_ptr<TdmSaldoTeatis> data;
    TReportLaunch launch;
    // The dialog keeps its values under its own entry and rule.
    launch.entryName = QStringLiteral("SALDOTEATISED");
    launch.makeDialog = [&](const TReportParamMemory*) {
        auto made = std::make_unique<TfmSaldoFilter>(context.services, context.preferences, context.owner);
        filter = made.get();
        return TReportDialog::made(
            std::move(made), [f = filter](const QStringList* list) { f->LoadParams(list); },
            [f = filter](QStringList& lines) { f->SaveParams(&lines); });
    };
    // A date that does not read or a filter that is no search text shows its
    // message and the dialog again.
    launch.prepare = [&](QDialog&) {
        data = std::make_unique<TdmSaldoTeatis>(context.company);
        filter->Fill(*data);
        data->BuildSql();
    };
    launch.makeWindow = [&](QDialog&) -> zq::ui::TfmMDIBaas* {
        auto* window =
            new TfmSaldoTeatis(context.services, context.area ? nullptr : context.owner, data.release());
        window->ParamSetName = launch.entryName;
        return window;
    };
    launch.run = [](zq::ui::TfmMDIBaas& w) {
        auto& window = static_cast<TfmSaldoTeatis&>(w);
        if (window.data()->OpenData())
            return;
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                               _("Antud päringule vastab tühi aruanne"), QString());
        window.close();
    };
    launch.show = TReportShow::RunThenArea;
    return static_cast<TfmSaldoTeatis*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
