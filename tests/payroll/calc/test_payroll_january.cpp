// January 2027 of the demo through the payroll engines: a new period
// without recorded hours, its schedules and totals, the cards and their
// posting.

#include "tests/payroll/calc/payroll_january_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// The month's schedules and totals: every office person has the calendar's
// norm (20 working days of 8 hours, 1 January a public holiday) and, with
// no hours recorded, overtime that is negative but none to pay.
TEST_F(PayrollJanuaryTest, WithoutRecordedHoursTheNormIsTheCalendarsAndNoOvertimeIsPaid) {
    openPalk();
    uusPeriood();
    graafikudJaTooajad();
    EXPECT_EQ(
        rows(QStringLiteral("SELECT I_K_ID, CAST(TG_NORM_TUNDE AS VARCHAR(20)), CAST(TA_KOKKU_TUNDE AS "
                            "VARCHAR(20)), CAST(TA_YLE_TUNDE AS VARCHAR(20)), CAST(TA_YLE_TUNDE_TASUDA AS "
                            "VARCHAR(20)) FROM TOOAEG_KOKKU WHERE P_PER_ID = %1 AND I_K_ID IN (1, 2, 16) "
                            "ORDER BY I_K_ID")
                 .arg(m_perId)),
        (QStringList{"1|160.0000|0.0000|-160.0000|0.0000", "2|160.0000|0.0000|-160.0000|0.0000",
                     "16|160.0000|0.0000|-160.0000|0.0000"}));
    // One totals row per person of the period.
    EXPECT_EQ(rows(QStringLiteral("SELECT I_K_ID FROM TOOAEG_KOKKU WHERE P_PER_ID = %1 GROUP BY I_K_ID "
                                  "HAVING COUNT(*) > 1")
                       .arg(m_perId)),
              QStringList{});
}

// The cards of the month: the first person's card by the 2027 rules worked
// out by hand, no overtime row, nobody's net pay below zero.
TEST_F(PayrollJanuaryTest, TheCardsPayTheWageLessWhatIsWithheld) {
    openPalk();
    uusPeriood();
    kaardid();
    // Monthly wage 1850; unemployment insurance 1.6 %, funded pension 2 %,
    // income tax 22 % of the pay less both and the 700 tax-free income the
    // person applied for.
    const double palk = 1850, tk = palk * 0.016, kp = palk * 0.02, tm = (palk - tk - kp - 700) * 0.22;
    auto sent = [](double x) { return QString::number(qRound64(x * 100) / 100.0, 'f', 2); };
    EXPECT_EQ(rows(QStringLiteral("SELECT TRIM(R.TOOTASU_LIIGID_KOOD), CAST(R.SUMMA AS VARCHAR(20)) FROM "
                                  "PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = "
                                  "R.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = %1 AND H.I_K_ID = 1 ORDER BY "
                                  "R.PALGA_AK_READ_ID")
                       .arg(m_perId)),
              (QStringList{"PALK|" + sent(palk), "TM|" + sent(-tm), "TK|" + sent(-tk), "KP|" + sent(-kp)}));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT CAST(K.NETO AS VARCHAR(20)) FROM PALGA_AK_KOKKU K JOIN PALGA_AK_HEAD "
                            "H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = %1 AND "
                            "H.I_K_ID = 1")
                 .arg(m_perId)),
        QStringList{QString::number(
            (qRound64(palk * 100) - qRound64(tk * 100) - qRound64(kp * 100) - qRound64(tm * 100)) / 100.0,
            'f', 2)});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                                   "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = %1 AND "
                                   "TRIM(R.TOOTASU_LIIGID_KOOD) = 'YLETUND' AND R.SUMMA <> 0")
                        .arg(m_perId)),
              0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_KOKKU K JOIN PALGA_AK_HEAD H ON "
                             "H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = %1 AND K.NETO < 0")
                  .arg(m_perId)),
        0);
}

