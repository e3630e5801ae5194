// A designable warehouse report over stock-document rows: three levels
// (warehouse, item group, item) with four sum formulas, from the run to the
// first detail level shown, against the bare Firebird execution of the same
// generated statements (the keys of the first rows put in for the levels'
// parameters). Then the EU sales list of one month over a journal of its own
// against the bare execution of its statements.
//
//   bench_laoaruanne [rows] [journal rows] [rounds]
//       (default 1,000,000 stock-document rows over 5,000 items and 10
//        warehouses, a journal of 1,000,000 rows, and 3 rounds of each
//        half after a warm-up)
//
// Ours: the statements built, the queries prepared with their sum fields,
// the chain opened (every row of level 0 fetched and calculated, the first
// rows' levels below). The bare side fetches the same rows. The row counts of
// the two sides must agree. Goal: at most 1.5 times the bare execution.
//
// The EU sales list: sales entries of two rows (the bank account and a
// goods or services account with the 0% VAT code) over 24 months to 300
// buyers in twelve countries, one entry in fifty to a buyer nobody knows.
// Ours: TdmVDAru::Calculate of one month by the demo chart's account
// settings (three statements, the partner of every entry found by its one
// mapped sub-account, else by its upper-cased name, the rows summed,
// checked, sorted and rounded). The bare side fetches the rows of the same
// three statements with the month's values put in, and the amounts of its
// EU rows summed, which must be the list's total. Both by the clock. Goals:
// at most 1.5 times the bare execution, and the month within a second.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/tax/dmvdaru.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/reports/aruanne.h"
#include "warehouse/reports/dmlarudata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

constexpr int kItems = 5000;
constexpr int kStores = 10;
constexpr int kRowsPerDoc = 10;

// Items in 20 groups, ten warehouses, and documents of ten rows over 2021:
// receipts into a warehouse, sales out of one, transfers between two.
void fill(zq::db::Database& db, int rows) {
    zq::bench::executeCommitted(
        db, QStringLiteral(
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
        zq::bench::executeCommitted(
            db,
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

// A numeric column of a fetched row as a double (NULL: 0).
double columnNumber(const unsigned char* buf, Firebird::IMessageMetadata& meta, zq::db::fb::Status& st,
                    unsigned i) {
    if (*reinterpret_cast<const short*>(buf + meta.getNullOffset(&st, i)))
        return 0;
    const unsigned char* v = buf + meta.getOffset(&st, i);
    const double scale = std::pow(10.0, meta.getScale(&st, i));
    switch (meta.getType(&st, i) & ~1u) {
    case SQL_INT64:
        return double(*reinterpret_cast<const ISC_INT64*>(v)) * scale;
    case SQL_LONG:
        return double(*reinterpret_cast<const ISC_LONG*>(v)) * scale;
    case SQL_SHORT:
        return double(*reinterpret_cast<const short*>(v)) * scale;
    case SQL_DOUBLE:
        return *reinterpret_cast<const double*>(v);
    case SQL_FLOAT:
        return *reinterpret_cast<const float*>(v);
    default:
        throw zq::util::EZQError(QStringLiteral("column %1 is not a number").arg(i));
    }
}

// Whether the report shows a row of the statement: the four sums of report()
// computed in plain C++ from the row's columns, each as the report keeps it
// (four decimals); a row whose sums are all zero is hidden, as every group
// hides its rows of zero sums.
class ShownRows {
public:
    bool operator()(const unsigned char* buf, Firebird::IMessageMetadata& meta, zq::db::fb::Status& st) {
        if (m_columns.empty()) {
            for (const char* name : {"KOGUS_SISSE_LOPUKS", "KOGUS_VALJA_LOPUKS", "KOGUS_SISSE_PERIOODIL",
                                     "KOKKU_VALJA_PERIOODIL", "SOETUS_SISSE_SISSE_PERIOODIL"}) {
                unsigned found = meta.getCount(&st);
                for (unsigned i = 0; i < meta.getCount(&st); ++i)
                    if (qstricmp(meta.getAlias(&st, i), name) == 0)
                        found = i;
                if (found == meta.getCount(&st))
                    throw zq::util::EZQError(QStringLiteral("the statement has no column %1").arg(name));
                m_columns.push_back(found);
            }
        }
        double c[5];
        for (int i = 0; i < 5; ++i)
            c[i] = columnNumber(buf, meta, st, m_columns[i]);
        const double sums[] = {c[0] - c[1], c[2], c[3], c[4] / (c[2] + 1)};
        return std::any_of(std::begin(sums), std::end(sums),
                           [](double v) { return std::llround(v * 10000) != 0; });
    }

private:
    std::vector<unsigned> m_columns;
};

// The bare side: the same statements with the first rows' keys in place,
// counting the rows the report shows.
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
    for (const QByteArray& s : statements) {
        ShownRows shown;
        zq::bench::bareFetch(db, tr, s,
                             [&](const unsigned char* buf, Firebird::IMessageMetadata& meta,
                                 zq::db::fb::Status& st) { rows += shown(buf, meta, st) ? 1 : 0; });
    }
    const double seconds = zq::bench::seconds(t);
    tr.commit();
    return seconds;
}

constexpr int kBuyers = 300;
constexpr int kVdMonths = 24;

// Buyers in twelve countries (two of them outside the EU) with VAT numbers,
// and entries over 2020-2021, each a bank debit and a sale credited to 4010
// or 4020 with the 0% VAT code.
void fillJournal(zq::db::Database& db, int rows) {
    zq::bench::executeCommitted(
        db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE R CHAR(2); BEGIN "
                       "WHILE (I <= %1) DO BEGIN "
                       "R = SUBSTRING('LVLTFISEDEPLFRNLITESNOGB' FROM MOD(I, 12) * 2 + 1 FOR 2); "
                       "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, OMVORM, RIIGI_KOOD, KMREGNR, KLIENT) "
                       "VALUES (:I + 100000, 1, 'Ostja ' || :I, 'SIA', :R, :R || LPAD(:I, 9, '0'), 1); "
                       "I = I + 1; END END")
            .arg(kBuyers));
    const int entries = rows / 2;
    for (int from = 0; from < entries; from += 20000) {
        const int to = std::min(entries, from + 20000);
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE E INTEGER = %1; DECLARE K DATE; DECLARE N VARCHAR(70); "
                "DECLARE S NUMERIC(18,2); BEGIN WHILE (E < %2) DO BEGIN "
                "K = DATEADD(MOD(E * 7, %3 * 30) DAY TO DATE '2020-01-01'); "
                "N = IIF(MOD(E, 50) = 0, 'Tundmatu ' || MOD(E, 97), 'Ostja ' || (MOD(E, %4) + 1) || ' SIA'); "
                "S = MOD(E, 1000) + 0.5; "
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                "KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PART_NIMI, PARITOLU) VALUES (:E + 1000000, "
                ":E + 1000000, 1, 0, :K, :K, 'Müük', 'EUR', 'EUR', :N, 1); "
                "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
                "VAL_KOOD, PVAL_KOOD) VALUES (:E * 2 + 10000000, :E + 1000000, '1020', :S, 0, :S, 0, "
                "'EUR', 'EUR'); "
                "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
                "VAL_KOOD, PVAL_KOOD, KM_KOOD) VALUES (:E * 2 + 10000001, :E + 1000000, "
                "IIF(MOD(:E, 3) = 0, '4020', '4010'), 0, :S, 0, :S, 'EUR', 'EUR', '0'); "
                "E = E + 1; END END")
                .arg(from)
                .arg(to)
                .arg(kVdMonths)
                .arg(kBuyers));
    }
}

