// The monthly and daily turnover the journal's triggers keep for the trial
// balance: the report read from them (whole months from the monthly, the
// days of partial months from the daily turnover) equals the report read
// from the postings (the raw path every row filter takes) for every filter
// and for periods that cut months; each fold is idempotent, a rolled-back
// posting or fold changes nothing, an upgraded company's daily turnover
// holds its existing postings, and one reading of the report is one state of
// the books while another workstation posts.

#include "finance/statements/dmkaibmik.h"
#include "tests/finance/statements/small_journal.h"
#include "tests/support/earlier_schema.h"
#include "tests/support/server_setup.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/schema_upgrade.h"
#include "core/db/transaction.h"
#include "core/maindata/schema_open.h"

#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmKaibmik;

// The rows of a grouping statement "account, day, currency, debit, credit"
// as text lines.
QStringList dayLines(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query q(tr, sql);
    q.open();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(q.value(0).toString().trimmed(), q.value(1).toDate().toString(Qt::ISODate),
                         q.value(2).toString().trimmed(), zq::Decimal::fromVariant(q.value(3))->toString(),
                         zq::Decimal::fromVariant(q.value(4))->toString());
    return rows;
}

// The daily turnover per account, day and currency, open and folded rows
// together: what the trial balance sums for a partial month's days.
QStringList dailyTurnover(zq::db::Database& db) {
    return dayLines(db, QStringLiteral("SELECT KONTO_NR, PAEV, PVAL_KOOD, SUM(D_SUM), SUM(K_SUM) "
                                       "FROM KONTO_PAEVAKAIBED GROUP BY KONTO_NR, PAEV, PVAL_KOOD "
                                       "HAVING SUM(D_SUM) <> 0 OR SUM(K_SUM) <> 0 ORDER BY 1, 2, 3"));
}

// The same sums from the valid postings themselves.
QStringList postingDays(zq::db::Database& db) {
    return dayLines(db, QStringLiteral("SELECT KONTO_NR, KANDE_KUUP, PVAL_KOOD, SUM(COALESCE(D_SUM, 0)), "
                                       "SUM(COALESCE(K_SUM, 0)) FROM KANDE_READ WHERE STATE = 0 "
                                       "GROUP BY KONTO_NR, KANDE_KUUP, PVAL_KOOD "
                                       "HAVING SUM(COALESCE(D_SUM, 0)) <> 0 OR SUM(COALESCE(K_SUM, 0)) <> 0 "
                                       "ORDER BY 1, 2, 3"));
}

// Every row of the daily turnover as it lies, open ones marked.
QStringList dailyRows(zq::db::Database& db) {
    return dayLines(
        db, QStringLiteral(
                "SELECT KONTO_NR, PAEV, COALESCE(PVAL_KOOD, '') || IIF(TRANS_ID IS NULL, '', ' open'), "
                "D_SUM, K_SUM FROM KONTO_PAEVAKAIBED ORDER BY KONTO_NR, PAEV, TRANS_ID, "
                "D_SUM, K_SUM"));
}

// A period of the cases; a null date leaves that end open.
struct NamedPeriod {
    const char* name;
    QVariant start, end;
};

void foldDays(zq::db::Database& db) {
    execAsOwner(db, {QStringLiteral("EXECUTE PROCEDURE KONTO_PAEVAKAIBED_KOONDA")});
}

// "KONTO_NR: ALGSALDO D_SUM K_SUM LOPPSALDO" of every account of the trial
// balance of the period with the filter (none reads the turnover).
QStringList reportLines(zq::db::Database& db, const QVariant& start, const QVariant& end,
                        const QVariantMap& filter = {}) {
    TdmKaibmik dm(db);
    dm.setParam(QStringLiteral("P_KUUP_ALG"), start);
    dm.setParam(QStringLiteral("P_KUUP_LOPP"), end);
    dm.setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
    for (auto it = filter.cbegin(); it != filter.cend(); ++it)
        dm.setParam(it.key(), it.value());
    dm.trAruTrans->start();
    auto& q = *dm.quKaibmikPais;
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << QStringLiteral("%1: %2 %3 %4 %5")
                     .arg(q.value(QStringLiteral("KONTO_NR")).toString().trimmed(),
                          q.fieldByName(QStringLiteral("ALGSALDO")).asDecimal().toString(),
                          q.fieldByName(QStringLiteral("D_SUM")).asDecimal().toString(),
                          q.fieldByName(QStringLiteral("K_SUM")).asDecimal().toString(),
                          q.fieldByName(QStringLiteral("LOPPSALDO")).asDecimal().toString());
    return lines;
}

// The same lines added up from the valid postings themselves.
QStringList postingSums(zq::db::Database& db, const QDate& start, const QDate& end) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    tr.start();
    zq::db::Query sums(
        tr, QStringLiteral(
                "SELECT K.KONTO_NR, "
                "COALESCE(SUM(IIF(R.KANDE_KUUP < :A, COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0), 0)), 0), "
                "COALESCE(SUM(IIF(R.KANDE_KUUP < :A, 0, COALESCE(R.D_SUM, 0))), 0), "
                "COALESCE(SUM(IIF(R.KANDE_KUUP < :A, 0, COALESCE(R.K_SUM, 0))), 0) "
                "FROM KONTOPLAAN K LEFT JOIN KANDE_READ R ON R.KONTO_NR = K.KONTO_NR AND R.STATE = 0 "
                "AND R.KANDE_KUUP <= :B GROUP BY K.KONTO_NR ORDER BY K.KONTO_NR"));
    sums.setParam(QStringLiteral("A"), start);
    sums.setParam(QStringLiteral("B"), end);
    sums.open();
    QStringList expected;
    while (sums.next()) {
        const zq::Decimal opening = zq::Decimal::fromVariant(sums.value(1))->rescaled(4);
        const zq::Decimal debit = zq::Decimal::fromVariant(sums.value(2))->rescaled(4);
        const zq::Decimal credit = zq::Decimal::fromVariant(sums.value(3))->rescaled(4);
        expected << QStringLiteral("%1: %2 %3 %4 %5")
                        .arg(sums.value(0).toString().trimmed(), opening.toString(), debit.toString(),
                             credit.toString(), (opening + debit - credit).toString());
    }
    return expected;
}

