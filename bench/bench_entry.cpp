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
//
// A third side runs on the bare API only the engine's own statements the
// window must run for the same work: its header's select, its rows' select
// (every column the rows' dataset holds, since a row written back carries
// them all) over as many rows as the window fetched, and the sum it counts
// a large entry by. Its time over the peer's is the bound: what the
// engine alone takes, whatever the client does.
//
// Beside the ratio each side's minor page faults and the time its threads
// waited for a processor are printed: a side that takes fresh memory from
// the system every round (the kernel hands it out zeroed) or that shares
// its processors slows with its neighbours' load more than one that
// reuses what it holds, and these two tell such a run apart from a slower
// window.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/fbref.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/kanne_windows.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/cached_scrollbar_style.h"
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

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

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

// What the system did for this process while a side ran: the minor page
// faults of all its threads (fresh pages the kernel maps and zeroes) and
// the time its threads were ready to run but waited for a processor that
// another process held (the scheduler's statistics of every thread).
struct SystemCosts {
    long faults = 0;
    double waited = 0;
};

SystemCosts systemCosts() {
    SystemCosts c;
    rusage u{};
    if (getrusage(RUSAGE_SELF, &u) == 0)
        c.faults = u.ru_minflt;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return c;
    while (const dirent* e = readdir(tasks)) {
        if (e->d_name[0] == '.')
            continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/schedstat", e->d_name);
        const int fd = open(path, O_RDONLY);
        if (fd < 0)
            continue;
        char text[128] = {};
        const ssize_t n = read(fd, text, sizeof text - 1);
        close(fd);
        unsigned long long ran = 0, waited = 0;
        if (n > 0 && std::sscanf(text, "%llu %llu", &ran, &waited) == 2)
            c.waited += double(waited) / 1e9;
    }
    closedir(tasks);
    return c;
}

SystemCosts operator-(const SystemCosts& a, const SystemCosts& b) {
    return {a.faults - b.faults, a.waited - b.waited};
}

// A side's system costs over the counted rounds, a round's mean, and its
// rounds' times less what it waited for a processor.
struct SystemTally {
    long faults = 0;
    double waited = 0;
    int rounds = 0;
    std::vector<double> running;
    void add(double secs, const SystemCosts& c) {
        faults += c.faults;
        waited += c.waited;
        running.push_back(secs - c.waited);
        ++rounds;
    }
    double faultsPerRound() const { return rounds ? double(faults) / rounds : 0; }
    double waitedMsPerRound() const { return rounds ? waited * 1000 / rounds : 0; }
};

struct BareResult {
    double secs = 0;
    SystemCosts system;
    qint64 rows = 0;
    Decimal debit, credit;
};

// The rows of a bare select fetched in place as far as the limit (-1: all);
// columns, where given, gets the select's column count.
qint64 fetchBareRows(zq::db::Database& db, zq::db::Transaction& tr, const QByteArray& sql, qint64 limit,
                     unsigned* columns = nullptr) {
    zq::db::fb::Status st;
    zq::db::FbRef<Firebird::IStatement> stmt(db.handle()->prepare(
        &st, tr.handle(), 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const zq::db::FbRef<Firebird::IMessageMetadata> meta(stmt->getOutputMetadata(&st));
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    if (columns)
        *columns = meta->getCount(&st);
    zq::db::FbRef<Firebird::IResultSet> rs(
        stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta.get(), 0));
    st.check("open");
    qint64 fetched = 0;
    while ((limit < 0 || fetched < limit) && rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK)
        ++fetched;
    st.check("fetch");
    zq::bench::closeBareQuery(st, rs, stmt);
    return fetched;
}

// What the window shows and fetches, learnt from its first open: the rows
// grid's shown columns and how many rows it fetched to reach the changed row.
struct WindowWork {
    QStringList shownColumns;
    qint64 fetchedRows = 0;
    QString headSql, rowsSql;
};

// The peer: the columns the window shows of the entry's rows (and the key),
// as many rows as the window fetched, read in place on the bare API, and
// the SUM of the amounts of all rows. With no work given it is the first
// peer's narrower read: five columns of every row.
BareResult runBare(zq::db::Database& db, int headId, const WindowWork* work) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    BareResult out;
    const SystemCosts before = systemCosts();
    QElapsedTimer t;
    t.start();
    const QByteArray id = QByteArray::number(headId);
    const QByteArray columns = work ? "REA_ID, " + work->shownColumns.join(QStringLiteral(", ")).toUtf8()
                                    : QByteArray("REA_ID, KONTO_NR, D_SUM, K_SUM, REA_SELGITUS");
    out.rows = fetchBareRows(db, tr, "SELECT " + columns + " FROM KANDE_READ WHERE HEAD_ID = " + id,
                             work ? work->fetchedRows : -1);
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
    out.system = systemCosts() - before;
    tr.commit();
    return out;
}

