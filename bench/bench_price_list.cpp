// Recalculating a price list: the price-list module's RecalcHinnakiri
// against the same work done by bare prepared statements.
//
//   bench_price_list [items] [rounds]   (default 100,000 and 3)
//
// The demo company gets the items (every tenth in the stationery group, one
// in five sold by the kilogram, base prices 1.25 ... 500.25 euros) and two
// lists with the same rules: five coefficient rules (all items, the group,
// a base-price range, a code range and the unit) and one formula rule over a
// tenth of the items. Ours recalculates one list through the module (its
// question answered by keeping manual prices); the peer runs the same
// set-based INSERT and UPDATE per coefficient rule on the other list, reads
// the formula rule's items, evaluates the formula in plain C++ and calls
// STORE_UPD_HK_RID once per item, then removes the rows of earlier runs and
// commits. A warm-up round runs on both sides, then the rounds alternate
// which side goes first; after every round both lists must hold the same
// prices. Ratios are our processor time over the peer's (the embedded
// engine counts for both), the rounds' median: lower is better, the goal is
// at most 1.5.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using zq::util::EZQError;

namespace {

// HK_ID of the two lists. Rule ids are built from them as the list's number times 100 plus the
// rule's place, so list 91 has rules 9101 to 9106 and list 92 has 9201 to 9206.
constexpr int kOurs = 91, kBare = 92;

// One coefficient rule in two forms: column and filter go into HK_KIR for the module to read,
// while condition is the SQL that BareSide appends. The two must select the same items, or
// compare() stops the run. The coefficient stays text so that it never passes through a binary
// double.
struct Rule {
    int jarjekord;
    const char* koef;
    const char* column;
    const char* filter;
    const char* condition; // the filter as the recalculation writes it
};

// The order decides the price: each rule starts again from the base price and overwrites the row,
// so coefficients do not multiply and the last matching rule wins. Item B050001 costs 2.25 and is
// sold by 'tk': rule 1 makes 2.70, then rule 4 makes 2.3625. Item B050000 is sold by the kilogram,
// so rule 5 has the last word there.
const Rule kRules[] = {
    {1, "1.2", nullptr, nullptr, ""},
    {2, "1.3", "GRUP_FILT", "1", "AND(A0.ART_G_ID = 1)"},
    {3, "1.1", "HINNA_FILTER", "100..200", "AND(A0.BAASHIND BETWEEN 100 AND 200)"},
    {4, "1.05", "ART_KOOD_FILT", "B050000..B059999", "AND(A0.ART_ID BETWEEN 'B050000' AND 'B059999')"},
    {5, "0.9", "YHIKU_FILTER", "kg", "AND(UPPER(A0.YHIK) = 'KG')"},
};
// BareSide::run() has this formula written out by hand in C++, so a change here needs the same
// change there.
const char* const kValem = "BAASHIND*1.15+0.5";
// The generated codes start at B000000, so this range catches generated items only when there are
// more than 90,000 of them; the default 100,000 gives 10,000. In the same way rule 4 needs more
// than 50,000.
const char* const kValemFilter = "B090000..B099999";
const char* const kValemCondition = "AND(A0.ART_ID BETWEEN 'B090000' AND 'B099999')";
const char* const kItemCondition =
    "A0.ON_AKTIIVNE = 1 AND COALESCE(A0.ART_KASUTUS, 0) <> 2 AND A0.ART_AVALIK = 1";

void makeData(zq::db::Database& db, int items) {
    // Codes are padded to six digits so that their text order is their number order, which the
    // BETWEEN code ranges rely on. Item 7 becomes B000007, 'tk', 8.25, group 2; item 10 becomes
    // B000010, 'kg', 11.25, group 1. The last three values let every generated item pass
    // kItemCondition.
    zq::bench::executeCommitted(
        db, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, BAASHIND, VAL_KOOD, ART_G_ID, ON_AKTIIVNE, "
                "ART_KASUTUS, ART_AVALIK) VALUES ('B' || LPAD(:I, 6, '0'), 'Artikkel ' || :I, "
                "IIF(MOD(:I, 5) = 0, 'kg', 'tk'), MOD(:I, 500) + 1.25, 'EUR', IIF(MOD(:I, 10) = 0, 1, 2), "
                "1, 0, 1); I = I + 1; END END")
                .arg(items));
    for (int hk : {kOurs, kBare}) {
        // Both headers get the same settings and differ only in number and name, so any difference
        // in prices comes from the calculation.
        zq::bench::executeCommitted(
            db, QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, VAL_KOOD, KASUTA_VAIKIMISI, "
                               "ART_AVALIK_FILT, BAASHIND_ALLIKAS, YMARDA) VALUES (%1, "
                               "'Mõõdetav %1', 'EUR', 0, 1, 0, 0)")
                    .arg(hk));
        // BareSide::run() counts its rule ids the same way without reading them back, so rules
        // must be inserted here in the order in which it walks through kRules.
        int id = hk * 100;
        for (const Rule& r : kRules) {
            zq::bench::executeCommitted(
                db, QStringLiteral(
                        "INSERT INTO HK_KIR (HK_KIR_ID, HK_ID, JARJEKORD, KOEF) VALUES (%1, %2, %3, %4)")
                        .arg(++id)
                        .arg(hk)
                        .arg(r.jarjekord)
                        .arg(QString::fromLatin1(r.koef)));
            // The rule for all items has no filter column and keeps its filters unset. The column
            // name cannot be a parameter in SQL, so it is put into the text.
            if (r.column)
                zq::bench::executeCommitted(
                    db, QStringLiteral("UPDATE HK_KIR SET %1 = '%2' WHERE HK_KIR_ID = %3")
                            .arg(QString::fromLatin1(r.column), QString::fromLatin1(r.filter))
                            .arg(id));
        }
        // The formula rule has the highest JARJEKORD and no KOEF. Coming last, it replaces the
        // coefficient prices of the items in its range.
        zq::bench::executeCommitted(db,
                                    QStringLiteral("INSERT INTO HK_KIR (HK_KIR_ID, HK_ID, JARJEKORD, VALEM, "
                                                   "ART_KOOD_FILT) VALUES (%1, %2, 6, '%3', '%4')")
                                        .arg(++id)
                                        .arg(hk)
                                        .arg(QString::fromLatin1(kValem), QString::fromLatin1(kValemFilter)));
    }
}

