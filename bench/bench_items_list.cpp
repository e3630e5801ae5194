// The items list's searches over a company of 100,000 items and 1,000,000
// stock-document rows: a part of the name and a group, each with and without
// "Näita laojääki ja ostuhinda", every time the search run and its first
// screen fetched and shown in the offscreen window, against the same
// statement (built from the list's state and the same typed text) run bare
// through a core/db query fetching the same first screen. The two sides'
// codes are compared, so a short-cutting side fails instead of looking fast;
// without the box the statement must not name a stock-document table.
//
//   bench_items_list [items] [rows] [rounds]   (default 100,000, 1,000,000, 5)
//
// Ratios are our time over the peer's: lower is better; the goal is at most 1.5.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmartiklidlist.h"
#include "registers/item_select.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/cached_scrollbar_style.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

using zq::util::EZQError;

namespace {

constexpr int kGroups = 20;
constexpr int kRowsPerDocument = 100;

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    zq::bench::switchForcedWritesOff(folder + QStringLiteral("/data/demo.fdb"));
    return folder + QStringLiteral("/zqini.ini");
}

void run(zq::db::Database& d, const QString& sql) {
    zq::db::Transaction tr(d);
    zq::db::Query(tr, sql).execute();
    tr.commit();
}

// Items T0000001 ... in groups 101 ... 120, every 40th named "Kohvi";
// documents of 100 rows each, every fifth row an issue, the rest receipts,
// spread over the items.
void addData(const QString& db, int items, int rows) {
    zq::db::Database d = zq::db::Database::attach(zq::db::embeddedOwnerParams(db));
    run(d,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO ART_GRUPP (ART_G_ID, NIMI) VALUES (100 + :I, 'Grupp ' || :I); I = I + 1; "
                       "END END")
            .arg(kGroups));
    run(d, QStringLiteral(
               "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
               "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, ON_AKTIIVNE, ART_G_ID, BAASHIND, "
               "VAL_KOOD) VALUES ('T' || LPAD(:I, 7, '0'), IIF(MOD(:I, 40) = 0, 'Kohvi ', 'Toode ') || "
               ":I, 'tk', IIF(MOD(:I, 10) = 0, 0, 1), 1, 101 + MOD(:I, %2), 1.25, 'EUR'); "
               "I = I + 1; END END")
               .arg(items)
               .arg(kGroups));
    const int documents = std::max(1, rows / kRowsPerDocument);
    // The rows go in while their documents are stored (state 5), then the
    // documents are confirmed, as the document window does it.
    run(d,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE H INTEGER = 1; DECLARE R INTEGER; DECLARE N BIGINT = 0; "
            "DECLARE P INTEGER; BEGIN SELECT FIRST 1 PART_ID FROM PARTNER INTO :P; WHILE (H <= %1) DO BEGIN "
            "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
            "STATE, DOK_KUUP, VAL_KOOD, PVAL_KOOD) VALUES (100000 + :H, :H, 'OAR', 'OAR', 1, 5, "
            "DATEADD(MOD(:H, 700) DAY TO DATE '2024-01-01'), 'EUR', 'EUR'); R = 1; "
            "WHILE (R <= %2) DO BEGIN N = N + 1; "
            "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, SIHT_LADU, "
            "LAHTE_LADU, PART_ID, SOETUS_SISSE, STATE, MUUDAB_LADU, DOK_KUUP) VALUES (10000000 + :N, 100000 "
            "+ :H, "
            ":R, 'T' || LPAD(MOD(:N * 7919, %3) + 1, 7, '0'), MOD(:N, 9) + 1, IIF(MOD(:R, 5) = 0, "
            "NULL, 1), IIF(MOD(:R, 5) = 0, 1, NULL), :P, 0.75, 0, 1, "
            "DATEADD(MOD(:H, 700) DAY TO DATE '2024-01-01')); R = R + 1; END "
            "H = H + 1; END END")
            .arg(documents)
            .arg(kRowsPerDocument)
            .arg(items));
    run(d, QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID > 100000"));
    zq::db::Transaction stats(d);
    for (const char* index : {"IX_L_DOK_READ_ART", "IX_L_DOK_READ_HEAD"})
        zq::db::Query(stats, QStringLiteral("SET STATISTICS INDEX ") + QString::fromLatin1(index)).execute();
    stats.commit();
}

struct Search {
    const char* what;
    QString nimi, grupp;
    bool stock = false;
};

// The codes of the first screen as the grid shows them: read through the
// grid's model, which does not move the dataset's cursor (moving it would
// make the item's detail datasets follow each row).
QStringList firstScreen(QTableView& grid, int screen) {
    QAbstractItemModel* model = grid.model();
    int codeColumn = -1;
    for (int c = 0; c < model->columnCount() && codeColumn < 0; ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QLatin1String("Kood"))
            codeColumn = c;
    QStringList codes;
    for (int r = 0; r < screen && r < model->rowCount() && codeColumn >= 0; ++r)
        codes << model->index(r, codeColumn).data().toString().trimmed();
    return codes;
}

QStringList runList(zq::registers::TfmArtiklidList& list, const Search& s) {
    zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->setText(s.nimi);
    zq::test::child<QLineEdit>(list, QStringLiteral("edArtGrupp"))->setText(s.grupp);
    zq::test::child<QCheckBox>(list, QStringLiteral("cbNaitaViimastOstuHinda"))->setChecked(s.stock);
    list.RunQuery(true);
    QApplication::processEvents();
    return firstScreen(*zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")),
                       list.GetDataSet()->fetchBatchSize());
}

