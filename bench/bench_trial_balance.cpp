// The trial balance over a year of a large company's journal: 1,000
// accounts, 1,000,000 postings in 2024.
//
// (1) Writing: the postings written through the journal's triggers (the
// row's copy of its head, the monthly and daily turnover) in ten
// transactions, each
// tenth against the bare insert of the same heads and rows into a second
// company whose journal triggers are switched off (the columns the triggers
// fill written by the statement itself), the two sides taking turns to go
// first. Both journals' sums per account are compared.
// (2) The first trial balance after the writes, the monthly turnover folded
// as part of it.
// (3) For each period (the full year, June, and one that starts and ends
// inside months) in alternating rounds after a warm-up of both sides:
//   - no filter, through the report's data module as the window reads it
//     (the account rows walked, then the first account's entry rows
//     opened): whole months from the monthly turnover, the days of partial
//     months from the daily turnover, against the same sums as one GROUP BY
//     over the monthly turnover and the partial months' daily turnover
//     (both checked against the postings); apart from it, the entry rows of
//     one bench account: its first rows shown, and all of them read, whose
//     cost follows that account's rows;
//   - with a filter (the rows' currency), which takes the raw path over every
//     posting, against the same aggregate over the postings grouped by an
//     expression of the account, so that no plan walks the account index;
//   - ledger and hledger "bal" over the same journal written as text, when
//     installed (a missing one is skipped with a line that says so).
// Every peer's balances are checked against ours. Times are processor time
// of this process but for ledger and hledger (the clock, both sides).
//
// bench_trial_balance [postings] [rounds] [writing|cached]   (default
// 1,000,000 and 5, the unfiltered rounds at least PlainRounds, each printed;
// "writing" stops after the writing, as under callgrind;
// "cached" is the size outside the quick run, 10,000,000: the journal is
// written once, ours alone, into build/<tree>/bench-cache (ZQ_BENCH_CACHE
// names another folder) with its ledger text, and every later run takes it
// from there, the report's routines of the current scripts run on it first,
// and measures the periods; above 2,000,000 postings hledger is skipped and ledger capped)

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "finance/statements/dmkaibmik.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZQ_BENCH_CALLGRIND 1
#endif

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

using zq::Decimal;
using zq::util::EZQError;
using Balances = std::map<QString, Decimal>;

const int Accounts = 1000;
// The least number of unfiltered rounds per period.
const int PlainRounds = 11;
const int WriteSteps = 10;

struct Period {
    const char* name;
    QDate start;
    QDate end;
};
const Period Periods[] = {{"full year", QDate(2024, 1, 1), QDate(2024, 12, 31)},
                          {"June", QDate(2024, 6, 1), QDate(2024, 6, 30)},
                          {"15 March to 10 September", QDate(2024, 3, 15), QDate(2024, 9, 10)}};

// Whether two sides' balances agree, an account one of them leaves out
// counting as zero: the report lists every account, a GROUP BY only those
// with rows in what it reads (at a small size some accounts have none
// before or in a period).
bool sameBalances(const Balances& a, const Balances& b) {
    const auto agree = [](const Balances& x, const Balances& y) {
        for (const auto& [k, v] : x) {
            const auto it = y.find(k);
            if ((it == y.end() ? Decimal() : it->second) != v)
                return false;
        }
        return true;
    };
    return agree(a, b) && agree(b, a);
}

// A side's answer per account: the opening balance, the period's debit and
// credit turnover; its processor and clock time, and the processor time of
// the calling thread alone (the embedded engine runs a statement in the
// caller's thread; the rest of the process's time is its own threads', the
// garbage collector's and the cache writer's, whose work comes when it
// comes).
struct Report {
    Balances opening;
    Balances period;
    double cpu = 0;
    double wall = 0;
    double threadCpu = 0;
    bool operator==(const Report& o) const {
        return sameBalances(opening, o.opening) && sameBalances(period, o.period);
    }
};

using zq::bench::threadSeconds;

// Times one run of a side: processor time of the process and the clock.
Report timed(const std::function<void(Report&)>& work) {
    Report r;
    QElapsedTimer clock;
    const double cpu0 = zq::bench::cpuSeconds(), thread0 = threadSeconds();
    clock.start();
    work(r);
    r.wall = clock.nsecsElapsed() / 1e9;
    r.cpu = zq::bench::cpuSeconds() - cpu0;
    r.threadCpu = threadSeconds() - thread0;
    return r;
}

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    return company;
}

bool isBenchAccount(const QString& konto) {
    return konto.startsWith(u'B');
}

// The bare side's journal: every trigger of the journal's heads and rows
// switched off, so its statements write exactly the rows they name.
void switchJournalTriggersOff(zq::db::Database& db) {
    QStringList names;
    {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE "
                                           "RDB$RELATION_NAME IN ('KANDE_HEAD', 'KANDE_READ') "
                                           "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        q.open();
        while (q.next())
            names << q.value(0).toString().trimmed();
    }
    for (const QString& name : names)
        zq::bench::executeCommitted(db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(name));
}

