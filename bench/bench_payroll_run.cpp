// The period calculation run (TdmTooPalkFirma::ArvutaPerioodiKaardid) over
// generated persons against a peer doing the same work with nothing in
// between: the same inputs read in set form inside its clock, the same
// formulas as plain C++, and the same card heads, rows and totals written
// into the same tables through prepared inserts, committed a hundred cards
// at a time as the run commits them.
//
//   bench_payroll_run [persons] [rounds]     (default 10,000 and 3; quick: 1,000 and 3)
//
// Every person has the same package of ten formulas: payroll constants, tax
// rates of the central register, person attributes (age, funded pension,
// residence), the working-time hours of the period, conditions and the
// cent rounding. Both sides run in this process on the demo company with
// forced writes off, each from a period without cards; after a warm-up of
// both, the rounds alternate which side goes first. After each side its
// cards are read back, and both must agree per person: heads, rows to the
// cent, totals per currency and per pay type. Ratios are our processor time
// over the peer's: lower is better; the goal is at most 1.5. The run's
// recomputation of its own valid cards in place is timed once at the end.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

using zq::util::EZQError;

namespace {

// Ids of the generated persons run upward from here. clearCards and snapshot take only cards with
// I_K_ID at or above this value, so cards of lower ids are neither deleted nor compared.
constexpr int kFirstId = 10000;
// generate writes the package and its assignments under this id, and the peer loads the formulas
// of this package alone.
constexpr int kPackage = 100;
// The working-time insert in generate carries the same 2 as a literal. If only one of them
// changes, the peer's left join finds no hours and reads each as zero.
constexpr int kPeriod = 2;
// The goal decides only the word in the last line printed. Missing it doesn't change the exit
// code.
constexpr double kGoal = 1.5;
// The peer takes constants and tax rates as valid on this day, and the two dates together bound
// the overlap tests for employment and packages.
const QDate kAlgus(2026, 12, 1);
const QDate kLopp(2026, 12, 31);
const QDate kMaksta(2027, 1, 10);

// Gross pay of the hours, before the age supplement.
const QString kG = QStringLiteral("((TOOAEG_KOKKU_TA_TUNDE + TOOAEG_KOKKU_TA_YLE_TUNDE * 1,5 + "
                                  "TOOAEG_KOKKU_TA_OHTU_TUNDE * 0,2 + TOOAEG_KOKKU_TA_OO_TUNDE * 0,5) * "
                                  "PALGA_MAAR_B_TUNNITASU)");

// One row of PALGA_VALEMID. Several formulas may share a pay type, and an empty condition is
// stored as NULL, which marks a formula without a condition.
struct Formula {
    const char* payType;
    QString formula;
    QString condition;
};

// The order is binding: generate numbers the formulas upward in it, the peer reads them back by
// id, and values[10] in runPeer is indexed the same way. A formula added, moved or changed here
// needs the same change there. The formula texts use a decimal comma (1,5) where the C++ has 1.5.
std::vector<Formula> package() {
    return {
        {"PALK", QStringLiteral("TOOAEG_KOKKU_TA_TUNDE * PALGA_MAAR_B_TUNNITASU"), {}},
        {"YLETUND", QStringLiteral("TOOAEG_KOKKU_TA_YLE_TUNDE * PALGA_MAAR_B_TUNNITASU * 1,5"), {}},
        {"TKTASU", QStringLiteral("TOOAEG_KOKKU_TA_OHTU_TUNDE * PALGA_MAAR_B_TUNNITASU * 0,2"), {}},
        {"TKTASU", QStringLiteral("TOOAEG_KOKKU_TA_OO_TUNDE * PALGA_MAAR_B_TUNNITASU * 0,5"), {}},
        {"PALK", QStringLiteral("PALGA_MAAR_B_STAAZILISA"), QStringLiteral("ISIKU_VANUS_A >= 50")},
        {"LOUNA", QStringLiteral("ROUND1(TOOAEG_KOKKU_TA_TUNDE / 8) * PALGA_MAAR_B_LOUNARAHA"), {}},
        {"TK", QStringLiteral("-") + kG + QStringLiteral(" * MAKSU_MAAR_B_TK_TOOTAJA / 100"), {}},
        {"KP", QStringLiteral("-") + kG + QStringLiteral(" * PALGA_MAAR_KOGUMISPENSION / 100"),
         QStringLiteral("ISIKUL_KOGUM_PENSION = 1")},
        {"TM",
         QStringLiteral("-((") + kG +
             QStringLiteral(
                 " * (1 - MAKSU_MAAR_B_TK_TOOTAJA / 100 - ISIKUL_KOGUM_PENSION * "
                 "PALGA_MAAR_KOGUMISPENSION / 100)) - PALGA_MAAR_TM_MAKSUVABA) * PALGA_MAAR_TM_MAAR / 100"),
         QStringLiteral("ISIK_ON_RESIDENT = 1")},
        {"TM", QStringLiteral("-") + kG + QStringLiteral(" * MAKSU_MAAR_B_TM_MITTERESIDENT / 100"),
         QStringLiteral("ISIK_ON_RESIDENT = 0")},
    };
}

// Runs one statement in the caller's transaction and leaves the commit to the caller. Parameter
// names are given without the colon.
void exec(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
}

// Fills the central register first and then the company, each over its own attachment and
// transaction. Both are committed before main logs in, so the two sides start from the same stored
// data.
void generate(const QString& company, const QString& central, int persons) {
    {
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(central));
        zq::db::Transaction tr(db);
        tr.start();
        // The code is stored without the prefix the formulas use: B_TK_TOOTAJA here is read there
        // as MAKSU_MAAR_B_TK_TOOTAJA. The peer looks it up by the stored code.
        exec(tr, QStringLiteral(
                     "INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                     "VAARTUS) VALUES (GEN_ID(GEN_MAKSU_KONSTANDID_ID, 1), 'B_TK_TOOTAJA', '2026-01-01', "
                     "1.6)"));
        exec(tr,
             QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                            "VAARTUS) VALUES (GEN_ID(GEN_MAKSU_KONSTANDID_ID, 1), 'B_TM_MITTERESIDENT', "
                            "'2026-01-01', 22)"));
        tr.commit();
    }
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
    zq::db::Transaction tr(db);
    tr.start();
    // Only the generated persons are computed.
    exec(tr, QStringLiteral("DELETE FROM ISIKU_PALGAPAKETT"));
    // These three also go by a prefix in the formulas, as PALGA_MAAR_B_TUNNITASU and so on. They
    // are valid from the start of 2026, hence on kAlgus.
    for (const auto& [name, value] : std::vector<std::pair<const char*, double>>{
             {"B_TUNNITASU", 9.85}, {"B_STAAZILISA", 50}, {"B_LOUNARAHA", 3.5}})
        exec(tr,
             QStringLiteral(
                 "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS) VALUES "
                 "(GEN_ID(PALGA_KONST_ID_GEN, 1), :N, '2026-01-01', :V)"),
             {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), value}});
    // The lunch formula below names this pay type, so it is added before the formulas.
    exec(tr,
         QStringLiteral("INSERT INTO TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI) VALUES "
                        "('LOUNA', 'Lõunaraha')"));
    exec(tr,
         QStringLiteral(
             "INSERT INTO PALGA_PAKETID (PALGA_PAKETID_ID, PALGA_PAKETID_NIMI) VALUES (:P, 'Bench')"),
         {{QStringLiteral("P"), kPackage}});
    // Braced lists are evaluated from left to right, so the id takes n before the name raises it:
    // the first formula gets id 1000 and the name "Valem 1", the tenth 1009 and "Valem 10".
    int n = 0;
    for (const Formula& f : package())
        exec(tr,
             QStringLiteral(
                 "INSERT INTO PALGA_VALEMID (PALGA_VALEMID_ID, PALGA_PAKETID_ID, PALGA_VALEMID_NIMI, "
                 "VALEM, TOOTASU_LIIGID_KOOD, VAL_KOOD, KEHTIV_ALATES, VALEMI_RAKEND_TING) VALUES "
                 "(:ID, :P, :NIMI, :V, :T, 'EUR', '2025-01-01', :C)"),
             {{QStringLiteral("ID"), 1000 + n},
              {QStringLiteral("P"), kPackage},
              {QStringLiteral("NIMI"), QStringLiteral("Valem %1").arg(++n)},
              {QStringLiteral("V"), f.formula},
              {QStringLiteral("T"), QString::fromLatin1(f.payType)},
              {QStringLiteral("C"), f.condition.isEmpty() ? QVariant() : QVariant(f.condition)}});
    exec(tr,
         QStringLiteral(
             "EXECUTE BLOCK (N INTEGER = :N, F INTEGER = :F, P INTEGER = :P) AS DECLARE I INTEGER = 0; "
             "DECLARE ID INTEGER; DECLARE IS_ID INTEGER; BEGIN WHILE (I < N) DO BEGIN ID = F + I; "
             "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EESNIMI, PERENIMI, ISIKUKOOD, SYNNIAEG, "
             "RIIGI_KOOD, TOOSUHE_ALATES, MUUDAT_JOUST_ALATES, KOG_PENS_ALATES, ON_RESIDENT, MADE_BY) VALUES "
             "(:ID, 1, 0, 'Isik', 'Nr ' || :I, '3' || LPAD(:I, 10, '0'), DATEADD(MOD(:I * 37, 16000) DAY TO "
             "DATE '1955-01-01'), 'EE', '2020-01-01', '2020-01-01', IIF(MOD(:I, 3) = 0, NULL, DATE "
             "'2010-01-01'), "
             "IIF(MOD(:I, 10) = 0, 0, 1), 'BENCH'); "
             "EXECUTE PROCEDURE ISIKU_KAART_POHI_SYNC (:ID, 1); "
             "INSERT INTO ISIKU_PALGAPAKETT (ISIKU_PALGAPAKETT_ID, I_K_ID, PALGA_PAKETID_ID, KEHTIB_ALATES) "
             "VALUES (:ID, :ID, :P, '2020-01-01'); "
             "SELECT ISIK_ID FROM ISIKUTE_POHI WHERE I_K_ID = :ID INTO :IS_ID; "
             "INSERT INTO TOOAEG_KOKKU (TOOAEG_KOKKU_ID, P_PER_ID, ISIK_ID, TA_TUNDE, TA_YLE_TUNDE, "
             "TA_OHTU_TUNDE, "
             "TA_OO_TUNDE) VALUES (GEN_ID(GEN_TOOAEG_KOKKU_ID, 1), 2, :IS_ID, 160 - MOD(:I, 17), MOD(:I, 5), "
             "MOD(:I, 13), MOD(:I, 7)); I = I + 1; END END"),
         {{QStringLiteral("N"), persons}, {QStringLiteral("F"), kFirstId}, {QStringLiteral("P"), kPackage}});
    tr.commit();
}

