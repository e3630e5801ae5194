// Opening existing databases with the schema check. (a) An up-to-date demo
// company opened (attach, the check of the program's open against the
// scripts it ships, detach) against the same attach and detach without the
// check: the common path of every company open; the scripts are read once
// per process, as the main data module does, and that once is printed on its
// own. (b) The administrator's upgrade of a demo company made by the first
// half of the scripts with their texts of then (exclusive check, backup copy,
// the rest of the scripts through the program's open) against making a new
// demo company from its template. Both sides run in this process on the same file system,
// alternating which goes first after a warm-up; each side's result is
// checked (nothing pending; the same scripts recorded). Prints medians and
// the ratios ours / peer (lower is better).
// Usage: bench_schema_open [opens per round=200] [rounds=7] [folder=current folder]
#include "bench/bench_support.h"
#include "core/db/query.h"
#include "core/db/schema.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/maindata/schema_open.h"
#include "core/util/error.h"
#include "tests/support/earlier_scripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zq::util;

namespace {

using zq::db::Database;
using zq::db::SchemaRunner;

// The owner of the file, who may upgrade it.
class OwnerAttachment final : public zq::maindata::TSchemaAttachment {
public:
    OwnerAttachment(Database& db, zq::db::ConnectionParams params)
        : m_db(db)
        , m_params(std::move(params)) {}
    bool isAdmin() override { return true; }
    void detach() override { m_db.detach(); }
    void reattach() override { m_db = Database::attach(m_params); }

private:
    Database& m_db;
    zq::db::ConnectionParams m_params;
};

// The program's check of a company database, run by the owner of the file.
bool ensureAsOwner(const SchemaRunner& runner, Database& db, const QString& file) {
    const zq::db::ConnectionParams p = zq::db::embeddedOwnerParams(file);
    OwnerAttachment attachment(db, p);
    return zq::maindata::ensureSchemaUpToDate(
        db, {&runner, p, &attachment, QStringLiteral("Firma DEMO andmebaas")});
}

double opens(const QString& file, int count, const SchemaRunner* runner) {
    const double start = zq::bench::cpuSeconds();
    for (int i = 0; i < count; ++i) {
        Database db = Database::attach(zq::db::embeddedOwnerParams(file));
        if (runner && ensureAsOwner(*runner, db, file))
            throw EZQError(QStringLiteral("an up-to-date database was upgraded"));
        // The first statement of the program's company open (its collation
        // check): no open goes on without reading the database.
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        if (!zq::db::selectValue(tr, QStringLiteral("SELECT 1 FROM RDB$COLLATIONS WHERE RDB$COLLATION_NAME = "
                                                    "'ET_EE_CI'"))
                 .isValid())
            throw EZQError(QStringLiteral("the collation is missing"));
    }
    return zq::bench::cpuSeconds() - start;
}

// How many of the scripts a database records. An upgraded one also keeps the
// rows of earlier scripts that are no longer shipped, so its rows are not
// counted, the shipped scripts it names are.
int recordedScripts(const QString& file, const SchemaRunner& scripts) {
    Database db = Database::attach(zq::db::embeddedOwnerParams(file));
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, QStringLiteral("SELECT TRIM(SKRIPT) FROM ZQ_SCHEMA_AJALUGU"));
    q.open();
    QSet<QString> recorded;
    while (q.next())
        recorded.insert(q.value(0).toString());
    int n = 0;
    for (const zq::db::SchemaScript& s : scripts.scripts())
        n += recorded.contains(s.name) ? 1 : 0;
    return n;
}

