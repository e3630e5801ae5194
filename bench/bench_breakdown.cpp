// The VAT-code breakdown report over a large company's journal: 1,000,000
// entry rows of 2024 on 20 VAT codes, 10 accounts and two currencies.
//
// Ours: the report's data module with the account and currency levels, as
// the window opens it: every head line, the accounts of the first line, the
// currencies of its first account and that currency's entry rows (the
// opening row and the running balance), all read to the end.
// Peer: the same four statements, with the same bound values, run bare
// through core/db queries and read to the end; the first line's, account's
// and currency's values passed on as the window's masters pass them.
// Both answers are compared. Rounds alternate which side goes first; the
// median processor time of each side is printed with their ratio (goal:
// at most 1.3).
//
// bench_breakdown [rows] [rounds]   (default 1,000,000 and 3)

#include "bench/bench_support.h"
#include "core/db/database.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/demo_setup.h"
#include "core/util/error.h"
#include "finance/statements/dmkmaruanne.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using zq::util::EZQError;

// Codes and accounts are named B00, B01 and so on. The count is used twice, to create the
// KM_MAARAD rows and as the divisor in the journal block, so both stay in step. The names are
// padded to two digits, which leaves room for at most 100 of either.
const int VatCodes = 20;
const int AccountCount = 10;

// Needs a folder without a company in it: if PrepareFirstStart did not create one, the run ends
// here rather than measuring over older data. The database path is fixed as data/demo.fdb beside
// the ini file. Forced writes go off here, before main attaches to the file.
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

// The names are collected first, and the inner block ends the reading transaction before the first
// ALTER TRIGGER runs. Each change is then committed on its own. Only user triggers are touched: a
// NULL system flag counts as 0. The triggers stay inactive for the rest of the run.
void switchJournalTriggersOff(zq::db::Database& db) {
    QStringList names;
    {
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE "
                                           "RDB$RELATION_NAME IN ('KANDE_HEAD', 'KANDE_READ') "
                                           "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        q.open();
        while (q.next())
            names << q.value(0).toString().trimmed();
    }
    for (const QString& name : names)
        zq::bench::executeCommitted(db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(name));
}

// The journal written bare: heads of two rows each, every row on one of the
// VAT codes, accounts and currencies, spread over the days of 2024; the
// columns the triggers would copy from the head written by the statement.
void writeJournal(zq::db::Database& db, int rows) {
    // Has to come before the inserts below, which write the copied columns and the keys
    // themselves.
    switchJournalTriggersOff(db);
    QStringList setup;
    // The rate equals the code's number, so B07 gets KM_ID 90007 and MAAR 7, and B00 gets 0.
    for (int i = 0; i < VatCodes; ++i)
        setup << QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) "
                                "VALUES (%1, 'B%2', 'Käibemaks B%2', 'EE', %3)")
                     .arg(90000 + i)
                     .arg(i, 2, 10, QLatin1Char('0'))
                     .arg(i);
    for (int i = 0; i < AccountCount; ++i)
        setup << QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('B%1', "
                                "'Konto B%1', 'A')")
                     .arg(i, 2, 10, QLatin1Char('0'));
    // Works whether or not the demo company already has a USD row; a plain INSERT would depend on
    // it being absent.
    setup << QStringLiteral("UPDATE OR INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('USD', "
                            "'USA dollar', 0.9) MATCHING (VAL_KOOD)");
    for (const QString& s : setup)
        zq::bench::executeCommitted(db, s);
    // An odd row count loses its last row: 1001 rows give 500 heads and 1000 rows.
    const int heads = rows / 2;
    const int step = 50000;
    // Each batch of up to 50,000 heads is one block with its own commit. The default 1,000,000
    // rows make 500,000 heads and so 10 batches; std::min cuts the last one short when the count
    // does not divide evenly.
    for (int first = 0; first < heads; first += step) {
        const int last = std::min(heads, first + step);
        zq::bench::executeCommitted(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = %1; DECLARE H INTEGER; DECLARE D DATE; "
                "DECLARE A NUMERIC(18,4); DECLARE V CHAR(3); DECLARE K VARCHAR(10); DECLARE M VARCHAR(10); "
                "BEGIN WHILE (I < %2) DO BEGIN "
                "H = 5000000 + I; D = DATEADD(MOD(I, 366) DAY TO DATE '2024-01-01'); "
                "A = MOD(I * 7919, 100000) / 100.0 + 0.01; V = IIF(MOD(I / 7, 2) = 0, 'EUR', 'USD'); "
                "K = 'B' || LPAD(MOD(I, %3), 2, '0'); M = 'B' || LPAD(MOD(I / 3, %4), 2, '0'); "
                "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, KANDE_SELGITUS, "
                "MADE_BY, MADE) VALUES (:H, 900000 + :I, 0, :D, 'MEMO', 'Kanne ' || :I, CURRENT_USER, "
                "CURRENT_TIMESTAMP); "
                "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KANDE_NR, KANDE_KUUP, DOK_TYYP, STATE, KONTO_NR, "
                "D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, KM_KOOD, REA_SELGITUS) VALUES "
                "(2 * :H, :H, 900000 + :I, :D, 'MEMO', 0, :K, :A, 0, :A * IIF(:V = 'USD', 1.1, 1), 0, :V, "
                "'EUR', :M, 'Deebet'); "
                "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KANDE_NR, KANDE_KUUP, DOK_TYYP, STATE, KONTO_NR, "
                "D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD, KM_KOOD, REA_SELGITUS) VALUES "
                "(2 * :H + 1, :H, 900000 + :I, :D, 'MEMO', 0, 'B' || LPAD(MOD(:I + 1, %3), 2, '0'), 0, :A, "
                "0, "
                ":A * IIF(:V = 'USD', 1.1, 1), :V, 'EUR', :M, 'Kreedit'); "
                "I = I + 1; END END")
                .arg(first)
                .arg(last)
                .arg(AccountCount)
                .arg(VatCodes));
    }
}

