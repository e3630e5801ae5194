// Stocktaking acts on a large warehouse: making an act of every stocked
// item, moving the scanners' counts into it and confirming a first-kind act
// into a surplus and a shortage document, each through the act module (and
// the stock-document engine for the documents) against the bare statements
// that do the same inserts and updates, on a copy of the demo company each.
//
//   bench_inventuur [items]     (default 50,000)
//
// Half the items are counted one above their stock, half one below, so the
// confirmation makes two documents of items/2 lines each. Targets: making
// and the scanner transfer at most 1.5x the bare statements, confirming at
// most 3x. Lower is better. Making and the transfer run several rounds on
// each side, each round on a new act with fresh scanner counts, so both
// sides always move counts into rows just made; the medians are compared.
// Every round checks that the rows were made and counted, so a side that
// skips work fails. The shortage document's issue costs (each row's
// SOETUS_VALJA from the item's unit cost in the warehouse on the act's date,
// and the head's KAUBA_SOETUS), which the confirmation must work out, are
// compared between the sides.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stocktaking/dminvaktdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using zq::util::EZQError;

namespace {

const QDate kAktKuup(2026, 1, 31);
const int kRounds = 5;

void exec(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
}

int value(zq::db::Database& db, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, sql, params).toInt();
}

double timed(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// A demo company with the items, their stock received by one posted
// document, and the surplus and shortage types.
QString makeCompany(const QString& folder, int items, QString& centralPath) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    zq::bench::switchForcedWritesOff(r.centralPath);
    centralPath = r.centralPath;
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
    zq::db::Transaction tr(db);
    tr.start();
    exec(tr, QStringLiteral(
                 "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
                 "KONTEERI_KOHE, INV_YLE) VALUES ('SL', 'IYL', 'Inventuuri ülejääk', 0, 1, 0, 1)"));
    exec(tr, QStringLiteral(
                 "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
                 "KONTEERI_KOHE, INV_PUUDU) VALUES ('SL', 'IPU', 'Inventuuri puudujääk', 0, 1, 0, 1)"));
    zq::db::Query art(tr, QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) "
                                         "VALUES (:A, :N, 'tk', 1)"));
    const int head =
        zq::db::selectValue(tr, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 1) FROM RDB$DATABASE"))
            .toInt();
    exec(tr,
         QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                        "TEH_LIIK_KOOD, DOK_KUUP, SIHT_LADU, MUUDAB_LADU, VAL_KOOD, PVAL_KOOD) VALUES "
                        "(:ID, 900000, 'SL', 1, 5, 'SL', '2026-01-02', 1, 1, 'EUR', 'EUR')"),
         {{QStringLiteral("ID"), head}});
    zq::db::Query row(tr,
                      QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, KOGUS, "
                                     "KOKKU_SOOD, STATE, MUUDAB_LADU, SIHT_LADU, DOK_KUUP) VALUES "
                                     "(GEN_ID(L_DOK_READ_ID, 1), :H, :A, 10, 5, 5, 1, 1, '2026-01-02')"));
    for (int i = 0; i < items; ++i) {
        const QString id = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
        art.setParam(QStringLiteral("A"), id);
        art.setParam(QStringLiteral("N"), QStringLiteral("Toode %1").arg(i));
        art.execute();
        row.setParam(QStringLiteral("H"), head);
        row.setParam(QStringLiteral("A"), id);
        row.execute();
    }
    if (zq::db::selectValue(tr, QStringLiteral("SELECT RESULT FROM POST_L_DOK(:ID)"),
                            {{QStringLiteral("ID"), head}})
            .toInt() != 0)
        throw EZQError(QStringLiteral("the stock receipt was refused"));
    tr.commit();
    return company;
}