// Both values are in seconds: wall is elapsed time, cpu is the difference of two cpuSeconds()
// readings.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// Ours: the module as the price-list window calls it; its question about
// manual prices is answered "keep them".
class ModuleSide : private zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysija {
public:
    // Login, opening the company and building the modules happen once here, so run() does not time
    // them. Each module takes references to the ones before it, which fixes the order.
    ModuleSide()
        : m_dm(nullptr, zq::ledger::TZQProgram::Warehouse) {
        if (m_dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("no login to the demo company"));
        m_dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        m_partners = std::make_unique<zq::partners::TdmPartnerData>(m_dm);
        m_ladu = std::make_unique<zq::ledger::TdmLaduMainData>(m_dm, *m_partners);
        m_hinnakirjad = std::make_unique<zq::ledger::pricelists::TdmHinnakirjad>(m_dm, *m_partners, *m_ladu);
        // The base class is private, so the conversion to it has to happen inside this class;
        // optional::emplace could not do it from a ModuleSide reference.
        zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysija& kysija = *this;
        m_lent.emplace(*m_hinnakirjad, kysija);
    }
    Timing run() {
        QElapsedTimer t;
        t.start();
        const double cpu0 = zq::bench::cpuSeconds();
        // The header dataset is opened on the first run only. RecalcHinnakiri() takes no list
        // number, so the cursor has to be put on our list first; both steps count in the measured
        // time.
        zq::db::QueryDataSet& pais = m_hinnakirjad->quHKPais();
        if (!pais.isActive())
            pais.open();
        if (!pais.locate(QStringLiteral("HK_ID"), kOurs))
            throw EZQError(QStringLiteral("no list to recalculate"));
        if (!m_hinnakirjad->RecalcHinnakiri())
            throw EZQError(QStringLiteral("the recalculation was cancelled"));
        return {t.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - cpu0};
    }

private:
    // Members are destroyed in reverse order: the lent question handler goes first, then the
    // modules, and the main data they refer to goes last. Keep this order when adding a member.
    zq::ledger::TdmZQMainData m_dm;
    std::unique_ptr<zq::partners::TdmPartnerData> m_partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> m_ladu;
    std::unique_ptr<zq::ledger::pricelists::TdmHinnakirjad> m_hinnakirjad;
    // Optional because it needs the price-list module, which exists only after the login in the
    // constructor.
    std::optional<zq::ledger::pricelists::THKArvutusKysijaScope> m_lent;

