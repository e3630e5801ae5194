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

namespace {

// The balance notices' filter, which keeps its values under its own entry and
// rule, the data module its values make, and the window over the module.
class SaldoteatisedLaunch final : public TReportLaunch, private TReportDialogValues {
public:
    explicit SaldoteatisedLaunch(TReportRunContext& c)
        : context(c) {
        entryName = QStringLiteral("SALDOTEATISED");
        show = TReportShow::RunThenArea;
    }
    TReportDialog makeDialog(const TReportParamMemory*) override {
        auto made = std::make_unique<TfmSaldoFilter>(context.services, context.preferences, context.owner);
        filter = made.get();
        return TReportDialog::made(std::move(made), *this);
    }
    // A date that does not read or a filter that is no search text shows its
    // message and the dialog again.
    void prepare(QDialog&) override {
        data = std::make_unique<TdmSaldoTeatis>(context.company);
        filter->Fill(*data);
        data->BuildSql();
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        auto* window =
            new TfmSaldoTeatis(context.services, context.area ? nullptr : context.owner, data.release());
        window->ParamSetName = entryName;
        return window;
    }
    void run(zq::ui::TfmMDIBaas& w) override {
        auto& window = static_cast<TfmSaldoTeatis&>(w);
        if (window.data()->OpenData())
            return;
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Information,
                                               _("Antud päringule vastab tühi aruanne"), QString());
        window.close();
    }

private:
    void load(const QStringList* list) override { filter->LoadParams(list); }
    void save(QStringList& lines) override { filter->SaveParams(&lines); }

    TReportRunContext& context;
    TfmSaldoFilter* filter = nullptr;
    std::unique_ptr<TdmSaldoTeatis> data;
};

} // namespace

TfmSaldoTeatis* RunSaldoteatised(TReportRunContext& context, const QStringList* params) {
    SaldoteatisedLaunch launch(context);
    return static_cast<TfmSaldoTeatis*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
