// A year's general ledger of a large company: 1,000 accounts and 1,000,000
// entry rows (500,000 entries of two rows) over every day of 2024 in the
// demo company, plus a year of rows before it for the opening balances.
//
// Ours: the ledger's data module as the window uses it: a new reading, the
// ledger opened (each account's opening balance, the rows with their
// running balance and the totals) and its counts of entries and rows, then
// the ledger read to its end through the dataset.
// Peer: the same two statements (the ledger procedure and the count over
// the row procedure) executed on the bare Firebird API with the same values
// written into them, every row fetched into one message buffer.
// Both sides' row counts and closing balances are compared. The two sides
// take turns to go first after a warm-up; times are the clock's, medians;
// the ratio is ours over the peer's, lower is better (goal: at most 1.3).
//
// bench_general_ledger [entries] [rounds]   (default 500,000 and 5)

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "finance/statements/dmpearaamat.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

using zq::util::EZQError;

const int Accounts = 1000;

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    return company;
}

// Entries first..last-1, two rows each on the accounts B0000..B0999, amounts
// of 0.01 to 1,000.00 spread over the days of the year from start.
void writeEntries(zq::db::Database& db, int first, int last, const QDate& start) {
    const int step = 50000;
    for (int from = first; from < last; from += step) {
        const int to = std::min(last, from + step);
        zq::bench::executeCommitted(
            db, QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE H INTEGER; DECLARE D DATE; "
                    "DECLARE A NUMERIC(18,4); BEGIN WHILE (I < %2) DO BEGIN "
                    "H = GEN_ID(KAN_HEAD_ID_GEN, 1); D = DATEADD(MOD(I * 7919, 366) DAY TO DATE '%4'); "
                    "A = (MOD(I * 3761, 100000) + 1) / 100.00; "
                    "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, KANDE_SELGITUS) "
                    "VALUES (:H, 900000 + :I, 0, :D, 'MEMO', 'Kanne ' || :I); "
                    "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD) "
                    "VALUES (:H, 'B' || LPAD(MOD(:I * 31, %3), 4, '0'), :A, :A, 'EUR'); "
                    "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD) "
                    "VALUES (:H, 'B' || LPAD(MOD(:I * 17 + 1 + MOD(:I, 7), %3), 4, '0'), :A, :A, 'EUR'); "
                    "I = I + 1; END END")
                    .arg(from)
                    .arg(to)
                    .arg(Accounts)
                    .arg(start.toString(Qt::ISODate)));
    }
}

// What a side saw: the ledger's rows, the sum of the closing balances of
// the totals rows, the counts of entries and rows.
struct Seen {
    long rows = 0;
    zq::Decimal closing;
    long entries = 0, entryRows = 0;
    double seconds = 0;
    bool operator==(const Seen& o) const {
        return rows == o.rows && closing == o.closing && entries == o.entries && entryRows == o.entryRows;
    }
};

const QDate From(2024, 1, 1);
const QDate To(2024, 12, 31);

Seen ours(zq::db::Database& db) {
    Seen s;
    QElapsedTimer t;
    t.start();
    zq::statements::TdmPearaamat dm(db);
    dm.setParam(QStringLiteral("P_KUUP_ALG"), From);
    dm.setParam(QStringLiteral("P_KUUP_LOPP"), To);
    dm.setParam(QStringLiteral("P_KONTO_ALG"), QStringLiteral("B"));
    dm.StartReading();
    zq::db::QueryDataSet& q = *dm.quPearaamat;
    q.open();
    s.entries = dm.quKandeidRidu->value(QStringLiteral("KANNETE_ARV")).toLongLong();
    s.entryRows = dm.quKandeidRidu->value(QStringLiteral("KANDERIDADE_ARV")).toLongLong();
    zq::db::Field& type = q.fieldByName(QStringLiteral("REA_TYYP"));
    zq::db::Field& saldo = q.fieldByName(QStringLiteral("SALDO"));
    for (q.first(); !q.eof(); q.next()) {
        ++s.rows;
        if (type.asInteger() == 2)
            s.closing = s.closing + saldo.asDecimal();
    }
    dm.EndReading();
    s.seconds = t.nsecsElapsed() / 1e9;
    return s;
}

// The statements of the data module with the same values written in.
QString ledgerSql() {
    QStringList args;
    for (const QString& p : zq::statements::TdmPearaamat::paramNames())
        args << (p == QLatin1String("P_KUUP_ALG")    ? QStringLiteral("'2024-01-01'")
                 : p == QLatin1String("P_KUUP_LOPP") ? QStringLiteral("'2024-12-31'")
                 : p == QLatin1String("P_KONTO_ALG") ? QStringLiteral("'B'")
                                                     : QStringLiteral("NULL"));
    return QStringLiteral("SELECT HEAD_ID, KANDE_KUUP, DOK_KUUP, KANDE_NR, DOK_TYYP, DOK_NR, DOK_TEG_NIMI, "
                          "DOK_TEG_NR, REA_SELGITUS, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, SALDO, D_SUM_VAL, "
                          "K_SUM_VAL, SALDO_VAL, REA_TYYP, VAL_KOOD, MADE, MADE_BY FROM PEARAAMAT_L(") +
           args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString countSql() {
    return QStringLiteral(
        "SELECT count(*) as KANDERIDADE_ARV, COUNT(distinct HEAD_ID) as KANNETE_ARV FROM SELECT_READ_L("
        "'2024-01-01', '2024-12-31', 'B', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "3, "
        "'PEARAAMAT_RIDA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "'2024-12-31') "
        "WHERE HEAD_ID IS NOT NULL");
}

