// The related-parties annex of the annual report over a large journal: 300
// related partners of three relation kinds, each on its own receivables
// sub-account, and a million journal rows over two years (receivables
// against the bank, every 47th entry a sale with its income row), with a
// comparison period. Ours: TdmSeotudOsaPooledAru::Compute, from the
// parent/group list to the rounded partner rows and the kind totals. The
// peer: the bare Firebird execution of the same statements the module
// generates, each prepared, opened and fetched whole on the API.
//
//   bench_annexes_related [rows] [rounds]   (default 1,000,000 rows and 3
//                                           rounds after a warm-up)
//
// Goal: at most 1.2 times the bare execution.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/kujuarucache.h"
#include "finance/tax/dmseotudosapooledaru.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Also the least the checks in main accept as bare rows, and the divisor that deals journal
// entries out to partners, so changing it shifts the dates of the generated entries too.
constexpr int kPartners = 300;
// One number serves as partner id, relation id and sub-account number, so the benchmark's partners
// take 30001 to 30300 in each of those columns.
constexpr int kFirst = 30001;

// Runs two committed blocks, partners first, since the journal rows use their sub-accounts. An odd
// row count loses one: 1001 rows give 500 entries. The day moves on after each 300 entries, so
// 2025 starts at entry 109800 and the 730 days repeat after entry 218999. The test for 47 comes
// before the one for even numbers: entry 94 is even but becomes a sale of 104, debiting 1200 for
// partner 30095 and crediting 4000, as rows 18000188 and 18000189.
void fill(zq::db::Database& db, int rows) {
    // The relation kind follows the counter: I = 4 makes partner 30005 with kind MOD(4, 3) + 1 =
    // 2, so each of the three kinds gets 100 partners.
    zq::bench::executeCommitted(
        db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE P INTEGER; BEGIN "
            "WHILE (I < %1) DO BEGIN P = %2 + I; "
            "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, OMVORM, RIIGI_KOOD, KLIENT) "
            "VALUES (:P, 1, 'Seotud ' || :P, 'OÜ', 'EE', 1); "
            "INSERT INTO PART_SEOTUS (PART_SEOTUS_ID, PART_ID, SEOTUSELIIK_ID, SEOTUD_ALATES, OSALUSE_MAAR) "
            "VALUES (:P, :P, MOD(:I, 3) + 1, '2020-01-01', 20); "
            "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', :P, 'Seotud'); "
            "INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:P, 1, :P); "
            "I = I + 1; END END")
            .arg(kPartners)
            .arg(kFirst));
    // Two rows an entry; heads and rows numbered past the demo's.
    zq::bench::executeCommitted(
        db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE H INTEGER; DECLARE P INTEGER; "
            "DECLARE K DATE; DECLARE S NUMERIC(18,4); BEGIN "
            "WHILE (I < %1) DO BEGIN H = 9000000 + I; P = %2 + MOD(I, %3); "
            "K = DATEADD(DAY, MOD(I / %3, 730), DATE '2024-01-01'); S = 10 + MOD(I, 997); "
            "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
            "KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU) VALUES (:H, :H, 1, 0, :K, :K, "
            "'Seotud', 'EUR', 'EUR', 'Seotud ' || :P, 1); "
            "IF (MOD(I, 47) = 0) THEN BEGIN "
            "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
            "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H * 2, :H, '1200', :P, :S, 0, :S, 0, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
            "VAL_KOOD, PVAL_KOOD) VALUES (:H * 2 + 1, :H, '4000', 0, :S, 0, :S, 'EUR', 'EUR'); END "
            "ELSE IF (MOD(I, 2) = 0) THEN BEGIN "
            "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
            "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H * 2, :H, '1200', :P, :S, 0, :S, 0, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
            "VAL_KOOD, PVAL_KOOD) VALUES (:H * 2 + 1, :H, '1020', 0, :S, 0, :S, 'EUR', 'EUR'); END "
            "ELSE BEGIN "
            "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
            "K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:H * 2, :H, '1200', :P, 0, :S, 0, :S, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
            "VAL_KOOD, PVAL_KOOD) VALUES (:H * 2 + 1, :H, '1020', :S, 0, :S, 0, 'EUR', 'EUR'); END "
            "I = I + 1; END END")
            .arg(rows / 2)
            .arg(kFirst)
            .arg(kPartners));
}

// Turns a refused login into an exception, which main reports before returning 2. The company is
// opened only after the login has succeeded.
void login(zq::ledger::TdmZQMainData& dm) {
    if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
        throw zq::util::EZQError(QStringLiteral("login failed"));
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
}

struct Statement {
    QString sql;
    // Left as a null date for the balance statements; literal then writes NULL in its place.
    QDate algus;
    QDate lopp;
};