class TrialBalanceTurnover : public ::testing::Test {
protected:
    TempFolder folder;
    SmallJournal journal{folder};

    // KONTO_NR: ALGSALDO D_SUM K_SUM LOPPSALDO of every account.
    QStringList report(const QVariant& start, const QVariant& end, const QVariantMap& filter = {}) {
        return reportLines(journal.db, start, end, filter);
    }

    // Every row of the turnover table: account, month, currency, sums and
    // whether it is still a posting transaction's row.
    QStringList turnoverRows() {
        zq::db::Transaction tr(journal.db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral("SELECT KONTO_NR, KUU, PVAL_KOOD, D_SUM, K_SUM, TRANS_ID FROM KONTO_KAIBED "
                               "ORDER BY KONTO_NR, KUU, TRANS_ID, D_SUM, K_SUM"));
        q.open();
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(q.value(0).toString(), q.value(1).toDate().toString(Qt::ISODate),
                             q.value(2).toString().trimmed(),
                             zq::Decimal::fromVariant(q.value(3))->toString(),
                             zq::Decimal::fromVariant(q.value(4))->toString(),
                             q.value(5).isNull() ? QStringLiteral("folded") : QStringLiteral("open"));
        return rows;
    }
};

// Every row of the journal carries the same classifications, so each filter
// below admits every valid row: the raw path must give what the monthly
// turnover gives, and a filter that admits nothing leaves only zeros.
TEST_F(TrialBalanceTurnover, TheTurnoverAndThePostingsGiveTheSameReportForEveryFilterAndPeriod) {
    journal.addEntry(5, 5, QDate(2026, 1, 31), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("7.25"), QStringLiteral("Kuu viimane päev"));
    journal.addEntry(6, 6, QDate(2026, 3, 1), QStringLiteral("1000"), QStringLiteral("2000"),
                     QStringLiteral("3.5"), QStringLiteral("Kuu esimene päev"));
    // Two entries on one account-day, one cancelled after posting, and the
    // days around the periods' edges below.
    journal.addEntry(10, 10, QDate(2025, 12, 20), QStringLiteral("4000"), QStringLiteral("2000"),
                     QStringLiteral("4"), QStringLiteral("Aasta lõpp"));
    journal.addEntry(11, 11, QDate(2026, 1, 20), QStringLiteral("1000"), QStringLiteral("2000"),
                     QStringLiteral("1.25"), QStringLiteral("Sama päev"));
    journal.addEntry(12, 12, QDate(2026, 2, 27), QStringLiteral("2000"), QStringLiteral("1000"),
                     QStringLiteral("8"), QStringLiteral("Tühistatud"));
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = 12")});
    execAsOwner(
        journal.db,
        {QStringLiteral("INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI) VALUES ('E1', 'Tegevusala')"),
         QStringLiteral(
             "UPDATE KANDE_READ SET PROJEKT_ID = 7, LEPING_ID = 3, KM_KOOD = '22', RIIGI_KOOD = 'EE', "
             "PVK_KOOD = 'P1', OBJKL_KOOD = 'O1', OMAKAPIT_KOOD = 'K1', TEGEVUSALA_KOOD = 'T1', "
             "EMTAK_KOOD = 'E1', R_TEH_PART_KOOD = 'R1', R_TEGEVUSALA_KOOD = 'R2', "
             "R_ALLIKAS_KOOD = 'R3', R_RAHAVOO_KOOD = 'R4'")});
    struct Filter {
        const char* name;
        QVariantMap params;
    };
    auto range = [](const char* from, const char* to, const QVariant& value) {
        return QVariantMap{{QString::fromLatin1(from), value}, {QString::fromLatin1(to), value}};
    };
    const Filter filters[] = {
        {"project", range("P_PROJ_ALG", "P_PROJ_LOPP", 7)},
        {"contract", range("P_LEP_ALG", "P_LEP_LOPP", 3)},
        {"rows' currency", {{QStringLiteral("P_VAL_KOOD"), QStringLiteral("EUR")}}},
        {"VAT code", {{QStringLiteral("P_KM_KOOD"), QStringLiteral("22")}}},
        {"country", {{QStringLiteral("P_RIIGI_KOOD"), QStringLiteral("EE")}}},
        {"VAT classifier", range("P_PVK_ALG", "P_PVK_LOPP", QStringLiteral("P1"))},
        {"object classifier", range("P_OBJKL_ALG", "P_OBJKL_LOPP", QStringLiteral("O1"))},
        {"equity classifier", range("P_OMAKAPIT_ALG", "P_OMAKAPIT_LOPP", QStringLiteral("K1"))},
        {"activity classifier", range("P_TEGEVUSALA_ALG", "P_TEGEVUSALA_LOPP", QStringLiteral("T1"))},
        {"EMTAK classifier", range("P_EMTAK_ALG", "P_EMTAK_LOPP", QStringLiteral("E1"))},
        {"partner's code", {{QStringLiteral("P_R_TEH_PART_KOOD"), QStringLiteral("R1")}}},
        {"activity code", {{QStringLiteral("P_R_TEGEVUSALA_KOOD"), QStringLiteral("R2")}}},
        {"source code", {{QStringLiteral("P_R_ALLIKAS_KOOD"), QStringLiteral("R3")}}},
        {"cash-flow code", {{QStringLiteral("P_R_RAHAVOO_KOOD"), QStringLiteral("R4")}}},
    };
    const NamedPeriod periods[] = {
        {"whole months", QDate(2026, 1, 1), QDate(2026, 2, 28)},
        {"starts inside a month", QDate(2026, 1, 6), QDate(2026, 2, 28)},
        {"ends inside a month", QDate(2025, 12, 1), QDate(2026, 1, 30)},
        {"cuts both ends", QDate(2025, 12, 16), QDate(2026, 2, 1)},
        {"inside one month", QDate(2026, 1, 6), QDate(2026, 1, 20)},
        {"one day, the last of a month", QDate(2026, 1, 31), QDate(2026, 1, 31)},
        {"one day inside a month", QDate(2026, 1, 20), QDate(2026, 1, 20)},
        {"across a year, both ends cut", QDate(2025, 12, 20), QDate(2026, 1, 20)},
        {"a day before the year's end to a day after it", QDate(2025, 12, 31), QDate(2026, 1, 1)},
        {"open start", QVariant(), QDate(2026, 1, 19)},
        {"open end", QDate(2026, 1, 21), QVariant()},
        {"whole journal", QVariant(), QVariant()},
    };
    // The daily turnover holds exactly the postings' account-days, whether
    // its rows are folded yet or not.
    ASSERT_TRUE(dailyRows(journal.db).join(u'\n').contains(QStringLiteral(" open")));
    EXPECT_EQ(dailyTurnover(journal.db), postingDays(journal.db));
    for (const NamedPeriod& p : periods) {
        SCOPED_TRACE(p.name);
        const QStringList fromTurnover = report(p.start, p.end);
        ASSERT_EQ(fromTurnover.size(), 5);
        for (const Filter& f : filters) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(report(p.start, p.end, f.params), fromTurnover);
        }
        const QStringList none =
            report(p.start, p.end, {{QStringLiteral("P_KM_KOOD"), QStringLiteral("NULL")}});
        for (const QString& line : none)
            EXPECT_TRUE(line.endsWith(QStringLiteral(": 0.0000 0.0000 0.0000 0.0000"))) << qPrintable(line);
    }
    // The whole journal, as the postings add up (the draft and the
    // cancelled entry left out).
    EXPECT_EQ(report(QVariant(), QVariant()),
              (QStringList{QStringLiteral("1000: 0.0000 140.2500 47.2500 93.0000"),
                           QStringLiteral("2000: 0.0000 0.0000 8.7500 -8.7500"),
                           QStringLiteral("3000: 0.0000 0.0000 135.5000 -135.5000"),
                           QStringLiteral("4000: 0.0000 51.2500 0.0000 51.2500"),
                           QStringLiteral("5000: 0.0000 0.0000 0.0000 0.0000")}));
    // A period that cuts months at both ends across the year, by hand: the
    // opening is the days before 20 December, the period from it to 20
    // January (both days in).
    EXPECT_EQ(report(QDate(2025, 12, 20), QDate(2026, 1, 20)),
              (QStringList{QStringLiteral("1000: 100.0000 26.7500 40.0000 86.7500"),
                           QStringLiteral("2000: 0.0000 0.0000 5.2500 -5.2500"),
                           QStringLiteral("3000: -100.0000 0.0000 25.5000 -125.5000"),
                           QStringLiteral("4000: 0.0000 44.0000 0.0000 44.0000"),
                           QStringLiteral("5000: 0.0000 0.0000 0.0000 0.0000")}));
}

