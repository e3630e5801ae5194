// Typed partner codes, partner names and account numbers resolved through
// the lookup broker's field check (TdmOtsija::CheckFieldText, the path of a
// text typed into a lookup column) against the bare indexed SELECT of the
// same keys through core/db, in a company of 200,000 partners and 2,000
// accounts generated in a temporary copy of the demo company.
//
//   bench_lookup [lookups per kind] [rounds]     (default 10,000 and 3)
//
// Both sides run in this process on one attachment of the company, in one
// read-committed transaction, one prepared statement per kind on the peer's
// side; the rounds alternate which side goes first. Every lookup's answer is
// checked against the generated key on both sides, so a side that finds
// nothing fails instead of looking fast. Ratios are our processor time over
// the peer's: lower is better; the goal is at most 1.5 for each kind.

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/lookup/otsija.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <vector>

using zq::util::EZQError;

namespace {

constexpr int kPartners = 200000;
constexpr int kAccounts = 2000;
constexpr int kFirstPartner = 1000;
constexpr double kGoal = 1.5;

// The generated rows: partner i has the code "P<i>" and the name
// "Partner <i>"; account i the number "7<i, four digits>".
QString partnerKood(int i) {
    return QStringLiteral("P%1").arg(i);
}
QString partnerNimi(int i) {
    return QStringLiteral("Partner %1").arg(i);
}
QString kontoNr(int i) {
    return QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0'));
}

void generate(const QString& company) {
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
    zq::db::Transaction tr(db);
    tr.start();
    zq::db::Query partners(
        tr, QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = :N, FIRST_ID INTEGER = :FIRST_ID) AS DECLARE I INTEGER = 0; "
                "BEGIN WHILE (I < N) DO BEGIN "
                "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                "VALUES (:FIRST_ID + :I, 1, 0, 'Partner ' || :I, 'P' || :I, 'EE'); I = I + 1; END END"));
    partners.setParam(QStringLiteral("N"), kPartners);
    partners.setParam(QStringLiteral("FIRST_ID"), kFirstPartner);
    partners.execute();
    zq::db::Query accounts(
        tr, QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INTEGER = 0; BEGIN WHILE (I < N) DO BEGIN "
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) "
                "VALUES ('7' || LPAD(:I, 4, '0'), 'Konto ' || :I, 'AKT', 'KV'); I = I + 1; END END"));
    accounts.setParam(QStringLiteral("N"), kAccounts);
    accounts.execute();
    tr.commit();
}

struct Lookup {
    QString column; // the typed column of the row
    QString typed;
    QString key; // what it must resolve to
};

struct Kind {
    const char* title;
    std::vector<Lookup> lookups;
    QString bareSql; // the peer's statement; :T the typed text
};

std::vector<Kind> makeKinds(int count) {
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> partner(0, kPartners - 1);
    std::uniform_int_distribution<int> account(0, kAccounts - 1);
    Kind codes{"partner codes",
               {},
               QStringLiteral("SELECT PART_ID, FULL_NAME FROM PARTNER WHERE UPPER(KOOD) = UPPER(:T)")};
    Kind names{"partner names",
               {},
               QStringLiteral("SELECT PART_ID, FULL_NAME FROM PARTNER WHERE UPPER(NIMI) = UPPER(:T)")};
    Kind konto{"account numbers",
               {},
               QStringLiteral("SELECT KONTO_NR, KONTO_NIMI FROM KONTOPLAAN WHERE KONTO_NR = :T")};
    for (int n = 0; n < count; ++n) {
        const int p = partner(random);
        // Codes as a user types them, in lower case; names as they stand.
        codes.lookups.push_back(
            {QStringLiteral("PART_ID"), partnerKood(p).toLower(), QString::number(kFirstPartner + p)});
        const int q = partner(random);
        names.lookups.push_back(
            {QStringLiteral("PART_NIMI"), partnerNimi(q), QString::number(kFirstPartner + q)});
        const int a = account(random);
        konto.lookups.push_back({QStringLiteral("KONTO_NR"), kontoNr(a), kontoNr(a)});
    }
    return {codes, names, konto};
}

