// An item's movement history with a start date: one item with 100,000
// movements over 10 warehouses and 50 batches, from the window's RunReport
// to the filled result table with its opening row and running balances,
// against the two bare statements (the movements and the opening balance,
// their values put in) fetched whole on the Firebird API and summed in plain
// C++.
//
//   bench_artikli_ajalugu [movements] [rounds]
//       (default 100,000 movements and 3 rounds)
//
// The closing balances of the two sides must agree. Goal: at most 1.5 times
// the bare execution.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/memdataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "warehouse/itemhistory/artajalugu.h"
#include "warehouse/itemhistory_ui/fmartikliajaluguaru.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using zq::util::EZQError;
namespace fb = zq::db::fb;

// The warehouses get ids 301 to 310, and the movements pick theirs with MOD(..., 10) + 301, so
// both statements in fill have to use this same number.
constexpr int kStores = 10;
// The batch name and its KOLBLIK_KUNI date come from the same remainder, so a batch has the same
// date on all its rows: P7 always has 2023-01-08.
constexpr int kBatches = 50;
// Day 181 of the 365 that fill uses, counted from 0. Movements on the earlier days go into the
// opening balance and the rest are listed, so both statements have work to do. With 181 movements
// or fewer, all of them lie before this date.
const QDate kStart(2022, 7, 1);

// Receipts into a warehouse, sales out of one and transfers between two,
// spread over 2022 with a batch each; every tenth row has no batch.
void fill(zq::db::Database& db, int movements) {
    zq::bench::executeCommitted(
        db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (:I + 300, 'Ajaloo ladu ' || :I); "
                       "I = I + 1; END "
                       "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('AJALUGU', "
                       "'Ajaloo artikkel', 'tk', 1); END")
            .arg(kStores));
    // Each batch is a transaction of its own, with the upper end left out: 25,000 movements run as
    // 0 to 9,999, 10,000 to 19,999 and 20,000 to 24,999.
    for (int from = 0; from < movements; from += 10000) {
        const int to = std::min(movements, from + 10000);
        // D = 0 is a receipt into 301, D = 1 a sale out of 308, and D = 2 a transfer from 305 to
        // 303 of 3 pieces worth 3.75. At D = 5 both warehouses come out as 306, so the source is
        // cleared and the row becomes a receipt. For a sale S is null, the comparison is not true
        // and L stays.
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE D INTEGER = %1; DECLARE K DATE; DECLARE S INTEGER; "
                "DECLARE L INTEGER; BEGIN WHILE (D < %2) DO BEGIN "
                "K = DATEADD(MOD(D, 365) DAY TO DATE '2022-01-01'); "
                "S = IIF(MOD(D, 3) = 1, NULL, MOD(D, %3) + 301); "
                "L = IIF(MOD(D, 3) = 0, NULL, MOD(D * 7, %3) + 301); "
                "IF (S = L) THEN L = NULL; "
                "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                "STATE, "
                "DOK_KUUP, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU) VALUES (:D + 500000, :D + 500000, "
                "IIF(:L IS NULL, 'OAR', 'MYA'), IIF(:L IS NULL, 'OAR', 'MYA'), 1, 5, :K, 'EUR', 'EUR', 1); "
                "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, L_DOK_REA_NUM, ART_ID, KOGUS, "
                "SOETUS_SISSE, SOETUS_VALJA, STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU, SN_NUM, "
                "KOLBLIK_KUNI) VALUES (:D + 5000000, :D + 500000, 1, 'AJALUGU', MOD(:D, 7) + 1, 1.25, "
                "(MOD(:D, 7) + 1) * 1.25, 0, 1, :K, :S, :L, IIF(MOD(:D, 10) = 0, NULL, 'P' || MOD(:D, %4)), "
                "DATEADD(MOD(:D, %4) DAY TO DATE '2023-01-01')); D = D + 1; END END")
                .arg(from)
                .arg(to)
                .arg(kStores)
                .arg(kBatches));
        // Written new, then made valid, as the engine leaves a document.
        zq::bench::executeCommitted(
            db, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID >= %1 "
                               "AND L_DOK_HEAD_ID < %2")
                    .arg(from + 500000)
                    .arg(to + 500000));
    }
}

// Both sides start from these values, so the bare statements are generated for the same report
// that the window runs.
zq::warehouse::TArtAjaluguParams params() {
    zq::warehouse::TArtAjaluguParams p;
    p.KuupAlates = kStart;
    p.ArtId = QStringLiteral("AJALUGU");
    p.EsitusValuuta = QStringLiteral("EUR");
    return p;
}

// A statement with its values put in, as the bare peer runs it.
QByteArray literal(QString sql) {
    // The item and currency written here repeat those in params and must be changed together with
    // them; the date comes from kStart on both sides.
    sql.replace(QStringLiteral(":ART_ID"), QStringLiteral("'AJALUGU'"));
    sql.replace(QStringLiteral(":ESITUS_VAL"), QStringLiteral("'EUR'"));
    sql.replace(QStringLiteral(":KUUP_ALATES"),
                QStringLiteral("'") + kStart.toString(Qt::ISODate) + QLatin1Char('\''));
    return sql.toUtf8();
}