TEST_F(TrialBalanceTurnover, APostingTransactionAddsOneRowPerMonthAndARollbackLeavesNoTurnover) {
    TdmKaibmik(journal.db).CompactTurnover();
    foldDays(journal.db);
    const QStringList folded = turnoverRows();
    const QStringList days = dailyRows(journal.db);
    const QStringList before = report(QDate(2026, 1, 1), QDate(2026, 1, 31));
    {
        // Three entries in one transaction, two of them to the same
        // account and month, then rolled back.
        zq::db::Transaction tr(journal.db);
        tr.start();
        for (int i = 0; i < 3; ++i) {
            zq::db::Query head(tr,
                               QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, "
                                              "DOK_TYYP) VALUES (:H, :H, 0, :D, 'MEMO')"));
            head.setParam(QStringLiteral("H"), 20 + i);
            head.setParam(QStringLiteral("D"), QDate(2026, 1, 10 + i));
            head.execute();
            for (const char* side : {"D_SUM", "K_SUM"}) {
                zq::db::Query row(tr,
                                  QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, %1, VAL_KOOD) "
                                                 "VALUES (:H, :K, 5, 'EUR')")
                                      .arg(QLatin1String(side)));
                row.setParam(QStringLiteral("H"), 20 + i);
                row.setParam(QStringLiteral("K"),
                             QString::fromLatin1(side[0] == 'D' ? "1000" : (i ? "4000" : "3000")));
                row.execute();
            }
        }
        zq::db::Query own(
            tr, QStringLiteral("SELECT COUNT(*), SUM(D_SUM) FROM KONTO_KAIBED WHERE TRANS_ID >= 0"));
        own.open();
        ASSERT_TRUE(own.next());
        EXPECT_EQ(own.value(0).toInt(), 3); // 1000, 3000 and 4000 in January
        EXPECT_EQ(*zq::Decimal::fromVariant(own.value(1)), zq::Decimal::fromString(QStringLiteral("15")));
        own.close();
        // One daily row per account and day: 1000 on three days, 3000 on
        // the 10th, 4000 on the 11th and 12th.
        zq::db::Query ownDays(
            tr, QStringLiteral("SELECT COUNT(*), SUM(D_SUM) FROM KONTO_PAEVAKAIBED WHERE TRANS_ID >= 0"));
        ownDays.open();
        ASSERT_TRUE(ownDays.next());
        EXPECT_EQ(ownDays.value(0).toInt(), 6);
        EXPECT_EQ(*zq::Decimal::fromVariant(ownDays.value(1)), zq::Decimal::fromString(QStringLiteral("15")));
        ownDays.close();
        tr.rollback();
    }
    EXPECT_EQ(turnoverRows(), folded);
    EXPECT_EQ(dailyRows(journal.db), days);
    EXPECT_EQ(report(QDate(2026, 1, 1), QDate(2026, 1, 31)), before);
}

