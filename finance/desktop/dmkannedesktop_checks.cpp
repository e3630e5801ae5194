/*
 * Runs a variable list's checks through the engine's expression evaluator. CheckInpVars puts the
 * list in front of the engine's own variables, computes the hidden variables, and then hands each
 * variable's two conditions to RunInputCheck, which adds at most one message for each. An
 * evaluation error ends the run and counts as one more error, while the messages gathered so far
 * are kept.
 */
#include "finance/desktop/dmkannedesktop.h"

#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/tags.h"
#include "core/util/translation.h"

// The input checks of a variable list that a plug-in (or anyone other than
// the engine's own header run) filled: its computed variables first, then
// every variable's mandatory and warning conditions in the posting language,
// with the list's own values visible to the conditions and the messages.

using namespace zq::util;
using zq::autopost::ContInpVar;
using zq::journal::ContInpVarList;

namespace zq::finance {

namespace {

// While it lives, the engine's variable look-up sees the list's values
// before its own.
class ListVariablesInScope {
public:
    // The list is held by reference and must outlive this object. The earlier look-up is moved
    // into m_previous, and a copy of it goes into the new one as the fallback.
    ListVariablesInScope(TdmKanneDesktop& k, const ContInpVarList& list)
        : m_k(k)
        , m_previous(std::move(k.OnGetTotalsVar)) {
        m_k.OnGetTotalsVar = [&list, previous = m_previous](const QString& name, bool& found, void* extra) {
            if (const ContInpVar* v = list.Find(name)) {
                found = true;
                // A variable that is undefined or null counts as found with the value 0, so the
                // earlier look-up is not asked for it.
                return v->IsDefined() && !v->IsNull() ? v->AsDouble() : 0.0;
            }
            return previous ? previous(name, found, extra) : 0.0;
        };
    }
    // Restoring in the destructor also covers leaving by an exception.
    ~ListVariablesInScope() { m_k.OnGetTotalsVar = std::move(m_previous); }

private:
    TdmKanneDesktop& m_k;
    std::function<double(const QString&, bool&, void*)> m_previous;
};

} // namespace

// The condition describes the fault: true means that the check failed and a message was added. An
// empty condition never fails.
bool TdmKanneDesktop::RunInputCheck(const ContInpVarList& list, const QString& expression,
                                    const QString& message, const QString& prefix, QStringList& messages) {
    if (expression.trimmed().isEmpty())
        return false;
    if (!EvalCondition(expression, evalCallbacks()))
        return false;
    // A failed check without a text of its own is still reported, with a general message.
    if (message.trimmed().isEmpty()) {
        messages << prefix + _("Puudub veateade");
        return true;
    }
    messages << ExpandTagTemplate(message, QStringLiteral("<#"), QStringLiteral("#>"),
                                  [this, &list](const QString& name, bool& found) {
                                      // The list's values come before the special variables. A
                                      // null value leaves the tag's place empty here, whereas a
                                      // condition sees it as 0.
                                      if (const ContInpVar* v = list.Find(name)) {
                                          found = true;
                                          return v->IsDefined() && !v->IsNull() ? v->AsString() : QString();
                                      }
                                      return GetSpecialVar(name, found, this);
                                  });
    return true;
}

void TdmKanneDesktop::CheckInpVars(ContInpVarList& list, int& errors, int& warnings, QStringList& messages) {
    errors = warnings = 0;
    messages.clear();
    const QString errorPrefix = _("VIGA:") + u' ';
    ListVariablesInScope scope(*this, list);
    try {
        // Hidden variables are computed in list order, so a later one can use the result of an
        // earlier one. Data type 0 is computed as a string.
        for (int i = 0; i < list.Count(); ++i) {
            ContInpVar& var = *list.Get(i);
            if (var.Hidden)
                var.Assign(EvalExpression(var.DefaultValue,
                                          var.DataType == 0 ? int(VarData::String) : var.DataType));
        }
        // This pass waits until every hidden variable has its value, since any condition may refer
        // to any variable. One variable can add both an error and a warning.
        for (int i = 0; i < list.Count(); ++i) {
            const ContInpVar& var = *list.Get(i);
            if (RunInputCheck(list, var.CheckExpression, var.CheckFailedMess, errorPrefix, messages))
                ++errors;
            if (RunInputCheck(list, var.WarnExpression, var.WarnMess, _("HOIATUS:") + u' ', messages))
                ++warnings;
        }
    } catch (const TEvalExpError& e) {
        messages << errorPrefix + GetEvalErrorMessage(e);
        ++errors;
    } catch (const EZQError& e) {
        messages << errorPrefix + e.message();
        ++errors;
    }
}

} // namespace zq::finance
