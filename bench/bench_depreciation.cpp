// The depreciation run over single-component assets: one month written into
// depreciation acts and posted, against bare statements writing the same
// act heads, act rows and entries; then the twelve-month forecast the
// reports compute (nothing written), against the bare PV_KOMP_SUMMAD calls
// the forecast reads and against the same arithmetic in plain C++ over the
// figures in memory, whose amounts must agree to the fourth decimal.
//
//   bench_depreciation [assets] [rounds]     (default 100,000 and 3)
//
// Data: two copies of the demo company (its own assets left out, its
// principles all the straight line), one for each side of the run, with
// that many straight-line assets acquired on 1 January 2027 at costs from
// 1,000 to 10,999 at 12 % a year. January is the warm-up of both sides of
// the run; the forecast then computes February 2027 to January 2028 on our
// copy, once untimed on both sides and in rounds after; then the run's
// rounds depreciate the months after January, one month a round on each
// side, alternating which side goes first. Every month's acts, act rows and
// posted entries of the two sides are checked against each other and the
// count of assets. Goals (the rounds' median of the ratios): the run at
// most 4x the bare writes, the forecast at most 2x the bare reads and
// arithmetic.
// Times are processor time (the embedded engine runs in the process).

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvaktkanne.h"
#include "assets/data/pvamordiarvutus.h"
#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "core/util/vardata.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/contvariabledesc.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/maindata/zqmaindata.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

using zq::util::EZQError;

namespace {

const QDate kAcquired(2027, 1, 1);
const QDate kRunTo(2027, 1, 31);
constexpr int kFirstAsset = 100000;

double costOf(int i) {
    return 1000 + i % 10000;
}

QByteArray description() {
    using namespace zq::autopost;
    ContDesc desc;
    desc.Name = QStringLiteral("Põhivara amortisatsioon");
    desc.Name2 = QStringLiteral("MO");
    desc.Name3 = QStringLiteral("AMORT");
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(head);
    auto var = [](ContVarGroup& g, const char* name, int type) {
        auto* v = new ContVariableDesc;
        v->VarName = QString::fromLatin1(name);
        v->DataType = type;
        g.Variables.Add(v);
    };
    var(*head, "DOK_KUUP", zq::util::VarData::Date);
    var(*head, "PV_NIMI", zq::util::VarData::String);
    auto* rows = new ContVarGroup(QStringLiteral("AKTI_READ"));
    desc.Groups.Add(rows);
    var(*rows, "AKTI_READ_AMORT", zq::util::VarData::Double);
    for (const auto& [konto, debit] : {std::pair{"5300", true}, std::pair{"1790", false}}) {
        TRowDesc& r = *rows->Rows.Get(rows->NewRow(-1));
        r.ReaNimi = QString::fromLatin1(konto);
        r.Konto = QString::fromLatin1(konto);
        r.UseCond = QStringLiteral("AKTI_READ_AMORT<>0");
        r.ReaString = QStringLiteral("Kulum <#PV_NIMI#>");
        (debit ? r.DSumma : r.KSumma) = QStringLiteral("AKTI_READ_AMORT");
    }
    desc.Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
    desc.Header.DokKuupVar = QStringLiteral("DOK_KUUP");
    desc.Header.KandeSelgitus = QStringLiteral("Amortisatsioon <#PV_NIMI#>");
    desc.Header.DefVal = QStringLiteral("EUR");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    return bytes;
}

void fill(zq::db::Database& db, int assets) {
    zq::db::Transaction tr(db);
    tr.start();
    // Only the new assets take part, and every principle is the straight
    // line: the run's common formula needs no principle per step.
    zq::db::Query(tr, QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1")).execute();
    zq::db::Query(
        tr, QStringLiteral("UPDATE AMORDI_POHIMOTE SET RES_KULU_SISEST = 0, AP_VALEM = (SELECT AP_VALEM FROM "
                           "AMORDI_POHIMOTE WHERE AP_KOOD = 'LIN')"))
        .execute();
    zq::db::Query d(tr,
                    QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (7001, "
                                   "'Põhivara amortisatsioon', :S)"));
    d.setParam(QStringLiteral("S"), description());
    d.execute();
    zq::db::Query(
        tr, QStringLiteral("UPDATE OR INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                           "KONT_ID, KONT_OMA, KONTEERI_KOHE) VALUES ('MO', 'AMORT', 'Amortisatsioon', 7001, "
                           "2, 1) MATCHING (TEH_LIIK_KOOD)"))
        .execute();
    zq::db::Query pv(tr,
                     QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI, ESMANE_ARVEL_ALATES, VALINE_VARA) "
                                    "VALUES (:ID, :N, :D, 0)"));
    zq::db::Query komp(tr, QStringLiteral("INSERT INTO POHIVARA_KOMPONENT (PV_KOMP_ID, PV_ID, PVK_NIMI, "
                                          "AMORT_ALATES) VALUES (:ID, :ID, :N, :D)"));
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, "
                           "TEH_LIIK_KOOD, AP_KOOD, PVAL_KOOD) VALUES (:ID, :D, 1, :ID, 'PVSOET', "
                           "'LIN', 'EUR')"));
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, "
                           "SOETUSMAKSUMUS, JAAKVAARTUS, EELDATAV_JAAK_VAARTUS, AMORDI_MAAR, AMORT) "
                           "VALUES (:ID, :ID, :ID, :C, :C, 0, 12, :C)"));
    for (int i = 0; i < assets; ++i) {
        const int id = kFirstAsset + i;
        const QVariant cost = QVariant::fromValue(zq::Decimal::fromDouble(costOf(i), 4));
        for (zq::db::Query* q : {&pv, &komp, &head, &row}) {
            q->setParam(QStringLiteral("ID"), id);
            if (q->hasParam(QStringLiteral("N")))
                q->setParam(QStringLiteral("N"), QStringLiteral("Vara %1").arg(id));
            if (q->hasParam(QStringLiteral("D")))
                q->setParam(QStringLiteral("D"), kAcquired);
            if (q->hasParam(QStringLiteral("C")))
                q->setParam(QStringLiteral("C"), cost);
            q->execute();
        }
    }
    const int last = kFirstAsset + assets;
    for (const char* gen :
         {"POHIVARA_ID_GEN", "POHIVARA_KOMPONENT_ID_GEN", "GEN_PV_AKT_HEAD_ID", "GEN_PV_AKT_READ_ID"})
        zq::db::Query(tr, QStringLiteral("SET GENERATOR %1 TO %2").arg(QString::fromLatin1(gen)).arg(last))
            .execute();
    tr.commit();
}

