// The stock-document search over 100,000 documents of 10 rows (1,000,000
// rows): the list's own searches typed into the offscreen window, run and
// fetched whole, against the same statement with the same bound parameters
// (made by the same builder from the same criteria) through a bare core/db
// query fetching every row whole. The searches: an item on any row, a project on
// a row or inherited from the head, a CONTAINING text, "Ainult
// kontee&rimist vajavad" over a month and the order "Perekond" over a
// month. The head ids of both sides are compared in order, so a
// short-cutting side fails instead of looking fast; the window's ids are
// read from its fetched rows without moving its current row, and the walk
// through the grid's current row is printed apart.
//
//   bench_ldok_search [documents] [rounds] [search prefix]   (default 100,000, 5, all)
//
// Ratios are our processor time over the peer's, the rounds' median: lower
// is better; the goal is at most 1.1.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/cached_scrollbar_style.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales_ui/fmotsildoklist.h"
#include "warehouse/stockdocs/ldoksearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using zq::util::EZQError;

namespace {

// Documents 2000000 ... of ten rows each, sales invoices dated over 2025;
// every 50th head has project 3 (its rows inherit it), every 70th document's
// first row has it of its own; items ART0 ... ART4999 over the rows; every
// 400th explanation holds "Kala"; families of ten documents.
void addDocuments(const QString& path, int documents) {
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(path));
    constexpr int kStep = 10000;
    for (int first = 0; first < documents; first += kStep) {
        const int last = std::min(documents, first + kStep);
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE J INTEGER; DECLARE H INTEGER; BEGIN "
                "WHILE (I < %2) DO BEGIN "
                "H = 2000000 + I; "
                "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                "STATE, "
                "DOK_KUUP, VAL_KOOD, PART_ID, LAHTE_LADU, KOIK_KOKKU, KOIK_KOKKU_VAL, PROJEKT_ID, SELGITUS, "
                "DOK_PEREKOND_ID, ALUSDOK_ID, MADE) VALUES (:H, 100000 + :I, 'MYA', 'MYA', 1, 5, "
                "DATEADD(MOD(:I * 7919, 365) DAY TO DATE '2025-01-01'), 'EUR', 1 + MOD(:I, 3), 1, "
                "MOD(:I, 1000), MOD(:I, 1000), IIF(MOD(:I, 50) = 0, 3, NULL), "
                "IIF(MOD(:I, 400) = 0, 'Saare Kala arve ', 'Kaup ') || :I, 1 + :I / 10, "
                "IIF(MOD(:I, 10) = 0, NULL, :H - MOD(:I, 10)), CURRENT_TIMESTAMP); "
                "J = 0; WHILE (J < 10) DO BEGIN "
                "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, HIND_VAL, "
                "KOKKU_VAL, RIDA_PROJEKT_ID) VALUES (GEN_ID(L_DOK_READ_ID, 1), :H, :J + 1, "
                "'ART' || MOD(:I * 10 + :J, 5000), 1, 10, 10, IIF(:J = 0 AND MOD(:I, 70) = 0, 3, NULL)); "
                "J = J + 1; END "
                "I = I + 1; END "
                "UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID >= 2000000 + %1 AND L_DOK_HEAD_ID < "
                "2000000 + %2; END")
                .arg(first)
                .arg(last));
    }
    // Every 20th invoice lost its entry: it needs posting, as the sales
    // invoices have a posting description.
    zq::bench::executeCommitted(db,
                                QStringLiteral("UPDATE L_DOK_HEAD SET KANDE_HEAD_ID = NULL WHERE "
                                               "L_DOK_HEAD_ID >= 2000000 AND MOD(L_DOK_HEAD_ID, 20) = 0"));
    zq::bench::executeCommitted(
        db, QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = COALESCE(KONT_ID, 1) WHERE TEH_LIIK_KOOD = 'MYA'"));
    zq::db::Transaction stats(db);
    zq::db::Query indices(stats, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE "
                                                "RDB$RELATION_NAME IN ('L_DOK_HEAD', 'L_DOK_READ')"));
    QStringList names;
    indices.open();
    while (indices.next())
        names << indices.value(0).toString();
    indices.close();
    for (const QString& index : names)
        zq::db::Query(stats, QStringLiteral("SET STATISTICS INDEX ") + index).execute();
    // Reading every row once leaves no old record versions of the inserts
    // and updates above for the engine's garbage collector to clean while
    // the rounds are timed, on either side.
    for (const char* table : {"L_DOK_HEAD", "L_DOK_READ"})
        zq::db::selectValue(stats, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
    stats.commit();
}

