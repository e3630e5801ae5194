// January 2027 of the demo paid: the confirmed cards of the month turned
// into payroll orders by the derivation with every amount to pay, each
// order carrying its card's pay, withholdings and net pay and the
// employer's taxes on it.

#include "core/maindata/module_id.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaorderituletus.h"
#include "tests/payroll/calc/payroll_january_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TPalgaOrderiteTuletus;

class PayrollJanuaryOrdersTest : public PayrollJanuaryTest {
protected:
    // The month's cards computed, confirmed and paid in full by orders of
    // 10 February 2027; the number of orders made.
    int orderid() {
        openPalk();
        uusPeriood();
        kaardid();
        kinnitaKoik();
        TPalgaOrderiteTuletus tuletus(*palk);
        tuletus.PerId = m_perId;
        tuletus.Laadi();
        const auto& read = tuletus.Read();
        size_t kokku = read.size();
        for (size_t i = 0; i < read.size(); ++i)
            if (read[i].reaTyyp == zq::payroll::TTuletusRida::ValuutaKokku)
                kokku = i;
        EXPECT_LT(kokku, read.size()) << "the currency's total";
        if (kokku == read.size())
            return 0;
        EXPECT_TRUE(tuletus.SetMaksame(kokku, TPalgaOrderiteTuletus::KoikSona()));
        return tuletus.Genereeri({QDate(2027, 2, 9), QDate(2027, 2, 10), QDate(2027, 2, 10)}).orderid;
    }
    // Per person with pay: "person:gross/withheld" of the January card, and
    // of the order paying it; only persons whose card withholds the funded
    // pension when asked.
    QStringList kaartidelt(bool ainultKogumispension = false) {
        return rows(
            QStringLiteral(
                "SELECT H.I_K_ID || ':' || CAST(CAST(K.BRUTO AS NUMERIC(18,2)) AS VARCHAR(20)) || '/' "
                "|| CAST(CAST(K.KINNI AS NUMERIC(18,2)) AS VARCHAR(20)) FROM PALGA_AK_HEAD H JOIN "
                "PALGA_AK_KOKKU K ON K.PALGA_AK_HEAD_ID = H.PALGA_AK_HEAD_ID WHERE H.P_PER_ID = %1 AND "
                "H.STATE = 0 AND K.BRUTO <> 0 %2 ORDER BY H.I_K_ID")
                .arg(m_perId)
                .arg(ainultKogumispension ? kogumispensioniga() : QString()));
    }
    QStringList orderitelt(bool ainultKogumispension = false, bool kinni = true) {
        return rows(
            QStringLiteral(
                "SELECT H.I_K_ID || ':' || CAST(CAST(H.TASUD_KOKKU AS NUMERIC(18,2)) AS VARCHAR(20)) %1 "
                "FROM PALGAORDERI_HEAD H WHERE H.STATE = 0 AND H.MAKSE_KUUP = '2027-02-10' %2 ORDER BY "
                "H.I_K_ID")
                .arg(kinni ? QStringLiteral("|| '/' || CAST(CAST(H.KINNIPEETUD_MAKSUD AS NUMERIC(18,2)) AS "
                                            "VARCHAR(20))")
                           : QString())
                .arg(ainultKogumispension ? kogumispensioniga() : QString()));
    }
    QStringList brutod() {
        QStringList out;
        for (const QString& r : kaartidelt())
            out << r.section(u'/', 0, 0);
        return out;
    }
    QString kogumispensioniga() const {
        return QStringLiteral(
                   "AND EXISTS (SELECT 1 FROM PALGA_AK_HEAD KP JOIN PALGA_AK_READ R ON "
                   "R.PALGA_AK_HEAD_ID = KP.PALGA_AK_HEAD_ID WHERE KP.P_PER_ID = %1 AND KP.STATE = 0 "
                   "AND KP.I_K_ID = H.I_K_ID AND TRIM(R.TOOTASU_LIIGID_KOOD) = 'KP' AND R.SUMMA <> 0)")
            .arg(m_perId);
    }
};