// Entries first..last-1 of two postings each: the accounts B0000..B0999 and
// amounts of 0.01 to 1,000.00 spread over every day of 2024. Through the
// triggers the statement names the head and the rows' own columns; bare it
// also writes what the triggers give (ids, the head's copies, the stamp).
QString entriesSql(int first, int last, bool bare) {
    const QString head =
        bare ? QStringLiteral(
                   "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, MADE_BY, "
                   "MADE) VALUES (:H, 900000 + :I, 0, :D, 'MEMO', CURRENT_USER, CURRENT_TIMESTAMP); ")
             : QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP) "
                              "VALUES (:H, 900000 + :I, 0, :D, 'MEMO'); ");
    const QString rowColumns =
        bare ? QStringLiteral("REA_ID, KANDE_NR, KANDE_KUUP, DOK_TYYP, STATE, ") : QString();
    const QString rowValues =
        bare ? QStringLiteral("GEN_ID(REA_ID_GEN, 1), 900000 + :I, :D, 'MEMO', 0, ") : QString();
    return QStringLiteral(
               "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE H INTEGER; DECLARE D DATE; "
               "DECLARE A NUMERIC(18,4); BEGIN "
               "WHILE (I < %2) DO BEGIN "
               "H = GEN_ID(KAN_HEAD_ID_GEN, 1); D = DATEADD(MOD(I * 7919, 366) DAY TO DATE '2024-01-01'); "
               "A = (MOD(I * 3761, 100000) + 1) / 100.00; %3"
               "INSERT INTO KANDE_READ (%4HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD) "
               "VALUES (%5:H, 'B' || LPAD(MOD(:I * 31, %6), 4, '0'), :A, :A, 'EUR'); "
               "INSERT INTO KANDE_READ (%4HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD) "
               "VALUES (%5:H, 'B' || LPAD(MOD(:I * 17 + 1 + MOD(:I, 7), %6), 4, '0'), :A, :A, 'EUR'); "
               "I = I + 1; END END")
        .arg(first)
        .arg(last)
        .arg(head, rowColumns, rowValues)
        .arg(Accounts);
}

// Under callgrind (valgrind --tool=callgrind --instr-atstart=no, threads
// not separated), the writing alone is counted, in one part for each
// tenth's statement and one for its commit on each side ("ours 3
// statement", "bare 3 commit"): the instructions per tenth of both sides,
// which the load of the machine does not move. The engine's garbage
// collector runs on a thread of its own, mostly while the next statement
// runs, and its work is ours' cost too, so every thread is counted.
// Outside valgrind these do nothing.
void callgrindStart() {
#ifdef ZQ_BENCH_CALLGRIND
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
#endif
}
void callgrindStop() {
#ifdef ZQ_BENCH_CALLGRIND
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
}
void callgrindPart(bool bare, int tenth, const char* what) {
#ifdef ZQ_BENCH_CALLGRIND
    char name[64];
    std::snprintf(name, sizeof name, "%s %d %s", bare ? "bare" : "ours", tenth, what);
    CALLGRIND_DUMP_STATS_AT(name);
#else
    (void)bare;
    (void)tenth;
    (void)what;
#endif
}

// One step of the writing in a transaction of its own: processor time of
// the whole step and of its commit (where ours folds the turnover rows the
// steps before it left).
struct WriteStep {
    double cpu = 0;
    double commit = 0;
};
WriteStep writeStep(zq::db::Database& db, int first, int last, bool bare, int tenth) {
    const double cpu0 = zq::bench::cpuSeconds();
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query(tr, entriesSql(first, last, bare)).execute();
    const double cpu1 = zq::bench::cpuSeconds();
    callgrindPart(bare, tenth, "statement");
    tr.commit();
    const double cpu2 = zq::bench::cpuSeconds();
    callgrindPart(bare, tenth, "commit");
    return {cpu2 - cpu0, cpu2 - cpu1};
}

// Per account the valid rows' count and balance, dated ones only: both
// journals must hold the same.
std::map<QString, std::pair<int, Decimal>> journalSums(zq::db::Database& db) {
    std::map<QString, std::pair<int, Decimal>> sums;
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT R.KONTO_NR, COUNT(*), SUM(R.D_SUM - R.K_SUM) FROM KANDE_READ R "
                                   "WHERE R.STATE = 0 AND R.KANDE_KUUP IS NOT NULL AND R.KANDE_NR >= 900000 "
                                   "GROUP BY R.KONTO_NR"));
    q.open();
    while (q.next())
        sums[q.value(0).toString().trimmed()] = {q.value(1).toInt(), *Decimal::fromVariant(q.value(2))};
    return sums;
}

QVariant selectOne(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr, sql);
    q.open();
    return q.next() ? q.value(0) : QVariant();
}

void setPeriod(zq::statements::TdmKaibmik& dm, const Period& p, bool filter) {
    dm.setParam(QStringLiteral("P_KUUP_ALG"), p.start);
    dm.setParam(QStringLiteral("P_KUUP_LOPP"), p.end);
    dm.setParam(QStringLiteral("P_PEIDA_NULLID"), 0);
    dm.setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
    if (filter)
        dm.setParam(QStringLiteral("P_VAL_KOOD"), QStringLiteral("EUR"));
}

// The trial balance as the window reads it: the data module (which folds
// the monthly turnover first), every account row fetched and the totals
// walked with the controls off, then back on the first account, whose
// entry rows open as the controls come back. With the filter the rows'
// currency must be the euro.
Report ours(zq::db::Database& db, const Period& p, bool filter) {
    return timed([&](Report& r) {
        zq::statements::TdmKaibmik dm(db);
        setPeriod(dm, p, filter);
        dm.trAruTrans->start();
        zq::db::QueryDataSet& q = *dm.quKaibmikPais;
        q.disableControls();
        q.open();
        const zq::db::Field& konto = q.fieldByName(QStringLiteral("KONTO_NR"));
        const zq::db::Field& alg = q.fieldByName(QStringLiteral("ALGSALDO"));
        const zq::db::Field& per = q.fieldByName(QStringLiteral("PER_SALDO"));
        for (q.first(); !q.eof(); q.next()) {
            const QString k = konto.asString().trimmed();
            if (isBenchAccount(k)) {
                r.opening[k] = alg.asDecimal();
                r.period[k] = per.asDecimal();
            }
        }
        q.first();
        q.enableControls();
    });
}