    // The peer's counterpart is the condition KASITSI_KIRJUTATUD = 0 in its statements and the 0
    // it passes as KASITSI_KIRJUTATUD_YLE.
    zq::ledger::pricelists::TdmHinnakirjad::THKArvutusValik
    AskHKArvutus(const zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysimus&) override {
        return zq::ledger::pricelists::TdmHinnakirjad::THKArvutusValik::Sailita;
    }
};

// The peer: the statements themselves, the formula in C++.
class BareSide {
public:
    explicit BareSide(zq::db::Database& db)
        : m_tr(db) {}
    // The whole recalculation is one transaction: stamp the header, apply the rules in order,
    // store the formula prices, remove rows without the new stamp, commit. The commit is inside
    // the measured time.
    Timing run() {
        QElapsedTimer t;
        t.start();
        const double cpu0 = zq::bench::cpuSeconds();
        m_tr.start();
        // The new stamp must be later than the previous one, because the final DELETE tells old
        // rows from new by it. If the clock has not passed the stored value, one millisecond is
        // added: a stored 10:00:00.500 read at the same instant becomes 10:00:00.501.
        exec(QStringLiteral(
                 "UPDATE HK_PAIS SET ARVUTATUD = IIF(ARVUTATUD IS NOT NULL AND ARVUTATUD >= "
                 "CURRENT_TIMESTAMP, DATEADD(1 MILLISECOND TO ARVUTATUD), CURRENT_TIMESTAMP) WHERE HK_ID = "
                 ":H"),
             0);
        // Amount and currency are chosen by the same test, so both come from the item itself or
        // both from its base item. With no base price on either, the product is NULL. The product
        // is cut to four decimals before the call: 2.25 * 1.05 gives 2.3625.
        const QString price =
            QStringLiteral("ESITUS_SUMD(CURRENT_DATE, COALESCE(CASE WHEN A0.BAASHIND IS NOT NULL "
                           "THEN A0.VAL_KOOD ELSE AB.VAL_KOOD END, 'EUR'), 'EUR', "
                           "CAST(COALESCE(A0.BAASHIND, AB.BAASHIND) * CAST(:KOEF AS NUMERIC(18,6)) "
                           "AS NUMERIC(18,4)))");
        int id = kBare * 100;
        for (const Rule& r : kRules) {
            ++id;
            // The line break keeps the two conditions apart; without it "= 1" and "AND" would run
            // together. For the first rule the second part is empty.
            const QString cond =
                QString::fromLatin1(kItemCondition) + QLatin1Char('\n') + QString::fromLatin1(r.condition);
            // Adds only items that have no row yet. The first rule covers all items, so in the
            // warm-up it fills the list, and afterwards the rows are already there and the UPDATE
            // below does the work.
            exec(QStringLiteral("INSERT INTO HK_RIDA(HK_ID, ART_ID, HIND, HK_KIR_ID, PAIS_ARVUTATUD, "
                                "KASITSI_KIRJUTATUD) SELECT HKP1.HK_ID, A0.ART_ID, ") +
                     price +
                     QStringLiteral(
                         ", CAST(:HK_KIR_ID AS INTEGER), HKP1.ARVUTATUD, 0 FROM ARTIKKEL A0 join HK_PAIS "
                         "HKP1 on HKP1.HK_ID = :H left join ARTIKKEL AB on AB.ART_ID = A0.BAAS_ART_ID "
                         "WHERE NOT EXISTS(SELECT ART_ID FROM HK_RIDA HKR1 WHERE HKR1.HK_ID = HKP1.HK_ID "
                         "AND HKR1.ART_ID = A0.ART_ID) AND ") +
                     cond,
                 id, r.koef);
            // Reprices every matching row that is not manual, including those just inserted, so a
            // later rule replaces an earlier one's price. It also writes the header's new stamp,
            // which saves the row from the DELETE at the end.
            exec(QStringLiteral("UPDATE HK_RIDA HKR SET HIND = (SELECT ") + price +
                     QStringLiteral(
                         " FROM ARTIKKEL A0 left join ARTIKKEL AB on AB.ART_ID = A0.BAAS_ART_ID WHERE "
                         "A0.ART_ID = HKR.ART_ID), PAIS_ARVUTATUD = (SELECT HK_PAIS.ARVUTATUD FROM "
                         "HK_PAIS WHERE HK_PAIS.HK_ID = :H), HK_KIR_ID = :HK_KIR_ID WHERE HK_ID = :H AND "
                         "KASITSI_KIRJUTATUD = 0 AND EXISTS(SELECT A0.ART_ID FROM ARTIKKEL A0 WHERE "
                         "A0.ART_ID = HKR.ART_ID AND ") +
                     cond + QStringLiteral(")"),
                 id, r.koef);
        }
        // Now the id of the formula rule, 9206.
        ++id;
        {
            // Prepared once, with the values common to all items set before the loop; only price
            // and item code change per call. The enclosing block ends both queries before the
            // DELETE and the commit.
            zq::db::Query store(
                m_tr, QStringLiteral("EXECUTE PROCEDURE STORE_UPD_HK_RID(:HK_ID, :HIND, :HK_KIR_ID, "
                                     ":KASITSI_KIRJUTATUD_YLE, :ART_ID)"));
            store.prepare();
            store.setParam(QStringLiteral("HK_ID"), kBare);
            store.setParam(QStringLiteral("HK_KIR_ID"), id);
            store.setParam(QStringLiteral("KASITSI_KIRJUTATUD_YLE"), 0);
            zq::db::Query items(m_tr,
                                QStringLiteral("SELECT A0.ART_ID, COALESCE(A0.BAASHIND, AB.BAASHIND) FROM "
                                               "ARTIKKEL A0 left join ARTIKKEL AB on AB.ART_ID = "
                                               "A0.BAAS_ART_ID WHERE ") +
                                    QString::fromLatin1(kItemCondition) + QLatin1Char('\n') +
                                    QString::fromLatin1(kValemCondition));
            items.open();
            while (items.next()) {
                // A missing base price counts as 0 here, so the formula then gives 0.5.
                const double base =
                    zq::Decimal::fromVariant(items.value(1)).value_or(zq::Decimal()).toDouble();
                // Rounded to four decimals, the scale the coefficient rules cast to. A base price
                // of 1.25 gives 1.4375 + 0.5 = 1.9375.
                store.setParam(QStringLiteral("HIND"),
                               zq::Decimal::fromDouble(base * 1.15 + 0.5, 4).toVariant());
                store.setParam(QStringLiteral("ART_ID"), items.value(0).toString().trimmed());
                store.execute();
            }
        }
        // Rows that no rule touched in this run still carry an older stamp and are removed; manual
        // rows stay whatever their stamp.
        exec(QStringLiteral(
                 "DELETE FROM HK_RIDA WHERE HK_ID = :H AND PAIS_ARVUTATUD <> (SELECT HK_PAIS.ARVUTATUD "
                 "FROM HK_PAIS WHERE HK_PAIS.HK_ID = :H) AND KASITSI_KIRJUTATUD = 0"),
             0);
        m_tr.commit();
        return {t.nsecsElapsed() / 1e9, zq::bench::cpuSeconds() - cpu0};
    }

private:
    // Runs one statement on the bare list through a new Query each time. Every statement passed
    // here contains :H; ruleId is ignored where the text has no :HK_KIR_ID, which is why callers
    // without a rule pass 0, and koef must be given exactly when the text has :KOEF.
    void exec(const QString& sql, int ruleId, const char* koef = nullptr) {
        zq::db::Query q(m_tr, sql);
        q.setParam(QStringLiteral("H"), kBare);
        if (q.hasParam(QStringLiteral("HK_KIR_ID")))
            q.setParam(QStringLiteral("HK_KIR_ID"), ruleId);
        if (koef)
            q.setParam(QStringLiteral("KOEF"),
                       zq::Decimal::fromString(QString::fromLatin1(koef)).toVariant());
        q.execute();
    }
    zq::db::Transaction m_tr;
};

