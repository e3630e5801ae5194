#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::sales {

// The sales agents' list statement: agents (partners of kind 2) with the
// linked person's full name; the name text matches the partner name or the
// first and last name (FIRNIMICONTAINS), bound, never spliced; those who
// have left only when asked; by last and first name.
struct AgendidOtsing {
    QStringList lines;
    QVariantMap params;
};
AgendidOtsing agendidOtsing(const QString& name, bool showInactive);

// The agents dataset of the agents list and agent form, on the given
// transaction: new agents get kind 2 and an id from PART_ID_GEN; the
// person's full name comes with the row and is never written.
std::unique_ptr<zq::db::QueryDataSet> makeAgendidDataSet(zq::db::Transaction& tr);

} // namespace zq::sales

namespace zq::sales {
// Every agent for a choice (PART_ID, NIMI), those who have left last.
std::unique_ptr<zq::db::QueryDataSet> makeAgendidValikDataSet(zq::db::Transaction& tr);
} // namespace zq::sales
