// Insert throughput and grouped sums over journal-like rows: our Query layer
// against the bare Firebird OO API with the same statement, in one process.
// The sums are two: per account (150 groups, nearly all of it the engine's
// own work) and per account and day (a group for nearly every row a round
// writes, so that our layer's cost per fetched row shows in the ratio).
//
//   bench_db [rows] [rounds]     (default 200,000 rows a round, 5 rounds)
//
// Every side gets its own database, all in one folder (one file system) with
// forced writes off, so that neither waits on the disk more than the other.
// Each round runs every side once, the order rotating from round to round,
// after a warm-up round of every side; the medians are compared, of wall
// time and of the measuring thread's processor time (the embedded engine
// works in that thread; on a shared machine the second is the steadier).
// Ratios are our time over the peer's: lower is better. Each peer's own result is
// checked (rows written, sums read, isql-fb's exit code and output), and a
// peer that fails makes the benchmark fail rather than look like a win.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

using namespace zq::util;

using namespace zq::db;
using zq::bench::median;
using zq::bench::switchForcedWritesOff;

namespace {

const char* kDdl = "CREATE TABLE KANNE (KUUPAEV DATE NOT NULL, KONTO VARCHAR(20) NOT NULL, "
                   "DEEBET NUMERIC(18,4), KREEDIT NUMERIC(18,4), SELGITUS VARCHAR(80))";
const char* kInsert = "INSERT INTO KANNE (KUUPAEV, KONTO, DEEBET, KREEDIT, SELGITUS) VALUES (?, ?, ?, ?, ?)";
const char* kInsertNamed = "INSERT INTO KANNE (KUUPAEV, KONTO, DEEBET, KREEDIT, SELGITUS) "
                           "VALUES (:KUUPAEV, :KONTO, :DEEBET, :KREEDIT, :SELGITUS)";
const char* kSum = "SELECT KONTO, SUM(DEEBET), SUM(KREEDIT), COUNT(*) FROM KANNE GROUP BY KONTO";
const char* kSumByDay = "SELECT KONTO, KUUPAEV, SUM(DEEBET), SUM(KREEDIT), COUNT(*) FROM KANNE "
                        "GROUP BY KONTO, KUUPAEV";
constexpr int kAccounts = 150;
// Ten years of days; prime to the account count, so that row i's account and
// day pair is its own for the first kAccounts * kDays rows.
constexpr int kDays = 3653;
static_assert(std::gcd(kAccounts, kDays) == 1);

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "bench_db: %s\n", qPrintable(why));
    std::exit(1);
}