// Both lists' prices side by side: rows, rows priced alike, and the sum.
QString compare(zq::db::Database& db) {
    // Reads committed data, so both sides must have committed before this is called.
    zq::db::Transaction tr(db, {zq::db::Isolation::ReadCommitted, true});
    tr.start();
    // One row of five figures. IS NOT DISTINCT FROM counts two NULL prices as equal, which a plain
    // = would not.
    zq::db::Query q(
        tr, QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM HK_RIDA WHERE HK_ID = :O), (SELECT COUNT(*) FROM HK_RIDA WHERE "
                "HK_ID = :B), (SELECT COUNT(*) FROM HK_RIDA O JOIN HK_RIDA B ON B.ART_ID = O.ART_ID AND "
                "B.HK_ID = :B AND B.HIND IS NOT DISTINCT FROM O.HIND WHERE O.HK_ID = :O), (SELECT SUM(HIND) "
                "FROM HK_RIDA WHERE HK_ID = :O), (SELECT COUNT(*) FROM HK_RIDA WHERE HK_ID = :O AND HIND IS "
                "NULL) FROM RDB$DATABASE"));
    q.setParam(QStringLiteral("O"), kOurs);
    q.setParam(QStringLiteral("B"), kBare);
    q.open();
    q.next();
    const int ours = q.value(0).toInt(), bare = q.value(1).toInt(), alike = q.value(2).toInt();
    // Items without a base price of their own or of their base item (the
    // demo's table and its set) get a row with an empty price on both sides,
    // as the recalculation writes them: such rows are alike when both are
    // empty.
    const QString text = QStringLiteral("%1 rows (%3 with an empty price), sum %2")
                             .arg(ours)
                             .arg(zq::Decimal::fromVariant(q.value(3)).value_or(zq::Decimal()).toString())
                             .arg(q.value(4).toInt());
    // Equal row counts alone are not enough: 100,000 rows on each side with 99,999 alike still
    // fails. Two empty lists would agree on everything, so zero rows is an error too.
    if (ours != bare || alike != ours || ours == 0) {
        // The first items priced apart, to show which side is wrong.
        zq::db::Query d(tr,
                        QStringLiteral("SELECT FIRST 5 COALESCE(O.ART_ID, B.ART_ID), O.HIND, B.HIND, "
                                       "(SELECT A.BAASHIND FROM ARTIKKEL A WHERE A.ART_ID = "
                                       "COALESCE(O.ART_ID, B.ART_ID)) FROM (SELECT * FROM HK_RIDA WHERE "
                                       "HK_ID = :O) O FULL JOIN (SELECT * FROM HK_RIDA WHERE HK_ID = :B) B "
                                       "ON B.ART_ID = O.ART_ID WHERE B.HIND IS DISTINCT FROM O.HIND "
                                       "OR O.ART_ID IS NULL OR B.ART_ID IS NULL ORDER BY 1"));
        // Each list is narrowed in its own subquery before the FULL JOIN, so an item present in
        // only one list still shows up, with the other price empty.
        d.setParam(QStringLiteral("O"), kOurs);
        d.setParam(QStringLiteral("B"), kBare);
        d.open();
        QString apart;
        while (d.next())
            apart += QStringLiteral("; %1 (base price %4): ours %2, the peer's %3")
                         .arg(d.value(0).toString().trimmed(), d.value(1).toString(), d.value(2).toString(),
                              d.value(3).toString());
        throw EZQError(QStringLiteral("the lists differ: ours %1 rows, the peer's %2, %3 priced alike%4")
                           .arg(ours)
                           .arg(bare)
                           .arg(alike)
                           .arg(apart));
    }
    return text;
}

} // namespace

