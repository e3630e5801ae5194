#pragma once

#include "core/util/dyn_mas.h"

#include <QString>

namespace zq::reports {

// One table already joined into a statement under construction.
class JoinedTableID {
public:
    explicit JoinedTableID(const QString& tableAndAlias)
        : TableName(tableAndAlias)
        , Alias(tableAndAlias) {}
    JoinedTableID(const QString& tableName, const QString& alias)
        : TableName(tableName)
        , Alias(alias) {}

    QString TableName;
    QString Alias;
};

// The tables of one statement, found by alias.
class JoinedTableList : public zq::util::TIdDyn_mas<JoinedTableID*, QString> {
public:
    JoinedTableList()
        : zq::util::TIdDyn_mas<JoinedTableID*, QString>(true, [](JoinedTableID* j) { return j->Alias; }) {}
    bool Has(const QString& alias) const { return FindObject(alias) != nullptr; }
    void Record(const QString& table, const QString& alias) {
        if (!Has(alias))
            Add(new JoinedTableID(table, alias));
    }
};

} // namespace zq::reports