// --- the peer ------------------------------------------------------------------
//
// The same work without our layers: the inputs read in set form inside the
// clock, the ten formulas as plain C++, and the same card heads, rows and
// totals written into the same tables (their keys, foreign keys and the
// period-lock trigger included) through prepared inserts, committed a hundred
// cards at a time as the run commits them.

struct Inputs {
    // One person's inputs with everything looked up already, so the card loop reads nothing more
    // from the database.
    int iKId;
    // The hours count 1, 1.5, 0.2 and 0.5 times the hourly rate, in this order.
    double tunde, yle, ohtu, oo;
    // Full years on the payout date, not at the end of the period.
    int vanus;
    bool kogum, resident;
    // The person's own pay day, or the company's where the person has none. Zero makes the card
    // loop throw.
    int maksePaev;
};

// The texts written into each row. They are read once, since every person has the same package.
struct PeerFormula {
    int id;
    QString tasuLiik, valKood, selgitus;
};

// NULL counts as zero. A person without a working-time row comes out of the left join with NULL
// hours and is computed with none.
double num(const QVariant& v) {
    return v.isNull() ? 0 : zq::Decimal::fromVariant(v)->toDouble();
}

// Full years reached at a date. Someone born on 29 February turns a year older on the 28th in a
// common year: born 1960-02-29, the age is 67 on 2027-02-28, but on 2028-02-28 it is still 67, as
// the leap year has its 29th.
int age(const QDate& birth, const QDate& at) {
    int years = at.year() - birth.year();
    int day = birth.day();
    if (birth.month() == 2 && day == 29 && !QDate::isLeapYear(at.year()))
        day = 28;
    if (at.month() < birth.month() || (at.month() == birth.month() && at.day() < day))
        --years;
    return years;
}

