// Opening a large entry in the entry window: an entry of 10,000 rows opened
// in the window (offscreen, with its rows grid), one row amount changed in
// the grid and the new totals shown, against the bare Firebird select of the
// same rows and the SUM of their amounts, the least any window can read.
//
//   bench_entry [rows] [rounds]     (default 10,000 rows, 5 rounds)
//
// The window's totals are checked to the cent against the bare SUM (plus the
// change), so a side that skips rows fails instead of looking fast. A query
// per row would cost the window a round trip for each of the 10,000 rows,
// many times the bare select: the goal of at most 2 leaves no room for one.
// Ratio: our time over the bare time, lower is better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using zq::Decimal;
using zq::util::EZQError;

namespace {

// A new entry of the rows, left unposted (state 5) so that the window opens
// it for editing: amounts of 1.00 to 99.99 on 1200 debit and 4000 credit.
int makeEntry(zq::ledger::TdmZQMainData& dm, int rows) {
    zq::journal::TdmKanne k(dm);
    const int headId = k.NewKanne(0);
    zq::db::QueryDataSet& ds = k.quKandeRead();
    for (int i = 0; i < rows; ++i) {
        ds.append();
        ds.setValue(QStringLiteral("HEAD_ID"), headId);
        ds.setValue(QStringLiteral("KONTO_NR"), i % 2 == 0 ? QStringLiteral("1200") : QStringLiteral("4000"));
        ds.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        const Decimal amount(100 + (i * 37) % 9900, 2);
        const QString side = i % 2 == 0 ? QStringLiteral("D_SUM") : QStringLiteral("K_SUM");
        ds.setValue(side + QStringLiteral("_VAL"), QVariant::fromValue(amount));
        ds.setValue(side, QVariant::fromValue(amount));
        ds.post();
    }
    if (k.CloseKanne(true) != 0)
        throw EZQError(QStringLiteral("the entry could not be closed"));
    return headId;
}

struct BareResult {
    double secs = 0;
    qint64 rows = 0;
    Decimal debit, credit;
};

// The peer: the rows of the entry on the bare API, read in place, and the
// SUM of their amounts.
BareResult runBare(zq::db::Database& db, int headId) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    BareResult out;
    QElapsedTimer t;
    t.start();
    const QByteArray id = QByteArray::number(headId);
    out.rows = zq::bench::bareRowCount(
        db, tr, "SELECT REA_ID, KONTO_NR, D_SUM, K_SUM, REA_SELGITUS FROM KANDE_READ WHERE HEAD_ID = " + id);
    const std::vector<Decimal> sums = zq::bench::bareCentSums(
        db, tr,
        "SELECT CAST(SUM(D_SUM) * 100 AS BIGINT), CAST(SUM(K_SUM) * 100 AS BIGINT) FROM KANDE_READ WHERE "
        "HEAD_ID = " +
            id);
    if (sums.size() == 2) {
        out.debit = sums[0];
        out.credit = sums[1];
    }
    out.secs = zq::bench::seconds(t);
    tr.commit();
    return out;
}

struct OursResult {
    double secs = 0;
    QString debitText, creditText;
};

// The window on the entry, one amount typed into the middle row, the row
// posted by leaving it, the totals shown; then the window is closed without
// saving (not timed).
OursResult runOurs(zq::finance::TKanneWindows& windows, int headId, int rows, const Decimal& newAmount) {
    OursResult out;
    QElapsedTimer t;
    t.start();
    windows.ShowKanne(headId, 0);
    zq::finance::TfmKanne* w = windows.FindKanneWindow(headId, 0);
    if (!w)
        throw EZQError(QStringLiteral("no entry window"));
    // The grid and the totals as the user sees them, by their object names.
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    auto* dSum = w->findChild<QLabel*>(QStringLiteral("lbDSum"));
    auto* kSum = w->findChild<QLabel*>(QStringLiteral("lbKSum"));
    if (!grid || !dSum || !kSum)
        throw EZQError(QStringLiteral("the entry window has no rows grid or totals"));
    auto* model =
        static_cast<zq::db::DataSetModel*>(static_cast<QAbstractProxyModel*>(grid->model())->sourceModel());
    zq::db::DataSet& ds = *model->dataSet();
    const int column = model->columnOf(ds.findField(QStringLiteral("D_SUM_VAL")));
    const int row = (rows / 2) & ~1; // a debit row
    while (model->rowCount() <= row && model->canFetchMore({}))
        model->fetchMore({});
    grid->setCurrentIndex(grid->model()->index(row, column));
    grid->model()->setData(grid->model()->index(row, column), newAmount.toString(), Qt::EditRole);
    grid->setCurrentIndex(grid->model()->index(row + 1, column));
    QCoreApplication::processEvents();
    out.secs = zq::bench::seconds(t);
    out.debitText = dSum->text();
    out.creditText = kSum->text();
    w->Kanne()->CancelKanne(false);
    delete w->parentWidget();
    return out;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-entry-XXXXXX"));
    if (!dir.isValid())
        return 2;
    zq::bench::useScratchFolder(dir.path());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        qputenv("ZQ_INI",
                QFile::encodeName(zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("company")))));
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        const int headId = makeEntry(dm, rows);
        zq::db::Database bareDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("company/data/demo.fdb"))));

        zq::ui::TWindowServices services;
        services.dmMainData = &dm;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        int koopia = -1;
        zq::finance::TKanneWindows windows(area, services, dm, koopia);
        const Decimal newAmount = Decimal::fromString(u"12345.67");

        BareResult b;
        OursResult o;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return (b = runBare(bareDb, headId)).secs; },
            [&] { return (o = runOurs(windows, headId, rows, newAmount)).secs; },
            [&] {
                if (b.rows != rows)
                    throw EZQError(
                        QStringLiteral("the bare select read %1 rows of %2").arg(b.rows).arg(rows));
                const int changed = (rows / 2) & ~1;
                const Decimal old(100 + (changed * 37) % 9900, 2);
                const QString wantDebit =
                    zq::db::formatNumber(QStringLiteral("#,##0.00"), b.debit - old + newAmount);
                const QString wantCredit = zq::db::formatNumber(QStringLiteral("#,##0.00"), b.credit);
                if (o.debitText != wantDebit || o.creditText != wantCredit)
                    throw EZQError(QStringLiteral("the window shows %1 / %2, the bare SUM gives %3 / %4")
                                       .arg(o.debitText, o.creditText, wantDebit, wantCredit));
            });
        std::printf("bench_entry: an entry of %d rows\n", rows);
        std::printf("entry window (open, one amount changed, totals shown): %.3f s median of %d rounds\n",
                    m.ours, rounds);
        std::printf("bare select of the rows and their SUM: %.3f s\n", m.bare);
        std::printf("ratio ours / bare %.2f (goal at most 2)\n", m.ours / m.bare);
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_entry failed: %s\n", e.what());
        return 1;
    }
}
