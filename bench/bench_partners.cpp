// The partner register's searches over a company of 200,000 partners: by
// code (the id or the code typed), by a part of the name and by a registry
// number, each time the search run and its first screen of rows fetched and
// shown in the offscreen window, against the bare SELECT of the same rows
// (the register's statement with the same parameters) through a core/db
// query, fetching the same first screen. The peer's rows are checked against the
// register's (the same ids in the same order), so a short-cutting side
// fails instead of looking fast.
//
//   bench_partners [partners] [rounds] [code|name|registry]   (default 200,000, 5, all three)
//
// Ratios are our time over the peer's: lower is better; the goal is at
// most 1.5.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/dataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmpartneridlist.h"
#include "registers/fmpartneridlist_search.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"
#include "ui/framework/cached_scrollbar_style.h"
#include "ui/lookup/otsija.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

using zq::util::EZQError;

namespace {

// The rows a user sees first.
constexpr int kScreen = 30;

QString makeCompany(const QString& folder) {
    QDir().mkpath(folder);
    const zq::maindata::TDemoSetupResult r =
        zq::maindata::PrepareFirstStart(folder + QStringLiteral("/zqini.ini"));
    if (!r.created)
        throw EZQError(QStringLiteral("no demo company in ") + folder);
    const QString company = folder + QStringLiteral("/data/demo.fdb");
    zq::bench::switchForcedWritesOff(company);
    return folder + QStringLiteral("/zqini.ini");
}

// Partners 1000 ... with codes K<id>, registry codes 1<id, 7 digits> and
// names of which every 40th has "Kala" in it.
void addPartners(const QString& db, int count) {
    zq::db::Database d = zq::db::Database::attach(zq::db::embeddedOwnerParams(db));
    zq::db::Transaction tr(d);
    zq::db::Query q(
        tr,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN "
                       "WHILE (I < 1000 + %1) DO BEGIN "
                       "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, REGNR, "
                       "KMREGNR, RIIGI_KOOD, AADR, TEL, E_POST, KLIENT, HANKIJA) VALUES (:I, 1, 0, "
                       "IIF(MOD(:I, 40) = 0, 'Saare Kala ', 'Firma ') || LPAD(:I, 7, '0'), 'OÜ', 'K' || :I, "
                       "'1' || LPAD(:I, 7, '0'), 'EE' || LPAD(:I, 9, '0'), 'EE', 'Tänav ' || MOD(:I, 97) || "
                       "', Tallinn', "
                       "'+372 ' || :I, 'info' || :I || '@firma.example', MOD(:I, 2), 1 - MOD(:I, 2)); "
                       "I = I + 1; END END")
            .arg(count));
    q.execute();
    tr.commit();
    // The selectivity the optimizer reads was taken on the demo's few rows.
    zq::db::Transaction stats(d);
    for (const char* index : {"IX_PARTNER_NIMI", "IX_PARTNER_REGNR", "IX_PARTNER_KMREGNR",
                              "IX_PARTNER_ISIKUKOOD", "IX_PARTNER_KOOD_UPPER"})
        zq::db::Query(stats, QStringLiteral("SET STATISTICS INDEX ") + QString::fromLatin1(index)).execute();
    stats.commit();
}

struct Search {
    const char* what;
    zq::registers::TPartneridSearch typed;
};

// The register: the search run and its first screen fetched and painted.
QStringList runRegister(zq::registers::TfmPartneridList& list, const Search& s) {
    list.ClearSearch();
    zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->setText(s.typed.kood);
    zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->setText(s.typed.nimi);
    zq::test::child<QLineEdit>(list, QStringLiteral("edRegKmRegNr"))->setText(s.typed.regKmRegNr);
    list.RunQuery(true);
    QApplication::processEvents();
    zq::db::DataSet* ds = list.GetDataSet();
    QStringList ids;
    const int at = ds->recNo();
    ds->first();
    for (int i = 0; i < kScreen && !ds->eof(); ++i, ds->next())
        ids << ds->value(QStringLiteral("PART_ID")).toString();
    ds->moveBy(at - ds->recNo());
    return ids;
}