// Name -> value of rows (name, valid from, value): the latest valid at the date.
std::map<QString, double> validAt(zq::db::Transaction& tr, const QString& sql) {
    // The statement must give name, date and value in this order and limit the dates by :D itself,
    // because nothing here drops a later row. The rows may come in any order.
    std::map<QString, std::pair<QDate, double>> latest;
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("D"), kAlgus);
    q.open();
    while (q.next()) {
        auto& slot = latest[q.value(0).toString()];
        const QDate from = q.value(1).toDate();
        // A new slot holds an invalid date and takes the first row it sees. After that only a
        // strictly later date replaces it: of rows from 2025-01-01 and 2026-01-01 the second
        // stays.
        if (!slot.first.isValid() || from > slot.first)
            slot = {from, num(q.value(2))};
    }
    std::map<QString, double> out;
    for (const auto& [name, value] : latest)
        out[name] = value.second;
    return out;
}

// Throws where a plain map lookup would give zero, which would surface only later as a difference
// in the cards.
double need(const std::map<QString, double>& m, const char* name) {
    const auto it = m.find(QString::fromLatin1(name));
    if (it == m.end())
        throw EZQError(QStringLiteral("the peer finds no value of ") + QString::fromLatin1(name));
    return it->second;
}

// The clock covers the reading of inputs, the computing, the inserts and the last commit. The
// caller must have cleared the period's cards before, and it reads the result back after the clock
// has stopped.
double runPeer(zq::ledger::TdmZQMainData& dm) {
    const double cpu0 = zq::bench::cpuSeconds();
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    const std::map<QString, double> konst =
        validAt(tr, QStringLiteral("SELECT KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS FROM PALGA_KONST WHERE "
                                   "KEHTIV_ALATES <= :D"));
    std::map<QString, double> rates;
    {
        // The tax rates live in another database, so they need a transaction of their own. It ends
        // as soon as the rates are in memory.
        zq::db::Transaction kt(dm.GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
        kt.start();
        rates = validAt(kt, QStringLiteral("SELECT MAKSU_KONST_KOOD, KEHTIV_ALATES, VAARTUS FROM "
                                           "MAKSU_KONSTANDID WHERE KEHTIV_ALATES <= :D"));
        kt.commit();
    }
    std::vector<PeerFormula> formulas;
    {
        // The id order restores the order of package(). A formula without a SELGITUS_AK_REAL text
        // falls back to its name, cut to 100 characters. The codes are trimmed because they serve
        // as map keys below.
        zq::db::Query q(tr, QStringLiteral("SELECT PALGA_VALEMID_ID, TOOTASU_LIIGID_KOOD, VAL_KOOD, "
                                           "COALESCE(SELGITUS_AK_REAL, PALGA_VALEMID_NIMI) FROM "
                                           "PALGA_VALEMID WHERE PALGA_PAKETID_ID = :P ORDER BY 1"));
        q.setParam(QStringLiteral("P"), kPackage);
        q.open();
        while (q.next())
            formulas.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(),
                                q.value(2).toString().trimmed(), q.value(3).toString().left(100)});
    }
    // values[10] is indexed by the position of a formula, so a different number of formulas must
    // stop here.
    if (formulas.size() != package().size())
        throw EZQError(QStringLiteral("the peer reads %1 formulas").arg(formulas.size()));
    // The base pay type of a row: the one pay type naming its pay type as
    // its vacation-pay, compensation or sick-benefit type.
    std::map<QString, QStringList> bases;
    {
        zq::db::Query q(tr,
                        QStringLiteral("SELECT TOOTASU_LIIGID_KOOD, PUHKUSE_TASULIIK, PUHKUSEKOMP_TASULIIK, "
                                       "HAIGUSHYV_TASULIIK FROM TOOTASU_LIIGID_SISE"));
        q.open();
        while (q.next())
            for (int c = 1; c <= 3; ++c)
                if (!q.isNull(c))
                    bases[q.value(c).toString().trimmed()] << q.value(0).toString().trimmed();
    }
    // Parallel to formulas. An empty string means no base and is written as NULL.
    std::vector<QString> base(formulas.size());
    for (size_t i = 0; i < formulas.size(); ++i) {
        const auto it = bases.find(formulas[i].tasuLiik);
        // Two pay types naming the same one leave no single base to write. The check covers only
        // the pay types that the package uses.
        if (it != bases.end() && it->second.size() > 1)
            throw EZQError(QStringLiteral("pay type %1 has more than one base").arg(formulas[i].tasuLiik));
        if (it != bases.end())
            base[i] = it->second.front();
    }
    const int companyPayDay =
        zq::db::selectValue(tr, QStringLiteral("SELECT PARAM_INT_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = "
                                               "'PALGA_MAKSEAEG_PAEVI'"))
            .toInt();
    std::vector<Inputs> persons;
    {
        // One row per person and package overlapping the period: begun by its last day and not
        // ended before its first, so someone leaving on 2026-12-01 still counts. The join over
        // I_K_VERSIOON takes only the card version that ISIKUTE_POHI points to. A second
        // overlapping package would give the person a second card, which the card count in compare
        // would catch.
        zq::db::Query q(
            tr, QStringLiteral(
                    "SELECT K.I_K_ID, K.SYNNIAEG, K.KOG_PENS_ALATES, K.KOG_PENS_KUNI, K.ON_RESIDENT, "
                    "K.MAKSE_PAEV_ERI, PP.PALGA_PAKETID_ID, T.TA_TUNDE, T.TA_YLE_TUNDE, T.TA_OHTU_TUNDE, "
                    "T.TA_OO_TUNDE FROM ISIKU_KAARDID K JOIN ISIKUTE_POHI P ON P.I_K_ID = K.I_K_ID AND "
                    "P.I_K_VERSIOON = K.VERSIOON JOIN ISIKU_PALGAPAKETT PP ON PP.I_K_ID = K.I_K_ID AND "
                    "PP.KEHTIB_ALATES <= :L AND (PP.KEHTIB_KUNI IS NULL OR PP.KEHTIB_KUNI >= :A) LEFT JOIN "
                    "TOOAEG_KOKKU T ON T.ISIK_ID = P.ISIK_ID AND T.P_PER_ID = :PER WHERE K.STATE IN (0, 4) "
                    "AND K.TOOSUHE_ALATES <= :L AND (K.TOOSUHTE_LOPP IS NULL OR K.TOOSUHTE_LOPP >= :A) "
                    "ORDER BY K.I_K_ID"));
        q.setParam(QStringLiteral("A"), kAlgus);
        q.setParam(QStringLiteral("L"), kLopp);
        q.setParam(QStringLiteral("PER"), kPeriod);
        q.open();
        while (q.next()) {
            // Only the formulas of kPackage are coded below. A person with another package would
            // get wrong cards, so the peer stops.
            if (q.value(6).toInt() != kPackage)
                throw EZQError(QStringLiteral("person %1 has another package").arg(q.value(0).toInt()));
            const int payDay = q.value(5).toInt() != 0 ? q.value(5).toInt() : companyPayDay;
            // Age and funded pension are both judged on this date. It comes from the payroll
            // module's own function, and the card head gets it by the same call.
            const QDate maksta = zq::payroll::TdmTooPalkFirma::MakstaKuupaev(payDay, kLopp);
            const QDate alates = q.value(2).toDate();
            const QDate kuni = q.value(3).toDate();
            // The funded pension counts from its first day, but no longer on its last: an end date
            // equal to the payout date already means no deduction.
            persons.push_back({q.value(0).toInt(), num(q.value(7)), num(q.value(8)), num(q.value(9)),
                               num(q.value(10)), age(q.value(1).toDate(), maksta),
                               alates.isValid() && alates <= maksta && (!kuni.isValid() || kuni > maksta),
                               q.value(4).toInt() == 1, payDay});
        }
    }
    // The four inserts are set up once and used again for each card. This one returns the new head
    // id, which the rows and totals of the card refer to.
    zq::db::Query head(
        tr,
        QStringLiteral("INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, "
                       "VERSIOON, STATE, LISAKAART, MAKSTA_KUUP) VALUES (GEN_ID(PALGA_AK_HEAD_ID_GEN, 1), "
                       "GEN_ID(PALGA_AK_NR_GEN, 1), :P, :I, 1, 0, 0, :M) RETURNING PALGA_AK_HEAD_ID"));
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, "
                           "TOOTASU_LIIGID_KOOD, PALGA_VALEMID_ID, SELGITUS, SUMMA, VAL_KOOD, "
                           "MASINA_TEHTUD, KORDUB_PERIOODIDES, TOOTASU_LIIK_ALUS) VALUES "
                           "(GEN_ID(PALGA_AK_READ_ID_GEN, 1), :H, :T, :V, :S, :SU, :VK, 1, 0, :A)"));
    zq::db::Query kokku(tr, QStringLiteral("INSERT INTO PALGA_AK_KOKKU (PALGA_AK_HEAD_ID, VAL_KOOD, BRUTO, "
                                           "KINNI, NETO) VALUES (:H, :VK, :B, :K, :N)"));
    zq::db::Query koond(tr,
                        QStringLiteral("INSERT INTO PALGA_AK_KOOND (PALGA_AK_KOOND_ID, PALGA_AK_HEAD_ID, "
                                       "TOOTASU_LIIGID_KOOD, VAL_KOOD, ARVESTATUD_VAL, TOOTASU_LIIK_ALUS) "
                                       "VALUES (GEN_ID(PALGA_AK_KOOND_ID_GEN, 1), :H, :T, :VK, :S, :A)"));
    // snapshot shows NULL as "-" and an empty string as nothing, so an empty code stored as it is
    // would differ from a NULL left by the run.
    const auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // Constants are the same for all persons and are fetched once, before the loop. Those without
    // the B_ prefix aren't inserted by generate and must come with the demo company.
    const double h = need(konst, "B_TUNNITASU");
    const double lisa = need(konst, "B_STAAZILISA");
    const double louna = need(konst, "B_LOUNARAHA");
    const double kp = need(konst, "KOGUMISPENSION");
    const double vaba = need(konst, "TM_MAKSUVABA");
    const double tm = need(konst, "TM_MAAR");
    const double tk = need(rates, "B_TK_TOOTAJA");
    const double tmMitte = need(rates, "B_TM_MITTERESIDENT");
    int uncommitted = 0;
    for (const Inputs& p : persons) {
        if (p.maksePaev == 0)
            throw EZQError(QStringLiteral("no pay day"));
        head.setParam(QStringLiteral("P"), kPeriod);
        head.setParam(QStringLiteral("I"), p.iKId);
        head.setParam(QStringLiteral("M"), zq::payroll::TdmTooPalkFirma::MakstaKuupaev(p.maksePaev, kLopp));
        head.execute();
        const int headId = head.value(0).toInt();
        // The counterpart of kG. It leaves out the age supplement and the lunch money, so the
        // deductions below are not taken from those two.
        const double g = (p.tunde + p.yle * 1.5 + p.ohtu * 0.2 + p.oo * 0.5) * h;
        // The tax formula has no branch for the funded pension: it multiplies the rate by 1 or 0,
        // and so does this.
        const double kogum = p.kogum ? 1 : 0;
        // A condition that fails gives 0, which makes no row below. Person I = 0, with 160 hours
        // at 9.85, over 50, not resident and without funded pension, gets 1576.00 pay, 50.00
        // supplement, 20 * 3.5 = 70.00 lunch money, -25.216 at 1.6 % and -346.72 at 22 %: five
        // rows from ten formulas.
        const double values[10] = {
            p.tunde * h,
            p.yle * h * 1.5,
            p.ohtu * h * 0.2,
            p.oo * h * 0.5,
            p.vanus >= 50 ? lisa : 0,
            zq::util::Round1(p.tunde / 8) * louna,
            -g * tk / 100,
            p.kogum ? -g * kp / 100 : 0,
            p.resident ? -((g * (1 - tk / 100 - kogum * kp / 100)) - vaba) * tm / 100 : 0,
            p.resident ? 0 : -g * tmMitte / 100,
        };
        // Totals per currency and per (pay type, currency, base), as the card keeps them.
        std::map<QString, std::array<zq::Decimal, 3>> perCurrency;
        std::map<std::tuple<QString, QString, QString>, zq::Decimal> perType;
        // A card row is its formula's value rounded to the cent in one step,
        // half to even: a step to 4 decimals first would make a half of
        // 161.8549856 and give 161.86 where the cent is 161.85.
        for (size_t i = 0; i < formulas.size(); ++i) {
            const zq::Decimal summa = zq::Decimal::fromDouble(zq::util::RoundCentHalfEven(values[i]), 2);
            // Tested after rounding, so an amount that rounds to 0.00 leaves no row and adds
            // nothing to the totals.
            if (summa.isZero())
                continue;
            const PeerFormula& f = formulas[i];
            row.setParam(QStringLiteral("H"), headId);
            row.setParam(QStringLiteral("T"), orNull(f.tasuLiik));
            row.setParam(QStringLiteral("V"), f.id);
            row.setParam(QStringLiteral("S"), f.selgitus);
            row.setParam(QStringLiteral("SU"), summa.toVariant());
            row.setParam(QStringLiteral("VK"), orNull(f.valKood));
            row.setParam(QStringLiteral("A"), orNull(base[i]));
            row.execute();
            auto& c = perCurrency[f.valKood];
            // Slot 0 sums the positive amounts, slot 1 the negative ones with their sign turned,
            // slot 2 all of them as signed. Person I = 0 gets 1696.00, 25.22 + 346.72 = 371.94 and
            // 1324.06. The sums are of the rounded rows, so the totals match the rows to the cent.
            c[summa.isNegative() ? 1 : 0] += summa.isNegative() ? -summa : summa;
            c[2] += summa;
            // Formulas of one pay type share an entry: for person I = 0 the pay and the
            // supplement, both PALK, make 1626.00. Deductions keep their minus sign here.
            perType[{f.tasuLiik, f.valKood, base[i]}] += summa;
        }
        for (const auto& [valKood, c] : perCurrency) {
            kokku.setParam(QStringLiteral("H"), headId);
            kokku.setParam(QStringLiteral("VK"), valKood);
            kokku.setParam(QStringLiteral("B"), c[0].toVariant());
            kokku.setParam(QStringLiteral("K"), c[1].toVariant());
            kokku.setParam(QStringLiteral("N"), c[2].toVariant());
            kokku.execute();
        }
        // The key holds pay type, currency and base in this order, and an empty pay type or base
        // goes in as NULL.
        for (const auto& [key, s] : perType) {
            koond.setParam(QStringLiteral("H"), headId);
            koond.setParam(QStringLiteral("T"), orNull(std::get<0>(key)));
            koond.setParam(QStringLiteral("VK"), std::get<1>(key));
            koond.setParam(QStringLiteral("S"), s.toVariant());
            koond.setParam(QStringLiteral("A"), orNull(std::get<2>(key)));
            koond.execute();
        }
        if (++uncommitted == 100) {
            uncommitted = 0;
            // A retaining commit leaves the transaction active, so the prepared inserts can go on
            // without being set up again.
            tr.commitRetaining();
        }
    }
    // Writes what is left after the last full hundred: with 10,050 persons the last 50 cards. It
    // is part of the measured time.
    tr.commit();
    return zq::bench::cpuSeconds() - cpu0;
}