// A transaction that posted folds, as it commits, the rows committed
// before it; its own rows stay open until the next fold.
TEST_F(TrialBalanceTurnover, ACommitFoldsTheTurnoverRowsCommittedBeforeIt) {
    TdmKaibmik(journal.db).CompactTurnover();
    auto open = [this] { return turnoverRows().filter(QStringLiteral(" open")); };
    journal.addEntry(20, 20, QDate(2026, 1, 12), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("2"), QStringLiteral("Esimene"));
    EXPECT_EQ(open(), (QStringList{QStringLiteral("1000 2026-01-01  0.0000 2.0000 open"),
                                   QStringLiteral("4000 2026-01-01  2.0000 0.0000 open")}));
    journal.addEntry(21, 21, QDate(2026, 2, 3), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("3"), QStringLiteral("Teine"));
    EXPECT_EQ(open(), (QStringList{QStringLiteral("1000 2026-02-01  0.0000 3.0000 open"),
                                   QStringLiteral("4000 2026-02-01  3.0000 0.0000 open")}));
    const QStringList rows = turnoverRows();
    EXPECT_TRUE(rows.contains(QStringLiteral("1000 2026-01-01  25.5000 42.0000 folded")));
    EXPECT_TRUE(rows.contains(QStringLiteral("4000 2026-01-01  42.0000 0.0000 folded")));
}

// A commit whose fold meets another fold's claim commits all the same; the
// failed fold is recorded, its rows stay open, and the next fold folds them
// into the same sums.
TEST_F(TrialBalanceTurnover, AFailedFoldIsRecordedAndTheCommitGoesThrough) {
    auto failures = [this] {
        zq::db::Transaction tr(journal.db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr,
                        QStringLiteral("SELECT TABEL, COUNT(*) FROM KONTO_KAIBED_KOONDA_VEAD GROUP BY 1"));
        q.open();
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2").arg(q.value(0).toString().trimmed()).arg(q.value(1).toInt());
        return rows;
    };
    ASSERT_EQ(failures(), QStringList{});
    journal.addEntry(20, 20, QDate(2026, 1, 12), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("2"), QStringLiteral("Esimene"));
    {
        // A report's fold holds the claim on the rows entry 20 left open.
        zq::db::Transaction report(journal.db, zq::db::TransactionOptions::readCommittedNoWait());
        report.start();
        zq::db::Query(report, QStringLiteral("EXECUTE PROCEDURE KONTO_KAIBED_KOONDA")).execute();
        zq::db::Query(report, QStringLiteral("EXECUTE PROCEDURE KONTO_PAEVAKAIBED_KOONDA")).execute();
        // A posting that does not wait: its commit's folds meet the claim.
        zq::db::Transaction posting(journal.db, zq::db::TransactionOptions::readCommittedNoWait());
        posting.start();
        zq::db::Query(posting, QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, "
                                              "DOK_TYYP) VALUES (21, 21, 0, '2026-01-13', 'MEMO')"))
            .execute();
        zq::db::Query(posting, QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, VAL_KOOD) "
                                              "VALUES (21, '4000', 7, 'EUR')"))
            .execute();
        zq::db::Query(posting, QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, VAL_KOOD) "
                                              "VALUES (21, '1000', 7, 'EUR')"))
            .execute();
        ASSERT_NO_THROW(posting.commit());
        EXPECT_EQ(failures(),
                  (QStringList{QStringLiteral("KONTO_KAIBED 1"), QStringLiteral("KONTO_PAEVAKAIBED 1")}));
        report.rollback();
    }
    // Nothing lost: the next commit folds what the failed fold left.
    journal.addEntry(22, 22, QDate(2026, 1, 14), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("3"), QStringLiteral("Kolmas"));
    EXPECT_EQ(dailyTurnover(journal.db), postingDays(journal.db));
    const QStringList rows = turnoverRows();
    // January: 25.50 + 2 + 7 + 3 on the debit of 4000 (40 before), the
    // credit of 1000 40 + 2 + 7 + 3.
    EXPECT_TRUE(rows.contains(QStringLiteral("4000 2026-01-01  49.0000 0.0000 folded")))
        << qPrintable(rows.join(u'\n'));
    EXPECT_TRUE(rows.contains(QStringLiteral("4000 2026-01-01  3.0000 0.0000 open")))
        << qPrintable(rows.join(u'\n'));
    EXPECT_TRUE(rows.contains(QStringLiteral("1000 2026-01-01  25.5000 49.0000 folded")))
        << qPrintable(rows.join(u'\n'));
}

// A group that holds several folded rows (as the turnover written before
// the transaction numbers left them) folds into one row of their sums and
// the open rows': none of them is added twice.
TEST_F(TrialBalanceTurnover, SeveralFoldedRowsOfAGroupFoldIntoOne) {
    TdmKaibmik(journal.db).CompactTurnover();
    foldDays(journal.db);
    const QStringList before = report(QDate(2026, 1, 6), QDate(2026, 2, 28));
    const QStringList monthsBefore = turnoverRows();
    // The January row of 1000 split into two folded rows, and its day of
    // 5 January into two: the same sums.
    execAsOwner(journal.db,
                {QStringLiteral("UPDATE KONTO_KAIBED SET K_SUM = K_SUM - 15 WHERE KONTO_NR = '1000' "
                                "AND KUU = '2026-01-01' AND TRANS_ID IS NULL"),
                 QStringLiteral("INSERT INTO KONTO_KAIBED (KONTO_NR, KUU, PVAL_KOOD, D_SUM, K_SUM) "
                                "VALUES ('1000', '2026-01-01', NULL, 0, 15)"),
                 QStringLiteral("UPDATE KONTO_PAEVAKAIBED SET K_SUM = K_SUM - 15 WHERE KONTO_NR = '1000' "
                                "AND PAEV = '2026-01-05' AND TRANS_ID IS NULL"),
                 QStringLiteral("INSERT INTO KONTO_PAEVAKAIBED (KONTO_NR, PAEV, PVAL_KOOD, D_SUM, K_SUM) "
                                "VALUES ('1000', '2026-01-05', NULL, 0, 15)")});
    ASSERT_EQ(turnoverRows().size(), monthsBefore.size() + 1);
    journal.addEntry(30, 30, QDate(2026, 1, 5), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("5"), QStringLiteral("Pärast jagamist"));
    TdmKaibmik(journal.db).CompactTurnover();
    foldDays(journal.db);
    const QStringList months = turnoverRows();
    EXPECT_EQ(months.size(), monthsBefore.size()) << "one row per group again";
    EXPECT_EQ(months.filter(QStringLiteral("1000 2026-01-01")).size(), 1);
    EXPECT_EQ(dailyRows(journal.db), postingDays(journal.db));
    EXPECT_EQ(dailyTurnover(journal.db), postingDays(journal.db));
    EXPECT_NE(report(QDate(2026, 1, 6), QDate(2026, 2, 28)), before) << "the new entry counts";
    EXPECT_EQ(report(QDate(2026, 1, 1), QDate(2026, 2, 28)),
              report(QDate(2026, 1, 1), QDate(2026, 2, 28),
                     {{QStringLiteral("P_VAL_KOOD"), QStringLiteral("EUR")}}))
        << "the turnover and the postings give the same";
}

