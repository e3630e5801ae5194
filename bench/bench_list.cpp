// A list over journal-like rows: a query dataset with its grid model against
// the bare Firebird OO API running the same select, in one process.
//
//   bench_list [rows] [rounds]     (default 1,000,000 rows, 3 rounds)
//
// The rows are written first (forced writes off) and that attachment is
// closed: every measured run opens a fresh attachment, as a user opening the
// list does (the file's pages may still be in the system's cache). Measured:
//   - open and first screen (what a grid asks for 40 rows), ordered by the
//     primary key, also on the attachment that wrote the rows (hot cache);
//   - open and first screen ordered by a column without an index (the engine
//     sorts every row before the first arrives);
//   - the jump to the end (every row read and held), with the heap the held
//     rows take, per row.
// Each round runs both sides, the order alternating, after a warm-up of both;
// medians. Ratios are our time over the peer's: lower is better. Each side's
// own result is checked (rows read, the last key, the first sorted value).

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <ibase.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zq::util;

using namespace zq::db;
using zq::bench::median;
using zq::bench::switchForcedWritesOff;

namespace {

const char* kByKey = "SELECT ID, KUUPAEV, KONTO, SUMMA, SELGITUS FROM KANNE ORDER BY ID";
const char* kByText = "SELECT ID, KUUPAEV, KONTO, SUMMA, SELGITUS FROM KANNE ORDER BY SELGITUS";
constexpr int kScreen = 40;

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "bench_list: %s\n", qPrintable(why));
    std::exit(1);
}

double seconds(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e9;
}

// Bytes the heap holds now (small blocks and mapped large ones).
qint64 heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

qint64 residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * 4096 : 0;
}

void writeRows(Database& db, int rows) {
    Transaction tr(db);
    Query(tr, QStringLiteral("CREATE TABLE KANNE (ID INTEGER NOT NULL PRIMARY KEY, KUUPAEV DATE, "
                             "KONTO VARCHAR(20), SUMMA NUMERIC(18,4), SELGITUS VARCHAR(80))"))
        .execute();
    tr.commit();
    tr.start();
    Query ins(tr, QStringLiteral("INSERT INTO KANNE VALUES (:ID, :D, :K, :S, :T)"));
    const QDate start(2025, 1, 1);
    for (int i = 0; i < rows; ++i) {
        ins.setParam(QStringLiteral("ID"), i + 1);
        ins.setParam(QStringLiteral("D"), start.addDays(i % 365));
        ins.setParam(QStringLiteral("K"), QString::number(1000 + i % 150));
        ins.setParam(QStringLiteral("S"), zq::Decimal(i * 125LL, 4).toVariant());
        // Not in key order, so that sorting by it is real work.
        ins.setParam(QStringLiteral("T"), QStringLiteral("Rida %1").arg((i * 7919LL) % rows));
        ins.execute();
    }
    tr.commit();
}

// What a side read: the rows, the first row's text and the last row's key.
struct Seen {
    qint64 rows = 0;
    QString firstText;
    qint64 lastId = 0;
};

// Our side: a query dataset with the grid's model over it.
struct Ours {
    double openScreen = 0; // open and first screen
    double toEnd = 0;      // from the first screen to the last row
    qint64 heldBytes = 0;  // heap the open dataset holds after the jump
    qint64 rssGrowth = 0;  // and how much the resident set grew
    Seen seen;
};

Ours runOurs(Database& db, const char* sql, bool jumpToEnd) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    const qint64 heapBefore = heapInUse();
    const qint64 rssBefore = residentBytes();
    Ours out;
    {
        QueryDataSet ds(tr, QString::fromUtf8(sql));
        DataSetModel model(&ds);
        QElapsedTimer t;
        t.start();
        ds.open();
        for (int r = 0; r < std::min(kScreen, model.rowCount()); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                (void)model.data(model.index(r, c));
        out.openScreen = seconds(t);
        out.seen.firstText = ds.fieldByName(QStringLiteral("SELGITUS")).asString();
        if (jumpToEnd) {
            t.restart();
            ds.last(); // what Ctrl+End in the grid does
            for (int c = 0; c < model.columnCount(); ++c)
                (void)model.data(model.index(model.rowCount() - 1, c));
            out.toEnd = seconds(t);
            out.heldBytes = heapInUse() - heapBefore;
            out.rssGrowth = residentBytes() - rssBefore;
            out.seen.rows = ds.recordCount();
            out.seen.lastId = ds.fieldByName(QStringLiteral("ID")).asInteger();
        }
    }
    tr.commit();
    return out;
}

// The peer: the same select on the bare API, fetched into one message buffer
// and read in place; nothing is kept.
struct Bare {
    double openScreen = 0;
    double toEnd = 0;
    Seen seen;
};