// Only the run itself is on the clock, not the setting of its parameters. The caller has to clear
// the cards and give the dialog answer first. A false result means the run didn't go through, and
// its time would be worthless.
double runOurs(zq::payroll::TdmTooPalkFirma& palk) {
    zq::payroll::TPalgaPerArvutParams params;
    params.PPerId = kPeriod;
    params.PerAlgus = kAlgus;
    params.PerLopp = kLopp;
    const double cpu0 = zq::bench::cpuSeconds();
    if (!palk.ArvutaPerioodiKaardid(params))
        throw EZQError(QStringLiteral("the run stopped"));
    return zq::bench::cpuSeconds() - cpu0;
}

// Every card of the generated persons in the period goes (rows and totals
// by their cascades), and the deleted records are read once so that their
// garbage is collected here, outside either side's clock.
void clearCards(zq::ledger::TdmZQMainData& dm, zq::payroll::TdmTooPalkFirma& palk) {
    // The payroll module's own transaction, never ended by the module, would
    // keep the deleted records' garbage from being collected; the module
    // starts it again on its next use.
    if (palk.GetTransaction().isActive())
        palk.GetTransaction().commit();
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    exec(tr, QStringLiteral("DELETE FROM PALGA_AK_HEAD WHERE P_PER_ID = :P AND I_K_ID >= :F"),
         {{QStringLiteral("P"), kPeriod}, {QStringLiteral("F"), kFirstId}});
    // The delete must be committed and a new transaction started before the counts, since Firebird
    // removes a deleted record only once no active transaction can still need it.
    tr.commit();
    tr.start();
    // The counts are not used. Without a condition each one visits the whole table, and the visit
    // is what clears the deleted records.
    for (const char* table : {"PALGA_AK_HEAD", "PALGA_AK_READ", "PALGA_AK_KOKKU", "PALGA_AK_KOOND"})
        zq::db::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table));
    tr.commit();
}