// The statements Compute runs, in its order, with the demo's settings.
std::vector<Statement> generated(zq::tax::TdmSeotudOsaPooledAru& m) {
    // The periods are copied from the module here, so they must be set before the call. The list
    // holds two balance statements, two for each turnover setting that is filled in and four for
    // income and expenses: between 6 and 18 in all.
    std::vector<Statement> out;
    // Adds one SQL text twice, first with the report period and then with the comparison period;
    // only the dates differ between the two.
    const auto both = [&](const QString& sql, bool withStart) {
        out.push_back({sql, withStart ? m.PerAlgus : QDate(), m.PerLopp});
        out.push_back({sql, withStart ? m.VPAlgus : QDate(), m.VPLopp});
    };
    both(m.BuildBalanceSql(m.GetYldParam(QStringLiteral("XBRL_LISA_43_NOUDED_KOHUSTUSED"), true)), false);
    // The number is handed to BuildTurnoverSql with the accounts. A loan and its repayment take
    // opposite values: ANTUD_LAENUD has 1 and ANTUD_LAENUDE_TAGASIMAKSED has 2.
    const std::pair<const char*, int> turnovers[] = {
        {"MYYGID", 1},        {"OSTUD", 2},
        {"ANTUD_LAENUD", 1},  {"ANTUD_LAENUDE_TAGASIMAKSED", 2},
        {"SAADUD_LAENUD", 2}, {"SAADUD_LAENUDE_TAGASIMAKSED", 1}};
    // A setting that comes back empty adds no statement, so the number of statements depends on
    // the company's settings.
    for (const auto& [name, tyyp] : turnovers)
        if (const QString k = m.GetYldParam(QStringLiteral("XBRL_LISA_43_") + QLatin1String(name), false);
            !k.isEmpty())
            both(m.BuildTurnoverSql(k, tyyp), true);
    // Income and expenses go in unconditionally, unlike the turnovers above, and differ only in
    // their setting and the last argument.
    both(m.BuildHeadPartnerSql(m.GetYldParam(QStringLiteral("XBRL_LISA_43_TULUD"), true), 3), true);
    both(m.BuildHeadPartnerSql(m.GetYldParam(QStringLiteral("XBRL_LISA_43_KULUD"), true), 0), true);
    return out;
}

// The statement with its parameters written in: the bare API takes text.
QByteArray literal(const Statement& s) {
    // Writes a typed literal such as DATE '2025-12-31', so the value is a date wherever the
    // parameter stood.
    const auto date = [](const QDate& d) -> QString {
        return QStringLiteral("DATE '") + d.toString(Qt::ISODate) + u'\'';
    };
    // The replacements work on plain text and hit every occurrence, so a parameter whose name
    // merely began with one of these names would be changed as well.
    QString sql = s.sql;
    // A bare 'EUR' is a CHAR in Firebird; the cast makes it a VARCHAR. The currency is fixed here
    // and has to match the EsitusValuuta that main sets.
    sql.replace(QStringLiteral(":ESITUS_VAL"), QStringLiteral("CAST('EUR' AS VARCHAR(3))"));
    sql.replace(QStringLiteral(":PER_ALGUS"), s.algus.isValid() ? date(s.algus) : QStringLiteral("NULL"));
    sql.replace(QStringLiteral(":PER_LOPP"), date(s.lopp));
    return sql.toUtf8();
}

// Walks the whole table and leaves its cursor past the last row. An empty table gives 0.00.
zq::Decimal total(zq::db::MemDataSet& saldod, const QString& field) {
    zq::Decimal sum(0, 2);
    for (saldod.first(); !saldod.eof(); saldod.next())
        sum += saldod.fieldByName(field).asDecimal();
    return sum;
}

} // namespace

