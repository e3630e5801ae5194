// One month of the income and social tax declaration over many persons: the
// demo company's report type (annex 1 of wages with its taxes, annex 4) over
// a month of payroll entries of every person, computed by the declaration
// module, against the bare Firebird execution of the statements the module
// builds (the same SELECTs run and fetched on the API, and the person cards
// read in one statement).
//
//   bench_tsd [persons]     (default 2,000 persons)
//
// Ours: TdmTsdAru::Arvuta of November 2026, everything it reads and
// assembles. The bare side fetches the same statements' rows. Goal: at most
// twice the bare execution.

#include "bench/bench_support.h"
#include "bench/bench_support_window.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "finance/tax/tsdaru.h"
#include "ledger/maindata/zqmaindata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFirstAk = 1001;

// Persons with cards in force, their sub-accounts on the demo's liability
// accounts and one month of wages, taxes and payouts each.
void fill(zq::db::Database& db, int persons) {
    zq::bench::executeCommitted(
        db,
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE AK INTEGER; DECLARE H INTEGER; BEGIN "
            "WHILE (I < %1) DO BEGIN AK = %2 + I; "
            "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EESNIMI, PERENIMI, ISIKUKOOD, "
            "MUUDAT_JOUST_ALATES) VALUES (:AK, 1, 0, 'Isik', 'Nr ' || :AK, '3800101' || LPAD(:AK, 4, '0'), "
            "'2020-01-01'); "
            "INSERT INTO ISIKU_AK_SEOS (I_K_ID, AKG_ID, ALLKONTO_NR) VALUES (:AK, 7, :AK); "
            "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR) SELECT KONTO_NR, :AK FROM KONTOPLAAN "
            "WHERE KONTO_NR BETWEEN '2291' AND '2296'; "
            "H = GEN_ID(KAN_HEAD_ID_GEN, 1); "
            "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, DOK_TYYP, "
            "DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU) VALUES (:H, GEN_ID(KANDE_NR_GEN, 1), 1, "
            "0, '2026-11-30', '2026-11-30', 'MO', :AK, 'Palk', 'EUR', 'EUR', 1); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '5200', NULL, 1500, 0, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '2291', :AK, 0, 1500, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '5200', NULL, 495, 0, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '2292', :AK, 0, 495, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '2291', :AK, 250, 0, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '2293', :AK, 0, 226, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '2294', :AK, 0, 24, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '2291', :AK, 1250, 0, 'EUR', 'EUR'); "
            "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, VAL_KOOD, PVAL_KOOD) "
            "VALUES (:H, '1020', NULL, 0, 1250, 'EUR', 'EUR'); "
            "I = I + 1; END END")
            .arg(persons)
            .arg(kFirstAk));
}

// The statements the module builds for the demo's report type, with the
// presentation currency put in as a literal.
QList<QByteArray> builtStatements(zq::tax::TdmTsdAru& m) {
    const QDate start(2026, 11, 1), end(2026, 11, 30);
    zq::tax::TsdQuerySwitches person;
    person.person = true;
    person.rowNumber = true;
    const std::pair<const char*, zq::tax::TsdSumKind> kinds[] = {
        {"2291", zq::tax::TsdSumKind::Debit},
        {"2292", zq::tax::TsdSumKind::CreditMinusDebit},
        {"2296", zq::tax::TsdSumKind::CreditMinusDebit},
        {"2294", zq::tax::TsdSumKind::CreditMinusDebit},
        {"2295", zq::tax::TsdSumKind::CreditMinusDebit},
        {"2293", zq::tax::TsdSumKind::CreditMinusDebit}};
    const int rowNumbers[] = {0, 2, 3, 5, 6, 8};
    QStringList selects;
    for (int i = 0; i < 6; ++i)
        selects << m.ValemiSql(QString::fromLatin1(kinds[i].first), kinds[i].second, rowNumbers[i], QString(),
                               person, zq::tax::TsdBasicExemption::ColumnOnly, QStringLiteral("10"),
                               zq::tax::TsdSubAccountTest::Present, start, end);
    zq::tax::TsdQuerySwitches plain;
    plain.rowNumber = true;
    const QString annex4 = m.ValemiSql(QStringLiteral("5200"), zq::tax::TsdSumKind::DebitMinusCredit, 4000,
                                       QString(), plain, zq::tax::TsdBasicExemption::None, QString(),
                                       zq::tax::TsdSubAccountTest::None, start, end);
    QString lisa1 = selects.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY 1, 3");
    QString lisa4 = annex4;
    lisa1.replace(QStringLiteral(":ESITUS_VAL"), QStringLiteral("'EUR'"));
    lisa4.replace(QStringLiteral(":ESITUS_VAL"), QStringLiteral("'EUR'"));
    return {lisa1.toUtf8(), lisa4.toUtf8(),
            QByteArrayLiteral(
                "SELECT EESNIMI, PERENIMI, ISIKUKOOD, OSALISE_TOOAJA_MAAR, A1_E101_TOEND_RIIGI_KOOD FROM "
                "ISIKU_KAARDID WHERE MUUDAT_JOUST_ALATES <= '2026-11-30' ORDER BY I_K_ID, VERSIOON DESC")};
}