// What the two sides must agree on: the row count of each level, the keys of the branch that was
// opened and the balance on its last entry row. Other rows are counted but not compared value by
// value.
struct Answer {
    int heads = 0, accounts = 0, currencies = 0, rows = 0;
    QString firstCode, firstAccount, firstCurrency, lastBalance;
    bool operator==(const Answer& o) const {
        return heads == o.heads && accounts == o.accounts && currencies == o.currencies && rows == o.rows &&
               firstCode == o.firstCode && firstAccount == o.firstAccount &&
               firstCurrency == o.firstCurrency && lastBalance == o.lastBalance;
    }
};

// Brings both sides to one text form before comparing: decimals through Decimal, anything else as
// a string without the padding of CHAR columns.
QString text(const QVariant& v) {
    const std::optional<zq::Decimal> d = zq::Decimal::fromVariant(v);
    return d ? d->toString() : v.toString().trimmed();
}

// Both the timed report and the statements for the bare side come from a module set up here, so
// they cover the same period, currency and levels. The dates span exactly the days writeJournal
// fills. A new module is made on each call, so no open data set carries over between rounds.
std::unique_ptr<zq::statements::TdmKMAruanne> module(zq::db::Database& db) {
    auto dm = std::make_unique<zq::statements::TdmKMAruanne>(db, QStringLiteral("KM aruanne"),
                                                             QStringLiteral("KM_ARUANNE"));
    dm->PresentationCurrency = QStringLiteral("EUR");
    dm->DateFrom = QDate(2024, 1, 1);
    dm->DateTo = QDate(2024, 12, 31);
    dm->ShowAccounts = dm->ShowCurrencies = true;
    return dm;
}

