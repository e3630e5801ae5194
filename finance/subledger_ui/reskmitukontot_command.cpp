#include "finance/subledger_ui/reskmitukontot_command.h"

#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/report_param_memory.h"
#include "finance/subledger_ui/fmomreskmintukontot.h"
#include "finance/subledger_ui/fmomresmitukontotfil.h"
#include "ledger/maindata/dates.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

using zq::util::_;

namespace zq::subledger {

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");

QString completed(const QString& text, const QString& separators) {
    return zq::ledger::normalizeDateTextWithSeparators(text.trimmed(), separators);
}

void placeWindow(TReskontraContext& context, TfmOMReskMintuKontot& window) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    if (context.area) {
        QMdiSubWindow* frame = context.area->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window.AfterConstruction();
    window.show();
}

QString separatorsOf(const TReskontraContext& context) {
    return context.preferences ? context.preferences->DateSeparators() : QStringLiteral(".:/-,");
}

// Closes a window the module made, frame and all.
void closeWindow(ReskVorm* window) {
    auto* widget = dynamic_cast<QWidget*>(window);
    if (!widget)
        return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(widget->parentWidget()))
        frame->close();
    else
        widget->close();
}

} // namespace

std::shared_ptr<TdmOMReskMitukontot> MakeReskMitukontotModule(TReskMitukontotContext& context) {
    TReskontraContext& base = context.base;
    std::shared_ptr<TdmOMReskMitukontot> module =
        context.makeModule
            ? context.makeModule(base)
            : std::make_shared<TdmOMReskMitukontot>(base.dm.GetFirmaBaas(), &base.dm.GetKeskbaas(),
                                                    base.dm.KPLAAN_ID(), &base.dm);
    ReskVormiTegijad tegijad;
    tegijad.reskontraVorm = [&base](TdmOMReskMitukontot&) -> ReskVorm* {
        auto* window = new TfmOMReskMintuKontot(base.services, nullptr, base.showKanne);
        placeWindow(base, *window);
        return window;
    };
    tegijad.probleemiVorm = context.probleemiVorm;
    module->SetVormiTegijad(std::move(tegijad));
    return module;
}

void FillReskMitukontotSelection(const TfmOMResMituKontotFil& f, TdmOMReskMitukontot& m, int suund,
                                 const QString& separators) {
    QString lopp = completed(f.kuupLopp(), separators);
    // The movements compare with the end date; none means up to today.
    if (lopp.isEmpty())
        lopp = QDate::currentDate().toString(kFormat);
    m.SetParams(f.kontoAlg(), f.akAlg(), f.valKood(), f.arveAlg(),
                completed(QDate(1900, 1, 1).toString(kFormat), separators), lopp, suund, f.Sorteeri(),
                f.Valik(), zq::util::TextToFloat(f.viivis()), f.murdePaevad(), QString(), false);
}

TfmOMReskMintuKontot* ShowReskMitukontot(TReskMitukontotContext& context, int suund,
                                         const QStringList* params) {
    TReskontraContext& base = context.base;
    if (!base.dm.isFirmaOpen())
        return nullptr;
    const QString entry =
        suund == 0 ? QStringLiteral("OSTURESK_MITUKONTOT") : QStringLiteral("MYYGIRESK_MITUKONTOT");
    const zq::statements::TPreferenceParamMemory memory(base.preferences, QStringLiteral("cbSalvestaMKResk"),
                                                        QStringLiteral("cbSalvestaMKReskEraldi"));
    TfmOMResMituKontotFil filter(base.services, base.owner, entry, &memory);
    filter.LoadParams(params);
    if (filter.exec() != QDialog::Accepted)
        return nullptr;

    std::shared_ptr<TdmOMReskMitukontot> module;
    try {
        zq::util::TMyHourGlassSQL wait;
        module = MakeReskMitukontotModule(context);
        FillReskMitukontotSelection(filter, *module, suund, separatorsOf(base));
        module->BuildPaisSql();
        module->ShowReskontraVorm();
    } catch (...) {
        if (module && module->GetReskontraVorm())
            closeWindow(module->GetReskontraVorm());
        throw;
    }
    auto* window = dynamic_cast<TfmOMReskMintuKontot*>(module->GetReskontraVorm());
    if (window) {
        window->TSActionId = entry;
        if (!window->TSParams)
            window->TSParams = std::make_unique<QStringList>();
        window->TSParams->clear();
        filter.SaveParams(window->TSParams.get());
    }
    // From here the window holds the module.
    return window;
}

double ProbleemseViiviseMaar(const QString& preference) {
    const QString text = preference.trimmed();
    return text.isEmpty() ? 0.5 : zq::util::TextToFloat(text);
}

std::shared_ptr<TdmOMReskMitukontot> ShowProbleemsedVolglased(TReskMitukontotContext& context) {
    TReskontraContext& base = context.base;
    if (!base.dm.isFirmaOpen())
        return nullptr;
    zq::util::TMyHourGlass wait;
    std::shared_ptr<TdmOMReskMitukontot> module = MakeReskMitukontotModule(context);
    const zq::ledger::TZQPreferences* prefs = context.preferences ? context.preferences : base.preferences;
    try {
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
        if (ReskVorm* w = module->GetProbleemiVorm())
            closeWindow(w);
        throw;
    }
    return module;
}

} // namespace zq::subledger
