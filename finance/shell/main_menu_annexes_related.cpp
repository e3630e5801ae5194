#include "finance/shell/main_menu_annexes_related.h"

#include "core/db/memdataset.h"
#include "core/util/translation.h"
#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_annexes.h"
#include "finance/statements/kujuarusession.h"
#include "finance/tax/dmseotudosapooledaru.h"
#include "finance/tax/dmtytarsidusaru.h"
#include "finance/tax_ui/fmseotudosapooledaru.h"
#include "finance/tax_ui/fmtytarsidusaru.h"

using zq::util::_;

namespace zq::finance {

namespace {

using zq::statements::TdmCachedAruBaas;
using zq::tax::TdmSeotudOsaPooledAru;
using zq::tax::TdmTytarSidusAru;

template <typename Module> Module& as(TdmCachedAruBaas& module) {
    return static_cast<Module&>(module);
}

template <typename Module> void setValues(Module& m, const TAnnexValues& v) {
    m.params = v.params;
    m.PerAlgus = v.perAlgus;
    m.PerLopp = v.perLopp;
    m.VordlusPeriood = v.vordlusPeriood;
    m.VPAlgus = v.vpAlgus;
    m.VPLopp = v.vpLopp;
    m.YmardTapsus = v.ymardTapsus;
    m.EsitusValuuta = v.esitusValuuta;
}

QString tytarSidusCaption(const QString& code) {
    return code == zq::tax::kXbrlLisa9 ? _("Sidusettevõtjate aktsiad ja osad")
                                       : _("Tütarettevõtjate aktsiad ja osad");
}

} // namespace

void ShowTytarSidusAru(TfmMain& main, const QString& code, QStringList* params) {
    TAnnexLaunch launch;
    launch.code = code;
    launch.caption = tytarSidusCaption(code);
    launch.comparisonBeforePeriodStart = true;
    launch.makeModule = [code](TAnnexContext& ctx,
                               const TAnnexValues& v) -> std::unique_ptr<TdmCachedAruBaas> {
        auto m = std::make_unique<TdmTytarSidusAru>(ctx.dm, ctx.session->host(), code);
        setValues(*m, v);
        return m;
    };
    launch.compute = [](TdmCachedAruBaas& m) { as<TdmTytarSidusAru>(m).Compute(); };
    launch.hubFieldAsDouble = [](TdmCachedAruBaas& m, const QString& name, bool& notFound) {
        return as<TdmTytarSidusAru>(m).DMEsindajaWrap1GetFieldAsDouble(name, notFound);
    };
    launch.hubDataSets = [](TdmCachedAruBaas& m) {
        return QList<QPair<QString, zq::db::DataSet*>>{
            {QStringLiteral("Aruanne"), &as<TdmTytarSidusAru>(m).Aruanne()}};
    };
    launch.makeWindow = [code, caption = launch.caption](
                            TAnnexContext& ctx, std::unique_ptr<TdmCachedAruBaas> module) -> QWidget* {
        auto* w = new zq::tax::TfmTytarSidusAru(ctx.services, code, caption);
        w->keepSession(ctx.session);
        w->SetAruanne(std::unique_ptr<TdmTytarSidusAru>(static_cast<TdmTytarSidusAru*>(module.release())));
        return w;
    };
    LaunchAnnex(main, launch, params);
}

void ShowSeotudOsapooled(TfmMain& main, QStringList* params) {
    TAnnexLaunch launch;
    launch.code = zq::tax::kXbrlLisa43;
    launch.caption = _("Seotud osapooled");
    launch.makeModule = [](TAnnexContext& ctx, const TAnnexValues& v) -> std::unique_ptr<TdmCachedAruBaas> {
        auto m = std::make_unique<TdmSeotudOsaPooledAru>(ctx.dm, ctx.session->host());
        setValues(*m, v);
        return m;
    };
    launch.compute = [](TdmCachedAruBaas& m) { as<TdmSeotudOsaPooledAru>(m).Compute(); };
    launch.hubFieldAsDouble = [](TdmCachedAruBaas& m, const QString& name, bool& notFound) {
        return as<TdmSeotudOsaPooledAru>(m).DMEsindajaWrap1GetFieldAsDouble(name, notFound);
    };
    launch.hubFieldAsString = [](TdmCachedAruBaas& m, const QString& name, bool& notFound) {
        return as<TdmSeotudOsaPooledAru>(m).DMEsindajaWrap1GetFieldAsString(name, notFound);
    };
    // The hub walks the kind totals, computed first when they wait.
    launch.hubDataSets = [](TdmCachedAruBaas& m) {
        auto& a = as<TdmSeotudOsaPooledAru>(m);
        a.DMEsindajaWrap1LeiaDataSet(QStringLiteral("Saldod"));
        return QList<QPair<QString, zq::db::DataSet*>>{{QStringLiteral("Saldod"), &a.Saldod()}};
    };
    launch.makeWindow = [caption = launch.caption](TAnnexContext& ctx,
                                                   std::unique_ptr<TdmCachedAruBaas> module) -> QWidget* {
        auto* w = new zq::tax::TfmSeotudOsaPooledAru(ctx.services, zq::tax::kXbrlLisa43, caption);
        w->keepSession(ctx.session);
        w->SetAruanne(
            std::unique_ptr<TdmSeotudOsaPooledAru>(static_cast<TdmSeotudOsaPooledAru*>(module.release())));
        return w;
    };
    LaunchAnnex(main, launch, params);
}

// A statement formula that reads XBRL_LISA_43 runs the annex without its dialog.
[[maybe_unused]] const bool lisa43 = RegisterAnnexCacheLauncher(zq::tax::kXbrlLisa43, &ShowSeotudOsapooled);

} // namespace zq::finance
