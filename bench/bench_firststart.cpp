// The first start: making the central database and the demo company in a new
// data folder. Ours copies template files made once from the schema scripts
// (PrepareFirstStart); the peer is the way it was done before, every script
// run statement by statement into new databases. Both sides run in this
// process, on the same file system, with the engine's default forced writes,
// alternating which goes first after a warm-up of each; each side's result is
// checked (the demo user's row, the company's scripts), so a failing side
// never reads as fast. Prints the medians and the ratio ours / peer (lower is
// better). Each program's warm start (a later start in a data folder it has
// started in before) is set beside the engine's own share of it: a bare
// process (isql-fb, embedded, the same lock folder) that attaches the central
// database and the demo company and reads a row of each, as the start's
// login and company do; that is the least a warm start can take.
// Then each of the four programs' first start on a fresh machine, in command
// mode: a new data folder, an empty template cache and no checksum cache, so
// only the templates the build put beside the program can spare it the
// scripts; a program that made templates at run time (its cache folder is
// not empty afterwards), or one without its templates beside it, fails the
// check. Its goal is under a second.
// Usage: bench_firststart [rounds=7] [folder=current folder]
#include "bench/bench_support.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

using namespace zq::util;
using namespace zq::maindata;

namespace {

QStringList folders(const QString& kind) {
    const QString root = zq::db::schemaRoot();
    return {root + u'/' + kind, root + QStringLiteral("/demo/") + kind};
}

// The former first start: the scripts run into the central database, then
// into each company database FIRMAD names.
void peerFirstStart(const QString& dataDir) {
    QDir().mkpath(dataDir);
    zq::db::Database central =
        zq::db::SchemaRunner::fromFolders(folders(QStringLiteral("central")))
            .createDatabase(zq::db::embeddedOwnerParams(dataDir + QStringLiteral("/zqkesk.fdb")));
    std::vector<std::pair<QString, bool>> files;
    {
        zq::db::Transaction tr(central, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr,
                        QStringLiteral("SELECT FILE_NAME, KASUTA_LIISINGUT FROM FIRMAD ORDER BY FIR_KOOD"));
        q.open();
        while (q.next())
            files.emplace_back(q.value(0).toString().trimmed(), q.value(1).toInt() > 0);
    }
    // The same sets of scripts as the first start's templates.
    const zq::db::SchemaRunner plain = demoCompanyRunner(false), leasing = demoCompanyRunner(true);
    for (const auto& [file, leases] : files)
        (leases ? leasing : plain)
            .createDatabase(zq::db::embeddedOwnerParams(dataDir + u'/' + file))
            .detach();
    central.detach();
}

void oursFirstStart(const QString& folder) {
    QDir().mkpath(folder);
    const TDemoSetupResult r = PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("nothing was made in ") + folder);
}

// Both sides must leave the same thing: the demo user in the central
// database and every company script in the demo company.
bool checkResult(const QString& dataDir) {
    try {
        zq::db::Database central =
            zq::db::Database::attach(zq::db::embeddedOwnerParams(dataDir + QStringLiteral("/zqkesk.fdb")));
        zq::db::Transaction tc(central, zq::db::TransactionOptions::readCommittedReadOnly());
        if (zq::db::selectValue(tc, QStringLiteral("SELECT COUNT(*) FROM KASUTAJAD WHERE KASUTAJA = 'DEMO'"))
                .toInt() != 1)
            return false;
        zq::db::Database company =
            zq::db::Database::attach(zq::db::embeddedOwnerParams(dataDir + QStringLiteral("/demo.fdb")));
        zq::db::Transaction tf(company, zq::db::TransactionOptions::readCommittedReadOnly());
        const int scripts = int(demoCompanyRunner(false).scripts().size());
        const int recorded =
            zq::db::selectValue(tf, QStringLiteral("SELECT COUNT(*) FROM ZQ_SCHEMA_AJALUGU")).toInt();
        if (recorded != scripts) {
            std::fprintf(stderr, "check of %s failed: the demo company has %d scripts, its scripts are %d\n",
                         qPrintable(dataDir), recorded, scripts);
            return false;
        }
        return true;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "check of %s failed: %s\n", qPrintable(dataDir), e.what());
        return false;
    }
}

