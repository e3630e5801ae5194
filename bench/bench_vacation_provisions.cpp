// The vacation-pay provisions of a month (TdmTooPalkFirma::
// ArvutaPuhkusetasuEraldised) over generated persons with a year of
// confirmed cards and orders, against a peer doing the same work with
// nothing in between: the same reads as bare statements prepared once, the
// unused days, the base and the day counts as plain C++, and the same
// procedure calls (PUHK_TASU_ERALD_INS_UPD) with the same values in the same
// order.
//
//   bench_vacation_provisions [persons] [rounds]   (default 10,000 and 3; quick: 1,000 and 3)
//
// Every generated person has worked since 2025 with a basic vacation of 28
// days, a card and an order in each month of 2026; some have vacation pay or
// compensation on their December card or order. The run's period is December
// 2026. After each side its provisions are read back row by row, and both
// must agree to the cent. Ratios are our processor time over the peer's:
// lower is better; the goal is at most 3.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc/toopalkfirma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

using zq::util::EZQError;

namespace {

// Fills a demo company with generated persons, then lets the payroll module and a hand-written
// peer compute the same period in turn and compares what each left in the provision tables.
// generate() works over its own connection and commits before the program logs in. runOurs() and
// runPeer() each time one whole run including its commit, because provisions() reads the result
// back in a separate transaction. Peer::run() lists the persons and isik() handles one of them:
// unused days first, then the base amounts, then what was paid and calculated in the period, each
// result going out through kutsu().
constexpr int kFirstId = 20000;
constexpr int kPeriod = 2; // December 2026 of the demo
constexpr double kGoal = 3.0;
const QDate kAlgus(2026, 12, 1);
const QDate kLopp(2026, 12, 31);

// Runs one statement in the caller's transaction and leaves the commit to the caller.
void exec(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
}

// Every month of 2026 a period (the demo has most of them, some confirmed:
// they are opened again); the demo's own persons leave before 2026, so only
// the generated ones count.
void generate(const QString& company, int persons) {
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
    zq::db::Transaction tr(db);
    tr.start();
    // Employment that ended on 2025-12-31 fails the condition TOOSUHTE_LOPP >= 2026-12-01, so
    // these persons drop out of the December run.
    exec(tr, QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = '2025-12-31' WHERE I_K_ID < :F"),
         {{QStringLiteral("F"), kFirstId}});
    // The demo's confirmed periods of 2026 take cards again.
    std::vector<int> kinnitatud;
    {
        // The ids are collected and the query is gone before the procedure is called for them, so
        // no cursor is open on the table meanwhile.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT P_PER_ID FROM PALGA_PERIOODID WHERE P_PER_LOPETATUD > 0 AND "
                                       "P_PER_LOPP >= '2026-01-01'"));
        q.open();
        while (q.next())
            kinnitatud.push_back(q.value(0).toInt());
    }
    for (const int id : kinnitatud)
        exec(tr, QStringLiteral("EXECUTE PROCEDURE PALGA_PER_KINNITA :P, 0"), {{QStringLiteral("P"), id}});
    // Months 1 to 10 are added where no period starts on the same day, with ids 46301 to 46310.
    // November and December have to be in the demo already: the block below looks up a period for
    // all twelve months.
    for (int m = 1; m <= 10; ++m) {
        const QDate algus(2026, m, 1);
        exec(tr,
             QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI, "
                            "P_PER_LOPETATUD) SELECT :ID, :A, :L, :N, 0 FROM RDB$DATABASE WHERE NOT EXISTS "
                            "(SELECT 1 FROM PALGA_PERIOODID WHERE P_PER_ALGUS = :A)"),
             {{QStringLiteral("ID"), 46300 + m},
              {QStringLiteral("A"), algus},
              {QStringLiteral("L"), algus.addMonths(1).addDays(-1)},
              {QStringLiteral("N"), QStringLiteral("Bench %1").arg(m)}});
    }
    // Each month's card and order in the month's period.
    exec(
        tr,
        QStringLiteral(
            "EXECUTE BLOCK (N INTEGER = :N, F INTEGER = :F) AS DECLARE I INTEGER = 0; DECLARE ID INTEGER; "
            "DECLARE M INTEGER; DECLARE P INTEGER; DECLARE H INTEGER; DECLARE A DATE; BEGIN WHILE (I < N) DO "
            "BEGIN ID = F + I; "
            "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EESNIMI, PERENIMI, ISIKUKOOD, SYNNIAEG, "
            "RIIGI_KOOD, TOOSUHE_ALATES, MUUDAT_JOUST_ALATES, ON_RESIDENT, MADE_BY) VALUES (:ID, 1, 0, "
            "'Isik', 'Nr ' || :I, '4' || LPAD(:I, 10, '0'), DATE '1980-01-01', 'EE', DATEADD(MOD(:I, 90) "
            "DAY TO DATE '2025-01-01'), '2025-01-01', 1, 'BENCH'); "
            "EXECUTE PROCEDURE ISIKU_KAART_POHI_SYNC (:ID, 1); "
            "INSERT INTO ISIKU_POHIPUHKUS (I_K_ID, IPP_ALATES_KUUP, POHIPUHKUS_PAEVI) VALUES (:ID, "
            "'2025-01-01', 28); "
            "M = 1; WHILE (M <= 12) DO BEGIN "
            "H = (ID * 12 + M) * 2; A = DATEADD(M - 1 MONTH TO DATE '2026-01-01'); "
            "SELECT P_PER_ID FROM PALGA_PERIOODID WHERE P_PER_ALGUS = :A INTO :P; "
            "INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON, STATE, "
            "KINNITATUD, MAKSTA_KUUP) VALUES (:H, :H, :P, :ID, 1, 0, DATEADD(27 DAY TO :A), DATEADD(9 DAY "
            "TO :A)); "
            "INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, "
            "VAL_KOOD, ARVESTATUD_VAL) VALUES (3 * :H, :H, 'PALK', 'EUR', 1500 + MOD(:I, 7) * 50 + :M); "
            "IF (MOD(:I, 2) = 0) THEN INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, "
            "TOOTASU_LIIGID_KOOD, OBJKL_KOOD, VAL_KOOD, ARVESTATUD_VAL) VALUES (3 * :H + 1, :H, 'TKTASU', "
            "'TARTU', 'EUR', 100 + MOD(:I, 5) * 10.33); "
            "IF (M = 12 AND MOD(:I, 3) = 0) THEN INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, "
            "PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, TOOTASU_LIIK_ALUS, VAL_KOOD, ARVESTATUD_VAL) VALUES "
            "(3 * :H + 2, :H, IIF(MOD(:I, 7) = 0, 'PKOMP', 'PUHK'), 'PALK', 'EUR', 321.45); "
            "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
            "MAKSE_KUUP, VAL_KOOD, STATE, KINNITATUD) VALUES (:H, :H, :P, :ID, DATEADD(14 DAY TO :A), 'EUR', "
            "0, DATEADD(14 DAY TO :A)); "
            "INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_KOOD, "
            "SUM_VAL, PALGA_AK_NR) VALUES (2 * :H, :H, 'PALK', 1200 + MOD(:I, 7) * 40, :H); "
            "IF (M = 12 AND MOD(:I, 4) = 1) THEN INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, "
            "PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_KOOD, TOOTASU_LIIK_ALUS, SUM_VAL) VALUES (2 * :H + 1, :H, "
            "IIF(MOD(:I, 5) = 0, 'PKOMP', 'PUHK'), 'PALK', 250.5); "
            "M = M + 1; END I = I + 1; END END"),
        {{QStringLiteral("N"), persons}, {QStringLiteral("F"), kFirstId}});
    // The block above derives its ids from H = (ID * 12 + M) * 2, which never repeats: person
    // 20000 has 480024 in December and person 20001 starts with 480026 in January. Card rows take
    // 3 * H to 3 * H + 2 and order rows 2 * H and 2 * H + 1, so those do not meet either. The
    // commit makes the rows visible to the transactions that follow.
    tr.commit();
    // The selectivity the optimizer reads was taken on the demo's few rows:
    // with it the paid orders of a person are read by scanning every order
    // row of the company.
    zq::db::Transaction stats(db);
    stats.start();
    // Names are read to the end first, so that the statements below do not run with this query
    // still open on the system table.
    std::vector<QString> indeksid;
    {
        zq::db::Query q(
            stats,
            QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN "
                           "('PALGAORDERI_HEAD', 'PALGAORDERI_READ', 'PALGA_AK_HEAD', 'PALGA_AK_KOOND', "
                           "'ISIKU_KAARDID', 'ISIKUTE_POHI', 'ISIKU_POHIPUHKUS', 'PUHK_TASU_ERALD', "
                           "'PUHK_TASU_ERALD_R')"));
        q.open();
        while (q.next())
            indeksid.push_back(q.value(0).toString());
    }
    // An index name cannot be a parameter and is joined into the statement text, so names that
    // would need quoting are passed over.
    for (const QString& indeks : indeksid)
        if (zq::db::isPlainIdentifier(indeks))
            zq::db::Query(stats, QStringLiteral("SET STATISTICS INDEX ") + indeks).execute();
    // Committed before the program or the peer prepares anything, so both have their statements
    // planned with the fresh statistics.
    stats.commit();
}