// "Kinnita kõik" posts each card with rows: the pay as labour cost against
// the payable, every withholding from the payable to the tax liabilities;
// the entry's sums per account are the cards' own, and a card without rows
// is confirmed with no entry.
TEST_F(PayrollJanuaryTest, ConfirmingPostsTheCardsSumsPerAccount) {
    openPalk();
    uusPeriood();
    kaardid();
    const int kaarte =
        count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = %1").arg(m_perId));
    const int readega =
        count(QStringLiteral("SELECT COUNT(DISTINCT H.PALGA_AK_HEAD_ID) FROM PALGA_AK_HEAD H JOIN "
                             "PALGA_AK_READ R ON R.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID WHERE "
                             "H.P_PER_ID = %1")
                  .arg(m_perId));
    ASSERT_GT(kaarte, readega) << "the demo's piece workers have nothing in January";

    EXPECT_EQ(kinnitaKoik(), kaarte);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = %1 AND KINNITATUD IS "
                                   "NOT NULL")
                        .arg(m_perId)),
              kaarte);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD H JOIN KANDE_HEAD E ON E.HEAD_ID = "
                                   "H.KANDE_HEAD_ID AND E.STATE = 0 WHERE H.P_PER_ID = %1")
                        .arg(m_perId)),
              readega);
    // Debit and credit per account of the entries, against the cards' rows.
    const QString kanded = QStringLiteral(
        "SELECT KR.KONTO_NR, CAST(CAST(COALESCE(SUM(KR.D_SUM), 0) AS NUMERIC(18,2)) AS VARCHAR(20)), "
        "CAST(CAST(COALESCE(SUM(KR.K_SUM), 0) AS NUMERIC(18,2)) AS VARCHAR(20)) FROM "
        "PALGA_AK_HEAD H JOIN KANDE_HEAD E ON E.HEAD_ID = H.KANDE_HEAD_ID AND E.STATE = 0 JOIN KANDE_READ KR "
        "ON "
        "KR.HEAD_ID = E.HEAD_ID WHERE H.P_PER_ID = %1 GROUP BY 1 ORDER BY 1");
    const QString tasud = QStringLiteral(
        "SELECT CAST(CAST(SUM(IIF(R.SUMMA > 0, R.SUMMA, 0)) AS NUMERIC(18,2)) AS VARCHAR(20)), "
        "CAST(CAST(SUM(IIF(R.SUMMA < 0, -R.SUMMA, 0)) AS NUMERIC(18,2)) AS VARCHAR(20)), "
        "CAST(CAST(SUM(IIF(TRIM(R.TOOTASU_LIIGID_KOOD) = 'TM', -R.SUMMA, 0)) AS NUMERIC(18,2)) AS "
        "VARCHAR(20)), "
        "CAST(CAST(SUM(IIF(TRIM(R.TOOTASU_LIIGID_KOOD) = 'TK', -R.SUMMA, 0)) AS NUMERIC(18,2)) AS "
        "VARCHAR(20)), "
        "CAST(CAST(SUM(IIF(TRIM(R.TOOTASU_LIIGID_KOOD) = 'KP', -R.SUMMA, 0)) AS NUMERIC(18,2)) AS "
        "VARCHAR(20)) "
        "FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = "
        "R.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = %1");
    const QStringList s = rows(tasud.arg(m_perId)).value(0).split(u'|');
    ASSERT_EQ(s.size(), 5);
    const QString makstud = s[0], kinni = s[1], tm = s[2], tk = s[3], kp = s[4];
    // The pay is owed on the person's sub-account of 2291, each withholding
    // on its pay type's liability account: income tax 2293, unemployment
    // insurance 2294, funded pension 2296.
    EXPECT_EQ(rows(kanded.arg(m_perId)),
              (QStringList{"2291|" + kinni + u'|' + makstud, "2293|0.00|" + tm, "2294|0.00|" + tk,
                           "2296|0.00|" + kp, "5200|" + makstud + "|0.00"}));
    // Every row on a person's account carries the person's own sub-account.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT KR.KONTO_NR, H.I_K_ID, KR.ALLKONTO_NR FROM PALGA_AK_HEAD H JOIN "
                            "KANDE_READ KR ON KR.HEAD_ID = H.KANDE_HEAD_ID WHERE H.P_PER_ID = %1 AND "
                            "KR.KONTO_NR STARTING WITH '229' AND KR.ALLKONTO_NR IS DISTINCT FROM (SELECT "
                            "FIRST 1 S.ALLKONTO_NR FROM ISIKU_AK_SEOS S WHERE S.I_K_ID = H.I_K_ID ORDER BY "
                            "S.AKG_ID)")
                 .arg(m_perId)),
        QStringList{});
}

} // namespace
} // namespace zq::test