// Our side: the list of June 2021 computed by the data module, its total
// over the three columns. The list is timed by the clock, as the user waits
// for it: most of its time is the engine's statements, in this process.
// Amounts are rounded to cents, so that the list's total is the statements'
// sum and the two sides can be compared to the cent.
double oursVd(zq::tax::TdmVDAru& vd, qint64& rows, zq::Decimal& total) {
    QElapsedTimer t;
    t.start();
    vd.Aasta = 2021;
    vd.Kuu = 6;
    vd.YmardamisViis = 0;
    vd.Calculate();
    const double seconds = zq::bench::seconds(t);
    rows = vd.tamAruanne().recordCount();
    total = vd.KaupKokku + vd.KolmnurktehingKokku + vd.TeenusKokku;
    return seconds;
}

// The bare side: the module's statements with the month's values put in,
// every row fetched; the amounts of the rows whose buyer is not one of the
// two countries outside the EU the journal was filled with (NO and GB)
// summed. A row without a partner (an unknown buyer) stays in the list, as
// the module keeps it with its problem.
double bareVd(zq::db::Database& db, zq::tax::TdmVDAru& vd, const QString& regulRiik, qint64& rows,
              zq::Decimal& total) {
    QList<QByteArray> statements;
    for (const zq::tax::VdVeerg veerg :
         {zq::tax::VdVeerg::Kaup, zq::tax::VdVeerg::Kolmnurktehing, zq::tax::VdVeerg::Teenus}) {
        const QString kontod = vd.GetParam(vd.ParamName(veerg, zq::tax::VdSummaLiik::KD), false);
        if (kontod.isEmpty())
            continue;
        QString sql = vd.SaldodSql(kontod, zq::tax::VdSummaLiik::KD);
        sql.replace(QStringLiteral(":ALGUS_KUUP"), QStringLiteral("'01.06.2021'"));
        sql.replace(QStringLiteral(":LOPP_KUUP"), QStringLiteral("'30.06.2021'"));
        sql.replace(QStringLiteral(":ESITUS_VAL"), QStringLiteral("'EUR'"));
        sql.replace(QStringLiteral(":REGUL_RIIK"), QStringLiteral("'") + regulRiik + QStringLiteral("'"));
        statements << sql.toUtf8();
    }
    // The columns of SaldodSql read: the partner's country and the amount.
    constexpr unsigned kCountry = 3, kAmount = 7;
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    QElapsedTimer t;
    t.start();
    rows = 0;
    total = zq::Decimal();
    for (const QByteArray& s : statements)
        zq::bench::bareFetch(
            db, tr, s,
            [&](const unsigned char* buf, Firebird::IMessageMetadata& meta, zq::db::fb::Status& st) {
                ++rows;
                if ((meta.getType(&st, kAmount) & ~1u) != SQL_INT64)
                    throw zq::util::EZQError(QStringLiteral("the amount column is not a scaled BIGINT"));
                if (*reinterpret_cast<const short*>(buf + meta.getNullOffset(&st, kAmount)))
                    return;
                if (!*reinterpret_cast<const short*>(buf + meta.getNullOffset(&st, kCountry))) {
                    const unsigned char* v = buf + meta.getOffset(&st, kCountry);
                    const auto length = *reinterpret_cast<const unsigned short*>(v);
                    const QByteArray country =
                        QByteArray(reinterpret_cast<const char*>(v + 2), length).trimmed();
                    if (country == "NO" || country == "GB")
                        return;
                }
                total += zq::Decimal(*reinterpret_cast<const ISC_INT64*>(buf + meta.getOffset(&st, kAmount)),
                                     -meta.getScale(&st, kAmount));
            });
    const double seconds = zq::bench::seconds(t);
    tr.commit();
    return seconds;
}

