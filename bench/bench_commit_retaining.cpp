// The commit of a posting transaction, which folds the turnover rows the
// postings before it left (the monthly and daily turnover of the journal).
//
// (1) Commit retaining: entries of two postings written through the
// journal's triggers in one transaction of core/db (zq::db::Transaction),
// a commit retaining after each, as the programs' windows and loaders do;
// against the same entries each in a transaction of its own with a hard
// commit (the peer). Every commit is timed (the clock: the fold waits on
// locks, not on the processor); the ratio is the median commit retaining
// over the median hard commit. Two rounds, alternating which side goes
// first.
// (2) After an import: postings written in ten transactions over every day
// of a year (as a loader writes them), then one entry posted and committed:
// its commit must not pay for folding the import's open rows. Against the
// peer's median hard commit of (1).
//
// Checked on both companies after each part: the monthly and the daily
// turnover per account equal the sums of the valid journal rows, and no fold
// failed (KONTO_KAIBED_KOONDA_VEAD is empty). A failed check ends the run
// with exit code 1; a missed time goal is printed.
//
// bench_commit_retaining [entries] [import postings]   (default 20, 1,000,000)

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using zq::Decimal;
using zq::util::EZQError;

const int Accounts = 200;
const int ImportSteps = 10;
// The longest a single commit may take (the goal, in seconds).
const double CommitGoal = 0.5;

// The demo company made in the folder (forced writes off); its database.
QString makeCompany(const QString& folder) {
    zq::bench::makeDemoCompany(folder);
    return folder + QStringLiteral("/data/demo.fdb");
}

// Entries first..last-1 of two postings each, through the journal's
// triggers: amounts of 0.01 to 1,000.00 on the accounts B0000.., spread over
// every day of 2024 (an entry alone lands on a day of its own number).
void writeEntries(zq::db::Transaction& tr, int first, int last) {
    zq::db::Query(
        tr, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE H INTEGER; DECLARE D DATE; "
                "DECLARE A NUMERIC(18,4); BEGIN "
                "WHILE (I < %2) DO BEGIN "
                "H = GEN_ID(KAN_HEAD_ID_GEN, 1); D = DATEADD(MOD(I * 7919, 366) DAY TO DATE '2024-01-01'); "
                "A = (MOD(I * 3761, 100000) + 1) / 100.00; "
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP) "
                "VALUES (:H, 900000 + :I, 0, :D, 'MEMO'); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD) "
                "VALUES (:H, 'B' || LPAD(MOD(:I * 31, %3), 4, '0'), :A, :A, 'EUR'); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD) "
                "VALUES (:H, 'B' || LPAD(MOD(:I * 17 + 1 + MOD(:I, 7), %3), 4, '0'), :A, :A, 'EUR'); "
                "I = I + 1; END END")
                .arg(first)
                .arg(last)
                .arg(Accounts))
        .execute();
}

using zq::bench::seconds;

// Commit retaining after each entry in one transaction; every commit's time.
std::vector<double> retainingCommits(zq::db::Database& db, int first, int count) {
    std::vector<double> times;
    zq::db::Transaction tr(db);
    tr.start();
    for (int i = 0; i < count; ++i) {
        writeEntries(tr, first + i, first + i + 1);
        QElapsedTimer t;
        t.start();
        tr.commitRetaining();
        times.push_back(seconds(t));
    }
    tr.commit();
    return times;
}

// The peer: every entry in a transaction of its own, committed hard.
std::vector<double> hardCommits(zq::db::Database& db, int first, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        zq::db::Transaction tr(db);
        tr.start();
        writeEntries(tr, first + i, first + i + 1);
        QElapsedTimer t;
        t.start();
        tr.commit();
        times.push_back(seconds(t));
    }
    return times;
}

using Sums = std::map<QString, std::pair<Decimal, Decimal>>;

Sums sums(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr, sql);
    q.open();
    Sums s;
    while (q.next())
        s[q.value(0).toString().trimmed()] = {*Decimal::fromVariant(q.value(1)),
                                              *Decimal::fromVariant(q.value(2))};
    return s;
}