// The engine's own statements the window runs, on the bare API: the
// header's and the rows' select as the window's datasets hold them (the
// entry's id written in), the rows fetched as far as the window fetched
// them, and the sum the window counts a large entry by.
double runEngine(zq::db::Database& db, int headId, const WindowWork& work, unsigned& columns) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    QElapsedTimer t;
    t.start();
    const QString id = QString::number(headId);
    auto bound = [&id](QString sql) { return sql.replace(QStringLiteral(":HEAD_ID"), id).toUtf8(); };
    if (fetchBareRows(db, tr, bound(work.headSql), -1) != 1)
        throw EZQError(QStringLiteral("the bare header's select found no header"));
    const qint64 fetched = fetchBareRows(db, tr, bound(work.rowsSql), work.fetchedRows, &columns);
    if (fetched != work.fetchedRows)
        throw EZQError(
            QStringLiteral("the bare rows' select gave %1 rows of %2").arg(fetched).arg(work.fetchedRows));
    fetchBareRows(
        db, tr,
        "SELECT COUNT(*), SUM(R.D_SUM), SUM(R.K_SUM) FROM KANDE_READ R WHERE R.HEAD_ID = " + id.toUtf8(), -1);
    const double secs = zq::bench::seconds(t);
    tr.commit();
    return secs;
}

struct OursResult {
    double secs = 0;
    SystemCosts system;
    QString debitText, creditText;
    WindowWork work;
};