// The bare writes of what the run writes for one month: per asset the act
// head, its row and its posted entry of two rows, committed every 100 acts as
// the run commits its groups, the amounts computed as the run computes them:
// the act's to the fourth decimal, the entry's the cents of the asset's
// depreciation through this act less the cents of the acts before it
// (`cumulative` holds the asset's acts so far, kept by these writes). Kept out of line, so that a profiler
// (callgrind --toggle-collect) counts this side by its name.
[[gnu::noinline]] double bareWrites(zq::db::Database& db, int assets, const QDate& month,
                                    std::vector<zq::Decimal>& cumulative) {
    const double start = zq::bench::cpuSeconds();
    cumulative.resize(size_t(assets));
    zq::db::Transaction tr(db);
    zq::db::Query head(
        tr, QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, "
                           "SELGITUS, TEH_LIIK_KOOD, PVAL_KOOD) VALUES (GEN_ID(GEN_PV_AKT_HEAD_ID, 1), "
                           ":D, 4, :PV, 'Arvutatud amort', 'AMORT', 'EUR') RETURNING "
                           "PV_AKT_HEAD_ID"));
    zq::db::Query row(
        tr, QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, AMORT, "
                           "AMORT_RESURSIS, AMORT_RESURSIS_TEG) VALUES (GEN_ID(GEN_PV_AKT_READ_ID, 1), "
                           ":H, :PV, :A, 0, 0)"));
    zq::db::Query entry(
        tr, QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                           "DOK_KUUP, DOK_TYYP, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU) VALUES "
                           "(GEN_ID(KAN_HEAD_ID_GEN, 1), GEN_ID(KANDE_NR_GEN, 1), 1, 0, :D, :D, 'MO', "
                           ":S, 'EUR', 'EUR', 71) RETURNING HEAD_ID"));
    zq::db::Query line(
        tr, QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                           "K_SUM_VAL, VAL_KOOD, PVAL_KOOD, REA_SELGITUS) VALUES (GEN_ID(REA_ID_GEN, "
                           "1), :H, :K, :DS, :KS, :DS, :KS, 'EUR', 'EUR', :S)"));
    zq::db::Query link(tr,
                       QStringLiteral("UPDATE PV_AKT_HEAD SET KANDE_HEAD_ID = :K WHERE PV_AKT_HEAD_ID = :H"));
    const QDate day(month.year(), month.month(), month.daysInMonth());
    const double share = double(month.daysInMonth()) / month.daysInYear();
    const QVariant zero = QVariant::fromValue(zq::Decimal());
    tr.start();
    for (int i = 0; i < assets; ++i) {
        const int pvId = kFirstAsset + i;
        const zq::Decimal act = zq::Decimal::fromDouble(costOf(i) * 0.12 * share, 4);
        const QVariant amount = QVariant::fromValue(act);
        // Each act posts its own amount to the cent.
        cumulative[size_t(i)] += act;
        const QVariant posted = QVariant::fromValue(act.rescaled(2));
        const QString text = QStringLiteral("Kulum Vara %1").arg(pvId);
        head.setParam(QStringLiteral("D"), day);
        head.setParam(QStringLiteral("PV"), pvId);
        head.execute();
        const int aktId = head.value(0).toInt();
        row.setParam(QStringLiteral("H"), aktId);
        row.setParam(QStringLiteral("PV"), pvId);
        row.setParam(QStringLiteral("A"), amount);
        row.execute();
        entry.setParam(QStringLiteral("D"), day);
        entry.setParam(QStringLiteral("S"), QStringLiteral("Amortisatsioon Vara %1").arg(pvId));
        entry.execute();
        const int headId = entry.value(0).toInt();
        for (const auto& [konto, debit] : {std::pair{"5300", true}, std::pair{"1790", false}}) {
            line.setParam(QStringLiteral("H"), headId);
            line.setParam(QStringLiteral("K"), QString::fromLatin1(konto));
            line.setParam(QStringLiteral("DS"), debit ? posted : zero);
            line.setParam(QStringLiteral("KS"), debit ? zero : posted);
            line.setParam(QStringLiteral("S"), text);
            line.execute();
        }
        link.setParam(QStringLiteral("K"), headId);
        link.setParam(QStringLiteral("H"), aktId);
        link.execute();
        if ((i + 1) % 100 == 0) {
            tr.commit();
            tr.start();
        }
    }
    tr.commit();
    return zq::bench::cpuSeconds() - start;
}