// The entry rows of one account, which follow the account row the cursor
// is on: opened on the last account of the walk (a bench account with a
// thousandth of the postings), timed from the controls coming back on to
// the pane's open with its first rows, then the rest of its rows read to
// the last. Only the second grows with the account's rows.
struct Pane {
    QString account;
    int rows = 0;
    double cpu = 0;
    double allCpu = 0;
};
Pane entryPane(zq::db::Database& db, const Period& p) {
    zq::statements::TdmKaibmik dm(db);
    setPeriod(dm, p, false);
    dm.trAruTrans->start();
    zq::db::QueryDataSet& q = *dm.quKaibmikPais;
    q.disableControls();
    q.open();
    q.last();
    Pane pane{q.fieldByName(QStringLiteral("KONTO_NR")).asString().trimmed()};
    const double cpu0 = zq::bench::cpuSeconds();
    q.enableControls();
    pane.cpu = zq::bench::cpuSeconds() - cpu0;
    if (dm.quKaibmikRead->isActive()) {
        dm.quKaibmikRead->last();
        pane.allCpu = zq::bench::cpuSeconds() - cpu0;
        pane.rows = dm.quKaibmikRead->recordCount();
    }
    return pane;
}

// A bare statement's rows "account, opening, debit, credit" into balances.
Report bareSums(zq::db::Database& db, const QString& sql, const std::map<QString, QDate>& params) {
    return timed([&](Report& r) {
        zq::db::Transaction tr(db);
        tr.start();
        zq::db::Query q(tr, sql);
        for (const auto& [name, value] : params)
            q.setParam(name, value);
        q.open();
        while (q.next()) {
            const QString k = q.value(0).toString().trimmed();
            if (isBenchAccount(k)) {
                r.opening[k] = *Decimal::fromVariant(q.value(1));
                r.period[k] = *Decimal::fromVariant(q.value(2)) - *Decimal::fromVariant(q.value(3));
            }
        }
        q.close();
        tr.commit();
    });
}

// The like-for-like peer of the unfiltered trial balance: one GROUP BY over
// the monthly turnover before the period and of its whole months, and over
// the daily turnover of its partial months' days, read through an index on
// the day (the benchmark's own, made after the writing: the report reads
// the days by account) and left out, as the report leaves them, when the
// period cuts no month.
Report turnoverGroupBy(zq::db::Database& db, const Period& p) {
    const QDate ma(p.start.year(), p.start.month(), 1);
    QDate fmStart = p.start == ma ? ma : ma.addMonths(1);
    QDate fmEnd = p.end.addDays(1).day() == 1 ? p.end.addDays(1) : QDate(p.end.year(), p.end.month(), 1);
    if (fmStart >= fmEnd)
        fmStart = fmEnd = p.end.addDays(1);
    const bool partial = ma < fmStart || fmEnd <= p.end;
    return bareSums(
        db,
        QStringLiteral(
            "SELECT U.KONTO_NR, SUM(U.ALG), SUM(U.DS), SUM(U.KS) FROM ("
            "SELECT T.KONTO_NR, SUM(T.D_SUM - T.K_SUM) AS ALG, CAST(0 AS NUMERIC(18,4)) AS DS, "
            "CAST(0 AS NUMERIC(18,4)) AS KS FROM KONTO_KAIBED T WHERE T.KUU < :MA GROUP BY T.KONTO_NR "
            "UNION ALL SELECT T.KONTO_NR, 0, SUM(T.D_SUM), SUM(T.K_SUM) FROM KONTO_KAIBED T "
            "WHERE T.KUU >= :FS AND T.KUU < :FE GROUP BY T.KONTO_NR "
            "%1) U GROUP BY U.KONTO_NR")
            .arg(partial ? QStringLiteral(
                               "UNION ALL SELECT T.KONTO_NR, SUM(IIF(T.PAEV < :A, T.D_SUM - T.K_SUM, 0)), "
                               "SUM(IIF(T.PAEV < :A, 0, T.D_SUM)), SUM(IIF(T.PAEV < :A, 0, T.K_SUM)) "
                               "FROM KONTO_PAEVAKAIBED T WHERE (T.PAEV >= :MA AND T.PAEV < :FS) "
                               "OR (T.PAEV >= :FE AND T.PAEV <= :B) GROUP BY T.KONTO_NR")
                         : QString()),
        partial ? std::map<QString, QDate>{{QStringLiteral("MA"), ma},
                                           {QStringLiteral("FS"), fmStart},
                                           {QStringLiteral("FE"), fmEnd},
                                           {QStringLiteral("A"), p.start},
                                           {QStringLiteral("B"), p.end}}
                : std::map<QString, QDate>{{QStringLiteral("MA"), ma},
                                           {QStringLiteral("FS"), fmStart},
                                           {QStringLiteral("FE"), fmEnd}});
}

