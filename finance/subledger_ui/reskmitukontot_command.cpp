/*
 * Opens the sub-ledger over several debt accounts and the window of problem debtors, each around a
 * shared module. The module asks a window maker for its windows, and MakeReskMitukontotModule
 * installs that maker. The sub-ledger runs through the common report launcher, which calls the
 * launch class for the dialog, the preparation and the window. The problem debtors skip the filter
 * and use fixed choices and preferences. While the launcher is in charge the maker leaves its
 * window unplaced; afterwards it is swapped for one that places windows itself.
 */
#include "finance/subledger_ui/reskmitukontot_command.h"

#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/report_param_memory.h"
#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"
#include "finance/subledger_ui/fmomreskmintukontot.h"
#include "finance/subledger_ui/fmomresmitukontotfil.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using zq::util::_;

namespace zq::subledger {

namespace {

// In Qt's date formats MM is the month and mm the minutes, so the capitals matter.
const QString kFormat = QStringLiteral("dd.MM.yyyy");

QString completed(const QString& text, const QString& separators) {
    return zq::ledger::normalizeDateTextWithSeparators(text.trimmed(), separators);
}

// Sets delete-on-close for the frame only; the maker below has already set it for the window.
void placeWindow(QMdiArea* area, TfmOMReskMintuKontot& window) {
    if (area) {
        QMdiSubWindow* frame = area->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window.AfterConstruction();
    window.show();
}

// The program's windows of a module: the sub-ledger window made here, the
// credit-control window by the context's maker. The module outlives the
// command's context: this keeps what it needs.
class TReskMitukontotVormid final : public ReskVormiTegijad {
public:
    // Copies single members out of the context and keeps no reference to it. The services and the
    // entry opener are held as plain pointers and have to outlive the module.
    TReskMitukontotVormid(const TReskMitukontotContext& context, bool place)
        : m_services(&context.base.services)
        , m_area(context.base.area)
        , m_kanne(context.base.kanne)
        , m_place(place)
        , m_probleemiVorm(context.probleemiVorm) {}

    // The window has no owner and deletes itself on close. Without m_place it is returned unshown
    // and the caller has to place it.
    ReskVorm* reskontraVorm(TdmOMReskMitukontot&) override {
        auto* window = new TfmOMReskMintuKontot(*m_services, nullptr, m_kanne);
        window->setAttribute(Qt::WA_DeleteOnClose);
        if (m_place)
            placeWindow(m_area, *window);
        return window;
    }
    // The qualified call runs the base class's own version. An unqualified one would come back to
    // this override and recurse without end.
    ReskVorm* probleemiVorm(TdmOMReskMitukontot& module) override {
        return m_probleemiVorm ? m_probleemiVorm->probleemiVorm(module)
                               : ReskVormiTegijad::probleemiVorm(module);
    }

private:
    zq::ui::TWindowServices* m_services;
    // The module can outlive the area. This pointer then reads as null and a later window opens on
    // its own.
    QPointer<QMdiArea> m_area;
    zq::statements::TKanneOpener* m_kanne;
    bool m_place;
    std::shared_ptr<ReskVormiTegijad> m_probleemiVorm;
};

QString separatorsOf(const TReskontraContext& context) {
    return context.preferences ? context.preferences->DateSeparators() : QStringLiteral(".:/-,");
}

// Closes a window the module made, frame and all.
void closeWindow(ReskVorm* window) {
    // The cast gives null both for a null pointer and for a form that is not a widget, and then
    // there is nothing to close.
    auto* widget = dynamic_cast<QWidget*>(window);
    if (!widget)
        return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        frame->close();
    else
        widget->close();
}

} // namespace

// With a module given, only its window maker is replaced and its selection stays. Otherwise the
// context's own module maker is used if set, or else the standard module. The place flag affects
// windows asked for after this call, not one already open.
std::shared_ptr<TdmOMReskMitukontot> MakeReskMitukontotModule(TReskMitukontotContext& context, bool place,
                                                              std::shared_ptr<TdmOMReskMitukontot> module) {
    TReskontraContext& base = context.base;
    if (!module)
        module = context.makeModule
                     ? context.makeModule->makeModule(base)
                     : std::make_shared<TdmOMReskMitukontot>(base.dm.GetFirmaBaas(), &base.dm.GetKeskbaas(),
                                                             base.dm.KPLAAN_ID(), &base.dm);
    module->SetVormiTegijad(std::make_shared<TReskMitukontotVormid>(context, place));
    return module;
}

void FillReskMitukontotSelection(const TfmOMResMituKontotFil& f, TdmOMReskMitukontot& m, int suund,
                                 const QString& separators) {
    // Completed before the test for empty, so that a field of blanks also ends up as today.
    QString lopp = completed(f.kuupLopp(), separators);
    // The movements compare with the end date; none means up to today.
    if (lopp.isEmpty())
        lopp = QDate::currentDate().toString(kFormat);
    // The start is fixed at 01.01.1900 and is not taken from the filter. It goes through the same
    // completion as the end date, so both reach the module in the same form. The penalty rate is
    // converted from text here, so a bad value shows up during preparation.
    m.SetParams(f.kontoAlg(), f.akAlg(), f.valKood(), f.arveAlg(),
                completed(QDate(1900, 1, 1).toString(kFormat), separators), lopp, suund, f.Sorteeri(),
                f.Valik(), zq::util::TextToFloat(f.viivis()), f.murdePaevad(), QString(), false);
}

namespace {

// The sub-ledger's filter of several debt accounts, the module its values
// select and the module's sub-ledger window.
class ReskMitukontotLaunch final : public zq::statements::TReportLaunch {
public:
    // Keeps references to the context, so it must not outlive the call that made it. A suund of 0
    // selects the purchase ledger's entry name and other values the sales ledger's.
    ReskMitukontotLaunch(TReskMitukontotContext& c, int reportSuund)
        : context(c)
        , base(c.base)
        , suund(reportSuund) {
        entryName =
            suund == 0 ? QStringLiteral("OSTURESK_MITUKONTOT") : QStringLiteral("MYYGIRESK_MITUKONTOT");
        saveBoxName = QStringLiteral("cbSalvestaMKResk");
        apartBoxName = QStringLiteral("cbSalvestaMKReskEraldi");
        saveBox = context.saveBox;
        apartBox = context.apartBox;
    }
    // The returned dialog object owns the filter. The plain pointer kept here is for prepare,
    // which runs while that dialog still exists.
    zq::statements::TReportDialog makeDialog(const zq::statements::TReportParamMemory* memory) override {
        auto made = std::make_unique<TfmOMResMituKontotFil>(base.services, base.owner, entryName, memory);
        filter = made.get();
        return zq::statements::TReportDialog::ofFilter(std::move(made));
    }
    // The selection and the head are computed before any window exists, so
    // a value that does not convert shows the dialog again.
    void prepare(QDialog&) override {
        // Each attempt makes a fresh module and drops the one before, so values from a failed
        // attempt do not carry over.
        module = MakeReskMitukontotModule(context, false);
        FillReskMitukontotSelection(*filter, *module, suund, separatorsOf(base));
        module->BuildPaisSql();
    }
    // The module creates the window through its maker and is then asked for it. The cast gives
    // null if the module holds no form or one of another type.
    zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
        module->ShowReskontraVorm();
        return dynamic_cast<TfmOMReskMintuKontot*>(module->GetReskontraVorm());
    }

