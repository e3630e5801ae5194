#pragma once

// Internal to core/maindata: reading optional columns of a fetched row. A
// column that the statement does not have, or a NULL, reads as 0 / empty.

#include "core/db/query.h"

#include <QDate>
#include <QString>

namespace zq::maindata::detail {

inline int intValue(zq::db::Query& q, const char* name) {
    const int i = q.fieldIndex(QString::fromLatin1(name));
    return i < 0 || q.isNull(i) ? 0 : q.value(i).toInt();
}

inline QString textValue(zq::db::Query& q, const char* name) {
    const int i = q.fieldIndex(QString::fromLatin1(name));
    return i < 0 || q.isNull(i) ? QString() : q.value(i).toString();
}

inline QDate dateValue(zq::db::Query& q, const char* name) {
    const int i = q.fieldIndex(QString::fromLatin1(name));
    return i < 0 || q.isNull(i) ? QDate() : q.value(i).toDate();
}

} // namespace zq::maindata::detail