// The peer of the filtered trial balance: every posting up to the period's
// end with the filter, grouped by an expression of the account so that the
// plan sorts the rows instead of walking the account index (which reads a
// page per row and grows faster than the rows).
Report postingsGroupBy(zq::db::Database& db, const Period& p) {
    return bareSums(
        db,
        QStringLiteral("SELECT R.KONTO_NR || '', SUM(IIF(R.KANDE_KUUP < :A, R.D_SUM - R.K_SUM, 0)), "
                       "SUM(IIF(R.KANDE_KUUP < :A, 0, R.D_SUM)), SUM(IIF(R.KANDE_KUUP < :A, 0, R.K_SUM)) "
                       "FROM KANDE_READ R WHERE R.STATE = 0 AND R.KANDE_KUUP <= :B AND R.VAL_KOOD = 'EUR' "
                       "GROUP BY R.KONTO_NR || ''"),
        {{QStringLiteral("A"), p.start}, {QStringLiteral("B"), p.end}});
}

void writeLedger(zq::db::Database& db, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZQError(QStringLiteral("cannot write ") + file);
    QTextStream s(&out);
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(
        tr,
        QStringLiteral("SELECT R.HEAD_ID, R.KANDE_KUUP, R.KONTO_NR, R.D_SUM - R.K_SUM FROM KANDE_READ R "
                       "WHERE R.STATE = 0 AND R.KONTO_NR STARTING WITH 'B' ORDER BY R.HEAD_ID, R.REA_ID"));
    q.open();
    int head = -1;
    while (q.next()) {
        if (q.value(0).toInt() != head) {
            head = q.value(0).toInt();
            s << '\n' << q.value(1).toDate().toString(QStringLiteral("yyyy/MM/dd")) << " e" << head << '\n';
        }
        s << "    " << q.value(2).toString().trimmed() << "    "
          << Decimal::fromVariant(q.value(3))->toString() << '\n';
    }
}

// "account<TAB>amount" (ledger) or CSV (hledger) lines into balances.
Balances parseBalances(const QString& output, bool csv) {
    Balances b;
    for (QString line : output.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList parts;
        if (csv) {
            line.remove(u'"');
            parts = line.split(u',');
            if (parts.value(0) == QLatin1String("account"))
                continue;
        } else {
            parts = line.split(u'\t');
        }
        if (parts.size() >= 2 && isBenchAccount(parts[0].trimmed()))
            b[parts[0].trimmed()] =
                Decimal::fromString(parts[1].trimmed().isEmpty() ? QStringLiteral("0") : parts[1].trimmed());
    }
    return b;
}

struct PeerRun {
    Balances balances;
    double seconds = 0;
    bool ok = false;
};

// Capped, the program runs under a limit of its address space (a shell's
// ulimit before it), so that a journal too large for it fails it alone.
PeerRun runPeer(const QString& program, QStringList args, bool capped) {
    PeerRun r;
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    if (capped)
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -v 12000000 && exec \"$0\" \"$@\""),
                            program} +
                    args);
    else
        p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::printf("  %s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return r;
    }
    r.seconds = clock.nsecsElapsed() / 1e9;
    r.balances = parseBalances(QString::fromUtf8(p.readAllStandardOutput()),
                               program.endsWith(QLatin1String("hledger")));
    r.ok = true;
    return r;
}

// A balance the peer leaves out is zero.
int mismatches(const Balances& expected, const Balances& got) {
    int bad = 0;
    for (const auto& [k, v] : expected) {
        const auto it = got.find(k);
        const Decimal g = it == got.end() ? Decimal() : it->second;
        if (g.rescaled(2) != v.rescaled(2))
            ++bad;
    }
    return bad;
}

QStringList peerArgs(const QString& program, const QString& file, const QDate& begin, const QDate& end) {
    const bool h = program.endsWith(QLatin1String("hledger"));
    QStringList a = {QStringLiteral("-f"), file, QStringLiteral("bal"), QStringLiteral("--flat")};
    if (h)
        a << QStringLiteral("-N") << QStringLiteral("-O") << QStringLiteral("csv");
    else
        a << QStringLiteral("--no-total") << QStringLiteral("--format")
          << QStringLiteral("%(account)\t%(quantity(display_total))\n");
    if (begin.isValid())
        a << QStringLiteral("-b") << begin.toString(QStringLiteral("yyyy-MM-dd"));
    a << QStringLiteral("-e") << end.toString(QStringLiteral("yyyy-MM-dd"));
    return a;
}

// ledger's or hledger's time over ours, unfiltered and filtered (the clock
// on both sides); nothing when the program is missing or failed.
// Beside ours, the like-for-like aggregates' own ratios: no side that
// reads what they read can be faster than they are.
struct LedgerRatio {
    double plain = 0;
    double filtered = 0;
    double barePlain = 0;
    double bareFiltered = 0;
    bool agree = false;
};
struct Walls {
    double ours = 0;
    double oursFiltered = 0;
    double peer = 0;
    double peerFiltered = 0;
};
std::optional<LedgerRatio> comparePeer(const QString& name, const QString& file, const Period& p,
                                       const Report& our, bool capped, const Walls& w) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        std::printf("  %-8s skipped: no %s on PATH\n", qPrintable(name), qPrintable(name));
        return std::nullopt;
    }
    // The period's turnover, and the openings as the balance before it.
    const PeerRun period = runPeer(program, peerArgs(program, file, p.start, p.end.addDays(1)), capped);
    PeerRun opening;
    if (p.start > QDate(2024, 1, 1))
        opening = runPeer(program, peerArgs(program, file, QDate(), p.start), capped);
    else
        opening.ok = true;
    if (!period.ok || !opening.ok)
        return std::nullopt;
    const double seconds = period.seconds + opening.seconds;
    const int bad = mismatches(our.period, period.balances) + mismatches(our.opening, opening.balances);
    LedgerRatio r{seconds / w.ours, seconds / w.oursFiltered, seconds / w.peer, seconds / w.peerFiltered,
                  bad == 0};
    std::printf("  %-8s %8.3f s  ours is %6.1fx faster, %6.1fx with the filter (the GROUP BYs themselves "
                "%.1fx, %.1fx)  balances %s\n",
                qPrintable(name), seconds, r.plain, r.filtered, r.barePlain, r.bareFiltered,
                bad == 0 ? "agree" : qPrintable(QStringLiteral("DIFFER on %1").arg(bad)));
    return r;
}

