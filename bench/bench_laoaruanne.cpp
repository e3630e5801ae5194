// A designable warehouse report over stock-document rows: three levels
// (warehouse, item group, item) with four sum formulas, from the run to the
// first detail level shown, against the bare Firebird execution of the same
// generated statements (the keys of the first rows put in for the levels'
// parameters).
//
//   bench_laoaruanne [rows]     (default 1,000,000 rows over 5,000 items and 10 warehouses)
//
// Ours: the statements built, the queries prepared with their sum fields,
// the chain opened (every row of level 0 fetched and calculated, the first
// rows' levels below). The bare side fetches the same rows. The row counts of
// the two sides must agree. Goal: at most 1.5 times the bare execution.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports/dmlarudata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kItems = 5000;
constexpr int kStores = 10;
constexpr int kRowsPerDoc = 10;

void exec(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query q(tr, sql);
    q.execute();
    tr.commit();
}

// Items in 20 groups, ten warehouses, and documents of ten rows over 2021:
// receipts into a warehouse, sales out of one, transfers between two.
void fill(zq::db::Database& db, int rows) {
    exec(db, QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                 "WHILE (I <= 20) DO BEGIN INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (:I + 100, "
                 "'Grupp ' || :I); I = I + 1; END "
                 "I = 1; WHILE (I <= %1) DO BEGIN INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES "
                 "(:I + 100, 'Ladu ' || :I); I = I + 1; END "
                 "I = 1; WHILE (I <= %2) DO BEGIN INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, "
                 "ART_G_ID) VALUES ('B' || LPAD(:I, 5, '0'), 'Artikkel ' || :I, 'tk', 1, MOD(:I, 20) + "
                 "101); I = I + 1; END END")
                 .arg(kStores)
                 .arg(kItems));
    const int docs = rows / kRowsPerDoc;
    for (int from = 0; from < docs; from += 2000) {
        const int to = std::min(docs, from + 2000);
        exec(db,
             QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE D INTEGER = %1; DECLARE R INTEGER; DECLARE K DATE; "
                 "DECLARE S INTEGER; DECLARE L INTEGER; BEGIN WHILE (D < %2) DO BEGIN "
                 "K = DATEADD(MOD(D, 365) DAY TO DATE '2021-01-01'); "
                 "S = IIF(MOD(D, 3) = 1, 0, MOD(D, 10) + 101); L = IIF(MOD(D, 3) = 0, 0, MOD(D * 7, 10) + "
                 "101); "
                 "IF (S = L) THEN L = 0; "
                 "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, DOK_KUUP) "
                 "VALUES (:D + 100000, :D + 100000, IIF(:S > 0 AND :L = 0, 'OSA', 'MYA'), 1, 5, :K); "
                 "R = 0; WHILE (R < %3) DO BEGIN "
                 "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, KOKKU, SOETUS_SISSE, "
                 "STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU) VALUES (:D * %3 + :R + 1000000, "
                 ":D + 100000, 'B' || LPAD(MOD(:D * 13 + :R * 101, %4) + 1, 5, '0'), MOD(:R, 5) + 1, "
                 "(MOD(:R, 5) + 1) * 2.5, 1.5, 0, 1, :K, :S, :L); R = R + 1; END D = D + 1; END END")
                 .arg(from)
                 .arg(to)
                 .arg(kRowsPerDoc)
                 .arg(kItems));
    }
}

std::unique_ptr<zq::reports::LaoAruanne> report() {
    auto aru = zq::reports::LaoAruanne::newForEditing(3, 4);
    const int kinds[] = {6, 3, 2};
    for (int i = 0; i < 3; ++i) {
        zq::reports::AruLaoGrupp* g = aru->group(i);
        g->GroupKind = kinds[i];
        g->ArtiklidMode = 0;
        g->Sums.Get(0)->Formula = QStringLiteral("KOGUS_SISSE_LOPUKS-KOGUS_VALJA_LOPUKS");
        g->Sums.Get(1)->Formula = QStringLiteral("KOGUS_SISSE_PERIOODIL");
        g->Sums.Get(2)->Formula = QStringLiteral("KOKKU_VALJA_PERIOODIL");
        g->Sums.Get(3)->Formula = QStringLiteral("SOETUS_SISSE_SISSE_PERIOODIL/(KOGUS_SISSE_PERIOODIL+1)");
    }
    aru->StartDateText = QStringLiteral("01.04.2021");
    aru->EndDateText = QStringLiteral("30.09.2021");
    return aru;
}

// Our side: the run from the statements to the first detail level shown.
double ours(zq::db::Database& db, qint64& rows, QStringList& keys) {
    QElapsedTimer t;
    t.start();
    auto aru = report();
    aru->prepareGroupQueries(std::make_unique<zq::reports::TdmLaruData>(db));
    aru->openGroupChain();
    rows = 0;
    keys.clear();
    for (zq::db::QueryDataSet* q : aru->Queries) {
        rows += q->recordCount();
        q->first();
        keys << q->fieldByName(QStringLiteral("KOOD")).asString().trimmed();
    }
    const double s = zq::bench::seconds(t);
    return s;
}

// The bare side: the same statements with the first rows' keys in place.
double bare(zq::db::Database& db, const QStringList& keys, qint64& rows) {
    auto aru = report();
    aru->CollectFormulaNames();
    QList<QByteArray> statements;
    for (int i = 0; i < 3; ++i) {
        QStringList sql;
        aru->BuildGroupSQL(i, sql, aru->StartDateText, aru->EndDateText, nullptr, aru->FirstStoreLevel(i));
        QString text = sql.join(QLatin1Char('\n'));
        for (int k = i - 1; k >= 0; --k)
            text.replace(QStringLiteral(":PARAMETER") + QString::number(k),
                         QStringLiteral("'") + keys.value(k) + QStringLiteral("'"));
        statements << text.toUtf8();
    }
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    QElapsedTimer t;
    t.start();
    rows = 0;
    for (const QByteArray& s : statements)
        rows += zq::bench::bareRowCount(db, tr, s);
    const double seconds = zq::bench::seconds(t);
    tr.commit();
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(kRowsPerDoc * 10, std::atoi(argv[1])) : 1000000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-laoaruanne-XXXXXX"));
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
        std::printf("bench_laoaruanne: %d rows over %d items and %d warehouses\n", rows, kItems, kStores);
        fill(company, rows);
        qint64 ourRows = 0, bareRows = 0;
        QStringList keys;
        // The first rows' keys, which the bare side puts in for the levels'
        // parameters, are the same in every run.
        ours(company, ourRows, keys);
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            3, [&] { return bare(company, keys, bareRows); }, [&] { return ours(company, ourRows, keys); },
            [&] {
                if (ourRows != bareRows)
                    throw zq::util::EZQError(
                        QStringLiteral("rows differ: ours %1, bare %2").arg(ourRows).arg(bareRows));
            });
        const double ratio = m.ours / m.bare;
        std::printf(
            "three levels, four sums: ours %.3f s, bare %.3f s, ratio %.2f (goal <= 1.50), %lld rows\n",
            m.ours, m.bare, ratio, static_cast<long long>(ourRows));
        return ratio <= 1.5 ? 0 : 1;
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "bench_laoaruanne: %s\n", qPrintable(e.message()));
        return 2;
    }
}
