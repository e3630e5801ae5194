#include "warehouse/reports_ui/larurun.h"

#include "core/util/error.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "warehouse/reports/aruparamdefs.h"
#include "warehouse/reports/dmlarudata.h"
#include "warehouse/reports/larulists.h"
#include "warehouse/reports_ui/fmlarumdi.h"
#include "warehouse/reports_ui/fmlaruparamsinput.h"
#include "warehouse/reports_ui/fmmaaralaru.h"

#include <QApplication>
#include <QPointer>

namespace zq::reports {

namespace {

// The wait cursor while the description is read and its queries open; the
// previous cursor is back on every exit.
class SqlWaitCursor {
public:
    SqlWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SqlWaitCursor() { QApplication::restoreOverrideCursor(); }
    SqlWaitCursor(const SqlWaitCursor&) = delete;
    SqlWaitCursor& operator=(const SqlWaitCursor&) = delete;
};

int execDialog(const TLAruRunContext& context, QDialog& dialog) {
    return context.host ? context.host->ExecDialog(dialog) : dialog.exec();
}

bool preference(const TLAruRunContext& context, const QString& box) {
    return context.host ? context.host->ReportPreference(box)
                        : zq::ledger::TZQPreferences::ReportPreferenceDefault(box);
}

// The chooser remembers its choice while the preference "cbLaoAruanded" is on.
class TLaoAruandedPreference final : public zq::ui::TSavedChoicePreference {
public:
    explicit TLaoAruandedPreference(const TLAruRunContext& context)
        : m_context(context) {}
    bool savedChoicePreference() const override {
        return preference(m_context, QStringLiteral("cbLaoAruanded"));
    }

private:
    const TLAruRunContext& m_context;
};

// A name resolver of the run's data module over the host's answers; empty
// without a host.
TdmLaruData::NameResolver names(TLAruRunHost* host, QString (TLAruRunHost::*name)(const QString&)) {
    if (!host)
        return {};
    return [host, name](const QString& code) { return (host->*name)(code); };
}

// The result window's way back to the run: a row's document through the
// main window, and the same family run again on a copy of the run's context
// (the window outlives the run that made it).
class RunResultHost final : public TLAruResultHost {
public:
    RunResultHost(const TLAruRunContext& context, AruTyyp type)
        : m_context(context)
        , m_type(type) {}
    void OpenDocument(int id) override {
        if (m_context.host)
            m_context.host->OpenDocument(m_type, id);
    }
    bool RunAgain(const QStringList& params) override { return RunLAruanne(m_context, m_type, &params); }

private:
    TLAruRunContext m_context;
    AruTyyp m_type;
};

} // namespace

bool RunLAruanne(TLAruRunContext& context, AruTyyp type, const QStringList* params) {
    if (!context.company || !context.services)
        throw zq::util::EZQError(QStringLiteral("Firma pole avatud: aruannet ei saa käivitada"));
    const QString command = aruCommandName(type);
    TLAruLists lists(context.central, *context.company, type);
    const QString mainIni = context.host ? context.host->MainIniFileName() : QString();
    const TLaoAruandedPreference saveChoice(context);
    TfmMaaraLAru chooser(context.owner, lists, mainIni, &saveChoice);
    chooser.LoadChoice(params);
    if (context.unattended || (params && type == AruTyyp::Lao))
        chooser.AcceptChoice();
    else
        execDialog(context, chooser);
    if (chooser.result() != QDialog::Accepted) {
        if (context.unattended)
            throw zq::util::EZQError(QStringLiteral("Puudub valitud aruanne"));
        return false;
    }

    AruParamList runParams;
    FillAruParams(runParams, type);
    TLAruParamsInputContext formContext;
    formContext.services = context.services;
    formContext.central = context.central;
    formContext.paramSetUser = context.paramSetUser;
    formContext.memory = context.host;
    formContext.dateSeparators = context.dateSeparators;
    TfmLAruParamsInput form(context.owner, chooser.ReportName, chooser.ReportName, runParams,
                            std::move(formContext));
    form.ParamSetType = command;
    form.AruTyyp = int(type);
    form.LoadParams(params);
    if (context.unattended) {
        // The form's refusals went to the log as its messages.
        form.BitBtn1Click();
        if (form.result() != QDialog::Accepted)
            throw zq::util::EZQError(QStringLiteral("Aruande tingimused ei sobi: aruannet ei käivitatud"));
    } else if (execDialog(context, form) != QDialog::Accepted) {
        return false;
    }

    SqlWaitCursor wait;
    // Until the window takes the run over, the description owns what was
    // made for it; a failure frees it (and its data module) here.
    std::unique_ptr<AruanneCore> report = lists.readCurrent(chooser.ListIndex);
    if (type == AruTyyp::Lao && context.host)
        if (const std::optional<std::pair<int, int>> defaults = context.host->ItemClassDefaults())
            report->UpdateItemClassKeyExpr(defaults->first, defaults->second);
    TdmLaruData::IdNameResolver itemClassName;
    if (context.host)
        itemClassName = [host = context.host](int classId) { return host->ItemClassName(classId); };
    auto dm =
        std::make_unique<TdmLaruData>(*context.company, names(context.host, &TLAruRunHost::CountryName),
                                      names(context.host, &TLAruRunHost::CnUnit), std::move(itemClassName));
    report->Prepare(std::move(dm), form.StartDate, form.EndDate, runParams, form.GetEsitusValuuta());

    auto* window = new TfmLAruMDI(*context.services, std::make_unique<RunResultHost>(context, type));
    QPointer<TfmLAruMDI> guard(window);
    try {
        window->SetupResultWindow(std::move(report));
        QStringList saved;
        form.SaveParams(&saved);
        // The chooser's lines join the form's (its writer replaces a list).
        QStringList choice;
        chooser.SaveChoice(&choice, false);
        saved += choice;
        window->setRunCommand(command, saved);
        if (context.host)
            context.host->ShowWindow(window);
    } catch (...) {
        delete guard.data();
        throw;
    }
    return true;
}

} // namespace zq::reports
