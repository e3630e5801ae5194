/*
 * Runs the sales-tax report by passing a launch object to LaunchReport. The object's overrides
 * create the period dialog, move its values to and from string lists, and copy the chosen period
 * and currency into a new report window. Because the window receives copies, its report does not
 * read the dialog again through this object, which lasts for one call of RunMyygiMaksud.
 */
#include "finance/tax_ui/myygimaksud_command.h"

#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "finance/tax_ui/fmmyygimaksuarupar.h"
#include "finance/tax_ui/fmmyygimaksudaru.h"

namespace zq::tax {

namespace {

// The sales taxes' period dialog, which keeps its values under the report's
// entry, and the report window over its choices.
class MyygiMaksudLaunch final : public zq::statements::TReportLaunch,
                                private zq::statements::TReportDialogValues {
public:
    MyygiMaksudLaunch(zq::statements::TReportRunContext& c, zq::ledger::TdmZQMainData& mainData)
        : context(c)
        , dm(mainData) {
        entryName = QStringLiteral("MYYGIMAKSUD");
        show = zq::statements::TReportShow::RunThenArea;
    }
    zq::statements::TReportDialog makeDialog(const zq::statements::TReportParamMemory*) override {
        auto made = std::make_unique<TfmMyygiMaksuAruPar>(dm, context.area ? nullptr : context.owner);
        made->ParamEntry = QStringLiteral("MYYGIMAKSUD");
        // The plain pointer is taken before the move hands the dialog on; load, save and
        // makeWindow go through it, so makeDialog has to run before them.
        dialog = made.get();
        return zq::statements::TReportDialog::made(std::move(made), *this);
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        // With an MDI area the window is created without a parent; otherwise the owner becomes its
        // parent.
        auto* window = new TfmMyygiMaksudAru(context.services, dm, context.area ? nullptr : context.owner);
        window->PerAlgus = dialog->PerAlgus;
        window->PerLopp = dialog->PerLopp;
        window->EsitusValuuta = dialog->GetEsitusValuuta();
        return window;
    }
    // The cast is unchecked, so the window passed in must be one that makeWindow created.
    void run(zq::ui::TfmMDIBaas& window) override { static_cast<TfmMyygiMaksudAru&>(window).RunReport(); }

private:
    void load(const QStringList* list) override { dialog->LoadParams(list); }
    void save(QStringList& lines) override { dialog->SaveParams(&lines); }

    zq::statements::TReportRunContext& context;
    zq::ledger::TdmZQMainData& dm;
    TfmMyygiMaksuAruPar* dialog = nullptr;
};

} // namespace

TfmMyygiMaksudAru* RunMyygiMaksud(zq::statements::TReportRunContext& context, zq::ledger::TdmZQMainData& dm,
                                  const QStringList* params) {
    MyygiMaksudLaunch launch(context, dm);
    return static_cast<TfmMyygiMaksudAru*>(zq::statements::LaunchReport(context, launch, params));
}

} // namespace zq::tax
