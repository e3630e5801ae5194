// The Intrastat report of a year over a large stock: from the report's
// statement opened to both tables filled (the direction headers and the
// report rows, named and filtered to the EU) and the first row's movements
// open, against the bare grouped UNION statement fetched whole.
//
//   bench_intrastat [rows] [rounds]   (default 1,000,000 stock-document rows
//                                      and 3 rounds after a warm-up)
//
// Data: 5,000 items under 50 CN8 codes (every fifth with a supplementary
// unit), 20 own warehouses in Estonia, Latvia and Finland, 80 partners in
// six EU and two other countries; documents of ten rows over 2026: sales
// from a warehouse to a partner, purchases from a partner into one, and
// transfers between warehouses of two countries. Both sides must agree on
// the number of report rows between two EU countries. Goal: the report
// within 1.3 times the bare statement.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "warehouse/reports/intrastat.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

using zq::util::EZQError;

namespace {

constexpr int kItems = 5000;
constexpr int kStores = 20;
constexpr int kPartners = 80;
constexpr int kRowsPerDoc = 10;
constexpr int kFirstStore = 7001;
constexpr int kFirstPartner = 970001;
constexpr int kFirstDoc = 9000000;
const QDate kYearStart(2026, 1, 1);
const QDate kYearEnd(2026, 12, 31);

// The EU members among the countries of the data.
bool isEu(const QString& code, const QDate&) {
    static const QSet<QString> eu{QStringLiteral("EE"), QStringLiteral("LV"), QStringLiteral("LT"),
                                  QStringLiteral("FI"), QStringLiteral("DE"), QStringLiteral("PL"),
                                  QStringLiteral("SE")};
    return eu.contains(code.trimmed());
}

void fill(zq::db::Database& db, int rows) {
    zq::bench::executeCommitted(
        db, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                "WHILE (I <= 50) DO BEGIN UPDATE OR INSERT INTO CN8_KOOD (CN8, NIMI) VALUES "
                "(LPAD(73170000 + :I, 8, '0'), 'Kaubakood ' || :I) MATCHING (CN8); I = I + 1; END "
                "I = 0; WHILE (I < %1) DO BEGIN INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD) VALUES "
                "(%2 + :I, 'Ladu ' || :I, IIF(:I < 10, 'EE', IIF(:I < 15, 'LV', 'FI'))); I = I + 1; END "
                "I = 0; WHILE (I < %3) DO BEGIN INSERT INTO PARTNER (PART_ID, NIMI, KOOD, RIIGI_KOOD) VALUES "
                "(%4 + :I, 'Partner ' || :I, 'IP' || :I, DECODE(MOD(:I, 8), 0, 'LV', 1, 'LT', 2, 'FI', 3, "
                "'DE', 4, 'PL', 5, 'SE', 6, 'NO', 'US')); I = I + 1; END "
                "I = 1; WHILE (I <= %5) DO BEGIN INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, CN8, "
                "KN_YHIK_KOOD, KN_YHIK_KOEF, RIIGI_KOOD_P) VALUES ('I' || LPAD(:I, 5, '0'), 'Kaup ' || :I, "
                "'tk', 1, LPAD(73170000 + MOD(:I, 50) + 1, 8, '0'), IIF(MOD(:I, 5) = 0, 'kg', NULL), "
                "IIF(MOD(:I, 5) = 0, 2.5, NULL), IIF(MOD(:I, 3) = 0, 'DE', NULL)); I = I + 1; END "
                "UPDATE OR INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                "ISTAT_TEH_LIIK_KOOD) VALUES ('MYA', 'IMYYK', 'Müük välismaale', '11') MATCHING "
                "(DOK_TYYP_KOOD, TEH_LIIK_KOOD); "
                "UPDATE OR INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                "ISTAT_TEH_LIIK_KOOD) VALUES ('OAR', 'IOST', 'Ost välismaalt', '11') MATCHING "
                "(DOK_TYYP_KOOD, TEH_LIIK_KOOD); "
                "UPDATE OR INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                "ISTAT_TEH_LIIK_KOOD) VALUES ('LSI', 'ISIIRE', 'Siire välisladu', '31') MATCHING "
                "(DOK_TYYP_KOOD, TEH_LIIK_KOOD); END")
                .arg(kStores)
                .arg(kFirstStore)
                .arg(kPartners)
                .arg(kFirstPartner)
                .arg(kItems));
    // Kind by document: 0 a sale (from a warehouse to a partner), 1 a
    // purchase (from a partner into a warehouse), 2 a transfer between two
    // warehouses, of another country every time (store + 10 is 5 or 10 on).
    const int docs = rows / kRowsPerDoc;
    for (int from = 0; from < docs; from += 2000) {
        const int to = std::min(docs, from + 2000);
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE D INTEGER = %1; DECLARE R INTEGER; DECLARE K DATE; "
                "DECLARE KIND INTEGER; DECLARE S INTEGER; DECLARE L INTEGER; DECLARE P INTEGER; BEGIN "
                "WHILE (D < %2) DO BEGIN K = DATEADD(MOD(D, 365) DAY TO DATE '2026-01-01'); "
                "KIND = MOD(D, 3); P = IIF(KIND = 2, NULL, %5 + MOD(D * 7, %6)); "
                "L = IIF(KIND = 1, NULL, %7 + MOD(D, %8)); "
                "S = IIF(KIND = 0, NULL, %7 + MOD(D + IIF(KIND = 2, 10, 0), %8)); "
                "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                "STATE, DOK_KUUP, PART_ID, VAL_KOOD, MUUDAB_LADU, INCOTERM_KOOD) VALUES (:D + %9, :D + %9, "
                "DECODE(:KIND, 0, 'MYA', 1, 'OAR', 'LSI'), DECODE(:KIND, 0, 'IMYYK', 1, 'IOST', 'ISIIRE'), "
                "1, 5, :K, :P, 'EUR', 1, IIF(:KIND = 2, NULL, 'DAP')); "
                "R = 0; WHILE (R < %3) DO BEGIN "
                "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, KOKKU_SOOD_VAL, "
                "SOETUS_VALJA, SOETUS_SISSE, NETOKAAL, STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU, LAHTE_LADU, "
                "PVAL_KOOD) VALUES ((:D + %9) * %3 + :R, :D + %9, 'I' || LPAD(MOD(:D * 13 + :R * 101, %4) + "
                "1, 5, '0'), MOD(:R, 5) + 1, (MOD(:R, 5) + 1) * 12.5, (MOD(:R, 5) + 1) * 8, 8, "
                "(MOD(:R, 5) + 1) * 0.75, 0, 1, :K, :S, :L, 'EUR'); R = R + 1; END "
                "UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID = :D + %9; D = D + 1; END END")
                .arg(from)
                .arg(to)
                .arg(kRowsPerDoc)
                .arg(kItems)
                .arg(kFirstPartner)
                .arg(kPartners)
                .arg(kFirstStore)
                .arg(kStores)
                .arg(kFirstDoc));
    }
}