struct Search {
    const char* what;
    // The criteria as the builder takes them, and the same typed into the window.
    std::function<void(zq::stockdocs::TLDokSearch&)> criteria;
    std::vector<std::pair<const char*, QString>> typed;
    int state = 0; // the state box's item
    bool needsPosting = false;
    bool family = false;
};

QList<int> runWindow(zq::sales::TfmOtsiLDokList& list, const Search& s) {
    for (QLineEdit* edit : list.findChildren<QLineEdit*>())
        edit->clear();
    for (const auto& [edit, text] : s.typed)
        zq::test::child<QLineEdit>(list, QString::fromLatin1(edit))->setText(text);
    zq::test::child<QComboBox>(list, QStringLiteral("cbKehtivad"))->setCurrentIndex(s.state);
    zq::test::child<QCheckBox>(list, QStringLiteral("cbVajaKonteerida"))->setChecked(s.needsPosting);
    zq::test::child<QRadioButton>(list, QLatin1String(s.family ? "rbPerekond" : "rbNumber"))
        ->setChecked(true);
    list.RunQuery(true);
    zq::db::QueryDataSet& ds = list.quOtsiRDok();
    ds.fetchAll();
    // The ids are read from the fetched rows as the grid reads its cells,
    // without moving the current row: a walk with first() and next() moves
    // the grid's current row (its selection, scrolling and repaint) once a
    // row, which the search does not do and the bare side has no part of;
    // that walk is timed apart (walkSeconds).
    const zq::db::Field* id = ds.findField(QStringLiteral("L_DOK_HEAD_ID"));
    if (!id)
        throw EZQError(QStringLiteral("the search list has no L_DOK_HEAD_ID"));
    QList<int> ids;
    ids.reserve(ds.fetchedCount());
    for (int row = 0; row < ds.fetchedCount(); ++row)
        ids << ds.rowValue(row, *id).toInt();
    return ids;
}

// The found rows walked as the list's bulk runs walk them (first() and
// next(), the grid following each row); the head ids read on the way must
// be the same.
double walkSeconds(zq::sales::TfmOtsiLDokList& list, const QList<int>& expected) {
    zq::db::QueryDataSet& ds = list.quOtsiRDok();
    const double t0 = zq::bench::cpuSeconds();
    QList<int> ids;
    for (ds.first(); !ds.eof(); ds.next())
        ids << ds.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    const double seconds = zq::bench::cpuSeconds() - t0;
    if (ids != expected)
        throw EZQError(QStringLiteral("the walk over the found rows read other ids"));
    return seconds;
}