Seen bare(zq::db::Database& db) {
    using namespace zq::db;
    Seen s;
    QElapsedTimer t;
    t.start();
    Transaction tr(db);
    tr.start();
    fb::Status st;
    const auto run = [&](const QString& sql,
                         const std::function<void(const unsigned char*, Firebird::IMessageMetadata*)>& row) {
        const QByteArray text = sql.toUtf8();
        FbRef<Firebird::IStatement> stmt(db.handle()->prepare(
            &st, tr.handle(), 0, text.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
        st.check("prepare");
        const FbRef<Firebird::IMessageMetadata> meta(stmt->getOutputMetadata(&st));
        st.check("metadata");
        std::vector<unsigned char> buf(meta->getMessageLength(&st));
        FbRef<Firebird::IResultSet> rs(stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta.get(), 0));
        st.check("open");
        while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK)
            row(buf.data(), meta.get());
        st.check("fetch");
        zq::bench::closeBareQuery(st, rs, stmt);
    };
    run(countSql(), [&](const unsigned char* b, Firebird::IMessageMetadata* m) {
        s.entryRows = *reinterpret_cast<const ISC_INT64*>(b + m->getOffset(&st, 0));
        s.entries = *reinterpret_cast<const ISC_INT64*>(b + m->getOffset(&st, 1));
    });
    run(ledgerSql(), [&](const unsigned char* b, Firebird::IMessageMetadata* m) {
        ++s.rows;
        if (*reinterpret_cast<const ISC_LONG*>(b + m->getOffset(&st, 17)) == 2)
            s.closing =
                s.closing + zq::Decimal(*reinterpret_cast<const ISC_INT64*>(b + m->getOffset(&st, 13)), 4);
    });
    tr.commit();
    s.seconds = t.nsecsElapsed() / 1e9;
    return s;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int entries = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::unique_ptr<QTemporaryDir> dir = zq::bench::makeRunFolder(QDir::tempPath(), "general-ledger");
    if (!dir)
        return 1;
    try {
        zq::db::Database db = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(makeCompany(dir->filePath(QStringLiteral("c")))));
        zq::bench::executeCommitted(
            db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                               "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                               "VALUES ('B' || LPAD(:I, 4, '0'), 'Konto ' || :I, 'A'); I = I + 1; END END")
                    .arg(Accounts));
        QElapsedTimer w;
        w.start();
        writeEntries(db, 0, entries, From);
        writeEntries(db, entries, entries + entries / 10, QDate(2023, 1, 1));
        std::printf(
            "general ledger of 2024: %d accounts, %d entry rows in the year and %d before it, written "
            "in %.1f s; %d rounds after a warm-up, medians\n",
            Accounts, 2 * entries, 2 * (entries / 10), w.nsecsElapsed() / 1e9, rounds);
        const Seen warmOurs = ours(db);
        const Seen warmBare = bare(db);
        if (!(warmOurs == warmBare)) {
            std::printf("MISMATCH: ours %ld rows, %ld/%ld, closing %s; bare %ld rows, %ld/%ld, closing %s\n",
                        warmOurs.rows, warmOurs.entries, warmOurs.entryRows,
                        qPrintable(warmOurs.closing.toString()), warmBare.rows, warmBare.entries,
                        warmBare.entryRows, qPrintable(warmBare.closing.toString()));
            return 1;
        }
        std::vector<double> o, b;
        for (int r = 0; r < rounds; ++r) {
            Seen so, sb;
            if (r % 2) {
                sb = bare(db);
                so = ours(db);
            } else {
                so = ours(db);
                sb = bare(db);
            }
            if (!(so == sb)) {
                std::printf("MISMATCH in round %d\n", r);
                return 1;
            }
            o.push_back(so.seconds);
            b.push_back(sb.seconds);
            std::printf("  round %d: ours %.3f s, bare %.3f s\n", r, so.seconds, sb.seconds);
        }
        const double mo = zq::bench::median(o), mb = zq::bench::median(b);
        std::printf(
            "a year's general ledger, %ld rows (%ld entries, %ld entry rows counted), read to the end: "
            "ours %.3f s, bare Firebird %.3f s, ratio %.2f (goal <= 1.30)\n",
            warmOurs.rows, warmOurs.entries, warmOurs.entryRows, mo, mb, mo / mb);
    } catch (const EZQError& e) {
        std::printf("FAILED: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
