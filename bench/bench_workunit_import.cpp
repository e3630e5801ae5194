// The work-unit import of a month's time sheet, scheme 1, one row per day:
// persons x the days of December x the four kinds (about 250,000 rows for
// 2,000 persons; the public holidays are left empty, so every cell is one
// row), against the same file read by the text importer and its cells
// written by one prepared insert with the persons looked up beforehand.
//
//   bench_workunit_import [persons] [rounds]     (default 2,000 persons, 1 round)
//
// Both sides' rows and hours are counted and compared, so a side that skips
// rows fails instead of looking fast. Goal: the import within 2x of the
// plain insert. Ratio: our time over the plain insert's, lower is better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palkimport1.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/ehtextfileimp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>

using zq::util::EZQError;

namespace {

// The month is also written out elsewhere: runPlain builds its dates from 2026 and 12, and
// ValiPeriood ends on the 31st. Another month means changing all of these together with kPaevi and
// pyha.
const QDate kAlgus(2026, 12, 1);
const int kPaevi = 31;

// With three days left empty, 28 filled days x 4 kinds give 112 rows per person on both sides.
bool pyha(int paev) {
    return paev == 24 || paev == 25 || paev == 26;
}

// The persons as cards of their own with outside codes "P<n>".
void makePersons(zq::db::Database& company, int count) {
    // Committed at the end because both sides look at the cards from transactions of their own,
    // which would not see uncommitted rows.
    zq::db::Transaction tr(company);
    tr.start();
    zq::db::Query q(
        tr, QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; DECLARE R INTEGER; BEGIN "
                "SELECT ISIK_ID FROM ISIKUTE_POHI WHERE I_K_ID = 1 INTO :R; "
                "WHILE (I < N) DO BEGIN "
                "INSERT INTO ISIKUTE_POHI (I_K_ID, ISIK_ID, I_K_NR) VALUES (100000 + :I, :R, 100000 + :I); "
                "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EXT_I_K_ID) "
                "VALUES (100000 + :I, 1, 0, 'P' || :I); I = I + 1; END END"));
    q.setParam(QStringLiteral("N"), count);
    q.execute();
    tr.commit();
}

// A line has 1 + 4 x 31 = 125 columns: the person's code, then all days of the first kind, all
// days of the second and so on. runPlain computes its column numbers from this order. The file is
// closed when f goes out of scope, so the returned path names a complete sheet.
QString writeSheet(const QString& path, int persons) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw EZQError(QStringLiteral("the sheet cannot be written"));
    QStringList head{QStringLiteral("3LC")};
    // The headings take the importer's own kind names, while the cells below count four kinds, so
    // both lines have equal length only while Liigid() gives four.
    for (const QString& kind : zq::payroll::TdmPalkImport1::Liigid())
        for (int d = 1; d <= kPaevi; ++d)
            head << QString::number(d) + u'-' + kind;
    f.write((head.join(u';') + QStringLiteral("\r\n")).toUtf8());
    for (int p = 0; p < persons; ++p) {
        QStringList cells{QStringLiteral("P%1").arg(p)};
        // Person 0, day 1, kind 0 gives 1 + 1 % 9 = 2 hours and 15 minutes, "2:15". Hours run from
        // 1 to 9, so a filled cell is never zero and cannot be mistaken for an empty one in
        // runPlain.
        for (int k = 0; k < 4; ++k)
            for (int d = 1; d <= kPaevi; ++d)
                cells << (pyha(d) ? QString()
                                  : QStringLiteral("%1:%2")
                                        .arg(1 + (p + d + k) % 9)
                                        .arg((d * 15) % 60, 2, 10, QLatin1Char('0')));
        f.write((cells.join(u';') + QStringLiteral("\r\n")).toUtf8());
    }
    return path;
}

