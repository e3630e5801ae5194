#pragma once

#include <QString>
#include <QVariant>

namespace zq::subledger {

// The kinds whose amounts are an expected prepayment (5, 6), not a debt or
// a receipt of their own.
inline bool isEttemOotus(int resOpt) {
    return resOpt == 5 || resOpt == 6;
}

// A statement parameter from an id: NULL where the id is none (below 1).
inline QVariant nullBelowOne(int v) {
    return v >= 1 ? QVariant(v) : QVariant();
}

// A statement parameter from a typed text: trimmed, NULL when empty.
inline QVariant nullWhenEmpty(const QString& t) {
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
}

} // namespace zq::subledger
