// Opening a large stock document in its window: a sales invoice of 1,000
// rows of the demo company opened in the stock-document window (offscreen:
// the engine opens the version, the window lays itself out by the type's
// form, binds its controls and shows the rows grid with its totals), against
// the bare Firebird select of the same rows, the least any window reads.
//
//   bench_stockdoc_window [rows] [rounds]     (default 1,000 rows, 5 rounds)
//
// The window's rows are counted and its goods total checked to the cent
// against the bare SUM, so a side that skips rows fails instead of looking
// fast. Goal: the window open in under a second. Ratio: our time over the
// bare time, lower is better.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/cached_scrollbar_style.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using zq::Decimal;
using zq::util::EZQError;

namespace {

// A new sales invoice of the rows, left unconfirmed so that the window opens
// it for editing: quantities 1 to 9 of the demo items at 0.10 to 9.99.
int makeDocument(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& broker,
                 zq::posting::LDokFullDesc& desc, int rows) {
    zq::stockdocs::TdmLDokDesktop engine(dm, broker);
    engine.SelectTehLiik(desc);
    const int id = engine.CreateDok(0, QString());
    if (id <= 0)
        throw EZQError(QStringLiteral("the document could not be made"));
    zq::db::QueryDataSet& head = engine.quLDokHead();
    head.edit();
    head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 1, 15));
    head.setValue(QStringLiteral("LAHTE_LADU"), 1);
    head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    head.post();
    const char* items[] = {"PLIIATS", "VIHIK", "RAAMAT", "TRANSPORT"};
    zq::db::QueryDataSet& ds = engine.quLDokRead();
    for (int i = 0; i < rows; ++i) {
        ds.append();
        ds.setValue(QStringLiteral("ART_ID"), QString::fromLatin1(items[i % 4]));
        ds.setValue(QStringLiteral("KOGUS"), QVariant::fromValue(Decimal(1 + i % 9, 0)));
        ds.setValue(QStringLiteral("HIND_VAL"), QVariant::fromValue(Decimal(10 + (i * 37) % 990, 2)));
        ds.post();
    }
    if (engine.CloseDok() != 0)
        throw EZQError(QStringLiteral("the document could not be closed"));
    return id;
}

struct BareResult {
    double secs = 0;
    qint64 rows = 0;
    Decimal kokku;
};

// The peer: the document's rows on the bare API, read in place, and the SUM
// of their amounts.
BareResult runBare(zq::db::Database& db, int headId) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    BareResult out;
    QElapsedTimer t;
    t.start();
    const QByteArray id = QByteArray::number(headId);
    out.rows = zq::bench::bareRowCount(
        db, tr, "SELECT * FROM L_DOK_READ WHERE L_DOK_HEAD_ID = " + id + " ORDER BY REA_NR");
    const std::vector<Decimal> sums = zq::bench::bareCentSums(
        db, tr,
        "SELECT CAST(SUM(KOKKU_SOOD_VAL) * 100 AS BIGINT) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = " + id);
    if (!sums.empty())
        out.kokku = sums[0];
    out.secs = zq::bench::seconds(t);
    tr.commit();
    return out;
}

struct OursResult {
    double secs = 0;
    qint64 rows = 0;
    Decimal kaubad;
};

// The window on the document, shown with its grid; then closed (not timed).
OursResult runOurs(zq::stockdocs::TLDokWindowServices& services, QMdiArea& area, int headId) {
    OursResult out;
    QElapsedTimer t;
    t.start();
    zq::stockdocs::TfmLDokMDI* w = zq::stockdocs::TfmLDokMDI::OpenDocument(services, headId);
    if (!w)
        throw EZQError(QStringLiteral("no stock-document window"));
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->show();
    QCoreApplication::processEvents();
    out.secs = zq::bench::seconds(t);
    zq::db::QueryDataSet& rows = w->Desktop()->quLDokRead();
    rows.fetchAll();
    out.rows = rows.recordCount();
    out.kaubad = w->Desktop()->quLDokHead().fieldByName(QStringLiteral("KAUBAD_KOKKU_VAL")).asDecimal();
    w->Desktop()->CloseDok();
    delete sub;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application's style as the programs' start-up sets it.
    const zq::ui::TCachedScrollBarStyleScope scrollBars;
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-stockdoc-window-XXXXXX"));
    if (!dir.isValid())
        return 2;
    zq::bench::useScratchFolder(dir.path());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        QString centralPath;
        qputenv("ZQ_INI", QFile::encodeName(zq::bench::makeDemoCompany(
                              dir.filePath(QStringLiteral("company")), &centralPath)));
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::lookup::TdmOtsija broker(dm);
        zq::partners::TdmPartnerData partners(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partners);
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Database bareDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("company/data/demo.fdb"))));
        zq::posting::TDokDescSets sets(central, bareDb);
        sets.LoadDokTypes(false);
        zq::posting::LDokFullDesc* desc = sets.findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
        if (!desc)
            throw EZQError(QStringLiteral("the demo has no sales invoice type"));
        zq::ui::TWindowServices windowServices;
        windowServices.dmMainData = &dm;
        windowServices.dmOtsija = &broker;
        zq::stockdocs::TLDokWindowServices services{windowServices, dm, broker, sets, &ladu};
        // The window fills a form-less type with its built-in layout first.
        delete zq::stockdocs::TfmLDokMDI::NewDocument(services, *desc);
        const int headId = makeDocument(dm, broker, *desc, rows);

        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        BareResult b;
        OursResult o;
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(
            rounds, [&] { return (b = runBare(bareDb, headId)).secs; },
            [&] { return (o = runOurs(services, area, headId)).secs; },
            [&] {
                if (b.rows != rows || o.rows != rows)
                    throw EZQError(QStringLiteral("rows read: bare %1, window %2 of %3")
                                       .arg(b.rows)
                                       .arg(o.rows)
                                       .arg(rows));
                if (!(o.kaubad == b.kokku))
                    throw EZQError(QStringLiteral("the window's goods total %1, the bare SUM %2")
                                       .arg(o.kaubad.toString(), b.kokku.toString()));
            });
        std::printf("bench_stockdoc_window: a stock document of %d rows\n", rows);
        std::printf(
            "stock-document window (open, laid out, rows shown): %.3f s median of %d rounds (goal under "
            "1 s)\n",
            m.ours, rounds);
        std::printf("bare select of the rows and their SUM: %.3f s\n", m.bare);
        std::printf("ratio ours / bare %.2f\n", m.ours / m.bare);
        zq::bench::reportGoal(m.ours < 1.0, "the window under 1 s");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_stockdoc_window failed: %s\n", e.what());
        return 1;
    }
}
