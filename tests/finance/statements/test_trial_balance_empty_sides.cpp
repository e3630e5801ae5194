// A journal row may leave its other side empty (NULL, not 0: a posting
// that writes only its debit). The trial balance's procedures over the
// postings count such a row like any other: the opening balance of an
// account equals the sum of its valid rows before the period, whatever path
// (the account's totals, its rows, its currencies) reads it.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

QString emptySidesValue(zq::db::Database& db, const QString& sql) {
    zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
    return zq::db::selectValue(tr, sql).toString().trimmed();
}

zq::Decimal emptySidesSum(zq::db::Database& db, const QString& sql) {
    return zq::Decimal::fromString(
        emptySidesValue(db, QStringLiteral("SELECT CAST((%1) AS VARCHAR(40)) FROM RDB$DATABASE").arg(sql)));
}

// NULLs for the procedures' filter parameters after the first three.
QString emptySidesNoFilters(int count) {
    QStringList n;
    for (int i = 0; i < count; ++i)
        n << QStringLiteral("NULL");
    return n.join(QStringLiteral(", "));
}

TEST(TrialBalanceEmptySides, OpeningBalancesCountRowsWithAnEmptySide) {
    TempFolder folder;
    zq::db::Database db = databaseFromSchema(folder, {QStringLiteral("company")});
    execAsOwner(
        db,
        {QStringLiteral(
             "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('5300', 'Kulum', 'K')"),
         QStringLiteral(
             "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('1790', 'Akum. kulum', 'A')"),
         QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP) VALUES (1, 1, 0, DATE "
                        "'2026-12-31')"),
         // The debit row's credit and the credit row's debit left empty.
         QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                        "K_SUM_VAL, STATE, KANDE_KUUP) "
                        "VALUES (1, 1, '5300', 50.96, NULL, 50.96, NULL, 0, DATE '2026-12-31')"),
         QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                        "K_SUM_VAL, STATE, KANDE_KUUP) "
                        "VALUES (2, 1, '1790', NULL, 50.96, NULL, 50.96, 0, DATE '2026-12-31')"),
         QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP) VALUES (2, 2, 0, DATE "
                        "'2026-11-30')"),
         QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                        "K_SUM_VAL, STATE, KANDE_KUUP) "
                        "VALUES (3, 2, '5300', 10, 0, 10, 0, 0, DATE '2026-11-30')"),
         QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                        "K_SUM_VAL, STATE, KANDE_KUUP) "
                        "VALUES (4, 2, '1790', 0, 10, 0, 10, 0, DATE '2026-11-30')")});
    // The rows' own sum, as arithmetic: 50,96 + 10,00 on 5300, the negative on 1790.
    const zq::Decimal expected = zq::Decimal::fromString(u"60.96");
    const QString period = QStringLiteral("DATE '2027-01-01', DATE '2027-01-31', '%1'");
    for (const char* account : {"5300", "1790"}) {
        SCOPED_TRACE(account);
        const zq::Decimal sign = QLatin1String(account) == QLatin1String("5300") ? zq::Decimal::fromInt(1)
                                                                                 : zq::Decimal::fromInt(-1);
        const QString args = period.arg(QLatin1String(account));
        EXPECT_EQ(emptySidesSum(db, QStringLiteral("SELECT ALGSALDO FROM KOOND_KAIBMIKULE_L(%1, %2)")
                                        .arg(args, emptySidesNoFilters(26))),
                  sign * expected);
        EXPECT_EQ(emptySidesSum(db, QStringLiteral("SELECT ALGSALDO_VAL FROM KOOND_KAIBMIKULE_L(%1, %2)")
                                        .arg(args, emptySidesNoFilters(26))),
                  sign * expected);
        EXPECT_EQ(
            emptySidesSum(
                db, QStringLiteral("SELECT COALESCE(SUM(ALGSALDO), 0) FROM VALUUTAD_KAIBMIKULE_K_L(%1, %2)")
                        .arg(args, emptySidesNoFilters(26))),
            sign * expected);
    }
}

} // namespace
} // namespace zq::test