// What a side left in the period: per person, its cards' heads, rows and
// totals as text (the ids and numbers aside, which differ between the sides).
struct Snapshot {
    // Keyed by I_K_ID. The text gathers head, row, total and type lines in the order snapshot asks
    // for them, so two sides can be compared as plain strings.
    std::map<int, QString> persons;
    int cards = 0;
    int rows = 0;
    // Only printed. The amounts themselves are compared within the texts.
    zq::Decimal net;
};

// Turns a field into comparable text. NULL becomes "-" to stay apart from an empty string, and
// padding is trimmed so that it makes no difference.
QString fieldText(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("-");
    if (v.userType() == qMetaTypeId<zq::Decimal>())
        return v.value<zq::Decimal>().toString();
    return v.toString().trimmed();
}

// Reads in a transaction of its own, so it sees only what a side has committed. Each statement has
// a fixed sort order, because rows that came back in another order would make equal cards look
// different.
Snapshot snapshot(zq::ledger::TdmZQMainData& dm) {
    Snapshot s;
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    const QString from = QStringLiteral(" FROM PALGA_AK_HEAD H ");
    const QString where = QStringLiteral(" WHERE H.P_PER_ID = :P AND H.I_K_ID >= :F");
    // Column 0 must be the person's id: it is the map key and stays out of the text. The counter
    // may be null for kinds that nobody counts.
    const auto add = [&](const char* kind, const QString& sql, int* count) {
        zq::db::Query q(tr, sql);
        q.setParam(QStringLiteral("P"), kPeriod);
        q.setParam(QStringLiteral("F"), kFirstId);
        q.open();
        while (q.next()) {
            QStringList f;
            for (int c = 1; c < q.fieldCount(); ++c)
                f << fieldText(q.value(c));
            s.persons[q.value(0).toInt()] += QString::fromLatin1(kind) + f.join(u'|') + u'\n';
            if (count)
                ++*count;
        }
    };
    // The version and state are part of the text, so a card with the right amounts but another
    // version still counts as different. PALGA_AK_HEAD_ID and PALGA_AK_NR come from generators and
    // are left out.
    add("head ",
        QStringLiteral("SELECT H.I_K_ID, H.VERSIOON, H.STATE, H.LISAKAART, H.KORDUB_PERIOODIS, "
                       "H.P_PER_ALGUS_ERI, H.P_PER_LOPP_ERI, H.MAKSTA_KUUP, H.KINNITATUD, H.KANDE_HEAD_ID, "
                       "H.OBJKL_KOOD, H.OBJKL_KOOD_2, H.OBJKL_KOOD_3, H.PROJEKT_ID, H.LEPING_ID") +
            from + where + QStringLiteral(" ORDER BY H.I_K_ID, H.STATE"),
        &s.cards);
    add("row ",
        QStringLiteral(
            "SELECT H.I_K_ID, R.PALGA_VALEMID_ID, R.TOOTASU_LIIGID_KOOD, R.SELGITUS, R.KOGUS, "
            "R.MAAR, R.SUMMA, R.VAL_KOOD, R.MASINA_TEHTUD, R.KORDUB_PERIOODIDES, R.TOOTASU_LIIK_ALUS, "
            "R.OBJKL_KOOD, R.OBJKL_KOOD_2, R.OBJKL_KOOD_3, R.PROJEKT_ID, R.LEPING_ID, "
            "R.TOO_YHIK_KOOD") +
            from + QStringLiteral("JOIN PALGA_AK_READ R ON R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID") + where +
            QStringLiteral(" ORDER BY H.I_K_ID, R.PALGA_VALEMID_ID, R.SUMMA"),
        &s.rows);
    add("total ",
        QStringLiteral("SELECT H.I_K_ID, T.VAL_KOOD, T.BRUTO, T.KINNI, T.NETO") + from +
            QStringLiteral("JOIN PALGA_AK_KOKKU T ON T.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID") + where +
            QStringLiteral(" ORDER BY H.I_K_ID, T.VAL_KOOD"),
        nullptr);
    add("type ",
        QStringLiteral("SELECT H.I_K_ID, K.TOOTASU_LIIGID_KOOD, K.VAL_KOOD, K.ARVESTATUD_VAL, K.MAKSTUD_VAL, "
                       "K.TOOTASU_LIIK_ALUS, K.OBJKL_KOOD, K.OBJKL_KOOD_2, K.OBJKL_KOOD_3, K.PROJEKT_ID, "
                       "K.LEPING_ID") +
            from + QStringLiteral("JOIN PALGA_AK_KOOND K ON K.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID") +
            where +
            QStringLiteral(" ORDER BY H.I_K_ID, K.TOOTASU_LIIGID_KOOD, K.VAL_KOOD, K.TOOTASU_LIIK_ALUS"),
        nullptr);
    // COALESCE gives 0 for a period without rows, so there is always a value to convert.
    s.net = *zq::Decimal::fromVariant(zq::db::selectValue(
        tr,
        QStringLiteral("SELECT COALESCE(SUM(R.SUMMA), 0) FROM PALGA_AK_HEAD H JOIN PALGA_AK_READ R ON "
                       "R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = :P AND H.I_K_ID >= :F"),
        {{QStringLiteral("P"), kPeriod}, {QStringLiteral("F"), kFirstId}}));
    tr.commit();
    return s;
}