// The processor time (user and system) of the child processes waited for
// so far, in milliseconds: on a busy machine a start's processor time is
// disturbed less than its time by the clock.
double childCpuMs() {
    struct rusage ru;
    getrusage(RUSAGE_CHILDREN, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
           (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

// The processor time of the last process programRunMs or bareAttachMs ran.
double lastChildCpuMs = 0;

// A program of the suite in the build tree.
struct Program {
    QString name;
    QString executable;
    // The test command of its command mode, answered with exit code 7.
    QString command() const {
        return QStringLiteral("-C:%1/DEMO/TEST_RETURN_VALUE?RETURN_VALUE=7").arg(name.toUpper());
    }
};

std::vector<Program> suitePrograms() {
    return {{QStringLiteral("kontiva2"), QStringLiteral(ZQ_KONTIVA2_BIN)},
            {QStringLiteral("varuna"), QStringLiteral(ZQ_VARUNA_BIN)},
            {QStringLiteral("tasuro"), QStringLiteral(ZQ_TASURO_BIN)},
            {QStringLiteral("kestra"), QStringLiteral(ZQ_KESTRA_BIN)}};
}

// The whole program in command mode, as a user's first and later starts run
// it: process start, first start, login, the company and a test command.
// The scripts' checksum cache is this run's own (checksums), as an
// installation's is its own: the one in the user's cache folder is shared
// with every other copy of the scripts on the machine (another worktree's
// files differ in inode and times), and a start after another copy's run
// reads and hashes every script again. Negative when the run did not answer
// as asked.
// templates: the template cache the program is given (ZQ_TEMPLATE_DIR);
// empty: the user's, as a start from the desktop has.
double programRunMs(const QString& ini, const QString& checksums,
                    const Program& program = suitePrograms().front(), const QString& templates = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQ_INI"), ini);
    env.insert(QStringLiteral("ZQ_SCHEMA_CHECKSUMS"), checksums);
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    if (templates.isEmpty())
        env.remove(QStringLiteral("ZQ_TEMPLATE_DIR"));
    else
        env.insert(QStringLiteral("ZQ_TEMPLATE_DIR"), templates);
    env.insert(QStringLiteral("ZQ_SCHEMA_DIR"), zq::db::schemaRoot());
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    const double cpu0 = childCpuMs();
    t.start();
    p.start(program.executable,
            {QStringLiteral("-BACKGROUND"), QStringLiteral("-U:DEMO"), program.command()});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 7)
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    lastChildCpuMs = childCpuMs() - cpu0;
    return ms;
}

// The engine's share of a warm start: a process of isql-fb that loads the
// embedded engine, attaches both databases and reads a row of each (its
// answers checked). Negative when it did not answer as asked.
double bareAttachMs(const QString& dataDir) {
    const QString script = dataDir + QStringLiteral("/bare-attach.sql");
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1;
        f.write(("CONNECT '" + QFile::encodeName(dataDir) +
                 "/zqkesk.fdb' USER 'SYSDBA';\n"
                 "SELECT 'users=' || COUNT(*) FROM KASUTAJAD WHERE KASUTAJA = 'DEMO';\n"
                 "CONNECT '" +
                 QFile::encodeName(dataDir) +
                 "/demo.fdb' USER 'SYSDBA';\n"
                 "SELECT 'scripts=' || COUNT(*) FROM ZQ_SCHEMA_AJALUGU;\nQUIT;\n"));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dataDir + QStringLiteral("/.fblock"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    const double cpu0 = childCpuMs();
    t.start();
    p.start(QStringLiteral("isql-fb"),
            {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), script});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    lastChildCpuMs = childCpuMs() - cpu0;
    const QByteArray out = p.readAllStandardOutput();
    const QByteArray scripts = "scripts=" + QByteArray::number(demoCompanyRunner(false).scripts().size());
    if (!out.contains("users=1") || !out.contains(scripts)) {
        std::fprintf(stderr, "isql-fb answered: %s%s\n", out.constData(),
                     p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

// The build ships beside every program a template for every set of scripts
// the first start copies; one missing means that program's every first
// start runs its scripts again.
bool shippedTemplatesComplete() {
    const zq::db::SchemaTemplate sets[] = {
        {QStringLiteral("central"), demoSchemaRunner(QStringLiteral("central"))},
        {QStringLiteral("company"), demoCompanyRunner(false)},
        {QStringLiteral("company"), demoCompanyRunner(true)},
    };
    bool complete = true;
    for (const Program& program : suitePrograms()) {
        if (!QFileInfo(program.executable).isExecutable()) {
            std::fprintf(stderr, "the build has no program %s (build its target %s)\n",
                         qPrintable(program.executable), qPrintable(program.name));
            complete = false;
            continue;
        }
        const QString shipped =
            QFileInfo(program.executable).absolutePath() + QStringLiteral("/schema-templates");
        for (const zq::db::SchemaTemplate& t : sets)
            if (!QFileInfo(shipped + u'/' + t.fileName()).isFile()) {
                std::fprintf(stderr,
                             "the build shipped no template %s in %s: %s's first start runs its scripts\n",
                             qPrintable(t.fileName()), qPrintable(shipped), qPrintable(program.name));
                complete = false;
            }
    }
    return complete;
}

// One program's first start on a fresh machine, whole (process, first
// start, login, company, command): a new data folder, an empty template
// cache and a checksum cache not yet written, so only the templates beside
// the program spare it the scripts. Negative, after a message, when it did
// not answer as asked, left a wrong result or made templates at run time.
double freshFirstStartMs(const Program& program, const QString& folder) {
    const QString templates = folder + QStringLiteral("/template-cache");
    QDir().mkpath(templates);
    const double ms = programRunMs(folder + QStringLiteral("/zqini.ini"),
                                   folder + QStringLiteral("/script-checksums.txt"), program, templates);
    if (ms < 0) {
        std::fprintf(stderr, "%s did not start as asked (%s)\n", qPrintable(program.name),
                     qPrintable(program.executable));
        return -1;
    }
    const QStringList made =
        QDir(templates).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!made.isEmpty()) {
        std::fprintf(stderr,
                     "%s made templates at run time (%s in %s): its first start ran the scripts instead of "
                     "copying the templates beside it\n",
                     qPrintable(program.name), qPrintable(made.join(QStringLiteral(", "))),
                     qPrintable(templates));
        return -1;
    }
    return checkResult(folder + QStringLiteral("/data")) ? ms : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString base = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::currentPath();
    // The cold first start makes the templates: they are this run's own.
    const auto run = zq::bench::makeRunFolder(base, "firststart", zq::bench::Templates::own);
    if (!run)
        return 2;
    QTemporaryDir& dir = *run;
    qunsetenv("ZQ_INI");

    int n = 0;
    auto next = [&] { return dir.filePath(QStringLiteral("run%1").arg(n++)); };
    try {
        if (!shippedTemplatesComplete())
            return 1;
        // The templates are made on the first need: that first start pays for them once.
        QElapsedTimer t;
        const QString cold = next();
        t.start();
        oursFirstStart(cold);
        const double coldMs = t.nsecsElapsed() / 1e6;
        if (!checkResult(cold + QStringLiteral("/data")))
            return 1;
        // Warm-up of the peer.
        const QString warm = next();
        peerFirstStart(warm);
        if (!checkResult(warm))
            return 1;

        std::vector<double> ours, peer;
        for (int i = 0; i < rounds; ++i) {
            for (int side = 0; side < 2; ++side) {
                const bool oursNow = (side == 0) == (i % 2 == 0);
                const QString folder = next();
                t.restart();
                if (oursNow)
                    oursFirstStart(folder);
                else
                    peerFirstStart(folder);
                const double ms = t.nsecsElapsed() / 1e6;
                if (!checkResult(oursNow ? folder + QStringLiteral("/data") : folder)) {
                    std::fprintf(stderr, "%s left a wrong result\n", oursNow ? "ours" : "the peer");
                    return 1;
                }
                (oursNow ? ours : peer).push_back(ms);
            }
        }
        // The finance program's first start in a new folder, then every
        // program's warm start in it and the bare process, taking turns
        // going first. Each program starts once untimed before: a warm
        // start is one after an earlier start of the same program.
        const std::vector<Program> programs = suitePrograms();
        std::vector<double> programFirst, bareWarm, bareWarmCpu;
        std::vector<std::vector<double>> warmStart(programs.size()), warmStartCpu(programs.size());
        const QString checksums = dir.filePath(QStringLiteral("script-checksums.txt"));
        const auto failed = [](const Program& program) {
            std::fprintf(stderr, "the program (%s) did not start as asked\n", qPrintable(program.executable));
            return 1;
        };
        for (int i = 0; i < rounds; ++i) {
            const QString folder = next();
            QDir().mkpath(folder);
            const QString ini = folder + QStringLiteral("/zqini.ini");
            programFirst.push_back(programRunMs(ini, checksums));
            if (programFirst.back() < 0)
                return failed(programs.front());
            for (size_t k = 1; k < programs.size(); ++k)
                if (programRunMs(ini, checksums, programs[k]) < 0)
                    return failed(programs[k]);
            const size_t sides = programs.size() + 1;
            for (size_t side = 0; side < sides; ++side) {
                const size_t which = (side + size_t(i)) % sides;
                if (which == programs.size()) {
                    bareWarm.push_back(bareAttachMs(folder + QStringLiteral("/data")));
                    bareWarmCpu.push_back(lastChildCpuMs);
                    if (bareWarm.back() < 0) {
                        std::fprintf(stderr, "the bare attach (isql-fb) did not answer as asked\n");
                        return 1;
                    }
                    continue;
                }
                warmStart[which].push_back(programRunMs(ini, checksums, programs[which]));
                warmStartCpu[which].push_back(lastChildCpuMs);
                if (warmStart[which].back() < 0)
                    return failed(programs[which]);
            }
            if (!checkResult(folder + QStringLiteral("/data")))
                return 1;
        }
        // Each program's fresh first start; the programs take turns going first.
        std::vector<std::vector<double>> fresh(programs.size());
        for (int i = 0; i < rounds; ++i)
            for (size_t k = 0; k < programs.size(); ++k) {
                const size_t which = (k + size_t(i)) % programs.size();
                const double ms = freshFirstStartMs(programs[which], next());
                if (ms < 0)
                    return 1;
                fresh[which].push_back(ms);
            }
        const double o = zq::bench::median(ours), p = zq::bench::median(peer);
        std::printf("first start (central + demo company), %d rounds, folder %s, forced writes as the engine "
                    "makes them\n",
                    rounds, qPrintable(base));
        std::printf("  templates made on the first need (once): %.1f ms\n", coldMs);
        std::printf("  ours, copies of the templates:           %.1f ms (median)\n", o);
        std::printf("  peer, scripts statement by statement:    %.1f ms (median)\n", p);
        std::printf("  ratio ours / peer: %.3f\n", p > 0 ? o / p : 0.0);
        std::printf("whole program, command mode (process, login, company, command), with the templates the "
                    "build made:\n");
        std::printf("  first start: %.1f ms (median; goal <= 400 ms)\n", zq::bench::median(programFirst));
        const double bareMs = zq::bench::median(bareWarm), bareCpu = zq::bench::median(bareWarmCpu);
        constexpr double warmGoalMs = 180;
        std::printf("  bare process attaching both databases, a row of each (isql-fb): %.1f ms (median), "
                    "processor time %.1f ms; bound: the engine's own start and attaches, %.2f of the warm "
                    "start's goal\n",
                    bareMs, bareCpu, bareMs / warmGoalMs);
        std::printf("  warm start of each program (a later start in the same data folder), medians of %d:\n",
                    rounds);
        for (size_t k = 0; k < programs.size(); ++k) {
            const double ms = zq::bench::median(warmStart[k]), cpu = zq::bench::median(warmStartCpu[k]);
            std::printf("  %-8s %.1f ms (goal <= %.0f ms: %s); warm start / bare: %.3f, the program's own "
                        "work %.1f ms; processor time (user and system) %.1f ms, / bare %.3f\n",
                        qPrintable(programs[k].name), ms, warmGoalMs,
                        ms <= warmGoalMs ? "met" : "GOAL MISSED", bareMs > 0 ? ms / bareMs : 0.0, ms - bareMs,
                        cpu, bareCpu > 0 ? cpu / bareCpu : 0.0);
        }
        constexpr double freshGoalMs = 1000;
        std::printf(
            "each program's first start on a fresh machine, command mode (a new data folder, an empty "
            "template cache, the templates beside the program), %d rounds:\n",
            rounds);
        for (size_t k = 0; k < programs.size(); ++k) {
            const double ms = zq::bench::median(fresh[k]);
            std::printf("  %-8s %.1f ms (median; goal < %.0f ms: %s; ratio to the goal %.3f)\n",
                        qPrintable(programs[k].name), ms, freshGoalMs,
                        ms < freshGoalMs ? "met" : "GOAL MISSED", ms / freshGoalMs);
        }
    } catch (const EZQError& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