TEST_F(TrialBalanceTurnover, TheFoldIsIdempotentAndARolledBackFoldChangesNothing) {
    // Entry 3 cancelled and entry 7 posted and cancelled in one transaction:
    // rows that net to zero.
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = 3")});
    journal.addEntry(7, 7, QDate(2026, 1, 25), QStringLiteral("2000"), QStringLiteral("5000"),
                     QStringLiteral("9"), QStringLiteral("Tühistatav"));
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = 7")});
    const QStringList unfolded = turnoverRows();
    ASSERT_TRUE(unfolded.join(u'\n').contains(QStringLiteral("open")));

    const QStringList unfoldedDays = dailyRows(journal.db);
    ASSERT_TRUE(unfoldedDays.join(u'\n').contains(QStringLiteral(" open")));

    for (const char* fold : {"KONTO_KAIBED_KOONDA", "KONTO_PAEVAKAIBED_KOONDA"}) {
        zq::db::Transaction tr(
            journal.db, zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .wait = false});
        tr.start();
        zq::db::Query(tr, QStringLiteral("EXECUTE PROCEDURE %1").arg(QLatin1String(fold))).execute();
        tr.rollback();
    }
    EXPECT_EQ(turnoverRows(), unfolded);
    EXPECT_EQ(dailyRows(journal.db), unfoldedDays);

    // The daily fold leaves one row per account and day whose turnover is
    // not zero (entry 7's days are gone), the postings' sums; a second
    // fold changes nothing.
    foldDays(journal.db);
    const QStringList foldedDays = dailyRows(journal.db);
    EXPECT_EQ(foldedDays, (QStringList{QStringLiteral("1000 2025-12-15  100.0000 0.0000"),
                                       QStringLiteral("1000 2026-01-05  0.0000 40.0000"),
                                       QStringLiteral("1000 2026-02-01  10.0000 0.0000"),
                                       QStringLiteral("3000 2025-12-15  0.0000 100.0000"),
                                       QStringLiteral("3000 2026-02-01  0.0000 10.0000"),
                                       QStringLiteral("4000 2026-01-05  40.0000 0.0000")}));
    EXPECT_EQ(foldedDays, postingDays(journal.db));
    foldDays(journal.db);
    EXPECT_EQ(dailyRows(journal.db), foldedDays);

    // The report folds first.
    const QStringList before = report(QDate(2026, 1, 6), QDate(2026, 2, 28));
    const QStringList folded = turnoverRows();
    // One row per account and month whose turnover is not zero; nothing open.
    EXPECT_EQ(folded, (QStringList{QStringLiteral("1000 2025-12-01  100.0000 0.0000 folded"),
                                   QStringLiteral("1000 2026-01-01  0.0000 40.0000 folded"),
                                   QStringLiteral("1000 2026-02-01  10.0000 0.0000 folded"),
                                   QStringLiteral("3000 2025-12-01  0.0000 100.0000 folded"),
                                   QStringLiteral("3000 2026-02-01  0.0000 10.0000 folded"),
                                   QStringLiteral("4000 2026-01-01  40.0000 0.0000 folded")}));
    EXPECT_EQ(report(QDate(2026, 1, 6), QDate(2026, 2, 28)), before);

    TdmKaibmik(journal.db).CompactTurnover();
    EXPECT_EQ(turnoverRows(), folded);
    EXPECT_EQ(report(QDate(2026, 1, 6), QDate(2026, 2, 28)), before);

    // A posting after the fold joins the folded month's sums.
    journal.addEntry(8, 8, QDate(2026, 1, 26), QStringLiteral("4000"), QStringLiteral("1000"),
                     QStringLiteral("1"), QStringLiteral("Pärast koondamist"));
    TdmKaibmik(journal.db).CompactTurnover();
    const QStringList again = turnoverRows();
    EXPECT_TRUE(again.contains(QStringLiteral("1000 2026-01-01  0.0000 41.0000 folded")));
    EXPECT_TRUE(again.contains(QStringLiteral("4000 2026-01-01  41.0000 0.0000 folded")));
    EXPECT_EQ(again.size(), 6);
    foldDays(journal.db);
    EXPECT_EQ(dailyRows(journal.db).size(), 8);
    EXPECT_EQ(dailyRows(journal.db), postingDays(journal.db));
    EXPECT_EQ(report(QDate(2026, 1, 26), QDate(2026, 1, 26)),
              report(QDate(2026, 1, 26), QDate(2026, 1, 26),
                     {{QStringLiteral("P_VAL_KOOD"), QStringLiteral("EUR")}}));
}