// Both sides must leave the same cards: one valid card per person, the same
// rows to the cent and the same totals.
void compare(const Snapshot& ours, const Snapshot& peer, int persons) {
    // The counts come first: a missing card and a doubled one both show here, before any text is
    // compared. The same function also serves for the cards before and after a recomputation.
    if (ours.cards != persons || peer.cards != persons)
        throw EZQError(QStringLiteral("%1 cards of ours, %2 of the peer, for %3 persons")
                           .arg(ours.cards)
                           .arg(peer.cards)
                           .arg(persons));
    for (const auto& [iKId, text] : ours.persons) {
        const auto it = peer.persons.find(iKId);
        // The first difference ends the benchmark, with both texts in the message.
        if (it == peer.persons.end() || it->second != text)
            throw EZQError(QStringLiteral("person %1: ours\n%2the peer's\n%3")
                               .arg(iKId)
                               .arg(text, it == peer.persons.end() ? QStringLiteral("none\n") : it->second));
    }
    // The loop has found each of our persons at the peer, so a different size can only mean extra
    // persons there.
    if (ours.persons.size() != peer.persons.size())
        throw EZQError(QStringLiteral("the peer wrote cards of other persons"));
    std::printf("  cards agree: %d cards, %d rows, net %s\n", ours.cards, ours.rows,
                qPrintable(ours.net.toString()));
}