// What one side wrote for a month: the computed acts with a posted entry,
// the sum of their rows, their entries' rows and the entries' debit and
// credit per account, as text to compare between the sides.
QString writtenText(zq::db::Database& db, const QDate& month, int* acts) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query a(tr, QStringLiteral("select count(*), sum((select sum(R.AMORT) from PV_AKT_READ R where "
                                       "R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID)) from PV_AKT_HEAD H join "
                                       "KANDE_HEAD K on K.HEAD_ID = H.KANDE_HEAD_ID and K.STATE = 0 where "
                                       "H.PV_AKTI_LIIK = 4 and H.DOK_KUUP between :A and :B"));
    zq::db::Query e(tr, QStringLiteral("select R.KONTO_NR, count(*), sum(R.D_SUM), sum(R.K_SUM) from "
                                       "PV_AKT_HEAD H join KANDE_HEAD K on K.HEAD_ID = H.KANDE_HEAD_ID and "
                                       "K.STATE = 0 join KANDE_READ R on R.HEAD_ID = K.HEAD_ID where "
                                       "H.PV_AKTI_LIIK = 4 and H.DOK_KUUP between :A and :B group by "
                                       "R.KONTO_NR order by R.KONTO_NR"));
    QString text;
    *acts = 0;
    for (zq::db::Query* q : {&a, &e}) {
        q->setParam(QStringLiteral("A"), month);
        q->setParam(QStringLiteral("B"), QDate(month.year(), month.month(), month.daysInMonth()));
        q->open();
        while (q->next()) {
            if (q == &a)
                *acts = q->value(0).toInt();
            QStringList values;
            for (int c = 0; c < q->fieldCount(); ++c)
                values << q->value(c).toString().trimmed();
            text += values.join(QLatin1Char(' ')) + QStringLiteral("; ");
        }
        q->close();
    }
    tr.commit();
    return text;
}