// NUMERIC(18,4) columns of a fetched row, a null counting 0.
std::int64_t scaled(const unsigned char* buf, Firebird::IMessageMetadata& meta, fb::Status& st, unsigned i) {
    // Firebird keeps a 16-bit null flag for each column at its own offset; anything but 0 means
    // null, and the value itself must then not be used.
    if (*reinterpret_cast<const short*>(buf + meta.getNullOffset(&st, i)))
        return 0;
    // Reads the stored integer as it is, so 1.25 comes back as 12500. The column has to be a
    // 64-bit one with four decimals, as its type is not looked at here.
    return *reinterpret_cast<const ISC_INT64*>(buf + meta.getOffset(&st, i));
}

// Quantity and value are whole ten-thousandths, which lets the two sides be compared exactly. The
// row count covers the movements without the opening row.
struct Balances {
    std::int64_t kogus = 0, summa = 0;
    qint64 rows = 0;
};

// Fetches every row of the statement and adds its two columns.
void bareSum(zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql, unsigned kogusCol,
             unsigned summaCol, Balances& b, bool countRows) {
    // Adds to what b already holds, so two calls in a row give the opening balance plus the
    // movements. Column numbers start at 0.
    zq::bench::bareFetch(db, tr, sql,
                         [&](const unsigned char* row, Firebird::IMessageMetadata& meta, fb::Status& st) {
                             b.kogus += scaled(row, meta, st, kogusCol);
                             b.summa += scaled(row, meta, st, summaCol);
                             if (countRows)
                                 ++b.rows;
                         });
}

double bare(zq::db::Database& db, Balances& b) {
    const zq::warehouse::TArtAjaluguParams p = params();
    const QByteArray alg = literal(zq::warehouse::artAjaluguAlgSaldoSql(p));
    const QByteArray report = literal(zq::warehouse::artAjaluguReportSql(p));
    // Starts after the SQL texts are ready, so the bare time covers only the transaction, the
    // fetching and the adding up.
    QElapsedTimer t;
    t.start();
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    // The same object is used in every round; without this reset the sums would grow from round to
    // round.
    b = Balances();
    // The column numbers follow the select lists of the two generated statements: 0 and 1 here, 5
    // and 6 in the next. If those lists change order, these must follow. The opening balance's
    // rows are not counted.
    bareSum(db, tr, alg, 0, 1, b, false);
    bareSum(db, tr, report, 5, 6, b, true);
    tr.commit();
    return zq::bench::seconds(t);
}

// Times the making of the window and its report together. Reading the result and destroying the
// window fall outside the time.
double ours(zq::ui::TWindowServices& services, Balances& b) {
    zq::warehouse::TItemReportHooks hooks;
    hooks.services = &services;
    QElapsedTimer t;
    t.start();
    zq::warehouse::TfmArtikliAjaluguAru w(hooks);
    // RunReport takes no arguments, so the parameters have to be in place before it.
    w.Params = params();
    w.RunReport();
    const double s = zq::bench::seconds(t);
    zq::db::MemDataSet& table = w.table().tamAruanne();
    // The balances run from row to row, so the last row holds the closing ones; value reads the
    // current row, which is why the cursor moves first.
    table.last();
    b.rows = table.recordCount() - 1; // the opening row
    // Turns the shown number back into ten-thousandths to match the bare sums: 12.5 becomes
    // 125000.
    b.kogus = zq::Decimal::fromDouble(table.value(QStringLiteral("KOGUS_SALDO")).toDouble(), 4).mantissa();
    b.summa = zq::Decimal::fromDouble(table.value(QStringLiteral("SUMMA_SALDO")).toDouble(), 4).mantissa();
    return s;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when it is constructed. The window
    // then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int movements = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-artikli-ajalugu-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    // Stands outside the try block, so the dialogs are still there while the objects inside it are
    // destroyed, also after an exception.
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        std::printf("bench_artikli_ajalugu: one item, %d movements over %d warehouses and %d batches\n",
                    movements, kStores, kBatches);
        // The movements must be committed before either side runs, as both read them through the
        // database.
        fill(company, movements);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Warehouse);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::ui::TWindowServices services;
        services.dmMainData = &dm;
        // Filled by the two timed functions and read by the check, so each holds the result of its
        // side's latest run.
        Balances o, b;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return bare(company, b); }, [&] { return ours(services, o); },
            [&] {
                // Compared as whole numbers, without a tolerance. The message shows the same
                // units, so a quantity of 12.5 appears there as 125000.
                if (o.rows != b.rows || o.kogus != b.kogus || o.summa != b.summa)
                    throw EZQError(
                        QStringLiteral("balances differ: ours %1 rows %2 / %3, bare %4 rows %5 / %6")
                            .arg(o.rows)
                            .arg(o.kogus)
                            .arg(o.summa)
                            .arg(b.rows)
                            .arg(b.kogus)
                            .arg(b.summa));
            });
        // Above 1 means the window is slower than the bare side: 0.45 s against 0.30 s gives 1.50,
        // just at the goal.
        const double ratio = m.ours / m.bare;
        std::printf("history from %s: ours %.3f s, bare %.3f s, ratio %.2f (goal <= 1.50), %lld movements\n",
                    qPrintable(kStart.toString(Qt::ISODate)), m.ours, m.bare, ratio,
                    static_cast<long long>(o.rows));
        // The result does not affect the exit code, which is 0 once the rounds have run and the
        // balances agreed.
        zq::bench::reportGoal(ratio <= 1.5, "at most 1.5x the bare statement");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_artikli_ajalugu: %s\n", e.what());
        return 2;
    }
}