// A cancel after the fold adds the opposite sums to the folded rows of its
// month and days; where they come to zero the folded rows go, as a fold of
// the rows never leaves a group of zero sums.
TEST_F(TrialBalanceTurnover, AFoldedRowThatComesToZeroGoes) {
    TdmKaibmik(journal.db).CompactTurnover();
    foldDays(journal.db);
    ASSERT_TRUE(turnoverRows().contains(QStringLiteral("1000 2026-02-01  10.0000 0.0000 folded")));
    ASSERT_TRUE(dailyRows(journal.db).contains(QStringLiteral("1000 2026-02-01  10.0000 0.0000")));
    // Entry 4 is February's only one.
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = 4")});
    TdmKaibmik(journal.db).CompactTurnover();
    foldDays(journal.db);
    const QStringList months = turnoverRows();
    EXPECT_TRUE(months.filter(QStringLiteral("2026-02-01")).isEmpty()) << qPrintable(months.join(u'\n'));
    EXPECT_FALSE(months.join(u'\n').contains(QStringLiteral("open")));
    EXPECT_EQ(dailyRows(journal.db), postingDays(journal.db));
    EXPECT_TRUE(dailyRows(journal.db).filter(QStringLiteral("2026-02-01")).isEmpty());
    EXPECT_EQ(report(QDate(2026, 1, 1), QDate(2026, 2, 28)),
              report(QDate(2026, 1, 1), QDate(2026, 2, 28),
                     {{QStringLiteral("P_VAL_KOOD"), QStringLiteral("EUR")}}));
}

// The open rows of several transactions, folded together: two entries of
// one day in transactions of their own, a cancel of one of them (its
// reversal, a transaction of its own), the last day of a month and the
// first of the next, and a row booked in another base currency on the same
// account and day. Whether the folds take one row at a time or all at once,
// each leaves one folded row per account, day (month) and base currency,
// the sums of the valid postings, and none of zero.
TEST_F(TrialBalanceTurnover, TheRowsOfSeveralTransactionsFoldIntoThePostingsSums) {
    const QString months = QStringLiteral(
        "SELECT KONTO_NR, DATEADD(1 - EXTRACT(DAY FROM KANDE_KUUP) DAY TO KANDE_KUUP), PVAL_KOOD, "
        "SUM(COALESCE(D_SUM, 0)), SUM(COALESCE(K_SUM, 0)) FROM KANDE_READ WHERE STATE = 0 GROUP BY 1, 2, 3 "
        "HAVING SUM(COALESCE(D_SUM, 0)) <> 0 OR SUM(COALESCE(K_SUM, 0)) <> 0 ORDER BY 1, 2, 3");
    const QString monthRows =
        QStringLiteral("SELECT KONTO_NR, KUU, COALESCE(PVAL_KOOD, '') || IIF(TRANS_ID IS NULL, '', ' open'), "
                       "D_SUM, K_SUM FROM KONTO_KAIBED ORDER BY KONTO_NR, KUU, TRANS_ID, PVAL_KOOD, D_SUM");
    const QString openTransactions =
        QStringLiteral("SELECT COUNT(DISTINCT TRANS_ID), COUNT(*), 0, 0, 0 FROM %1 WHERE TRANS_ID >= 0");
    for (const int rowsAtATime : {1, 0}) {
        SCOPED_TRACE(rowsAtATime);
        TdmKaibmik(journal.db).CompactTurnover();
        foldDays(journal.db);
        // The commits fold nothing while the rows are written, so every
        // transaction's rows stay open for the folds below.
        execAsOwner(journal.db, {QStringLiteral("ALTER TRIGGER KONTO_KAIBED_COMMIT INACTIVE")});
        const int h = 40 + 10 * rowsAtATime;
        journal.addEntry(h, h, QDate(2026, 1, 31), QStringLiteral("4000"), QStringLiteral("1000"),
                         QStringLiteral("3"), QStringLiteral("Kuu viimane"));
        journal.addEntry(h + 1, h + 1, QDate(2026, 1, 31), QStringLiteral("4000"), QStringLiteral("1000"),
                         QStringLiteral("4"), QStringLiteral("Sama päev"));
        journal.addEntry(h + 2, h + 2, QDate(2026, 2, 1), QStringLiteral("4000"), QStringLiteral("1000"),
                         QStringLiteral("5"), QStringLiteral("Järgmise kuu esimene"));
        execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = :H")},
                    {{QStringLiteral("H"), h + 1}});
        execAsOwner(journal.db,
                    {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP) "
                                    "VALUES (:H, :H, 0, '2026-01-31', 'MEMO')"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, "
                                    "PVAL_KOOD) VALUES (:H, '4000', 6, 6, 'USD', 'USD')")},
                    {{QStringLiteral("H"), h + 3}});
        execAsOwner(journal.db, {QStringLiteral("ALTER TRIGGER KONTO_KAIBED_COMMIT ACTIVE")});
        const QStringList openDays =
            dayLines(journal.db, openTransactions.arg(QLatin1String("KONTO_PAEVAKAIBED")));
        ASSERT_EQ(openDays.size(), 1);
        // Four posting transactions and the cancel's.
        ASSERT_TRUE(openDays.front().startsWith(QStringLiteral("5 "))) << qPrintable(openDays.front());
        ASSERT_TRUE(dayLines(journal.db, openTransactions.arg(QLatin1String("KONTO_KAIBED")))
                        .front()
                        .startsWith(QStringLiteral("5 ")));
        if (rowsAtATime) {
            for (int i = 0; i < 40; ++i)
                execAsOwner(journal.db,
                            {QStringLiteral("EXECUTE PROCEDURE KONTO_PAEVAKAIBED_KOONDA(NULL, 1)"),
                             QStringLiteral("EXECUTE PROCEDURE KONTO_KAIBED_KOONDA(NULL, 1)")});
        } else {
            foldDays(journal.db);
            execAsOwner(journal.db, {QStringLiteral("EXECUTE PROCEDURE KONTO_KAIBED_KOONDA")});
        }
        EXPECT_EQ(dailyRows(journal.db), postingDays(journal.db));
        EXPECT_EQ(dayLines(journal.db, monthRows), dayLines(journal.db, months));
        EXPECT_TRUE(
            dailyRows(journal.db)
                .contains(QStringLiteral("4000 2026-01-31 USD %1.0000 0.0000").arg(rowsAtATime ? 6 : 12)));
    }
    // January's last day: the entries of 3 and of 3 again (the second round),
    // the cancelled 4 twice gone.
    EXPECT_TRUE(dailyRows(journal.db).contains(QStringLiteral("1000 2026-01-31  0.0000 6.0000")))
        << qPrintable(dailyRows(journal.db).join(u'\n'));
    EXPECT_TRUE(dailyRows(journal.db).contains(QStringLiteral("4000 2026-02-01  10.0000 0.0000")));
}

