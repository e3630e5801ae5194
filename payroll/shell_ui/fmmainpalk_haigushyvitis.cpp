#include "payroll/shell_ui/fmmainpalk_haigushyvitis.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlghaigushyvitisemaksmine.h"
#include "payroll/registers_ui/fmhhyvitkoefitsiendid.h"
#include "payroll/shell_ui/fmmainpalk.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/window_services.h"

using namespace zq::util;

namespace zq::payroll {

namespace {

// The payment dialog as the module's way of asking, for one command.
class TMaksmineScope {
public:
    TMaksmineScope(TfmMainPalk& main, TdmTooPalkFirma& palk)
        : m_palk(palk) {
        palk.HaigusHyvitiseMaksmineHook = [&main, &palk](const QString& tekst) {
            TdlgHaigusHyvitiseMaksmine dlg(&main, palk);
            dlg.setJutt(tekst);
            return dlg.exec() == QDialog::Accepted;
        };
    }
    ~TMaksmineScope() { m_palk.HaigusHyvitiseMaksmineHook = nullptr; }
    TMaksmineScope(const TMaksmineScope&) = delete;
    TMaksmineScope& operator=(const TMaksmineScope&) = delete;

private:
    TdmTooPalkFirma& m_palk;
};

} // namespace

void HaiguslehelHyvitis(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows || main.Lugeja)
        return;
    zq::db::QueryDataSet& valik = palk->quHaigusLehedValik();
    valik.close();
    valik.open();
    zq::ui::TfmLihtValikuList list(*windows, &main, &valik, _("Töövõimetuslehed"), QStringLiteral("HL_ID"),
                                   QStringLiteral("HL_NR"), {}, false,
                                   QStringLiteral("HaiguslehtHyvitiseks"));
    if (list.exec() != QDialog::Accepted || list.ResultKey.trimmed().isEmpty())
        return;
    zq::db::QueryDataSet& lehed = palk->quHaigusLehed();
    lehed.close();
    lehed.open();
    if (!lehed.locate(QStringLiteral("HL_ID"), list.ResultKey.trimmed().toInt()))
        return;
    TMyHourGlassSQL hourGlass;
    TMaksmineScope scope(main, *palk);
    palk->ArvutaHaiguslehelHyvitis();
}

void HHyvitKoefitsiendid(TfmMainPalk& main) {
    TdmTooPalkFirma* palk = main.services().tooPalkFirma;
    zq::ui::TWindowServices* windows = main.services().windows;
    if (!palk || !windows)
        return;
    if (QWidget* olemas = main.findChild<TfmHHyvitKoefitsiendid*>()) {
        main.ShowMDIChild(olemas);
        return;
    }
    auto* fm = new TfmHHyvitKoefitsiendid(*windows, *palk, main.Lugeja);
    main.ShowMDIChild(fm);
}

} // namespace zq::payroll