Database makeDb(const QString& path) {
    {
        Database db = Database::create(embeddedOwnerParams(path));
        Transaction tr(db);
        Query(tr, QString::fromUtf8(kDdl)).execute();
        tr.commit();
    }
    switchForcedWritesOff(path);
    Database db = Database::attach(embeddedOwnerParams(path));
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    if (selectValue(tr, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt() != 0)
        fail(QStringLiteral("forced writes are still on in ") + path);
    return db;
}

// What every side writes: the same values in the same order.
struct Rows {
    int count = 0;
    QDate start{2025, 1, 1};
    QString text = QStringLiteral("Müügiarve tasumine");
    QString accounts[kAccounts];
    Rows() {
        for (int i = 0; i < kAccounts; ++i)
            accounts[i] = QString::number(1000 + i);
    }
};

void insertNamed(Database& db, const Rows& rows) {
    Transaction tr(db);
    Query q(tr, QString::fromUtf8(kInsertNamed));
    q.prepare();
    for (int i = 0; i < rows.count; ++i) {
        q.setParam(QStringLiteral("KUUPAEV"), rows.start.addDays(i % kDays));
        q.setParam(QStringLiteral("KONTO"), rows.accounts[i % kAccounts]);
        q.setParam(QStringLiteral("DEEBET"), zq::Decimal(i * 125LL, 4).toVariant());
        q.setParam(QStringLiteral("KREEDIT"), QVariant());
        q.setParam(QStringLiteral("SELGITUS"), rows.text);
        q.execute();
    }
    tr.commit();
}

void insertPositional(Database& db, const Rows& rows) {
    Transaction tr(db);
    Query q(tr, QString::fromUtf8(kInsertNamed));
    q.prepare();
    for (int i = 0; i < rows.count; ++i) {
        q.setParam(0, rows.start.addDays(i % kDays));
        q.setParam(1, rows.accounts[i % kAccounts]);
        q.setParam(2, zq::Decimal(i * 125LL, 4).toVariant());
        q.setParam(3, QVariant());
        q.setParam(4, rows.text);
        q.execute();
    }
    tr.commit();
}

// The same statement on the bare API: one prepared statement, one message
// buffer filled in place, texts encoded once before the loop.
void insertBare(Database& db, const Rows& rows) {
    Transaction tr(db);
    fb::Status st;
    Firebird::IAttachment* att = db.handle();
    Firebird::ITransaction* tra = tr.handle();
    FbRef<Firebird::IStatement> stmt(
        att->prepare(&st, tra, 0, kInsert, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const FbRef<Firebird::IMessageMetadata> meta(stmt->getInputMetadata(&st));
    st.check("metadata");
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    unsigned off[5], nul[5];
    for (unsigned i = 0; i < 5; ++i) {
        off[i] = meta->getOffset(&st, i);
        nul[i] = meta->getNullOffset(&st, i);
    }
    st.check("metadata");
    const QByteArray text = rows.text.toUtf8();
    QByteArray accounts[kAccounts];
    for (int i = 0; i < kAccounts; ++i)
        accounts[i] = rows.accounts[i].toUtf8();
    const ISC_DATE base = fb::util()->encodeDate(2025, 1, 1);
    for (int i = 0; i < rows.count; ++i) {
        unsigned char* b = buf.data();
        for (unsigned k = 0; k < 5; ++k)
            *reinterpret_cast<short*>(b + nul[k]) = 0;
        *reinterpret_cast<ISC_DATE*>(b + off[0]) = base + (i % kDays);
        const QByteArray& a = accounts[i % kAccounts];
        *reinterpret_cast<unsigned short*>(b + off[1]) = static_cast<unsigned short>(a.size());
        std::memcpy(b + off[1] + 2, a.constData(), size_t(a.size()));
        *reinterpret_cast<ISC_INT64*>(b + off[2]) = i * 125LL;
        *reinterpret_cast<short*>(b + nul[3]) = -1;
        *reinterpret_cast<unsigned short*>(b + off[4]) = static_cast<unsigned short>(text.size());
        std::memcpy(b + off[4] + 2, text.constData(), size_t(text.size()));
        stmt->execute(&st, tra, meta.get(), b, nullptr, nullptr);
        st.check("insert");
    }
    stmt->free(&st);
    st.check("free");
    stmt.forget(); // free released it
    tr.commit();
}

// What the grouped sum returns, compared between the sides.
struct SumResult {
    int groups = 0;
    qint64 rows = 0;
    qint64 debitMantissa = 0; // at four places
    bool operator==(const SumResult& o) const {
        return groups == o.groups && rows == o.rows && debitMantissa == o.debitMantissa;
    }
    QString text() const {
        return QStringLiteral("%1 groups, %2 rows, debit %3")
            .arg(groups)
            .arg(rows)
            .arg(zq::Decimal(debitMantissa, 4).toString());
    }
};

// A grouped sum: its statement and the key columns before its SUM(DEEBET),
// SUM(KREEDIT) and COUNT(*); at most how many groups the rows make; the goal
// of our time over the bare API's (a row's values read as QVariant cost what
// the bare side's reads in place do not, so the statement of many groups has
// the wider one).
struct Grouping {
    const char* sql;
    int keys;
    qint64 maxGroups;
    double goal;
};
const Grouping kByAccount{kSum, 1, kAccounts, 1.05};
const Grouping kByAccountAndDay{kSumByDay, 2, qint64(kAccounts) * kDays, 1.10};

SumResult expectedSum(const Grouping& g, qint64 rowsPerRound, int rounds) {
    // Every round writes i * 125 (at four places) for i in 0..rows-1, the
    // same keys for the same i.
    SumResult r;
    r.groups = int(std::min<qint64>(rowsPerRound, g.maxGroups));
    r.rows = rowsPerRound * rounds;
    r.debitMantissa = 125 * (rowsPerRound * (rowsPerRound - 1) / 2) * rounds;
    return r;
}

// Every column of every row read as callers read them.
SumResult sumWithQuery(Database& db, const Grouping& g) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    Query q(tr, QString::fromUtf8(g.sql));
    q.open();
    SumResult r;
    zq::Decimal debit(0, 4);
    while (q.next()) {
        for (int k = 0; k < g.keys; ++k)
            if (q.value(k).isNull())
                fail(QStringLiteral("a key of the grouped sum is null"));
        debit += q.value(g.keys).value<zq::Decimal>();
        if (!q.value(g.keys + 1).isNull())
            fail(QStringLiteral("a credit sum is not null"));
        r.rows += q.value(g.keys + 2).toLongLong();
        ++r.groups;
    }
    tr.commit();
    r.debitMantissa = debit.rescaled(4).mantissa();
    return r;
}

// The same statement on the bare API, reading every column of every row:
// the same null checks, the values straight from the message.
SumResult sumBare(Database& db, const Grouping& g) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    fb::Status st;
    FbRef<Firebird::IStatement> stmt(
        db.handle()->prepare(&st, tr.handle(), 0, g.sql, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const FbRef<Firebird::IMessageMetadata> meta(stmt->getOutputMetadata(&st));
    st.check("metadata");
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    const unsigned columns = unsigned(g.keys) + 3;
    unsigned off[5], nul[5];
    for (unsigned i = 0; i < columns; ++i) {
        off[i] = meta->getOffset(&st, i);
        nul[i] = meta->getNullOffset(&st, i);
    }
    const unsigned debitAt = unsigned(g.keys), creditAt = debitAt + 1, countAt = debitAt + 2;
    const int debitScale = -meta->getScale(&st, debitAt);
    st.check("metadata");
    FbRef<Firebird::IResultSet> rs(stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta.get(), 0));
    st.check("open");
    SumResult r;
    qint64 debit = 0;
    while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK) {
        const unsigned char* b = buf.data();
        for (unsigned k = 0; k < debitAt; ++k)
            if (*reinterpret_cast<const short*>(b + nul[k]) != 0)
                fail(QStringLiteral("a key of the grouped sum is null"));
        volatile unsigned short accountLength = *reinterpret_cast<const unsigned short*>(b + off[0]);
        (void)accountLength;
        if (*reinterpret_cast<const short*>(b + nul[debitAt]) == 0)
            debit += *reinterpret_cast<const ISC_INT64*>(b + off[debitAt]);
        if (*reinterpret_cast<const short*>(b + nul[creditAt]) == 0)
            fail(QStringLiteral("a credit sum is not null"));
        r.rows += *reinterpret_cast<const ISC_INT64*>(b + off[countAt]);
        ++r.groups;
    }
    st.check("fetch");
    zq::bench::closeBareQuery(st, rs, stmt);
    tr.commit();
    r.debitMantissa = zq::Decimal(debit, debitScale).rescaled(4).mantissa();
    return r;
}

// isql-fb prints one line per group: account, debit, credit (<null>), count.
SumResult sumIsql(const QString& path, double* seconds) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("isql-fb"),
            {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"), path});
    if (!p.waitForStarted())
        fail(QStringLiteral("isql-fb did not start: ") + p.errorString());
    p.write(QByteArray(kSum) + ";\nquit;\n");
    p.closeWriteChannel();
    p.waitForFinished(-1);
    *seconds = double(t.nsecsElapsed()) / 1e9;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !err.trimmed().isEmpty())
        fail(QStringLiteral("isql-fb failed (exit %1): %2").arg(p.exitCode()).arg(err.trimmed()));
    static const QRegularExpression line(
        QStringLiteral("^\\s*(\\d+)\\s+(-?\\d+\\.\\d+|<null>)\\s+(\\S+)\\s+(\\d+)\\s*$"),
        QRegularExpression::MultilineOption);
    SumResult r;
    zq::Decimal debit(0, 4);
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2) != u"<null>")
            debit += zq::Decimal::fromString(m.captured(2));
        r.rows += m.captured(4).toLongLong();
        ++r.groups;
    }
    r.debitMantissa = debit.rescaled(4).mantissa();
    return r;
}

