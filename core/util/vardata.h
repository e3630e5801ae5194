#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace zq::util {

// A typed value cell: the value of a formula variable, of a posting input
// variable or of a function result. It has a type code, a defined flag (a
// value was given, possibly NULL) and a null flag.
//
// Setting a value converts it to the cell's type; a cell of type Undefined
// takes the type of the value instead. Reading gives 0, an empty text or a
// null date-time when no value is set or the value is NULL. A conversion that
// cannot be made raises EZQError "Unsupported conversion to <target> from
// <source>" with the type names of typeName(); a text that does not read as
// the target type is such a conversion too (the text goes to the detail).
//
// Conversions: integer and real convert into each other (a real becomes the
// nearest integer, halves away from zero) and from and to text (text: blanks
// and apostrophes are dropped, "," or "." is the decimal point, an empty text
// is 0). Dates and times convert from and to text ("dd.MM.yyyy",
// "hh:mm:ss", "dd.MM.yyyy hh:mm:ss"; an empty text is the null date-time),
// and into each other where both have the part: a date-time gives its date or
// its time, a date or a time becomes a date-time at midnight or on the fixed
// day 30.12.1899; a date and a time do not convert into each other. Numbers
// and dates never convert into each other.
class VarData {
public:
    enum Type : int { Undefined = 0, Int = 1, Double = 2, Date = 3, String = 4, Time = 5, DateTime = 6 };

    // An unknown type code gives an Undefined cell.
    explicit VarData(int type = Undefined);

    int GetType() const { return m_type; }
    bool IsDefined() const { return m_defined; }
    bool IsNull() const { return m_null; }

    // Empties value and flags; the type stays.
    void Clear();
    // Defined, NULL, no value.
    void SetNull();

    void SetAsString(const QString& value);
    void SetAsInt(qint64 value);
    void SetAsDouble(double value);
    void SetAsDateTime(const QDateTime& value);
    // Takes the other cell's value converted to this cell's type (an
    // Undefined cell takes the other cell whole). A cell without a value
    // empties this one, a NULL makes it NULL; an Undefined source can only
    // go into an Undefined cell.
    void Assign(const VarData& other);

    qint64 GetAsInt() const;
    double GetAsDouble() const;
    QString GetAsString() const;
    QDateTime GetAsDateTime() const;

    // "undefined", "int", "double", "date", "string", "time", "datetime".
    static QString typeName(int type);

private:
    [[noreturn]] void raiseConversion(int target, int source, const QString& detail = {}) const;
    void setDateTimeOfKind(const QDateTime& value, int kind);
    void markSet();

    int m_type = Undefined;
    bool m_defined = false;
    bool m_null = false;
    qint64 m_int = 0;
    double m_double = 0.0;
    QString m_string;
    QDateTime m_dateTime;
};

// The VarData type of a dataset field's values: text kinds 4, integer kinds 1,
// real and exact decimal kinds 2, date 3, time 5, date-time 6, anything else
// 0. The exact decimal type of the database layer is recognised by its
// registered name "zq::Decimal", so this library does not depend on that one.
int FieldTypeToVarType(QMetaType valueType);
// The integer types the database layer and the reports hold whole numbers in.
bool IsWholeNumberType(QMetaType valueType);

} // namespace zq::util