TEST_F(PayrollJanuaryOrdersTest, EachCardIsPaidByAnOrderWithTheCardsAmounts) {
    const int n = orderid();
    const QStringList brutoKaartidelt = brutod();
    ASSERT_FALSE(brutoKaartidelt.isEmpty());
    EXPECT_EQ(n, brutoKaartidelt.size()) << "one order per person with pay";
    // Each order pays its card's pay rows, not what the card withholds.
    EXPECT_EQ(orderitelt(false, false).join(u' ').toStdString(), brutoKaartidelt.join(u' ').toStdString());
    // Those paying the funded pension have it and the other taxes withheld
    // by the order as by the card.
    const QStringList kaardilt = kaartidelt(true);
    EXPECT_FALSE(kaardilt.isEmpty());
    EXPECT_EQ(orderitelt(true).join(u' ').toStdString(), kaardilt.join(u' ').toStdString());
    // The employer's social tax is a third of the pay (33 %).
    EXPECT_EQ(
        rows(QStringLiteral("SELECT CAST(CAST(SUM(M.SUM_VAL) AS NUMERIC(18,2)) AS VARCHAR(20)) FROM "
                            "PALGAORDERI_MAKSUD M JOIN PALGAORDERI_HEAD H ON H.PALGAORDERI_HEAD_ID = "
                            "M.PALGAORDERI_HEAD_ID WHERE H.STATE = 0 AND H.MAKSE_KUUP = '2027-02-10' AND "
                            "TRIM(M.ML_KOOD) = 'SM'")),
        QStringList{QString::number(n * 61050 / 100.0, 'f', 2)});
    // Every card is paid: nothing is left for another order.
    TPalgaOrderiteTuletus uuesti(*palk);
    uuesti.PerId = m_perId;
    uuesti.Laadi();
    EXPECT_TRUE(uuesti.Read().empty());
}

// The month closes in payroll once its work is done: the demo's December
// orders paid out on 10 January are paid and confirmed as the clerk does
// it, and then January's period is confirmed and the payroll lock moves to
// its last day, so that the finance period of January can be locked.
TEST_F(PayrollJanuaryOrdersTest, JanuaryIsConfirmedOnceItsPayoutsAreConfirmed) {
    ASSERT_GT(orderid(), 0);
    const QStringList maksmata = rows(QStringLiteral(
        "SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE STATE = 0 AND KINNITATUD IS NULL AND "
        "MAKSE_KUUP BETWEEN '2027-01-01' AND '2027-01-31' ORDER BY 1"));
    for (const QString& id : maksmata) {
        SCOPED_TRACE(id.toStdString());
        zq::payroll::TdmPalgaOrder o(*palk);
        o.PalgaorderiHeadId = id.toInt();
        o.Open();
        const bool sulas =
            o.Head().makseSeisund == 2 && o.Head().vmDokNimi.startsWith(QStringLiteral("Kassa"));
        if (!sulas)
            EXPECT_TRUE(o.SetMakseSeisund(zq::payroll::TMakseSeisund::MakseTeostatud, false, true,
                                          QDate(2027, 1, 10), QStringLiteral("Pangaväljavõte"),
                                          QStringLiteral("1"), 1));
        else
            o.SetKinnitatud(true);
        EXPECT_TRUE(o.IsKinnitatud());
    }
    // December, the demo's open period before it, is confirmed first.
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(2, true)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(m_perId, true)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(zq().GetPeriodLockDate(zq::maindata::ModuleId::Payroll), QDate(2027, 1, 31));
    EXPECT_TRUE(zq().CanChangePeriodLock(zq::maindata::ModuleId::Finance, false, QDate(2027, 1, 31)));
}

} // namespace
} // namespace zq::test