// The number that cuts the demo company's scripts in half (the repeatable
// definitions aside, the demo rows' among them).
QString halfCut(const SchemaRunner& all) {
    QStringList numbers;
    for (const zq::db::SchemaScript& s : all.scripts())
        if (!s.repeatable())
            numbers << zq::test::scriptNumber(s.name);
    numbers.sort();
    return numbers.at(numbers.size() / 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const QString base = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QDir::currentPath();
    // Its half-made company is a template of earlier scripts: the run keeps its own.
    const auto run = zq::bench::makeRunFolder(base, "schema-open", zq::bench::Templates::own);
    if (!run)
        return 2;
    QTemporaryDir& dir = *run;
    if (qEnvironmentVariableIsEmpty("ZQ_SOURCE_DIR"))
        qputenv("ZQ_SOURCE_DIR", ZQ_BENCH_SOURCE_DIR);
    if (!QDir(zq::test::earlierTextsFolder()).exists()) {
        std::fprintf(stderr, "the earlier scripts' texts are missing: %s\n",
                     qPrintable(zq::test::earlierTextsFolder()));
        return 2;
    }
    try {
        const SchemaRunner demo = zq::maindata::demoSchemaRunner(QStringLiteral("company"));
        const zq::db::SchemaTemplate tmpl(QStringLiteral("company"), demo);
        // The first half as an earlier version left it, made as the upgrade
        // tests make theirs: the scripts with the texts they had then, when
        // they still defined the procedures and triggers themselves. Their
        // current texts without the repeatable definitions are no database
        // any version made (the demo rows would call procedures that do not
        // exist).
        const SchemaRunner earlier = zq::test::scriptsUpTo(QStringLiteral("company"), halfCut(demo));
        const zq::db::SchemaTemplate half(QStringLiteral("company-half"), earlier);
        const QString current = dir.filePath(QStringLiteral("current.fdb"));
        tmpl.createCopy(zq::db::embeddedOwnerParams(current)).detach();
        half.ensure();

        QElapsedTimer load;
        load.start();
        const SchemaRunner shipped = zq::maindata::openSchemaRunner(QStringLiteral("company"));
        const int halfScripts = int(earlier.scripts().size());
        const double loadMs = load.nsecsElapsed() / 1e6;

        // (a) the open of an up-to-date company
        opens(current, count / 4 + 1, &shipped);
        opens(current, count / 4 + 1, nullptr);
        std::vector<double> withCheck, without, ratios;
        for (int r = 0; r < rounds; ++r) {
            double a = 0, b = 0;
            if (r % 2 == 0) {
                a = opens(current, count, &shipped);
                b = opens(current, count, nullptr);
            } else {
                b = opens(current, count, nullptr);
                a = opens(current, count, &shipped);
            }
            withCheck.push_back(a * 1000 / count);
            without.push_back(b * 1000 / count);
            ratios.push_back(a / b);
            std::printf("open round %d: with the check %.3f ms, without %.3f ms, ratio %.3f\n", r + 1,
                        withCheck.back(), without.back(), ratios.back());
        }
        const double openRatio = zq::bench::median(ratios);
        std::printf(
            "open of an up-to-date company (processor time per open, medians): with the check %.3f ms, "
            "without %.3f ms, ratio %.3f (goal at most 1.05); the scripts read once per process: %.1f "
            "ms\n",
            zq::bench::median(withCheck), zq::bench::median(without), openRatio, loadMs);

        // (b) the upgrade of a company made by the first half of the scripts
        const int expected = int(demo.scripts().size());
        std::vector<double> upgrades, creates;
        int n = 0;
        for (int r = 0; r <= rounds; ++r) {
            const QString sub = dir.filePath(QStringLiteral("u%1").arg(n++));
            QDir().mkpath(sub);
            const QString old = sub + QStringLiteral("/demo.fdb");
            half.createCopy(zq::db::embeddedOwnerParams(old)).detach();
            const QString fresh = sub + QStringLiteral("/new.fdb");
            auto upgrade = [&] {
                QElapsedTimer t;
                t.start();
                Database db = Database::attach(zq::db::embeddedOwnerParams(old));
                ensureAsOwner(shipped, db, old);
                return t.nsecsElapsed() / 1e6;
            };
            auto create = [&] {
                QElapsedTimer t;
                t.start();
                tmpl.createCopy(zq::db::embeddedOwnerParams(fresh)).detach();
                return t.nsecsElapsed() / 1e6;
            };
            double u = 0, c = 0;
            if (r % 2 == 0) {
                u = upgrade();
                c = create();
            } else {
                c = create();
                u = upgrade();
            }
            const int upgraded = recordedScripts(old, demo), made = recordedScripts(fresh, demo);
            if (upgraded != expected || made != expected) {
                std::fprintf(stderr, "a side did not end with the %d scripts (upgraded %d, new %d)\n",
                             expected, upgraded, made);
                return 1;
            }
            if (r == 0)
                continue; // warm-up
            upgrades.push_back(u);
            creates.push_back(c);
            std::printf("upgrade round %d: upgrade %.0f ms, new from the template %.0f ms\n", r, u, c);
        }
        std::printf("upgrade of a demo company made by the first half of the scripts (%d of %d, clock, "
                    "medians): %.0f ms; a new one from the template %.0f ms; ratio %.1f (no goal)\n",
                    halfScripts, expected, zq::bench::median(upgrades), zq::bench::median(creates),
                    zq::bench::median(upgrades) / zq::bench::median(creates));
        zq::bench::reportGoal(openRatio <= 1.05, "the open with the check at most 1.05x the open without it");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
}