// The month's writes of both sides checked: every asset's act posted, and
// the same acts, rows and entries on both sides.
bool checkMonth(zq::db::Database& ours, zq::db::Database& bare, int assets, const QDate& month,
                const QString& messages) {
    int oursActs = 0, bareActs = 0;
    const QString o = writtenText(ours, month, &oursActs);
    const QString b = writtenText(bare, month, &bareActs);
    if (oursActs != assets || bareActs != assets || o != b || !messages.isEmpty()) {
        std::fprintf(stderr, "%s: the run wrote %d posted acts of %d (%s), the bare writes %d (%s)%s%s\n",
                     qPrintable(month.toString(QStringLiteral("MM.yyyy"))), oursActs, assets, qPrintable(o),
                     bareActs, qPrintable(b), messages.isEmpty() ? "" : ": ", qPrintable(messages));
        return false;
    }
    return true;
}

// What the forecast reads for a component over a year without changes, as
// bare statements: the dates of its acquisition and revaluation acts in the
// forecast's months (none here) and its sums at the first month's end, once;
// the later months follow from these in memory. The residual values are kept
// for the arithmetic.
double bareReads(zq::db::Database& db, int assets, std::vector<double>& residuals) {
    const double start = zq::bench::cpuSeconds();
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(
        tr, QStringLiteral("select JAAKVAARTUS, JAAKVAARTUS_RESURSIS, TURUVAARTUS, SOETUSMAKSUMUS, "
                           "AMORT_SOETUSEKS, AMORT_SOETUS_RESURSS, ARV_AMORT_RAHA, ARV_AMORT_RESURSS, "
                           "ARV_AMORT_RESURSS_TEG, KOGURESURSS, EELDATAV_JAAK_VAARTUS, AMORDI_MAAR, "
                           "KASULIK_ELUIGA from PV_KOMP_SUMMAD(:PV_KOMP_ID, :ARVUT_KUUP, NULL, NULL, "
                           ":AMORT_KUNI_KUUP)"));
    zq::db::Query changes(
        tr, QStringLiteral("select distinct H.DOK_KUUP from PV_AKT_HEAD H where H.PV_ID = :PV_ID and "
                           "H.DELETED is null and H.PV_AKTI_LIIK in (1, 2) and H.DOK_KUUP between :ALGUS and "
                           ":LOPP and (H.AP_KOOD is not null or exists (select 1 from PV_AKT_READ R where "
                           "R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID and R.PV_KOMP_ID = :PV_KOMP_ID and R.DELETED "
                           "is null)) order by H.DOK_KUUP"));
    residuals.assign(size_t(assets), 0);
    for (int i = 0; i < assets; ++i) {
        changes.setParam(QStringLiteral("PV_ID"), kFirstAsset + i);
        changes.setParam(QStringLiteral("PV_KOMP_ID"), kFirstAsset + i);
        changes.setParam(QStringLiteral("ALGUS"), QDate(2027, 2, 2));
        changes.setParam(QStringLiteral("LOPP"), QDate(2028, 1, 31));
        changes.open();
        if (changes.next())
            throw EZQError(
                QStringLiteral("component %1 has an act in the forecast's months").arg(kFirstAsset + i));
        changes.close();
        q.setParam(QStringLiteral("PV_KOMP_ID"), kFirstAsset + i);
        q.setParam(QStringLiteral("ARVUT_KUUP"), QDate(2027, 2, 28));
        q.setParam(QStringLiteral("AMORT_KUNI_KUUP"), kRunTo);
        q.open();
        if (!q.next())
            throw EZQError(QStringLiteral("no sums for component %1").arg(kFirstAsset + i));
        residuals[size_t(i)] = zq::Decimal::fromVariant(q.value(0))->toDouble();
        q.close();
    }
    tr.commit();
    return zq::bench::cpuSeconds() - start;
}

