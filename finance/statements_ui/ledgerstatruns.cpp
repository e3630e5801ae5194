/*
 * Starts three reports from a run context: entry statistics, countries by sub-account, and entry
 * rows made in a period. The first two are launch objects handed to LaunchReport, whose overrides
 * make the dialog, pass its values on, make the window and run it. Those steps share state through
 * members, so each relies on the earlier ones having run. The third asks for its period and runs
 * its window directly. All three windows get the context's owner as parent only when there is no
 * area to place them in.
 */
#include "finance/statements_ui/ledgerstatruns.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "finance/statements/dmkandestat.h"
#include "finance/statements/reportparams.h"
#include "finance/statements_ui/fmkandestat.h"
#include "finance/statements_ui/fmriikidearuallk.h"
#include "finance/statements_ui/fmtehtudkandeidridu.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/fmaskperiood.h"
#include "ui/framework/window_services.h"

#include <QMdiArea>

using zq::util::_;

namespace zq::statements {

namespace {

// The entry statistics' filter, the data module its values go into, and the
// window over the module; without roll2 the entries are the user's own.
class KandeStatistikaLaunch final : public TReportLaunch, private TReportDialogValues {
public:
    KandeStatistikaLaunch(TReportRunContext& c, bool roll, const QString& user)
        : context(c)
        , roll2(roll)
        , userName(user) {}
    TReportDialog makeDialog(const TReportParamMemory*) override {
        const QString box = QStringLiteral("cbKandeStatistika");
        // Without preferences in the context, the default for this box decides whether the dialog
        // remembers its values.
        const bool remember = context.preferences ? context.preferences->ReportPreference(box)
                                                  : zq::ledger::TZQPreferences::ReportPreferenceDefault(box);
        auto made = std::make_unique<TfmKandeStatFil>(context.services, context.owner,
                                                      _("Kannete statistika tingimused"), remember);
        // The dialog's ownership moves on in the return below, so this bare pointer is valid only
        // while that dialog lives.
        filter = made.get();
        return TReportDialog::made(std::move(made), *this);
    }
    void prepare(QDialog&) override {
        // The module is made once and reused if prepare runs again, until makeWindow moves it out;
        // after that a new one is made.
        if (!data)
            data = std::make_unique<TdmKandeStat>(context.company, roll2);
        zq::db::QueryDataSet& q = *data->quKandeStat;
        TReportParamSetter set([&q](const QString& name, const QVariant& value) { q.setParam(name, value); });
        using K = TParamKind;
        set.setText(QStringLiteral("P_KUUP_ALG"), filter->kuupAlg(), K::Date, _("Kandekuupäev alates"));
        set.setText(QStringLiteral("P_KUUP_LOPP"), filter->kuupLopp(), K::Date, _("Kandekuupäev kuni"));
        set.setText(QStringLiteral("P_MADE_ALG"), filter->koostAlgus(), K::Date,
                    _("Koostamise vahemiku algus"));
        set.setText(QStringLiteral("P_MADE_LOPP"), filter->koostLopp(), K::Date,
                    _("Koostamise vahemiku lõpp"));
        // Without roll2 the maker is always userName, whatever the filter holds, so the limit to
        // the user's own entries does not depend on the dialog.
        set.setText(QStringLiteral("P_MADE_BY"), roll2 ? filter->koostaja() : userName, K::Text,
                    _("Koostaja"));
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        // The window takes over the module and data is left null, so prepare must have run before
        // this.
        return new TfmKandeStat(context.services, context.area ? nullptr : context.owner, std::move(data));
    }
    void run(zq::ui::TfmMDIBaas& window) override { static_cast<TfmKandeStat&>(window).RefreshData(); }

private:
    void load(const QStringList* params) override {
        filter->LoadParams(params);
        // Comes after LoadParams, so that a maker in the loaded values does not have the last
        // word.
        if (!roll2)
            filter->FixKoostaja(userName);
    }
    void save(QStringList& lines) override { filter->SaveParams(&lines); }

