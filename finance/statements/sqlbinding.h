#pragma once

#include <QString>
#include <QVariantMap>

namespace zq::statements {

// Turns the literals of a generated SQL condition (quoted texts and checked
// numbers, as the filter and range builders of core/util write them) into
// named parameters, so that no value of a stored description or a run ever
// stands in the statement's text. Parameter names are prefix + a counter
// that continues in `counter`; the values are added to params. Texts become
// CAST(:P AS VARCHAR(n)) so that a value longer than the column compares
// instead of failing, numbers become CAST(:P AS BIGINT) or NUMERIC(18,s).
QString bindSqlLiterals(const QString& condition, const QString& prefix, int& counter, QVariantMap& params);

// The value of a stored text operand: an SQL character literal is read
// (enclosing quotes removed, doubled quotes undoubled), anything else is
// taken whole.
QString sqlLiteralValue(const QString& text);

} // namespace zq::statements