// A company made by the scripts before the daily turnover, with the demo's
// postings, gets the daily turnover of those postings from its upgrade, and
// its trial balance of a period that cuts months reads them as the postings
// add up.
TEST(TrialBalanceTurnoverUpgrade, AnUpgradedCompanyHasTheDailyTurnoverOfItsPostings) {
    TempFolder folder;
    const QString file = QStringLiteral("demo.fdb");
    makeEarlierDatabase(folder, file, QStringLiteral("company"), QStringLiteral("3499"));
    {
        zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(folder.file(file)));
        ASSERT_GT(
            selectAsOwner(db, QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE STATE = 0")).toInt(), 0);
        ASSERT_EQ(selectAsOwner(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                                   "WHERE RDB$RELATION_NAME = 'KONTO_PAEVAKAIBED'"))
                      .toInt(),
                  0);
    }
    zq::db::upgradeSchema(zq::maindata::openSchemaRunner(QStringLiteral("company")),
                          zq::db::embeddedOwnerParams(folder.file(file)));
    zq::db::Database db = zq::db::Database::attach(zq::db::embeddedOwnerParams(folder.file(file)));
    const QStringList days = postingDays(db);
    ASSERT_FALSE(days.isEmpty());
    EXPECT_EQ(dailyTurnover(db), days);
    // The demo's later scripts post through the trigger and leave their
    // days open until a fold; the fold keeps the same sums and leaves none.
    foldDays(db);
    EXPECT_EQ(dailyTurnover(db), days);
    EXPECT_FALSE(dailyRows(db).join(u'\n').contains(QStringLiteral(" open")));

    // Periods over the postings' months that cut months at both ends, and
    // a single day, against the same sums added up from the postings (every
    // demo row is in the presentation currency, so the report reads the
    // turnover and nothing needs converting).
    ASSERT_EQ(selectAsOwner(db, QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE STATE = 0 "
                                               "AND PVAL_KOOD IS DISTINCT FROM 'EUR'"))
                  .toInt(),
              0);
    const QDate first = selectAsOwner(db, QStringLiteral("SELECT MIN(KANDE_KUUP) FROM KANDE_READ")).toDate();
    const QDate last = selectAsOwner(db, QStringLiteral("SELECT MAX(KANDE_KUUP) FROM KANDE_READ")).toDate();
    ASSERT_TRUE(first.isValid() && last.isValid());
    const QDate middle = first.addDays(first.daysTo(last) / 2);
    const std::pair<QDate, QDate> periods[] = {
        {QDate(first.year(), first.month(), 10), QDate(last.year(), last.month(), 20)},
        {QDate(middle.year(), middle.month(), 2), middle.addDays(1)},
        {middle, middle},
    };
    for (const auto& [start, end] : periods) {
        SCOPED_TRACE(qPrintable(start.toString(Qt::ISODate) + u' ' + end.toString(Qt::ISODate)));
        const QStringList lines = reportLines(db, start, end);
        const QStringList expected = postingSums(db, start, end);
        EXPECT_EQ(lines, expected);
        EXPECT_GT(lines.filter(QRegularExpression(QStringLiteral(" [1-9-]"))).size(), 0);
    }
}

