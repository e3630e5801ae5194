/*
 * Opens the annexes on holdings and related parties by handing LaunchAnnex an object that supplies
 * the annex's own steps. Each launch class makes its calculation module, computes it, moves it
 * into a window, and answers lookups by field name or data set from the same module. The launch
 * objects add no state of their own: the period and currency values travel in TAnnexValues and the
 * results stay in the module. The related-parties launcher is also registered under its annex code
 * during static initialisation, so that annex can be started without its menu command.
 */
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

// The cast is unchecked, so Module must be the very type that the same launch class creates in
// makeModule. Passing a module made by the other class would be undefined behaviour, not an error.
template <typename Module> Module& as(TdmCachedAruBaas& module) {
    return static_cast<Module&>(module);
}

// Copies the values onto the concrete module type, which is why this is a template. Both
// makeModule methods call it before returning, so a module leaves them with its parameters in
// place for compute. A new value in TAnnexValues has to be copied here to reach either annex.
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

// Only kXbrlLisa9 gets the associates' caption; any other code falls through to the subsidiaries'
// one.
QString tytarSidusCaption(const QString& code) {
    return code == zq::tax::kXbrlLisa9 ? _("Sidusettevõtjate aktsiad ja osad")
                                       : _("Tütarettevõtjate aktsiad ja osad");
}

} // namespace

namespace {

// Annexes 8 and 9: the subsidiaries' and associates' shares.
class TTytarSidusLaunch final : public TAnnexLaunch {
public:
    explicit TTytarSidusLaunch(const QString& code)
        : TAnnexLaunch(code, tytarSidusCaption(code), true) {}

    std::unique_ptr<TdmCachedAruBaas> makeModule(TAnnexContext& ctx, const TAnnexValues& v) const override {
        auto m = std::make_unique<TdmTytarSidusAru>(ctx.dm, ctx.session->host(), code());
        setValues(*m, v);
        return m;
    }
    void compute(TdmCachedAruBaas& m) const override { as<TdmTytarSidusAru>(m).Compute(); }
    QWidget* makeWindow(TAnnexContext& ctx, std::unique_ptr<TdmCachedAruBaas> module) const override {
        auto* w = new zq::tax::TfmTytarSidusAru(ctx.services, code(), caption());
        // The module was built on this session's host, so the window is given the session before
        // it takes over the module.
        w->keepSession(ctx.session);
        // A unique_ptr to the base does not convert to one of the derived type, so ownership is
        // released and wrapped again in the same expression. From here the module belongs to the
        // window's side and the parameter is empty.
        w->SetAruanne(std::unique_ptr<TdmTytarSidusAru>(static_cast<TdmTytarSidusAru*>(module.release())));
        return w;
    }
    double hubFieldAsDouble(TdmCachedAruBaas& m, const QString& name, bool& notFound) const override {
        return as<TdmTytarSidusAru>(m).DMEsindajaWrap1GetFieldAsDouble(name, notFound);
    }
    QList<QPair<QString, zq::db::DataSet*>> hubDataSets(TdmCachedAruBaas& m) const override {
        // The pair carries a plain pointer that owns nothing; the name is the one by which the
        // data set is offered.
        return {{QStringLiteral("Aruanne"), &as<TdmTytarSidusAru>(m).Aruanne()}};
    }
};

// Annex 43: the related parties.
class TSeotudOsapooledLaunch final : public TAnnexLaunch {
public:
    TSeotudOsapooledLaunch()
        : TAnnexLaunch(zq::tax::kXbrlLisa43, _("Seotud osapooled")) {}

    std::unique_ptr<TdmCachedAruBaas> makeModule(TAnnexContext& ctx, const TAnnexValues& v) const override {
        auto m = std::make_unique<TdmSeotudOsaPooledAru>(ctx.dm, ctx.session->host());
        setValues(*m, v);
        return m;
    }
    void compute(TdmCachedAruBaas& m) const override { as<TdmSeotudOsaPooledAru>(m).Compute(); }
    QWidget* makeWindow(TAnnexContext& ctx, std::unique_ptr<TdmCachedAruBaas> module) const override {
        auto* w = new zq::tax::TfmSeotudOsaPooledAru(ctx.services, code(), caption());
        w->keepSession(ctx.session);
        w->SetAruanne(
            std::unique_ptr<TdmSeotudOsaPooledAru>(static_cast<TdmSeotudOsaPooledAru*>(module.release())));
        return w;
    }
    double hubFieldAsDouble(TdmCachedAruBaas& m, const QString& name, bool& notFound) const override {
        return as<TdmSeotudOsaPooledAru>(m).DMEsindajaWrap1GetFieldAsDouble(name, notFound);
    }
    // Goes together with the hubFieldAsString override below. The subsidiaries' launch overrides
    // neither, so text fields are served for this annex only.
    bool hubServesTexts() const override { return true; }
    QString hubFieldAsString(TdmCachedAruBaas& m, const QString& name, bool& notFound) const override {
        return as<TdmSeotudOsaPooledAru>(m).DMEsindajaWrap1GetFieldAsString(name, notFound);
    }
    // The hub walks the kind totals, computed first when they wait.
    QList<QPair<QString, zq::db::DataSet*>> hubDataSets(TdmCachedAruBaas& m) const override {
        auto& a = as<TdmSeotudOsaPooledAru>(m);
        // Called for its effect alone, and before the address of Saldod is taken: without it the
        // caller could walk totals that are still waiting to be computed.
        a.DMEsindajaWrap1LeiaDataSet(QStringLiteral("Saldod"));
        return {{QStringLiteral("Saldod"), &a.Saldod()}};
    }
};

} // namespace

void ShowTytarSidusAru(TfmMain& main, const QString& code, QStringList* params) {
    LaunchAnnex(main, std::make_shared<TTytarSidusLaunch>(code), params);
}

void ShowSeotudOsapooled(TfmMain& main, QStringList* params) {
    LaunchAnnex(main, std::make_shared<TSeotudOsapooledLaunch>(), params);
}

// A statement formula that reads XBRL_LISA_43 runs the annex without its dialog.
[[maybe_unused]] const bool lisa43 = RegisterAnnexCacheLauncher(zq::tax::kXbrlLisa43, &ShowSeotudOsapooled);

} // namespace zq::finance