// Answers the questions the import would put to a user, with fixed values. The member fail must be
// set before Impordi runs, since ValiFail hands it back whatever it is asked.
class Valikud : public zq::payroll::TPalkImportValikud {
public:
    QString fail;
    // Period 2 is the one runPlain inserts under and totals filters by; a different number here
    // would make the counts disagree.
    std::optional<zq::payroll::TImpordiPeriood> ValiPeriood(int) override {
        return zq::payroll::TImpordiPeriood{2, QStringLiteral("Detsember 2026"), kAlgus, QDate(2026, 12, 31)};
    }
    QString ValiFail(const QString&, const QString&, const QString&) override { return fail; }
    bool SeadistaImportija(zq::ui::TEHTextFileImp&) override { return true; }
};

// One side's result: secs is measured first, and rows and hours are then read back from the
// database outside the timed part.
struct Written {
    double secs = 0;
    qint64 rows = 0;
    double hours = 0;
};

// Counts one side by its session number, 1 for the import and 2 for the plain insert, so the two
// never mix in the shared table. The aggregate returns one row even when nothing matches, which is
// why next() is not tested.
Written totals(zq::db::Transaction& tr, int session, double secs) {
    zq::db::Query q(tr, QStringLiteral("SELECT COUNT(*), CAST(SUM(TTY_KOGUS) AS DOUBLE PRECISION) FROM "
                                       "TEHTUD_TOOYHIKUID WHERE P_PER_ID = 2 AND IMP_SESS_ID = :S"));
    q.setParam(QStringLiteral("S"), session);
    q.open();
    q.next();
    return {secs, q.value(0).toLongLong(), q.value(1).toDouble()};
}

// The peer: the file read cell by cell, each cell one prepared insert.
Written runPlain(zq::db::Database& company, const QString& file, const QHash<QString, int>& cards) {
    zq::db::Transaction tr(company);
    tr.start();
    QElapsedTimer t;
    t.start();
    zq::ui::TEHTextFileImp reader;
    reader.SetFieldSeparator(QLatin1Char(';'));
    reader.SetHasHeaderRow(true);
    reader.SetFileName(file);
    reader.SetIsActive(true);
    // Prepared inside the timed part, once for all cells. The parameter :D fills both the start
    // and the end date, so each row covers a single day.
    zq::db::Query ins(
        tr, QStringLiteral("INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, TOO_YHIK_KOOD, I_K_ID, TTY_KOGUS, "
                           "P_PER_ID, IMP_SESS_ID, P_PER_ALGUS_ERI, P_PER_LOPP_ERI) VALUES "
                           "(GEN_ID(TEHTUD_TOOYHIKUID_ID_GEN, 1), :U, :I, :K, 2, 2, :D, :D)"));
    const QStringList units = {QStringLiteral("BLH"), QStringLiteral("OOVAHETUS"), QStringLiteral("VALVE"),
                               QStringLiteral("RESERV")};
    for (bool row = reader.FirstRow(true); row; row = reader.NextRow()) {
        // A code missing from the hash would give card 0; main fills the hash for the same persons
        // as the sheet, so each code is found.
        const int card = cards.value(reader.GetColText(0).trimmed());
        for (int k = 0; k < 4; ++k)
            for (int d = 1; d <= kPaevi; ++d) {
                // Column 0 is the person, so kind 1, day 1 sits at 1 + 31 + 1 - 1 = 32. The time
                // comes as a fraction of a day: "2:15" is 0.09375, and x 24 below gives 2.25
                // hours.
                const double aeg = reader.GetColTime(1 + k * kPaevi + d - 1);
                if (aeg == 0)
                    continue;
                ins.setParam(QStringLiteral("U"), units.at(k));
                ins.setParam(QStringLiteral("I"), card);
                ins.setParam(QStringLiteral("K"), aeg * 24);
                ins.setParam(QStringLiteral("D"), QDate(2026, 12, d));
                ins.execute();
            }
    }
    // The clock stops before counting and rollback, so neither weighs on the plain side.
    const double secs = zq::bench::seconds(t);
    // Has to run on the inserting transaction, the only one that sees these uncommitted rows.
    Written w = totals(tr, 2, secs);
    // Leaves the table as it was, so a later round starts without the rows of this one.
    tr.rollback();
    return w;
}