// A partial month is read from the side of its cut with fewer days: the
// days inside the period, or the month's own sums less the days outside
// it. Postings on every day of two months (two on some days, the last
// entry's rows still open, the others folded), and periods whose cuts
// fall on either side of each month's middle, against the sums of the
// postings themselves.
TEST_F(TrialBalanceTurnover, APartialMonthReadFromEitherSideOfItsCutAddsUpAsThePostings) {
    const char* accounts[] = {"1000", "2000", "3000", "4000"};
    int head = 100;
    for (QDate d(2026, 3, 1); d <= QDate(2026, 4, 30); d = d.addDays(1)) {
        const int n = d.dayOfYear();
        journal.addEntry(head, head, d, QString::fromLatin1(accounts[n % 4]),
                         QString::fromLatin1(accounts[(n + 1 + n % 3) % 4]),
                         QStringLiteral("%1.%2").arg(n).arg(n % 100, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Päev"));
        ++head;
        if (n % 5 == 0) {
            journal.addEntry(head, head, d, QStringLiteral("3000"), QStringLiteral("1000"),
                             QStringLiteral("%1.5").arg(n % 7), QStringLiteral("Teine sama päeva kanne"));
            ++head;
        }
    }
    ASSERT_TRUE(dailyRows(journal.db).join(u'\n').contains(QStringLiteral(" open")));
    const NamedPeriod periods[] = {
        {"few days before the start, few after the end", QDate(2026, 3, 4), QDate(2026, 4, 27)},
        {"few days from the start, few up to the end", QDate(2026, 3, 28), QDate(2026, 4, 3)},
        {"the start's month whole after its first day", QDate(2026, 3, 2), QDate(2026, 3, 31)},
        {"a month from its first day to near its end", QDate(2026, 3, 1), QDate(2026, 3, 29)},
        {"both months cut in their middle", QDate(2026, 3, 16), QDate(2026, 4, 15)},
        {"inside one month", QDate(2026, 4, 10), QDate(2026, 4, 12)},
        {"a whole month between two cut ones", QDate(2026, 2, 20), QDate(2026, 4, 2)},
    };
    for (const NamedPeriod& p : periods) {
        SCOPED_TRACE(p.name);
        const QStringList expected = postingSums(journal.db, p.start.toDate(), p.end.toDate());
        ASSERT_EQ(expected.size(), 5);
        EXPECT_EQ(report(p.start, p.end), expected);
    }
    // By hand as well: the debits of 1 to 27 April, every account's
    // together, are each day's amount "n.nn" (n the day of the year, 91 to
    // 117) and the second entry's "k.5" (k = n mod 7) on the days n that
    // five divides; the period is April's shorter side read as the month
    // less its last three days.
    zq::Decimal april;
    for (int n = 91; n <= 117; ++n) {
        april +=
            zq::Decimal::fromString(QStringLiteral("%1.%2").arg(n).arg(n % 100, 2, 10, QLatin1Char('0')));
        if (n % 5 == 0)
            april += zq::Decimal::fromString(QStringLiteral("%1.5").arg(n % 7));
    }
    const QStringList lines = report(QDate(2026, 4, 1), QDate(2026, 4, 27));
    zq::Decimal debits;
    for (const QString& line : lines)
        debits += zq::Decimal::fromString(line.section(u' ', 2, 2));
    EXPECT_EQ(debits, april);
}

// Empty when the lines are the same, else the first that differs on each
// side: a whole chart's lines are too many to print.
std::string firstDifference(const QStringList& actual, const QStringList& expected) {
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString a = actual.value(i), e = expected.value(i);
        if (a != e)
            return QStringLiteral("line %1: %2 instead of %3").arg(i + 1).arg(a, e).toStdString();
    }
    return {};
}

// A report window on one workstation reads the accounts fetch by fetch while
// another workstation posts an entry into the period's cut months, debiting
// the chart's first account (already fetched) and crediting its last (not
// yet): the lines the window reads are the books before that entry as a
// whole, and its next reading the books after it.
TEST(TrialBalanceOnServer, OneReadingIsOneStateOfTheBooksWhileAnotherWorkstationPosts) {
    const std::optional<TestServer> server = testServer();
    if (!server)
        GTEST_SKIP() << "no test server (run ./test.sh)";
    const QString file =
        QStringLiteral("kaibmik_%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    zq::db::Database company = createServerDatabase(*server, {QStringLiteral("company")}, file);
    struct Drop {
        zq::db::Database& db;
        ~Drop() {
            if (db.isAttached())
                db.drop();
        }
    } drop{company};
    // Far more accounts than the window's first fetch and the client's
    // read-ahead bring.
    execAsOwner(company,
                {QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 6000) DO BEGIN "
                                "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('K' || "
                                "LPAD(:I, 4, '0'), 'Konto ' || :I, 'A'); I = I + 1; END END")});
    const QString first = QStringLiteral("K0001"), middle = QStringLiteral("K0700"),
                  last = QStringLiteral("K6000");
    addJournalEntry(company, 1, 1, QDate(2025, 12, 15), first, last, QStringLiteral("100"),
                    QStringLiteral("Algkapital"));
    addJournalEntry(company, 2, 2, QDate(2026, 1, 5), middle, first, QStringLiteral("12.5"),
                    QStringLiteral("Enne perioodi"));
    addJournalEntry(company, 3, 3, QDate(2026, 1, 25), first, middle, QStringLiteral("30"),
                    QStringLiteral("Perioodis"));
    addJournalEntry(company, 4, 4, QDate(2026, 2, 25), last, first, QStringLiteral("8"),
                    QStringLiteral("Pärast perioodi"));
    execAsOwner(company, {QStringLiteral("GRANT ACCOUNTANT TO %1").arg(server->user2)});

    // Both months are cut: January read as the month less its days before
    // the period, February as the month less its days after it.
    const QDate from(2026, 1, 12), to(2026, 2, 20);
    const QStringList before = postingSums(company, from, to);
    ASSERT_EQ(before.size(), 6000);

    zq::db::Database workstation = attachAsSecondUser(*server, file);
    TdmKaibmik dm(workstation);
    dm.setParam(QStringLiteral("P_KUUP_ALG"), from);
    dm.setParam(QStringLiteral("P_KUUP_LOPP"), to);
    dm.setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
    auto read = [&dm](const std::function<void()>& meanwhile) {
        dm.StartReading();
        auto& q = *dm.quKaibmikPais;
        q.open();
        EXPECT_EQ(q.value(QStringLiteral("KONTO_NR")).toString().trimmed(), QStringLiteral("K0001"));
        meanwhile();
        QStringList lines;
        zq::Decimal debits, credits, openings;
        for (q.first(); !q.eof(); q.next()) {
            const zq::Decimal opening = q.fieldByName(QStringLiteral("ALGSALDO")).asDecimal();
            const zq::Decimal debit = q.fieldByName(QStringLiteral("D_SUM")).asDecimal();
            const zq::Decimal credit = q.fieldByName(QStringLiteral("K_SUM")).asDecimal();
            const zq::Decimal closing = q.fieldByName(QStringLiteral("LOPPSALDO")).asDecimal();
            EXPECT_EQ(opening + debit - credit, closing)
                << q.value(QStringLiteral("KONTO_NR")).toString().toStdString();
            debits += debit;
            credits += credit;
            openings += opening;
            lines << QStringLiteral("%1: %2 %3 %4 %5")
                         .arg(q.value(QStringLiteral("KONTO_NR")).toString().trimmed(), opening.toString(),
                              debit.toString(), credit.toString(), closing.toString());
        }
        EXPECT_EQ(debits, credits);
        EXPECT_EQ(openings, zq::Decimal());
        return lines;
    };

    const QStringList during = read([&] {
        // Into both cut months: one day inside the period and one outside it.
        addJournalEntry(company, 5, 5, QDate(2026, 2, 10), first, last, QStringLiteral("7.77"),
                        QStringLiteral("Teisest arvutist"));
        addJournalEntry(company, 6, 6, QDate(2026, 1, 8), first, last, QStringLiteral("3.3"),
                        QStringLiteral("Teisest arvutist enne perioodi"));
    });
    EXPECT_EQ(firstDifference(during, before), "");

    const QStringList after = postingSums(company, from, to);
    ASSERT_NE(firstDifference(after, before), "");
    EXPECT_EQ(firstDifference(read([] {}), after), "");
    dm.EndReading();
}

} // namespace
} // namespace zq::test