// The peer: the register's own statement with the same parameters, run
// through a bare query, its first screen fetched: what the database has to
// do for the search, with no dataset, fields or window.
QStringList runBare(zq::db::Transaction& tr, const Search& s,
                    const zq::registers::TPartneridSelectOptions& options) {
    const zq::registers::TPartneridSelect sel = zq::registers::buildPartneridSelect(s.typed, options);
    zq::db::Query q(tr, sel.lines.join(QLatin1Char('\n')));
    for (auto it = sel.params.cbegin(); it != sel.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QStringList ids;
    for (int i = 0; i < kScreen && q.next(); ++i)
        ids << q.value(0).toString();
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
    const int count = argc > 1 ? std::max(100, std::atoi(argv[1])) : 200000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-partners-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        const QString ini = makeCompany(dir.filePath(QStringLiteral("company")));
        qputenv("ZQ_INI", QFile::encodeName(ini));
        addPartners(dir.filePath(QStringLiteral("company/data/demo.fdb")), count);
        std::printf("bench_partners: %d partners, first screen %d rows, %d rounds\n", count, kScreen, rounds);

        zq::util::ScriptedUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::partners::TdmPartnerData partners(dm);
        zq::ledger::TdmLaduMainData ladu(dm, partners);
        zq::lookup::TdmOtsija otsija(dm);
        otsija.setPartnerData(&partners);
        zq::test::WindowServicesSet set;
        set.services.dmMainData = &dm;
        set.services.dmOtsija = &otsija;
        set.services.dmPartnerData = &partners;
        set.services.dmLaduMainData = &ladu;
        zq::registers::TfmPartneridList list(set.services, nullptr, &dm.trBaasAndmed(), false, 0);
        list.AfterConstruction();
        list.show();
        QApplication::processEvents();

        const int mid = 1000 + count / 2;
        std::vector<Search> searches(3);
        searches[0].what = "code";
        searches[0].typed.kood = QStringLiteral("k%1").arg(mid);
        searches[1].what = "name";
        searches[1].typed.nimi = QStringLiteral("Kala");
        searches[2].what = "registry number";
        searches[2].typed.regKmRegNr = QStringLiteral("1%1").arg(mid, 7, 10, QLatin1Char('0'));

        zq::db::Transaction bareTr(dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::registers::TPartneridSelectOptions options;
        options.contactsArePartners = dm.ContactsArePartners();
        options.hasWebSessions = dm.HasWebSessions();
        options.hasLepingIse = dm.HasLepingIse();
        options.collate = dm.GetDbCollate(dm.dbFirma);
        const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        for (const Search& s : searches) {
            if (!only.isEmpty() && !QString::fromLatin1(s.what).startsWith(only))
                continue;
            std::vector<double> ours, bare;
            for (int r = 0; r < rounds + 1; ++r) { // round 0 warms both sides up
                QStringList a, b;
                const auto timeOurs = [&] {
                    const double t0 = zq::bench::cpuSeconds();
                    a = runRegister(list, s);
                    return zq::bench::cpuSeconds() - t0;
                };
                const auto timeBare = [&] {
                    const double t0 = zq::bench::cpuSeconds();
                    b = runBare(bareTr, s, options);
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
                    std::fprintf(stderr, "%s: the register showed %s, the bare select %s\n", s.what,
                                 qPrintable(a.mid(0, 5).join(',')), qPrintable(b.mid(0, 5).join(',')));
                    return 1;
                }
                if (r > 0) {
                    ours.push_back(o);
                    bare.push_back(p);
                }
            }
            const double mo = zq::bench::median(ours), mb = zq::bench::median(bare);
            const double ratio = mb > 0 ? mo / mb : 0;
            std::printf("search by %s: register %.4f s, bare select %.4f s, ratio %.2f (goal at most 1.5)\n",
                        s.what, mo, mb, ratio);
            zq::bench::reportGoal(ratio <= 1.5, "at most 1.5x the bare select");
        }
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_partners failed: %s\n%s\n", e.what(), qPrintable(e.detail()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_partners failed: %s\n", e.what());
        return 1;
    }
}