// One declaration of November 2026 by the module, its annex 1 rows.
std::vector<zq::tax::TsdLisa1Rida> declare(zq::ledger::TdmZQMainData& dm) {
    zq::tax::TdmTsdAru m(dm);
    m.AruTyyp = 1;
    m.AruAasta = 2026;
    m.AruKuu = 11;
    m.EsitusValuuta = QStringLiteral("EUR");
    if (!m.Arvuta())
        throw zq::util::EZQError(QStringLiteral("the declaration was not computed"));
    return std::move(m.tamLisa1);
}

void login(zq::ledger::TdmZQMainData& dm) {
    if (dm.Login(QStringLiteral("demo"), QString(), QString()) != zq::maindata::LoginResult::Ok)
        throw zq::util::EZQError(QStringLiteral("login failed"));
    dm.OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
}

// Annex 1 holds the demo's own rows and one row of every generated person
// with the wages and taxes fill() posted for it.
void checkAnnex(const std::vector<zq::tax::TsdLisa1Rida>& rows, int persons, size_t demoRows) {
    if (rows.size() != size_t(persons) + demoRows)
        throw zq::util::EZQError(
            QStringLiteral("annex 1 has %1 rows, not the %2 persons and the demo's own %3")
                .arg(rows.size())
                .arg(persons)
                .arg(demoRows));
    std::vector<int> seen(size_t(persons), 0);
    for (const zq::tax::TsdLisa1Rida& r : rows) {
        const int i = r.ALLKONTO_NR - kFirstAk;
        if (i < 0 || i >= persons)
            continue;
        ++seen[size_t(i)];
        if (r.Summa != zq::Decimal(1500, 0) || r.Sm != zq::Decimal(495, 0) || r.Tm != zq::Decimal(226, 0) ||
            r.Tk != zq::Decimal(24, 0))
            throw zq::util::EZQError(
                QStringLiteral("annex 1 has other amounts for person %1").arg(r.ALLKONTO_NR));
    }
    if (std::count(seen.begin(), seen.end(), 1) != persons)
        throw zq::util::EZQError(QStringLiteral("annex 1 does not have every person once"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-tsd-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder here\n");
        return 2;
    }
    try {
        zq::db::Database company = zq::bench::openDemoCompany(dir.path());
        std::printf("bench_tsd: one month of %d persons\n", persons);

        zq::util::HeadlessUserDialogs dialogs;
        zq::util::UserDialogsScope scope(dialogs);
        // The demo's own persons of the month, before the generated ones
        // join them (its payroll decides how many there are).
        size_t demoRows = 0;
        QList<QByteArray> statements;
        {
            zq::ledger::TdmZQMainData before(nullptr, zq::ledger::TZQProgram::Finance);
            login(before);
            demoRows = declare(before).size();
            zq::tax::TdmTsdAru probe(before);
            statements = builtStatements(probe);
        }
        const auto bareCount = [&] {
            zq::db::Transaction tr(company, zq::db::TransactionOptions::readCommittedReadOnly());
            tr.start();
            qint64 rows = 0;
            for (const QByteArray& sql : statements)
                rows += zq::bench::bareRowCount(company, tr, sql);
            tr.commit();
            return rows;
        };
        const qint64 demoBareRows = bareCount();
        fill(company, persons);
        zq::ledger::TdmZQMainData dm(nullptr, zq::ledger::TZQProgram::Finance);
        login(dm);

        std::vector<zq::tax::TsdLisa1Rida> ourRows;
        qint64 bareRows = 0;
        const auto ours = [&] {
            QElapsedTimer t;
            t.start();
            ourRows = declare(dm);
            return zq::bench::seconds(t);
        };
        const auto bare = [&] {
            QElapsedTimer t;
            t.start();
            bareRows = bareCount();
            return zq::bench::seconds(t);
        };
        const zq::bench::RoundMedians m = zq::bench::alternateRounds(3, bare, ours, [&] {
            checkAnnex(ourRows, persons, demoRows);
            // Every generated person adds a row to each of the four accounts'
            // statements of annex 1 and its card.
            if (bareRows != demoBareRows + 5 * qint64(persons))
                throw zq::util::EZQError(QStringLiteral("the bare side read %1 rows, not %2 and 5 a person")
                                             .arg(bareRows)
                                             .arg(demoBareRows));
        });
        const double ratio = m.ours / m.bare;
        std::printf("annex 1 and 4 of one month: ours %.3f s, bare %.3f s, ratio %.2f (goal <= 2.00), %lld "
                    "persons, %lld bare rows\n",
                    m.ours, m.bare, ratio, static_cast<long long>(ourRows.size()),
                    static_cast<long long>(bareRows));
        zq::bench::reportGoal(ratio <= 2.0, "at most 2x the bare statements");
        return 0;
    } catch (const zq::util::EZQError& e) {
        std::fprintf(stderr, "bench_tsd: %s\n", qPrintable(e.message()));
        return 2;
    }
}