zq::db::SearchSelect statementOf(const zq::registers::TItemSelectState& state, const Search& s) {
    zq::registers::TItemSearch typed;
    typed.nimi = s.nimi;
    typed.artGrupp = s.grupp;
    zq::db::SearchSelect select;
    zq::registers::BuildItemSelect(select, state);
    zq::registers::AddItemConditions(select, state, typed);
    zq::registers::BuildItemOrderBy(select, state, {}, {});
    return select;
}

QStringList runBare(zq::db::Transaction& tr, const zq::db::SearchSelect& select, const QString& country,
                    int screen) {
    zq::db::Query q(tr, select.sql());
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.setParam(QStringLiteral("FIR_RIIK"), country);
    q.open();
    QStringList codes;
    for (int i = 0; i < screen && q.next(); ++i)
        codes << q.value(QStringLiteral("ART_ID")).toString().trimmed();
    q.close();
    return codes;
}

bool touchesStockRows(const QString& sql) {
    for (const char* table : {"L_DOK_READ", "L_DOK_HEAD", "L_LAOSEIS"})
        if (sql.contains(QLatin1String(table), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application's style as the programs' start-up sets it.
    const zq::ui::TCachedScrollBarStyleScope scrollBars;
    const int items = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const int rows = argc > 2 ? std::max(1000, std::atoi(argv[2])) : 1000000;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-items-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        const QString ini = makeCompany(dir.filePath(QStringLiteral("company")));
        qputenv("ZQ_INI", QFile::encodeName(ini));
        addData(dir.filePath(QStringLiteral("company/data/demo.fdb")), items, rows);
        std::printf("bench_items_list: %d items, %d stock-document rows, %d rounds\n", items, rows, rounds);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::partners::TdmPartnerData partners(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partners);
        zq::lookup::TdmOtsija otsija(dm);
        zq::test::WindowServicesSet set;
        set.services.dmMainData = &dm;
        set.services.dmOtsija = &otsija;
        set.services.dmPartnerData = &partners;
        set.services.dmLaduMainData = &ladu;
        zq::registers::TfmArtiklidList list(set.services, nullptr, &dm.trBaasAndmed(), false, 0);
        list.AfterConstruction();
        list.show();
        QApplication::processEvents();
        std::printf("first screen: %d rows\n", list.GetDataSet()->fetchBatchSize());

        // The screen both sides fetch: the rows the list reads at a time.
        const int screen = list.GetDataSet()->fetchBatchSize();
        const std::vector<Search> searches = {
            {"name", QStringLiteral("Kohvi"), {}, false},
            {"name with stock and cost", QStringLiteral("Kohvi"), {}, true},
            {"group", {}, QStringLiteral("107"), false},
            {"group with stock and cost", {}, QStringLiteral("107"), true},
        };
        zq::db::Transaction bareTr(dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        const QString country = dm.GetFirRiigiKood().trimmed();
        for (const Search& s : searches) {
            std::vector<double> ours, bare;
            // The list's state for this search, the peer's statement from it.
            runList(list, s);
            const zq::db::SearchSelect select = statementOf(list.SelectState(), s);
            // The best-before column (shown where the company works with
            // deals) reads the last receipt of each row fetched, whatever
            // the box says: it is no part of this check.
            QString checked = select.sql();
            if (list.SelectState().ShowExpiryColumns) {
                const qsizetype end = checked.indexOf(QLatin1String("AS VIIMANE_OST_KOLBLIK_KUNI"));
                const qsizetype start = end < 0 ? -1 : checked.lastIndexOf(QLatin1String("CASE WHEN"), end);
                if (start >= 0)
                    checked.remove(start, end - start);
            }
            if (!s.stock && touchesStockRows(checked)) {
                std::fprintf(stderr, "%s: the statement reads stock-document rows: %s\n", s.what,
                             qPrintable(select.sql()));
                return 1;
            }
            for (int r = 0; r < rounds + 1; ++r) { // round 0 warms both sides up
                QStringList a, b;
                const auto timeOurs = [&] {
                    const double t0 = zq::bench::cpuSeconds();
                    a = runList(list, s);
                    return zq::bench::cpuSeconds() - t0;
                };
                const auto timeBare = [&] {
                    const double t0 = zq::bench::cpuSeconds();
                    b = runBare(bareTr, select, country, screen);
                    return zq::bench::cpuSeconds() - t0;
                };
                double o = 0, p = 0;
                if (r % 2 == 0) {
                    o = timeOurs();
                    p = timeBare();
                } else {
                    p = timeBare();
                    o = timeOurs();
                }
                if (a != b || a.isEmpty()) {
                    std::fprintf(stderr, "%s: the list showed %s, the bare select %s\n", s.what,
                                 qPrintable(a.mid(0, 5).join(u',')), qPrintable(b.mid(0, 5).join(u',')));
                    return 1;
                }
                if (r > 0) {
                    ours.push_back(o);
                    bare.push_back(p);
                }
            }
            const double mo = zq::bench::median(ours), mb = zq::bench::median(bare);
            const double ratio = mb > 0 ? mo / mb : 0;
            std::printf("search by %s: list %.4f s, bare select %.4f s, ratio %.2f (goal at most 1.5)\n",
                        s.what, mo, mb, ratio);
            zq::bench::reportGoal(ratio <= 1.5, "at most 1.5x the bare select");
        }
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_items_list failed: %s\n%s\n", e.what(), qPrintable(e.detail()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_items_list failed: %s\n", e.what());
        return 1;
    }
}