// The scanners' counts as the outside service leaves them: one committed
// row per item, one above the stock for the even items, one below for the
// odd ones.
void scannerCounts(zq::db::Database& db, int invPaisId) {
    zq::db::Transaction tr(db);
    tr.start();
    exec(tr,
         QStringLiteral("INSERT INTO INV_RESULT (INV_RESULT_ID, INV_PAIS_ID, ART_ID, QUANTITY, SCANNER_ID, "
                        "MADE_TIME) SELECT GEN_ID(GEN_INV_RESULT_ID, 1), I.INV_PAIS_ID, I.ART_ID, "
                        "I.ARV_KOGUS + IIF(MOD(CAST(SUBSTRING(I.ART_ID FROM 2) "
                        "AS INTEGER), 2) = 0, 1, -1), 'S1', CURRENT_TIMESTAMP FROM INV_READ I "
                        "WHERE I.INV_PAIS_ID = :ID AND I.ART_ID STARTING WITH 'B'"),
         {{QStringLiteral("ID"), invPaisId}});
    tr.commit();
}

// Every benchmark item is on the act once.
void checkMade(zq::db::Database& db, int invPaisId, int items, const char* side) {
    const int rows = value(db,
                           QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID "
                                          "AND ART_ID STARTING WITH 'B' AND ARV_KOGUS = 10"),
                           {{QStringLiteral("ID"), invPaisId}});
    if (rows != items)
        throw EZQError(
            QStringLiteral("%1 act has %2 of %3 item rows").arg(QLatin1String(side)).arg(rows).arg(items));
}

// Every benchmark item's row carries its scanner count.
void checkCounted(zq::db::Database& db, int invPaisId, int items, const char* side) {
    const int rows =
        value(db,
              QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID AND ART_ID STARTING WITH "
                             "'B' AND LOET_KOGUS = ARV_KOGUS + IIF(MOD(CAST(SUBSTRING(ART_ID FROM 2) AS "
                             "INTEGER), 2) = 0, 1, -1)"),
              {{QStringLiteral("ID"), invPaisId}});
    if (rows != items)
        throw EZQError(QStringLiteral("%1 transfer counted %2 of %3 rows")
                           .arg(QLatin1String(side))
                           .arg(rows)
                           .arg(items));
}

// The shortage document's issue costs of the benchmark's items, to be the
// same on both sides; the head's total must be the sum of its rows' costs.
QString shortageCosts(zq::db::Database& db, int headId) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr,
                    QStringLiteral("SELECT (SELECT COUNT(R.SOETUS_VALJA) FROM L_DOK_READ R WHERE "
                                   "R.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID AND R.ART_ID STARTING WITH 'B'), "
                                   "(SELECT SUM(R.SOETUS_VALJA) FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = "
                                   "H.L_DOK_HEAD_ID AND R.ART_ID STARTING WITH 'B'), (SELECT "
                                   "SUM(R.SOETUS_VALJA) FROM L_DOK_READ R WHERE R.L_DOK_HEAD_ID = "
                                   "H.L_DOK_HEAD_ID), H.KAUBA_SOETUS FROM L_DOK_HEAD H WHERE "
                                   "H.L_DOK_HEAD_ID = :ID"));
    q.setParam(QStringLiteral("ID"), headId);
    q.open();
    if (!q.next())
        throw EZQError(QStringLiteral("no shortage document %1").arg(headId));
    const auto dec = [&](int i) {
        return zq::Decimal::fromVariant(q.value(i)).value_or(zq::Decimal()).rescaled(2).toString();
    };
    if (dec(2) != dec(3))
        throw EZQError(QStringLiteral("shortage document %1: rows cost %2, its head says %3")
                           .arg(headId)
                           .arg(dec(2), dec(3)));
    return QStringLiteral("%1 rows costed, sum %2").arg(q.value(0).toInt()).arg(dec(1));
}

// The median of the rounds, each printed.
double median(const char* what, const std::vector<double>& times) {
    std::printf("  %-22s", what);
    for (double t : times)
        std::printf(" %.3f", t);
    std::printf(" s\n");
    return zq::bench::median(times);
}

struct Times {
    double make = 0, scan = 0, confirm = 0;
    // The shortage document's costed rows, their sum and the head's total.
    QString costs;
    // The confirmation's processor time, which a busy machine disturbs least.
    double confirmCpu = 0;
};

zq::stocktaking::InvUusAkt uusAkt() {
    zq::stocktaking::InvUusAkt u;
    u.arvKuup = kAktKuup;
    u.omaLaduId = 1;
    u.omaLaduNimi = QStringLiteral("Põhiladu");
    u.invNimi = QStringLiteral("Aastainventuur");
    u.toodeteValik = zq::stocktaking::koikLaoArtiklidValik();
    return u;
}

