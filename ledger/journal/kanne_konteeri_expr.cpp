/*
 * Turns a posting expression into a typed value by routing its text one of three ways: a function
 * call, a tag template or a formula. The tag and formula paths look names up in the module,
 * through GetSpecialVar for text and GetTotalsVar for numbers, while calls go to a function host
 * that asks the same module again, so one evaluation can nest inside another. The IsPosting flag
 * is shared by both lookups: the names of a run are answered only while it is set. A document's
 * formula graph takes part twice, as a source of names and, through its own host, as a caller of
 * EvalExpression.
 */
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/tags.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_exprnames.h"
#include "ledger/maindata/zqmaindata.h"

// The posting language as the engine answers it: text expressions with
// "<#name#>" tags, arithmetic and conditions through the formula evaluator,
// and the names behind both (special variables, running totals, input
// variables and their properties).

using zq::autopost::ContInpVar;
using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::journal {

namespace {

const QString kTagStart = QStringLiteral("<#");
const QString kTagEnd = QStringLiteral("#>");

// A number written between apostrophes, with blanks or thousand separators
// inside: "'1 000,50'".
bool quotedNumber(const QString& name, double& value) {
    // The length test keeps a lone apostrophe, which both starts and ends with one, from passing
    // as a quoted number.
    if (name.size() < 2 || !name.startsWith(u'\'') || !name.endsWith(u'\''))
        return false;
    QString t = name.mid(1, name.size() - 2);
    t.remove(u'\'').remove(u' ').remove(QChar(0xA0));
    const int comma = t.lastIndexOf(u','), point = t.lastIndexOf(u'.');
    // With both separators present, '1.234,50' has its comma last, so the points go and 1234.50
    // results; '1,234.50' loses its commas and gives the same.
    if (comma >= 0 && point >= 0) {
        // The later of the two is the decimal separator.
        t.remove(comma < point ? u',' : u'.');
    }
    // A single kind of separator is taken as the decimal one: '1,5' gives 1.5 and '1,234' gives
    // 1.234, not a thousand. Repeated ones, as in '1,234,567', leave two points or more, the
    // conversion fails and the name is not a number.
    t.replace(u',', u'.');
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

} // namespace

double TdmKanne::EvalResolver::variable(const QString& name, bool& found) const {
    return m_kanne.GetTotalsVar(name, found, &m_kanne);
}

double TdmKanne::EvalResolver::function(const QString& name, std::span<const double> args,
                                        bool& handled) const {
    return m_kanne.GetFunctionValue(name, args.data(), int(args.size()), handled);
}

bool TdmKanne::EvalResolver::boolVariable(const QString& name, bool& found) const {
    return m_kanne.GetBoolVar(name, found);
}

// An undefined result is handed back as it is, so the evaluator can tell it from a value. A null
// one becomes 0, which lets arithmetic go on with it.
VarData TdmKanne::EvalResolver::dollar(const QString& call) const {
    const VarData v = m_kanne.EvalFunction(call, VarData::Double);
    if (!v.IsDefined())
        return v;
    VarData real(VarData::Double);
    real.SetAsDouble(v.IsNull() ? 0.0 : v.GetAsDouble());
    return real;
}

// Row conditions are parsed with both special characters of the syntax set to the null character,
// unlike the formulas of EvalExpression, which keep the evaluator's defaults.
bool TdmKanne::evalRowCondition(const QString& text) {
    zq::util::EvalSyntax syntax;
    syntax.conditionalChar = QChar();
    syntax.alternativeChar = QChar();
    return zq::util::EvalCondition(text, evalCallbacks(), syntax);
}

QString TdmKanne::expandTags(const QString& text) {
    return zq::util::ExpandTagTemplate(text, kTagStart, kTagEnd, [this](const QString& name, bool& found) {
        return GetSpecialVar(name, found, this);
    });
}

// A leading "$" makes the whole text one function call, except for type Double. There it goes to
// the evaluator, which comes back through EvalResolver::dollar for the call, so a call can be one
// operand of a larger formula.
VarData TdmKanne::EvalExpression(const QString& text, int type) {
    VarData result(type);
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed.startsWith(u'$') && type != VarData::Double) {
        result.Assign(EvalFunction(trimmed, type));
        return result;
    }
    // The untrimmed text is expanded here, so blanks around a template stay in the result.
    if (type == VarData::String) {
        result.SetAsString(expandTags(text));
        return result;
    }
    // Blank text counts as 0 rather than null for every type but String. The result is computed as
    // a double first and then assigned to the requested type.
    const double value = trimmed.isEmpty() ? 0.0 : zq::util::EvalExpression(text, evalCallbacks());
    VarData number(VarData::Double);
    number.SetAsDouble(value);
    result.Assign(number);
    return result;
}

VarData TdmKanne::EvalFunction(const QString& callText, int type) {
    return zq::autopost::EvalFunction(FunctionHost(), callText, type);
}

// Created on first use and kept, since the host holds state between calls, such as its prepared
// stock statements. It refers back to this module and must not be used after it is gone.
zq::autopost::PostingFunctionHost& TdmKanne::FunctionHost() {
    if (!m_functionHost)
        m_functionHost = std::make_shared<TKanneFunctionHost>(*this);
    return *m_functionHost;
}

double TdmKanne::GetFunctionValue(const QString&, const double*, int, bool& found) {
    found = false;
    return 0;
}

bool TdmKanne::GetBoolVar(const QString&, bool& found) {
    found = false;
    return false;
}

zq::db::DataSet* TdmKanne::GetDataSetByName(const QString&) {
    return nullptr;
}

// The first source that knows the name wins: the run's own names while posting, then the
// document's formula graph, then the ALUSDOKUMENT prefix. A graph node without a value is still
// found, as empty text.
QString TdmKanne::GetSpecialVar(const QString& name, bool& found, void* extra) {
    found = false;
    if (IsPosting) {
        const QString value = m_exprNames->RunTextName(name, found, extra);
        if (found)
            return value;
    }
    if (const zq::util::DepBase* node = m_docForm ? m_docForm->FindNode(name) : nullptr) {
        found = true;
        return node->HasValue() ? node->GetAsString() : QString();
    }
    const QStringList parts = name.split(u'.');
    // Only the part after the first point names the field; further parts are ignored. The prefix
    // alone settles that the name is found, so an unknown field reads as empty text.
    if (parts.size() > 1 && parts.first() == QLatin1String("ALUSDOKUMENT")) {
        found = true;
        const zq::db::Field* f = m_exprNames->AlusdokField(parts.at(1));
        return f ? f->asString() : QString();
    }
    return {};
}

zq::db::Field* TdmKanne::GetAlusdokIdField() {
    return nullptr;
}

zq::db::Field* TdmKanne::GetAlusdokKlassField() {
    return nullptr;
}

void TdmKanne::SetDocForm(std::shared_ptr<zq::util::DepContainer> graph) {
    // Letting go first means that an old graph with no other owner is destroyed while m_docForm is
    // empty. The parameter holds its own share, so setting the same graph again is harmless.
    m_docForm.reset();
    m_docForm = std::move(graph);
}

void TdmKanne::RecalcDocForm() {
    if (m_docForm)
        m_docForm->CalcAll(false);
}

zq::util::IDocDepHost& TdmKanne::DocDepHost() {
    if (!m_docDepHost)
        m_docDepHost = std::make_shared<TKanneDocDepHost>(*this);
    return *m_docDepHost;
}

std::optional<VarData> TKanneDocDepHost::evaluateFormula(const zq::util::DepCalculated& node, bool) {
    const QString formula = node.GetFormula().trimmed();
    // The test looks only at the first six letters, in any case, and the exception stops the
    // calculation before the evaluator sees the text.
    if (formula.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        throw EZQError(_("Vormi välja %1 valemit SELECT-lausega ei saa kandel arvutada").arg(node.GetName()));
    // A node with no declared type is evaluated as text, so its formula is expanded as a tag
    // template and not calculated.
    const int type = node.GetType() == VarData::Undefined ? int(VarData::String) : node.GetType();
    return m_kanne.EvalExpression(formula, type);
}

bool TKanneDocDepHost::isHeadPosting() const {
    return m_kanne.IsPosting;
}

bool TKanneDocDepHost::UsesSummaMuutuja(const QStringList& names, const QString& changedField) const {
    for (const QString& n : names)
        if (m_kanne.UsesSummaMuutuja(n, changedField))
            return true;
    return false;
}

std::array<TKonteeriTotal, 11> KonteeriTotalsByName(const TKonteeriTotals& t, double refLookupSum) {
    // The names are string literals, so the returned array stays valid on its own; the values are
    // a snapshot and do not follow later changes of the totals.
    return {{
        {"$Y$_TOTAL_D", t.totalD},
        {"$Y$_TOTAL_K", t.totalK},
        {"$Y$_CURRENT_D", t.currentD},
        {"$Y$_CURRENT_K", t.currentK},
        {"$Y$_CURRENT_D_VAL", t.currentDVal},
        {"$Y$_CURRENT_K_VAL", t.currentKVal},
        {"$Y$_GROUP_D", t.groupD},
        {"$Y$_GROUP_K", t.groupK},
        {"$Y$_GROUP_D_VAL", t.groupDVal},
        {"$Y$_GROUP_K_VAL", t.groupKVal},
        {"$Y$_REF_LOOKUP_SUM", refLookupSum},
    }};
}

std::optional<double> FindKonteeriTotal(const TKonteeriTotals& totals, double refLookupSum,
                                        const QString& name) {
    for (const TKonteeriTotal& total : KonteeriTotalsByName(totals, refLookupSum))
        if (name == QLatin1String(total.name))
            return total.value;
    return std::nullopt;
}

// Order decides when a name exists in several places: the attached variable source, a quoted
// number, the ALUSDOKUMENT fields, and during a run the totals, the input variables and last the
// formula graph. Outside a run the totals and input variables are skipped.
double TdmKanne::GetTotalsVar(const QString& name, bool& found, void* extra) {
    found = false;
    if (m_varSource) {
        const double v = m_varSource->GetTotalsVar(name, found, extra);
        if (found)
            return v;
    }
    double quoted = 0;
    if (quotedNumber(name, quoted)) {
        found = true;
        return quoted;
    }
    found = false;
    const QStringList parts = name.split(u'.');
    if (parts.size() > 1 && parts.first() == QLatin1String("ALUSDOKUMENT")) {
        found = true;
        const zq::db::Field* f = m_exprNames->AlusdokField(parts.at(1));
        if (!f || f->isNull())
            return 0.0;
        return f->isNumeric() ? f->asFloat() : f->value().toDouble();
    }
    if (!IsPosting)
        return m_exprNames->FormulaNodeNumber(name, found);
    found = true;
    if (const std::optional<double> total = FindKonteeriTotal(m_konteeriTotals, RefLookupSum, name))
        return *total;
    // An input variable without a value answers 0 and counts as found, so a formula node of the
    // same name is not consulted.
    if (const ContInpVar* v = FindContVar(name)) {
        if (!v->IsDefined() || v->IsNull())
            return 0;
        return v->AsDouble();
    }
    return m_exprNames->FormulaNodeNumber(name, found);
}

// --- the function library's questions ---------------------------------------------

bool TKanneFunctionHost::IsPosting() const {
    return m_kanne.IsPosting;
}

// Succeeds whenever the variable exists, even if its value is undefined, whereas DetailValue
// reports an undefined value as not found.
bool TKanneFunctionHost::FindInputVariable(const QString& name, VarData& value) {
    const ContInpVar* v = m_kanne.FindContVar(name);
    if (!v)
        return false;
    value = v->Value;
    return true;
}

bool TKanneFunctionHost::FindSpecialVar(const QString& name, QString& value) {
    bool found = false;
    value = m_kanne.GetSpecialVar(name, found, &m_kanne);
    return found;
}

VarData TKanneFunctionHost::EvalExpression(const QString& text, int type) {
    return m_kanne.EvalExpression(text, type);
}

QDate TKanneFunctionHost::GetDateOrToday(const QDate& date) {
    return m_kanne.GetDateOrToday(date);
}

QString TKanneFunctionHost::GetPohiVal(const QDate& date) {
    return m_kanne.GetPohiVal(date);
}

QString TKanneFunctionHost::GetAsendusVal(const QString& valKood, const QDate& date) {
    return zq::maindata::TCurrency::GetAsendusVal(valKood, date);
}

double TKanneFunctionHost::GetKurss(const QString& fromVal, const QString& toVal, const QDate& date) {
    return m_kanne.GetKurss(fromVal, toVal, date).toDouble();
}

double TKanneFunctionHost::GetValPrec(const QString& valKood) {
    return m_kanne.GetYmardusTapsus(valKood).toDouble();
}

// The date up to which the purchase (1) or sales (2) sub-ledger was
// declared in order; none when the company keeps no sub-ledger.
QDate TKanneFunctionHost::GetResKorrasKuni(int resOpt) {
    return m_kanne.dmZQMainData().GetReskKorrasKuni(resOpt).date();
}

// Text that cannot be read as a date gives an invalid QDate, not an error.
QDate TKanneFunctionHost::StrToDate(const QString& text) {
    return zq::util::TryParseDateText(m_kanne.dmZQMainData().NormalizeDateText(text)).value_or(QDate());
}

// The header group and no current group look the same to the caller: both give an empty name.
QString TKanneFunctionHost::PostedGroupName() {
    const zq::autopost::ContVarGroup* g = m_kanne.CurrentGroup();
    return g && g->Name != QLatin1String("HEADER_GROUP") ? g->Name : QString();
}

// Without a loaded description, or with a group name it does not have, the answer is false, the
// same as for NextInGroup, so a loop over such a group does not run.
bool TKanneFunctionHost::FirstInGroup(const QString& group) {
    zq::autopost::ContVarGroup* g =
        m_kanne.LoadedContDesc() ? m_kanne.LoadedContDesc()->FindContVarGroup(group) : nullptr;
    return g && m_kanne.FirstInGroup(*g);
}

bool TKanneFunctionHost::NextInGroup(const QString& group) {
    zq::autopost::ContVarGroup* g =
        m_kanne.LoadedContDesc() ? m_kanne.LoadedContDesc()->FindContVarGroup(group) : nullptr;
    return g && m_kanne.NextInGroup(*g);
}

bool TKanneFunctionHost::FindFormulaNode(const QString& name, VarData& value) {
    const zq::util::DepBase* node = m_kanne.DocForm() ? m_kanne.DocForm()->FindNode(name) : nullptr;
    if (!node)
        return false;
    // Only a DepVar hands over its value with its type; any other node is passed on as text.
    if (const auto* var = dynamic_cast<const zq::util::DepVar*>(node))
        value = var->Value();
    else
        value.SetAsString(node->GetAsString());
    return true;
}

bool TKanneFunctionHost::DetailValue(const QString& name, VarData& value) {
    // The probe carries just the name; GetContVar fills it in, and a probe left undefined means
    // nothing answered to that name.
    ContInpVar probe(name);
    m_kanne.GetContVar(probe);
    if (!probe.IsDefined())
        return false;
    value = probe.Value;
    return true;
}

} // namespace zq::journal
