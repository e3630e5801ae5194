#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/tags.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_lookup.h"

#include <QLocale>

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

QString decimalText(int value) {
    return value > 0 ? QString::number(value) : QString();
}

// "#,##0.00": thousands grouped with a comma, two decimals with a point.
QString totalsText(double value) {
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

// A number written between apostrophes, with blanks or thousand separators
// inside: "'1 000,50'".
bool quotedNumber(const QString& name, double& value) {
    if (name.size() < 2 || !name.startsWith(u'\'') || !name.endsWith(u'\''))
        return false;
    QString t = name.mid(1, name.size() - 2);
    t.remove(u'\'').remove(u' ').remove(QChar(0xA0));
    const int comma = t.lastIndexOf(u','), point = t.lastIndexOf(u'.');
    if (comma >= 0 && point >= 0) {
        // The later of the two is the decimal separator.
        t.remove(comma < point ? u',' : u'.');
    }
    t.replace(u',', u'.');
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

// The schedule or invoice currency of the row's leasing contract.
QString leasingCurrency(TdmKanne& kanne, const QString& name) {
    const QString shown = QLatin1Char('$') + name.mid(4);
    if (!kanne.dmZQMainData().Flags().KasutaLiisingut)
        throw EZQError(
            QStringLiteral("Muutujat %1 tohib kasutada ainult liisingumooduli konteeringutes").arg(shown));
    const int lepingId = kanne.GetRowLepingId();
    if (lepingId <= 0)
        throw EZQError(QStringLiteral("Muutuja %1 kasutamine määramata lepinguga").arg(shown));
    return name == QLatin1String("$Y$_LEP_VAL") ? kanne.Lookups().GetLepGraafVal(lepingId)
                                                : kanne.Lookups().GetLepArveVal(lepingId);
}

bool isDateProperty(const QString& lower) {
    static const QStringList kFormats = {QStringLiteral("d"),  QStringLiteral("dd"), QStringLiteral("m"),
                                         QStringLiteral("mm"), QStringLiteral("yy"), QStringLiteral("yyyy")};
    return kFormats.contains(lower);
}

} // namespace

zq::util::EvalCallbacks TdmKanne::evalCallbacks() {
    zq::util::EvalCallbacks cb;
    cb.variable = [this](const QString& name, bool& found) { return GetTotalsVar(name, found, this); };
    cb.function = [this](const QString& name, std::span<const double> args, bool& handled) {
        return GetFunctionValue(name, args.data(), int(args.size()), handled);
    };
    cb.boolVariable = [this](const QString& name, bool& found) { return GetBoolVar(name, found); };
    cb.dollar = [this](const QString& call) {
        const VarData v = EvalFunction(call, VarData::Double);
        if (!v.IsDefined())
            return v;
        VarData real(VarData::Double);
        real.SetAsDouble(v.IsNull() ? 0.0 : v.GetAsDouble());
        return real;
    };
    return cb;
}

namespace {

// The unquoted number literals of a condition: the tokens outside quotes
// that begin with a digit (names begin with a letter, "_" or "$").
QStringList numberTokens(const QString& text) {
    QStringList tokens;
    QString current;
    QChar quote;
    auto flush = [&] {
        if (!current.isEmpty() && current.front().isDigit())
            tokens << current;
        current.clear();
    };
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            flush();
            quote = c;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$') {
            current += c;
        } else {
            flush();
        }
    }
    flush();
    return tokens;
}

} // namespace

// A stored description is outside input: before a run writes anything, every
// row condition's number literals must pass the criteria converter's number
// check (the one that keeps a stored criterion from changing a statement), so
// that a damaged or hostile condition stops the run by name instead of being
// read some other way.
void TdmKanne::checkRowConditions(const zq::autopost::ContDesc& desc) {
    for (int g = 0; g < desc.Groups.Count(); ++g) {
        const zq::autopost::ContVarGroup& group = *desc.Groups.Get(g);
        for (int r = 0; r < group.Rows.Count(); ++r) {
            const zq::autopost::TRowDesc& row = *group.Rows.Get(r);
            for (const QString* condition : {&row.UseCond, &row.RepeatCond}) {
                for (const QString& token : numberTokens(*condition)) {
                    try {
                        zq::util::FilterExprToSql(token, QStringLiteral("X"), zq::util::fvkNone);
                    } catch (const EZQError&) {
                        throw EZQError(
                            QStringLiteral("Konteering: ") + desc.Name.trimmed() +
                            QStringLiteral("\nRida: ") + row.ReaNimi.trimmed() + QLatin1Char('\n') +
                            _("Lubamatu tingimus \"%1\": '%2' ei ole arv").arg(condition->trimmed(), token));
                    }
                }
            }
        }
    }
}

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

