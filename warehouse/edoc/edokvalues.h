#pragma once

#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "warehouse/edoc/edokument.h"
#include "warehouse/edoc/edokxml.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

// Column reads of the writer. A closed dataset or one without a current row
// reads as NULL; a column missing from an open dataset raises the dataset's
// field error, which ends the document.
namespace zq::edoc::detail {

// Invoices and despatch advices: the company sells, and own ids stand in for
// missing codes at the operator.
inline bool sellsSide(EDokTyyp t) {
    return t == EDokTyyp::Invoice || t == EDokTyyp::Desadv;
}

inline bool hasRecord(zq::db::DataSet& ds) {
    return ds.isActive() && !ds.isEmpty();
}

inline QVariant col(zq::db::DataSet& ds, const char* name) {
    if (!ds.isActive())
        return {};
    const QVariant v = ds.value(QLatin1String(name));
    return ds.isEmpty() ? QVariant() : v;
}

inline bool isNull(const QVariant& v) {
    return v.isNull() || !v.isValid();
}

// The column's text trimmed; empty for NULL.
inline QString text(const QVariant& v) {
    return isNull(v) ? QString() : v.toString().trimmed();
}

inline zq::Decimal dec(const QVariant& v) {
    if (isNull(v))
        return {};
    return zq::Decimal::fromVariant(v, 6).value_or(zq::Decimal());
}

inline QDate date(const QVariant& v) {
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

inline int integer(const QVariant& v) {
    return isNull(v) ? 0 : v.toInt();
}

// Writes the trimmed column text when the column is not NULL.
inline void writeIfNotNull(const EDokElement& parent, const char* element, zq::db::DataSet& ds,
                           const char* column) {
    const QVariant v = col(ds, column);
    if (!isNull(v))
        parent.appendText(element, text(v));
}

// The first of the two values that is not NULL (NULL when both are).
inline QVariant firstNotNull(const QVariant& a, const QVariant& b) {
    return isNull(a) ? b : a;
}

} // namespace zq::edoc::detail
