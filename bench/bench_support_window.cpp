/*
 * Gives window benchmarks their demo company, reads the peer's figures straight from the Firebird
 * API, and times the two sides in turn. openDemoCompany sets up the environment, makes the company
 * and attaches to it. The bare reads all go through bareFetch, which binds no parameters, so a
 * statement with named ones passes through withLiterals first. alternateRounds knows nothing of
 * databases: it calls the functions it is given and returns the medians of the seconds they
 * report.
 */
#include "bench/bench_support_window.h"

#include "bench/bench_support.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"

#include <ibase.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

#include <cstdio>

namespace zq::bench {

namespace fb = zq::db::fb;
using zq::util::EZQError;

double seconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e9;
}

QString makeDemoCompany(const QString& folder, QString* centralPath) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    switchForcedWritesOff(folder + QStringLiteral("/data/demo.fdb"));
    if (centralPath)
        *centralPath = r.centralPath;
    return folder + QStringLiteral("/zqini.ini");
}

zq::db::Database openDemoCompany(const QString& scratchFolder) {
    // Must precede the making of the company, which already opens databases and copies the
    // templates from the folder set here.
    useScratchFolder(scratchFolder);
    const QString co = scratchFolder + QStringLiteral("/co");
    qputenv("ZQ_INI", QFile::encodeName(makeDemoCompany(co)));
    return zq::db::Database::attach(zq::db::embeddedOwnerParams(co + QStringLiteral("/data/demo.fdb")));
}

void bareFetch(
    zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql,
    const std::function<void(const unsigned char*, Firebird::IMessageMetadata&, fb::Status&)>& row) {
    // The length 0 lets the API measure the null-terminated text itself, and 3 is the SQL dialect.
    // Prefetching the metadata spares a separate request for the column layout.
    fb::Status st;
    zq::db::FbRef<Firebird::IStatement> stmt(db.handle()->prepare(
        &st, tr.handle(), 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const zq::db::FbRef<Firebird::IMessageMetadata> meta(stmt->getOutputMetadata(&st));
    // One buffer serves the whole select and each fetch overwrites it, so a callback has to copy
    // whatever it wants to keep.
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    zq::db::FbRef<Firebird::IResultSet> rs(
        stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta.get(), 0));
    st.check("open");
    // The loop ends both at the last row and on an error; the check after it tells the two apart,
    // so a broken read does not pass as a short result.
    while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK)
        row(buf.data(), *meta.get(), st);
    st.check("fetch");
    closeBareQuery(st, rs, stmt);
}

qint64 bareRowCount(zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql) {
    qint64 rows = 0;
    bareFetch(db, tr, sql, [&](const unsigned char*, Firebird::IMessageMetadata&, fb::Status&) { ++rows; });
    return rows;
}

std::vector<Decimal> bareCentSums(zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql) {
    std::vector<Decimal> sums;
    bareFetch(db, tr, sql, [&](const unsigned char* buf, Firebird::IMessageMetadata& meta, fb::Status& st) {
        // Later rows are still fetched but ignored. A select without rows leaves the result empty.
        if (!sums.empty())
            return;
        const unsigned count = meta.getCount(&st);
        // Each column is read as a raw 64-bit integer at its offset in the message, so the select
        // has to deliver BIGINT. With two decimals, 12345 becomes 123.45.
        for (unsigned i = 0; i < count; ++i)
            sums.emplace_back(*reinterpret_cast<const ISC_INT64*>(buf + meta.getOffset(&st, i)), 2);
    });
    return sums;
}

// Longer names first, so that no name is taken for the start of another.
QByteArray withLiterals(QString sql, const QVariantMap& params) {
    // With A = 5 and AK = 7, replacing the shorter name first would turn ":AK" into "5K"; sorted
    // by length, ":AK" becomes 7 before ":A" is looked for.
    QStringList names = params.keys();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names) {
        const QVariant& v = params.value(name);
        QString literal;
        // Null is tested before the type, because a null date still has the type QDate. Types not
        // named here end up as quoted text with inner quotes doubled: O'Neil becomes 'O''Neil'.
        if (v.isNull())
            literal = QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::QDate)
            literal = QStringLiteral("DATE '%1'").arg(v.toDate().toString(Qt::ISODate));
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            literal = v.toString();
        else
            literal = QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\'');
        sql.replace(QLatin1Char(':') + name, literal);
    }
    return sql.toUtf8();
}

RoundMedians alternateRounds(int rounds, const std::function<double()>& bare,
                             const std::function<double()>& ours, const std::function<void()>& check) {
    std::vector<double> oursSecs, bareSecs;
    // For rounds = 3 there are four passes: bare goes first in 0 and 2, ours in 1 and 3, so
    // neither side regularly profits from caches the other has filled.
    for (int round = 0; round < rounds + 1; ++round) {
        double b = 0, o = 0;
        if (round % 2 == 0) {
            b = bare();
            o = ours();
        } else {
            o = ours();
            b = bare();
        }
        // Runs before the times are printed or kept, so a round whose results disagree contributes
        // no figures.
        check();
        if (round == 0)
            std::printf("  warm-up: ours %.3f s, bare %.3f s\n", o, b);
        else
            std::printf("  round %d: ours %.3f s, bare %.3f s\n", round, o, b);
        std::fflush(stdout);
        if (round > 0) {
            oursSecs.push_back(o);
            bareSecs.push_back(b);
        }
    }
    // With rounds = 0 just the warm-up has run, both lists are empty and both medians are 0.
    return {median(oursSecs), median(bareSecs)};
}

} // namespace zq::bench
