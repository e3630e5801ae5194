// The paid-out pay summary (TMakstudTasudAru) with its three cross tables
// (taxes, deductions and pay types as columns) over generated saved orders,
// against a peer that runs the same final statement with the same values,
// prepared once and fetched through the database layer alone: no key
// reads, no column model. Both read every row and every column; their sums
// must agree to the cent.
//
//   bench_pay_summary [orders] [rounds]     (default 100,000 and 3)
//
// Ratios are our processor time over the peer's: lower is better; the goal
// is at most 1.5.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/makstudtasudaru.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using zq::util::EZQError;

namespace {

// Only the closing line of main compares against this; a median above it changes the printed word,
// not the exit code.
constexpr double kGoal = 1.5;

// Orders of the demo persons over 2030, each with three pay rows, three
// taxes and a deduction whose explanation comes in two letter cases.
void generate(const QString& company, int orders) {
    // Attaches straight to the company file as its owner, before main logs in, so the report finds
    // the rows already committed.
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
    // The deduction row of each order below names type 990001, so the type is committed first.
    zq::bench::executeCommitted(
        db, QStringLiteral("INSERT INTO KINNIPIDAMISED (KINNIPIDAMISED_ID, I_K_ID, KP_KIRJELDUS, "
                           "KP_ALATES, KP_VALEM, KP_ENNE_TULUMAKSU) VALUES (990001, 1, 'Elatis', "
                           "'2031-01-01', '0', 0)"));
    zq::bench::executeCommitted(
        db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE H INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
            "H = 5000000 + I; INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, I_K_ID, "
            "P_PER_ID, DOK_KUUP, MAKSE_KUUP, MAKSE_SEISUND, VAL_KOOD, TASUD_KOKKU, MAKSUVABA_TULU, "
            "KINNIPEETUD_MAKSUD, KINNIPIDAMISED_KOKKU, VALJA_MAKSTA, VERSIOON, STATE) VALUES (:H, :H, "
            "1 + MOD(:I, 5), 2, DATEADD(MOD(:I, 365) DAY TO DATE '2030-01-01'), DATEADD(MOD(:I, 365) DAY TO "
            "DATE '2030-01-01'), MOD(:I, 3), 'EUR', 1300, 700, 150, 10, 1140, 1, 0); "
            "INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_KOOD, "
            "SUM_VAL) VALUES (3 * :H, :H, 'PALK', 1000); "
            "INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_KOOD, "
            "SUM_VAL) VALUES (3 * :H + 1, :H, 'TKTASU', 200); "
            "INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_KOOD, "
            "SUM_VAL) VALUES (3 * :H + 2, :H, 'PUHK', 100); "
            "INSERT INTO PALGAORDERI_MAKSUD (PALGAORDERI_MAKSUD_ID, PALGAORDERI_HEAD_ID, ML_KOOD, SUM_VAL, "
            "ALUS_SUM_VAL, SOODUST_SUM_VAL) VALUES (3 * :H, :H, 'TM', 120, 600, 0); "
            "INSERT INTO PALGAORDERI_MAKSUD (PALGAORDERI_MAKSUD_ID, PALGAORDERI_HEAD_ID, ML_KOOD, SUM_VAL, "
            "ALUS_SUM_VAL, SOODUST_SUM_VAL) VALUES (3 * :H + 1, :H, 'TK', 20.8, 1300, 0); "
            "INSERT INTO PALGAORDERI_MAKSUD (PALGAORDERI_MAKSUD_ID, PALGAORDERI_HEAD_ID, ML_KOOD, SUM_VAL, "
            "ALUS_SUM_VAL, SOODUST_SUM_VAL) VALUES (3 * :H + 2, :H, 'SM', 429, 1300, 0); "
            "INSERT INTO PALGAORDERI_KINNIPIDAMISED (PO_KINNIPIDAMISE_ID, PALGAORDERI_HEAD_ID, "
            "KINNIPIDAMISED_ID, SELGITUS, SUM_VAL) VALUES (:H, :H, 990001, IIF(MOD(:I, 2) = 0, 'Elatis', "
            "'ELATIS'), 10); I = I + 1; END END")
            .arg(orders));
}

// The rows read back: the count and the sum of every amount column.
struct Kokku {
    // Kept beside the sum because a lost row whose amounts are all zero would leave the sum as it
    // was.
    size_t read = 0;
    zq::Decimal summa;
    bool operator==(const Kokku& o) const { return read == o.read && summa == o.summa; }
};

// Value i of a row is judged by veerud[i], so the columns must stand in the order of the
// statement's fields. A value that gives no Decimal is passed over, and the others are brought to
// two decimals before adding, 20.8 as 20.80, so both sides round alike.
Kokku kokku(const std::vector<QVariantList>& read, const std::vector<zq::payroll::TAruVeerg>& veerud) {
    Kokku k;
    k.read = read.size();
    for (const QVariantList& r : read)
        for (size_t i = 0; i < veerud.size(); ++i)
            if (veerud[i].summa)
                if (auto d = zq::Decimal::fromVariant(r.value(int(i))))
                    k.summa += d->rescaled(2);
    return k;
}

