// The period calculation run (TdmTooPalkFirma::ArvutaPerioodiKaardid) over
// generated persons against the limit any run can reach: the same formulas
// as plain C++ over the same inputs read into memory beforehand, writing the
// same card rows through one prepared insert and committing per person as
// the run does.
//
//   bench_payroll_run [persons] [rounds]     (default 10,000 and 3)
//
// Every person has the same package of ten formulas: payroll constants, tax
// rates of the central register, person attributes (age, funded pension,
// residence), the working-time hours of the period, conditions and the
// cent rounding. Both sides run in this process on the demo company with
// forced writes off; the rounds alternate which side goes first. After each
// round the card totals of both sides must agree to the cent, per person
// and pay type. Ratios are our processor time over the limit's: lower is
// better; the goal is at most 3.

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

#include <cstdio>
#include <map>
#include <vector>

using zq::util::EZQError;

namespace {

constexpr int kFirstId = 10000;
constexpr int kPackage = 100;
constexpr double kGoal = 3.0;
const QDate kAlgus(2026, 12, 1);
const QDate kLopp(2026, 12, 31);
const QDate kMaksta(2027, 1, 10);

// Gross pay of the hours, before the age supplement.
const QString kG = QStringLiteral("((TOOAEG_KOKKU_TA_TUNDE + TOOAEG_KOKKU_TA_YLE_TUNDE * 1,5 + "
                                  "TOOAEG_KOKKU_TA_OHTU_TUNDE * 0,2 + TOOAEG_KOKKU_TA_OO_TUNDE * 0,5) * "
                                  "PALGA_MAAR_B_TUNNITASU)");

struct Formula {
    const char* payType;
    QString formula;
    QString condition;
};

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

void exec(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params = {}) {
    zq::db::Query q(tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
}

void generate(const QString& company, const QString& central, int persons) {
    {
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(central));
        zq::db::Transaction tr(db);
        tr.start();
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
    for (const auto& [name, value] : std::vector<std::pair<const char*, double>>{
             {"B_TUNNITASU", 9.85}, {"B_STAAZILISA", 50}, {"B_LOUNARAHA", 3.5}})
        exec(tr,
             QStringLiteral(
                 "INSERT INTO PALGA_KONST (PALGA_KONST_ID, KONST_SYSNIMI, KEHTIV_ALATES, VAARTUS) VALUES "
                 "(GEN_ID(PALGA_KONST_ID_GEN, 1), :N, '2026-01-01', :V)"),
             {{QStringLiteral("N"), QString::fromLatin1(name)}, {QStringLiteral("V"), value}});
    exec(tr,
         QStringLiteral("INSERT INTO TOOTASU_LIIGID_SISE (TOOTASU_LIIGID_KOOD, TOOTASU_LIIGID_NIMI) VALUES "
                        "('LOUNA', 'Lõunaraha')"));
    exec(tr,
         QStringLiteral(
             "INSERT INTO PALGA_PAKETID (PALGA_PAKETID_ID, PALGA_PAKETID_NIMI) VALUES (:P, 'Bench')"),
         {{QStringLiteral("P"), kPackage}});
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
    // The limit's rows: the same columns as the card rows, without the heads.
    tr.commit();
    tr.start();
    exec(tr, QStringLiteral(
                 "CREATE TABLE BENCH_AK_READ (I_K_ID INTEGER NOT NULL, TOOTASU_LIIGID_KOOD CHAR(10), "
                 "PALGA_VALEMID_ID INTEGER, SUMMA NUMERIC(18,2) NOT NULL, VAL_KOOD CHAR(3) NOT NULL)"));
    tr.commit();
    tr.start();
    exec(tr, QStringLiteral("GRANT SELECT, INSERT, DELETE ON BENCH_AK_READ TO PUBLIC"));
    tr.commit();
}

// --- the limit -------------------------------------------------------------------

struct Inputs {
    int iKId;
    double tunde, yle, ohtu, oo;
    int vanus;
    bool kogum, resident;
};

struct Memory {
    std::map<QString, double> konst;
    double tk = 0, tmMitte = 0;
    std::vector<Inputs> persons;
};

double num(const QVariant& v) {
    return v.isNull() ? 0 : zq::Decimal::fromVariant(v)->toDouble();
}

int age(const QDate& birth, const QDate& at) {
    int years = at.year() - birth.year();
    int day = birth.day();
    if (birth.month() == 2 && day == 29 && !QDate::isLeapYear(at.year()))
        day = 28;
    if (at.month() < birth.month() || (at.month() == birth.month() && at.day() < day))
        --years;
    return years;
}

Memory readInputs(zq::ledger::TdmZQMainData& dm) {
    Memory m;
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    {
        zq::db::Query q(
            tr, QStringLiteral("SELECT K.KONST_SYSNIMI, K.VAARTUS FROM PALGA_KONST K WHERE "
                               "K.KEHTIV_ALATES = (SELECT MAX(K2.KEHTIV_ALATES) FROM PALGA_KONST K2 WHERE "
                               "K2.KONST_SYSNIMI = K.KONST_SYSNIMI AND K2.KEHTIV_ALATES <= :D)"));
        q.setParam(QStringLiteral("D"), kAlgus);
        q.open();
        while (q.next())
            m.konst[q.value(0).toString()] = num(q.value(1));
    }
    {
        zq::db::Query q(
            tr, QStringLiteral("SELECT K.I_K_ID, T.TA_TUNDE, T.TA_YLE_TUNDE, T.TA_OHTU_TUNDE, T.TA_OO_TUNDE, "
                               "K.SYNNIAEG, K.KOG_PENS_ALATES, K.KOG_PENS_KUNI, K.ON_RESIDENT FROM "
                               "ISIKU_KAARDID K JOIN ISIKUTE_POHI P ON P.I_K_ID = K.I_K_ID JOIN "
                               "TOOAEG_KOKKU T ON T.ISIK_ID = P.ISIK_ID AND T.P_PER_ID = 2 WHERE "
                               "K.STATE = 0 AND K.I_K_ID >= :F ORDER BY K.I_K_ID"));
        q.setParam(QStringLiteral("F"), kFirstId);
        q.open();
        while (q.next()) {
            const QDate alates = q.value(6).toDate();
            const QDate kuni = q.value(7).toDate();
            m.persons.push_back({q.value(0).toInt(), num(q.value(1)), num(q.value(2)), num(q.value(3)),
                                 num(q.value(4)), age(q.value(5).toDate(), kMaksta),
                                 alates.isValid() && alates <= kMaksta && (!kuni.isValid() || kuni > kMaksta),
                                 q.value(8).toInt() == 1});
        }
    }
    tr.commit();
    zq::db::Transaction kt(dm.GetKeskbaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    kt.start();
    m.tk = num(zq::db::selectValue(kt, QStringLiteral("SELECT VAARTUS FROM MAKSU_KONSTANDID WHERE "
                                                      "MAKSU_KONST_KOOD = 'B_TK_TOOTAJA'")));
    m.tmMitte = num(zq::db::selectValue(kt, QStringLiteral("SELECT VAARTUS FROM MAKSU_KONSTANDID WHERE "
                                                           "MAKSU_KONST_KOOD = 'B_TM_MITTERESIDENT'")));
    kt.commit();
    return m;
}

double runLimit(zq::ledger::TdmZQMainData& dm, const Memory& m) {
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedNoWait());
    tr.start();
    exec(tr, QStringLiteral("DELETE FROM BENCH_AK_READ"));
    tr.commit();
    const double cpu0 = zq::bench::cpuSeconds();
    tr.start();
    zq::db::Query ins(
        tr, QStringLiteral("INSERT INTO BENCH_AK_READ (I_K_ID, TOOTASU_LIIGID_KOOD, PALGA_VALEMID_ID, "
                           "SUMMA, VAL_KOOD) VALUES (:I, :T, :V, :S, 'EUR')"));
    ins.prepare();
    const std::vector<Formula> formulas = package();
    const double h = m.konst.at(QStringLiteral("B_TUNNITASU"));
    const double lisa = m.konst.at(QStringLiteral("B_STAAZILISA"));
    const double louna = m.konst.at(QStringLiteral("B_LOUNARAHA"));
    const double kp = m.konst.at(QStringLiteral("KOGUMISPENSION"));
    const double vaba = m.konst.at(QStringLiteral("TM_MAKSUVABA"));
    const double tm = m.konst.at(QStringLiteral("TM_MAAR"));
    for (const Inputs& p : m.persons) {
        const double g = (p.tunde + p.yle * 1.5 + p.ohtu * 0.2 + p.oo * 0.5) * h;
        const double kogum = p.kogum ? 1 : 0;
        double values[10] = {
            p.tunde * h,
            p.yle * h * 1.5,
            p.ohtu * h * 0.2,
            p.oo * h * 0.5,
            p.vanus >= 50 ? lisa : 0,
            zq::util::Round1(p.tunde / 8) * louna,
            -g * m.tk / 100,
            p.kogum ? -g * kp / 100 : 0,
            p.resident ? -((g * (1 - m.tk / 100 - kogum * kp / 100)) - vaba) * tm / 100 : 0,
            p.resident ? 0 : -g * m.tmMitte / 100,
        };
        for (int i = 0; i < 10; ++i) {
            const zq::Decimal summa = zq::Decimal::fromDouble(zq::util::RoundBank(values[i]), 2);
            if (summa.isZero())
                continue;
            ins.setParam(QStringLiteral("I"), p.iKId);
            ins.setParam(QStringLiteral("T"), QString::fromLatin1(formulas[size_t(i)].payType));
            ins.setParam(QStringLiteral("V"), 1000 + i);
            ins.setParam(QStringLiteral("S"), summa.toVariant());
            ins.execute();
        }
        tr.commitRetaining();
    }
    tr.commit();
    return zq::bench::cpuSeconds() - cpu0;
}

double runOurs(zq::payroll::TdmTooPalkFirma& palk) {
    zq::payroll::TPalgaPerArvutParams params;
    params.PPerId = 2;
    params.PerAlgus = kAlgus;
    params.PerLopp = kLopp;
    const double cpu0 = zq::bench::cpuSeconds();
    if (!palk.ArvutaPerioodiKaardid(params))
        throw EZQError(QStringLiteral("the run stopped"));
    return zq::bench::cpuSeconds() - cpu0;
}

// Both sides' rows per person, pay type and formula, to the cent.
void compare(zq::ledger::TdmZQMainData& dm, int persons) {
    zq::db::Transaction tr(dm.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    const auto rows = [&tr](const QString& sql) {
        std::map<std::tuple<int, int>, zq::Decimal> out;
        zq::db::Query q(tr, sql);
        q.open();
        while (q.next())
            out[{q.value(0).toInt(), q.value(1).toInt()}] = *zq::Decimal::fromVariant(q.value(2));
        return out;
    };
    const auto ours =
        rows(QStringLiteral("SELECT H.I_K_ID, R.PALGA_VALEMID_ID, R.SUMMA FROM PALGA_AK_READ R JOIN "
                            "PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE "
                            "H.P_PER_ID = 2 AND H.STATE = 0"));
    const auto limit = rows(QStringLiteral("SELECT I_K_ID, PALGA_VALEMID_ID, SUMMA FROM BENCH_AK_READ"));
    const QVariant cards = zq::db::selectValue(
        tr, QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0"));
    tr.commit();
    if (cards.toInt() != persons)
        throw EZQError(QStringLiteral("%1 cards for %2 persons").arg(cards.toInt()).arg(persons));
    if (ours.size() != limit.size())
        throw EZQError(QStringLiteral("%1 card rows, the limit wrote %2").arg(ours.size()).arg(limit.size()));
    zq::Decimal total;
    for (const auto& [key, value] : ours) {
        auto it = limit.find(key);
        if (it == limit.end() || !(it->second == value))
            throw EZQError(QStringLiteral("person %1 formula %2: %3 against the limit's %4")
                               .arg(std::get<0>(key))
                               .arg(std::get<1>(key))
                               .arg(value.toString(),
                                    it == limit.end() ? QStringLiteral("none") : it->second.toString()));
        total += value;
    }
    std::printf("  totals agree: %zu rows, net %s\n", ours.size(), qPrintable(total.toString()));
}

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    return company;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-payroll-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.filePath(QStringLiteral("fblock"))));
    QDir().mkpath(dir.filePath(QStringLiteral("fblock")));
    qputenv("ZQ_TEMPLATE_DIR", QFile::encodeName(dir.filePath(QStringLiteral("templates"))));
    try {
        const QString folder = dir.filePath(QStringLiteral("company"));
        const QString company = makeCompany(folder);
        qputenv("ZQ_INI", QFile::encodeName(folder + QStringLiteral("/zqini.ini")));
        generate(company, folder + QStringLiteral("/data/zqkesk.fdb"), persons);
        std::printf("bench_payroll_run: %d persons, %zu formulas each, %d rounds\n", persons,
                    package().size(), rounds);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::payroll::TdmTooPalkFirma palk(dm);
        const Memory memory = readInputs(dm);
        if (int(memory.persons.size()) != persons)
            throw EZQError(QStringLiteral("%1 persons read").arg(memory.persons.size()));

        std::vector<double> ours, limit, ratios;
        for (int r = 0; r < rounds; ++r) {
            // The demo persons have no working-time totals: the run asks, and goes on.
            dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
            double o = 0, l = 0;
            if (r % 2 == 0) {
                o = runOurs(palk);
                l = runLimit(dm, memory);
            } else {
                l = runLimit(dm, memory);
                o = runOurs(palk);
            }
            if (!dialogs.Messages().isEmpty())
                throw EZQError(QStringLiteral("the run said: ") +
                               dialogs.Messages().join(QStringLiteral(" | ")));
            compare(dm, persons);
            std::printf(
                "  round %d: run %.3f s (%.0f persons/s), limit %.3f s (%.0f persons/s), ratio %.2f\n", r + 1,
                o, persons / o, l, persons / l, o / l);
            ours.push_back(o);
            limit.push_back(l);
            ratios.push_back(o / l);
        }
        const double ratio = zq::bench::median(ratios);
        std::printf(
            "run %.3f s (%.0f persons/s), limit %.3f s (%.0f persons/s), ratio %.2f (goal at most %.1f): "
            "%s\n",
            zq::bench::median(ours), persons / zq::bench::median(ours), zq::bench::median(limit),
            persons / zq::bench::median(limit), ratio, kGoal, ratio <= kGoal ? "met" : "NOT met");
        return ratio <= kGoal ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_payroll_run failed: %s\n", e.what());
        return 1;
    }
}
