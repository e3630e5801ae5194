// Open sales orders: the summary of open quantities per partner and item for
// all partners and the open order rows of one summary row, against a
// hand-written GROUP BY of the same open quantities (the bare baseline); then
// "Arved kõigile" over 1,000 partner rows, each invoice confirmed at once
// without output.
//
//   bench_open_orders [orders]     (default 20,000 orders of 10 rows)
//
// Data: the orders over 1,000 partners and 2,000 items in 3 warehouses, 3/4
// of the orders half delivered by deliveries naming their rows. Every order's
// first row is the item the run delivers, so the run meets every partner.
// The summary's row count must equal the baseline's, so a side that skips
// work fails instead of looking fast. Goals: the summary within 1.5 times
// the baseline, the run at least 20 documents a second. An invoice takes
// every open order row of its partner, so its rows grow with the orders
// (two at 2,000 orders, twenty at 20,000): the rate per invoice row, printed
// beside it, is what shows whether a row's confirm grows with the history.

#include "bench/bench_run_aken.h"
#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/lookup/otsija.h"
#include "warehouse/orders/openorderqueries.h"
#include "warehouse/orders/volastellimusedrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using zq::util::EZQError;

namespace {

constexpr int kPartners = 1000;
constexpr int kItems = 2000;
constexpr int kRows = 10;
constexpr int kFirstPartner = 1001;
const QDate kDay(2026, 1, 10);

void exec(zq::db::Query& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), values[i]);
    q.execute();
}

// A statement whose ? marks become the parameters P0, P1, ... in order.
QString numbered(QString sql) {
    for (int i = 0, at = 0; (at = int(sql.indexOf(QLatin1Char('?'), at))) >= 0; ++i)
        sql.replace(at, 1, QStringLiteral(":P%1").arg(i));
    return sql;
}

void fill(zq::db::Database& db, int orders) {
    zq::db::Transaction tr(db);
    tr.start();
    // The demo company has the sales-order type "MTE" and the sales invoice
    // as its delivery already.
    for (const char* sql : {"INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Ladu 2')",
                            "INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (3, 'Ladu 3')"})
        zq::db::Query(tr, QString::fromUtf8(sql)).execute();
    zq::db::Query partner(
        tr, numbered(QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, "
                                    "RIIGI_KOOD, KLIENT, HANKIJA) VALUES (?, 1, 0, ?, ?, 'EE', 1, 0)")));
    for (int p = 0; p < kPartners; ++p)
        exec(partner, {kFirstPartner + p, QStringLiteral("Klient %1").arg(p), QStringLiteral("K%1").arg(p)});
    zq::db::Query item(tr,
                       numbered(QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                               "LADUSTATUD) VALUES (?, ?, 'tk', 1, 2, 1)")));
    for (int a = 0; a < kItems; ++a)
        exec(item, {QStringLiteral("B%1").arg(a, 4, 10, QLatin1Char('0')), QStringLiteral("Kaup %1").arg(a)});

    zq::db::Query head(tr, numbered(QStringLiteral(
                               "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, "
                               "STATE, TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, PVAL_KOOD, LAHTE_LADU, "
                               "SIHT_LADU, MUUDAB_LADU) VALUES (?, ?, ?, 1, 5, ?, ?, ?, 'EUR', 'EUR', "
                               "?, ?, ?)")));
    zq::db::Query row(
        tr, numbered(QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_REA_NUM, L_DOK_HEAD_ID, "
                                    "REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID, "
                                    "TELL_REA_NUM, LAHTE_LADU, SIHT_LADU) VALUES (?, ?, ?, ?, ?, ?, 2, 0, ?, "
                                    "?, ?, ?, ?, ?)")));
    int headId = 800000, rowId = 800000;
    // Stock: plenty of every item in warehouse 1, a little in the others.
    for (int w = 1; w <= 3; ++w) {
        ++headId;
        exec(head, {headId, headId, QStringLiteral("SL"), QStringLiteral("SL"), kDay.addDays(-5), QVariant(),
                    QVariant(), w, 1});
        for (int a = 0; a < kItems; ++a) {
            ++rowId;
            exec(row, {rowId, rowId, headId, a + 1, QStringLiteral("B%1").arg(a, 4, 10, QLatin1Char('0')),
                       w == 1 ? 1000000 : 1000, 1, kDay.addDays(-5), QVariant(), QVariant(), QVariant(), w});
        }
    }
    const int deliveries = orders * 3 / 4;
    for (int o = 0; o < orders; ++o) {
        const int part = kFirstPartner + o % kPartners;
        const int orderHead = ++headId;
        exec(head, {orderHead, o + 1, QStringLiteral("MTE"), QStringLiteral("MTE"), kDay.addDays(o % 30),
                    part, QVariant(), QVariant(), 0});
        const int firstRow = rowId + 1;
        for (int r = 0; r < kRows; ++r) {
            ++rowId;
            const int a = r == 0 ? 0 : (o * 7 + r * 13) % kItems;
            exec(row, {rowId, rowId, orderHead, r + 1, QStringLiteral("B%1").arg(a, 4, 10, QLatin1Char('0')),
                       4, 0, kDay.addDays(o % 30), part, QVariant(), QVariant(), QVariant()});
        }
        if (o >= deliveries)
            continue;
        const int deliveryHead = ++headId;
        exec(head, {deliveryHead, 500000 + o, QStringLiteral("MYA"), QStringLiteral("MYA"), kDay.addDays(30),
                    part, 1 + o % 3, QVariant(), 1});
        for (int r = 0; r < kRows; ++r) {
            ++rowId;
            const int a = r == 0 ? 0 : (o * 7 + r * 13) % kItems;
            exec(row,
                 {rowId, rowId, deliveryHead, r + 1, QStringLiteral("B%1").arg(a, 4, 10, QLatin1Char('0')), 2,
                  1, kDay.addDays(30), part, firstRow + r, 1 + o % 3, QVariant()});
        }
    }
    zq::db::Query(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE STATE = 5")).execute();
    zq::db::Query(tr, QStringLiteral("SET GENERATOR L_DOK_HEAD_ID_GEN TO %1").arg(headId + 1)).execute();
    zq::db::Query(tr, QStringLiteral("SET GENERATOR L_DOK_READ_ID TO %1").arg(rowId + 1)).execute();
    tr.commit();
}