// The window on the entry, one amount typed into the middle row, the row
// posted by leaving it, the totals shown; then the window is closed without
// saving (not timed).
OursResult runOurs(zq::finance::TKanneWindows& windows, int headId, int rows, const Decimal& newAmount) {
    OursResult out;
    const SystemCosts before = systemCosts();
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
    out.system = systemCosts() - before;
    out.debitText = dSum->text();
    out.creditText = kSum->text();
    for (int i = 0; i < model->columnCount(); ++i)
        if (!grid->isColumnHidden(i))
            out.work.shownColumns
                << model->headerData(i, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString();
    out.work.headSql = w->Kanne()->quKandeHead().sql();
    out.work.rowsSql = w->Kanne()->quKandeRead().sql();
    out.work.fetchedRows = w->Kanne()->quKandeRead().fetchedCount();
    w->Kanne()->CancelKanne(false);
    delete w->parentWidget();
    return out;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application's style as the programs' start-up sets it.
    const zq::ui::TCachedScrollBarStyleScope scrollBars;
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

        // One open, not timed, learns what the window shows and fetches: the
        // peer reads the same (the window must hold those columns of those
        // rows) and the window's every round is checked to fetch as far.
        const OursResult firstOpen = runOurs(windows, headId, rows, newAmount);
        const WindowWork work = firstOpen.work;
        std::printf("the window's first open (its fields made and laid out): %.3f s\n", firstOpen.secs);
        const int changed = (rows / 2) & ~1;
        const Decimal old(100 + (changed * 37) % 9900, 2);
        auto checkTotals = [&](const BareResult& bare, const OursResult& ours) {
            const QString wantDebit =
                zq::db::formatNumber(QStringLiteral("#,##0.00"), bare.debit - old + newAmount);
            const QString wantCredit = zq::db::formatNumber(QStringLiteral("#,##0.00"), bare.credit);
            if (ours.debitText != wantDebit || ours.creditText != wantCredit)
                throw EZQError(QStringLiteral("the window shows %1 / %2, the bare SUM gives %3 / %4")
                                   .arg(ours.debitText, ours.creditText, wantDebit, wantCredit));
            if (ours.work.fetchedRows != work.fetchedRows || ours.work.shownColumns != work.shownColumns)
                throw EZQError(QStringLiteral("the window fetched %1 rows, at first %2")
                                   .arg(ours.work.fetchedRows)
                                   .arg(work.fetchedRows));
        };
        BareResult b;
        OursResult o;
        SystemTally oursSystem, bareSystem;
        int round = 0;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return (b = runBare(bareDb, headId, &work)).secs; },
            [&] { return (o = runOurs(windows, headId, rows, newAmount)).secs; },
            [&] {
                if (b.rows != work.fetchedRows)
                    throw EZQError(QStringLiteral("the bare select read %1 rows of %2")
                                       .arg(b.rows)
                                       .arg(work.fetchedRows));
                checkTotals(b, o);
                if (round++ > 0) { // the warm-up is not counted
                    oursSystem.add(o.secs, o.system);
                    bareSystem.add(b.secs, b.system);
                }
            });
        std::printf("bench_entry: an entry of %d rows\n", rows);
        std::printf("entry window (open, one amount changed, totals shown): %.3f s median of %d rounds\n",
                    m.ours, rounds);
        std::printf("bare select of the %lld columns the window shows of the %lld rows it fetched, and the "
                    "SUM of all rows: %.3f s\n",
                    qint64(work.shownColumns.size()) + 1, work.fetchedRows, m.bare);
        std::printf("ratio ours / bare %.2f (goal at most 2)\n", m.ours / m.bare);
        std::printf("for information, a round's mean: minor page faults (fresh memory from the system) the "
                    "window %.0f, the bare select %.0f; time waited for a processor the window %.2f ms, the "
                    "bare select %.2f ms\n",
                    oursSystem.faultsPerRound(), bareSystem.faultsPerRound(), oursSystem.waitedMsPerRound(),
                    bareSystem.waitedMsPerRound());
        // Time a side waited while other processes held its processors is
        // the machine's, not the side's: the ratio without it.
        std::printf("the same rounds less the time each side waited for a processor (held by other "
                    "processes): ratio %.2f\n",
                    zq::bench::median(oursSystem.running) / zq::bench::median(bareSystem.running));

        // The bound: the engine's own statements against the same peer.
        BareResult b2;
        unsigned columns = 0;
        const zq::bench::RoundMedians e = zq::bench::alternateRounds(
            rounds, [&] { return (b2 = runBare(bareDb, headId, &work)).secs; },
            [&] { return runEngine(bareDb, headId, work, columns); },
            [&] {
                if (b2.rows != work.fetchedRows)
                    throw EZQError(QStringLiteral("the bare select read %1 rows of %2")
                                       .arg(b2.rows)
                                       .arg(work.fetchedRows));
            });
        const double bound = e.ours / e.bare;
        std::printf("the window's engine statements (header, %lld rows of its %u columns, the rows' sum): "
                    "%.3f s against the bare %.3f s\n",
                    work.fetchedRows, columns, e.ours, e.bare);
        std::printf("bound: the engine's own statements take %.2f x the peer; goal <= 2 %s, client work "
                    "%.2f x\n",
                    bound, m.ours / m.bare <= 2 ? "met" : "missed", m.ours / m.bare - bound);

        // For information, against the first peer: five columns of every row.
        BareResult b3;
        OursResult o3;
        const zq::bench::RoundMedians f = zq::bench::alternateRounds(
            rounds, [&] { return (b3 = runBare(bareDb, headId, nullptr)).secs; },
            [&] { return (o3 = runOurs(windows, headId, rows, newAmount)).secs; },
            [&] {
                if (b3.rows != rows)
                    throw EZQError(
                        QStringLiteral("the bare select read %1 rows of %2").arg(b3.rows).arg(rows));
                checkTotals(b3, o3);
            });
        std::printf("for information, the first peer (5 columns of all %d rows, and the SUM): %.3f s; window "
                    "%.3f s; ratio %.2f\n",
                    rows, f.bare, f.ours, f.ours / f.bare);
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_entry failed: %s\n", e.what());
        return 1;
    }
}
