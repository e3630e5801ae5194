/*
 * Builds variables from a stored description or from single settings, and passes the typed getters
 * and setters straight on to the VarData cell Value. The settings are plain copies that nothing
 * here evaluates. Setters touch Value alone, so LookupValue and LookedUp keep their state until
 * Clear. AruParam takes its settings from an AruParamDef and adds the texts for conditions and
 * joins.
 */
#include "ledger/autopost/continpvar.h"

#include "ledger/autopost/contvariabledesc.h"

using namespace zq::util;

namespace zq::autopost {

ContInpVar::ContInpVar() = default;

ContInpVar::ContInpVar(const QString& name)
    : m_name(name) {}

ContInpVar::ContInpVar(const QString& name, int valueType)
    : Value(valueType)
    , m_name(name) {}

// DataType is used twice, as the type of the value cell and as a setting of its own. DefaultValue
// is copied as text only and does not fill the cell.
ContInpVar::ContInpVar(const ContVariableDesc& desc)
    : Value(desc.DataType)
    , VarLabel(desc.VarLabel)
    , BaseDate(desc.BaseDate)
    , CheckExpression(desc.CheckExpression)
    , CheckFailedMess(desc.CheckFailedMess)
    , WarnExpression(desc.WarnExpression)
    , WarnMess(desc.WarnMess)
    , DefaultValue(desc.DefaultValue)
    , DataType(desc.DataType)
    , Required(desc.Required)
    , LookupSource(desc.LookupSource)
    , LookupForced(desc.LookupForced)
    , AkOtsinguKonto(desc.AkOtsinguKonto)
    , Hidden(desc.Hidden)
    , m_name(desc.VarName) {}

// valueType types the cell and dataType is merely stored beside it, so the two may differ here.
// The check, warning and default texts stay empty.
ContInpVar::ContInpVar(const QString& name, int valueType, const QString& caption, qint32 dataType,
                       bool required, const QString& baseDate, qint32 lookupSource, bool lookupForced,
                       qint32 akOtsinguKonto, bool hidden)
    : Value(valueType)
    , VarLabel(caption)
    , BaseDate(baseDate)
    , DataType(dataType)
    , Required(required)
    , LookupSource(lookupSource)
    , LookupForced(lookupForced)
    , AkOtsinguKonto(akOtsinguKonto)
    , Hidden(hidden)
    , m_name(name) {}

ContInpVar::~ContInpVar() = default;

void ContInpVar::Clear() {
    Value.Clear();
    LookupValue.Clear();
    LookedUp = false;
}

void ContInpVar::SetAsString(const QString& value) {
    Value.SetAsString(value);
}

void ContInpVar::SetAsInt(qint64 value) {
    Value.SetAsInt(value);
}

void ContInpVar::SetAsDouble(double value) {
    Value.SetAsDouble(value);
}

void ContInpVar::SetAsDateTime(const QDateTime& value) {
    Value.SetAsDateTime(value);
}

void ContInpVar::Assign(const VarData& value) {
    Value.Assign(value);
}

qint64 ContInpVar::AsInt() const {
    return Value.GetAsInt();
}

double ContInpVar::AsDouble() const {
    return Value.GetAsDouble();
}

QString ContInpVar::AsString() const {
    return Value.GetAsString();
}

QDateTime ContInpVar::AsDateTime() const {
    return Value.GetAsDateTime();
}

InteractiveInputVar::~InteractiveInputVar() = default;

namespace {
// A null pointer becomes a null QString, so an AruParamDef may leave a text out.
QString text(const char* value) {
    return value ? QString::fromUtf8(value) : QString();
}
} // namespace

// The texts are copied into QStrings, so the parameter does not need def afterwards.
AruParam::AruParam(const AruParamDef& def)
    : InteractiveInputVar(text(def.name), def.valueType, text(def.caption), def.dataType, false, QString(),
                          def.lookupSource, false, 0, false)
    , CondColumns(text(def.columns))
    , TextCond(def.textCond)
    , JoinTable(text(def.joinTable))
    , JoinAlias(text(def.joinAlias))
    , JoinColumn(text(def.joinColumn))
    , KeyColumn(text(def.keyColumn)) {}

AruParam::~AruParam() = default;

} // namespace zq::autopost