zq::warehouse::TIntrastatParams yearParams() {
    zq::warehouse::TIntrastatParams p;
    p.PerAlgus = kYearStart;
    p.PerLopp = kYearEnd;
    p.EsitusValuuta = QStringLiteral("EUR");
    return p;
}

template <class Q> void bind(Q& q, const zq::warehouse::TIntrastatParams& p) {
    const QVariantMap values = zq::warehouse::intrastatSqlParams(p, QStringLiteral("EE"));
    for (auto it = values.begin(); it != values.end(); ++it)
        q.setParam(it.key(), it.value());
    q.setParam(QStringLiteral("ESITUS_VAL"), p.EsitusValuuta);
}

// The bare side: the grouped statement fetched whole, every value read; the
// rows between two EU countries counted.
double bare(zq::db::Database& db, int& euRows) {
    QElapsedTimer t;
    t.start();
    const zq::warehouse::TIntrastatParams p = yearParams();
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr, zq::warehouse::intrastatReportSql(p));
    bind(q, p);
    q.open();
    const int n = q.fieldCount();
    const int cL = q.fieldIndex(QStringLiteral("LAHTE_RIIK")), cS = q.fieldIndex(QStringLiteral("SIHT_RIIK"));
    euRows = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            (void)q.value(i);
        if (isEu(q.value(cL).toString(), kYearEnd) && isEu(q.value(cS).toString(), kYearEnd))
            ++euRows;
    }
    q.close();
    tr.commit();
    return zq::bench::seconds(t);
}