// The same period constants the peer uses, so both sides compute the same month.
zq::payroll::TPalgaPerArvutParams params() {
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = kPeriod;
    p.PerAlgus = kAlgus;
    p.PerLopp = kLopp;
    return p;
}

// Every provision row of the period as text, by person and row.
std::vector<QString> provisions(zq::ledger::TdmZQMainData& dm) {
    // A new transaction for each reading, started after the side under test has committed, so it
    // sees that side's rows.
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    // The LEFT JOIN keeps a provision that has no detail rows, so a head missing on one side shows
    // up as a difference too.
    zq::db::Query q(
        tr, QStringLiteral("SELECT E.I_K_ID, E.PUHK_KOMP_PAEVI, E.PUHK_KOMP_SUMMA, R.TOOTASU_LIIGID_KOOD, "
                           "R.OBJKL_KOOD, R.PUHK_KOMP_SUMMA, R.PUHK_TASU_MAKSTUD, R.PUHK_KOMP_MAKSTUD, "
                           "R.PUHK_TASU_ARVEST, R.PUHK_KOMP_ARVEST FROM PUHK_TASU_ERALD E LEFT JOIN "
                           "PUHK_TASU_ERALD_R R ON R.PUHK_TASU_ERALD_ID = E.PUHK_TASU_ERALD_ID WHERE "
                           "E.P_PER_ID = :P ORDER BY 1, 4, 5"));
    q.setParam(QStringLiteral("P"), kPeriod);
    q.open();
    std::vector<QString> out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i) {
            // Amounts are brought to two decimals, so 12.5 and 12.50 compare equal; integers such
            // as the person id stay as they are, and text loses its padding.
            const auto d = zq::Decimal::fromVariant(q.value(i));
            row << (d && q.value(i).typeId() != QMetaType::Int ? d->rescaled(2).toString()
                                                               : q.value(i).toString().trimmed());
        }
        out.push_back(row.join(u'|'));
    }
    q.close();
    tr.commit();
    return out;
}

// --- the peer ---------------------------------------------------------------
//
// The run's reads, each prepared once, and its arithmetic for the persons
// generated here: no opening balance, no vacations taken, one basic vacation
// length, cards inside the run's period and amounts in the national
// currency. A person outside that ground stops the peer rather than giving a
// different answer.

