/*
 * Launches two debts reports: each goes from a parameter dialog to a report window that is filled
 * from the dialog's choices and then run. DebKredLaunch holds what both share, namely the dialog,
 * its settings file and the loading and saving of its values, while the two final classes add the
 * window. The Run functions build a launch on the stack and hand it to LaunchReport, which works
 * through the overrides. The window is set up from the dialog's params(), so the dialog has to be
 * confirmed and still alive when makeWindow runs.
 */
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

// The parameter dialog of the debts reports under the launch's entry name,
// its values kept per company when the preference says so; the settlement
// report's fixed choices are never undone by the saved values.
class DebKredLaunch : public TReportLaunch, private TReportDialogValues {
public:
    // The derived constructors set entryName in their bodies, after this one has finished, so
    // nothing here may use it; makeDialog reads it later as the parameter-set name.
    DebKredLaunch(TReportRunContext& c, const QString& reportCaption, bool forSettlement)
        : context(c)
        , caption(reportCaption)
        , settlement(forSettlement) {
        show = TReportShow::RunThenArea;
    }
    TReportDialog makeDialog(const TReportParamMemory*) override {
        zq::maindata::TdmMainData* dm = context.services.dmMainData;
        const zq::ledger::TZQPreferences* prefs = context.preferences;
        // The file is chosen by a callback that keeps plain pointers to the main data and the
        // preferences, so both must outlive the dialog. Without main data the name is empty;
        // without preferences the values are kept per company.
        auto ini = [dm, prefs]() -> QString {
            if (!dm)
                return {};
            const bool perCompany =
                prefs ? prefs->ReportPreference(QStringLiteral("cbAruFirmaEraldi")) : true;
            return perCompany ? dm->GetFirmaIniFileName() : dm->GetMainIniFileName();
        };
        auto made = std::make_unique<TfmDebKredVolgAruPar>(context.area ? nullptr : context.owner, entryName,
                                                           caption, ini, &context.company, &context.services);
        // Ownership goes to the TReportDialog below; this plain pointer is kept because load, save
        // and the makeWindow overrides still need the dialog's own type.
        dialog = made.get();
        return TReportDialog::made(std::move(made), *this);
    }

protected:
    TReportRunContext& context;
    const QString caption;
    TfmDebKredVolgAruPar* dialog = nullptr;

private:
    // FixForSettlement must follow LoadParams. A saved set with grouping 0 would otherwise bring
    // back "(ei)"; this way the group returns to index 1, the sub-account.
    void load(const QStringList* list) override {
        dialog->LoadParams(list);
        if (settlement)
            dialog->FixForSettlement();
    }
    void save(QStringList& lines) override { dialog->SaveParams(&lines); }

    const bool settlement;
};

// The unpaid invoices of the suppliers' settlement.
class TarnijategaArveldamineLaunch final : public DebKredLaunch {
public:
    TarnijategaArveldamineLaunch(TReportRunContext& c, const QString& reportCaption)
        : DebKredLaunch(c, reportCaption, true) {
        // The suffix gives "KRE_VOLG_ETTE_ARU_2", so the settlement's remembered values do not
        // overwrite those of the payables debts report.
        entryName = DebKredVolgEntryName(DebKredMode::Payables) + QStringLiteral("_2");
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        auto* window =
            new TfmTasumataArvedAru(context.services, context.area ? nullptr : context.owner, context.kanne);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->AfterConstruction();
        const zq::finance::DebKredVolgParams& p = dialog->params();
        // The window takes its choices through these fields, which have to be set before run()
        // calls RunReport.
        window->Kontod = p.kontod;
        window->AllkontoNr = p.allkontoNr;
        window->SaldoFilter = p.naitaSaldod;
        return window;
    }
    void run(zq::ui::TfmMDIBaas& window) override { static_cast<TfmTasumataArvedAru&>(window).RunReport(); }
};

// The debts and prepayments report of the receivables or the payables.
class DebKredVolgEtteAruLaunch final : public DebKredLaunch {
public:
    DebKredVolgEtteAruLaunch(TReportRunContext& c, DebKredMode reportMode, const QString& reportCaption,
                             TDebKredMakseAknad* aknad)
        : DebKredLaunch(c, reportCaption, false)
        , mode(reportMode)
        , makseAknad(aknad) {
        entryName = DebKredVolgEntryName(mode);
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        auto* window =
            new TfmDebKredVolgEtteAru(context.services, context.company, mode, caption,
                                      context.area ? nullptr : context.owner, context.kanne, makseAknad);
        // The parameters and the ageing columns go in before run(), since RunReport lays out the
        // grids and spreads the debts by them.
        window->SetParams(dialog->params());
        // A break day that is no whole number stops here; the launch frees the window.
        window->SeaMurdepaevad(dialog->params().murdepaevad);
        return window;
    }
    void run(zq::ui::TfmMDIBaas& window) override { static_cast<TfmDebKredVolgEtteAru&>(window).RunReport(); }

private:
    const DebKredMode mode;
    TDebKredMakseAknad* makseAknad;
};

} // namespace

TfmTasumataArvedAru* RunTarnijategaArveldamine(TReportRunContext& context, const QString& caption) {
    TarnijategaArveldamineLaunch launch(context, caption);
    // The cast matches the type that this launch's makeWindow creates, and a null result stays
    // null through it. No parameter list is passed, so the dialog starts from its settings file.
    return static_cast<TfmTasumataArvedAru*>(LaunchReport(context, launch, nullptr));
}

TfmDebKredVolgEtteAru* RunDebKredVolgEtteAru(TReportRunContext& context, DebKredMode mode,
                                             const QString& caption, const QStringList* params,
                                             TDebKredMakseAknad* makseAknad) {
    DebKredVolgEtteAruLaunch launch(context, mode, caption, makseAknad);
    return static_cast<TfmDebKredVolgEtteAru*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