// Opening the module also positions the detail sets, so each level read here belongs to the first
// row of the level above. The key fields are read after fetchAll, which therefore has to leave the
// current row on the first one; if it moved, the comparison with bare() would show it.
Answer ours(zq::db::Database& db) {
    auto dm = module(db);
    if (!dm->Open(false))
        throw EZQError(QStringLiteral("the report is empty"));
    Answer a;
    const auto readAll = [](zq::db::QueryDataSet& q) {
        q.fetchAll();
        return q.recordCount();
    };
    a.heads = readAll(*dm->quAruPais);
    a.accounts = readAll(*dm->quKontod);
    a.currencies = readAll(*dm->quValuutad);
    a.rows = readAll(*dm->quKandeRead);
    a.firstCode = text(dm->quAruPais->fieldByName(QStringLiteral("PAIS_KOOD")).value());
    a.firstAccount = text(dm->quKontod->fieldByName(QStringLiteral("KONTO_NR")).value());
    a.firstCurrency = text(dm->quValuutad->fieldByName(QStringLiteral("VAL_KOOD")).value());
    // SALDO is a running balance, so the closing figure stands on the last row and the cursor must
    // be moved there first.
    dm->quKandeRead->last();
    a.lastBalance = text(dm->quKandeRead->fieldByName(QStringLiteral("SALDO")).value());
    return a;
}

// The module builds the statements; the peer takes them as they are.
struct Statements {
    QString head, accounts, currencies, rows;
    QVariantMap binds;
};

// Asks for the SQL and the bound values after Open, then drops the module and keeps copies. main
// calls this once, outside the timed rounds, so the bare side does not pay for building
// statements.
Statements statements(zq::db::Database& db) {
    auto dm = module(db);
    dm->Open(false);
    return {dm->headSql(), dm->accountSql(), dm->currencySql(), dm->rowsSql(), dm->boundValues()};
}

