// The sub-ledger balances over a large company's receivables: 1,000,000
// journal rows of 2024, half of them on 20,000 customers' sub-accounts of
// one receivables account (every seventh in US dollars, the rest in euros,
// so that a customer has rows in both), half on the revenue account, which
// has no sub-accounts.
//
// Ours: the currency window's refresh (TfmReskontraVal with its data
// module, offscreen) for July to December: the header lines read and their
// totals summed, then the first 100 customers walked as a user walks them,
// each showing its currency lines (and the rows of its first currency).
// Peer: the same sums as bare Firebird GROUP BYs through core/db: one over
// every row up to the period's end per account and sub-account, and one per
// currency for each of the 100 customers, with the state and the dates as
// expressions, as the report's procedures have them (an index on them gives
// a bitmap of nearly the whole journal; the plans are the sort of the rows
// and the sub-ledger index). Both sides' opening and period
// balances per line and per currency are compared in every round. Rounds
// alternate which side goes first after a warm-up of both; times are
// processor time of this process, the rounds' median.
//
// bench_subledger_balances [rows] [rounds]   (default 1,000,000 and 5;
// the customers are a fiftieth of the rows)

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmreskontra.h"
#include "finance/statements_ui/fmreskontraval.h"
#include "tests/support/window_services.h"
#include "ui/framework/cached_scrollbar_style.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <vector>

namespace {

using zq::Decimal;
using zq::util::EZQError;

const int Walked = 100;
const QDate Start(2024, 7, 1);
const QDate End(2024, 12, 31);

// Per line "account/sub-account" the opening and the period balance; per
// walked line and currency the same.
struct Sums {
    std::map<QString, std::pair<Decimal, Decimal>> lines;
    std::map<QString, std::pair<Decimal, Decimal>> currencies;
    bool operator==(const Sums& o) const { return lines == o.lines && currencies == o.currencies; }
};

QString lineKey(const QVariant& konto, const QVariant& ak) {
    return konto.toString().trimmed() + u'/' + (ak.isNull() ? QString() : QString::number(ak.toInt()));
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

// The journal written bare: the journal's triggers off, the columns they
// would fill written by the statement itself, the demo's own rows gone.
void writeJournal(zq::db::Database& db, int rows, int customers) {
    QStringList triggers;
    {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE "
                                           "RDB$RELATION_NAME IN ('KANDE_HEAD', 'KANDE_READ') "
                                           "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        q.open();
        while (q.next())
            triggers << q.value(0).toString().trimmed();
    }
    for (const QString& name : triggers)
        zq::bench::executeCommitted(db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(name));
    zq::bench::executeCommitted(db, QStringLiteral("DELETE FROM KANDE_READ"));
    zq::bench::executeCommitted(
        db, QStringLiteral(
                "EXECUTE BLOCK AS BEGIN "
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('BR1', 'Ostjad', 'A'); "
                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('BT1', 'Tulu', 'A'); "
                "END"));
    zq::bench::executeCommitted(
        db, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                           "VALUES ('BR1', :I, 'Klient ' || :I); I = I + 1; END END")
                .arg(customers));
    const int entries = rows / 2;
    const int steps = 10;
    for (int s = 0; s < steps; ++s) {
        const int first = entries * s / steps;
        const int last = entries * (s + 1) / steps;
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE H INTEGER; DECLARE D DATE; "
                "DECLARE A NUMERIC(18,4); DECLARE AV NUMERIC(18,4); DECLARE V CHAR(3); DECLARE AK INTEGER; "
                "DECLARE S SMALLINT; BEGIN WHILE (I < %2) DO BEGIN "
                "H = 5000000 + I; D = DATEADD(MOD(I * 7919, 366) DAY TO DATE '2024-01-01'); "
                "A = (MOD(I * 3761, 100000) + 1) / 100.00; AK = MOD(I * 31, %3) + 1; "
                "V = IIF(MOD(I, 7) = 0, 'USD', 'EUR'); AV = IIF(V = 'USD', A * 1.25, A); "
                "S = MOD(I, 3); "
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, MADE_BY, MADE) "
                "VALUES (:H, :H, 0, :D, 'MEMO', CURRENT_USER, CURRENT_TIMESTAMP); "
                "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KANDE_NR, KANDE_KUUP, DOK_TYYP, STATE, KONTO_NR, "
                "ALLKONTO_NR, D_SUM, D_SUM_VAL, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES "
                "(GEN_ID(REA_ID_GEN, 1), :H, :H, :D, 'MEMO', 0, 'BR1', :AK, IIF(:S > 0, :A, 0), "
                "IIF(:S > 0, :AV, 0), IIF(:S = 0, :A, 0), IIF(:S = 0, :AV, 0), :V, 'EUR'); "
                "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KANDE_NR, KANDE_KUUP, DOK_TYYP, STATE, KONTO_NR, "
                "D_SUM, D_SUM_VAL, K_SUM, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES "
                "(GEN_ID(REA_ID_GEN, 1), :H, :H, :D, 'MEMO', 0, 'BT1', IIF(:S = 0, :A, 0), "
                "IIF(:S = 0, :AV, 0), IIF(:S > 0, :A, 0), IIF(:S > 0, :AV, 0), :V, 'EUR'); "
                "I = I + 1; END END")
                .arg(first)
                .arg(last)
                .arg(customers));
    }
    zq::bench::executeCommitted(db, QStringLiteral("SET STATISTICS INDEX IX_KANDE_READ_RESK"));
}

