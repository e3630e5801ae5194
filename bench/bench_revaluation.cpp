// Currency revaluation of a large foreign-currency account: the journal
// engine's MakeValKorrKanne building its open entry from 200,000 dollar rows
// on 2,000 sub-accounts, against the bare work the same result needs: the
// grouped statement with ESITUS_SUMD read whole and the same entry rows
// written by one prepared insert.
//
//   bench_revaluation [rows] [rounds]   (default 200,000 and 3)
//
// The demo company gets the account 1210 with 2,000 sub-accounts and rows in
// dollars booked at 0.86 euros a dollar; the revaluation list holds only
// 1210 and the rate of 31 March 2026 differs, so every sub-account gives a
// pair of rows. A warm-up round runs on both sides first; then the rounds
// alternate which side goes first. Each side's entry is checked (two rows a
// sub-account, balanced) and undone outside the timing: the engine cancels
// its entry, the bare side rolls back. Ratios are our processor time over
// the bare side's, the rounds' median: lower is better.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/journal/kanne_valkorr.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using zq::util::EZQError;

namespace {

// Times the revaluation of one dollar account by the journal engine against plain SQL that writes
// a matching entry, in processor time and on the same database file. The company is filled once
// and the rounds reuse its rows: both sides undo their entry after their time is taken, so a round
// starts from the same books as the one before. Row counts of both sides are checked in the
// warm-up too, and a mismatch ends the run with 1. The bare side names the accounts and the day
// itself, so they must be kept in step with the revaluation list and with the engine's call.
constexpr int kSubAccounts = 2000;
// The engine gets this day as the text 31.03.2026 in run(), so both places have to change
// together. The filled entries are dated 15 February 2026 and so fall within the bare statement's
// date limit.
const QDate kRateDay(2026, 3, 31);

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    // With forced writes off Firebird does not push page writes straight to disk, which could cost
    // data in a crash; that matters little here, as the folder lives just for this run.
    zq::bench::switchForcedWritesOff(folder + QStringLiteral("/data/demo.fdb"));
    return folder + QStringLiteral("/zqini.ini");
}

// The account, its sub-accounts and the dollar rows, written by the database
// itself; the revaluation list reduced to the account.
void fillCompany(zq::db::Database& firma, zq::db::Database& central, int rows) {
    // KT_KOOD and AKG_ID are copied from account 1200, so that account has to exist: without it
    // the SELECT yields no row and 1210 is not inserted.
    zq::bench::executeCommitted(
        firma, QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) "
                              "SELECT '1210', 'Valuutanõuded', KT_KOOD, AKG_ID FROM "
                              "KONTOPLAAN WHERE KONTO_NR = '1200'"));
    // Integer division: 200,000 rows give 100 a sub-account, while 2,500 give 1, as the remainder
    // is dropped.
    const int perHead = std::max(1, rows / kSubAccounts);
    // Each pass of the outer loop writes a sub-account, an entry head and the head's rows. Row
    // keys do not overlap: with 100 rows a head, sub-account 1 takes 9000101 to 9000200 and
    // sub-account 2 goes on from 9000201. Amounts are whole dollars from 1 to 5000; I = 1 and J =
    // 1 give 37 + 11 + 1 = 49, booked as 42.14 euros. All rows are debits, so no sub-account's
    // dollar balance is zero.
    zq::bench::executeCommitted(
        firma, QStringLiteral(
                   "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE V NUMERIC(18,4); "
                   "BEGIN WHILE (I <= %1) DO BEGIN "
                   "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', :I, 'AK'); "
                   "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, VAL_KOOD, "
                   "PVAL_KOOD) VALUES (800000 + :I, 800000 + :I, 1, 0, DATE '2026-02-15', 'USD', 'EUR'); "
                   "J = 1; WHILE (J <= %2) DO BEGIN V = MOD(:I * 37 + :J * 11, 5000) + 1; "
                   "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                   "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (9000000 + :I * %2 + :J, 800000 + :I, '1210', :I, "
                   ":V * 0.86, 0, :V, 0, 'USD', 'EUR'); J = J + 1; END "
                   "I = I + 1; END END")
                   .arg(kSubAccounts)
                   .arg(perHead));
    // Other accounts left in the list could add rows to the engine's entry and upset the fixed
    // count of two a sub-account. 4100 and 5100 are also written into bareRun.
    zq::bench::executeCommitted(central, QStringLiteral("DELETE FROM KONTO_KORR"));
    zq::bench::executeCommitted(central,
                                QStringLiteral("INSERT INTO KONTO_KORR (KPLAAN_ID, KONTO_NR, VAL_TULU, "
                                               "VAL_KULU) VALUES ('EE', '1210', '4100', '5100')"));
}

