#pragma once

#include "bench/bench_support.h"

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/transaction.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

class QElapsedTimer;

// What the window benchmarks share: a demo company of their own in a scratch
// folder, the bare peer's reads, and the rounds that alternate the two sides.
namespace zq::bench {

double seconds(const QElapsedTimer& timer);

// Makes the demo company in the folder and gives its ini file, with forced
// writes off on the company database; centralPath, where given, gets the
// central database's file.
QString makeDemoCompany(const QString& folder, QString* centralPath = nullptr);

// The scratch folder in use, the demo company made in its "co" folder as the
// programs' ini (ZQ_INI), and its company database attached as the owner.
zq::db::Database openDemoCompany(const QString& scratchFolder);

// The bare peer's reads, each prepared, opened, fetched and freed on the
// Firebird API within the transaction: the number of rows the select gives,
// and the first row of a select of BIGINT cent sums as exact amounts.
// Every row of the select read into one buffer, each handed to the callback.
void bareFetch(
    zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql,
    const std::function<void(const unsigned char*, Firebird::IMessageMetadata&, zq::db::fb::Status&)>& row);
qint64 bareRowCount(zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql);
std::vector<Decimal> bareCentSums(zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql);

// A statement's named parameters written in as literals (NULL, numbers,
// DATE '...', quoted texts), so that a bound side runs the product's own
// statement on the bare API without our binding layer.
QByteArray withLiterals(QString sql, const QVariantMap& params);

struct RoundMedians {
    double ours = 0;
    double bare = 0;
};

// Runs both sides rounds + 1 times, alternating which goes first; round 0
// warms both up and is not counted. Each side gives its seconds; check runs
// after each round and throws when the two disagree. Every round's two
// times are printed, so that a run of few rounds shows whether they agree.
RoundMedians alternateRounds(int rounds, const std::function<double()>& bare,
                             const std::function<double()>& ours, const std::function<void()>& check);

} // namespace zq::bench