// Our side: the report's statement opened as its dataset, both tables
// built, the first header's rows shown and the first row's movements open.
double ours(zq::db::Database& db, int& rows, int& headers) {
    QElapsedTimer t;
    t.start();
    const zq::warehouse::TIntrastatParams p = yearParams();
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::QueryDataSet q(tr, zq::warehouse::intrastatReportSql(p));
    bind(q, p);
    q.open();
    struct Lookups : zq::warehouse::TIntrastatLookups {
        bool isEu(const QString& code, const QDate& d) const override { return ::isEu(code, d); }
        std::optional<QString> tehLiikNimi(const QString& k) const override {
            return QStringLiteral("Tehinguliik ") + k;
        }
        std::optional<QString> incotermNimi(const QString& k) const override {
            return QStringLiteral("Tarneklausel ") + k;
        }
        std::optional<QString> transpLiikNimi(int id) const override {
            return QStringLiteral("Transport %1").arg(id);
        }
    } lookups;
    zq::warehouse::TIntrastatTables tables;
    tables.Build(q, p, lookups, kYearEnd);
    q.close();
    // Every header's rows, as the window shows them header by header; the
    // first header's stay shown.
    zq::db::MemDataSet& pais = tables.tamAruPais();
    headers = pais.recordCount();
    rows = 0;
    for (pais.first(); !pais.eof(); pais.next()) {
        tables.applyHeader();
        rows += tables.tamAruanne().recordCount();
    }
    pais.first();
    tables.applyHeader();
    zq::db::QueryDataSet detail(tr, zq::warehouse::intrastatDetailSql(p));
    bind(detail, p);
    zq::db::MemDataSet& ar = tables.tamAruanne();
    if (!ar.isEmpty()) {
        for (const QString& name : zq::warehouse::intrastatDetailRowParams())
            detail.setParam(name, ar.value(name));
        detail.open();
        if (detail.isEmpty())
            throw EZQError(QStringLiteral("the first report row has no movements"));
        detail.close();
    }
    tr.commit();
    return zq::bench::seconds(t);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(kRowsPerDoc * 3, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-intrastat-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        std::printf("bench_intrastat: %d stock-document rows, %d items, %d warehouses, %d partners\n", rows,
                    kItems, kStores, kPartners);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));
        int euRows = 0, reportRows = 0, headers = 0;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return bare(company, euRows); }, [&] { return ours(company, reportRows, headers); },
            [&] {
                if (reportRows != euRows || headers == 0)
                    throw EZQError(QStringLiteral("the report has %1 rows, the bare statement %2 EU rows")
                                       .arg(reportRows)
                                       .arg(euRows));
            });
        std::printf(
            "Intrastat 2026 (%d headers, %d rows), %d rounds: %.3f s; bare grouped statement: %.3f s; "
            "ratio %.2f (goal 1.3)\n",
            headers, reportRows, rounds, m.ours, m.bare, m.ours / m.bare);
        zq::bench::reportGoal(m.ours / m.bare <= 1.3, "at most 1.3x the bare grouped statement");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