// Fills the journal, logs in, sets the periods, builds the bare statements and only then starts
// the timed rounds. The ratio does not change the exit code: 0 means the rounds ran and their
// checks held, 2 means a failure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // At least 600 rows make 300 entries, one for each partner. Text that is not a number reads as
    // 0 and so also ends up as 600.
    const int rows = argc > 1 ? std::max(2 * kPartners, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Declared before the try block, so the folder is removed only after the database object
    // inside the block is gone.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-annexes-related-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        std::printf("bench_annexes_related: %d journal rows, %d related partners, %d rounds\n", rows,
                    kPartners, rounds);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));
        std::fflush(stdout);

        // The scope is set up before the main data module and so outlives it; dialogs raised
        // during login or Compute find the headless ones in place.
        zq::util::HeadlessUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        login(dm);
        zq::statements::KujuAruCacheHost host;
        zq::tax::TdmSeotudOsaPooledAru m(dm, host);
        // The two periods are the two calendar years that fill spreads its entries over. They must
        // be set before generated reads them.
        m.PerAlgus = QDate(2025, 1, 1);
        m.PerLopp = QDate(2025, 12, 31);
        m.VordlusPeriood = true;
        m.VPAlgus = QDate(2024, 1, 1);
        m.VPLopp = QDate(2024, 12, 31);
        m.EsitusValuuta = QStringLiteral("EUR");
        std::vector<QByteArray> statements;
        // The texts are built once, outside the timing, so the bare side is charged only for
        // running and fetching.
        for (const Statement& s : generated(m))
            statements.push_back(literal(s));

        // Each statement once, so that a slow one shows.
        {
            // This pass is not part of the medians, but it already reads the data once before the
            // timed rounds.
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            for (size_t i = 0; i < statements.size(); ++i) {
                QElapsedTimer t;
                t.start();
                const qint64 n = zq::bench::bareRowCount(company, tr, statements[i]);
                std::printf("  statement %zu: %lld rows in %.3f s\n", i + 1, static_cast<long long>(n),
                            zq::bench::seconds(t));
                std::fflush(stdout);
            }
            tr.commit();
        }

        // Shared by the bare run, the check and the final line. Each bare run sets it back to 0,
        // so it holds the count of one run and not of all rounds.
        qint64 bareRows = 0;
        // The time includes starting and committing the transaction as well as the fetches.
        const auto bare = [&] {
            QElapsedTimer t;
            t.start();
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            bareRows = 0;
            for (const QByteArray& sql : statements)
                bareRows += zq::bench::bareRowCount(company, tr, sql);
            tr.commit();
            return zq::bench::seconds(t);
        };
        const auto ours = [&] {
            QElapsedTimer t;
            t.start();
            m.Compute();
            return zq::bench::seconds(t);
        };
        // The kind totals of the report period's income are the sales the
        // journal holds in it to related partners (the benchmark's own and
        // the demo's: an entry whose customer sub-account is a related
        // partner's), the receivables of the comparison end those of the
        // statement; every partner of three kinds is listed.
        const QByteArray incomeSql =
            "SELECT CAST(COALESCE(SUM(R.K_SUM), 0) * 100 AS BIGINT) FROM KANDE_READ R WHERE R.KONTO_NR = "
            "'4000' "
            "AND R.KANDE_KUUP BETWEEN DATE '2025-01-01' AND DATE '2025-12-31' AND COALESCE(R.STATE, 0) = 0 "
            "AND EXISTS (SELECT 1 FROM KANDE_READ C JOIN KONTOPLAAN K ON K.KONTO_NR = C.KONTO_NR AND "
            "K.AKG_ID = 1 JOIN PART_AK_VAST V ON V.ALLKONTO_NR = C.ALLKONTO_NR AND V.AKG_ID = 1 "
            "JOIN PART_SEOTUS S ON S.PART_ID = V.PART_ID WHERE C.HEAD_ID = R.HEAD_ID)";
        // Read once, since nothing writes to the journal after fill. The sum has no GROUP BY and
        // so returns exactly one row, and COALESCE makes it 0 when no sale matches; at(0)
        // therefore has a value.
        zq::Decimal income;
        {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            income = zq::bench::bareCentSums(company, tr, incomeSql).at(0);
            tr.commit();
        }
        // The check looks at what the two sides left behind in m and bareRows. It throws on a
        // mismatch, so no ratio is printed for a wrong result.
        const zq::bench::RoundMedians r = zq::bench::alternateRounds(rounds, bare, ours, [&] {
            if (m.Partnerid().recordCount() < kPartners && m.Saldod().recordCount() < 3)
                throw zq::util::EZQError(QStringLiteral("the annex does not list every related partner"));
            // Decimals are compared exactly, without a tolerance, once the journal's figure is
            // brought to two places.
            if (total(m.Saldod(), QStringLiteral("AP_TULUD")) != income.rescaled(2))
                throw zq::util::EZQError(
                    QStringLiteral("the annex's income %1 is not the journal's %2")
                        .arg(total(m.Saldod(), QStringLiteral("AP_TULUD")).toString(), income.toString()));
            // Only a lower bound, against a bare side that fetched next to nothing; the exact
            // count depends on the settings and the demo data.
            if (bareRows < kPartners)
                throw zq::util::EZQError(QStringLiteral("the bare side read %1 rows").arg(bareRows));
        });
        // Medians of the rounds are divided: 1.1 s against 1.0 s gives 1.10, within the goal.
        const double ratio = r.ours / r.bare;
        std::printf("related-parties annex with a comparison period (%zu statements, %lld bare rows): ours "
                    "%.3f s, bare %.3f s, ratio %.2f (goal <= 1.20)\n",
                    statements.size(), static_cast<long long>(bareRows), r.ours, r.bare, ratio);
        // The limit also stands in the printed text above and in the label, so a new goal has to
        // be changed in all three.
        zq::bench::reportGoal(ratio <= 1.2, "at most 1.2x the bare execution");
        return 0;
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "bench_annexes_related: %s\n", qPrintable(e.message()));
        return 2;
    }
}