// Kept out of line, so that a profiler (callgrind --toggle-collect) counts
// the confirmation by its name.
[[gnu::noinline]] void confirmAct(zq::stocktaking::TdmInvAktData& akt, zq::posting::TDokDescSets& sets,
                                  zq::lookup::TdmOtsija& otsija, zq::util::ScriptedUserDialogs& dialogs) {
    if (!akt.KinnitaAkt(sets, otsija))
        throw EZQError(QStringLiteral("the act was not confirmed: ") + dialogs.Messages().join(u' '));
}

Times ours(const QString& centralPath, const QString& companyPath, int items) {
    zq::util::ScriptedUserDialogs dialogs;
    for (int i = 0; i < 10; ++i)
        dialogs.Answer(zq::util::DialogAnswer::Yes);
    zq::util::UserDialogsScope scope(dialogs);
    zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Warehouse);
    if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
        throw EZQError(QStringLiteral("login failed"));
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
    zq::db::Database central = zq::db::Database::attach(zq::db::embeddedOwnerParams(centralPath));
    zq::db::Database company = zq::db::Database::attach(zq::db::embeddedOwnerParams(companyPath));
    Times t;
    int id = 0;
    std::vector<double> make, scan;
    std::unique_ptr<zq::stocktaking::TdmInvAktData> akt;
    for (int round = 0; round < kRounds; ++round) {
        akt.reset();
        make.push_back(timed([&] {
            zq::stocktaking::TdmInvAktData uus(dm, 0, true);
            id = uus.TeeUusAkt(uusAkt());
        }));
        checkMade(company, id, items, "our");
        zq::db::Transaction tr(company);
        tr.start();
        exec(tr, QStringLiteral("UPDATE INV_PAIS SET INV_TYYP = 1 WHERE INV_PAIS_ID = :ID"),
             {{QStringLiteral("ID"), id}});
        tr.commit();
        akt = std::make_unique<zq::stocktaking::TdmInvAktData>(dm, id, false);
        akt->AlustaLugemist(false);
        scannerCounts(company, id);
        scan.push_back(timed([&] { akt->KannaSkanneriKogused(false); }));
        checkCounted(company, id, items, "our");
    }
    t.make = median("our making", make);
    t.scan = median("our transfer", scan);
    std::printf("  act made\n");
    zq::lookup::TdmOtsija otsija(dm);
    zq::posting::TDokDescSets sets(central, company);
    sets.LoadDokTypes(false);
    const double cpu0 = zq::bench::cpuSeconds();
    t.confirm = timed([&] { confirmAct(*akt, sets, otsija, dialogs); });
    t.confirmCpu = zq::bench::cpuSeconds() - cpu0;
    const int lines =
        value(company,
              QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ R JOIN INV_PAIS P ON R.L_DOK_HEAD_ID IN "
                             "(P.YLE_L_DOK_ID, P.PUUDU_L_DOK_ID) WHERE P.INV_PAIS_ID = :ID"),
              {{QStringLiteral("ID"), id}});
    std::printf("  our confirmation made %d document lines\n", lines);
    t.costs = shortageCosts(
        company, value(company, QStringLiteral("SELECT PUUDU_L_DOK_ID FROM INV_PAIS WHERE INV_PAIS_ID = :ID"),
                       {{QStringLiteral("ID"), id}}));
    return t;
}