double medianOf(const std::vector<Report>& runs, double Report::*field) {
    std::vector<double> v;
    for (const Report& r : runs)
        v.push_back(r.*field);
    return zq::bench::median(v);
}

double medianRatio(const std::vector<Report>& ours, const std::vector<Report>& peer) {
    std::vector<double> v;
    for (size_t i = 0; i < ours.size(); ++i)
        v.push_back(ours[i].cpu / peer[i].cpu);
    return zq::bench::median(v);
}

// The unfiltered rounds of ours one by one, in the order they ran, after
// the warm-up (the first call after the filtered warm-up read every
// posting; it reads the turnover's pages again): the clock, the process's
// processor time and the calling thread's, which is the statements' own.
void printPlainRounds(const Report& warmUp, const std::vector<Report>& rounds) {
    const auto ms = [](const Report& r) {
        return QStringLiteral("%1/%2/%3")
            .arg(r.wall * 1e3, 0, 'f', 1)
            .arg(r.cpu * 1e3, 0, 'f', 1)
            .arg(r.threadCpu * 1e3, 0, 'f', 1);
    };
    QStringList each;
    std::vector<double> others;
    for (const Report& r : rounds) {
        each << ms(r);
        others.push_back(r.cpu - r.threadCpu);
    }
    std::printf("  no filter, ours, ms by the clock / processor / the calling thread: warm-up (after the "
                "filtered one) %s; rounds %s; the process's other threads %.1f ms (median)\n",
                qPrintable(ms(warmUp)), qPrintable(each.join(QStringLiteral(", "))),
                zq::bench::median(others) * 1e3);
}

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

// The writing's figures for the goals: the sides' processor times, per step.
struct Writing {
    std::vector<WriteStep> ours, bare;
    bool sameJournal = true;
    bool compared() const { return !bare.empty(); }
};

double sumOf(const std::vector<WriteStep>& steps) {
    double s = 0;
    for (const WriteStep& t : steps)
        s += t.cpu;
    return s;
}

// (1) The writing, a tenth at a time, the sides taking turns to go first;
// without a bare company, ours alone.
Writing writeJournals(zq::db::Database& db, zq::db::Database* bareDb, int postings) {
    Writing w;
    const int entries = postings / 2;
    const int step = std::max(1, (entries + WriteSteps - 1) / WriteSteps);
    callgrindStart();
    for (int first = 0, s = 0; first < entries; first += step, ++s) {
        const int last = std::min(entries, first + step);
        if (!bareDb) {
            w.ours.push_back(writeStep(db, first, last, false, s + 1));
            std::printf("  tenth %d written: %.1f s processor time\n", s + 1, w.ours.back().cpu);
            std::fflush(stdout);
        } else if (s % 2 == 0) {
            w.ours.push_back(writeStep(db, first, last, false, s + 1));
            w.bare.push_back(writeStep(*bareDb, first, last, true, s + 1));
        } else {
            w.bare.push_back(writeStep(*bareDb, first, last, true, s + 1));
            w.ours.push_back(writeStep(db, first, last, false, s + 1));
        }
    }
    callgrindStop();
    if (bareDb)
        w.sameJournal = journalSums(db) == journalSums(*bareDb);
    return w;
}

void printWriting(const Writing& w, int postings) {
    std::printf("bench_trial_balance: %d accounts, %d postings over 2024, written in %zu transactions\n",
                Accounts, postings, w.ours.size());
    std::printf("writing through the triggers %7.2f s (first tenth %.3f s, last %.3f s)\n", sumOf(w.ours),
                w.ours.front().cpu, w.ours.back().cpu);
    if (!w.compared())
        return;
    std::printf("bare insert, no triggers     %7.2f s (first tenth %.3f s, last %.3f s)  ours/bare %.2f  "
                "journals %s\n",
                sumOf(w.bare), w.bare.front().cpu, w.bare.back().cpu, sumOf(w.ours) / sumOf(w.bare),
                w.sameJournal ? "agree" : "DIFFER");
    std::printf("per tenth, processor time (the commit's share in brackets):\n");
    for (size_t i = 0; i < w.ours.size(); ++i)
        std::printf("  %2zu  ours %7.3f s (%.3f)  bare %7.3f s (%.3f)\n", i + 1, w.ours[i].cpu,
                    w.ours[i].commit, w.bare[i].cpu, w.bare[i].commit);
}

double growth(const std::vector<WriteStep>& steps, size_t from) {
    return steps.size() > from ? steps.back().cpu / steps[from].cpu : 1.0;
}

double statementGrowth(const std::vector<WriteStep>& steps) {
    return (steps.back().cpu - steps.back().commit) / (steps.front().cpu - steps.front().commit);
}