// Exit codes: 0 when all rounds ran, even if the goal is not met; 1 on an exception, such as
// differing lists; 2 when the run folder cannot be made.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi turns text that is not a number into 0, so such an argument gives the minimum of 1000
    // items, not the default.
    const int items = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Declared outside the try block so that it outlives the database and the modules that use
    // files in it.
    std::unique_ptr<QTemporaryDir> dir = zq::bench::makeRunFolder(QDir::currentPath(), "price-list");
    if (!dir)
        return 2;
    try {
        const QString folder = dir->filePath(QStringLiteral("demo"));
        QDir().mkpath(folder);
        const zq::maindata::TDemoSetupResult r =
            zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
        if (!r.created)
            throw EZQError(QStringLiteral("no demo company in ") + folder);
        const QString fdb = folder + QStringLiteral("/data/demo.fdb");
        // Done before anything attaches to the file. Without forced writes Firebird leaves
        // flushing to the operating system, so waiting for the disk weighs less on both sides.
        zq::bench::switchForcedWritesOff(fdb);
        // Has to be set before ModuleSide is built, since its login is given no path to the
        // settings.
        qputenv("ZQ_INI", QFile::encodeName(folder + QStringLiteral("/zqini.ini")));
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(fdb));
        // The items and rules are committed before ModuleSide opens its datasets.
        makeData(db, items);
        std::printf("bench_price_list: %d items, five coefficient rules and one formula rule over a tenth of "
                    "them, %d rounds after a warm-up\n",
                    items, rounds);
        ModuleSide ours;
        BareSide bare(db);
        std::vector<double> ratios, wallRatios;
        // Round 0 is the warm-up, so the loop runs rounds + 1 times.
        for (int round = 0; round <= rounds; ++round) {
            Timing o, b;
            // With the default three rounds the bare side starts the warm-up and round 2, the
            // module rounds 1 and 3.
            if (round % 2 == 1) {
                o = ours.run();
                b = bare.run();
            } else {
                b = bare.run();
                o = ours.run();
            }
            // Outside both timings; differing lists throw here, so no ratio is printed for wrong
            // prices.
            const QString result = compare(db);
            std::printf(
                "%s %d: module %.3f s, bare statements %.3f s processor time (clock %.3f / %.3f s): ratio "
                "%.2f; both lists hold %s\n",
                round == 0 ? "warm-up" : "round", round, o.cpu, b.cpu, o.wall, b.wall, o.cpu / b.cpu,
                qPrintable(result));
            // The warm-up is left out of the medians, as it is also the round in which the bare
            // list is first filled by inserts.
            if (round == 0)
                continue;
            ratios.push_back(o.cpu / b.cpu);
            wallRatios.push_back(o.wall / b.wall);
        }
        const double ratio = zq::bench::median(ratios);
        // Only the processor-time median decides the verdict; the clock ratio is printed for
        // information.
        std::printf(
            "median ratio module / bare statements: %.2f processor time, %.2f clock (goal at most 1.5): "
            "%s\n",
            ratio, zq::bench::median(wallRatios), ratio <= 1.5 ? "met" : "NOT met");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_price_list: %s\n", e.what());
        return 1;
    }
    return 0;
}