// The payment dates span the whole year that generate() fills, so no order falls out by date. The
// measured report and the one that supplies the peer's statement both take their parameters from
// here; different values would make the two sides run different statements.
zq::payroll::TPalgaPerArvutParams params() {
    zq::payroll::TPalgaPerArvutParams p;
    p.MakseAlates = QDate(2030, 1, 1);
    p.MakseKuni = QDate(2030, 12, 31);
    p.Grupeeri = 1;
    p.MaksudRisttabelina = 1;
    p.KinnipidamisedRisttabelina = 1;
    p.TasuliigidRisttabelina = 1;
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and the maximum turns that into one order; the
    // rounds below work the same way, so the median has at least one ratio.
    const int orders = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Made outside the try block, so the folder object outlives every connection opened inside it.
    auto dir = zq::bench::makeRunFolder(QDir::currentPath(), "bench-pay-summary");
    if (!dir)
        return 2;
    try {
        const QString folder = dir->filePath(QStringLiteral("company"));
        // Set before TdmZQMainData is made below, so that the login and OpenFirma work on the demo
        // company.
        qputenv("ZQ_INI", QFile::encodeName(zq::bench::makeDemoCompany(folder)));
        const QString company = folder + QStringLiteral("/data/demo.fdb");
        generate(company, orders);
        std::printf("bench_pay_summary: %d orders, three cross tables, %d rounds\n", orders, rounds);

        // Declared before dm: locals are destroyed in reverse order, so the dialogs are still
        // there while dm shuts down.
        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Payroll);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::payroll::TdmTooPalkFirma palk(dm);

        // Built once and outside any timing. The peer borrows its statement, parameters and
        // columns, so Koosta() must come before the first call of peer.
        zq::payroll::TMakstudTasudAru vorm(palk, params());
        vorm.Koosta();
        // Each call makes a new report, so its key reads and column model are paid for every time.
        // The members of a braced list are evaluated left to right, so the clock is read before
        // kokku() starts adding.
        const auto ours = [&] {
            const double c0 = zq::bench::cpuSeconds();
            zq::payroll::TMakstudTasudAru a(palk, params());
            a.Arvuta();
            return std::pair{zq::bench::cpuSeconds() - c0, kokku(a.Read(), a.Veerud())};
        };
        const auto peer = [&] {
            const double c0 = zq::bench::cpuSeconds();
            // Uses the same transaction as the report, started only if it is not already active.
            zq::db::Transaction& tr = palk.GetTransaction();
            if (!tr.isActive())
                tr.start();
            // Made inside the timed part, so the peer's preparation counts as its cost too.
            zq::db::Query q(tr, vorm.Sql());
            for (auto it = vorm.Params().begin(); it != vorm.Params().end(); ++it)
                q.setParam(it.key(), it.value());
            q.open();
            std::vector<QVariantList> read;
            while (q.next()) {
                QVariantList row;
                // Reads every field into a QVariant, also those kokku() will not add, as the
                // report has to do.
                for (int i = 0; i < q.fieldCount(); ++i)
                    row << q.value(i);
                read.push_back(std::move(row));
            }
            q.close();
            return std::pair{zq::bench::cpuSeconds() - c0, kokku(read, vorm.Veerud())};
        };
        {
            // An untimed pair in effect: its times are printed but do not enter the ratios, so
            // first-use costs stay out of the median.
            const auto o = ours();
            const auto p = peer();
            if (!(o.second == p.second))
                throw EZQError(QStringLiteral("the two sides disagree"));
            std::printf("  warm-up: report %.3f s, peer %.3f s, %zu rows\n", o.first, p.first, o.second.read);
        }
        std::vector<double> ratios;
        for (int i = 0; i < rounds; ++i) {
            std::pair<double, Kokku> o, p;
            // The order alternates so that neither side keeps the advantage of running on what the
            // other has just loaded.
            if (i % 2 == 0) {
                o = ours();
                p = peer();
            } else {
                p = peer();
                o = ours();
            }
            if (!(o.second == p.second))
                throw EZQError(QStringLiteral("the two sides disagree"));
            ratios.push_back(o.first / p.first);
            std::printf("  round %d: report %.3f s, peer %.3f s, ratio %.2f\n", i + 1, o.first, p.first,
                        o.first / p.first);
        }
        // The median of the per-round ratios, not a ratio of medians: 1.2, 1.4 and 1.9 give 1.40,
        // which meets the goal.
        const double m = zq::bench::median(ratios);
        std::printf("bench_pay_summary: median ratio %.2f (goal <= %.1f) %s\n", m, kGoal,
                    m <= kGoal ? "ok" : "ABOVE GOAL");
        return 0;
    } catch (const std::exception& e) {
        // Reached by a failed login or by disagreeing sums as well; exit code 1 then sets it apart
        // from the 2 for a missing run folder.
        std::fprintf(stderr, "bench_pay_summary: %s\n", e.what());
        return 1;
    }
}
