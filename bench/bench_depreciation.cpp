// The depreciation run over single-component assets: one month written into
// depreciation acts and posted, against bare statements writing the same
// act heads, act rows and entries; then the twelve-month forecast the
// reports compute (nothing written), against the bare PV_KOMP_SUMMAD calls
// the forecast reads and against the same arithmetic in plain C++ over the
// figures in memory, whose amounts must agree to the fourth decimal.
//
//   bench_depreciation [assets]     (default 100,000)
//
// Data: the demo company (its own assets left out, its principles all the
// straight line) with that many straight-line assets acquired on
// 1 January 2026 at costs from 1,000 to 10,999 at 12 % a year; the run
// depreciates January, the forecast February 2026 to January 2027. Goals:
// the run at most 4x the bare writes, the forecast at most 2x the bare sums
// calls. Times are processor time (the embedded engine runs in the process).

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

#include <cmath>
#include <cstdio>

using zq::util::EZQError;

namespace {

const QDate kAcquired(2026, 1, 1);
const QDate kRunTo(2026, 1, 31);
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
// the run commits its groups, the amounts computed as the run computes them. Dated in February, after
// everything the forecast reads. Kept out of line, so that a profiler
// (callgrind --toggle-collect) counts this side by its name.
[[gnu::noinline]] double bareWrites(zq::db::Database& db, int assets) {
    const double start = zq::bench::cpuSeconds();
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
    const QDate day(2026, 2, 28);
    const QVariant zero = QVariant::fromValue(zq::Decimal());
    tr.start();
    for (int i = 0; i < assets; ++i) {
        const int pvId = kFirstAsset + i;
        const QVariant amount = QVariant::fromValue(zq::Decimal::fromDouble(costOf(i) * 0.12 * 28 / 365, 4));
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
            line.setParam(QStringLiteral("DS"), debit ? amount : zero);
            line.setParam(QStringLiteral("KS"), debit ? zero : amount);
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

// The figures the forecast reads, once per component and month end, as the
// bare calls of the sums procedure; the residual values of the first calls
// are kept for the plain C++ side.
double bareSums(zq::db::Database& db, int assets, std::vector<double>& residuals) {
    const double start = zq::bench::cpuSeconds();
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(
        tr, QStringLiteral("select JAAKVAARTUS, JAAKVAARTUS_RESURSIS, TURUVAARTUS, SOETUSMAKSUMUS, "
                           "AMORT_SOETUSEKS, AMORT_SOETUS_RESURSS, ARV_AMORT_RAHA, ARV_AMORT_RESURSS, "
                           "ARV_AMORT_RESURSS_TEG, KOGURESURSS, EELDATAV_JAAK_VAARTUS, AMORDI_MAAR, "
                           "KASULIK_ELUIGA from PV_KOMP_SUMMAD(:PV_KOMP_ID, :ARVUT_KUUP, NULL, NULL, "
                           ":AMORT_KUNI_KUUP)"));
    residuals.assign(size_t(assets), 0);
    for (int i = 0; i < assets; ++i)
        for (int m = 0; m < 12; ++m) {
            const QDate first = QDate(2026, 2, 1).addMonths(m);
            q.setParam(QStringLiteral("PV_KOMP_ID"), kFirstAsset + i);
            q.setParam(QStringLiteral("ARVUT_KUUP"), QDate(first.year(), first.month(), first.daysInMonth()));
            q.setParam(QStringLiteral("AMORT_KUNI_KUUP"), kRunTo);
            q.open();
            if (!q.next())
                throw EZQError(QStringLiteral("no sums for component %1").arg(kFirstAsset + i));
            if (m == 0)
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
            const QDate first = QDate(2026, 2, 1).addMonths(m);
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int assets = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-depreciation-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        const QString ini = zq::bench::makeDemoCompany(dir.filePath(QStringLiteral("co")));
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database company = zq::db::Database::attach(
            zq::db::embeddedOwnerParams(dir.filePath(QStringLiteral("co/data/demo.fdb"))));
        std::printf("bench_depreciation: %d single-component straight-line assets, forced writes off\n",
                    assets);
        fill(company, assets);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::FixedAssets);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::assets::TdmPohiVarad pv(dm);
        zq::assets::TPvAktKanne kanne(dm);

        // The run of one month, written and posted.
        zq::assets::TPvAmordiArvutus run(pv, &kanne);
        zq::assets::TAmordiArvutParams params;
        params.kuniKuup = kRunTo;
        QString messages;
        double t = zq::bench::cpuSeconds();
        run.ArvutaMenust(params, messages);
        const double runS = zq::bench::cpuSeconds() - t;
        zq::db::Transaction check(company, zq::db::TransactionOptions::readCommittedReadOnly());
        check.start();
        const int acts =
            zq::db::selectValue(check, QStringLiteral("select count(*) from PV_AKT_HEAD H join "
                                                      "KANDE_HEAD K on K.HEAD_ID = H.KANDE_HEAD_ID and "
                                                      "K.STATE = 0 where H.PV_AKTI_LIIK = 4"))
                .toInt();
        check.commit();
        if (acts != assets || !messages.isEmpty()) {
            std::fprintf(stderr, "the run wrote %d posted acts of %d: %s\n", acts, assets,
                         qPrintable(messages));
            return 1;
        }

        // The forecast of the next twelve months, as the reports ask it.
        zq::assets::TPvAmordiArvutus forecast(pv, nullptr);
        forecast.ValmistaArvutus();
        std::vector<double> oursTotals(static_cast<size_t>(assets));
        t = zq::bench::cpuSeconds();
        for (int i = 0; i < assets; ++i) {
            zq::assets::TAmordiTulemus out;
            forecast.ArvutaKomponendiAmort(kFirstAsset + i, kFirstAsset + i, &out, QString(), false, nullptr,
                                           {}, kAcquired, QDate(2027, 1, 31), QDate(2026, 2, 1));
            oursTotals[size_t(i)] = out.moneyTotal;
        }
        const double forecastS = zq::bench::cpuSeconds() - t;
        if (forecast.tr().isActive())
            forecast.tr().commit();

        std::vector<double> residuals, plainTotals;
        const double sumsS = bareSums(company, assets, residuals);
        const double plainS = plainForecast(residuals, plainTotals);
        for (int i = 0; i < assets; ++i)
            if (std::abs(oursTotals[size_t(i)] - plainTotals[size_t(i)]) >= 0.00005) {
                std::fprintf(stderr, "asset %d: the forecast gave %.4f, plain C++ %.4f\n", kFirstAsset + i,
                             oursTotals[size_t(i)], plainTotals[size_t(i)]);
                return 1;
            }
        const double writesS = bareWrites(company, assets);

        std::printf(
            "run of one month (%d acts written and posted): %.2f s; bare writes of the same heads, rows "
            "and entries: %.2f s; ratio %.2f (goal 4)\n",
            assets, runS, writesS, runS / writesS);
        std::printf(
            "twelve-month forecast: %.2f s; bare PV_KOMP_SUMMAD calls: %.2f s; ratio %.2f (goal 2); plain "
            "C++ over the same figures: %.4f s (amounts agree to the fourth decimal)\n",
            forecastS, sumsS, forecastS / sumsS, plainS);
    } catch (const EZQError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