void printWritingGoals(const Writing& w) {
    const double writeRatio = sumOf(w.ours) / sumOf(w.bare);
    const double oursGrowth = growth(w.ours, 0), bareGrowth = growth(w.bare, 0);
    double laterCommitMin = 0, laterCommitMax = 0;
    for (size_t i = 1; i < w.ours.size(); ++i) {
        laterCommitMin = i == 1 ? w.ours[i].commit : std::min(laterCommitMin, w.ours[i].commit);
        laterCommitMax = std::max(laterCommitMax, w.ours[i].commit);
    }
    std::printf("goal: writing through the triggers at most 2x the bare insert (%.2f: %s)\n", writeRatio,
                verdict(writeRatio <= 2.0));
    std::printf("goal: writing's growth from the first tenth to the last at most the bare insert's and "
                "at most 1.5x (ours %.2f, bare %.2f: %s)\n",
                oursGrowth, bareGrowth, verdict(oursGrowth <= bareGrowth && oursGrowth <= 1.5));
    std::printf("bound: the first tenth's commit folds nothing (no rows before it), every later one the "
                "rows the tenth before it left (%.3f to %.3f s processor time, the first %.3f s); from "
                "the second tenth to the last ours grows %.2f, the bare insert %.2f; without the "
                "commits, from the first tenth to the last, ours %.2f, the bare insert %.2f (from the "
                "third tenth on, the engine's collector also cleans, beside the statement, the rows the "
                "fold before deleted; by instructions under callgrind, \"writing\", see bench/README.md)\n",
                laterCommitMin, laterCommitMax, w.ours.front().commit, growth(w.ours, 1), growth(w.bare, 1),
                statementGrowth(w.ours), statementGrowth(w.bare));
}

// After the writing: the statistics of the new indexes, as a company's
// database would have them, and the first trial balance, the fold inside it.
Report firstTrialBalance(zq::db::Database& db) {
    for (const char* index : {"IX_KANDE_READ_KONTO_KUUP", "IX_KANDE_READ_KUUP", "IX_KONTO_PAEVAKAIBED"})
        zq::bench::executeCommitted(db, QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(index)));
    const int unfolded =
        selectOne(db, QStringLiteral("SELECT COUNT(*) FROM KONTO_KAIBED WHERE TRANS_ID >= 0")).toInt();
    const Report first = ours(db, Periods[0], false);
    const int folded = selectOne(db, QStringLiteral("SELECT COUNT(*) FROM KONTO_KAIBED")).toInt();
    const int days = selectOne(db, QStringLiteral("SELECT COUNT(*) FROM KONTO_PAEVAKAIBED")).toInt();
    const int openDays =
        selectOne(db, QStringLiteral("SELECT COUNT(*) FROM KONTO_PAEVAKAIBED WHERE TRANS_ID >= 0")).toInt();
    std::printf("first trial balance after the writes %.3f s (processor %.3f s): %d turnover rows "
                "folded into %d; daily turnover %d rows, %d of them the last transaction's\n",
                first.wall, first.cpu, unfolded, folded, days, openDays);
    return first;
}

// The peer's index on the day of the daily turnover.
void addPeerIndex(zq::db::Database& db) {
    if (!selectOne(
             db, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'BENCH_PAEVAKAIBED_PAEV'"))
             .isValid())
        zq::bench::executeCommitted(
            db, QStringLiteral("CREATE INDEX BENCH_PAEVAKAIBED_PAEV ON KONTO_PAEVAKAIBED (PAEV)"));
}

// Where the journals of the sizes outside the quick run are kept between
// runs: writing ten million postings through the triggers takes longer
// than every period's rounds together.
QString cacheFolder() {
    const QString env = qEnvironmentVariable("ZQ_BENCH_CACHE");
    return QDir::cleanPath(
        env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-cache") : env);
}

// The cached journal of the size, written once (ours alone: the bare
// insert is the default run's comparison) and then brought to the current
// scripts on every run, so a changed routine is measured on the same rows.
QString cachedJournal(int postings, const QString& ledgerFile, std::optional<Report>& first,
                      std::optional<Writing>& writing) {
    const QString folder = cacheFolder();
    const QString file = QStringLiteral("%1/trial-balance-%2.fdb").arg(folder).arg(postings);
    const QString making = QStringLiteral("%1/making-%2").arg(folder).arg(postings);
    if (QFile::exists(file) && QFile::exists(ledgerFile)) {
        std::printf("bench_trial_balance: the journal of %d postings from %s\n", postings, qPrintable(file));
    } else {
        QDir(making).removeRecursively();
        std::printf("bench_trial_balance: writing the journal of %d postings into %s once\n", postings,
                    qPrintable(file));
        std::fflush(stdout);
        const QString company = makeCompany(making);
        {
            zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
            zq::bench::addBenchAccounts(db, Accounts);
            writing = writeJournals(db, nullptr, postings);
            printWriting(*writing, postings);
            first = firstTrialBalance(db);
            addPeerIndex(db);
            writeLedger(db, ledgerFile + QStringLiteral(".part"));
        }
        QFile::remove(file);
        QFile::remove(ledgerFile);
        if (!QFile::rename(company, file) || !QFile::rename(ledgerFile + QStringLiteral(".part"), ledgerFile))
            throw EZQError(QStringLiteral("cannot keep the journal in ") + folder);
        QDir(making).removeRecursively();
    }
    // The report's routines as the current scripts define them (the rest of
    // the company stays as written: a data script changed since would stop
    // an upgrade, and the rows are what the journal was written with).
    QFile routines(zq::db::schemaRoot() + QStringLiteral("/company/routines/0980_daybook_trial_balance.sql"));
    if (!routines.open(QIODevice::ReadOnly))
        throw EZQError(QStringLiteral("cannot read ") + routines.fileName());
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(file));
    // The entry rows' index, when the journal was written before it (built
    // once over the cached rows, as an upgrade would; the routines name it).
    if (!selectOne(db, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                      "'IX_KANDE_READ_KONTO_JARJEKORD'"))
             .isValid()) {
        QFile index(zq::db::schemaRoot() + QStringLiteral("/company/5690_entry_rows_order_index.sql"));
        if (!index.open(QIODevice::ReadOnly))
            throw EZQError(QStringLiteral("cannot read ") + index.fileName());
        for (const QString& statement : zq::db::splitSqlScript(QString::fromUtf8(index.readAll())))
            zq::bench::executeCommitted(db, statement);
    }
    zq::db::Transaction tr(db);
    tr.start();
    tr.noteMetadataChange();
    for (const QString& statement : zq::db::splitSqlScript(QString::fromUtf8(routines.readAll())))
        zq::db::Query(tr, statement).execute();
    tr.commit();
    return file;
}