VarData TdmKanne::EvalExpression(const QString& text, int type) {
    VarData result(type);
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty() && trimmed.startsWith(u'$') && type != VarData::Double) {
        result.Assign(EvalFunction(trimmed, type));
        return result;
    }
    if (type == VarData::String) {
        result.SetAsString(expandTags(text));
        return result;
    }
    const double value = trimmed.isEmpty() ? 0.0 : zq::util::EvalExpression(text, evalCallbacks());
    VarData number(VarData::Double);
    number.SetAsDouble(value);
    result.Assign(number);
    return result;
}

VarData TdmKanne::EvalFunction(const QString& callText, int type) {
    return zq::autopost::EvalFunction(FunctionHost(), callText, type);
}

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

// The properties of an input variable written as NAME.PROPERTY.
QString TdmKanne::inputVarProperty(ContInpVar& var, const QString& property, bool& found) {
    found = true;
    if (property == QLatin1String("KOOD"))
        return var.AsString();
    if (property == QLatin1String("NIMI"))
        return var.LookupValue.IsDefined() ? var.LookupValue.GetAsString() : QString();
    const QString lower = property.toLower();
    if (isDateProperty(lower) && var.DataType == VarData::Date) {
        const QDate day = var.IsDefined() && !var.IsNull() ? var.AsDateTime().date() : QDate();
        return day.isValid() ? day.toString(QString(lower).replace(u'm', u'M')) : QString();
    }
    if (property != QLatin1String("PART_AK") && property != QLatin1String("PART_NIMI") &&
        property != QLatin1String("KM_VABASTUS_TOEND")) {
        found = false;
        return {};
    }
    const int id = var.IsDefined() && !var.IsNull() ? int(var.AsInt()) : 0;
    if (property == QLatin1String("PART_AK"))
        return id > 0 ? decimalText(zq::ledger::FindPartnerAllkonto(id, trKanne())) : QString();
    if (property == QLatin1String("PART_NIMI")) {
        const PartnerData* p = id > 0 ? Caches().GetPartnerData(id) : nullptr;
        return p ? p->Nimi : QString();
    }
    if (property == QLatin1String("KM_VABASTUS_TOEND")) {
        const PartnerData* p = id > 0 ? Caches().GetPartnerData(id) : nullptr;
        return QString::number(p ? p->KM_VABASTUS_TOEND : 0);
    }
    found = false;
    return {};
}

// The engine's own "$" names of a run: the base currency, the reference
// look-up state and the leasing currencies.
QString TdmKanne::runSpecialName(const QString& name, bool& found) {
    found = true;
    if (name == QLatin1String("$POHI_VAL_KANDE_KUUP"))
        return GetPohiVal({});
    // An input variable named like one of the rest is read instead.
    if (!FindContVar(name)) {
        if (name == QLatin1String("$Y$_REF_LOOKUP_NAME"))
            return RefLookupName;
        if (name == QLatin1String("$Y$_REF_LOOKUP_KONTO_NR"))
            return RefLookupKontoNr;
        if (name == QLatin1String("$Y$_REF_LOOKUP_ALLKONTO_NR"))
            return RefLookupAllkontoNr;
        if (name == QLatin1String("$Y$_REF_LOOKUP_ARVE_ID"))
            return RefLookupArveId;
        if (name == QLatin1String("$Y$_LEP_VAL") || name == QLatin1String("$Y$_LEP_ARVE_VAL"))
            return leasingCurrency(*this, name);
    }
    found = false;
    return {};
}