// Creating the import object is timed along with Impordi, so its preparation counts as part of our
// time.
Written runImport(zq::payroll::TdmTooPalkFirma& palk, zq::db::Database& company, Valikud& valikud) {
    int perId = 0;
    QElapsedTimer t;
    t.start();
    zq::payroll::TdmPalkImport1 import(palk, valikud, perId);
    if (!import.Impordi())
        throw EZQError(QStringLiteral("the import wrote nothing"));
    const double secs = zq::bench::seconds(t);
    // A fresh transaction sees only what the import has committed, so rows left uncommitted would
    // show up as a mismatch.
    zq::db::Transaction tr(company);
    tr.start();
    return totals(tr, 1, secs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, which max lifts to 1: "abc" runs with one person,
    // not with the default.
    const int persons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    // Declared ahead of the database objects, so it is destroyed after them and the folder is
    // removed last.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-workunit-import-XXXXXX"));
    if (!dir.isValid())
        return 2;
    zq::bench::useScratchFolder(dir.path());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        // Set before TdmZQMainData is created and logs in, so the program's settings are those of
        // the scratch company.
        qputenv("ZQ_INI",
                QFile::encodeName(zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("company")))));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("company/data/demo.fdb"))));
        makePersons(company, persons);
        // Repeats the numbering of makePersons, "P7" to 100007; the two must change together.
        QHash<QString, int> cards;
        for (int p = 0; p < persons; ++p)
            cards.insert(QStringLiteral("P%1").arg(p), 100000 + p);
        {
            // Switches on the one row per day that the plain side writes; without it the row
            // counts could not be compared.
            zq::db::Transaction tr(company);
            tr.start();
            zq::db::Query q(tr,
                            QStringLiteral("UPDATE SETUP_PARAMS SET PARAM_INT_VALUE = 1 WHERE PARAM_NAME = "
                                           "'PALK_TOOYHIKUTE_IMP_PAEVAKAUPA'"));
            q.execute();
            tr.commit();
        }
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Payroll);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::payroll::TdmTooPalkFirma palk(dm);
        Valikud valikud;
        valikud.fail = writeSheet(dir.filePath(QStringLiteral("detsember.csv")), persons);
        Written a, o;
        // The first function is the plain insert and its median is read as m.bare, the second is
        // the import, read as m.ours. Each stores its full result in a or o for the check that
        // follows and returns only the seconds.
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return (a = runPlain(company, valikud.fail, cards)).secs; },
            [&] { return (o = runImport(palk, company, valikud)).secs; },
            [&] {
                // Rows must match exactly; the hours are sums of doubles and may differ by a
                // hundredth.
                if (a.rows != o.rows || std::abs(a.hours - o.hours) > 0.01)
                    throw EZQError(QStringLiteral("rows %1 and %2, hours %3 and %4")
                                       .arg(a.rows)
                                       .arg(o.rows)
                                       .arg(a.hours)
                                       .arg(o.hours));
            });
        std::printf("bench_workunit_import: %d persons, %lld rows per day\n", persons,
                    static_cast<long long>(o.rows));
        std::printf("the scheme-1 import, one row per day: %.3f s median of %d rounds\n", m.ours, rounds);
        std::printf("the file read and one prepared insert per cell: %.3f s\n", m.bare);
        const double ratio = m.ours / m.bare;
        std::printf("ratio ours / plain insert %.2f (goal at most 2)\n", ratio);
        zq::bench::reportGoal(ratio <= 2.0, "at most 2x the plain insert");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_workunit_import failed: %s\n", e.what());
        return 1;
    }
}
