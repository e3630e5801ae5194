#pragma once

#include "core/util/vardata.h"

#include <QDateTime>
#include <QString>

namespace zq::autopost {

class ContVariableDesc;

// A variable while an entry is generated or parameters are asked: the value
// cell, the cell a look-up fills with the found record's name, and the
// settings copied from the variable's description. The engine keys its lists
// of these by the name.
class ContInpVar {
public:
    ContInpVar();
    explicit ContInpVar(const QString& name);
    ContInpVar(const QString& name, int valueType);
    // The value cell gets the variable's DataType and stays empty; every
    // setting of the description is copied.
    explicit ContInpVar(const ContVariableDesc& desc);
    ContInpVar(const QString& name, int valueType, const QString& caption, qint32 dataType, bool required,
               const QString& baseDate, qint32 lookupSource, bool lookupForced, qint32 akOtsinguKonto,
               bool hidden);
    virtual ~ContInpVar();
    ContInpVar(const ContInpVar&) = default;
    ContInpVar& operator=(const ContInpVar&) = default;

    // Empties both cells (their types stay) and forgets the look-up.
    virtual void Clear();
    virtual void SetAsString(const QString& value);
    virtual void SetAsInt(qint64 value);
    virtual void SetAsDouble(double value);
    virtual void SetAsDateTime(const QDateTime& value);
    // Takes the other cell's value (VarData::Assign).
    virtual void Assign(const zq::util::VarData& value);
    virtual qint64 AsInt() const;
    virtual double AsDouble() const;
    virtual QString AsString() const;
    virtual QDateTime AsDateTime() const;

    bool IsDefined() const { return Value.IsDefined(); }
    bool IsNull() const { return Value.IsNull(); }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString GetKey() const { return m_name; }

    zq::util::VarData Value;
    // A look-up puts the found record's name here and its key into Value.
    zq::util::VarData LookupValue;
    QString VarLabel;
    QString BaseDate;
    QString CheckExpression;
    QString CheckFailedMess;
    QString WarnExpression;
    QString WarnMess;
    QString DefaultValue;
    bool LookedUp = false;
    qint32 DataType = 0;
    bool Required = false;
    qint32 LookupSource = 0;
    bool LookupForced = false;
    qint32 AkOtsinguKonto = -1;
    bool Hidden = false;

private:
    QString m_name;
};

// A ContInpVar that a parameter dialog asks from the user.
class InteractiveInputVar : public ContInpVar {
public:
    using ContInpVar::ContInpVar;
    ~InteractiveInputVar() override;
};

// The static description of one filter parameter of the warehouse and cash
// reports.
struct AruParamDef {
    const char* name;
    int valueType; // VarData type of the value cell
    const char* caption;
    qint32 dataType; // how the value is entered
    qint32 lookupSource;
    const char* columns; // the column or columns the condition applies to, ";" between
    bool textCond;       // the typed condition keeps its blanks
    const char* joinTable;
    const char* joinAlias; // empty: the join table's name
    const char* joinColumn;
    const char* keyColumn; // the report table's column that meets joinColumn
};

// A report filter parameter made from its AruParamDef. Required,
// LookupForced and Hidden are off, AkOtsinguKonto is 0 and BaseDate empty.
// How the join fields become joins and conditions is the report windows'
// business.
class AruParam : public InteractiveInputVar {
public:
    explicit AruParam(const AruParamDef& def);
    ~AruParam() override;

    QString CondColumns;
    bool TextCond = false;
    QString JoinTable;
    QString JoinAlias;
    QString JoinColumn;
    QString KeyColumn;
};

} // namespace zq::autopost