// The first bare baseline: the open quantities per partner and item in one
// GROUP BY, any row naming an order row counted as its delivery.
const char* const kBareFirst =
    "SELECT LR1.PART_ID, LR1.ART_ID, SUM(LR1.KOGUS), SUM(COALESCE(D.K, 0)) FROM L_DOK_READ LR1 "
    "JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = LR1.L_DOK_HEAD_ID "
    "JOIN TEH_LIIK TL1 ON TL1.TEH_LIIK_KOOD = LH1.TEH_LIIK_KOOD AND TL1.TELL_OPT = 1 "
    "LEFT JOIN (SELECT LR2.TELL_REA_NUM AS N, SUM(LR2.KOGUS) AS K FROM L_DOK_READ LR2 "
    "WHERE LR2.TELL_REA_NUM IS NOT NULL AND LR2.STATE IN (0, 4) AND LR2.MUUDAB_LADU = 1 GROUP BY 1) D "
    "ON D.N = LR1.L_DOK_REA_NUM WHERE LR1.STATE = 0 GROUP BY 1, 2 HAVING SUM(LR1.KOGUS) <> SUM(COALESCE(D.K, "
    "0))";

// The bare baseline: the same GROUP BY counting only the rows of delivery
// documents of the order row's item (as the summary must: another document
// or item naming an order row delivers nothing of it), and what the summary shows beside the quantities, the
// partners' and items' names and the warehouse's stock, read the cheapest
// way the engine gives them here: each as one set. The item is compared as
// an expression, so that the join pushed into the deliveries' grouping
// never combines the item's index (every row the item ever had) with the
// order row number's.
const char* const kBare =
    "SELECT LR1.PART_ID, LR1.ART_ID, SUM(LR1.KOGUS), SUM(COALESCE(D.K, 0)) FROM L_DOK_READ LR1 "
    "JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = LR1.L_DOK_HEAD_ID "
    "JOIN TEH_LIIK TL1 ON TL1.TEH_LIIK_KOOD = LH1.TEH_LIIK_KOOD AND TL1.TELL_OPT = 1 "
    "LEFT JOIN (SELECT LR2.TELL_REA_NUM AS N, LR2.ART_ID || '' AS A, SUM(LR2.KOGUS) AS K FROM L_DOK_READ LR2 "
    "JOIN L_DOK_HEAD LH2 ON LH2.L_DOK_HEAD_ID = LR2.L_DOK_HEAD_ID "
    "JOIN TEH_LIIK TL2 ON TL2.TEH_LIIK_KOOD = LH2.TEH_LIIK_KOOD AND TL2.TELL_OPT IN (2, 5) "
    "WHERE LR2.TELL_REA_NUM IS NOT NULL AND LR2.STATE IN (0, 4) AND LR2.MUUDAB_LADU = 1 GROUP BY 1, 2) D "
    "ON D.N = LR1.L_DOK_REA_NUM AND D.A = LR1.ART_ID WHERE LR1.STATE = 0 GROUP BY 1, 2 HAVING SUM(LR1.KOGUS) "
    "<> SUM(COALESCE(D.K, "
    "0))";