// The forecast's arithmetic with nothing in between: the principle's formula
// over the month, limited by the residual value.
double plainForecast(const std::vector<double>& residuals, std::vector<double>& totals) {
    const double start = zq::bench::cpuSeconds();
    totals.assign(residuals.size(), 0);
    for (size_t i = 0; i < residuals.size(); ++i) {
        double residual = residuals[i];
        for (int m = 0; m < 12; ++m) {
            const QDate first = QDate(2027, 2, 1).addMonths(m);
            const double days = first.daysInMonth();
            double value = costOf(int(i)) * 12 / 100 * days / QDate(first.year(), 1, 1).daysInYear();
            if (residual - value < 0)
                value = residual;
            value = std::max(0.0, value);
            // The act stores four places: the next month sees what is stored.
            value = std::round(value * 10000) / 10000;
            residual -= value;
            totals[i] += value;
        }
    }
    return zq::bench::cpuSeconds() - start;
}

// Our forecast of the twelve months after January, as the reports ask it,
// and its amounts per asset.
double oursForecast(zq::assets::TdmPohiVarad& pv, int assets, std::vector<double>& totals) {
    zq::assets::TPvAmordiArvutus forecast(pv, nullptr);
    forecast.ValmistaArvutus();
    totals.assign(size_t(assets), 0);
    const double start = zq::bench::cpuSeconds();
    for (int i = 0; i < assets; ++i) {
        zq::assets::TAmordiTulemus out;
        forecast.ArvutaKomponendiAmort(kFirstAsset + i, kFirstAsset + i, &out, QString(), false, nullptr, {},
                                       kAcquired, QDate(2028, 1, 31), QDate(2027, 2, 1));
        totals[size_t(i)] = out.moneyTotal;
    }
    const double seconds = zq::bench::cpuSeconds() - start;
    if (forecast.tr().isActive())
        forecast.tr().commit();
    return seconds;
}

bool forecastAgrees(const std::vector<double>& ours, const std::vector<double>& plain) {
    for (size_t i = 0; i < ours.size(); ++i)
        if (std::abs(ours[i] - plain[i]) >= 0.00005) {
            std::fprintf(stderr, "asset %d: the forecast gave %.4f, plain C++ %.4f\n", kFirstAsset + int(i),
                         ours[i], plain[i]);
            return false;
        }
    return true;
}

zq::db::Database attachCompany(const QString& folder) {
    return zq::db::Database::attach(zq::db::embeddedOwnerParams(folder + QStringLiteral("/data/demo.fdb")));
}