// The turnover, monthly and daily, against the journal; no failed fold.
bool check(zq::db::Database& db, const char* side) {
    const Sums journal = sums(db, QStringLiteral("SELECT KONTO_NR, SUM(COALESCE(D_SUM, 0)), "
                                                 "SUM(COALESCE(K_SUM, 0)) FROM KANDE_READ WHERE STATE = 0 "
                                                 "GROUP BY KONTO_NR"));
    bool ok = true;
    for (const char* table : {"KONTO_KAIBED", "KONTO_PAEVAKAIBED"}) {
        const Sums turnover =
            sums(db, QStringLiteral("SELECT KONTO_NR, SUM(D_SUM), SUM(K_SUM) FROM %1 GROUP BY KONTO_NR")
                         .arg(QLatin1String(table)));
        if (turnover != journal) {
            std::fprintf(stderr, "%s: %s differs from the journal's sums\n", side, table);
            ok = false;
        }
    }
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM KONTO_KAIBED_KOONDA_VEAD"));
    q.open();
    if (q.next() && q.value(0).toInt() != 0) {
        std::fprintf(stderr, "%s: %d failed folds recorded\n", side, q.value(0).toInt());
        ok = false;
    }
    return ok;
}

int countOpen(zq::db::Database& db, const char* table) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TRANS_ID >= 0").arg(QLatin1String(table)));
    q.open();
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int entries = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    const int imported = argc > 2 ? std::max(ImportSteps, std::atoi(argv[2])) : 1000000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-commit-retaining-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        std::printf("bench_commit_retaining: %d entries a side and round, then %d imported postings\n",
                    entries, imported);
        zq::db::Database db = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(makeCompany(dir.filePath(QStringLiteral("ours")))));
        zq::db::Database peerDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(makeCompany(dir.filePath(QStringLiteral("peer")))));
        zq::bench::addBenchAccounts(db, Accounts);
        zq::bench::addBenchAccounts(peerDb, Accounts);

        // (1) Two rounds, each side going first once.
        std::vector<double> ours, peer;
        int next = 0;
        for (int round = 0; round < 2; ++round) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool oursNow = (round + turn) % 2 == 0;
                const std::vector<double> t =
                    oursNow ? retainingCommits(db, next, entries) : hardCommits(peerDb, next, entries);
                (oursNow ? ours : peer).insert((oursNow ? ours : peer).end(), t.begin(), t.end());
            }
            next += entries;
        }
        if (!check(db, "commit retaining") || !check(peerDb, "hard commits"))
            return 1;
        const double oursMedian = zq::bench::median(ours);
        const double peerMedian = zq::bench::median(peer);
        const double oursMax = *std::max_element(ours.begin(), ours.end());
        std::printf("commit retaining: median %.4f s, longest %.4f s (goal every commit at most %.1f s)%s\n",
                    oursMedian, oursMax, CommitGoal, oursMax <= CommitGoal ? "" : "  GOAL MISSED");
        std::printf("hard commit (peer): median %.4f s, longest %.4f s\n", peerMedian,
                    *std::max_element(peer.begin(), peer.end()));
        std::printf("ratio commit retaining / hard commit %.2f (medians)\n", oursMedian / peerMedian);

        // (2) The import in ten transactions, then one entry.
        QElapsedTimer importClock;
        importClock.start();
        const int base = 2 * entries + 10;
        for (int step = 0; step < ImportSteps; ++step) {
            zq::db::Transaction tr(db);
            tr.start();
            writeEntries(tr, base + imported / ImportSteps * step,
                         base + imported / ImportSteps * (step + 1));
            tr.commit();
        }
        std::printf("import: %d postings in %d transactions, %.1f s; open turnover rows left: %d monthly, "
                    "%d daily\n",
                    imported / ImportSteps * ImportSteps, ImportSteps, seconds(importClock),
                    countOpen(db, "KONTO_KAIBED"), countOpen(db, "KONTO_PAEVAKAIBED"));
        std::vector<double> after;
        for (int i = 0; i < 3; ++i) {
            zq::db::Transaction tr(db);
            tr.start();
            writeEntries(tr, base + imported + i, base + imported + i + 1);
            QElapsedTimer t;
            t.start();
            tr.commit();
            after.push_back(seconds(t));
        }
        if (!check(db, "after the import"))
            return 1;
        const double afterMax = *std::max_element(after.begin(), after.end());
        std::printf(
            "the next entries' commits after the import: %.4f, %.4f, %.4f s (goal each at most %.1f s)%s\n",
            after[0], after[1], after[2], CommitGoal, afterMax <= CommitGoal ? "" : "  GOAL MISSED");
        std::printf("ratio first commit after the import / hard commit %.2f\n", after[0] / peerMedian);
        std::printf("open turnover rows left: %d monthly, %d daily\n", countOpen(db, "KONTO_KAIBED"),
                    countOpen(db, "KONTO_PAEVAKAIBED"));
        std::printf("turnover agrees with the journal on both companies; no fold failed\n");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_commit_retaining failed: %s\n", e.what());
        return 1;
    }
}
