#include "finance/shell/main_menu_reports.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/main_client_area.h"
#include "finance/statements_ui/reportruns.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCheckBox>

namespace zq::finance {

namespace {

// The preference boxes the report filters read: the preferences window's
// own when the main window has them, else boxes of the main window that
// keep the preferences' defaults (remember, each report apart).
QCheckBox* preferenceBox(TfmMain& main, const char* name) {
    const QString objectName = QString::fromLatin1(name);
    if (auto* box = main.findChild<QCheckBox*>(objectName))
        return box;
    auto* box = new QCheckBox(&main);
    box->setObjectName(objectName);
    box->setChecked(true);
    box->hide();
    return box;
}

template <class Run> void runReport(TfmMain& main, Run&& run) {
    zq::ledger::TdmZQMainData* dm = main.mainData();
    zq::ui::TWindowServices* services = main.windowServices();
    if (!dm || !services || !dm->isFirmaOpen())
        return;
    zq::statements::TReportRunContext context{*services, dm->GetFirmaBaas()};
    context.area = main.ClientArea();
    context.owner = &main;
    context.cbPaevaraamat = preferenceBox(main, "cbPaevaraamat");
    context.cbPaevaraamatEraldi = preferenceBox(main, "cbPaevaraamatEraldi");
    context.cbKaibeandmik = preferenceBox(main, "cbKaibeandmik");
    context.cbKaibeandmikEraldi = preferenceBox(main, "cbKaibeandmikEraldi");
    context.showKanne = [&main](int headId, int version) { main.ShowKanne(headId, version); };
    run(context);
}

} // namespace

void RunPaevaraamatCommand(TfmMain& main) {
    runReport(main, [](zq::statements::TReportRunContext& c) { zq::statements::RunPaevaraamat(c); });
}

void RunKaibeandmikCommand(TfmMain& main) {
    runReport(main, [](zq::statements::TReportRunContext& c) { zq::statements::RunKaibmik(c); });
}

} // namespace zq::finance