const char* const kBareSets[] = {"SELECT PART_ID, FULL_NAME, TELL_TARNETAHTAEG_TAPNE FROM PARTNER",
                                 "SELECT ART_ID, NIMI, YHIK, LADUSTATUD FROM ARTIKKEL",
                                 "SELECT ART_ID, KOGUS FROM L_LAOSEIS WHERE LADU_ID = 1"};

// The peer: the GROUP BY's rows (returned) and the three sets, each of
// which must give at least the generated partners' or items' rows.
qint64 runBare(zq::db::Database& db, zq::db::Transaction& tr) {
    const qint64 rows = zq::bench::bareRowCount(db, tr, kBare);
    const qint64 least[] = {kPartners, kItems, kItems};
    for (size_t i = 0; i < std::size(kBareSets); ++i)
        if (zq::bench::bareRowCount(db, tr, kBareSets[i]) < least[i])
            throw EZQError(QStringLiteral("the peer's set read gave too few rows: ") +
                           QString::fromLatin1(kBareSets[i]));
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int orders = argc > 1 ? std::max(kPartners, std::atoi(argv[1])) : 20000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-open-orders-XXXXXX"));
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
        std::printf("bench_open_orders: %d orders of %d rows, %d deliveries, %d items in 3 warehouses\n",
                    orders, kRows, orders * 3 / 4, kItems);
        fill(company, orders);

        zq::orders::OpenOrderFilter filter;
        filter.laduId = 1;
        std::vector<double> ours, bare, first;
        size_t oursRows = 0;
        qint64 bareRows = 0, firstRows = 0;
        for (int round = 0; round < 4; ++round) {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            QElapsedTimer t;
            t.start();
            bareRows = runBare(company, tr);
            const double b = zq::bench::seconds(t);
            t.restart();
            oursRows = zq::orders::TOpenOrderQueries::readSummary(tr, filter).size();
            const double o = zq::bench::seconds(t);
            t.restart();
            firstRows = zq::bench::bareRowCount(company, tr, kBareFirst);
            const double f = zq::bench::seconds(t);
            tr.commit();
            if (round > 0) {
                bare.push_back(b);
                ours.push_back(o);
                first.push_back(f);
            }
        }
        if (qint64(oursRows) != bareRows || firstRows != bareRows) {
            std::fprintf(stderr, "the summary gave %zu rows, the baseline %lld, the first baseline %lld\n",
                         oursRows, bareRows, firstRows);
            return 1;
        }
        const double oursS = zq::bench::median(ours), bareS = zq::bench::median(bare);
        std::printf(
            "summary for all partners (%zu rows): %.3f s; bare GROUP BY of delivery rows, names and stock: "
            "%.3f s; ratio %.2f (goal 1.5)\n",
            oursRows, oursS, bareS, oursS / bareS);
        std::printf(
            "  the first peer (any row naming an order row a delivery; no names, no stock): %.3f s; ratio "
            "%.2f (for information)\n",
            zq::bench::median(first), oursS / zq::bench::median(first));
        {
            // The bound: the summary's own grouping statement (its parameters
            // written in) on the bare API, in rounds beside the peer; the
            // names and stock it reads after it over all partners are left
            // out, so the bound is the least the engine does.
            QVariantMap params;
            const QByteArray own =
                zq::bench::withLiterals(zq::orders::TOpenOrderQueries::summarySql(filter, params), params);
            std::vector<double> engine, peer;
            qint64 engineRows = 0;
            for (int round = 0; round < 4; ++round) {
                zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
                tr.start();
                QElapsedTimer t;
                t.start();
                engineRows = zq::bench::bareRowCount(company, tr, own);
                const double e = zq::bench::seconds(t);
                t.restart();
                bareRows = runBare(company, tr);
                const double b = zq::bench::seconds(t);
                tr.commit();
                if (round > 0) {
                    engine.push_back(e);
                    peer.push_back(b);
                }
            }
            if (engineRows != bareRows) {
                std::fprintf(stderr, "the summary's statement gave %lld rows, the baseline %lld\n",
                             engineRows, bareRows);
                return 1;
            }
            const double engineS = zq::bench::median(engine), peerS = zq::bench::median(peer);
            std::printf("the summary's own grouping statement on the bare API (its names' and stock's reads "
                        "not counted): %.3f s against the peer's %.3f s\n",
                        engineS, peerS);
            std::printf(
                "bound: the engine's own statements take %.2f x the peer; goal <= 1.5 %s, client work "
                "%.2f x\n",
                engineS / peerS, oursS / bareS <= 1.5 ? "met" : "missed", oursS / bareS - engineS / peerS);
        }
        {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            const auto lines = zq::orders::TOpenOrderQueries::readSummary(tr, filter);
            QElapsedTimer t;
            t.start();
            const size_t n = zq::orders::TOpenOrderQueries::readOrderRows(tr, filter, lines.front()).size();
            std::printf("order rows of one line (%zu rows): %.4f s\n", n, zq::bench::seconds(t));
            tr.commit();
        }

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::lookup::TdmOtsija otsija(dm);
        zq::posting::TDokDescSets sets(central, company);
        zq::db::Transaction readTr(company, zq::db::TransactionOptions::readCommittedReadOnly());
        readTr.start();
        zq::partners::TdmPartnerData partnerData(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partnerData);
        zq::bench::BenchRunAken aken;
        zq::orders::TVolasTellimusedRun run(dm, otsija, sets, readTr, aken);
        run.SetLaduMainData(&ladu);
        zq::orders::TVolasTellimusedRun::Params p;
        p.filter.laduId = 1;
        p.filter.artId = QStringLiteral("B0000");
        p.arveKuupaev = QDate(2026, 3, 1);
        p.tehLiikKood = QStringLiteral("MYA");
        const QString& error = aken.error;
        // The invoices' rows: an invoice has a row for every open order row
        // of its partner, so the rows per invoice grow with the orders; the
        // rate per row shows whether a row's confirm grows with the history.
        auto count = [&company](const QString& sql) {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            zq::db::Query q(tr, sql);
            q.open();
            return q.next() ? q.value(0).toLongLong() : 0;
        };
        const qint64 lastHead = count(QStringLiteral("SELECT MAX(L_DOK_HEAD_ID) FROM L_DOK_HEAD"));
        QElapsedTimer t;
        t.start();
        run.Load(p);
        const size_t partners = run.Partners().size();
        run.StartGeneration(true);
        const double runS = zq::bench::seconds(t);
        readTr.commit();
        if (!error.isEmpty() || run.Made() != int(partners)) {
            std::fprintf(stderr, "the run made %d of %zu documents: %s\n", run.Made(), partners,
                         qPrintable(error));
            return 1;
        }
        std::printf("\"Arved kõigile\" over %zu partner rows: %.3f s, %.1f documents/s (goal 20)\n", partners,
                    runS, run.Made() / runS);
        const qint64 rows =
            count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ R JOIN L_DOK_HEAD H "
                                 "ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE H.L_DOK_HEAD_ID > %1 "
                                 "AND H.STATE = 0")
                      .arg(lastHead));
        std::printf("the invoices' rows: %lld, %.1f rows/s (%.2f ms a row)\n", rows, rows / runS,
                    1000 * runS / std::max<qint64>(rows, 1));
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
