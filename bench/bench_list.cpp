// Opening a list over a million journal-like rows: a query dataset with its
// grid model must show the first screen at once, and scrolling to a row fetches
// only up to it. Prints the times and how many rows were fetched.
//
//   bench_list [rows]     (default 1,000,000)

#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace zq::db;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    ConnectionParams p;
    p.database = dir.filePath(QStringLiteral("list.fdb"));
    p.user = QStringLiteral("SYSDBA");
    Database db = Database::create(p);
    {
        Transaction tr(db);
        Query(tr, QStringLiteral("CREATE TABLE KANNE (ID INTEGER NOT NULL PRIMARY KEY, KUUPAEV DATE, "
                                 "KONTO VARCHAR(20), SUMMA NUMERIC(18,4), SELGITUS VARCHAR(80))"))
            .execute();
        tr.commit();
        tr.start();
        Query ins(tr, QStringLiteral("INSERT INTO KANNE VALUES (:ID, :D, :K, :S, :T)"));
        const QDate start(2025, 1, 1);
        for (int i = 0; i < rows; ++i) {
            ins.setParam(0, i + 1);
            ins.setParam(1, start.addDays(i % 365));
            ins.setParam(2, QString::number(1000 + i % 150));
            ins.setParam(3, zq::Decimal(i * 125LL, 4).toVariant());
            ins.setParam(4, QStringLiteral("Rida %1").arg(i));
            ins.execute();
        }
        tr.commit();
    }
    Transaction tr(db, {Isolation::ReadCommitted, true});
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, KUUPAEV, KONTO, SUMMA, SELGITUS FROM KANNE ORDER BY ID"));
    DataSetModel model(&ds);
    QElapsedTimer t;
    t.start();
    ds.open();
    const double openMs = t.nsecsElapsed() / 1e6;
    // What a grid asks for its first screen.
    for (int r = 0; r < std::min(40, model.rowCount()); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            (void)model.data(model.index(r, c));
    const double firstScreenMs = t.nsecsElapsed() / 1e6;
    const int fetchedAtOpen = ds.fetchedCount();
    t.restart();
    const int target = std::min(rows, 50000);
    while (model.rowCount() < target && model.canFetchMore({}))
        model.fetchMore({});
    const double scrollMs = t.nsecsElapsed() / 1e6;
    std::printf("list over %d rows: open %.1f ms, first screen %.1f ms (%d rows fetched); "
                "scroll to row %d %.1f ms (%d fetched)\n",
                rows, openMs, firstScreenMs, fetchedAtOpen, target, scrollMs, ds.fetchedCount());
    return 0;
}
