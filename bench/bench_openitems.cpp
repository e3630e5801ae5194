// The sales ledger's partner level over a large journal: opening it with
// its currency totals (and the first partner's rows), against the bare
// Firebird GROUP BY of the same sums, and against the multi-account
// sub-ledger's balancing of the same journal by partner.
//
//   bench_openitems [rows]     (default 1,000,000 rows over 10,000 partners)
//
// Data: invoices and part payments on the receivables account 1200 of the
// demo company, every partner with its own sub-account, each invoice on an
// invoice reference of its own and every fourth partner with a second
// currency. Every side must give the same number of partner rows, so a side
// that skips work fails instead of looking fast. Goals: the ledger within
// 1.5 times the bare GROUP BY, and at least 5 times faster than the
// multi-account sub-ledger.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/subledger/myyres.h"
#include "finance/subledger/omreskmitukontot.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using zq::util::EZQError;

namespace {

constexpr int kPartners = 10000;
constexpr int kFirstAllkonto = 100001;
const QDate kStart(2026, 1, 1);

void fill(zq::db::Database& db, int rows) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query ak(tr, QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES "
                                        "('1200', :A, :N)"));
    for (int p = 0; p < kPartners; ++p) {
        ak.setParam(QStringLiteral("A"), kFirstAllkonto + p);
        ak.setParam(QStringLiteral("N"), QStringLiteral("Klient %1").arg(p, 5, 10, QLatin1Char('0')));
        ak.execute();
    }
    // One header per ten rows; the rows copy its date and state.
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                           "DOK_KUUP, RES_KUUP, DOK_TYYP, VAL_KOOD, PVAL_KOOD, PARITOLU) VALUES (:H, "
                           ":H, 1, 0, :K, :K, :R, 'MA', 'EUR', 'EUR', 1)"));
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, "
                           "D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:R, :H, "
                           "'1200', :A, :ARVE, :D, :KS, :DV, :KV, :V, 'EUR')"));
    const int firstHead = 3000000, firstRow = 3000000;
    for (int i = 0; i < rows; ++i) {
        const int h = firstHead + i / 10;
        if (i % 10 == 0) {
            const QDate k = kStart.addDays((i / 10) % 360);
            head.setParam(QStringLiteral("H"), h);
            head.setParam(QStringLiteral("K"), k);
            head.setParam(QStringLiteral("R"), k.addDays(14));
            head.execute();
        }
        const int p = i % kPartners;
        const int n = i / kPartners; // the partner's n-th row
        // Even rows invoice, odd rows pay 60 % of the invoice before them.
        const bool invoice = n % 2 == 0;
        const zq::Decimal amount(100000 + (i % 977) * 100, 4);
        const zq::Decimal paid = invoice ? zq::Decimal() : zq::Decimal(amount.mantissa() * 6 / 10, 4);
        const QString val = p % 4 == 0 && n % 3 == 0 ? QStringLiteral("USD") : QStringLiteral("EUR");
        row.setParam(QStringLiteral("R"), firstRow + i);
        row.setParam(QStringLiteral("H"), h);
        row.setParam(QStringLiteral("A"), kFirstAllkonto + p);
        row.setParam(QStringLiteral("ARVE"), 1000000 + (i - (invoice ? 0 : kPartners)));
        row.setParam(QStringLiteral("D"), (invoice ? amount : zq::Decimal()).toVariant());
        row.setParam(QStringLiteral("KS"), paid.toVariant());
        row.setParam(QStringLiteral("DV"), (invoice ? amount : zq::Decimal()).toVariant());
        row.setParam(QStringLiteral("KV"), paid.toVariant());
        row.setParam(QStringLiteral("V"), val);
        row.execute();
    }
    tr.commit();
}

const char* const kBare = "SELECT KANDE_READ.KONTO_NR, KANDE_READ.ALLKONTO_NR, KANDE_READ.VAL_KOOD, "
                          "SUM(KANDE_READ.K_SUM_VAL), SUM(KANDE_READ.D_SUM_VAL) FROM KANDE_READ "
                          "WHERE KANDE_READ.STATE = 0 AND KANDE_READ.KONTO_NR = '1200' GROUP BY 1, 2, 3";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(kPartners, std::atoi(argv[1])) : 1000000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-openitems-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        QString centralPath;
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("co")), &centralPath);
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("co/data/demo.fdb"))));
        std::printf("bench_openitems: %d journal rows on 1200 over %d partners\n", rows, kPartners);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());

        zq::subledger::TdmMyyRes ledger(dm);
        ledger.KontoAlg = QStringLiteral("1200");
        ledger.ValEraldi = true;
        ledger.Sorteeri = 1;
        qint64 bareRows = 0;
        size_t oursRows = 0;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            3,
            [&] {
                zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
                tr.start();
                QElapsedTimer t;
                t.start();
                bareRows = zq::bench::bareRowCount(company, tr, kBare);
                const double s = zq::bench::seconds(t);
                tr.commit();
                return s;
            },
            [&] {
                QElapsedTimer t;
                t.start();
                ledger.BuildSql();
                if (!ledger.OpenData(false))
                    throw EZQError(QStringLiteral("the ledger is empty"));
                oursRows = ledger.Pais().size();
                const double s = zq::bench::seconds(t);
                ledger.CloseData();
                return s;
            },
            [&] {
                if (qint64(oursRows) != bareRows)
                    throw EZQError(QStringLiteral("the ledger gave %1 partner rows, the baseline %2")
                                       .arg(oursRows)
                                       .arg(bareRows));
            });
        std::printf(
            "sales ledger partner level with totals (%zu rows): %.3f s; bare GROUP BY: %.3f s; ratio %.2f "
            "(goal 1.5)\n",
            oursRows, m.ours, m.bare, m.ours / m.bare);

        std::vector<double> landed;
        size_t landedRows = 0;
        for (int round = 0; round < 2; ++round) {
            zq::subledger::TdmOMReskMitukontot mk(company, &central, QStringLiteral("EE"));
            mk.SetParams(QStringLiteral("1200"), QString(), QString(), QString(), QString(),
                         QStringLiteral("31.12.2026"), 1, 1, 0, 0, QStringLiteral("15,39"), QString(), false);
            QElapsedTimer t;
            t.start();
            mk.BuildPaisSql();
            landed.push_back(zq::bench::seconds(t));
            landedRows = mk.Pais().size();
        }
        if (landedRows != oursRows) {
            std::fprintf(stderr, "the multi-account sub-ledger gave %zu rows, the ledger %zu\n", landedRows,
                         oursRows);
            return 1;
        }
        const double landedS = zq::bench::median(landed);
        std::printf("multi-account sub-ledger by partner (%zu rows): %.3f s; the ledger is %.1f times faster "
                    "(goal 5)\n",
                    landedRows, landedS, landedS / m.ours);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