// The window's refresh and the walk over the first lines, as a user sees it.
Sums ours(zq::statements::TfmReskontraVal& window) {
    Sums s;
    window.RefreshData();
    auto& data = static_cast<zq::statements::TdmReskontraVal&>(*window.data());
    zq::db::QueryDataSet& pais = *data.quResPais;
    zq::db::QueryDataSet& val = *data.quResVal;
    // The totals walked every line; read them again for the comparison
    // without the lower levels following.
    pais.disableControls();
    const zq::db::Field& konto = pais.fieldByName(QStringLiteral("P_KONTO"));
    const zq::db::Field& ak = pais.fieldByName(QStringLiteral("P_AK"));
    const zq::db::Field& alg = pais.fieldByName(QStringLiteral("ALGSALDO"));
    const zq::db::Field& per = pais.fieldByName(QStringLiteral("PER_SALDO"));
    for (pais.first(); !pais.eof(); pais.next())
        s.lines[lineKey(konto.value(), ak.value())] = {alg.asDecimal(), per.asDecimal()};
    pais.first();
    pais.enableControls();
    for (int i = 0; i < Walked && !pais.eof(); ++i) {
        if (i > 0)
            pais.next();
        // The currency lines as the grid shows them, the current one kept
        // (moving it would read another currency's rows).
        const QString line = lineKey(konto.value(), ak.value());
        const zq::db::Field& code = val.fieldByName(QStringLiteral("VAL_KOOD"));
        const zq::db::Field& valAlg = val.fieldByName(QStringLiteral("ALGSALDO"));
        const zq::db::Field& valPer = val.fieldByName(QStringLiteral("PER_SALDO"));
        for (int row = 0; row < val.recordCount(); ++row)
            s.currencies[line + u' ' + val.rowValue(row, code).toString().trimmed()] = {
                *Decimal::fromVariant(val.rowValue(row, valAlg)),
                *Decimal::fromVariant(val.rowValue(row, valPer))};
    }
    return s;
}