// Ours: the broker's field check on a row of the four lookup columns.
double runBroker(zq::lookup::TdmOtsija& broker, zq::db::Transaction& tr, zq::db::MemDataSet& row,
                 const Kind& kind) {
    const double cpu0 = zq::bench::cpuSeconds();
    for (const Lookup& l : kind.lookups) {
        zq::db::Field& typed = row.fieldByName(l.column);
        broker.CheckFieldText(typed, l.typed, &tr);
        const QString keyColumn =
            l.column == QLatin1String("KONTO_NR") ? l.column : QStringLiteral("PART_ID");
        if (row.fieldByName(keyColumn).asString() != l.key)
            throw EZQError(QStringLiteral("the broker resolved '%1' to '%2', not '%3'")
                               .arg(l.typed, row.fieldByName(keyColumn).asString(), l.key));
    }
    return zq::bench::cpuSeconds() - cpu0;
}

// The peer: the bare indexed SELECT of the same key, prepared once.
double runBare(zq::db::Query& q, const Kind& kind) {
    const double cpu0 = zq::bench::cpuSeconds();
    for (const Lookup& l : kind.lookups) {
        q.setParam(QStringLiteral("T"), l.typed);
        q.open();
        QString key;
        int rows = 0;
        while (q.next()) {
            key = q.value(0).toString().trimmed();
            ++rows;
        }
        q.close();
        if (rows != 1 || key != l.key)
            throw EZQError(QStringLiteral("the bare select found %1 rows for '%2'").arg(rows).arg(l.typed));
    }
    return zq::bench::cpuSeconds() - cpu0;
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
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-lookup-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    zq::bench::useScratchFolder(dir.path());
    try {
        const QString folder = dir.filePath(QStringLiteral("company"));
        const QString company = makeCompany(folder);
        qputenv("ZQ_INI", QFile::encodeName(folder + QStringLiteral("/zqini.ini")));
        generate(company);
        std::printf("bench_lookup: %d lookups per kind, %d partners, %d accounts, %d rounds\n", count,
                    kPartners, kAccounts, rounds);

        zq::util::ScriptedUserDialogs dialogs; // a list that opens would ask: none may
        zq::util::UserDialogsScope scope(dialogs);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
            throw EZQError(QStringLiteral("login failed"));
        dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        zq::lookup::TdmOtsija broker(dm);
        // A picker would mean the text was not resolved: the benchmark fails.
        for (const char* op : {"PickKonto", "PickPartnerFin"})
            broker.setPicker(
                QString::fromLatin1(op), [op](zq::ui::LookupRequest& r, const QString&) -> QString {
                    throw EZQError(
                        QStringLiteral("%1 opened for '%2'").arg(QString::fromLatin1(op), r.searchText));
                });
        zq::db::MemDataSet row;
        for (const char* f : {"KONTO_NR", "KONTO_NIMI", "PART_ID", "PART_NIMI"})
            row.addField(QString::fromLatin1(f), zq::db::FieldType::VarChar, 200);
        row.open();
        row.append();

        zq::db::Transaction tr(dm.dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        const std::vector<Kind> kinds = makeKinds(count);
        std::vector<std::unique_ptr<zq::db::Query>> bare;
        for (const Kind& k : kinds)
            bare.push_back(std::make_unique<zq::db::Query>(tr, k.bareSql));
        // Warm-up of both sides: statements prepared, pages in the cache.
        for (size_t k = 0; k < kinds.size(); ++k) {
            Kind warm{kinds[k].title,
                      {kinds[k].lookups.begin(), kinds[k].lookups.begin() + std::min(count, 500)},
                      kinds[k].bareSql};
            runBroker(broker, tr, row, warm);
            runBare(*bare[k], warm);
        }
        for (size_t k = 0; k < kinds.size(); ++k) {
            std::vector<double> ours, peer, ratios;
            for (int r = 0; r < rounds; ++r) {
                double o = 0, p = 0;
                if (r % 2 == 0) {
                    o = runBroker(broker, tr, row, kinds[k]);
                    p = runBare(*bare[k], kinds[k]);
                } else {
                    p = runBare(*bare[k], kinds[k]);
                    o = runBroker(broker, tr, row, kinds[k]);
                }
                ours.push_back(o);
                peer.push_back(p);
                ratios.push_back(o / p);
            }
            const double ratio = zq::bench::median(ratios);
            std::printf("%-16s broker %.3f s (%.1f us each), bare select %.3f s (%.1f us each), ratio %.2f "
                        "(goal at most %.1f): %s\n",
                        kinds[k].title, zq::bench::median(ours), 1e6 * zq::bench::median(ours) / count,
                        zq::bench::median(peer), 1e6 * zq::bench::median(peer) / count, ratio, kGoal,
                        ratio <= kGoal ? "met" : "NOT met");
        }
        tr.commit();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_lookup failed: %s\n", e.what());
        return 1;
    }
}
