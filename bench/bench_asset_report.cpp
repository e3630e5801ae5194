// The asset list at a month end over single-component assets computed three
// months earlier: the report's rows with the three pending months worked
// out in memory, against the bare report statement over PV_KOMP_SUMMAD with
// the same arithmetic in plain C++ over the figures it reads. The amounts
// of each asset, in cents as the list shows them (the depreciation rounded,
// the residual the rest), must agree.
//
// Both sides read the same figures: besides the sums at the date, the
// completion needs the changes since the last computation, the dates that
// cut the pending months and the sums as at the computed date, and the list
// shows the asset's first date on the books; the bare side reads these in
// its statements too (see bareReport), so that it does the report's work
// and not only its last step.
//
//   bench_asset_report [--quick] [assets] [rounds]   (default 100,000 and 3;
//                                                     --quick 2,000 and 1)
//
// Data: the demo company (its own assets followed only, its principles all
// the straight line) with that many straight-line assets acquired on
// 1 January 2026 at costs from 1,000 to 10,999 at 12 % a year, computed up
// to 31 March 2026 by one depreciation act each; the list is asked at
// 30 June 2026. Each round runs both sides once, alternating which goes
// first. Goal (the rounds' median of the ratios): at most 2x the bare
// statement. Times are processor time (the embedded engine runs in the
// process).

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvkomparuanne.h"
#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using zq::util::EZQError;