struct Timing {
    double cpu = 0;
    int rows = 0;
};

// Ours: the engine as the revaluation command drives it.
class EngineSide {
public:
    EngineSide()
        : m_scope(m_dialogs)
        , m_dm(nullptr, zq::ledger::TZQProgram::Finance) {
        if (m_dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        m_dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // Made here and not in the initialiser list, so that the login and the opening of the
        // company come first.
        m_kanne = std::make_unique<zq::journal::TdmKanne>(m_dm);
    }
    Timing run() {
        QStringList messages;
        const double start = zq::bench::cpuSeconds();
        const int code = m_kanne->ValKorr().MakeValKorrKanne(
            QStringLiteral("31.03.2026"), QStringLiteral("31.03.2026"), messages, {}, {}, {});
        Timing t;
        // The time covers the MakeValKorrKanne call alone; fetching, checking and cancelling the
        // entry come after it.
        t.cpu = zq::bench::cpuSeconds() - start;
        if (code != 0)
            throw EZQError(
                QStringLiteral("the revaluation answered %1: %2").arg(code).arg(messages.join(u' ')));
        zq::db::QueryDataSet& rows = m_kanne->quKandeRead();
        // Fetched to the end first, so that the count covers the whole entry however far the set
        // had been read.
        rows.fetchAll();
        t.rows = rows.recordCount();
        if (!m_kanne->Sums().Vahe().isZero())
            throw EZQError(QStringLiteral("the engine's entry does not balance"));
        // The next run of either side needs the books without this entry, so a cancel that does
        // not go through stops the benchmark.
        if (!zq::journal::cancelDone(m_kanne->CancelKanne(true)))
            throw EZQError(QStringLiteral("the engine's entry was not cancelled"));
        return t;
    }
    zq::ledger::TdmZQMainData& dm() { return m_dm; }

private:
    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse: the dialogs have to exist before the scope made from them, the scope is in place
    // before the login, and m_kanne goes before the m_dm it was built on.
    zq::util::ScriptedUserDialogs m_dialogs;
    zq::util::UserDialogsScope m_scope;
    zq::ledger::TdmZQMainData m_dm;
    std::unique_ptr<zq::journal::TdmKanne> m_kanne;
};

zq::Decimal cents(const zq::Decimal& v) {
    // Goes through double to use RoundBank, then fixes the result at two places. bareRun tests
    // such a result for zero, so a remainder below a cent must not survive.
    return zq::Decimal::fromDouble(zq::util::RoundBank(v.toDouble()), 2);
}

// The bare side: the same grouped statement, the differences, one head and
// the rows by one prepared insert, in one transaction that is rolled back.
Timing bareRun(zq::db::Database& firma, const zq::Decimal& rate) {
    zq::db::Transaction tr(firma);
    tr.start();
    const double start = zq::bench::cpuSeconds();
    zq::db::Query groups(
        tr,
        QStringLiteral("SELECT R.KONTO_NR, R.ALLKONTO_NR, R.VAL_KOOD, SUM(R.D_SUM_VAL), SUM(R.K_SUM_VAL), "
                       "SUM(ESITUS_SUMD(CAST(:D1 AS DATE), R.PVAL_KOOD, CAST(:V1 AS VARCHAR(3)), R.D_SUM)), "
                       "SUM(ESITUS_SUMD(CAST(:D2 AS DATE), R.PVAL_KOOD, CAST(:V2 AS VARCHAR(3)), R.K_SUM)) "
                       "FROM KANDE_READ R WHERE R.STATE = 0 AND R.KONTO_NR = :K AND R.VAL_KOOD IS NOT NULL "
                       "AND R.VAL_KOOD <> R.PVAL_KOOD AND R.KANDE_KUUP <= :L "
                       "GROUP BY R.KONTO_NR, R.ALLKONTO_NR, R.VAL_KOOD"));
    groups.setParam(QStringLiteral("D1"), kRateDay);
    groups.setParam(QStringLiteral("D2"), kRateDay);
    groups.setParam(QStringLiteral("V1"), QStringLiteral("EUR"));
    groups.setParam(QStringLiteral("V2"), QStringLiteral("EUR"));
    groups.setParam(QStringLiteral("K"), QStringLiteral("1210"));
    groups.setParam(QStringLiteral("L"), kRateDay);
    groups.open();
    struct Pair {
        int allkonto;
        zq::Decimal vahe;
    };
    // The differences are gathered and the cursor is closed before the first insert, because the
    // inserts go into KANDE_READ, the table the grouped statement reads.
    std::vector<Pair> pairs;
    while (groups.next()) {
        const auto d = [&](int i) {
            return zq::Decimal::fromVariant(groups.value(i)).value_or(zq::Decimal());
        };
        // The dollar balance at the new rate, less the balance as booked. With 1000 dollars booked
        // at 860.00, a rate of 0.90 gives 900.00 - 860.00 = 40.00, and a rate of 0.80 gives
        // -60.00. The product is rounded before the subtraction, so the difference is taken
        // between whole cents on that side.
        const zq::Decimal vahe = cents(cents(rate * (d(3) - d(4))) - (d(5) - d(6)));
        if (!vahe.isZero())
            pairs.push_back({groups.value(1).toInt(), vahe});
    }
    groups.close();
    zq::db::Query head(tr, QStringLiteral("SELECT HEAD_ID FROM UUS_KANNE(0)"));
    head.open();
    head.next();
    const int headId = head.value(0).toInt();
    head.close();
    // Firebird does not take generator values back on a rollback, so later rounds get new row keys
    // although the earlier rows are gone.
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, VAL_KOOD, "
                           "PVAL_KOOD, D_SUM_VAL, K_SUM_VAL, D_SUM, K_SUM) VALUES (GEN_ID(REA_ID_GEN, "
                           "1), :H, :K, :A, :V, 'EUR', :DV, :KV, :DS, :KS)"));
    row.prepare();
    Timing t;
    for (const Pair& p : pairs) {
        // Zero differences were dropped above, so anything not positive is negative here, and sum
        // comes out positive either way.
        const bool up = p.vahe > zq::Decimal();
        const QVariant sum = QVariant::fromValue(up ? p.vahe : -p.vahe);
        const QVariant zero = QVariant::fromValue(zq::Decimal());
        const auto put = [&](const char* konto, const QVariant& allkonto, const char* val, const QVariant& dv,
                             const QVariant& kv, const QVariant& ds, const QVariant& ks) {
            row.setParam(QStringLiteral("H"), headId);
            row.setParam(QStringLiteral("K"), QString::fromLatin1(konto));
            row.setParam(QStringLiteral("A"), allkonto);
            row.setParam(QStringLiteral("V"), QString::fromLatin1(val));
            row.setParam(QStringLiteral("DV"), dv);
            row.setParam(QStringLiteral("KV"), kv);
            row.setParam(QStringLiteral("DS"), ds);
            row.setParam(QStringLiteral("KS"), ks);
            row.execute();
            ++t.rows;
        };
        // Revaluing changes the euro value and not the dollar balance, so the 1210 row carries
        // zero in its currency column and the difference in the euro one. The counter row is in
        // euros and carries the sum in both. A difference of 40.00 debits 1210 and credits 4100;
        // one of -60.00 credits 1210 and debits 5100. The unused side stays null.
        if (up) {
            put("1210", p.allkonto, "USD", zero, QVariant(), sum, QVariant());
            put("4100", QVariant(), "EUR", QVariant(), sum, QVariant(), sum);
        } else {
            put("1210", p.allkonto, "USD", QVariant(), zero, QVariant(), sum);
            put("5100", QVariant(), "EUR", sum, QVariant(), sum, QVariant());
        }
    }
    // Taken before the rollback, so undoing the rows is left out, just as cancelling is on the
    // engine's side.
    t.cpu = zq::bench::cpuSeconds() - start;
    tr.rollback();
    return t;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rowCount = argc > 1 ? std::max(kSubAccounts, std::atoi(argv[1])) : 200000;
    // At least one round after the warm-up, or there would be no ratio to take the median of.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::unique_ptr<QTemporaryDir> dir = zq::bench::makeRunFolder(QDir::currentPath(), "revaluation");
    if (!dir)
        return 2;
    try {
        std::printf("bench_revaluation: %d dollar rows on %d sub-accounts, %d rounds after a warm-up\n",
                    rowCount, kSubAccounts, rounds);
        const QString ini = makeCompany(dir->filePath(QStringLiteral("ours")));
        // EngineSide is given no path, so this has to be set before it is constructed.
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database firma = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir->filePath(QStringLiteral("ours/data/demo.fdb"))));
        {
            // This connection serves the filling alone and is gone at the end of the inner block,
            // before the engine logs in; firma stays open for the bare rounds.
            zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(dir->filePath(
                QStringLiteral("ours/data/") + QLatin1String(zq::maindata::kDefaultCentralDbName))));
            fillCompany(firma, central, rowCount);
        }
        EngineSide engine;
        // Read once, outside both timings, from the engine's own data module, so that the bare
        // side reckons with the rate kept there.
        const zq::Decimal rate = engine.dm().GetValuutaKurss(engine.dm().GetFirKood(), QStringLiteral("USD"),
                                                             QStringLiteral("EUR"), kRateDay);
        std::vector<double> ratios, oursCpu, bareCpu;
        for (int round = 0; round <= rounds; ++round) {
            // The warm-up is round 0 and starts with the bare side; round 1 starts with the
            // engine, round 2 with the bare side, and so on.
            const bool oursFirst = round % 2 == 1;
            Timing o, b;
            if (oursFirst) {
                o = engine.run();
                b = bareRun(firma, rate);
            } else {
                b = bareRun(firma, rate);
                o = engine.run();
            }
            // Comparing the two counts alone would let the same shortfall on both sides pass, so
            // they are also held against 4,000. A sub-account whose difference came out as zero
            // would show up here.
            if (o.rows != b.rows || o.rows != 2 * kSubAccounts) {
                std::fprintf(stderr, "round %d: the engine wrote %d rows, the bare side %d, expected %d\n",
                             round, o.rows, b.rows, 2 * kSubAccounts);
                return 1;
            }
            if (round == 0) {
                std::printf("warm-up: engine %.3f s, bare %.3f s processor time; %d rows each\n", o.cpu,
                            b.cpu, o.rows);
                continue;
            }
            oursCpu.push_back(o.cpu);
            bareCpu.push_back(b.cpu);
            ratios.push_back(o.cpu / b.cpu);
            std::printf("round %d (%s first): engine %.3f s, bare %.3f s processor time: ratio %.2f\n", round,
                        oursFirst ? "engine" : "bare", o.cpu, b.cpu, ratios.back());
        }
        // The median of the rounds' ratios, which need not equal the quotient of the two median
        // times printed beside it. Missing the goal changes the printed word and not the exit
        // code.
        const double ratio = zq::bench::median(ratios);
        std::printf("median: engine %.3f s, bare %.3f s; ratio %.2f (goal at most 1.5): %s\n",
                    zq::bench::median(oursCpu), zq::bench::median(bareCpu), ratio,
                    ratio <= 1.5 ? "met" : "not met");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_revaluation: %s\n", e.what());
        return 1;
    }
}
