// The demo company's payroll data as a new user meets it: every calculation
// card has a currency, also the cards the December run makes; none was confirmed before it was made; what the
// cards' summary rows count as paid is what the saved payroll orders pay of
// them, summed here from the order rows themselves; and the months before
// November 2026 are paid.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class DemoPayrollData : public TooPalkFirmaTest {
protected:
    // The rows of a statement, each as its columns joined by blanks.
    std::string rows(const QString& sql) {
        return TooPalkFirmaTest::rows(sql, u' ').join(u'\n').toStdString();
    }
};

// A card's currency is that of its rows: a card without rows has none. The
// stored cards, and the cards the December run makes for everyone (the
// piece workers among them, whose December parts make their pay).
TEST_F(DemoPayrollData, EveryCardHasACurrencyAlsoAfterTheDecemberRun) {
    const QString ilmaValuutata = QStringLiteral(
        "SELECT H.PALGA_AK_HEAD_ID, H.P_PER_ID, I.KOGUNIMI FROM PALGA_AK_HEAD H "
        "JOIN ISIKUTE_POHI K ON K.I_K_ID = H.I_K_ID JOIN ISIKUD_VIEW I ON I.ISIK_ID = K.ISIK_ID "
        "WHERE NOT EXISTS (SELECT 1 FROM PALGA_AK_READ R WHERE R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID "
        "AND TRIM(R.VAL_KOOD) <> '') ORDER BY 1");
    EXPECT_EQ(rows(ilmaValuutata), "");

    // The open December period computed for everyone, as "Arvuta" does.
    zq::payroll::TdmTooPalkFirma& firma = openPalk();
    dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    p.IsikuValik = 0;
    ASSERT_TRUE(firma.ArvutaPerioodiKaardid(p));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0")),
              4);
    EXPECT_EQ(rows(ilmaValuutata), "");
    // The piece workers' piecework pay: their December parts at 4.50.
    EXPECT_EQ(rows(QStringLiteral("SELECT H.I_K_ID, TRIM(R.VAL_KOOD), CAST(R.SUMMA AS VARCHAR(20)) "
                                  "FROM PALGA_AK_HEAD H "
                                  "JOIN PALGA_AK_READ R ON R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID "
                                  "WHERE H.P_PER_ID = 2 AND H.STATE = 0 AND H.I_K_ID IN (3, 8, 14, 19) "
                                  "AND R.TOOTASU_LIIGID_KOOD = 'TKTASU' ORDER BY 1")),
              "3 EUR 432.00\n8 EUR 540.00\n14 EUR 378.00\n19 EUR 486.00");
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
    // The November salary is paid by its order of December; of the rows
    // of November's card only that one.
    EXPECT_EQ(
        rows(
            QStringLiteral(
                "SELECT K.PALGA_AK_HEAD_ID, K.TOOTASU_LIIGID_KOOD, CAST(SUM(K.MAKSTUD_VAL) AS VARCHAR(20)) %1"
                "HAVING SUM(K.MAKSTUD_VAL) <> 0 AND K.PALGA_AK_HEAD_ID = 1 ORDER BY 1")
                .arg(kaardid)),
        "1 PALK 1850.0000");
}

// The months before November 2026 were paid on their pay dates: of the
// confirmed cards of October 2025 to September 2026 nothing is left to pay
// but the warehouse man's September sick benefit, which waits for its order.
TEST_F(DemoPayrollData, TheMonthsBeforeNovemberArePaid) {
    EXPECT_EQ(
        rows(QStringLiteral("SELECT A.PALGA_AK_HEAD_ID, K.TOOTASU_LIIGID_KOOD, "
                            "CAST(K.ARVESTATUD_VAL - K.MAKSTUD_VAL AS VARCHAR(20)) FROM PALGA_AK_KOOND K "
                            "JOIN PALGA_AK_HEAD A ON A.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID "
                            "JOIN PALGA_PERIOODID P ON P.P_PER_ID = A.P_PER_ID "
                            "WHERE A.STATE = 0 AND A.KINNITATUD IS NOT NULL AND P.P_PER_LOPP < '2026-11-01' "
                            "AND K.ARVESTATUD_VAL <> K.MAKSTUD_VAL ORDER BY 1, 2")),
        "990 HAIG 240.0000");
    // Each card of those months has one saved order whose payment was made
    // on the card's pay date: twelve months of three salaries and Kalle
    // Kivi's vacation.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT COUNT(*) FROM PALGA_AK_HEAD A JOIN PALGA_PERIOODID P ON P.P_PER_ID = A.P_PER_ID "
                  "WHERE A.STATE = 0 AND P.P_PER_LOPP < '2026-11-01' AND A.PALGA_AK_HEAD_ID <> 990 "
                  "AND (SELECT COUNT(DISTINCT O.PALGAORDERI_HEAD_ID) FROM PALGAORDERI_HEAD O "
                  "     JOIN PALGAORDERI_READ R ON R.PALGAORDERI_HEAD_ID = O.PALGAORDERI_HEAD_ID "
                  "     WHERE R.PALGA_AK_NR = A.PALGA_AK_NR AND O.STATE = 0 "
                  "       AND O.MAKSE_KUUP = A.MAKSTA_KUUP AND O.MAKSE_SEISUND = 2) = 1")),
              "37");
    // What went out is the card's net pay, worked out here: the fifth
    // employee's September 2026 is the salary 2170 and 60 + 5 * 11 = 115
    // parts at 4.50 = 517.50, less the income tax 22 % of (2170 - 700) =
    // 323.40: 2364.10 on 10 October. Kalle Kivi's vacation pay 1204.16 has
    // no tax on its card and went out whole on 2 July.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT O.MAKSE_KUUP, CAST(CAST(O.TASUD_KOKKU AS NUMERIC(18,2)) AS VARCHAR(20)), "
                  "CAST(CAST(O.KINNIPEETUD_MAKSUD AS NUMERIC(18,2)) AS VARCHAR(20)), "
                  "CAST(CAST(O.VALJA_MAKSTA AS NUMERIC(18,2)) AS VARCHAR(20)) "
                  "FROM PALGAORDERI_HEAD O WHERE O.PALGAORDERI_HEAD_ID IN (SELECT R.PALGAORDERI_HEAD_ID "
                  "FROM PALGAORDERI_READ R JOIN PALGA_AK_HEAD A ON A.PALGA_AK_NR = R.PALGA_AK_NR "
                  "JOIN PALGA_PERIOODID P ON P.P_PER_ID = A.P_PER_ID "
                  "WHERE (A.I_K_ID = 5 AND P.P_PER_ALGUS = '2026-09-01') "
                  "   OR (A.I_K_ID = 4 AND A.LISAKAART = 1 AND P.P_PER_ALGUS = '2026-07-01')) "
                  "ORDER BY O.MAKSE_KUUP")),
              "2026-07-02 1204.16 0.00 1204.16\n2026-10-10 2687.50 323.40 2364.10");
}

} // namespace
} // namespace zq::test