struct Ratios {
    std::vector<double> ours, peer, ratio;
    void add(double o, double p) {
        ours.push_back(o);
        peer.push_back(p);
        ratio.push_back(o / p);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int assets = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const int rounds = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 11) : 3;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-depreciation-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        const QString oursFolder = dir.filePath(QStringLiteral("co"));
        const QString bareFolder = dir.filePath(QStringLiteral("bare"));
        const QString ini = zq::bench::makeDemoCompany(oursFolder);
        zq::bench::makeDemoCompany(bareFolder);
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database company = attachCompany(oursFolder);
        zq::db::Database bare = attachCompany(bareFolder);
        std::printf("bench_depreciation: %d single-component straight-line assets, forced writes off, %d "
                    "rounds after a warm-up\n",
                    assets, rounds);
        fill(company, assets);
        fill(bare, assets);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::FixedAssets);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::assets::TdmPohiVarad pv(dm);
        zq::assets::TPvAktKanne kanne(dm);

        // The run of one month, written and posted, against the bare writes
        // of the same month; January warms both up.
        auto runMonth = [&](const QDate& month) {
            zq::assets::TPvAmordiArvutus run(pv, &kanne);
            zq::assets::TAmordiArvutParams params;
            params.kuniKuup = QDate(month.year(), month.month(), month.daysInMonth());
            QString messages;
            const double t = zq::bench::cpuSeconds();
            run.ArvutaMenust(params, messages);
            return std::pair{zq::bench::cpuSeconds() - t, messages};
        };
        Ratios run;
        std::vector<zq::Decimal> bareCumulative;
        for (int round = 0; round <= rounds; ++round) {
            const QDate month = QDate(2027, 1, 1).addMonths(round);
            const bool oursFirst = round % 2 == 1;
            std::pair<double, QString> o;
            double b = 0;
            if (oursFirst) {
                o = runMonth(month);
                b = bareWrites(bare, assets, month, bareCumulative);
            } else {
                b = bareWrites(bare, assets, month, bareCumulative);
                o = runMonth(month);
            }
            if (!checkMonth(company, bare, assets, month, o.second))
                return 1;
            if (round == 0) {
                std::printf(
                    "warm-up, January: run %.2f s, bare writes %.2f s; both wrote the same acts, rows "
                    "and entries\n",
                    o.first, b);
                // The forecast reads what January left, before any later
                // month is run.
                std::vector<double> oursTotals, residuals, plainTotals;
                const double warmOurs = oursForecast(pv, assets, oursTotals);
                const double warmReads = bareReads(company, assets, residuals);
                const double plainS = plainForecast(residuals, plainTotals);
                if (!forecastAgrees(oursTotals, plainTotals))
                    return 1;
                std::printf(
                    "warm-up, forecast: %.2f s, the bare reads %.2f s and plain C++ over the figures read "
                    "%.4f s (amounts agree to the fourth decimal)\n",
                    warmOurs, warmReads, plainS);
                // The peer is the computation the forecast is: each
                // component's figures read once, the months worked out in
                // memory. The arithmetic alone is printed beside it.
                Ratios forecast;
                std::vector<double> arithmetic;
                for (int f = 1; f <= rounds; ++f) {
                    double fo = 0, fr = 0, fp = 0;
                    if (f % 2 == 1) {
                        fo = oursForecast(pv, assets, oursTotals);
                        fr = bareReads(company, assets, residuals);
                        fp = plainForecast(residuals, plainTotals);
                    } else {
                        fr = bareReads(company, assets, residuals);
                        fp = plainForecast(residuals, plainTotals);
                        fo = oursForecast(pv, assets, oursTotals);
                    }
                    if (!forecastAgrees(oursTotals, plainTotals))
                        return 1;
                    forecast.add(fo, fr + fp);
                    arithmetic.push_back(fo / fp);
                    std::printf(
                        "forecast round %d (%s first): %.2f s, bare reads %.2f s and plain C++ %.4f s: "
                        "ratio %.2f (%.1fx the arithmetic alone)\n",
                        f, f % 2 == 1 ? "ours" : "bare", fo, fr, fp, forecast.ratio.back(),
                        arithmetic.back());
                }
                const double fr = zq::bench::median(forecast.ratio);
                std::printf(
                    "twelve-month forecast: median %.2f s; the bare reads and plain C++: median %.2f s; "
                    "ratio median %.2f (goal 2: %s); %.1fx the plain C++ arithmetic alone (median)\n",
                    zq::bench::median(forecast.ours), zq::bench::median(forecast.peer), fr,
                    fr <= 2 ? "met" : "NOT met", zq::bench::median(arithmetic));
                continue;
            }
            run.add(o.first, b);
            std::printf("run round %d, %s (%s first): %.2f s, bare writes %.2f s: ratio %.2f; the same acts, "
                        "rows and entries\n",
                        round, qPrintable(month.toString(QStringLiteral("MM.yyyy"))),
                        oursFirst ? "run" : "bare", o.first, b, run.ratio.back());
        }
        const double rr = zq::bench::median(run.ratio);
        std::printf(
            "run of one month (%d acts written and posted): median %.2f s; bare writes of the same "
            "heads, rows and entries: median %.2f s; ratio median %.2f, from %.2f to %.2f (goal 4: %s)\n",
            assets, zq::bench::median(run.ours), zq::bench::median(run.peer), rr,
            *std::min_element(run.ratio.begin(), run.ratio.end()),
            *std::max_element(run.ratio.begin(), run.ratio.end()), rr <= 4 ? "met" : "NOT met");
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
