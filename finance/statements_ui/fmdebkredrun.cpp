#include "finance/statements_ui/fmdebkredrun.h"

#include "core/maindata/maindata.h"
#include "finance/statements_ui/fmdebkredvolgarupar.h"
#include "finance/statements_ui/fmdebkredvolgetteearu.h"
#include "finance/statements_ui/fmtasumataarved.h"
#include "finance/statements_ui/kanne_opener.h"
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

namespace {

// The parameter dialog of the debts reports under the entry name, its values
// kept per company when the preference says so.
TReportDialog makeDebKredDialog(TReportRunContext& context, const QString& entryName, const QString& caption,
                                TfmDebKredVolgAruPar*& dialog, bool settlement) {
    zq::maindata::TdmMainData* dm = context.services.dmMainData;
    const zq::ledger::TZQPreferences* prefs = context.preferences;
    auto ini = [dm, prefs]() -> QString {
        if (!dm)
            return {};
        const bool perCompany = prefs ? prefs->ReportPreference(QStringLiteral("cbAruFirmaEraldi")) : true;
        return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName();
    };
    auto made = std::make_unique<TfmDebKredVolgAruPar>(context.area ? nullptr : context.owner, entryName,
                                                       caption, ini, &context.company, &context.services);
    dialog = made.get();
    return TReportDialog::made(
        std::move(made),
        [&dialog, settlement](const QStringList* list) {
            dialog->LoadParams(list);
            // The saved values never undo what the settlement fixes.
            if (settlement)
                dialog->FixForSettlement();
        },
        [&dialog](QStringList& lines) { dialog->SaveParams(&lines); });
}

} // namespace

TfmTasumataArvedAru* RunTarnijategaArveldamine(TReportRunContext& context, const QString& caption) {
    TfmDebKredVolgAruPar* dialog = nullptr;
    TReportLaunch launch;
    launch.entryName = DebKredVolgEntryName(DebKredMode::Payables) + QStringLiteral("_2");
    launch.makeDialog = [&](const TReportParamMemory*) {
        return makeDebKredDialog(context, launch.entryName, caption, dialog, true);
    };
    launch.makeWindow = [&](QDialog&) -> zq::ui::TfmMDIBaas* {
        auto* window = makeWithKanneOpener(context.showKanne, [&](TKanneOpener* kanne) {
            return new TfmTasumataArvedAru(context.services, context.area ? nullptr : context.owner, kanne);
        });
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->AfterConstruction();
        const zq::finance::DebKredVolgParams& p = dialog->params();
        window->Kontod = p.kontod;
        window->AllkontoNr = p.allkontoNr;
        window->SaldoFilter = p.naitaSaldod;
        return window;
    };
    launch.run = [](zq::ui::TfmMDIBaas& window) { static_cast<TfmTasumataArvedAru&>(window).RunReport(); };
    launch.show = TReportShow::RunThenArea;
    return static_cast<TfmTasumataArvedAru*>(LaunchReport(context, launch, nullptr));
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