namespace {

const QDate kAcquired(2026, 1, 1);
const QDate kComputedTo(2026, 3, 31);
const QDate kReportDate(2026, 6, 30);
constexpr int kFirstAsset = 100000;

double costOf(int i) {
    return 1000 + i % 10000;
}

// One month of the straight line as the act stores it (four places).
double monthAmount(double cost, const QDate& month) {
    const double v = cost * 12 / 100 * month.daysInMonth() / QDate(month.year(), 1, 1).daysInYear();
    return std::round(v * 10000) / 10000;
}

void fill(zq::db::Database& db, int assets) {
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query(tr, QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1")).execute();
    zq::db::Query(
        tr, QStringLiteral("UPDATE AMORDI_POHIMOTE SET RES_KULU_SISEST = 0, AP_VALEM = (SELECT AP_VALEM FROM "
                           "AMORDI_POHIMOTE WHERE AP_KOOD = 'LIN')"))
        .execute();
    zq::db::Query pv(tr,
                     QStringLiteral("INSERT INTO POHIVARA (PV_ID, PV_NIMI, ESMANE_ARVEL_ALATES, VALINE_VARA) "
                                    "VALUES (:ID, :N, :D, 0)"));
    // Computed before the acts were made: nothing counts as changed since.
    zq::db::Query komp(tr, QStringLiteral("INSERT INTO POHIVARA_KOMPONENT (PV_KOMP_ID, PV_ID, PVK_NIMI, "
                                          "AMORT_ALATES, ARVUTATUD_KUNI, ARVUTAM_AEG) VALUES (:ID, :ID, :N, "
                                          ":D, :K, DATEADD(1 DAY TO CURRENT_TIMESTAMP))"));
    zq::db::Query head(tr, QStringLiteral("INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, "
                                          "PV_ID, TEH_LIIK_KOOD, AP_KOOD, PVAL_KOOD) VALUES (:H, :D, :L, "
                                          ":ID, 'PVSOET', 'LIN', 'EUR')"));
    zq::db::Query row(tr,
                      QStringLiteral("INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, "
                                     "SOETUSMAKSUMUS, JAAKVAARTUS, EELDATAV_JAAK_VAARTUS, AMORDI_MAAR, "
                                     "AMORT) VALUES (:H, :H, :ID, :C, :J, 0, 12, :A)"));
    for (int i = 0; i < assets; ++i) {
        const int id = kFirstAsset + i;
        const double cost = costOf(i);
        double computed = 0;
        for (QDate m = kAcquired; m <= kComputedTo; m = m.addMonths(1))
            computed += monthAmount(cost, m);
        auto dec = [](double v) { return QVariant::fromValue(zq::Decimal::fromDouble(v, 4)); };
        pv.setParam(QStringLiteral("ID"), id);
        pv.setParam(QStringLiteral("N"), QStringLiteral("Vara %1").arg(id));
        pv.setParam(QStringLiteral("D"), kAcquired);
        pv.execute();
        komp.setParam(QStringLiteral("ID"), id);
        komp.setParam(QStringLiteral("N"), QStringLiteral("Vara %1").arg(id));
        komp.setParam(QStringLiteral("D"), kAcquired);
        komp.setParam(QStringLiteral("K"), kComputedTo);
        komp.execute();
        // The acquisition, then the depreciation of January to March.
        for (int kind : {1, 4}) {
            const int h = 2 * id + (kind == 4 ? 1 : 0);
            head.setParam(QStringLiteral("H"), h);
            head.setParam(QStringLiteral("D"), kind == 1 ? kAcquired : kComputedTo);
            head.setParam(QStringLiteral("L"), kind);
            head.setParam(QStringLiteral("ID"), id);
            head.execute();
            row.setParam(QStringLiteral("H"), h);
            row.setParam(QStringLiteral("ID"), id);
            row.setParam(QStringLiteral("C"), kind == 1 ? dec(cost) : QVariant());
            row.setParam(QStringLiteral("J"), kind == 1 ? dec(cost) : QVariant());
            // The acquisition's AMORT is the amount to depreciate.
            row.setParam(QStringLiteral("A"), dec(kind == 1 ? cost : computed));
            row.execute();
        }
    }
    const int last = 2 * (kFirstAsset + assets) + 2;
    for (const char* gen :
         {"POHIVARA_ID_GEN", "POHIVARA_KOMPONENT_ID_GEN", "GEN_PV_AKT_HEAD_ID", "GEN_PV_AKT_READ_ID"})
        zq::db::Query(tr, QStringLiteral("SET GENERATOR %1 TO %2").arg(QString::fromLatin1(gen)).arg(last))
            .execute();
    tr.commit();
}

struct Figures {
    double amount = 0, residual = 0;
};

// The bare statement. Completing a row takes more than the sums at the
// date: where the completion starts (the acts and meter readings changed
// after the last computation), the acquisition and revaluation dates that
// cut the pending months, the sums with the depreciation counted only to
// the computed date (the completion's starting figures) and the asset's
// first date on the books the list shows. All of it is read here too, the
// sums and dates in the one statement, the cutting dates in a second one
// over all the pending months; then in plain C++ the months after the
// computed date, limited by the residual value. The data has no changes
// and no cutting dates: the plain arithmetic refuses rows that have any.
double bareReport(zq::db::Database& db, int assets, std::vector<Figures>& out) {
    const double start = zq::bench::cpuSeconds();
    out.assign(size_t(assets), {});
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(
        tr,
        QStringLiteral(
            "select PVK.PV_KOMP_ID, PVK.ARVUTATUD_KUNI, S.SOETUSMAKSUMUS, T.ARV_AMORT_RAHA, T.JAAKVAARTUS, "
            "PVS.ARVEL_ALATES, (select min(H.DOK_KUUP) from PV_AKT_HEAD H join PV_AKT_READ R on "
            "R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID where R.PV_KOMP_ID = PVK.PV_KOMP_ID and H.DOK_KUUP <= "
            "coalesce(PVK.ARVUTATUD_KUNI, S.SOETUSM_KUUP) and coalesce(H.DELETED, H.LAST_MOD, H.MADE) > "
            "PVK.ARVUTAM_AEG), (select min(RK.PV_RK_KUUP) from PV_RESURSI_KASUTUS RK where RK.PV_ID = "
            "PVK.PV_ID and RK.PV_RK_KUUP <= coalesce(PVK.ARVUTATUD_KUNI, S.SOETUSM_KUUP) and "
            "coalesce(RK.DELETED, RK.MADE) > PVK.ARVUTAM_AEG) from POHIVARA_KOMPONENT PVK "
            "left join PV_SUMMAD(PVK.PV_ID, :KUUP, NULL, 0, 'EUR') PVS on 1 = 1 "
            "left join PV_KOMP_SUMMAD(PVK.PV_KOMP_ID, :KUUP, 0, 'EUR') S on 1 = 1 "
            "left join PV_KOMP_SUMMAD(PVK.PV_KOMP_ID, minvalue(cast(:KUUP as date), dateadd(-1 day to "
            "dateadd(1 month to dateadd(1 - extract(day from dateadd(1 day to PVK.ARVUTATUD_KUNI)) day to "
            "dateadd(1 day to PVK.ARVUTATUD_KUNI))))), NULL, 'EUR', PVK.ARVUTATUD_KUNI) T on 1 = 1 "
            "where S.SOETUSM_KUUP is not null and (S.ARVEL_KUNI is null or S.ARVEL_KUNI >= :KUUP) "
            "order by PVK.PV_ID, PVK.PV_KOMP_ID"));
    q.setParam(QStringLiteral("KUUP"), kReportDate);
    q.open();
    QDate firstPending;
    while (q.next()) {
        const int i = q.value(0).toInt() - kFirstAsset;
        if (i < 0 || i >= assets)
            continue;
        if (!q.isNull(6) || !q.isNull(7))
            throw EZQError(
                QStringLiteral("component %1 changed after its computation").arg(q.value(0).toInt()));
        const QDate computed = q.value(1).toDate();
        if (!firstPending.isValid() || computed.addDays(1) < firstPending)
            firstPending = computed.addDays(1);
        const double cost = zq::Decimal::fromVariant(q.value(2))->toDouble();
        double amount = zq::Decimal::fromVariant(q.value(3))->toDouble();
        double residual = zq::Decimal::fromVariant(q.value(4))->toDouble();
        for (QDate m = computed.addDays(1); m <= kReportDate; m = m.addMonths(1)) {
            double v = std::min(monthAmount(cost, m), residual);
            v = std::max(0.0, v);
            amount += v;
            residual -= v;
        }
        // The list shows its rows in cents: the depreciation rounded half
        // away from zero, as the journal posts it, the residual the cents of
        // both together less that.
        const zq::Decimal a4 = zq::Decimal::fromDouble(amount, 4), r4 = zq::Decimal::fromDouble(residual, 4);
        const zq::Decimal shown = a4.rescaled(2);
        out[size_t(i)] = {shown.toDouble(), ((a4 + r4).rescaled(2) - shown).toDouble()};
    }
    q.close();
    // The acquisition and revaluation dates inside the pending months.
    zq::db::Query cuts(tr,
                       QStringLiteral("select H.PV_ID, H.DOK_KUUP, R.PV_KOMP_ID from PV_AKT_HEAD H left join "
                                      "PV_AKT_READ R on R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID and R.DELETED is "
                                      "null where H.DELETED is null and H.PV_AKTI_LIIK in (1, 2) and "
                                      "H.DOK_KUUP between :ALGUS and :LOPP"));
    cuts.setParam(QStringLiteral("ALGUS"), firstPending.addDays(1));
    cuts.setParam(QStringLiteral("LOPP"), kReportDate);
    cuts.open();
    while (cuts.next()) {
        const int i = cuts.value(0).toInt() - kFirstAsset;
        if (i >= 0 && i < assets)
            throw EZQError(
                QStringLiteral("asset %1 has an act inside its pending months").arg(i + kFirstAsset));
    }
    cuts.close();
    tr.commit();
    return zq::bench::cpuSeconds() - start;
}

// The report's rows as its window fills them.
double oursReport(zq::assets::TdmPohiVarad& pv, zq::db::Database& db, int assets, std::vector<Figures>& out) {
    out.assign(size_t(assets), {});
    zq::assets::TPvKompAruanne aru(pv, zq::assets::TPvAruandeLiik::Nimekiri);
    aru.kuniKuup = kReportDate;
    aru.grupeeri = false;
    const double start = zq::bench::cpuSeconds();
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::QueryDataSet q;
    q.setTransaction(&tr);
    aru.SetParams(q);
    q.open();
    aru.Taida(q);
    tr.commit();
    const double seconds = zq::bench::cpuSeconds() - start;
    zq::db::MemDataSet& t = aru.tamAruanne();
    const zq::db::Field& id = t.fieldByName(QStringLiteral("PV_KOMP_ID"));
    const zq::db::Field& amount = t.fieldByName(QStringLiteral("ARV_AMORT_RAHA_C"));
    const zq::db::Field& residual = t.fieldByName(QStringLiteral("JAAKVAARTUS_C"));
    for (int r = 0; r < t.fetchedCount(); ++r) {
        const int i = t.rowValue(r, id).toInt() - kFirstAsset;
        if (i >= 0 && i < assets)
            out[size_t(i)] = {zq::Decimal::fromVariant(t.rowValue(r, amount))->toDouble(),
                              zq::Decimal::fromVariant(t.rowValue(r, residual))->toDouble()};
    }
    if (aru.tamAruanne().fetchedCount() < assets)
        throw EZQError(QStringLiteral("the report lists %1 rows").arg(t.fetchedCount()));
    return seconds;
}

bool agree(const std::vector<Figures>& ours, const std::vector<Figures>& plain) {
    for (size_t i = 0; i < ours.size(); ++i)
        if (std::abs(ours[i].amount - plain[i].amount) >= 0.00005 ||
            std::abs(ours[i].residual - plain[i].residual) >= 0.00005) {
            std::fprintf(stderr, "asset %d: the report gave %.4f / %.4f, plain C++ %.4f / %.4f\n",
                         kFirstAsset + int(i), ours[i].amount, ours[i].residual, plain[i].amount,
                         plain[i].residual);
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int arg = 1;
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    if (quick)
        ++arg;
    const int assets = argc > arg ? std::max(10, std::atoi(argv[arg])) : (quick ? 2000 : 100000);
    const int rounds = argc > arg + 1 ? std::clamp(std::atoi(argv[arg + 1]), 1, 11) : (quick ? 1 : 3);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-asset-report-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::bench::useScratchFolder(dir.path());
        const QString folder = dir.filePath(QStringLiteral("co"));
        const QString ini = zq::bench::makeDemoCompany(folder);
        qputenv("ZQ_INI", QFile::encodeName(ini));
        zq::db::Database company =
            zq::db::Database::attach(zq::db::embeddedOwnerParams(folder + QStringLiteral("/data/demo.fdb")));
        std::printf(
            "bench_asset_report: %d single-component assets computed to %s, the list at %s, %d rounds "
            "after a warm-up\n",
            assets, qPrintable(kComputedTo.toString(Qt::ISODate)),
            qPrintable(kReportDate.toString(Qt::ISODate)), rounds);
        fill(company, assets);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::FixedAssets);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::assets::TdmPohiVarad pv(dm);

        std::vector<double> ratios;
        std::vector<Figures> ours, plain;
        for (int round = 0; round <= rounds; ++round) {
            double o = 0, b = 0;
            if (round % 2 == 1) {
                o = oursReport(pv, dm.dbFirma, assets, ours);
                b = bareReport(company, assets, plain);
            } else {
                b = bareReport(company, assets, plain);
                o = oursReport(pv, dm.dbFirma, assets, ours);
            }
            if (!agree(ours, plain))
                return 1;
            std::printf(
                "%s %d: report %.2f s, bare statement and plain C++ %.2f s, ratio %.2f (amounts agree "
                "to the cent)\n",
                round == 0 ? "warm-up" : "round", round, o, b, o / b);
            if (round > 0)
                ratios.push_back(o / b);
        }
        const double median = zq::bench::median(ratios);
        std::printf("median ratio %.2f (goal at most 2x): %s\n", median, median <= 2 ? "met" : "NOT met");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_asset_report: %s\n", e.what());
        return 2;
    }
}