// Runs the four statements in one transaction, from the outer level to the inner. Each passes
// values from its first row on to the next, picked by column position, so the indexes here depend
// on the order of the module's select lists.
Answer bare(zq::db::Database& db, const Statements& s) {
    Answer a;
    zq::db::Transaction tr(db);
    tr.start();
    // One map serves all four statements, so names that a statement does not contain are skipped.
    // The master values are set after this call and thus win over an entry of the same name.
    const auto bind = [&](zq::db::Query& q) {
        for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
            if (q.paramNames().contains(it.key()))
                q.setParam(it.key(), it.value());
    };
    QVariant code, opening, account, accountOpening, currency, currencyOpening;
    zq::db::Query head(tr, s.head);
    bind(head);
    head.open();
    while (head.next()) {
        // The post-increment is 0 only on the first row, whose values are kept. The loop still
        // reads to the end, so that this side fetches as many rows as fetchAll does in ours().
        if (a.heads++ == 0) {
            code = head.value(0);
            opening = head.value(2);
        }
    }
    head.close();
    zq::db::Query acc(tr, s.accounts);
    bind(acc);
    acc.setParam(QStringLiteral("PAIS_KOOD"), code);
    acc.open();
    while (acc.next())
        if (a.accounts++ == 0) {
            account = acc.value(1);
            accountOpening = acc.value(3);
        }
    acc.close();
    zq::db::Query cur(tr, s.currencies);
    bind(cur);
    cur.setParam(QStringLiteral("PAIS_KOOD"), code);
    cur.setParam(QStringLiteral("KONTO_NR"), account);
    cur.open();
    QVariant dAlgVal, kAlgVal;
    while (cur.next())
        if (a.currencies++ == 0) {
            currency = cur.value(2);
            currencyOpening = cur.value(4);
            dAlgVal = cur.value(9);
            kAlgVal = cur.value(10);
        }
    cur.close();
    zq::db::Query rows(tr, s.rows);
    bind(rows);
    rows.setParam(QStringLiteral("PAIS_KOOD"), code);
    rows.setParam(QStringLiteral("KONTO_NR"), account);
    rows.setParam(QStringLiteral("VAL_KOOD"), currency);
    // The entry rows start their running balance from the currency line's opening balance, column
    // 4 of the previous statement.
    rows.setParam(QStringLiteral("A_SALDO"), currencyOpening);
    // The opening balance in the currency itself is debit minus credit, with NULL counted as zero:
    // 120.00 and NULL give 120.00.
    const zq::Decimal algVal = zq::Decimal::fromVariant(dAlgVal).value_or(zq::Decimal()) -
                               zq::Decimal::fromVariant(kAlgVal).value_or(zq::Decimal());
    rows.setParam(QStringLiteral("A_SALDO_VAL"), algVal.toVariant());
    rows.open();
    QVariant last;
    // Position of the column that ours() reads by the name SALDO. If the select list shifts, the
    // answers no longer match and main stops before timing.
    const int saldo = 12;
    while (rows.next()) {
        ++a.rows;
        last = rows.value(saldo);
    }
    rows.close();
    tr.commit();
    a.firstCode = text(code);
    a.firstAccount = text(account);
    a.firstCurrency = text(currency);
    a.lastBalance = text(last);
    (void)opening;
    (void)accountOpening;
    return a;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Values below the minimum are raised, not replaced by the default: text that atoi reads as 0
    // gives 1000 rows, and likewise 1 round.
    const int rows = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Declared before the database, so the attachment is closed before this object is destroyed.
    auto dir = zq::bench::makeRunFolder(QDir::currentPath(), "breakdown");
    if (!dir)
        return 2;
    try {
        const QString company = makeCompany(dir->filePath(QStringLiteral("company")));
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(company));
        std::printf("bench_breakdown: %d entry rows, %d VAT codes, %d accounts, 2 currencies, %d rounds\n",
                    rows, VatCodes, AccountCount, rounds);
        writeJournal(db, rows);
        // Needs the journal in place, since the module is opened to obtain the statements.
        const Statements s = statements(db);
        // A warm-up of both sides, and their answers compared.
        const Answer a = ours(db);
        const Answer b = bare(db, s);
        // A mismatch ends the run with exit code 1 before any timing, as times of two different
        // answers could not be compared.
        if (!(a == b)) {
            std::printf("answers differ: ours %d/%d/%d/%d %s %s %s %s, bare %d/%d/%d/%d %s %s %s %s\n",
                        a.heads, a.accounts, a.currencies, a.rows, qPrintable(a.firstCode),
                        qPrintable(a.firstAccount), qPrintable(a.firstCurrency), qPrintable(a.lastBalance),
                        b.heads, b.accounts, b.currencies, b.rows, qPrintable(b.firstCode),
                        qPrintable(b.firstAccount), qPrintable(b.firstCurrency), qPrintable(b.lastBalance));
            return 1;
        }
        std::printf("  %d lines, %d accounts, %d currencies, %d entry rows of the first currency\n", a.heads,
                    a.accounts, a.currencies, a.rows);
        std::vector<double> oursTimes, bareTimes;
        for (int r = 0; r < rounds; ++r) {
            double to = 0, tb = 0;
            // The measured span includes creating, opening and destroying the module, not just the
            // reading of its rows.
            const auto runOurs = [&] {
                const double c0 = zq::bench::cpuSeconds();
                ours(db);
                to = zq::bench::cpuSeconds() - c0;
            };
            const auto runBare = [&] {
                const double c0 = zq::bench::cpuSeconds();
                bare(db, s);
                tb = zq::bench::cpuSeconds() - c0;
            };
            // The side that runs second may profit from pages the first one loaded, hence the
            // swap. With the default 3 rounds the report goes first in rounds 0 and 2.
            if (r % 2 == 0) {
                runOurs();
                runBare();
            } else {
                runBare();
                runOurs();
            }
            oursTimes.push_back(to);
            bareTimes.push_back(tb);
            std::printf("  round %d: report %.3f s, bare %.3f s\n", r, to, tb);
        }
        const double mo = zq::bench::median(oursTimes), mb = zq::bench::median(bareTimes);
        // A bare median of zero prints a ratio of 0.00 instead of dividing by it. The goal is only
        // printed: missing it leaves the exit code at 0.
        std::printf("VAT-code report with accounts and currencies: report %.3f s, bare statements %.3f s, "
                    "ratio %.2f (goal <= 1.3)\n",
                    mo, mb, mb > 0 ? mo / mb : 0.0);
        return 0;
    } catch (const EZQError& e) {
        std::fprintf(stderr, "bench_breakdown: %s\n%s\n", qPrintable(e.message()), qPrintable(e.detail()));
        return 1;
    }
}
