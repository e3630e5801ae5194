// The trial balance over a year of a large company's journal: 1,000
// accounts, 1,000,000 postings in 2024. The full year and one month (June,
// with the opening balances of the months before it) through the report's
// data module, the bare Firebird GROUP BY over the same rows in the same run,
// and the same journal as ledger text for ledger and hledger "bal" over the
// same periods. Each peer's balances are checked against ours; a peer whose
// program is missing is skipped with a line that says so.
//
// bench_trial_balance [postings]   (default 1,000,000)

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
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

#include <cstdio>
#include <map>

namespace {

using zq::Decimal;
using zq::util::EZQError;
using Balances = std::map<QString, Decimal>;

const int Accounts = 1000;

struct Period {
    const char* name;
    QDate start;
    QDate end;
};
const Period Periods[] = {{"full year", QDate(2024, 1, 1), QDate(2024, 12, 31)},
                          {"June", QDate(2024, 6, 1), QDate(2024, 6, 30)}};

// The report's answer per account: the opening and the period balance.
struct Report {
    Balances opening;
    Balances period;
    double seconds = 0;
    double peak = 0;
};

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

// Two postings per entry, written by the database itself: the accounts
// B0000..B0999 and amounts of 0.01 to 1,000.00 spread over every day of 2024.
void fillJournal(zq::db::Database& db, int postings) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query(tr,
                  QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                 "WHILE (I < %1) DO BEGIN "
                                 "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                                 "VALUES ('B' || LPAD(:I, 4, '0'), 'Konto ' || :I, 'A'); I = I + 1; END END")
                      .arg(Accounts))
        .execute();
    zq::db::Query(
        tr, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE H INTEGER; DECLARE D DATE; "
                "DECLARE A NUMERIC(18,4); BEGIN "
                "WHILE (I < %1) DO BEGIN "
                "H = GEN_ID(KAN_HEAD_ID_GEN, 1); D = DATEADD(MOD(I * 7919, 366) DAY TO DATE '2024-01-01'); "
                "A = (MOD(I * 3761, 100000) + 1) / 100.00; "
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP) "
                "VALUES (:H, 900000 + :I, 0, :D, 'MEMO'); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD) "
                "VALUES (:H, 'B' || LPAD(MOD(:I * 31, %2), 4, '0'), :A, :A, 'EUR'); "
                "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD) "
                "VALUES (:H, 'B' || LPAD(MOD(:I * 17 + 1 + MOD(:I, 7), %2), 4, '0'), :A, :A, 'EUR'); "
                "I = I + 1; END END")
                .arg(postings / 2)
                .arg(Accounts))
        .execute();
    tr.commit();
    // The statistics of the new index, as a company's database would have them.
    zq::db::Transaction stats(db);
    stats.start();
    zq::db::Query(stats, QStringLiteral("SET STATISTICS INDEX IX_KANDE_READ_KONTO_KUUP")).execute();
    stats.commit();
}

bool isBenchAccount(const QString& konto) {
    return konto.startsWith(u'B');
}

// The trial balance as the window reads it: every account row fetched and
// the totals walked.
Report ours(zq::db::Database& db, const Period& p) {
    Report r;
    zq::bench::resetPeakMb();
    QElapsedTimer clock;
    clock.start();
    zq::statements::TdmKaibmik dm(db);
    dm.setParam(QStringLiteral("P_KUUP_ALG"), p.start);
    dm.setParam(QStringLiteral("P_KUUP_LOPP"), p.end);
    dm.setParam(QStringLiteral("P_PEIDA_NULLID"), 0);
    dm.setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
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
    q.enableControls();
    r.seconds = clock.nsecsElapsed() / 1e9;
    r.peak = zq::bench::peakMb();
    return r;
}