// The same inserts and updates as bare statements in one transaction each.
Times bare(const QString& companyPath, int items) {
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(companyPath));
    Times t;
    zq::db::Transaction tr(db);
    int id = 0;
    const auto make = [&] {
        tr.start();
        id = zq::db::selectValue(tr, QStringLiteral("SELECT GEN_ID(GEN_INV_PAIS_ID, 1) FROM RDB$DATABASE"))
                 .toInt();
        exec(tr,
             QStringLiteral("INSERT INTO INV_PAIS (INV_PAIS_ID, INV_TYYP, ARV_KUUP, OMA_LADU_ID, "
                            "INV_NIMI, INV_STATE, KINNITATUD, PVAL_KOOD) VALUES (:ID, 1, :K, 1, "
                            "'Aastainventuur', 1, 0, 'EUR')"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("K"), kAktKuup}});
        exec(tr,
             QStringLiteral("INSERT INTO TEMP_INV_READ (ART_ID, INV_PAIS_ID) ") +
                 zq::stocktaking::koikLaoArtiklidValik(),
             {{QStringLiteral("INV_PAIS_ID"), id}});
        exec(tr, QStringLiteral("EXECUTE PROCEDURE KOPEERI_INV_READ (:ID, 1, :K, 0)"),
             {{QStringLiteral("ID"), id}, {QStringLiteral("K"), kAktKuup}});
        tr.commit();
    };
    // The same work as the program's transfer: items counted that the act
    // lacks become rows first (none in this benchmark, but each scanner row
    // is looked up), then every row takes its count.
    const auto transfer = [&] {
        tr.start();
        exec(tr,
             QStringLiteral("INSERT INTO INV_READ (INV_PAIS_ID, ART_ID, ADDED_BY_INV_RESULT) "
                            "SELECT DISTINCT S.INV_PAIS_ID, S.ART_ID, 1 FROM INV_RESULT S "
                            "WHERE S.INV_PAIS_ID = :ID AND S.QUANTITY > 0 AND NOT EXISTS (SELECT 1 FROM "
                            "INV_READ I WHERE I.INV_PAIS_ID = S.INV_PAIS_ID AND I.ART_ID = S.ART_ID)"),
             {{QStringLiteral("ID"), id}});
        exec(tr,
             QStringLiteral(
                 "UPDATE INV_READ I SET I.LOET_KOGUS = (SELECT SUM(S.QUANTITY) FROM INV_RESULT S "
                 "WHERE S.INV_PAIS_ID = I.INV_PAIS_ID AND S.ART_ID = I.ART_ID) WHERE I.INV_PAIS_ID = :ID"),
             {{QStringLiteral("ID"), id}});
        tr.commit();
    };
    std::vector<double> makeTimes, scanTimes;
    for (int round = 0; round < kRounds; ++round) {
        makeTimes.push_back(timed(make));
        checkMade(db, id, items, "bare");
        scannerCounts(db, id);
        scanTimes.push_back(timed(transfer));
        checkCounted(db, id, items, "bare");
    }
    t.make = median("bare making", makeTimes);
    t.scan = median("bare transfer", scanTimes);
    std::printf("  bare counts moved\n");
    const double cpu0 = zq::bench::cpuSeconds();
    int shortageHead = 0;
    t.confirm = timed([&] {
        tr.start();
        zq::db::Query row(
            tr,
            QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, "
                           "KOGUS, STATE, MUUDAB_LADU, SIHT_LADU, LAHTE_LADU, DOK_KUUP, SOETUS_VALJA) VALUES "
                           "(GEN_ID(L_DOK_READ_ID, 1), :H, :NR, :A, 1, 5, 1, :S, :L, :K, :C)"));
        // An issued row's cost: the item's unit cost in the warehouse on the
        // act's date, to the cent, as the confirmation costs it.
        zq::db::Query unitCost(tr, QStringLiteral("SELECT YHIKU_SOETUS FROM INV_YHIKU_SOETUS(:A, 1, :K)"));
        zq::Decimal shortageTotal(0, 4);
        int heads[2];
        for (int side = 0; side < 2; ++side) {
            heads[side] = zq::db::selectValue(
                              tr, QStringLiteral("SELECT GEN_ID(L_DOK_HEAD_ID_GEN, 1) FROM RDB$DATABASE"))
                              .toInt();
            exec(tr,
                 QStringLiteral(
                     "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                     "TEH_LIIK_KOOD, DOK_KUUP, SIHT_LADU, LAHTE_LADU, MUUDAB_LADU, VAL_KOOD, PVAL_KOOD) "
                     "VALUES (:ID, :ID, 'SL', 1, 5, :T, :K, :S, :L, 1, 'EUR', 'EUR')"),
                 {{QStringLiteral("ID"), heads[side]},
                  {QStringLiteral("T"), side == 0 ? QStringLiteral("IYL") : QStringLiteral("IPU")},
                  {QStringLiteral("K"), kAktKuup},
                  {QStringLiteral("S"), side == 0 ? QVariant(1) : QVariant()},
                  {QStringLiteral("L"), side == 0 ? QVariant() : QVariant(1)}});
        }
        int nr[2] = {0, 0};
        for (int i = 0; i < items; ++i) {
            const int side = i % 2;
            const QString art = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
            QVariant cost;
            if (side == 1) {
                unitCost.close();
                unitCost.setParam(QStringLiteral("A"), art);
                unitCost.setParam(QStringLiteral("K"), kAktKuup);
                unitCost.open();
                const zq::Decimal unit =
                    unitCost.next() ? zq::Decimal::fromVariant(unitCost.value(0)).value_or(zq::Decimal())
                                    : zq::Decimal();
                unitCost.close();
                const zq::Decimal c = unit.rescaled(2).rescaled(4); // a quantity of one
                shortageTotal += c;
                cost = c.toVariant();
            }
            row.setParam(QStringLiteral("H"), heads[side]);
            row.setParam(QStringLiteral("NR"), ++nr[side]);
            row.setParam(QStringLiteral("A"), art);
            row.setParam(QStringLiteral("C"), cost);
            row.setParam(QStringLiteral("S"), side == 0 ? QVariant(1) : QVariant());
            row.setParam(QStringLiteral("L"), side == 0 ? QVariant() : QVariant(1));
            row.setParam(QStringLiteral("K"), kAktKuup);
            row.execute();
        }
        exec(tr, QStringLiteral("UPDATE L_DOK_HEAD SET KAUBA_SOETUS = :T WHERE L_DOK_HEAD_ID = :ID"),
             {{QStringLiteral("T"), shortageTotal.toVariant()}, {QStringLiteral("ID"), heads[1]}});
        shortageHead = heads[1];
        for (int h : heads)
            if (zq::db::selectValue(tr, QStringLiteral("SELECT RESULT FROM POST_L_DOK(:ID)"),
                                    {{QStringLiteral("ID"), h}})
                    .toInt() != 0)
                throw EZQError(QStringLiteral("a bare document was refused"));
        exec(tr,
             QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 1, YLE_L_DOK_ID = :Y, PUUDU_L_DOK_ID = :P "
                            "WHERE INV_PAIS_ID = :ID"),
             {{QStringLiteral("Y"), heads[0]}, {QStringLiteral("P"), heads[1]}, {QStringLiteral("ID"), id}});
        tr.commit();
    });
    t.confirmCpu = zq::bench::cpuSeconds() - cpu0;
    t.costs = shortageCosts(db, shortageHead);
    return t;
}

