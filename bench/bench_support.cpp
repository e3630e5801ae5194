/*
 * Takes a benchmark's measurements, sets up its databases and reads back the report of a peer
 * program. A run starts with makeRunFolder, which through useScratchFolder sets environment
 * variables for the whole process, so it has to come before the first database is made or
 * attached. Set-up statements then go through executeCommitted, one transaction each. Database and
 * tool failures are thrown, while an unreadable memory figure is -1 and a tool that is not found
 * is an empty result.
 */
#include "bench/bench_support.h"

#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

#include <ibase.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>

namespace zq::bench {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Without this an empty list would index before its start below.
    if (n == 0)
        return 0;
    // For 1, 2, 4, 9 the size is 4, so the values at 1 and 2 are averaged: (2 + 4) / 2 = 3. For
    // three values, 3 / 2 gives index 1, the middle one.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void reportGoal(bool met, const char* what) {
    std::printf("%s: %s\n", met ? "goal met" : "GOAL MISSED", what);
    std::fflush(stdout);
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

namespace {
double statusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:    2048 kB" loses the key and its colon, then the blanks; the first
    // word, 2048, divided by 1024 gives 2 MB.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
} // namespace

double resetPeakMb() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs makes the kernel set VmHWM back to the present resident size. Where
    // the file cannot be opened, the peak goes on counting from before.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return statusMb("VmRSS");
}

double peakMb() {
    return statusMb("VmHWM");
}

// The commit before the return matters for sequences: a later statement, run in another
// transaction, finds the tables, triggers and rows this one changed.
void executeCommitted(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query q(tr, sql);
    q.execute();
    tr.commit();
}

void addBenchAccounts(zq::db::Database& db, int count) {
    // LPAD cuts to four characters as well as filling up, so the numbers stay distinct up to a
    // count of 10000 (B0000 to B9999).
    executeCommitted(db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                                        "WHILE (I < %1) DO BEGIN "
                                        "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                                        "VALUES ('B' || LPAD(:I, 4, '0'), 'Konto ' || :I, 'A'); I = I + 1; "
                                        "END END")
                             .arg(count));
}

void useScratchFolder(const QString& folder, Templates templates) {
    const QString lock = folder + QStringLiteral("/fblock");
    QDir().mkpath(lock);
    // The engine reads this variable when it starts up in the process, so setting it after the
    // first attachment would have no effect.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    const QString shared = qEnvironmentVariable("ZQ_BENCH_TEMPLATES");
    const QString own = folder + QStringLiteral("/templates");
    qputenv("ZQ_TEMPLATE_DIR",
            QFile::encodeName(templates == Templates::shared && !shared.isEmpty() ? shared : own));
}

std::unique_ptr<QTemporaryDir> makeRunFolder(const QString& base, const char* name, Templates templates) {
    // QTemporaryDir replaces the XXXXXX with a unique ending and deletes the folder with its
    // contents when destroyed. The caller therefore keeps the pointer for as long as the databases
    // inside are in use.
    auto dir =
        std::make_unique<QTemporaryDir>(base + QStringLiteral("/bench-%1-XXXXXX").arg(QLatin1String(name)));
    if (!dir->isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(base));
        return nullptr;
    }
    useScratchFolder(dir->path(), templates);
    return dir;
}

void switchForcedWritesOff(const QString& path) {
    namespace fb = zq::db::fb;
    fb::OptionBuffer dpb(Firebird::IXpbBuilder::DPB, "dpb");
    dpb.text(isc_dpb_user_name, QStringLiteral("SYSDBA")).integer(isc_dpb_force_write, 0);
    fb::Status st;
    const QByteArray file = path.toUtf8();
    zq::db::FbRef<Firebird::IAttachment> att(
        fb::dispatcher()->attachDatabase(&st, file.constData(), dpb.length(), dpb.data()));
    // Checked before att is used, since a failed attach gives no attachment to call detach on.
    st.check("attach without forced writes");
    att->detach(&st);
    // The check stands before the forget: a detach that failed has not released the attachment, so
    // att must still own it.
    st.check("detach");
    att.forget(); // the detach released it
}

void closeBareQuery(zq::db::fb::Status& st, zq::db::FbRef<Firebird::IResultSet>& rs,
                    zq::db::FbRef<Firebird::IStatement>& stmt) {
    // The cursor goes before the statement it belongs to. Each reference is forgotten after its
    // own check, so that a failing call leaves it to release the interface, and a successful one
    // is not followed by a second release.
    rs->close(&st);
    st.check("close");
    rs.forget(); // close released it
    stmt->free(&st);
    st.check("free");
    stmt.forget(); // free released it
}

std::optional<ToolRun> runTool(const QString& tool, const QStringList& args) {
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        return std::nullopt;
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(exe, args);
    // The limit is in milliseconds, 600000 being ten minutes. False also covers a program that did
    // not start.
    const bool finished = p.waitForFinished(600000);
    ToolRun run;
    run.seconds = t.nsecsElapsed() / 1e9;
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Has no effect on a program that has already ended; one still running is killed and
        // waited for, so that the QProcess is not destroyed with a live child.
        p.kill();
        p.waitForFinished();
        throw zq::util::EZQError(QStringLiteral("%1 failed: %2")
                                     .arg(tool, QString::fromLocal8Bit(p.readAllStandardError()).trimmed()));
    }
    run.output = QString::fromUtf8(p.readAllStandardOutput());
    return run;
}

ToolBalances readToolBalances(const QString& report) {
    ToolBalances balances;
    // Carried from line to line: "-12.0060 EUR" has two words and waits here, then "10.0000 USD
    // Assets:Receivable:100001" names the account and both amounts are booked to it.
    std::vector<std::pair<QString, zq::Decimal>> pending; // amounts waiting for their account
    for (const QString& line : report.split(u'\n')) {
        // "   -12.0060 EUR" or "   10.0000 USD  Assets:Receivable:100001".
        const QStringList w = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (w.size() < 2)
            continue;
        // A zero balance is a bare "0" before its account (with --empty).
        if (w[0] == QLatin1String("0") && pending.empty()) {
            // The bare lookup is enough to create the account with an empty map. Joining the
            // remaining words keeps account names that contain spaces.
            balances[w.mid(1).join(u' ')];
            continue;
        }
        // Thousands commas are dropped before the conversion, so "1,234.50" is read as 1234.50.
        pending.emplace_back(w[1], zq::Decimal::fromString(QString(w[0]).remove(u',')));
        if (w.size() < 3)
            continue;
        const QString account = w.mid(2).join(u' ');
        for (const auto& [commodity, amount] : pending)
            balances[account][commodity] += amount;
        pending.clear();
    }
    // Amounts left over mean the report was cut short or ends in a total line; dropping them
    // silently would falsify the comparison.
    if (!pending.empty())
        throw zq::util::EZQError(QStringLiteral("the balance report ends with amounts of no account"));
    return balances;
}

} // namespace zq::bench
