#pragma once

#include "core/util/vardata.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zq::autopost {

// What the posting-language functions ask of the journal-entry engine that
// evaluates them. The engine answers from its document, its input variables,
// its expression evaluator and the main data modules; the functions only
// compute.
class PostingFunctionHost {
public:
    virtual ~PostingFunctionHost();

    // --- how an argument text finds its value ---
    // True while a posting run (or the typical-entry posting) runs: only then
    // do input variables and special variables answer arguments.
    virtual bool IsPosting() const = 0;
    // A node of the document's formula graph of that name.
    virtual bool FindFormulaNode(const QString& name, zq::util::VarData& value);
    // The input variable of that name (the current group's, then the header's).
    virtual bool FindInputVariable(const QString& name, zq::util::VarData& value) = 0;
    // A tag or header variable of that name, as text.
    virtual bool FindSpecialVar(const QString& name, QString& value) = 0;
    // Whether the company keeps leasing contracts, and the schedule currency
    // of the contract in the input variable LEPING_ID.
    virtual bool HasLeasingModule();
    virtual QString LeasingScheduleCurrency();
    // The engine's expression evaluation (type 2: a real).
    virtual zq::util::VarData EvalExpression(const QString& text, int type) = 0;

    // --- dates and currencies ---
    // The date itself, else the entry date, else today.
    virtual QDate GetDateOrToday(const QDate& date) = 0;
    virtual QString GetPohiVal(const QDate& date) = 0;
    virtual QString GetAsendusVal(const QString& valKood, const QDate& date) = 0;
    // The rate from one currency to the other (empty: the base currency) on
    // the date; 0 or less when there is none.
    virtual double GetKurss(const QString& fromVal, const QString& toVal, const QDate& date) = 0;
    virtual double GetValPrec(const QString& valKood) = 0;
    // The date up to which the sub-ledger of the kind (1 purchase, 2 sales)
    // is confirmed; a null date when the company keeps no sub-ledger.
    virtual QDate GetResKorrasKuni(int resOpt) = 0;
    // A typed date cleaned as a date filter and read; a null date when it is
    // no date.
    virtual QDate StrToDate(const QString& text) = 0;

    // --- the document's items ---
    // The item group being posted (empty outside the item groups).
    virtual QString PostedGroupName() = 0;
    virtual bool FirstInGroup(const QString& group) = 0;
    virtual bool NextInGroup(const QString& group) = 0;
    // The current item's value of the input variable of that name; false
    // when the document does not know it.
    virtual bool DetailValue(const QString& name, zq::util::VarData& value) = 0;
};

// Evaluates one "$NAME(a1; ...; a10)" call into a value of the requested
// type (VarData type codes). A name outside the library gives a result
// without a value; a name of a family this program cannot compute yet (item,
// tax, price, stock, partner, reference and balance functions) raises
// "Konteerimisfunktsiooni $NAME ei saa veel kasutada". A call without its
// closing parenthesis raises "Cannot calculate function '<call>'", an
// argument that is no literal, variable, nested call or expression
// "Tundmatu muutuja: <argument>".
zq::util::VarData EvalFunction(PostingFunctionHost& host, const QString& callText, int type);

// Every function name of the posting language, in the order the names are
// compared.
const QStringList& postingFunctionNames();

// Whether this program computes the function (the date, currency, text and
// logic families).
bool isPostingFunctionBuilt(const QString& name);

} // namespace zq::autopost