    TReportRunContext& context;
    const bool roll2;
    const QString userName;
    TfmKandeStatFil* filter = nullptr;
    std::unique_ptr<TdmKandeStat> data;
};

// The countries-by-sub-account report's parameter dialog and its window.
class RiikideAruAllkLaunch final : public TReportLaunch, private TReportDialogValues {
public:
    RiikideAruAllkLaunch(TReportRunContext& c, zq::ledger::TdmZQMainData* main)
        : context(c)
        , mainData(main) {
        entryName = QStringLiteral("RIIKIDE_ARU_ALLK");
        show = TReportShow::RunThenArea;
    }
    TReportDialog makeDialog(const TReportParamMemory*) override {
        auto made = std::make_unique<TfmRiikideAruAllkParams>(
            context.services, context.preferences, context.owner, QStringLiteral("RIIKIDE_ARU_ALLK"),
            _("Riikide aruanne allkontoti"));
        dialog = made.get();
        return TReportDialog::made(std::move(made), *this);
    }
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        auto* window =
            new TfmRiikideAruAllkontoti(context.services, mainData, context.area ? nullptr : context.owner);
        // The dialog's values are handed over here because run gives RunReport no arguments.
        window->Params = dialog->Values();
        return window;
    }
    void run(zq::ui::TfmMDIBaas& window) override {
        static_cast<TfmRiikideAruAllkontoti&>(window).RunReport();
    }

private:
    void load(const QStringList* list) override { dialog->LoadParams(list); }
    void save(QStringList& lines) override { dialog->SaveParams(&lines, false); }

    TReportRunContext& context;
    zq::ledger::TdmZQMainData* mainData;
    TfmRiikideAruAllkParams* dialog = nullptr;
};

} // namespace

// The cast holds because this launch's makeWindow creates only a TfmKandeStat; a null result stays
// null. No parameter list is passed on, unlike in RunRiikideAruAllk.
TfmKandeStat* RunKandeStatistika(TReportRunContext& context, bool roll2, const QString& userName) {
    KandeStatistikaLaunch launch(context, roll2, userName);
    return static_cast<TfmKandeStat*>(LaunchReport(context, launch));
}

TfmTehtudKandeidRidu* RunTehtudKandeidRidu(TReportRunContext& context, const QDate& today) {
    // The period offered is the whole previous month. For 15 March 2024 it is 1 to 29 February
    // 2024, and in January it falls in December of the year before.
    const QDate firstOfMonth(today.year(), today.month(), 1);
    zq::ui::TfmAskPeriood ask(context.owner);
    ask.setPeriod(firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1));
    ask.AlgusVajalik = true;
    ask.LoppVajalik = true;
    // Cancelling gives null before any window is made.
    if (ask.exec() != QDialog::Accepted)
        return nullptr;
    auto* window = new TfmTehtudKandeidRidu(context.services, context.area ? nullptr : context.owner);
    window->AlgusKuup = ask.AlgusKuupaev;
    window->LoppKuup = ask.LoppKuupaev;
    // The report runs before the window is placed. If it throws, the window is deleted here, as
    // with an area it has no parent to free it, and the error goes on to the caller.
    try {
        window->RunReport();
    } catch (...) {
        delete window;
        throw;
    }
    PlaceReportWindow(context, *window);
    return window;
}

TfmRiikideAruAllkontoti* RunRiikideAruAllk(TReportRunContext& context, zq::ledger::TdmZQMainData* mainData,
                                           const QStringList* params) {
    // The launch object lives on this stack frame and keeps references to the context, so it
    // serves this one call only.
    RiikideAruAllkLaunch launch(context, mainData);
    return static_cast<TfmRiikideAruAllkontoti*>(LaunchReport(context, launch, params));
}

} // namespace zq::statements