void line(const char* what, double o, double b, double goal) {
    std::printf("%-28s ours %8.3f s  bare %8.3f s  ratio %.2f (goal at most %.1f)\n", what, o, b, o / b,
                goal);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-inventuur-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        std::printf("bench_inventuur: a warehouse of %d items\n", items);
        QString central;
        const QString oursCompany = makeCompany(dir.filePath(QStringLiteral("ours")), items, central);
        std::printf("  stock received\n");
        qputenv("ZQ_INI", QFile::encodeName(dir.filePath(QStringLiteral("ours/zqini.ini"))));
        const Times o = ours(central, oursCompany, items);
        QString bareCentral;
        const Times b = bare(makeCompany(dir.filePath(QStringLiteral("bare")), items, bareCentral), items);
        std::printf("  shortage costs: ours %s; bare %s\n", qPrintable(o.costs), qPrintable(b.costs));
        if (o.costs != b.costs)
            throw EZQError(QStringLiteral("the sides costed the shortage apart"));
        line("making the act", o.make, b.make, 1.5);
        line("scanner transfer", o.scan, b.scan, 1.5);
        line("confirmation (2 documents)", o.confirm, b.confirm, 3.0);
        std::printf("confirmation by processor time: ours %.3f s  bare %.3f s  ratio %.2f\n", o.confirmCpu,
                    b.confirmCpu, o.confirmCpu / b.confirmCpu);
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_inventuur failed: %s\n", e.what());
        return 1;
    }
}
