/*
 * Runs a report in one of two ways that share their middle part. An interactive run asks for the
 * report and its parameters and returns a window; a direct run takes them from the list, publishes
 * its result to the hub and returns null even on success. In both, the choice and the parameter
 * dialog come first, and then a TdmKujuAru is filled, loaded and run.
 */
#include "finance/statements_ui/kujuarurun.h"
#include "finance/statements_ui/report_param_parts.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuaru.h"
#include "finance/statements/kujuarulists.h"
#include "finance/statements/kujuarusession.h"
#include "finance/statements_ui/fmkujuaruparams.h"
#include "finance/statements_ui/fmkujuaruvorm.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/fmmaaraaru.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using zq::util::_;

namespace zq::statements {

namespace {

// The text 12 gives 12, while 12x and blank text give 0, so a caller cannot tell a bad number from
// a zero.
int listInteger(const QStringList& params, const QString& name) {
    bool ok = false;
    const int value = paramValue(params, name).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Takes "_SKIP_PARAMS_DIALOG" out of the list: true when it asked for a run
// without dialogs.
bool takeSkipDialog(QStringList* params) {
    if (!params)
        return false;
    const QString value = paramValue(*params, kSkipParamsDialog).trimmed();
    if (value.isEmpty())
        return false;
    const QString prefix = kSkipParamsDialog + u'=';
    // Removes every copy of the entry, going backwards so that a removal does not shift the items
    // still to be checked. An entry of 0 is taken out too, though the run then stays interactive.
    for (qsizetype i = params->size() - 1; i >= 0; --i)
        if (params->at(i).startsWith(prefix))
            params->removeAt(i);
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n != 0;
}

TKujuAruChoice directChoice(TKujuAruLists& lists, const QStringList& params) {
    // Any non-zero number selects list 1, so 5 works like 1; a missing or unreadable one selects
    // list 0.
    const int omaYld = listInteger(params, kOmaYld) != 0 ? 1 : 0;
    const int id = listInteger(params, kAruId);
    if (std::optional<TKujuAruChoice> c = lists.find(omaYld, id))
        return *c;
    throw zq::util::EZQError(_("Viga: ei leia aruannet '") +
                             (omaYld ? QStringLiteral("Oma") : QStringLiteral("Üld")) + QString::number(id) +
                             u'\'');
}

// The chooser remembers its choice while the preference "cbSalvKujAru" is on.
class TSalvKujAruPreference final : public zq::ui::TSavedChoicePreference {
public:
    explicit TSalvKujAruPreference(const zq::ledger::TZQPreferences& prefs)
        : m_prefs(prefs) {}
    bool savedChoicePreference() const override { return kujuParamsRemembered(&m_prefs); }

private:
    const zq::ledger::TZQPreferences& m_prefs;
};

TKujuAruChoice interactiveChoice(TKujuAruRunContext& context, TKujuAruLists& lists,
                                 const QStringList* params) {
    // Declared before the chooser, which gets its address, so that it is destroyed after the
    // chooser.
    const TSalvKujAruPreference saveChoice(context.mainData.Preferences());
    zq::ui::TfmMaaraAru chooser(context.owner, {lists.yldSource(), lists.firmaSource(),
                                                context.mainData.GetMainIniFileName(), &saveChoice});
    chooser.setWindowTitle(_("Määra aruanne"));
    chooser.LoadChoice(params);
    TKujuAruChoice c;
    // On cancel the choice goes back unfilled; ShowKujuAru stops on an aruId of 0 or less.
    if (chooser.exec() != QDialog::Accepted)
        return c;
    c.aruId = chooser.ReportId;
    c.omaYld = chooser.ListIndex != 0 ? 1 : 0;
    c.aruNimi = chooser.ReportName;
    c.kehtivAlates = chooser.ValidFrom;
    c.kehtivKuni = chooser.ValidTo;
    return c;
}

void placeWindow(TKujuAruRunContext& context, TfmKujuAruVorm& window, const TdmKujuAru& module) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    // The frame is a widget of its own around the window, so it needs the delete flag as well.
    if (context.area) {
        QMdiSubWindow* frame = context.area->addSubWindow(&window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    window.AfterConstruction();
    window.show();
    window.TSActionId = module.kind;
    // The window gets its own copy, so later changes to the module's list do not reach it.
    window.TSParams = std::make_unique<QStringList>(module.params);
}

} // namespace

TfmKujuAruVorm* ShowKujuAru(TKujuAruRunContext& context, QStringList* params) {
    TKujuAruLists lists(context.mainData);
    // Changes the caller's list, so the dialogs below no longer see the switch. It is true only
    // for a non-null list, which makes *params valid on the next line.
    const bool direct = takeSkipDialog(params);
    const TKujuAruChoice choice =
        direct ? directChoice(lists, *params) : interactiveChoice(context, lists, params);
    if (choice.aruId <= 0)
        return nullptr;

    TfmKujuAruParams dialog(context.services, &context.mainData.Preferences(), context.owner, choice.aruNimi);
    dialog.LoadParams(params);
    // A direct run presses OK on the parameters just loaded. If that does not accept them, the
    // test below still opens the dialog for the user.
    if (direct) {
        dialog.btOkClick();
    } else {
        dialog.KehtivAlates = choice.kehtivAlates;
        dialog.KehtivKuni = choice.kehtivKuni;
    }
    if (dialog.result() != QDialog::Accepted && dialog.exec() != QDialog::Accepted)
        return nullptr;

    TKujuAruSession& session = *context.session;
    zq::util::TMyHourGlassSQL wait;
    auto module = std::make_unique<TdmKujuAru>(session.host(), session.company(), session.central(),
                                               &session.calcMainData());
    module->kind = dialog.AruTyyp;
    dialog.SaveParams(&module->params, false);
    if (direct)
        session.host().AlustaKujuAruCache(module->params);
    else
        session.host().LopetaKujuAruCache();
    // Written after SaveParams, so that the list names the report really chosen, whatever the
    // dialog stored under these two names.
    setParamValue(module->params, kOmaYld, QString::number(choice.omaYld));
    setParamValue(module->params, kAruId, QString::number(choice.aruId));
    module->OutsideRun = direct;
    // On a failed load the unique_ptr still owns the module and frees it.
    if (!module->Load(choice.aruId, choice.omaYld))
        return nullptr;
    if (direct) {
        // Registered in the running cache, which keeps it on success and
        // frees it on failure; an error of the run stays in it.
        TdmKujuAru* cached = module.release();
        cached->cacheOwned = true;
        try {
            // A failed run has been freed: only a kept one is published.
            if (cached->RunLoaded(choice.aruId, choice.omaYld, dialog.RunParams()))
                cached->Publish(context.hub);
        } catch (const std::exception&) {
        }
        return nullptr;
    }
    // The interactive module owns the cache of its run, which ends with it;
    // the window shows whatever the calculation answered.
    module->RunLoaded(choice.aruId, choice.omaYld, dialog.RunParams());
    // The module is released only after the window is built, so an exception from the constructor
    // still frees it.
    auto* window = new TfmKujuAruVorm(context.services, context.area ? nullptr : context.owner, nullptr,
                                      module.get(), context.session);
    TdmKujuAru& shown = *module.release();
    placeWindow(context, *window, shown);
    return window;
}

} // namespace zq::statements