// Builds the demo company in the given folder and returns the path of its database. The central
// register lies in the same data folder, where main picks it up for generate.
QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    // The benchmark needs a newly made company. One that was not created by this call is refused.
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    return company;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, so the count is never below one
    // person.
    const int persons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Declared outside the try block, so the database objects made inside it are gone before the
    // folder is removed at the end of main.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-payroll-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        // Code 2 means no folder could be made, 1 that something threw, and 0 that all cards
        // agreed, whether or not the goal was met.
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        const QString folder = dir.filePath(QStringLiteral("company"));
        const QString company = makeCompany(folder);
        // Set before the main data module is made, so that the process points to the ini file of
        // the new company.
        qputenv("ZQ_INI", QFile::encodeName(folder + QStringLiteral("/zqini.ini")));
        generate(company, folder + QStringLiteral("/data/zqkesk.fdb"), persons);
        std::printf("bench_payroll_run: %d persons, %zu formulas each, %d rounds\n", persons,
                    package().size(), rounds);

        zq::util::ScriptedUserDialogs dialogs;
        // In place before the modules are made, so that a question from the run meets a scripted
        // answer and doesn't wait for a person.
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // Made only after login and OpenFirma, since it works on the company that dm has open.
        zq::payroll::TdmTooPalkFirma palk(dm);
        // One measured run from an empty period. Clearing, the check of messages and the snapshot
        // all lie outside the time that runOurs returns.
        const auto ourRun = [&] {
            clearCards(dm, palk);
            // The demo persons have no working-time totals: the run asks, and goes on.
            dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
            const double t = runOurs(palk);
            // Any message means the run had something to report, so its time is not accepted even
            // if it finished.
            if (!dialogs.Messages().isEmpty())
                throw EZQError(QStringLiteral("the run said: ") +
                               dialogs.Messages().join(QStringLiteral(" | ")));
            return std::pair{t, snapshot(dm)};
        };
        // Clears the cards just as ourRun does, so both sides insert into equally emptied tables.
        // The peer asks nothing and needs no answer.
        const auto peerRun = [&] {
            clearCards(dm, palk);
            const double t = runPeer(dm);
            return std::pair{t, snapshot(dm)};
        };
        // The warm-up of both sides, checked as the rounds are.
        {
            const auto o = ourRun();
            const auto p = peerRun();
            compare(o.second, p.second, persons);
            // These times are shown but not added to the lists, so they don't enter the medians.
            std::printf("  warm-up: run %.3f s, peer %.3f s\n", o.first, p.first);
        }
        std::vector<double> ours, limit, ratios;
        for (int r = 0; r < rounds; ++r) {
            std::pair<double, Snapshot> o, l;
            // With three rounds the run goes first in rounds 1 and 3 and the peer in round 2, so
            // neither always follows the other.
            if (r % 2 == 0) {
                o = ourRun();
                l = peerRun();
            } else {
                l = peerRun();
                o = ourRun();
            }
            // The cards are checked before the times are kept, so a fast but wrong side never
            // gives a ratio.
            compare(o.second, l.second, persons);
            std::printf("  round %d: run %.3f s (%.0f persons/s), peer %.3f s (%.0f persons/s), ratio %.2f\n",
                        r + 1, o.first, persons / o.first, l.first, persons / l.first, o.first / l.first);
            ours.push_back(o.first);
            limit.push_back(l.first);
            ratios.push_back(o.first / l.first);
        }
        // The run again over its own valid cards: every card recomputed in
        // place (its rows repeated, so kept, and its totals made again).
        {
            clearCards(dm, palk);
            dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
            // This run fills the empty period and its time is dropped. The next one finds valid
            // cards because nothing is cleared in between.
            runOurs(palk);
            const Snapshot before = snapshot(dm);
            dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
            const double t = runOurs(palk);
            // The texts hold the version and the state, so the recomputation must leave these as
            // they were, along with the rows and totals.
            compare(snapshot(dm), before, persons);
            std::printf("  recomputed in place: run %.3f s (%.0f persons/s)\n", t, persons / t);
        }
        // The median of the ratios of the single rounds, not the ratio of the two medians printed
        // beside it, so the figures in the last line need not divide out exactly.
        const double ratio = zq::bench::median(ratios);
        std::printf(
            "run %.3f s (%.0f persons/s), peer %.3f s (%.0f persons/s), ratio %.2f (goal at most %.1f): "
            "%s\n",
            zq::bench::median(ours), persons / zq::bench::median(ours), zq::bench::median(limit),
            persons / zq::bench::median(limit), ratio, kGoal, ratio <= kGoal ? "met" : "NOT met");
        return 0;
    } catch (const std::exception& e) {
        // EZQError carries a detail text beyond what(). For other exceptions the second line stays
        // empty.
        const auto* z = dynamic_cast<const EZQError*>(&e);
        std::fprintf(stderr, "bench_payroll_run failed: %s\n%s\n", e.what(),
                     z ? qPrintable(z->detail()) : "");
        return 1;
    }
}