int paevadeArv(const QDate& lopp, const QDate& algus) {
    // Both ends count: 1 to 31 December is 30 + 1 = 31 days. A missing date or a reversed range
    // gives 0, and callers rely on that for ranges that do not overlap.
    if (!lopp.isValid() || !algus.isValid() || lopp < algus)
        return 0;
    return int(algus.daysTo(lopp)) + 1;
}

// Both days belong to the range; an invalid lopp means that it has no end yet.
struct Vahemik {
    QDate algus, lopp;
};

int peatumisPaevi(const std::vector<Vahemik>& p, const QDate& algus, const QDate& lopp) {
    // Adds up the days of each range that fall between algus and lopp. A range from 20 November to
    // 5 December gives 5 days of December, and one without an end counts up to lopp.
    int n = 0;
    for (const Vahemik& v : p) {
        const QDate l = v.lopp.isValid() ? v.lopp : lopp;
        if (v.algus <= lopp && l >= algus)
            n += paevadeArv(std::min(lopp, l), std::max(algus, v.algus));
    }
    return n;
}

int aluskuud(const std::vector<Vahemik>& p, const QDate& S, const QDate& E) {
    // Counts the months from S to E as the sum of each month's share of days, then decides whether
    // the remainder makes one more. From 16 January 2025 to 31 December 2026 the shares are 16/31
    // + 23 = 23.52; the remainder 0.52 reaches the limit 15/31 = 0.48, so the answer is 24. A
    // start on 20 January leaves 12/31 = 0.39 and the answer is 23.
    double murd = 0, poolSumma = 0;
    int osaKuid = 0;
    for (QDate P = S; P.isValid() && P <= E;) {
        const QDate kuuLopp(P.year(), P.month(), P.daysInMonth());
        const QDate lopp = std::min(kuuLopp, E);
        // Days inside the given ranges do not count, so a fully interrupted month adds nothing and
        // does not become a partial month either.
        const int d = paevadeArv(lopp, P) - peatumisPaevi(p, P, lopp);
        if (d > 0) {
            murd += double(d) / P.daysInMonth();
            if (d < P.daysInMonth()) {
                // Each partial month brings its own limit of 15 days over its length; the
                // remainder is later held against the average of these limits.
                poolSumma += 15.0 / P.daysInMonth();
                ++osaKuid;
            }
        }
        // The next step starts on the first of a month, so only the first month can begin in the
        // middle.
        P = kuuLopp.addDays(1);
    }
    int kuud = int(std::floor(murd));
    const double jaak = murd - kuud;
    // osaKuid is tested before the division, and without a partial month there is no remainder to
    // round up.
    if (murd > 0 && jaak > 0 && osaKuid > 0 && jaak >= poolSumma / osaKuid)
        ++kuud;
    return kuud;
}

// Goes through Decimal where the value converts to one, and falls back to Qt's own conversion,
// which gives 0 for null.
double dbl(const QVariant& v) {
    const auto d = zq::Decimal::fromVariant(v);
    return d ? d->toDouble() : v.toDouble();
}

// Amounts and day counts go to the procedure as decimals with two places, not as binary doubles.
QVariant sentides(double v) {
    return QVariant::fromValue(zq::Decimal::fromDouble(v, 2));
}

