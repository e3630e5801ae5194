// Insert throughput and a grouped sum over a million journal-like rows:
// our Query layer against the bare Firebird OO API with the same statement,
// and the grouped sum against isql-fb running the same SELECT.
//
//   bench_db [rows]     (default 1,000,000)

#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace zq::db;

namespace {

const char* kDdl = "CREATE TABLE KANNE (KUUPAEV DATE NOT NULL, KONTO VARCHAR(20) NOT NULL, "
                   "DEEBET NUMERIC(18,4), KREEDIT NUMERIC(18,4), SELGITUS VARCHAR(80))";
const char* kInsert = "INSERT INTO KANNE (KUUPAEV, KONTO, DEEBET, KREEDIT, SELGITUS) VALUES (?, ?, ?, ?, ?)";
const char* kInsertNamed =
    "INSERT INTO KANNE (KUUPAEV, KONTO, DEEBET, KREEDIT, SELGITUS) VALUES (:KUUPAEV, :KONTO, :DEEBET, :KREEDIT, :SELGITUS)";
const char* kSum = "SELECT KONTO, SUM(DEEBET), SUM(KREEDIT), COUNT(*) FROM KANNE GROUP BY KONTO";

Database makeDb(const QString& path) {
    ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    Database db = Database::create(p);
    Transaction tr(db);
    Query(tr, QString::fromUtf8(kDdl)).execute();
    tr.commit();
    return db;
}

QString account(int i) { return QStringLiteral("%1").arg(1000 + (i % 150)); }

double insertWithQuery(Database& db, int rows) {
    Transaction tr(db);
    Query q(tr, QString::fromUtf8(kInsertNamed));
    q.prepare();
    const QDate start(2025, 1, 1);
    const QString text = QStringLiteral("Müügiarve tasumine");
    QString accounts[150];
    for (int i = 0; i < 150; ++i)
        accounts[i] = account(i);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rows; ++i) {
        q.setParam(0, start.addDays(i % 365));
        q.setParam(1, accounts[i % 150]);
        q.setParam(2, zq::Decimal(i * 125LL, 4).toVariant());
        q.setParam(3, QVariant());
        q.setParam(4, text);
        q.execute();
    }
    tr.commit();
    return double(t.nsecsElapsed()) / 1e9;
}

// The same statement on the bare API: one prepared statement, one message
// buffer filled in place.
double insertRaw(Database& db, int rows) {
    Transaction tr(db);
    fb::Status st;
    Firebird::IAttachment* att = db.handle();
    Firebird::ITransaction* tra = tr.handle();
    Firebird::IStatement* stmt = att->prepare(&st, tra, 0, kInsert, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    Firebird::IMessageMetadata* meta = stmt->getInputMetadata(&st);
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    unsigned off[5], nul[5];
    for (unsigned i = 0; i < 5; ++i) {
        off[i] = meta->getOffset(&st, i);
        nul[i] = meta->getNullOffset(&st, i);
    }
    st.check();
    const QByteArray text = QStringLiteral("Müügiarve tasumine").toUtf8();
    QByteArray accounts[150];
    for (int i = 0; i < 150; ++i)
        accounts[i] = account(i).toUtf8();
    const ISC_DATE base = fb::util()->encodeDate(2025, 1, 1);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < rows; ++i) {
        unsigned char* b = buf.data();
        for (unsigned k = 0; k < 5; ++k)
            *reinterpret_cast<short*>(b + nul[k]) = 0;
        *reinterpret_cast<ISC_DATE*>(b + off[0]) = base + (i % 365);
        const QByteArray& a = accounts[i % 150];
        *reinterpret_cast<unsigned short*>(b + off[1]) = static_cast<unsigned short>(a.size());
        std::memcpy(b + off[1] + 2, a.constData(), size_t(a.size()));
        *reinterpret_cast<ISC_INT64*>(b + off[2]) = i * 125LL;
        *reinterpret_cast<short*>(b + nul[3]) = -1;
        *reinterpret_cast<unsigned short*>(b + off[4]) = static_cast<unsigned short>(text.size());
        std::memcpy(b + off[4] + 2, text.constData(), size_t(text.size()));
        stmt->execute(&st, tra, meta, b, nullptr, nullptr);
        st.check();
    }
    meta->release();
    stmt->free(&st);
    tr.commit();
    return double(t.nsecsElapsed()) / 1e9;
}

double groupedSum(const QString& path, int* groups, QString* total) {
    QElapsedTimer t;
    t.start();
    ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    Database db = Database::attach(p);
    Transaction tr(db, {Isolation::ReadCommitted, true});
    Query q(tr, QString::fromUtf8(kSum));
    q.open();
    zq::Decimal sum;
    *groups = 0;
    while (q.next()) {
        sum += q.value(1).value<zq::Decimal>();
        ++*groups;
    }
    tr.commit();
    db.detach();
    *total = sum.toString();
    return double(t.nsecsElapsed()) / 1e9;
}

double groupedSumIsql(const QString& path) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"), path});
    p.write(QByteArray(kSum) + ";\nquit;\n");
    p.closeWriteChannel();
    p.waitForFinished(-1);
    (void)p.readAllStandardOutput();
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    const QString ourPath = dir.filePath(QStringLiteral("ours.fdb"));
    const QString rawPath = dir.filePath(QStringLiteral("raw.fdb"));
    double ours = 0, raw = 0;
    {
        Database db = makeDb(rawPath);
        raw = insertRaw(db, rows);
    }
    {
        Database db = makeDb(ourPath);
        ours = insertWithQuery(db, rows);
    }
    std::printf("insert %d rows: ours %.2f s (%.0f rows/s), bare OO API %.2f s (%.0f rows/s), ours/bare rate %.0f%%\n",
                rows, ours, rows / ours, raw, rows / raw, 100.0 * raw / ours);
    int groups = 0;
    QString total;
    groupedSum(ourPath, &groups, &total); // warm the file cache for both
    const double sumOurs = groupedSum(ourPath, &groups, &total);
    const double sumIsql = groupedSumIsql(ourPath);
    std::printf("grouped sum (%d groups, total debit %s): ours %.3f s, isql-fb %.3f s, ratio %.2f\n", groups,
                qPrintable(total), sumOurs, sumIsql, sumOurs / sumIsql);
    return 0;
}