Sums bare(zq::db::Database& db) {
    Sums s;
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query lines(tr,
                        QStringLiteral("SELECT R.KONTO_NR || '', R.ALLKONTO_NR + 0, "
                                       "SUM(IIF(R.KANDE_KUUP < :A, R.D_SUM - R.K_SUM, 0)), "
                                       "SUM(IIF(R.KANDE_KUUP < :A, 0, R.D_SUM - R.K_SUM)) FROM KANDE_READ R "
                                       "WHERE R.STATE + 0 = 0 AND R.KANDE_KUUP + 0 <= :B "
                                       "GROUP BY R.KONTO_NR || '', R.ALLKONTO_NR + 0 ORDER BY 1, 2"));
    lines.setParam(QStringLiteral("A"), Start);
    lines.setParam(QStringLiteral("B"), End);
    lines.open();
    std::vector<std::pair<QString, QVariant>> walked;
    while (lines.next()) {
        const QString key = lineKey(lines.value(0), lines.value(1));
        s.lines[key] = {*Decimal::fromVariant(lines.value(2)), *Decimal::fromVariant(lines.value(3))};
        if (int(walked.size()) < Walked)
            walked.emplace_back(lines.value(0).toString().trimmed(), lines.value(1));
    }
    lines.close();
    zq::db::Query currencies(
        tr,
        QStringLiteral(
            "SELECT R.VAL_KOOD, SUM(IIF(R.KANDE_KUUP < :A, R.D_SUM - R.K_SUM, 0)), "
            "SUM(IIF(R.KANDE_KUUP < :A, 0, R.D_SUM - R.K_SUM)) FROM KANDE_READ R "
            "WHERE R.STATE + 0 = 0 AND R.KONTO_NR = :K AND R.ALLKONTO_NR = :AK AND R.KANDE_KUUP + 0 <= :B "
            "GROUP BY R.VAL_KOOD"));
    for (const auto& [konto, ak] : walked) {
        currencies.setParam(QStringLiteral("A"), Start);
        currencies.setParam(QStringLiteral("B"), End);
        currencies.setParam(QStringLiteral("K"), konto);
        currencies.setParam(QStringLiteral("AK"), ak);
        currencies.open();
        while (currencies.next())
            s.currencies[lineKey(konto, ak) + u' ' + currencies.value(0).toString().trimmed()] = {
                *Decimal::fromVariant(currencies.value(1)), *Decimal::fromVariant(currencies.value(2))};
        currencies.close();
    }
    tr.commit();
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application's style as the programs' start-up sets it.
    const zq::ui::TCachedScrollBarStyleScope scrollBars;
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int customers = std::max(Walked, rows / 50);
    auto dir = zq::bench::makeRunFolder(QDir::currentPath(), "subledger");
    if (!dir)
        return 2;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope(dialogs);
    try {
        const QString company = makeCompany(dir->filePath(QStringLiteral("company")));
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
        std::printf("bench_subledger_balances: %d journal rows, %d customers, 2 currencies, %d rounds\n",
                    rows, customers, rounds);
        writeJournal(db, rows, customers);

        zq::test::WindowServicesSet set;
        auto* data = new zq::statements::TdmReskontraVal(db);
        data->setParam(QStringLiteral("P_KUUP_ALG"), Start);
        data->setParam(QStringLiteral("P_KUUP_LOPP"), End);
        data->setParam(QStringLiteral("P_PEIDA_NULLID"), 0);
        data->setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
        zq::statements::TfmReskontraVal window(set.services);
        window.SetData(data);
        window.AfterConstruction();
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();

        std::vector<double> oursTimes, bareTimes;
        for (int r = 0; r < rounds + 1; ++r) { // round 0 warms both sides up
            Sums a, b;
            double to = 0, tb = 0;
            const auto runOurs = [&] {
                const double t0 = zq::bench::cpuSeconds();
                a = ours(window);
                to = zq::bench::cpuSeconds() - t0;
            };
            const auto runBare = [&] {
                const double t0 = zq::bench::cpuSeconds();
                b = bare(db);
                tb = zq::bench::cpuSeconds() - t0;
            };
            if (r % 2 == 0) {
                runOurs();
                runBare();
            } else {
                runBare();
                runOurs();
            }
            if (!(a == b) || a.lines.size() < std::size_t(customers) ||
                a.currencies.size() < std::size_t(Walked)) {
                std::fprintf(stderr,
                             "the window read %zu lines and %zu currency lines, the bare select %zu and %zu "
                             "(or other sums)\n",
                             a.lines.size(), a.currencies.size(), b.lines.size(), b.currencies.size());
                return 1;
            }
            if (r > 0) {
                oursTimes.push_back(to);
                bareTimes.push_back(tb);
                std::printf("  round %d: window %.3f s, bare %.3f s\n", r, to, tb);
            }
        }
        const double mo = zq::bench::median(oursTimes), mb = zq::bench::median(bareTimes);
        const double ratio = mb > 0 ? mo / mb : 0;
        std::printf(
            "refresh with totals and %d customers' currency lines: window %.3f s, bare GROUP BY %.3f s, "
            "ratio %.2f (goal at most 1.5)\n",
            Walked, mo, mb, ratio);
        window.close();
        zq::bench::reportGoal(ratio <= 1.5, "at most 1.5x the bare GROUP BY");
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_subledger_balances failed: %s\n%s\n", e.what(), qPrintable(e.detail()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_subledger_balances failed: %s\n", e.what());
        return 1;
    }
}
