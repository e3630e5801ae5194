// The monthly turnover the journal's triggers keep for the trial balance:
// the report read from it (whole months) equals the report read from the
// postings (the raw path every row filter takes) for every filter and for
// periods that cut months; the fold is idempotent, and a rolled-back
// posting or fold changes nothing.

#include "finance/statements/dmkaibmik.h"
#include "tests/finance/statements/small_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmKaibmik;

class TrialBalanceTurnover : public ::testing::Test {
protected:
    TempFolder folder;
    SmallJournal journal{folder};

    // KONTO_NR: ALGSALDO D_SUM K_SUM LOPPSALDO of every account.
    QStringList report(const QVariant& start, const QVariant& end, const QVariantMap& filter = {}) {
        TdmKaibmik dm(journal.db);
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
                             q.value(2).toString(), zq::Decimal::fromVariant(q.value(3))->toString(),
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
    struct Period {
        const char* name;
        QVariant start, end;
    };
    const Period periods[] = {
        {"whole months", QDate(2026, 1, 1), QDate(2026, 2, 28)},
        {"starts inside a month", QDate(2026, 1, 6), QDate(2026, 2, 28)},
        {"ends inside a month", QDate(2025, 12, 1), QDate(2026, 1, 30)},
        {"cuts both ends", QDate(2025, 12, 16), QDate(2026, 2, 1)},
        {"inside one month", QDate(2026, 1, 6), QDate(2026, 1, 20)},
        {"one day, the last of a month", QDate(2026, 1, 31), QDate(2026, 1, 31)},
        {"open start", QVariant(), QDate(2026, 1, 19)},
        {"open end", QDate(2026, 1, 21), QVariant()},
        {"whole journal", QVariant(), QVariant()},
    };
    for (const Period& p : periods) {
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
    // The whole journal, as the postings add up (the draft left out).
    EXPECT_EQ(report(QVariant(), QVariant()),
              (QStringList{QStringLiteral("1000: 0.0000 139.0000 47.2500 91.7500"),
                           QStringLiteral("2000: 0.0000 0.0000 3.5000 -3.5000"),
                           QStringLiteral("3000: 0.0000 0.0000 135.5000 -135.5000"),
                           QStringLiteral("4000: 0.0000 47.2500 0.0000 47.2500"),
                           QStringLiteral("5000: 0.0000 0.0000 0.0000 0.0000")}));
}

TEST_F(TrialBalanceTurnover, APostingTransactionAddsOneRowPerMonthAndARollbackLeavesNoTurnover) {
    TdmKaibmik(journal.db).CompactTurnover();
    const QStringList folded = turnoverRows();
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
        tr.rollback();
    }
    EXPECT_EQ(turnoverRows(), folded);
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

TEST_F(TrialBalanceTurnover, TheFoldIsIdempotentAndARolledBackFoldChangesNothing) {
    // Entry 3 cancelled and entry 7 posted and cancelled in one transaction:
    // rows that net to zero.
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = 3")});
    journal.addEntry(7, 7, QDate(2026, 1, 25), QStringLiteral("2000"), QStringLiteral("5000"),
                     QStringLiteral("9"), QStringLiteral("Tühistatav"));
    execAsOwner(journal.db, {QStringLiteral("UPDATE KANDE_HEAD SET STATE = 4 WHERE HEAD_ID = 7")});
    const QStringList unfolded = turnoverRows();
    ASSERT_TRUE(unfolded.join(u'\n').contains(QStringLiteral("open")));

    {
        zq::db::Transaction tr(
            journal.db, zq::db::TransactionOptions{.isolation = zq::db::Isolation::Snapshot, .wait = false});
        tr.start();
        zq::db::Query(tr, QStringLiteral("EXECUTE PROCEDURE KONTO_KAIBED_KOONDA")).execute();
        tr.rollback();
    }
    EXPECT_EQ(turnoverRows(), unfolded);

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
}

} // namespace
} // namespace zq::test
