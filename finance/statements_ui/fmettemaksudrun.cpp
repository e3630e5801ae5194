/*
 * Supplies the prepayment report's own steps to the shared LaunchReport: making the filter dialog,
 * turning its values into a data module, putting a window over the module and filling it. The
 * steps pass their results on through the launch object, so makeDialog has to run before prepare,
 * and prepare before makeWindow.
 */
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

namespace {

// The prepayments' filter, the data module its values make, and the window
// over the module.
class EttemaksudLaunch final : public TReportLaunch {
public:
    explicit EttemaksudLaunch(TReportRunContext& c)
        : context(c) {
        entryName = QStringLiteral("ETTEMAKSUD");
        saveBoxName = QStringLiteral("cbSalvestaEttemaksuOtsing");
        apartBoxName = QStringLiteral("cbEttemaksudEraldi");
    }
    TReportDialog makeDialog(const TReportParamMemory* memory) override {
        auto made = std::make_unique<TfmEttemaksuFilter>(context.services, context.owner, memory);
        // A plain pointer for prepare; the dialog itself belongs to the returned TReportDialog, so
        // it must still exist when prepare runs.
        filter = made.get();
        return TReportDialog::ofFilter(std::move(made));
    }
    void prepare(QDialog&) override {
        // A date that is no date shows its message and the dialog again.
        auto made = std::make_unique<TdmEttemaksud>(context.company);
        // The module is stored in data only after the last step, so an exception on the way leaves
        // data unchanged. The dates are completed before KoostaSQL, which would otherwise meet
        // them as typed.
        filter->fill(made->seaded);
        // Short dates ("1.12") completed the way the program completes them.
        if (zq::maindata::TdmMainData* main = context.services.dmMainData) {
            made->seaded.ALGUSKUUPAEV = main->NormalizeDateText(made->seaded.ALGUSKUUPAEV);
            made->seaded.LOPUKUUPAEV = main->NormalizeDateText(made->seaded.LOPUKUUPAEV);
        }
        made->KoostaSQL();
        data = std::move(made);
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        auto* window =
            new TfmEttemaksud(context.services, context.area ? nullptr : context.owner, context.kanne);
        // The module moves on to the window and data is null from here, so another window needs a
        // new prepare.
        window->SeoAndmed(std::move(data));
        return window;
    }
    void run(zq::ui::TfmMDIBaas& window) override { static_cast<TfmEttemaksud&>(window).RefreshData(); }

private:
    TReportRunContext& context;
    TfmEttemaksuFilter* filter = nullptr;
    std::unique_ptr<TdmEttemaksud> data;
};

} // namespace

TfmEttemaksud* RunEttemaksud(TReportRunContext& context, const QStringList* params) {
    EttemaksudLaunch launch(context);
    // The cast is valid because makeWindow creates this very type; a null result stays null.
    return static_cast<TfmEttemaksud*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
