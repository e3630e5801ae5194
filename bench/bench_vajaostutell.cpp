// The purchase need proposal ("Vajalikud ostutellimused") over all main
// suppliers: the statement, the need fields of every row and the fill of
// the supplier and item lists, against the same statement fetched whole
// with nothing done per row (the bare peer).
//
//   bench_vajaostutell [rows] [rounds]   (default 400,000 document rows and 3
//                                        rounds after a warm-up)
//
// Data: 20,000 stocked items of 200 main suppliers, each with a minimum,
// a minimum order and a multiple; the rows split into receipts, sales
// orders of 2,000 customers, deliveries naming their order rows, and
// purchase orders, 10 rows a document. The lists may hold fewer rows than
// the statement gives (rows with nothing open and no need stay out), never
// more. Goal: within 1.3 times the bare statement.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "warehouse/orders/vajaostutell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using zq::util::EZQError;

namespace {

// Builds a throwaway company, fills it with made-up documents, then times the need proposal
// against its own SQL text in alternating runs. The constants below shape the data, and fill()
// writes it in one transaction. After that main() only reads, so each round sees the same rows.
// The helpers let fill() write its SQL with plain question marks and pass values by position. The
// medians of the counted rounds give the printed ratio, once the list sizes have passed a check
// against the statement's row count.
constexpr int kItems = 20000;
constexpr int kSuppliers = 200;
constexpr int kCustomers = 2000;
constexpr int kFirstPartner = 1001;
constexpr int kRows = 10;
const QDate kDay(2026, 1, 10);

// Values bind by position: the first goes to P0, the second to P1, matching the names numbered()
// writes. The list must follow the order of the question marks, and an empty QVariant stands for
// NULL.
void exec(zq::db::Query& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), values[i]);
    q.execute();
}

// Turns "VALUES (?, 1, ?)" into "VALUES (:P0, 1, :P1)". The search resumes at the spot just
// replaced, which is fine because the new name holds no question mark. One inside a quoted literal
// would be replaced too.
QString numbered(QString sql) {
    for (int i = 0, at = 0; (at = int(sql.indexOf(QLatin1Char('?'), at))) >= 0; ++i)
        sql.replace(at, 1, QStringLiteral(":P%1").arg(i));
    return sql;
}

// Pads to five digits, so 42 gives V00042. With kItems at 20000 the highest is V19999 and every
// code has the same length.
QString art(int a) {
    return QStringLiteral("V%1").arg(a, 5, 10, QLatin1Char('0'));
}

