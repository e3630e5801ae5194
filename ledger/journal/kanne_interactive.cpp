/*
 * Runs typical entries through an input dialog and checks the values typed there, and it also
 * prepares header variables ahead of a normal posting run. MakeKanneInteractive opens a new entry
 * for each repetition, loops between the dialog and CheckInputVars until the values pass or the
 * user gives up, then fills the head, makes the rows and posts. The checks and the run share the
 * engine's header variable list and its current variable source, which is swapped for the length
 * of a check. PrepareHeaderVars leaves its values behind with a flag, and the next posting run
 * uses them once instead of reading them again.
 */
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/tags.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <exception>

// Typical entries: a transaction type whose description asks a few values
// and generates every row from them. The user types the values into the
// input dialog, the checks of the description guard them, and the entry is
// posted or, when posting refuses it, handed to the modal entry window to be
// mended. A run that fails half-way cancels the entry it made, so nothing of
// a refused typical entry stays half posted.

using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::journal {

namespace {

const QString kHeaderGroup = QStringLiteral("HEADER_GROUP");

// While it lives, the engine's numeric variables see the list's values before
// its own, so that a list that is not the engine's (a plug-in's) is checked
// with its own values; the rest goes to the source before it.
class ListVariablesInScope final : public TKonteeriVarSource {
public:
    // m_previous must be taken before m_scope installs this object as the source, which the
    // declaration order of the members ensures. m_scope is also destroyed first, so the engine has
    // its earlier source back before the other members go. The list is held by reference and must
    // outlive the check.
    ListVariablesInScope(TdmKanne& k, const ContInpVarList& list)
        : m_list(list)
        , m_previous(k.VarSource())
        , m_scope(k, *this) {}

    bool FirstInGroup(zq::autopost::ContVarGroup& group) override {
        // The list only adds values by name; walking groups and fetching variables still need a
        // real source, and without one the call fails just as it does on the engine itself.
        if (!m_previous)
            throw EZQError(QStringLiteral("TdmKanne::FirstInGroup direct call"));
        return m_previous->FirstInGroup(group);
    }
    bool NextInGroup(zq::autopost::ContVarGroup& group) override {
        if (!m_previous)
            throw EZQError(QStringLiteral("TdmKanne::NextInGroup direct call"));
        return m_previous->NextInGroup(group);
    }
    void GetContVar(ContInpVar& var) override {
        if (!m_previous)
            throw EZQError(QStringLiteral("TdmKanne::GetContVar direct call"));
        m_previous->GetContVar(var);
    }
    double GetTotalsVar(const QString& name, bool& found, void* extra) override {
        // A name in the list counts as found even when its value is undefined or null, and then
        // gives 0.0. The earlier source is therefore not asked, and an empty input can't pick up a
        // value of the same name from elsewhere.
        if (const ContInpVar* v = m_list.Find(name)) {
            found = true;
            return v->IsDefined() && !v->IsNull() ? v->AsDouble() : 0.0;
        }
        return m_previous ? m_previous->GetTotalsVar(name, found, extra) : 0.0;
    }

private:
    const ContInpVarList& m_list;
    TKonteeriVarSource* m_previous;
    TKonteeriVarScope m_scope;
};

// The reason the modal entry window shows for a refused posting; a refused
// row is named as the entry's check names it.
QString refusalText(TdmKanne& kanne, int result) {
    switch (KanneResult(result)) {
    case KanneResult::Unbalanced:
    case KanneResult::NoRows:
    case KanneResult::NoAccount:
    case KanneResult::NoAmount:
        return kanne.GetCheckErrorText(result);
    // Other results have no text of their own here, so the window gets an empty reason.
    default:
        return {};
    }
}

} // namespace

// Returns true when the check has something to report: the expression describes the bad case, so a
// condition that holds is a failure. A blank expression is no check at all. The line added to the
// list carries the caller's prefix for error or warning.
bool TdmKanne::RunInputCheck(const QString& expression, const QString& message, const QString& prefix,
                             QStringList& lines) {
    if (expression.trimmed().isEmpty())
        return false;
    if (!zq::util::EvalCondition(expression, evalCallbacks()))
        return false;
    // A check without a message still counts, with a general text in its place, so it can't fail
    // without the user seeing a line.
    if (message.trimmed().isEmpty()) {
        lines << prefix + _("Puudub veateade");
        return true;
    }
    const ContInpVarList* list = m_checkedList;
    lines << zq::util::ExpandTagTemplate(
        message, QStringLiteral("<#"), QStringLiteral("#>"), [this, list](const QString& name, bool& found) {
            // Tags take their value from the list being checked first and from the engine's
            // special variables after that. An empty input expands to empty text and goes no
            // further.
            if (const ContInpVar* v = list ? list->Find(name) : nullptr) {
                found = true;
                return v->IsDefined() && !v->IsNull() ? v->AsString() : QString();
            }
            return GetSpecialVar(name, found, this);
        });
    return true;
}

void TdmKanne::CheckInputVars(int& errors, int& warnings, QStringList& lines, ContInpVarList& list) {
    errors = warnings = 0;
    lines.clear();
    const QString errorPrefix = _("VIGA:") + u' ';
    ListVariablesInScope scope(*this, list);
    const ContInpVarList* previousList = m_checkedList;
    m_checkedList = &list;
    try {
        // Hidden variables are computed in a pass of their own, before any check runs, because a
        // check may refer to a hidden value that stands later in the list. Type 0 is evaluated as
        // a string.
        for (int i = 0; i < list.Count(); ++i) {
            ContInpVar& var = *list.Get(i);
            if (var.Hidden)
                var.Assign(EvalExpression(var.DefaultValue,
                                          var.DataType == 0 ? int(VarData::String) : var.DataType));
        }
        for (int i = 0; i < list.Count(); ++i) {
            const ContInpVar& var = *list.Get(i);
            // Both checks run for each variable, so one input can give an error and a warning at
            // once: errors 1, warnings 1 and two lines.
            if (RunInputCheck(var.CheckExpression, var.CheckFailedMess, errorPrefix, lines))
                ++errors;
            if (RunInputCheck(var.WarnExpression, var.WarnMess, _("HOIATUS:") + u' ', lines))
                ++warnings;
        }
        // The period lock reads the engine's own header variables, so it says nothing about
        // another list and is skipped for one. A closed period arrives as an exception and becomes
        // an error line below.
        if (&list == m_headerVars.get())
            checkHeaderPeriodLock();
    } catch (const zq::util::TEvalExpError& e) {
        // An exception ends the remaining checks, but the lines gathered before it stay, and it
        // counts as one more error. The caller thus gets a result to show instead of a failure.
        lines << errorPrefix + zq::util::GetEvalErrorMessage(e);
        ++errors;
    } catch (const EZQError& e) {
        lines << errorPrefix + e.message();
        ++errors;
    } catch (const std::exception& e) {
        lines << errorPrefix + QString::fromUtf8(e.what());
        ++errors;
    }
    // The earlier list goes back, so a check started inside another one leaves the outer check's
    // tags working.
    m_checkedList = previousList;
}

void TdmKanne::checkHeaderPeriodLock() {
    const zq::autopost::ContDesc* desc = LoadedContDesc();
    if (!desc || !m_headerVars)
        return;
    auto dateOf = [this](const QString& name) {
        const ContInpVar* v = name.trimmed().isEmpty() ? nullptr : m_headerVars->Find(name.trimmed());
        return v && v->IsDefined() && !v->IsNull() ? v->AsDateTime().date() : QDate();
    };
    // Without a posting date variable in the header nothing is checked. With one, a valid posting
    // date is checked together with the document date; if it is empty, the document date is
    // checked alone, and if both are empty the check passes.
    const ContInpVar* kande = m_headerVars->Find(desc->Header.KandeKuupVar.trimmed());
    if (!kande)
        return;
    const QDate kandeKuup = dateOf(desc->Header.KandeKuupVar);
    const QDate dokKuup = dateOf(desc->Header.DokKuupVar);
    if (kandeKuup.isValid())
        dmZQMainData().periodLocks().CheckFinPeriodOpen(kandeKuup, dokKuup);
    else if (dokKuup.isValid())
        dmZQMainData().periodLocks().CheckFinPeriodOpen(dokKuup);
}

// Values the header variables before the posting run, so that a closed period is found before any
// row is made. When a group is already current and no preparation is waiting, a run is under way:
// its variables are left alone and only the lock is checked.
void TdmKanne::PrepareHeaderVars() {
    zq::autopost::ContDesc* desc = LoadedContDesc();
    if (!desc)
        return;
    bool builtHere = false;
    try {
        // A preparation no run took (its document failed before) is made
        // again for this document.
        if (!m_currentGroup || m_headerPrepared) {
            ContVarGroup* group = desc->FindContVarGroup(kHeaderGroup);
            if (!group)
                throw EZQError(_("Puudub konteeringu põhigrupp"));
            trKanne().ensureStarted();
            BeginPostingRun();
            m_headerGroup = group;
            m_currentGroup = group;
            builtHere = true;
            RebuildContVars(*group, m_headerVars);
            try {
                GetContVarValues(*m_headerVars);
            } catch (const zq::util::TEvalExpError& e) {
                throw EZQError(zq::util::GetEvalErrorMessage(e));
            }
            m_headerPrepared = true;
        }
        checkHeaderPeriodLock();
    } catch (...) {
        // Only a state built by this call is taken down. Variables that belong to a run already
        // under way must survive the error.
        if (builtHere) {
            m_currentGroup = nullptr;
            m_headerGroup = nullptr;
            m_headerVars.reset();
            m_headerPrepared = false;
        }
        throw;
    }
}

void TdmKanne::FillInputDefaults(TContInputDialog& dialog, ContInpVarList& list) {
    for (const int i : dialog.EditPositions()) {
        ContInpVar* var = list.Get(i);
        dialog.SetEditText(i, var->DefaultValue);
    }
}

// Each pass of the outer loop makes one entry. Without a user interface, or when the transaction
// type can't be loaded, it returns before anything is created.
void TdmKanne::MakeKanneInteractive(const QString& tehLiikKood, bool& freeModule) {
    if (!InteractiveUi)
        return;
    TKanneInteractiveUi& ui = *InteractiveUi;
    ForgetContDesc();
    if (!LoadTehLiik(tehLiikKood))
        return;
    std::unique_ptr<TContInputDialog> dialog;
    // Both the normal and the failing exit go through here. The dialog is closed before the
    // interface is told that the run is over.
    auto endRun = [&] {
        m_currentGroup = nullptr;
        m_headerGroup = nullptr;
        m_headerPrepared = false;
        IsPosting = false;
        dialog.reset();
        ui.EndInteractiveRun();
    };
    // The entry of this repetition while it is being made: a failure cancels
    // it, so that no half-generated entry stays behind.
    bool entryOpen = false;
    try {
        BeginPostingRun();
        m_konteeriTotals.resetAll();
        zq::autopost::ContDesc& desc = *LoadedContDesc();
        ContVarGroup* group = desc.FindContVarGroup(kHeaderGroup);
        if (!group)
            throw EZQError(_("Puudub konteeringu põhigrupp"));
        m_headerGroup = group;
        m_currentGroup = group;
        RebuildContVars(*group, m_headerVars);
        // One dialog serves all repetitions and was created on this very list, so the list must
        // not be rebuilt inside the loop.
        dialog = ui.CreateInputDialog(*m_headerVars, trKanne());
        dialog->SetCaption(LoadedContDescName());
        bool again = true;
        while (again) {
            if (NewKanne(0) <= 0)
                throw EZQError(LastErrorText());
            entryOpen = true;
            FillInputDefaults(*dialog, *m_headerVars);
            int r = dialog->Execute(0, quKandeHead().value(QStringLiteral("KANDE_NR")).toInt());
            if (r == int(TContInputResult::Finish)) {
                // Cleared before the cancel, so that a cancel that throws isn't tried a second
                // time by the handler below.
                entryOpen = false;
                CancelKanne(true);
                break;
            }
            // Only the first answer decides whether another entry follows; answers given after a
            // failed check don't change it.
            again = r != int(TContInputResult::SaveAndFinish) && r != int(TContInputResult::Show);
            bool generate = false;
            for (;;) {
                int errors = 0, warnings = 0;
                QStringList lines;
                // Runs again after every correction. No findings generate the entry, warnings
                // alone need the user's consent, and errors always lead back to the dialog. Mode 1
                // reopens it after declined warnings, mode 3 after errors.
                CheckInputVars(errors, warnings, lines, *m_headerVars);
                int mode = 0;
                if (errors == 0 && warnings == 0) {
                    generate = true;
                } else if (errors == 0) {
                    if (zq::util::getUserDialogs().askYesNo(lines.join(u'\n'),
                                                            _("Hoiatused.") + u' ' +
                                                                _("Kas teeme kande selliste andmetega?")))
                        generate = true;
                    else
                        mode = 1;
                } else {
                    mode = 3;
                }
                if (generate)
                    break;
                ui.ShowCheckMessages(lines);
                r = dialog->Execute(mode, 0);
                ui.HideCheckMessages();
                if (r == int(TContInputResult::Finish))
                    break;
            }
            if (!generate) {
                // "Loobu": this entry is not made; the empty new entry goes,
                // so that no unfinished entry stays behind.
                entryOpen = false;
                CancelKanne(true);
                continue;
            }
            // Must be set before FillKandeHead, which writes it into the head's PARITOLU field.
            ParitoluKood = 31;
            m_konteeriTotals.resetAll();
            try {
                FillKandeHead();
                // Only the rows of the header group are made; other groups of the description have
                // no part in a typical entry.
                MakeGroupRows(*group);
            } catch (const zq::util::TEvalExpError& e) {
                throw EZQError(zq::util::GetEvalErrorMessage(e));
            }
            if (r == int(TContInputResult::Show)) {
                // The entry stays open and unposted for the entry window, so it no longer counts
                // as one to cancel. The caller's freeModule goes false because this module lives
                // on behind that window.
                entryOpen = false;
                freeModule = false;
                IsPosting = false;
                ui.ShowInKanneWindow(*this);
                break;
            }
            const int posted = PostKanne(true);
            // Cleared only after posting has returned: an exception from it still cancels the
            // entry, while a refusal (a result other than 0) keeps it for the modal window.
            entryOpen = false;
            if (posted != 0)
                ui.ShowModalKanne(*this, refusalText(*this, posted));
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // A failure outside an open entry, or after the entry has left the editable states, must
        // not cancel anything.
        if (entryOpen && editableState(GetState())) {
            try {
                CancelKanne(true);
            } catch (...) {
                // The run's own error is the one the user must see.
            }
        }
        try {
            endRun();
        } catch (...) {
        }
        try {
            // Rethrown only to turn an evaluation error into a readable EZQError; other exceptions
            // leave unchanged.
            std::rethrow_exception(failure);
        } catch (const zq::util::TEvalExpError& e) {
            throw EZQError(zq::util::GetEvalErrorMessage(e));
        }
    }
    endRun();
}

} // namespace zq::journal