// The EU sales list half; prints whether its goals were met.
void runVd(zq::db::Database& company, int journalRows, int rounds) {
    std::printf("bench_laoaruanne: EU sales list, a journal of %d rows, %d buyers\n", journalRows, kBuyers);
    QElapsedTimer fillTime;
    fillTime.start();
    fillJournal(company, journalRows);
    std::printf("journal filled in %.1f s\n", zq::bench::seconds(fillTime));
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
    if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
        throw zq::util::EZQError(QStringLiteral("login failed"));
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    zq::tax::TdmVDAru vd(dm);
    vd.EsitusValuuta = QStringLiteral("EUR");
    qint64 ourRows = 0, bareRows = 0;
    zq::Decimal ourTotal, bareTotal;
    const zq::bench::RoundMedians m = zq::bench::alternateRounds(
        rounds, [&] { return bareVd(company, vd, dm.GetFirmaRegulRiigiKood(), bareRows, bareTotal); },
        [&] { return oursVd(vd, ourRows, ourTotal); },
        [&] {
            // Ours merges and drops what the bare rows hold (buyers outside
            // the EU), never adds to them; its amounts are the EU rows'.
            if (ourRows == 0 || ourRows > bareRows)
                throw zq::util::EZQError(
                    QStringLiteral("rows: ours %1, bare statements %2").arg(ourRows).arg(bareRows));
            if (ourTotal != bareTotal || ourTotal.isZero())
                throw zq::util::EZQError(QStringLiteral("the list's total %1, the bare rows' of the EU %2")
                                             .arg(ourTotal.toString(), bareTotal.toString()));
        });
    const double ratio = m.ours / m.bare;
    std::printf("EU sales list of a month (clock): ours %.3f s (goal <= 1 s), bare %.3f s, ratio "
                "%.2f (goal <= 1.50), "
                "%lld rows (%lld statement rows, %d with a problem), total %s on both sides\n",
                m.ours, m.bare, ratio, static_cast<long long>(ourRows), static_cast<long long>(bareRows),
                vd.VigaseidRidu, qPrintable(ourTotal.toString()));
    zq::bench::reportGoal(ratio <= 1.5, "the EU sales list at most 1.5x the bare statements");
    zq::bench::reportGoal(m.ours <= 1.0, "the EU sales list of a month within 1 s");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(kRowsPerDoc * 10, std::atoi(argv[1])) : 1000000;
    const int journalRows = argc > 2 ? std::max(1000, std::atoi(argv[2])) : 1000000;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-laoaruanne-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        std::printf("bench_laoaruanne: %d rows over %d items and %d warehouses, %d rounds\n", rows, kItems,
                    kStores, rounds);
        QElapsedTimer fillTime;
        fillTime.start();
        fill(company, rows);
        std::printf("filled in %.1f s\n", zq::bench::seconds(fillTime));
        std::fflush(stdout);
        qint64 ourRows = 0, bareRows = 0;
        QStringList keys;
        // The first rows' keys, which the bare side puts in for the levels'
        // parameters, are the same in every run.
        ours(company, ourRows, keys);
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return bare(company, keys, bareRows); },
            [&] { return ours(company, ourRows, keys); },
            [&] {
                if (ourRows != bareRows)
                    throw zq::util::EZQError(
                        QStringLiteral("rows differ: ours %1, bare %2").arg(ourRows).arg(bareRows));
            });
        const double ratio = m.ours / m.bare;
        std::printf(
            "three levels, four sums: ours %.3f s, bare %.3f s, ratio %.2f (goal <= 1.50), %lld rows\n",
            m.ours, m.bare, ratio, static_cast<long long>(ourRows));
        zq::bench::reportGoal(ratio <= 1.5, "the report at most 1.5x the bare execution");
        runVd(company, journalRows, rounds);
        return 0;
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "bench_laoaruanne: %s\n%s\n", qPrintable(e.message()), qPrintable(e.detail()));
        return 2;
    }
}
