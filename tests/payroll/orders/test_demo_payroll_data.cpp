// The demo company's payroll data as a new user meets it: every calculation
// card has a currency; none was confirmed before it was made; and what the
// cards' summary rows count as paid is what the saved payroll orders pay of
// them, summed here from the order rows themselves.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class DemoPayrollData : public TooPalkFirmaTest {
protected:
    // The rows of a statement, each as its columns joined by blanks.
    std::string rows(const QString& sql) {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, sql);
        q.open();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.value(i).toString().trimmed();
            out << cols.join(u' ');
        }
        return out.join(u'\n').toStdString();
    }
};

// A card's currency is that of its rows: a card without rows has none.
TEST_F(DemoPayrollData, EveryCardHasACurrency) {
    EXPECT_EQ(
        rows(QStringLiteral(
            "SELECT H.PALGA_AK_HEAD_ID, H.P_PER_ID, I.KOGUNIMI FROM PALGA_AK_HEAD H "
            "JOIN ISIKUTE_POHI K ON K.I_K_ID = H.I_K_ID JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID "
            "WHERE NOT EXISTS (SELECT 1 FROM PALGA_AK_READ R WHERE R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID "
            "AND TRIM(R.VAL_KOOD) <> '') ORDER BY 1")),
        "");
}

TEST_F(DemoPayrollData, NoCardIsConfirmedBeforeItWasMade) {
    EXPECT_EQ(rows(QStringLiteral("SELECT PALGA_AK_HEAD_ID, MADE, KINNITATUD FROM PALGA_AK_HEAD "
                                  "WHERE KINNITATUD < MADE ORDER BY 1")),
              "");
    EXPECT_EQ(rows(QStringLiteral("SELECT PALGAORDERI_HEAD_ID, MADE, KINNITATUD FROM PALGAORDERI_HEAD "
                                  "WHERE KINNITATUD < MADE ORDER BY 1")),
              "");
}

// Paid is what the saved orders (states 0 and 4) pay of the card's number,
// pay type, base pay type and currency, shared by the summary rows that
// have those keys; a card no order pays has paid nothing.
TEST_F(DemoPayrollData, ThePaidAmountsAreWhatTheOrdersPay) {
    const QString makstud =
        QStringLiteral("(SELECT COALESCE(SUM(R.SUM_PALGA_AK_VAL), 0) FROM PALGAORDERI_READ R "
                       "   JOIN PALGAORDERI_HEAD O ON O.PALGAORDERI_HEAD_ID = R.PALGAORDERI_HEAD_ID "
                       " WHERE O.STATE IN (0, 4) AND R.PALGA_AK_NR = A.PALGA_AK_NR "
                       "   AND R.TOOTASU_LIIGID_KOOD = K.TOOTASU_LIIGID_KOOD "
                       "   AND R.TOOTASU_LIIK_ALUS IS NOT DISTINCT FROM K.TOOTASU_LIIK_ALUS "
                       "   AND COALESCE(R.PALGA_AK_VAL_KOOD, K.VAL_KOOD) = K.VAL_KOOD)");
    const QString kaardid = QStringLiteral(
        "FROM PALGA_AK_KOOND K JOIN PALGA_AK_HEAD A ON A.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID "
        "GROUP BY A.PALGA_AK_NR, K.PALGA_AK_HEAD_ID, K.TOOTASU_LIIGID_KOOD, K.TOOTASU_LIIK_ALUS, "
        "K.VAL_KOOD ");
    EXPECT_EQ(
        rows(QStringLiteral(
                 "SELECT K.PALGA_AK_HEAD_ID, K.TOOTASU_LIIGID_KOOD, CAST(SUM(K.MAKSTUD_VAL) AS VARCHAR(20)), "
                 "CAST(%1 AS VARCHAR(20)) %2"
                 "HAVING SUM(K.MAKSTUD_VAL) <> %1 ORDER BY 1")
                 .arg(makstud, kaardid)),
        "");
    // The demo's one card row an order pays (the November salary) counts
    // as paid, so the comparison sees paid amounts at all.
    EXPECT_EQ(
        rows(
            QStringLiteral(
                "SELECT K.PALGA_AK_HEAD_ID, K.TOOTASU_LIIGID_KOOD, CAST(SUM(K.MAKSTUD_VAL) AS VARCHAR(20)) %1"
                "HAVING SUM(K.MAKSTUD_VAL) <> 0 ORDER BY 1")
                .arg(kaardid)),
        "1 PALK 1850.0000");
}

} // namespace
} // namespace zq::test