// A blank code is passed as NULL, as the reads turn a NULL code into an empty string.
QVariant tekstVoiNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Holds the peer's statements for one transaction. They are made once in the constructor and
// reused for every person, so a method has to set all parameters of a query and close it before
// its next use.
struct Peer {
    explicit Peer(zq::db::Transaction& t)
        : tr(t)
        , isikud(tr,
                 QStringLiteral("SELECT P.I_K_ID, K.TOOSUHE_ALATES, K.TOOSUHTE_LOPP, A.ALGSALDO_KUUP FROM "
                                "ISIKUTE_POHI P LEFT JOIN ISIKU_KAARDID K ON K.I_K_ID = P.I_K_ID AND "
                                "K.VERSIOON = P.I_K_VERSIOON LEFT JOIN ISIKU_ALGSALDOD A ON A.I_K_ID = "
                                "P.I_K_ID WHERE K.TOOSUHE_ALATES <= :PER_LOPP AND (K.TOOSUHTE_LOPP IS "
                                "NULL OR K.TOOSUHTE_LOPP >= :PER_ALGUS) ORDER BY P.I_K_ID"))
        , kinnitamataKaardid(tr, QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = :P AND "
                                                "STATE = 0 AND KINNITATUD IS NULL"))
        , kinnitamataOrderid(tr, QStringLiteral("SELECT COUNT(*) FROM PALGAORDERI_HEAD WHERE STATE = 0 AND "
                                                "KINNITATUD IS NULL AND MAKSE_KUUP BETWEEN :A AND :L"))
        , katkestused(tr, QStringLiteral("SELECT P.TL_PEAT_ALGUS, P.TL_PEAT_LOPP FROM TL_PEATUMISED P JOIN "
                                         "TL_PEATUMISE_LIIGID L ON L.TL_PEAT_LIIK_KOOD = P.TL_PEAT_LIIK_KOOD "
                                         "WHERE P.I_K_ID = :I AND L.PEATAB_PUHKUSE > 0"))
        , puhkused(tr, QStringLiteral("SELECT T.TEG_PUHKUS_ID FROM TEGELIK_PUHKUS T WHERE T.I_K_ID = :I AND "
                                      "T.TP_ALGUS <= :E"))
        , pohipuhkus(tr,
                     QStringLiteral("SELECT IPP_ALATES_KUUP, POHIPUHKUS_PAEVI FROM ISIKU_POHIPUHKUS WHERE "
                                    "I_K_ID = :I AND IPP_ALATES_KUUP <= :E ORDER BY IPP_ALATES_KUUP"))
        , mitteKogub(tr, QStringLiteral("SELECT P.TL_PEAT_ALGUS, P.TL_PEAT_LOPP FROM TL_PEATUMISED P JOIN "
                                        "TL_PEATUMISE_LIIGID L ON L.TL_PEAT_LIIK_KOOD = P.TL_PEAT_LIIK_KOOD "
                                        "WHERE P.I_K_ID = :I AND L.KOGUB_PUHKUST = 0"))
        , vtpKorr(tr,
                  QStringLiteral(
                      "SELECT SUM(VTP_KORR_PAEVI) FROM VTP_KORR WHERE I_K_ID = :I AND VTP_KORR_KUUP <= :E"))
        , graafik(tr, QStringLiteral("SELECT G.P_G_ALGUS, G.P_G_LOPP FROM PUHKUSE_GRAAFIK G WHERE "
                                     "G.I_K_ID = :I"))
        , alus(tr,
               QStringLiteral(
                   "SELECT K.VAL_KOOD, PS.SISALDUB_PUHKUSES, S.POTENTSIAALNE, COALESCE(H.P_PER_ALGUS_ERI, "
                   "P.P_PER_ALGUS), COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP), K.TOOTASU_LIIGID_KOOD, "
                   "K.OBJKL_KOOD, K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, K.PROJEKT_ID, K.LEPING_ID, "
                   "SUM(K.ARVESTATUD_VAL) FROM PALGA_AK_KOOND K JOIN PALGA_AK_HEAD H ON "
                   "H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID LEFT JOIN PALGA_PERIOODID P ON P.P_PER_ID = "
                   "H.P_PER_ID LEFT JOIN TOOTASU_LIIGID_SISE S ON S.TOOTASU_LIIGID_KOOD = "
                   "K.TOOTASU_LIIGID_KOOD LEFT JOIN TOOTASU_LIIGID_PSEAD PS ON "
                   "PS.TOOTASU_LIIGID_PSEAD_KOOD = S.TOOTASU_LIIGID_PSEAD_KOOD WHERE H.STATE = 0 AND "
                   "H.KINNITATUD IS NOT NULL AND H.I_K_ID = :I AND COALESCE(H.P_PER_ALGUS_ERI, "
                   "P.P_PER_ALGUS) <= :LOPP AND COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) >= :ALGUS AND "
                   "(PS.SISALDUB_PUHKUSES > 0 OR PS.SISALDUB_KESKMISES > 0) GROUP BY 1, 2, 3, 4, 5, 6, "
                   "7, 8, 9, 10, 11"))
        , pyhad(tr, QStringLiteral("SELECT KUUPAEV FROM PYHAD WHERE RIIGI_KOOD = 'EE' AND KUUPAEV BETWEEN :A "
                                   "AND :L"))
        , valjaarvatud(tr,
                       QStringLiteral("SELECT P.TL_PEAT_ALGUS, P.TL_PEAT_LOPP FROM TL_PEATUMISED P JOIN "
                                      "TL_PEATUMISE_LIIGID L ON L.TL_PEAT_LIIK_KOOD = P.TL_PEAT_LIIK_KOOD "
                                      "WHERE P.I_K_ID = :I AND L.LAHEB_PUHKUSEARVESTUSSE = 0"))
        , makstud(tr,
                  QStringLiteral(
                      "SELECT R.TOOTASU_LIIK_ALUS, H.VAL_KOOD, R.OBJKL_KOOD, R.OBJKL_KOOD_2, R.OBJKL_KOOD_3, "
                      "R.PROJEKT_ID, R.LEPING_ID, SUM(R.SUM_VAL), (SELECT COUNT(*) FROM TOOTASU_LIIGID_SISE "
                      "S1 WHERE S1.PUHKUSE_TASULIIK = R.TOOTASU_LIIGID_KOOD), (SELECT COUNT(*) FROM "
                      "TOOTASU_LIIGID_SISE S2 WHERE S2.PUHKUSEKOMP_TASULIIK = R.TOOTASU_LIIGID_KOOD) FROM "
                      "PALGAORDERI_READ R JOIN PALGAORDERI_HEAD H ON H.PALGAORDERI_HEAD_ID = "
                      "R.PALGAORDERI_HEAD_ID WHERE H.I_K_ID = :I AND H.STATE = 0 AND H.KINNITATUD IS NOT "
                      "NULL AND H.MAKSE_KUUP BETWEEN :ALGUS AND :LOPP AND R.TOOTASU_LIIK_ALUS IS NOT NULL "
                      "GROUP BY R.TOOTASU_LIIK_ALUS, R.TOOTASU_LIIGID_KOOD, H.VAL_KOOD, H.MAKSE_KUUP, "
                      "R.OBJKL_KOOD, R.OBJKL_KOOD_2, R.OBJKL_KOOD_3, R.PROJEKT_ID, R.LEPING_ID"))
        , arvestatud(tr,
                     QStringLiteral(
                         "SELECT K.TOOTASU_LIIK_ALUS, K.VAL_KOOD, COALESCE(H.P_PER_ALGUS_ERI, "
                         "P.P_PER_ALGUS), COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP), K.OBJKL_KOOD, "
                         "K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, K.PROJEKT_ID, K.LEPING_ID, SUM(K.ARVESTATUD_VAL), "
                         "(SELECT COUNT(*) FROM TOOTASU_LIIGID_SISE S1 WHERE S1.PUHKUSE_TASULIIK = "
                         "K.TOOTASU_LIIGID_KOOD), (SELECT COUNT(*) FROM TOOTASU_LIIGID_SISE S2 WHERE "
                         "S2.PUHKUSEKOMP_TASULIIK = K.TOOTASU_LIIGID_KOOD) FROM PALGA_AK_KOOND K JOIN "
                         "PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID JOIN PALGA_PERIOODID P "
                         "ON P.P_PER_ID = H.P_PER_ID WHERE H.I_K_ID = :I AND H.STATE = 0 AND H.KINNITATUD "
                         "IS NOT NULL AND COALESCE(H.P_PER_ALGUS_ERI, P.P_PER_ALGUS) <= :LOPP AND "
                         "COALESCE(H.P_PER_LOPP_ERI, P.P_PER_LOPP) >= :ALGUS AND K.TOOTASU_LIIK_ALUS IS NOT "
                         "NULL GROUP BY K.TOOTASU_LIIK_ALUS, K.TOOTASU_LIIGID_KOOD, K.VAL_KOOD, 3, 4, "
                         "K.OBJKL_KOOD, K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, K.PROJEKT_ID, K.LEPING_ID"))
        , insUpd(tr,
                 QStringLiteral(
                     "SELECT PUHK_TASU_ERALD_ID FROM PUHK_TASU_ERALD_INS_UPD(:I_K_ID, :P_PER_ID, :VAL_KOOD, "
                     ":PUHK_KOMP_PAEVI, :TOOTASU_LIIGID_KOOD, :KUSTUTA_VANAD_READ,:PUHK_KOMP_SUMMA, "
                     ":PUHK_TASU_MAKSTUD, :PUHK_KOMP_MAKSTUD, :PUHK_TASU_ARVEST, :PUHK_KOMP_ARVEST, "
                     ":OBJKL_KOOD, :PROJEKT_ID, :LEPING_ID, :OBJKL_KOOD_2, :OBJKL_KOOD_3)")) {}

    // One call of the procedure: the dimensions, the flag and the five
    // amounts (zero where not given).
    struct Kutse {
        // The codes and ids say which provision row the amounts belong to. summad follows the
        // order of the names in kutsu(): 0 is the base amount, 1 and 2 are paid vacation pay and
        // compensation, 3 and 4 the same two as calculated.
        QString tasuLiik, objKl, objKl2, objKl3;
        int projektId = 0, lepingId = 0;
        bool kustuta = false;
        double summad[5] = {0, 0, 0, 0, 0};
        bool tasuLiigiga = true;
    };
    void kutsu(int iKId, int VMK, const Kutse& k) {
        // Position i here names summad[i]; the two lists must keep the same order.
        static const char* const nimed[] = {"PUHK_KOMP_SUMMA", "PUHK_TASU_MAKSTUD", "PUHK_KOMP_MAKSTUD",
                                            "PUHK_TASU_ARVEST", "PUHK_KOMP_ARVEST"};
        insUpd.setParam(QStringLiteral("I_K_ID"), iKId);
        insUpd.setParam(QStringLiteral("P_PER_ID"), kPeriod);
        insUpd.setParam(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        insUpd.setParam(QStringLiteral("PUHK_KOMP_PAEVI"), sentides(VMK));
        // tasuLiigiga is false just for the call of a person without base rows; the type is then
        // NULL whatever tasuLiik holds.
        insUpd.setParam(QStringLiteral("TOOTASU_LIIGID_KOOD"),
                        k.tasuLiigiga ? tekstVoiNull(k.tasuLiik) : QVariant());
        insUpd.setParam(QStringLiteral("OBJKL_KOOD"), tekstVoiNull(k.objKl));
        insUpd.setParam(QStringLiteral("OBJKL_KOOD_2"), tekstVoiNull(k.objKl2));
        insUpd.setParam(QStringLiteral("OBJKL_KOOD_3"), tekstVoiNull(k.objKl3));
        // A NULL id was read as 0 by toInt(), and here it becomes NULL again.
        insUpd.setParam(QStringLiteral("PROJEKT_ID"), k.projektId > 0 ? QVariant(k.projektId) : QVariant());
        insUpd.setParam(QStringLiteral("LEPING_ID"), k.lepingId > 0 ? QVariant(k.lepingId) : QVariant());
        insUpd.setParam(QStringLiteral("KUSTUTA_VANAD_READ"), k.kustuta ? 1 : 0);
        // All five are set on each call, zeros included, because the prepared statement is shared
        // and would otherwise keep the amounts of the call before.
        for (int i = 0; i < 5; ++i)
            insUpd.setParam(QString::fromLatin1(nimed[i]),
                            i == 0 ? QVariant::fromValue(zq::Decimal::fromDouble(k.summad[0], 2))
                                   : sentides(k.summad[i]));
        // The procedure is called through a SELECT, and Firebird runs such a procedure as its rows
        // are fetched, so next() is needed although the returned id is not used.
        insUpd.open();
        insUpd.next();
        insUpd.close();
    }

    static std::vector<Vahemik> vahemikud(zq::db::Query& q, int iKId) {
        q.setParam(QStringLiteral("I"), iKId);
        q.open();
        std::vector<Vahemik> out;
        while (q.next())
            out.push_back({q.value(0).toDate(), q.value(1).toDate()});
        q.close();
        return out;
    }

    // Always throws, so code after a call to it can rely on the condition that was tested.
    static void ei(const char* mis, int iKId) {
        throw EZQError(
            QStringLiteral("the peer does not model %1 (person %2)").arg(QString::fromLatin1(mis)).arg(iKId));
    }

    // Computes one person, S being the start of the employment. The reads and procedure calls keep
    // a fixed order, since the peer stands for the same work done in the same sequence.
    void isik(int iKId, const QDate& S) {
        const QDate E = kLopp;
        // The ranges are not used: with no vacations taken there is nothing to interrupt. The read
        // stays because its cost belongs to the work being compared.
        vahemikud(katkestused, iKId);
        puhkused.setParam(QStringLiteral("I"), iKId);
        puhkused.setParam(QStringLiteral("E"), E);
        puhkused.open();
        if (puhkused.next())
            ei("vacations taken", iKId);
        puhkused.close();
        pohipuhkus.setParam(QStringLiteral("I"), iKId);
        pohipuhkus.setParam(QStringLiteral("E"), E);
        pohipuhkus.open();
        // A set, so several rows with the same length still count as one; none at all or two
        // different lengths stop the peer.
        std::set<int> pikkused;
        while (pohipuhkus.next())
            pikkused.insert(pohipuhkus.value(1).toInt());
        pohipuhkus.close();
        if (pikkused.size() != 1)
            ei("varying or missing basic vacations", iKId);
        const int L = *pikkused.begin();
        const std::vector<Vahemik> mk = vahemikud(mitteKogub, iKId);
        vtpKorr.setParam(QStringLiteral("I"), iKId);
        vtpKorr.setParam(QStringLiteral("E"), E);
        vtpKorr.execute();
        // SUM returns one row even when nothing matches, with NULL in it, and that becomes 0.
        const double korr = zq::Decimal::fromVariant(vtpKorr.value(0)).value_or(zq::Decimal(0, 2)).toDouble();
        vtpKorr.close();
        graafik.setParam(QStringLiteral("I"), iKId);
        graafik.open();
        // Rows are fetched and dropped: the read is part of the measured work, but the peer's
        // result does not depend on it.
        while (graafik.next()) {
        }
        graafik.close();
        const int kuud = aluskuud(mk, S, E);
        // Earned days plus corrections, with nothing to subtract since no vacations were taken. 24
        // months of a 28-day vacation give 24 * 28 / 12 = 56; 23 months give 53.67 before
        // rounding.
        const int VMK = int(zq::util::Round1((kuud > 0 ? kuud * L / 12.0 : 0.0) + korr));

        // The six whole months before the month after E, from the start of
        // the employment at the earliest.
        const QDate Eb = E.addDays(1);
        // G is the last day before the month of E + 1, and H the first day five months before G's
        // month. For E = 2026-12-31 that is 2026-12-31 and 2026-07-01, so the period's own month
        // is included.
        const QDate G = QDate(Eb.year(), Eb.month(), 1).addDays(-1);
        QDate H = QDate(G.year(), G.month(), 1).addMonths(-5);
        if (S.isValid() && H < S)
            H = S;
        // The start of H's whole month: card shares are counted from here, while the days in j are
        // counted from H itself.
        const QDate m0(H.year(), H.month(), 1);
        // One base row: the call to be made for it and the pay collected so far from the cards.
        struct AlusTasu {
            Kutse kutse;
            double puhkus = 0;
        };
        std::vector<AlusTasu> alused;
        alus.setParam(QStringLiteral("I"), iKId);
        alus.setParam(QStringLiteral("LOPP"), G);
        alus.setParam(QStringLiteral("ALGUS"), H);
        alus.open();
        while (alus.next()) {
            if (alus.value(0).toString().trimmed() != QLatin1String("EUR"))
                ei("foreign currencies", iKId);
            const QDate a = alus.value(3).toDate(), b = alus.value(4).toDate();
            const int kaardiPaevi = paevadeArv(b, a);
            // The share of the card's days inside the six months. A card from 16 June to 15 July
            // has 30 days, 15 of them from 1 July on, so half its sum counts; one without valid
            // dates counts 0.
            const double osa =
                kaardiPaevi > 0 ? double(paevadeArv(std::min(b, G), std::max(a, m0))) / kaardiPaevi : 0.0;
            const double summa = dbl(alus.value(11)) * osa;
            // Pay that does not count towards vacations adds 0, but its row still goes through the
            // grouping below, so a call is made for its type all the same.
            const double puhk = (alus.value(1).toInt() >= 1 && alus.value(2).toInt() == 0) ? summa : 0.0;
            Kutse k;
            k.tasuLiik = alus.value(5).toString().trimmed();
            k.objKl = alus.value(6).toString().trimmed();
            k.objKl2 = alus.value(7).toString().trimmed();
            k.objKl3 = alus.value(8).toString().trimmed();
            k.projektId = alus.value(9).toInt();
            k.lepingId = alus.value(10).toInt();
            // Periods are not part of the key, so a person's cards of six months join into one
            // base row per type and dimensions. The list keeps the order of first appearance,
            // which is also the order of the calls. For the first person the PALK cards of July to
            // December are 1507 to 1512, together 9057.
            auto it = std::find_if(alused.begin(), alused.end(), [&](const AlusTasu& x) {
                return x.kutse.tasuLiik == k.tasuLiik && x.kutse.objKl == k.objKl &&
                       x.kutse.objKl2 == k.objKl2 && x.kutse.objKl3 == k.objKl3 &&
                       x.kutse.projektId == k.projektId && x.kutse.lepingId == k.lepingId;
            });
            // insert() returns a valid iterator even if the vector was reallocated, so the line
            // below can use it directly.
            if (it == alused.end())
                it = alused.insert(alused.end(), AlusTasu{k, 0.0});
            it->puhkus += puhk;
        }
        alus.close();
        // Kept as day numbers in a set, so a date listed twice is taken off once.
        std::set<qint64> pyhaPaevad;
        pyhad.setParam(QStringLiteral("A"), H);
        pyhad.setParam(QStringLiteral("L"), G);
        pyhad.open();
        while (pyhad.next())
            pyhaPaevad.insert(pyhad.value(0).toDate().toJulianDay());
        pyhad.close();
        const std::vector<Vahemik> valja = vahemikud(valjaarvatud, iKId);
        int j = 0;
        // j is the divisor of the daily average: the days from H to G that are neither a public
        // holiday nor inside an excluded range. July to December has 184 days before the holidays
        // come off.
        for (QDate d = H; d <= G; d = d.addDays(1)) {
            if (pyhaPaevad.count(d.toJulianDay()))
                continue;
            bool sees = false;
            // A day inside two overlapping ranges is still left out only once.
            for (const Vahemik& v : valja)
                sees = sees || (v.algus <= d && (!v.lopp.isValid() || v.lopp >= d));
            if (!sees)
                ++j;
        }

        // Marks the person's first call, the only one that carries KUSTUTA_VANAD_READ = 1; the
        // later calls for the same person must send 0.
        bool esimene = true;
        for (AlusTasu& a : alused) {
            a.kutse.kustuta = esimene;
            // The sum is taken through Decimal before the multiplication, so the amount is worked
            // out from the decimal value and not from the raw double.
            const double p =
                zq::Decimal::fromVariant(QVariant(a.puhkus)).value_or(zq::Decimal(0, 2)).toDouble();
            // Average pay per day times the unused days. With a sum of 9057, 56 days and, leaving
            // holidays aside, 184 days, it is 9057 * 56 / 184, about 2756.48. Without any
            // countable day the amount is 0 and nothing is divided.
            a.kutse.summad[0] = j == 0 ? 0.0 : zq::util::RoundBank(p * VMK / j);
            kutsu(iKId, VMK, a.kutse);
            esimene = false;
        }
        // Still true when there was no base row. One call is made anyway, so that the person's
        // days and the flag reach the procedure.
        if (esimene) {
            Kutse k;
            k.kustuta = true;
            k.tasuLiigiga = false;
            kutsu(iKId, VMK, k);
        }

        // Gets how many wage types name this one as their vacation pay and how many as their
        // compensation. The answer is 1 for vacation pay, 2 for compensation and 0 for neither;
        // equal counts go to vacation pay, so (1, 1) gives 1 and (1, 2) gives 2.
        const auto liik = [](int tasu, int komp) {
            return tasu >= 1 && tasu >= komp ? 1 : (komp >= 1 ? 2 : 0);
        };
        // Reads five neighbouring columns starting at i. Both SELECTs must list them in this
        // order; they start at column 2 in makstud and at 4 in arvestatud.
        const auto moodud = [](zq::db::Query& q, int i, Kutse& k) {
            k.objKl = q.value(i).toString().trimmed();
            k.objKl2 = q.value(i + 1).toString().trimmed();
            k.objKl3 = q.value(i + 2).toString().trimmed();
            k.projektId = q.value(i + 3).toInt();
            k.lepingId = q.value(i + 4).toInt();
        };
        // Calls are collected while the cursor is open and made after it is closed, so the
        // procedure does not run in the middle of the read.
        std::vector<Kutse> kutsed;
        makstud.setParam(QStringLiteral("I"), iKId);
        makstud.setParam(QStringLiteral("ALGUS"), kAlgus);
        makstud.setParam(QStringLiteral("LOPP"), kLopp);
        makstud.open();
        while (makstud.next()) {
            const int l = liik(makstud.value(8).toInt(), makstud.value(9).toInt());
            if (l == 0)
                continue;
            if (makstud.value(1).toString().trimmed() != QLatin1String("EUR"))
                ei("foreign currencies", iKId);
            Kutse k;
            // The type the vacation pay was derived from, not the vacation type itself, so the
            // amount lands with the base row of the same type and dimensions.
            k.tasuLiik = makstud.value(0).toString().trimmed();
            moodud(makstud, 2, k);
            // l is 1 or 2 here, which selects PUHK_TASU_MAKSTUD or PUHK_KOMP_MAKSTUD.
            k.summad[l] = dbl(makstud.value(7));
            kutsed.push_back(k);
        }
        makstud.close();
        for (const Kutse& k : kutsed)
            kutsu(iKId, VMK, k);
        // The paid amounts have been sent; without this they would go out a second time with the
        // calculated ones.
        kutsed.clear();
        arvestatud.setParam(QStringLiteral("I"), iKId);
        arvestatud.setParam(QStringLiteral("ALGUS"), kAlgus);
        arvestatud.setParam(QStringLiteral("LOPP"), kLopp);
        arvestatud.open();
        while (arvestatud.next()) {
            const int l = liik(arvestatud.value(10).toInt(), arvestatud.value(11).toInt());
            if (l == 0)
                continue;
            // The card's sum is taken whole below, with no share of days, which is right only when
            // the card lies entirely inside the period.
            if (arvestatud.value(2).toDate() < kAlgus || arvestatud.value(3).toDate() > kLopp)
                ei("cards reaching outside the period", iKId);
            if (arvestatud.value(1).toString().trimmed() != QLatin1String("EUR"))
                ei("foreign currencies", iKId);
            Kutse k;
            k.tasuLiik = arvestatud.value(0).toString().trimmed();
            moodud(arvestatud, 4, k);
            // Moves the same kinds to places 3 and 4, the calculated amounts: a compensation (l =
            // 2) goes to PUHK_KOMP_ARVEST.
            k.summad[l + 2] = dbl(arvestatud.value(9));
            kutsed.push_back(k);
        }
        arvestatud.close();
        for (const Kutse& k : kutsed)
            kutsu(iKId, VMK, k);
    }

    void run() {
        // Runs a counting query, which returns exactly one row, and closes it so that it can be
        // run again.
        const auto arv = [](zq::db::Query& q) {
            q.execute();
            const int n = q.value(0).toInt();
            q.close();
            return n;
        };
        kinnitamataKaardid.setParam(QStringLiteral("P"), kPeriod);
        kinnitamataOrderid.setParam(QStringLiteral("A"), kAlgus);
        kinnitamataOrderid.setParam(QStringLiteral("L"), kLopp);
        // Stops before anything is written. When all is confirmed the first count is 0, so the
        // second query runs as well and both reads are in the measured time.
        if (arv(kinnitamataKaardid) > 0 || arv(kinnitamataOrderid) > 0)
            throw EZQError(QStringLiteral("the peer finds unconfirmed cards or orders"));
        isikud.setParam(QStringLiteral("PER_LOPP"), kLopp);
        isikud.setParam(QStringLiteral("PER_ALGUS"), kAlgus);
        isikud.open();
        // The persons are listed in full and the cursor is closed before the first one is
        // computed; the query's ORDER BY fixes the order of the work.
        std::vector<std::pair<int, QDate>> koik;
        while (isikud.next()) {
            // The joined column is NULL when the person has no opening balance row; any date there
            // would change the earned days, so the peer stops.
            if (!isikud.value(3).isNull())
                ei("opening balances", isikud.value(0).toInt());
            koik.emplace_back(isikud.value(0).toInt(), isikud.value(1).toDate());
        }
        isikud.close();
        for (const auto& [iKId, S] : koik)
            isik(iKId, S);
    }

    // Members are constructed in the order they are declared. Each query is built on the
    // transaction, so a Peer must not outlive it.
    zq::db::Transaction& tr;
    zq::db::Query isikud, kinnitamataKaardid, kinnitamataOrderid, katkestused, puhkused, pohipuhkus,
        mitteKogub, vtpKorr, graafik, alus, pyhad, valjaarvatud, makstud, arvestatud, insUpd;
};