// The fixed compound names over PART_ID, PART_KOHT_ID, ART_ID and
// RIDA_ART_ID; handled stays false for the names that go on as properties.
QString TdmKanne::fixedCompoundName(const QString& varName, const QString& property, bool& found,
                                    bool& handled) {
    handled = false;
    const bool partner = varName == QLatin1String("PART_ID") && property != QLatin1String("PART_AK") &&
                         property != QLatin1String("KM_VABASTUS_TOEND");
    const bool location = varName == QLatin1String("PART_KOHT_ID") &&
                          (property == QLatin1String("NIMI") || property == QLatin1String("PART_KOHT_NIMI"));
    const bool item = (varName == QLatin1String("ART_ID") || varName == QLatin1String("RIDA_ART_ID")) &&
                      (property == QLatin1String("NIMI") || property == QLatin1String("KULU_KONTO"));
    if (!partner && !location && !item)
        return {};
    handled = true;
    ContInpVar* v = FindContVar(varName);
    if (!v)
        return {};
    const bool hasValue = v->IsDefined() && !v->IsNull() && !v->AsString().trimmed().isEmpty();
    if (item) {
        const ArtData* a = hasValue ? Caches().GetArtData(v->AsString().trimmed()) : nullptr;
        found = a != nullptr;
        if (!a)
            return {};
        return property == QLatin1String("KULU_KONTO") ? a->KULU_KONTO : a->Nimi;
    }
    const int id = hasValue ? int(v->AsInt()) : 0;
    if (location) {
        found = id == 0;
        const ContInpVar* p = FindContVar(QStringLiteral("PART_ID"));
        const int partId = p && p->IsDefined() && !p->IsNull() ? int(p->AsInt()) : 0;
        const PartKohtData* k = id != 0 ? Caches().GetPartKohtData(id, partId) : nullptr;
        found = found || k != nullptr;
        return k ? k->Nimi : QString();
    }
    found = true;
    const PartnerData* p = id > 0 ? Caches().GetPartnerData(id) : nullptr;
    if (!p)
        return {};
    if (property == QLatin1String("PART_NIMI"))
        return p->Nimi;
    if (property == QLatin1String("PART_KOOD"))
        return p->KOOD;
    if (property == QLatin1String("RIIGI_KOOD"))
        return p->RIIGI_KOOD;
    if (property == QLatin1String("PART_G_KOOD"))
        return p->PART_G_KOOD;
    if (property == QLatin1String("PART_SUB_KOOD"))
        return p->PART_SUB_KOOD;
    found = false;
    handled = false;
    return {};
}

QString TdmKanne::companyName(const QString& property, bool& found) {
    const auto& firma = dmZQMainData().Firma();
    found = true;
    if (property == QLatin1String("FIR_KOOD"))
        return firma.FIR_KOOD.trimmed();
    if (property == QLatin1String("FIR_NIMI"))
        return firma.NIMI;
    if (property == QLatin1String("FIR_KOGUNIMI"))
        return firma.FIR_KOGUNIMI;
    if (property == QLatin1String("REGNR"))
        return firma.REGNR;
    found = false;
    return {};
}

// The names a run answers: its own, the compound and property names, the
// input variables, the graph and the totals (formatted).
QString TdmKanne::runTextName(const QString& name, bool& found, void* extra) {
    QString value = runSpecialName(name, found);
    if (found)
        return value;
    if (const int dot = name.indexOf(u'.', 1); dot > 0) {
        const QString varName = name.left(dot), property = name.mid(dot + 1);
        bool handled = false;
        value = fixedCompoundName(varName, property, found, handled);
        if (handled)
            return value;
        if (ContInpVar* v = FindContVar(varName)) {
            if (v->LookupSource != 0 && !v->LookedUp)
                lookUpVariable(*v);
            value = inputVarProperty(*v, property, found);
        } else if (varName == QLatin1String("OMA_FIRMA"))
            value = companyName(property, found);
        if (found)
            return value;
    }
    if (ContInpVar* v = FindContVar(name)) {
        found = true;
        const bool hasValue = v->IsDefined() && !v->IsNull();
        if (hasValue && v->LookupSource != 0 && !v->LookedUp && !v->AsString().trimmed().isEmpty())
            lookUpVariable(*v);
        return hasValue ? v->AsString() : QString();
    }
    if (const zq::util::DepBase* node = m_docForm ? m_docForm->FindNode(name) : nullptr) {
        found = true;
        return node->HasValue() ? node->GetAsString() : QString();
    }
    const double number = GetTotalsVar(name, found, extra);
    return found ? totalsText(number) : QString();
}

// At most once per value (valuing a variable clears LookedUp); a failed
// look-up leaves the variable as it was, to be tried again.
void TdmKanne::lookUpVariable(ContInpVar& var) {
    if (!m_broker)
        return;
    QString name;
    const QString text = var.IsDefined() && !var.IsNull() ? var.AsString() : QString();
    const QString key =
        m_broker->LookupByKind(var.LookupSource, text, var.LookupForced, trKanne(), name).trimmed();
    if (key.isEmpty())
        return;
    var.SetAsString(key);
    var.LookupValue.SetAsString(name.isEmpty() ? key : name);
    var.LookedUp = true;
}

