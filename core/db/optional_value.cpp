/*
 * Looks a column up before reading it, so absence and null take one path; the char overloads
 * convert the name from Latin-1 and forward.
 */
#include "core/db/optional_value.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"

namespace zq::db {

QVariant optionalValue(const DataSet& ds, const QString& name) {
    const Field* f = ds.findField(name);
    return f && !f->isNull() ? f->value() : QVariant();
}

QVariant optionalValue(const DataSet& ds, const char* name) {
    return optionalValue(ds, QString::fromLatin1(name));
}

QString optionalText(const DataSet& ds, const QString& name) {
    const Field* f = ds.findField(name);
    return f && !f->isNull() ? f->asString() : QString();
}

QString optionalText(const DataSet& ds, const char* name) {
    return optionalText(ds, QString::fromLatin1(name));
}

QVariant optionalValue(Query& q, const QString& name) {
    const int i = q.fieldIndex(name);
    // Without a current row isNull is true, so this gives a null QVariant where q.value would
    // throw.
    return i < 0 || q.isNull(i) ? QVariant() : q.value(i);
}

} // namespace zq::db