Bare runBare(Database& db, const char* sql, bool toEnd) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    fb::Status st;
    Bare out;
    QElapsedTimer t;
    t.start();
    FbRef<Firebird::IStatement> stmt(
        db.handle()->prepare(&st, tr.handle(), 0, sql, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const FbRef<Firebird::IMessageMetadata> meta(stmt->getOutputMetadata(&st));
    st.check("metadata");
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    const unsigned idOffset = meta->getOffset(&st, 0);
    const unsigned textOffset = meta->getOffset(&st, 4);
    st.check("metadata");
    FbRef<Firebird::IResultSet> rs(stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta.get(), 0));
    st.check("open");
    const auto readRow = [&] {
        const unsigned char* b = buf.data();
        out.seen.lastId = *reinterpret_cast<const ISC_LONG*>(b + idOffset);
        ++out.seen.rows;
    };
    while (out.seen.rows < kScreen && rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK) {
        if (out.seen.rows == 0) {
            const unsigned char* p = buf.data() + textOffset;
            out.seen.firstText = QString::fromUtf8(reinterpret_cast<const char*>(p + 2),
                                                   *reinterpret_cast<const unsigned short*>(p));
        }
        readRow();
    }
    out.openScreen = seconds(t);
    if (toEnd) {
        t.restart();
        while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK)
            readRow();
        out.toEnd = seconds(t);
    }
    st.check("fetch");
    zq::bench::closeBareQuery(st, rs, stmt);
    tr.commit();
    return out;
}

void checkSame(const char* what, const Seen& ours, const Seen& bare, qint64 rows, bool toEnd) {
    if (ours.firstText != bare.firstText)
        fail(QStringLiteral("%1: first rows differ (ours '%2', bare '%3')")
                 .arg(QString::fromUtf8(what), ours.firstText, bare.firstText));
    if (toEnd && (ours.rows != rows || bare.rows != rows || ours.lastId != bare.lastId))
        fail(QStringLiteral("%1: ours read %2 rows to id %3, bare %4 to id %5, expected %6 rows")
                 .arg(QString::fromUtf8(what))
                 .arg(ours.rows)
                 .arg(ours.lastId)
                 .arg(bare.rows)
                 .arg(bare.lastId)
                 .arg(rows));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir;
    if (!dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    try {
        const QString path = dir.filePath(QStringLiteral("list.fdb"));
        { Database::create(embeddedOwnerParams(path)); }
        switchForcedWritesOff(path);
        double hotOpen = 0;
        {
            Database writer = Database::attach(embeddedOwnerParams(path));
            writeRows(writer, rows);
            hotOpen = runOurs(writer, kByKey, false).openScreen;
        }
        std::printf(
            "list over %d rows in %s (%s, forced writes off), a fresh attachment for every run; "
            "%d rounds after a warm-up, medians; ratios are our time over the peer's, lower is better\n",
            rows, qPrintable(dir.path()), QStorageInfo(dir.path()).fileSystemType().constData(), rounds);

        struct Measure {
            const char* what;
            const char* sql;
            bool toEnd;
            std::vector<double> oursScreen, bareScreen, oursEnd, bareEnd, held, rss;
        };
        std::vector<Measure> measures = {
            {"by key", kByKey, true, {}, {}, {}, {}, {}, {}},
            {"by a column without an index", kByText, false, {}, {}, {}, {}, {}, {}}};
        for (int round = -1; round < rounds; ++round)
            for (Measure& m : measures) {
                Ours ours;
                Bare bare;
                const auto runOne = [&](bool oursFirst) {
                    Database db = Database::attach(embeddedOwnerParams(path));
                    if (oursFirst)
                        ours = runOurs(db, m.sql, m.toEnd);
                    else
                        bare = runBare(db, m.sql, m.toEnd);
                };
                const bool oursFirst = round % 2 == 0;
                runOne(oursFirst);
                runOne(!oursFirst);
                checkSame(m.what, ours.seen, bare.seen, rows, m.toEnd);
                if (round < 0)
                    continue; // the warm-up
                m.oursScreen.push_back(ours.openScreen);
                m.bareScreen.push_back(bare.openScreen);
                if (m.toEnd) {
                    m.oursEnd.push_back(ours.openScreen + ours.toEnd);
                    m.bareEnd.push_back(bare.openScreen + bare.toEnd);
                    m.held.push_back(double(ours.heldBytes));
                    m.rss.push_back(double(ours.rssGrowth));
                }
            }

        std::printf("open and first screen on the attachment that wrote the rows: ours %.1f ms\n",
                    hotOpen * 1e3);
        for (const Measure& m : measures) {
            const double o = median(m.oursScreen), b = median(m.bareScreen);
            std::printf("open and first screen, ordered %s: ours %.1f ms, bare OO API %.1f ms: ratio %.2f\n",
                        m.what, o * 1e3, b * 1e3, o / b);
        }
        const Measure& key = measures[0];
        const double o = median(key.oursEnd), b = median(key.bareEnd);
        std::printf("jump to the end, ordered by key: ours %.3f s, bare fetch loop %.3f s: ratio %.2f (goal "
                    "<= 1.2)\n",
                    o, b, o / b);
        const double held = median(key.held);
        const double rss = median(key.rss);
        std::printf("held after the jump: %.0f MB of heap, %.0f bytes a row (goal <= 120); "
                    "the resident set grew %.0f MB, %.0f bytes a row\n",
                    held / 1e6, held / rows, rss / 1e6, rss / rows);
    } catch (const EZQError& e) {
        fail(e.message() + u' ' + e.detail());
    }
    return 0;
}