using zq::bench::threadSeconds;

struct Side {
    const char* name;
    std::function<void()> run;
    std::vector<double> seconds; // wall
    std::vector<double> cpu;     // this thread's
};

// One warm-up round, then rounds with the order rotating, so that no side
// always runs first (cold) or last (after the others warmed the engine).
void measure(std::vector<Side>& sides, int rounds) {
    for (Side& s : sides)
        s.run();
    for (int r = 0; r < rounds; ++r)
        for (size_t k = 0; k < sides.size(); ++k) {
            Side& s = sides[(k + size_t(r)) % sides.size()];
            QElapsedTimer t;
            const double cpu = threadSeconds();
            t.start();
            s.run();
            s.seconds.push_back(double(t.nsecsElapsed()) / 1e9);
            s.cpu.push_back(threadSeconds() - cpu);
        }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    if (!dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    try {
        const QString barePath = dir.filePath(QStringLiteral("bare.fdb"));
        const QString namedPath = dir.filePath(QStringLiteral("named.fdb"));
        const QString positionalPath = dir.filePath(QStringLiteral("positional.fdb"));
        Database bareDb = makeDb(barePath);
        Database namedDb = makeDb(namedPath);
        Database positionalDb = makeDb(positionalPath);
        const QStorageInfo fs(dir.path());
        std::printf("databases in %s (one file system, %s), forced writes off; %d rows a round, %d rounds "
                    "after a warm-up, medians; ratios are our time over the peer's, lower is better\n",
                    qPrintable(dir.path()), fs.fileSystemType().constData(), rows, rounds);

        Rows data;
        data.count = rows;
        std::vector<Side> inserts = {
            {"bare OO API", [&] { insertBare(bareDb, data); }, {}, {}},
            {"ours by name", [&] { insertNamed(namedDb, data); }, {}, {}},
            {"ours by position", [&] { insertPositional(positionalDb, data); }, {}, {}}};
        measure(inserts, rounds);
        const SumResult expected = expectedSum(kByAccount, rows, rounds + 1);
        const SumResult bareWrote = sumBare(bareDb, kByAccount);
        if (!(bareWrote == expected))
            fail(QStringLiteral("the bare API wrote %1, expected %2").arg(bareWrote.text(), expected.text()));
        for (Database* db : {&namedDb, &positionalDb})
            if (const SumResult got = sumBare(*db, kByAccount); !(got == expected))
                fail(QStringLiteral("our Query wrote %1, expected %2").arg(got.text(), expected.text()));
        const double bare = median(inserts[0].seconds);
        const double bareCpu = median(inserts[0].cpu);
        for (size_t k = 1; k < inserts.size(); ++k) {
            const double ours = median(inserts[k].seconds);
            const double oursCpu = median(inserts[k].cpu);
            std::printf("insert %-16s %.3f s (%.0f rows/s), bare OO API %.3f s (%.0f rows/s): ratio %.3f, "
                        "%.1f %% of the bare rate (goal >= 90 %%); thread CPU %.3f s against %.3f s: "
                        "ratio %.3f, %.1f %%\n",
                        inserts[k].name, ours, rows / ours, bare, rows / bare, ours / bare,
                        100.0 * bare / ours, oursCpu, bareCpu, oursCpu / bareCpu, 100.0 * bareCpu / oursCpu);
        }

        // Each grouped sum against the bare API on the same database.
        double sumOurs = 0;
        for (const auto& [grouping, label] :
             {std::pair{&kByAccount, "per account"}, std::pair{&kByAccountAndDay, "per account and day"}}) {
            const Grouping& g = *grouping;
            const SumResult want = expectedSum(g, rows, rounds + 1);
            SumResult ours, peer;
            std::vector<Side> sums = {{"bare OO API", [&] { peer = sumBare(namedDb, g); }, {}, {}},
                                      {"ours", [&] { ours = sumWithQuery(namedDb, g); }, {}, {}}};
            measure(sums, std::max(rounds, 7));
            if (!(peer == want))
                fail(QStringLiteral("the bare API summed %1 %2, expected %3")
                         .arg(QString::fromUtf8(label), peer.text(), want.text()));
            if (!(ours == want))
                fail(QStringLiteral("our Query summed %1 %2, expected %3")
                         .arg(QString::fromUtf8(label), ours.text(), want.text()));
            const double oursWall = median(sums[1].seconds);
            const double peerWall = median(sums[0].seconds);
            const double oursCpu = median(sums[1].cpu), peerCpu = median(sums[0].cpu);
            std::printf("grouped sum %s (%s): ours %.4f s, bare OO API %.4f s: ratio %.3f (goal <= %.2f); "
                        "thread CPU %.4f s against %.4f s: ratio %.3f\n",
                        label, qPrintable(ours.text()), oursWall, peerWall, oursWall / peerWall, g.goal,
                        oursCpu, peerCpu, oursCpu / peerCpu);
            if (&g == &kByAccount)
                sumOurs = oursWall;
        }

        // isql-fb is another process: the engine there is its own, so our
        // attachments go first. Its time includes process start and engine load.
        bareDb.detach();
        namedDb.detach();
        positionalDb.detach();
        std::vector<double> isqlTimes;
        for (int r = 0; r < 3; ++r) {
            double s = 0;
            const SumResult got = sumIsql(namedPath, &s);
            if (!(got == expected))
                fail(QStringLiteral("isql-fb printed %1, expected %2").arg(got.text(), expected.text()));
            isqlTimes.push_back(s);
        }
        const double isql = median(isqlTimes);
        std::printf("grouped sum, second line: isql-fb %.4f s with its process start and engine load: "
                    "ours/isql-fb %.3f\n",
                    isql, sumOurs / isql);
    } catch (const EZQError& e) {
        fail(e.message() + u' ' + e.detail());
    }
    return 0;
}