// ledger and hledger keep the whole journal in memory: above this size
// hledger needs more than the machine's memory, and ledger runs under a cap
// of its address space so that it fails instead of pressing on the rest.
const int PeersInMemory = 2000000;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int postings = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const bool writingOnly = argc > 3 && QLatin1String(argv[3]) == QLatin1String("writing");
    const bool cached = argc > 3 && QLatin1String(argv[3]) == QLatin1String("cached");
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-trial-balance-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        std::optional<Report> firstReport;
        std::optional<Writing> writing;
        QString ledgerFile = dir.filePath(QStringLiteral("journal.ledger"));
        zq::db::Database db;
        if (cached) {
            QDir().mkpath(cacheFolder());
            ledgerFile = QStringLiteral("%1/trial-balance-%2.ledger").arg(cacheFolder()).arg(postings);
            db = zq::db::Database::attach(
                zq::db::embeddedOwnerParams(cachedJournal(postings, ledgerFile, firstReport, writing)));
        } else {
            db = zq::db::Database::attach(
                zq::db::embeddedOwnerParams(makeCompany(dir.filePath(QStringLiteral("ours")))));
            zq::db::Database bareDb = zq::db::Database::attach(
                zq::db::embeddedOwnerParams(makeCompany(dir.filePath(QStringLiteral("bare")))));
            zq::bench::addBenchAccounts(db, Accounts);
            zq::bench::addBenchAccounts(bareDb, Accounts);
            switchJournalTriggersOff(bareDb);
            writing = writeJournals(db, &bareDb, postings);
            bareDb.detach();
            printWriting(*writing, postings);
            const double oursGrowth = growth(writing->ours, 0), bareGrowth = growth(writing->bare, 0);
            std::printf("growth from the first tenth to the last: ours %.2f, bare %.2f\n", oursGrowth,
                        bareGrowth);
            if (writingOnly)
                return writing->sameJournal ? 0 : 1;
            // (2) The first trial balance after the writes, the fold inside it.
            firstReport = firstTrialBalance(db);
            addPeerIndex(db);
            writeLedger(db, ledgerFile);
        }

        // (3) The periods in rounds.
        const bool sameJournal = !writing || writing->sameJournal;
        bool allAgree = sameJournal && (!firstReport || *firstReport == turnoverGroupBy(db, Periods[0]));
        double worstPlain = 0, worstFiltered = 0, leastLedger = 1e9, leastLedgerFiltered = 1e9;
        double barePlainOfMissed = 1e9, bareFilteredOfMissed = 1e9, fullYear = 0, fullYearPeer = 0;
        bool ledgerRan = false;
        for (const Period& p : Periods) {
            // The warm-up of both sides, their answers checked; the
            // unfiltered ones last, as their rounds come next.
            const Report filtered = ours(db, p, true);
            const bool filteredAgrees = filtered == postingsGroupBy(db, p);
            const Report plain = ours(db, p, false);
            const bool plainAgrees = plain == turnoverGroupBy(db, p), filterKeepsAll = filtered == plain;
            const bool agree = plainAgrees && filteredAgrees && filterKeepsAll;
            if (!agree)
                std::printf(
                    "  the balances differ: without the filter from the turnover GROUP BY %s, with it from "
                    "the postings GROUP BY %s, with it from without it %s\n",
                    plainAgrees ? "no" : "yes", filteredAgrees ? "no" : "yes", filterKeepsAll ? "no" : "yes");
            std::vector<Report> oursPlain, peerPlain, oursFiltered, peerFiltered;
            // The unfiltered rounds first, then the filtered ones: a filtered
            // run reads every posting, more than the page cache holds at a
            // million, so an unfiltered run just after one would find the
            // turnover's pages gone, and of the two sides the one going first
            // would pay for reading them again (the warm-up above pays it, and
            // is printed apart). An unfiltered round takes a few hundredths of
            // a second, so there are at least PlainRounds of them: of three,
            // two disturbed by the machine's other work moved the median.
            const int plainRounds = std::max(rounds, PlainRounds);
            for (int r = 0; r < plainRounds; ++r) {
                if (r % 2 == 0) {
                    oursPlain.push_back(ours(db, p, false));
                    peerPlain.push_back(turnoverGroupBy(db, p));
                } else {
                    peerPlain.push_back(turnoverGroupBy(db, p));
                    oursPlain.push_back(ours(db, p, false));
                }
            }
            for (int r = 0; r < rounds; ++r) {
                if (r % 2 == 0) {
                    oursFiltered.push_back(ours(db, p, true));
                    peerFiltered.push_back(postingsGroupBy(db, p));
                } else {
                    peerFiltered.push_back(postingsGroupBy(db, p));
                    oursFiltered.push_back(ours(db, p, true));
                }
            }
            allAgree = allAgree && agree;
            const double plainRatio = medianRatio(oursPlain, peerPlain);
            const double filteredRatio = medianRatio(oursFiltered, peerFiltered);
            worstPlain = std::max(worstPlain, plainRatio);
            worstFiltered = std::max(worstFiltered, filteredRatio);
            std::printf("%s (%s .. %s), %zu accounts, medians of %d rounds, processor time\n", p.name,
                        qPrintable(p.start.toString(Qt::ISODate)), qPrintable(p.end.toString(Qt::ISODate)),
                        plain.period.size(), rounds);
            std::printf(
                "  no filter     ours %8.4f s  turnover GROUP BY %8.4f s  ours/peer %.2f (medians of %d "
                "rounds)\n",
                medianOf(oursPlain, &Report::cpu), medianOf(peerPlain, &Report::cpu), plainRatio,
                plainRounds);
            printPlainRounds(plain, oursPlain);
            std::printf(
                "  rows' currency ours %8.4f s  postings GROUP BY %8.4f s  ours/peer %.2f  balances %s\n",
                medianOf(oursFiltered, &Report::cpu), medianOf(peerFiltered, &Report::cpu), filteredRatio,
                agree ? "agree" : "DIFFER");
            if (&p == &Periods[0]) {
                fullYear = medianOf(oursPlain, &Report::wall);
                fullYearPeer = medianOf(peerPlain, &Report::wall);
            }
            const Pane pane = entryPane(db, p);
            std::printf("  apart from the report: the entry rows of %s, %d rows, %.4f s processor time to "
                        "the first rows shown, %.4f s to the last row read\n",
                        qPrintable(pane.account), pane.rows, pane.cpu, pane.allCpu);
            for (const char* tool : {"ledger", "hledger"}) {
                if (postings > PeersInMemory && QLatin1String(tool) == QLatin1String("hledger")) {
                    std::printf("  %-8s skipped: at %d postings it needs more than the machine's memory\n",
                                tool, postings);
                    continue;
                }
                const auto lr =
                    comparePeer(QString::fromLatin1(tool), ledgerFile, p, plain, postings > PeersInMemory,
                                {medianOf(oursPlain, &Report::wall), medianOf(oursFiltered, &Report::wall),
                                 medianOf(peerPlain, &Report::wall), medianOf(peerFiltered, &Report::wall)});
                if (lr && QLatin1String(tool) == QLatin1String("ledger")) {
                    ledgerRan = true;
                    allAgree = allAgree && lr->agree;
                    leastLedger = std::min(leastLedger, lr->plain);
                    leastLedgerFiltered = std::min(leastLedgerFiltered, lr->filtered);
                    // A bound only where ours cannot pass it: where ours is
                    // no faster than the like-for-like aggregate and that
                    // itself misses the goal.
                    if (lr->plain < 100 && lr->barePlain < 100 && lr->plain <= lr->barePlain)
                        barePlainOfMissed = std::min(barePlainOfMissed, lr->barePlain);
                    if (lr->filtered < 3 && lr->bareFiltered < 3 && lr->filtered <= lr->bareFiltered)
                        bareFilteredOfMissed = std::min(bareFilteredOfMissed, lr->bareFiltered);
                }
            }
        }
        std::printf("goal: no filter at most 1.2x the turnover GROUP BY (worst period %.2f: %s)", worstPlain,
                    verdict(worstPlain <= 1.2));
        if (ledgerRan)
            std::printf(", at least 100x faster than ledger (least %.1fx: %s)", leastLedger,
                        verdict(leastLedger >= 100));
        if (ledgerRan && barePlainOfMissed < 1e9)
            std::printf("\nbound: where 100x is missed the turnover GROUP BY itself is %.1fx faster than "
                        "ledger",
                        barePlainOfMissed);
        std::printf("\ngoal: with a filter at most 1.2x the postings GROUP BY (worst period %.2f: %s)",
                    worstFiltered, verdict(worstFiltered <= 1.2));
        if (ledgerRan)
            std::printf(", at least 3x faster than ledger (least %.1fx: %s)", leastLedgerFiltered,
                        verdict(leastLedgerFiltered >= 3));
        if (ledgerRan && bareFilteredOfMissed < 1e9)
            std::printf(
                "\nbound: where it is missed the postings GROUP BY itself is %.1fx faster than ledger, "
                "ours %.2f of it: the engine's read and grouping of every posting, which no filter "
                "index shortens when every row meets the filter",
                bareFilteredOfMissed, worstFiltered);
        // The turnover GROUP BY beside it, in the same rounds: a machine
        // slower in one run than in another moves both alike.
        std::printf("\ngoal: the full-year trial balance at 10,000,000 postings within 0.05 s (at %d "
                    "postings %.4f s, the clock: %s; the turnover GROUP BY in the same rounds %.4f s, ours "
                    "%.2f of it)\n",
                    postings, fullYear, postings >= 10000000 ? verdict(fullYear <= 0.05) : "not this size",
                    fullYearPeer, fullYearPeer > 0 ? fullYear / fullYearPeer : 0.0);
        if (firstReport)
            std::printf("goal: the first trial balance after the writes within 1 s (%.3f s: %s)\n",
                        firstReport->wall, verdict(firstReport->wall <= 1.0));
        if (writing && writing->compared())
            printWritingGoals(*writing);
        return allAgree ? 0 : 1;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_trial_balance: %s\n", qPrintable(e.message()));
        return 1;
    }
}