void fill(zq::db::Database& db, int rows) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query partner(
        tr, numbered(QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, "
                                    "RIIGI_KOOD, KLIENT, HANKIJA) VALUES (?, 1, 0, ?, ?, 'EE', 1, 1)")));
    // Ids run from 1001 to 3200: the first 2000 are used as customers, the last 200 (from 3001) as
    // suppliers. The item and document loops below rely on this split.
    for (int p = 0; p < kCustomers + kSuppliers; ++p)
        exec(partner, {kFirstPartner + p, QStringLiteral("Partner %1").arg(p), QStringLiteral("P%1").arg(p)});
    zq::db::Query item(tr,
                       numbered(QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                               "LADUSTATUD, MIN_KOGUS) VALUES (?, ?, 'tk', 1, 2, 1, ?)")));
    zq::db::Query supplier(
        tr, numbered(QStringLiteral(
                "INSERT INTO ART_HANKIJAD (ART_HANKIJAD_ID, ART_ID, PART_ID, POHIHANKIJA, "
                "PART_ART_ID, MIN_TELLIMUS, TELL_KORDSUSE_KOGUS) VALUES (?, ?, ?, 1, ?, 8, 5)")));
    for (int a = 0; a < kItems; ++a) {
        // Every third item gets a NULL MIN_KOGUS; the others get 10 to 59, so item 49 has 59 and
        // item 50 has 10.
        exec(item,
             {art(a), QStringLiteral("Kaup %1").arg(a), a % 3 == 0 ? QVariant() : QVariant(10 + a % 50)});
        // Items go round the suppliers in turn, 100 to each: item 250 belongs to partner 1001 +
        // 2000 + 50 = 3051.
        exec(supplier, {100000 + a, art(a), kFirstPartner + kCustomers + a % kSuppliers,
                        QStringLiteral("H-%1").arg(a)});
    }
    zq::db::Query head(tr,
                       numbered(QStringLiteral(
                           "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                           "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, PVAL_KOOD, LAHTE_LADU, SIHT_LADU, "
                           "MUUDAB_LADU) VALUES (?, ?, ?, 1, 5, ?, ?, ?, 'EUR', 'EUR', ?, ?, ?)")));
    zq::db::Query row(
        tr, numbered(QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_REA_NUM, L_DOK_HEAD_ID, "
                                    "REA_NR, ART_ID, KOGUS, HIND_VAL, STATE, MUUDAB_LADU, DOK_KUUP, PART_ID, "
                                    "TELL_REA_NUM, LAHTE_LADU, SIHT_LADU) VALUES (?, ?, ?, ?, ?, ?, 2, 0, ?, "
                                    "?, ?, ?, ?, ?)")));
    // Both counters hold the last id used, so the first head and the first row get 800001.
    int headId = 800000, rowId = 800000;
    // A quarter receipts, three eighths sales orders, a quarter deliveries
    // of them, an eighth purchase orders.
    const int docs = rows / kRows;
    // These carry the latest sales order over to the deliveries that follow it; a first row of 0
    // means there is none yet.
    int lastOrderFirstRow = 0, lastOrderPart = 0, lastOrderItem = 0;
    for (int d = 0; d < docs; ++d) {
        const int kind = d % 8;
        const int first = rowId + 1;
        // Steps of 37 between documents and 101 between rows spread the items. Ten rows span 909
        // items, less than kItems, so no document names an item twice.
        const int itemBase = (d * 37) % kItems;
        ++headId;
        if (kind < 2) {
            exec(head, {headId, headId, QStringLiteral("ALG"), QStringLiteral("ALG"), kDay, QVariant(),
                        QVariant(), 1 + d % 3, 1});
            for (int r = 0; r < kRows; ++r, ++rowId)
                exec(row, {rowId + 1, rowId + 1, headId, r + 1, art((itemBase + r * 101) % kItems), 6, 1,
                           kDay, QVariant(), QVariant(), QVariant(), 1 + d % 3});
        } else if (kind < 5) {
            const int part = kFirstPartner + d % kCustomers;
            exec(head, {headId, headId, QStringLiteral("MTE"), QStringLiteral("MTE"), kDay, part, QVariant(),
                        QVariant(), 0});
            for (int r = 0; r < kRows; ++r, ++rowId)
                exec(row, {rowId + 1, rowId + 1, headId, r + 1, art((itemBase + r * 101) % kItems), 4, 0,
                           kDay, part, QVariant(), QVariant(), QVariant()});
            // Row ids within an order are consecutive, so its first id is enough to find the rest.
            // Document 4 starts at 800041.
            lastOrderFirstRow = first;
            lastOrderPart = part;
            lastOrderItem = itemBase;
        } else if (kind < 7 && lastOrderFirstRow > 0) {
            exec(head, {headId, headId, QStringLiteral("MYA"), QStringLiteral("MYA"), kDay.addDays(2),
                        lastOrderPart, 1, QVariant(), 1});
            // Items come from the order's base, not this document's own, so that row r names the
            // same item as the order row it points to, lastOrderFirstRow + r.
            for (int r = 0; r < kRows; ++r, ++rowId)
                exec(row, {rowId + 1, rowId + 1, headId, r + 1, art((lastOrderItem + r * 101) % kItems), 3, 1,
                           kDay.addDays(2), lastOrderPart, lastOrderFirstRow + r, 1, QVariant()});
        } else {
            const int part = kFirstPartner + kCustomers + d % kSuppliers;
            exec(head, {headId, headId, QStringLiteral("OST"), QStringLiteral("OST"), kDay, part, QVariant(),
                        QVariant(), 0});
            for (int r = 0; r < kRows; ++r, ++rowId)
                exec(row, {rowId + 1, rowId + 1, headId, r + 1, art((itemBase + r * 101) % kItems), 5, 0,
                           kDay, part, QVariant(), QVariant(), QVariant()});
        }
    }
    // Heads go in with STATE 5 and are switched to 0 only once all rows are in place.
    zq::db::Query(tr, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE STATE = 5")).execute();
    zq::db::Query(tr, QStringLiteral("UPDATE L_DOK_READ SET STATE = 0 WHERE STATE = 5")).execute();
    tr.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to the minimum, here 1000 rows and below
    // one round, so the medians always have a value.
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 400000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Declared outside the try block so that the folder outlives the database object attached to a
    // file inside it.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-vajaostutell-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("co")));
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("co/data/demo.fdb"))));
        std::printf("bench_vajaostutell: %d stocked items, %d document rows of %d customers, %d rounds\n",
                    kItems, rows, kCustomers, rounds);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));
        std::fflush(stdout);
        const zq::orders::VajaOstuTellFilter filter;
        QVariantMap params;
        // Only the text goes on to bareRowCount. A filter whose statement binds values would need
        // params passed there as well.
        const QByteArray bareSql = zq::orders::vajaOstuTellSql(filter, params).toUtf8();
        std::vector<double> ours, bare;
        qint64 bareRows = 0;
        size_t listed = 0;
        // Runs rounds + 1 times; round 0 is printed but left out of the medians.
        for (int round = 0; round <= rounds; ++round) {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            QElapsedTimer t;
            t.start();
            // Both sides read in the same transaction, the bare statement first.
            bareRows = zq::bench::bareRowCount(company, tr, bareSql);
            const double b = zq::bench::seconds(t);
            t.restart();
            // A new object each round, so nothing loaded earlier shortens the measured time.
            zq::orders::TVajaOstuTell proposal;
            proposal.Load(tr, filter);
            const double o = zq::bench::seconds(t);
            // Counting comes after the clock is read, so walking the lists is not charged to the
            // proposal.
            listed = 0;
            for (const zq::orders::VajaPartner* p : proposal.Partnerid())
                listed += proposal.Artiklid(p->partId).size();
            tr.commit();
            std::printf("  %s: ours %.3f s, bare %.3f s\n",
                        round == 0 ? "warm-up" : qPrintable(QStringLiteral("round %1").arg(round)), o, b);
            std::fflush(stdout);
            if (round > 0) {
                bare.push_back(b);
                ours.push_back(o);
            }
        }
        // An empty or overfull result would make the timing meaningless, so it fails the run. The
        // counts are those of the last round.
        if (listed == 0 || qint64(listed) > bareRows) {
            std::fprintf(stderr, "the lists hold %zu items, the statement gave %lld rows\n", listed,
                         bareRows);
            return 1;
        }
        const double oursS = zq::bench::median(ours), bareS = zq::bench::median(bare);
        // The goal is only printed: a ratio above 1.3 still ends with exit code 0.
        std::printf("proposal (%zu items listed of %lld rows): %.3f s; bare statement: %.3f s; ratio %.2f "
                    "(goal 1.3)\n",
                    listed, bareRows, oursS, bareS, oursS / bareS);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