QString TdmKanne::GetSpecialVar(const QString& name, bool& found, void* extra) {
    found = false;
    if (IsPosting) {
        const QString value = runTextName(name, found, extra);
        if (found)
            return value;
    }
    if (const zq::util::DepBase* node = m_docForm ? m_docForm->FindNode(name) : nullptr) {
        found = true;
        return node->HasValue() ? node->GetAsString() : QString();
    }
    const QStringList parts = name.split(u'.');
    if (parts.size() > 1 && parts.first() == QLatin1String("ALUSDOKUMENT")) {
        found = true;
        const zq::db::Field* f = OpenAlusdokAndmed() ? m_quAlusdok->findField(parts.at(1)) : nullptr;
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

// Read again on every call: the base document may change while a document
// based on it is being posted. The id is a bound parameter.
bool TdmKanne::OpenAlusdokAndmed() {
    const zq::db::Field* id = GetAlusdokIdField();
    const zq::db::Field* klass = GetAlusdokKlassField();
    if (!id || !klass || id->isNull() || klass->isNull())
        return false;
    const int kind = klass->asInteger();
    QString sql;
    if (kind == 1)
        sql = QStringLiteral("SELECT * FROM R_DOK WHERE R_DOK_HEAD_ID = :ID");
    else if (kind == 2)
        sql = QStringLiteral("SELECT * FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID");
    else
        return false;
    if (!m_quAlusdok || m_alusdokKlass != kind) {
        m_quAlusdok = std::make_unique<zq::db::QueryDataSet>(trKanne(), sql);
        m_alusdokKlass = kind;
    }
    m_quAlusdok->close();
    m_quAlusdok->setParam(QStringLiteral("ID"), id->asInteger());
    trKanne().ensureStarted();
    try {
        m_quAlusdok->open();
    } catch (const EZQError&) {
        // A company database without that kind of document has no base.
        m_quAlusdok.reset();
        return false;
    }
    return !m_quAlusdok->isEmpty();
}

double TdmKanne::formulaNodeNumber(const QString& name, bool& found) const {
    const zq::util::DepBase* node = m_docForm ? m_docForm->FindNode(name) : nullptr;
    found = node != nullptr;
    return node && node->HasValue() ? node->GetAsDouble() : 0.0;
}

void TdmKanne::SetDocForm(std::shared_ptr<zq::util::DepContainer> graph) {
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
    if (formula.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        throw EZQError(_("Vormi välja %1 valemit SELECT-lausega ei saa kandel arvutada").arg(node.GetName()));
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
        const zq::db::Field* f = OpenAlusdokAndmed() ? m_quAlusdok->findField(parts.at(1)) : nullptr;
        if (!f || f->isNull())
            return 0.0;
        return f->isNumeric() ? f->asFloat() : f->value().toDouble();
    }
    if (!IsPosting)
        return formulaNodeNumber(name, found);
    found = true;
    if (const std::optional<double> total = FindKonteeriTotal(m_konteeriTotals, RefLookupSum, name))
        return *total;
    if (const ContInpVar* v = FindContVar(name)) {
        if (!v->IsDefined() || v->IsNull())
            return 0;
        return v->AsDouble();
    }
    return formulaNodeNumber(name, found);
}

// --- the function library's questions ---------------------------------------------

bool TKanneFunctionHost::IsPosting() const {
    return m_kanne.IsPosting;
}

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
    return zq::maindata::TdmMainData::GetAsendusVal(valKood, date);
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

QDate TKanneFunctionHost::StrToDate(const QString& text) {
    return zq::util::TryParseDateText(m_kanne.dmZQMainData().NormalizeDateText(text)).value_or(QDate());
}

QString TKanneFunctionHost::PostedGroupName() {
    const zq::autopost::ContVarGroup* g = m_kanne.CurrentGroup();
    return g && g->Name != QLatin1String("HEADER_GROUP") ? g->Name : QString();
}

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
    if (const auto* var = dynamic_cast<const zq::util::DepVar*>(node))
        value = var->Value();
    else
        value.SetAsString(node->GetAsString());
    return true;
}

bool TKanneFunctionHost::DetailValue(const QString& name, VarData& value) {
    ContInpVar probe(name);
    m_kanne.GetContVar(probe);
    if (!probe.IsDefined())
        return false;
    value = probe.Value;
    return true;
}

} // namespace zq::journal
