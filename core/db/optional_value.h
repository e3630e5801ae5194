#pragma once

#include <QString>
#include <QVariant>

namespace zq::db {

class DataSet;
class Query;

// Readers of a column a row may lack (a select without it, a database made
// before the column was added): a missing column reads like a null one.

// The field's value; a null QVariant when the field is missing or null.
QVariant optionalValue(const DataSet& ds, const QString& name);
QVariant optionalValue(const DataSet& ds, const char* name);
// The field's text (Field::asString); "" when the field is missing or null.
QString optionalText(const DataSet& ds, const QString& name);
QString optionalText(const DataSet& ds, const char* name);
// The column's value in the query's current row; a null QVariant when the
// select has no such column or the value is null.
QVariant optionalValue(Query& q, const QString& name);

} // namespace zq::db
