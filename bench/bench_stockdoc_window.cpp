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
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/fbapi.h"
#include "core/db/fbref.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"
#include "warehouse/maindata/ladumaindata.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/dokdescsets.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <ibase.h>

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
namespace fb = zq::db::fb;

namespace {

double seconds(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e9;
}

// The demo's ini file; centralPath gets the central database's file.
QString makeCompany(const QString& folder, QString& centralPath) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    zq::bench::switchForcedWritesOff(folder + QStringLiteral("/data/demo.fdb"));
    centralPath = r.centralPath;
    return folder + QStringLiteral("/zqini.ini");
}

// A new sales invoice of the rows, left unconfirmed so that the window opens
// it for editing: quantities 1 to 9 of the demo items at 0.10 to 9.99.
int makeDocument(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& broker,
                 zq::stockdocs::LDokFullDesc& desc, int rows) {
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
    fb::Status st;
    BareResult out;
    QElapsedTimer t;
    t.start();
    const QByteArray rowsSql = QByteArrayLiteral("SELECT * FROM L_DOK_READ WHERE L_DOK_HEAD_ID = ") +
                               QByteArray::number(headId) + QByteArrayLiteral(" ORDER BY REA_NR");
    zq::db::FbRef<Firebird::IStatement> stmt(db.handle()->prepare(
        &st, tr.handle(), 0, rowsSql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const zq::db::FbRef<Firebird::IMessageMetadata> meta(stmt->getOutputMetadata(&st));
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    zq::db::FbRef<Firebird::IResultSet> rs(
        stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta.get(), 0));
    st.check("open");
    while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK)
        ++out.rows;
    st.check("fetch");
    zq::bench::closeBareQuery(st, rs, stmt);

    const QByteArray sumSql =
        QByteArrayLiteral(
            "SELECT CAST(SUM(KOKKU_SOOD_VAL) * 100 AS BIGINT) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = ") +
        QByteArray::number(headId);
    zq::db::FbRef<Firebird::IStatement> sum(db.handle()->prepare(
        &st, tr.handle(), 0, sumSql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    st.check("prepare");
    const zq::db::FbRef<Firebird::IMessageMetadata> sumMeta(sum->getOutputMetadata(&st));
    std::vector<unsigned char> sumBuf(sumMeta->getMessageLength(&st));
    zq::db::FbRef<Firebird::IResultSet> srs(
        sum->openCursor(&st, tr.handle(), nullptr, nullptr, sumMeta.get(), 0));
    st.check("open");
    if (srs->fetchNext(&st, sumBuf.data()) == Firebird::IStatus::RESULT_OK)
        out.kokku =
            Decimal(*reinterpret_cast<const ISC_INT64*>(sumBuf.data() + sumMeta->getOffset(&st, 0)), 2);
    zq::bench::closeBareQuery(st, srs, sum);
    out.secs = seconds(t);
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
    out.secs = seconds(t);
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
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-stockdoc-window-XXXXXX"));
    if (!dir.isValid())
        return 2;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.filePath(QStringLiteral("fblock"))));
    QDir().mkpath(dir.filePath(QStringLiteral("fblock")));
    qputenv("ZQ_TEMPLATE_DIR", QFile::encodeName(dir.filePath(QStringLiteral("templates"))));
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        QString centralPath;
        qputenv("ZQ_INI",
                QFile::encodeName(makeCompany(dir.filePath(QStringLiteral("company")), centralPath)));
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::lookup::TdmOtsija broker(dm);
        zq::warehouse::TdmLaduMainData ladu(dm);
        zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
        zq::db::Database bareDb = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("company/data/demo.fdb"))));
        zq::stockdocs::TDokDescSets sets(central, bareDb);
        sets.LoadDokTypes(false);
        zq::stockdocs::LDokFullDesc* desc = sets.findStock(QStringLiteral("MYA"), QStringLiteral("MYA"));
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
        std::vector<double> ours, bare;
        for (int round = 0; round < rounds + 1; ++round) {
            // Alternate which side goes first; round 0 warms both up.
            BareResult b;
            OursResult o;
            if (round % 2 == 0) {
                b = runBare(bareDb, headId);
                o = runOurs(services, area, headId);
            } else {
                o = runOurs(services, area, headId);
                b = runBare(bareDb, headId);
            }
            if (b.rows != rows || o.rows != rows)
                throw EZQError(
                    QStringLiteral("rows read: bare %1, window %2 of %3").arg(b.rows).arg(o.rows).arg(rows));
            if (!(o.kaubad == b.kokku))
                throw EZQError(QStringLiteral("the window's goods total %1, the bare SUM %2")
                                   .arg(o.kaubad.toString(), b.kokku.toString()));
            if (round > 0) {
                ours.push_back(o.secs);
                bare.push_back(b.secs);
            }
        }
        const double o = zq::bench::median(ours), b = zq::bench::median(bare);
        std::printf("bench_stockdoc_window: a stock document of %d rows\n", rows);
        std::printf(
            "stock-document window (open, laid out, rows shown): %.3f s median of %d rounds (goal under "
            "1 s)\n",
            o, rounds);
        std::printf("bare select of the rows and their SUM: %.3f s\n", b);
        std::printf("ratio ours / bare %.2f\n", o / b);
        return o < 1.0 ? 0 : 1;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_stockdoc_window failed: %s\n", e.what());
        return 1;
    }
}