    // The module the last attempt made, if any.
    std::shared_ptr<TdmOMReskMitukontot> module;

private:
    TReskMitukontotContext& context;
    TReskontraContext& base;
    const int suund;
    TfmOMResMituKontotFil* filter = nullptr;
};

} // namespace

// After a cancelled filter the launch holds no module, so the swap of the maker is skipped.
TfmOMReskMintuKontot* ShowReskMitukontot(TReskMitukontotContext& context, int suund,
                                         const QStringList* params) {
    TReskontraContext& base = context.base;
    if (!base.dm.isFirmaOpen())
        return nullptr;
    zq::statements::TReportRunContext run{base.services, base.dm.GetFirmaBaas()};
    run.area = base.area;
    run.owner = base.owner;
    run.preferences = base.preferences;
    ReskMitukontotLaunch launch(context, suund);
    // The static cast holds because makeWindow hands out this window type or null.
    auto* window = static_cast<TfmOMReskMintuKontot*>(zq::statements::LaunchReport(run, launch, params));
    // A window asked for later (this one closed while the credit control
    // holds the module) places itself.
    if (launch.module)
        MakeReskMitukontotModule(context, true, launch.module);
    // From here the windows hold the module.
    return window;
}

// An empty or blank preference gives 0.5; other text is converted as it stands, so a typed 0 stays
// 0.
double ProbleemseViiviseMaar(const QString& preference) {
    const QString text = preference.trimmed();
    return text.isEmpty() ? 0.5 : zq::util::TextToFloat(text);
}

// Returns the shared module, or null when no company is open. Errors are passed on to the caller
// after the window is closed, unlike RunReskontra, which reports them itself.
std::shared_ptr<TdmOMReskMitukontot> ShowProbleemsedVolglased(TReskMitukontotContext& context) {
    TReskontraContext& base = context.base;
    if (!base.dm.isFirmaOpen())
        return nullptr;
    zq::util::TMyHourGlass wait;
    std::shared_ptr<TdmOMReskMitukontot> module = MakeReskMitukontotModule(context, true);
    // The context's own preferences win over those of the base context, and both may be null. The
    // rate is then 0.5 and the day limits 30;60;90;180, the same values as for preferences that
    // are not set.
    const zq::ledger::TZQPreferences* prefs = context.preferences ? context.preferences : base.preferences;
    try {
        // Direction 1 is the sales side, as 0 is the purchase side in the launch above. All these
        // settings must be in place before ShowProbleemiVorm, which works from them.
        module->SetSuund(1);
        module->SetSorteeri(0);
        module->SetSaldoValik(3);
        module->SetViiviseMaar(ProbleemseViiviseMaar(
            prefs ? prefs->TextPreference(QStringLiteral("edProbViiviseMaar"), QString()) : QString()));
        module->SetMurdePaevad(
            prefs ? prefs->TextPreference(QStringLiteral("edMurdepunktid"), QStringLiteral("30;60;90;180"))
                  : QStringLiteral("30;60;90;180"));
        module->ShowProbleemiVorm();
    } catch (...) {
        // The window made goes, and with it the module.
        if (ReskVorm* w = module->GetProbleemiVorm())
            closeWindow(w);
        // Rethrows the original exception. A failure in one of the setters comes before a window
        // is made, and then there is none to close.
        throw;
    }
    return module;
}

} // namespace zq::subledger