double runPeer(zq::ledger::TdmZQMainData& dm) {
    // The clock covers starting the transaction, preparing all the statements and the commit, not
    // just the calculation.
    const double c0 = zq::bench::cpuSeconds();
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    {
        // The inner block destroys the peer and its queries before the transaction they belong to
        // is committed.
        Peer peer(tr);
        peer.run();
    }
    tr.commit();
    return zq::bench::cpuSeconds() - c0;
}

double runOurs(zq::payroll::TdmTooPalkFirma& palk) {
    const double c0 = zq::bench::cpuSeconds();
    // A run that reports no result must not be timed as a fast one, so false ends the benchmark.
    if (!palk.Eraldised().ArvutaPuhkusetasuEraldised(params()))
        throw EZQError(QStringLiteral("the provisions run computed nothing"));
    // Commits inside the measured time, as the peer does, and lets provisions() and the other side
    // see the rows.
    palk.GetTransaction().commit();
    return zq::bench::cpuSeconds() - c0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    auto dir = zq::bench::makeRunFolder(QDir::currentPath(), "bench-vacation-provisions");
    if (!dir)
        return 2;
    try {
        const QString folder = dir->filePath(QStringLiteral("company"));
        // Set before the main data module is created and logs in, so that the program works with
        // the settings of the generated company.
        qputenv("ZQ_INI", QFile::encodeName(zq::bench::makeDemoCompany(folder)));
        const QString company = folder + QStringLiteral("/data/demo.fdb");
        // Has to be finished before the login below: it changes the data and the index statistics
        // through a connection of its own.
        generate(company, persons);
        std::printf("bench_vacation_provisions: %d persons with a year of cards and orders, %d rounds\n",
                    persons, rounds);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Payroll);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::payroll::TdmTooPalkFirma palk(dm);
        // The run's error list, kept instead of shown.
        struct TVead final : zq::payroll::TTekstiNaitaja {
            // Holds the last text shown; each call replaces the one before. An empty string means
            // that the run reported nothing.
            QString tekst;
            void naitaTeksti(const QString& t) override { tekst = t; }
        } veaTekst;
        // Declared after palk and veaTekst, so it is destroyed before both of the objects it
        // refers to.
        const zq::payroll::TTooPalkFirmaLaen<zq::payroll::TTekstiNaitaja> laen(palk, veaTekst);
        QString& vead = veaTekst.tekst;

        const auto kontrolli = [&](const std::vector<QString>& meie, const std::vector<QString>& teine) {
            if (meie != teine) {
                // Finds the first row that differs. If one list is just longer, i stops at the end
                // of the shorter one and the missing side is printed as empty.
                size_t i = 0;
                while (i < meie.size() && i < teine.size() && meie[i] == teine[i])
                    ++i;
                throw EZQError(
                    QStringLiteral("the two sides disagree at row %1: %2 / %3")
                        .arg(i)
                        .arg(i < meie.size() ? meie[i] : QString(), i < teine.size() ? teine[i] : QString()));
            }
        };
        {
            // An untimed round for both sides. It also leaves the period's provisions in the
            // tables, so in the counted rounds each side meets rows written earlier, whichever
            // goes first.
            const double o = runOurs(palk);
            const std::vector<QString> meie = provisions(dm);
            const double p = runPeer(dm);
            kontrolli(meie, provisions(dm));
            // The two sides could agree although the module had put persons on its error list, so
            // the list must be empty as well.
            if (!vead.isEmpty())
                throw EZQError(QStringLiteral("the run reported errors: ") + vead.left(300));
            std::printf("  warm-up: run %.3f s, peer %.3f s, %zu provision rows\n", o, p, meie.size());
        }
        std::vector<double> ratios;
        for (int i = 0; i < rounds; ++i) {
            double o = 0, p = 0;
            std::vector<QString> meie, teine;
            // The sides take turns at going first, so that neither always finds the database pages
            // warmed by the other.
            if (i % 2 == 0) {
                o = runOurs(palk);
                meie = provisions(dm);
                p = runPeer(dm);
                teine = provisions(dm);
            } else {
                p = runPeer(dm);
                teine = provisions(dm);
                o = runOurs(palk);
                meie = provisions(dm);
            }
            // Reading back and comparing lie outside both clocks, so they do not affect the ratio.
            kontrolli(meie, teine);
            ratios.push_back(o / p);
            std::printf("  round %d: run %.3f s, peer %.3f s, ratio %.2f\n", i + 1, o, p, o / p);
        }
        const double m = zq::bench::median(ratios);
        // Missing the goal changes only the printed word; the exit code stays 0.
        std::printf("bench_vacation_provisions: median ratio %.2f (goal <= %.1f) %s\n", m, kGoal,
                    m <= kGoal ? "ok" : "ABOVE GOAL");
        return 0;
    } catch (const std::exception& e) {
        // Reached for a disagreement between the sides, a case the peer does not model and
        // database errors alike; the exit code is then 1, while 2 means that the folder could not
        // be made.
        std::fprintf(stderr, "bench_vacation_provisions: %s\n", e.what());
        return 1;
    }
}