Report bareGroupBy(zq::db::Database& db, const Period& p) {
    Report r;
    zq::bench::resetPeakMb();
    QElapsedTimer clock;
    clock.start();
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query q(tr,
                    QStringLiteral("SELECT R.KONTO_NR, SUM(IIF(R.KANDE_KUUP < :A, R.D_SUM - R.K_SUM, 0)), "
                                   "SUM(IIF(R.KANDE_KUUP < :A, 0, R.D_SUM - R.K_SUM)) FROM KANDE_READ R "
                                   "WHERE R.STATE = 0 AND R.KANDE_KUUP <= :B GROUP BY R.KONTO_NR"));
    q.setParam(QStringLiteral("A"), p.start);
    q.setParam(QStringLiteral("B"), p.end);
    q.open();
    while (q.next()) {
        const QString k = q.value(0).toString().trimmed();
        if (isBenchAccount(k)) {
            r.opening[k] = *Decimal::fromVariant(q.value(1));
            r.period[k] = *Decimal::fromVariant(q.value(2));
        }
    }
    q.close();
    tr.commit();
    r.seconds = clock.nsecsElapsed() / 1e9;
    r.peak = zq::bench::peakMb();
    return r;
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

PeerRun runPeer(const QString& program, QStringList args) {
    PeerRun r;
    QElapsedTimer clock;
    clock.start();
    QProcess p;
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

void comparePeer(const QString& name, const QString& file, const Period& p, const Report& our) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        std::printf("  %-8s skipped: no %s on PATH\n", qPrintable(name), qPrintable(name));
        return;
    }
    // The period's turnover, and the openings as the balance before it.
    const PeerRun period = runPeer(program, peerArgs(program, file, p.start, p.end.addDays(1)));
    PeerRun opening;
    if (p.start > QDate(2024, 1, 1))
        opening = runPeer(program, peerArgs(program, file, QDate(), p.start));
    else
        opening.ok = true;
    if (!period.ok || !opening.ok)
        return;
    const double seconds = period.seconds + opening.seconds;
    const int bad = mismatches(our.period, period.balances) + mismatches(our.opening, opening.balances);
    std::printf("  %-8s %8.3f s  ours is %6.1fx faster  balances %s\n", qPrintable(name), seconds,
                seconds / our.seconds,
                bad == 0 ? "agree" : qPrintable(QStringLiteral("DIFFER on %1").arg(bad)));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int postings = argc > 1 ? std::max(2, std::atoi(argv[1])) : 1000000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-trial-balance-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.filePath(QStringLiteral("fblock"))));
    QDir().mkpath(dir.filePath(QStringLiteral("fblock")));
    qputenv("ZQ_TEMPLATE_DIR", QFile::encodeName(dir.filePath(QStringLiteral("templates"))));
    try {
        const QString company = makeCompany(dir.filePath(QStringLiteral("company")));
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
        QElapsedTimer fill;
        fill.start();
        fillJournal(db, postings);
        const double written = fill.nsecsElapsed() / 1e9;
        // The monthly turnover the postings left is folded once, as the
        // reports of a working company keep it folded.
        fill.restart();
        zq::statements::TdmKaibmik(db).CompactTurnover();
        std::printf(
            "bench_trial_balance: %d accounts, %d postings over 2024 (written in %.1f s, monthly turnover "
            "folded in %.1f s)\n",
            Accounts, postings, written, fill.nsecsElapsed() / 1e9);
        const QString ledgerFile = dir.filePath(QStringLiteral("journal.ledger"));
        writeLedger(db, ledgerFile);
        bool allAgree = true;
        for (const Period& p : Periods) {
            bareGroupBy(db, p); // both sides read a warm page cache
            const Report our = ours(db, p);
            const Report bare = bareGroupBy(db, p);
            const bool agree = our.opening == bare.opening && our.period == bare.period;
            allAgree = allAgree && agree;
            std::printf("%s (%s .. %s)\n", p.name, qPrintable(p.start.toString(Qt::ISODate)),
                        qPrintable(p.end.toString(Qt::ISODate)));
            std::printf("  ours     %8.3f s  peak %7.1f MB  %zu accounts\n", our.seconds, our.peak,
                        our.period.size());
            std::printf("  GROUP BY %8.3f s  peak %7.1f MB  ours/bare %.2f  balances %s\n", bare.seconds,
                        bare.peak, our.seconds / bare.seconds, agree ? "agree" : "DIFFER");
            comparePeer(QStringLiteral("ledger"), ledgerFile, p, our);
            comparePeer(QStringLiteral("hledger"), ledgerFile, p, our);
        }
        std::printf("goal: at least 10x faster than ledger, within 1.2x of the bare GROUP BY\n");
        return allAgree ? 0 : 1;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_trial_balance: %s\n", qPrintable(e.message()));
        return 1;
    }
}