QList<int> runBare(zq::db::Transaction& tr, const zq::stockdocs::TLDokSearch& typed) {
    const zq::stockdocs::TLDokSelect sel = zq::stockdocs::buildLDokSelect(typed);
    zq::db::Query q(tr, sel.lines.join(u'\n'));
    for (auto it = sel.params.cbegin(); it != sel.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QList<int> ids;
    const int column = 6; // LH1.L_DOK_HEAD_ID
    const int columns = q.fieldCount();
    QVariantList row;
    row.reserve(columns);
    // Fetched whole: every column of every row read, as the window's list holds them.
    while (q.next()) {
        row.clear();
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        ids << row.at(column).toInt();
    }
    q.close();
    return ids;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application's style as the programs' start-up sets it.
    const zq::ui::TCachedScrollBarStyleScope scrollBars;
    const int documents = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-ldok-search-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        qputenv("ZQ_INI",
                QFile::encodeName(zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("company")))));
        addDocuments(dir.filePath(QStringLiteral("company/data/demo.fdb")), documents);
        std::printf("bench_ldok_search: %d documents of 10 rows, fetched whole, %d rounds\n", documents,
                    rounds);

        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Warehouse);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::partners::TdmPartnerData partners(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partners);
        zq::ledger::doklog::TdmDokKirjad dokKirjad(
            dm, partners, [&ladu]() -> zq::db::Transaction& { return ladu.trOtsiLDok(); });
        zq::warehouse::TdmOtsijaLadu otsija(dm, ladu);
        zq::posting::TDokDescSets sets(dm.GetKeskbaas(), dm.GetFirmaBaas());
        zq::test::WindowServicesSet set;
        set.services.dmMainData = &dm;
        set.services.dmOtsija = &otsija;
        zq::sales::TOtsiRDokServices base{set.services, dm, otsija, sets};
        zq::sales::TOtsiLDokServices services{base, ladu, dokKirjad, otsija, nullptr};
        zq::sales::TfmOtsiLDokList list(services, nullptr);
        list.AfterConstruction();
        list.resize(1000, 700);
        list.show();
        QApplication::processEvents();

        const QString collate = dm.GetDbCollate(dm.GetFirmaBaas());
        const QString month = QStringLiteral("01.03.2025..31.03.2025");
        const std::vector<Search> searches = {
            {"item on any row",
             [](auto& x) { x.artikkel = QStringLiteral("ART77"); },
             {{"edArtikkel", QStringLiteral("ART77")}}},
            {"inherited project",
             [](auto& x) { x.projekt = QStringLiteral("3"); },
             {{"edProjekt", QStringLiteral("3")}}},
            {"containing text",
             [](auto& x) { x.selgitus = QStringLiteral("kala"); },
             {{"edSelgitus", QStringLiteral("kala")}}},
            {"needing posting",
             [month](auto& x) {
                 x.kuupaev = month;
                 x.vajaKonteerida = true;
             },
             {{"edKuupaev", month}},
             1,
             true},
            {"family order",
             [month](auto& x) {
                 x.kuupaev = month;
                 x.sort = zq::stockdocs::LDokSort::ByFamily;
             },
             {{"edKuupaev", month}},
             1,
             false,
             true},
        };
        zq::db::Transaction bareTr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        bareTr.start();
        for (const Search& s : searches) {
            if (!only.isEmpty() && !QString::fromLatin1(s.what).startsWith(only))
                continue;
            zq::stockdocs::TLDokSearch typed;
            typed.state = zq::stockdocs::LDokStateFilter(s.state);
            typed.collate = collate;
            s.criteria(typed);
            QList<int> a, b;
            const zq::bench::RoundMedians m = zq::bench::alternateRounds(
                rounds,
                [&] {
                    const double t0 = zq::bench::cpuSeconds();
                    b = runBare(bareTr, typed);
                    return zq::bench::cpuSeconds() - t0;
                },
                [&] {
                    const double t0 = zq::bench::cpuSeconds();
                    a = runWindow(list, s);
                    return zq::bench::cpuSeconds() - t0;
                },
                [&] {
                    if (a != b || a.isEmpty())
                        throw EZQError(QStringLiteral("%1: the window found %2 documents, the bare select %3 "
                                                      "(or not the same)")
                                           .arg(QLatin1String(s.what))
                                           .arg(a.size())
                                           .arg(b.size()));
                });
            const double ratio = m.bare > 0 ? m.ours / m.bare : 0;
            std::printf(
                "search by %s (%lld documents): window %.4f s, bare select %.4f s, ratio %.2f (goal at "
                "most 1.1)\n",
                s.what, qlonglong(a.size()), m.ours, m.bare, ratio);
            std::printf("  the found rows walked through the grid's current row afterwards: %.4f s (not "
                        "counted)\n",
                        walkSeconds(list, a));
            zq::bench::reportGoal(ratio <= 1.1, "at most 1.1x the bare select");
        }
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_ldok_search failed: %s\n%s\n", e.what(), qPrintable(e.detail()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_ldok_search failed: %s\n", e.what());
        return 1;
    }
}
