#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::deals {

// The statement of the deals pick list and its parameters: the deal's id and
// its partner's id are compared exactly (no prefix match) and bound, never
// written into the text.
struct TTehingudOtsing {
    QStringList lines;
    QVariantMap params;
};

// Empty texts leave their condition out. A text that is not a whole number
// raises the Estonian conversion message before anything is read.
TTehingudOtsing tehingudOtsing(const QString& tehingId, const QString& partId);

// The deals of the pick list on the transaction: writes TEHING rows, new
// ids from GEN_TEHING_ID.
std::unique_ptr<zq::db::QueryDataSet> makeTehingudDataSet(zq::db::Transaction* tr);

} // namespace zq::deals
