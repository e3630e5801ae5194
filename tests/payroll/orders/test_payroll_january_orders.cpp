// January 2027 of the demo paid: the confirmed cards of the month turned
// into payroll orders by the derivation with every amount to pay, each
// order carrying its card's pay, withholdings and net pay and the
// employer's taxes on it.

#include "core/maindata/module_id.h"
#include "payroll/orders/palgaorder.h"
#include "payroll/orders/palgaorderituletus.h"
#include "tests/payroll/calc/payroll_january_fixture.h"
#include "tests/payroll/orders/palgaorder_fixture.h"

#include <gtest/gtest.h>

#include <map>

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
        return koikKaardidOrderiteks(*palk, m_perId,
                                     {QDate(2027, 2, 9), QDate(2027, 2, 10), QDate(2027, 2, 10)});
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
    // And so do those who have not joined the funded pension: the order
    // withholds it from nobody else.
    EXPECT_EQ(orderitelt().join(u' ').toStdString(), kaartidelt().join(u' ').toStdString());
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
    // The morning of 10 January, before the demo's clerk paid them.
    demoDetsembriOrderidMaksmata(*palk, [this](const QStringList& sql) { exec(sql); });
    const QStringList maksmata = rows(QStringLiteral(
        "SELECT PALGAORDERI_HEAD_ID FROM PALGAORDERI_HEAD WHERE STATE = 0 AND KINNITATUD IS NULL AND "
        "MAKSE_KUUP BETWEEN '2027-01-01' AND '2027-01-31' ORDER BY 1"));
    EXPECT_EQ(maksmata, (QStringList{"2701", "2702", "2703"}));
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
    EXPECT_EQ(zq().periodLocks().GetPeriodLockDate(zq::maindata::ModuleId::Payroll), QDate(2027, 1, 31));
    EXPECT_TRUE(
        zq().periodLocks().CanChangePeriodLock(zq::maindata::ModuleId::Finance, false, QDate(2027, 1, 31)));
}

// The demo's December orders, paid out on 10 January, are confirmed in the
// demo as the clerk confirms them: paid, with the payout document, and
// each with the entry its posting description makes, which the program
// makes again the same when the order is confirmed anew.
TEST_F(PayrollJanuaryOrdersTest, TheDemosDecemberPayoutsAreConfirmedWithTheirEntries) {
    const QString kanne = QStringLiteral(
        "SELECT K.KANDE_KUUP || '|' || TRIM(K.DOK_TYYP) || '|' || TRIM(K.TEH_LIIK) || '|' || "
        "K.KANDE_SELGITUS "
        "|| '|' || TRIM(K.DOK_TEG_NR) || '|' || (SELECT LIST(X, ' ') FROM (SELECT TRIM(R.KONTO_NR) || '/' || "
        "COALESCE(R.ALLKONTO_NR, '') || ':' || CAST(CAST(COALESCE(R.D_SUM, 0) AS NUMERIC(18,2)) AS "
        "VARCHAR(20)) "
        "|| '/' || CAST(CAST(COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS VARCHAR(20)) || ' ' || R.REA_SELGITUS "
        "AS X FROM KANDE_READ R WHERE R.HEAD_ID = K.HEAD_ID AND R.STATE = 0 ORDER BY R.KONTO_NR, "
        "R.REA_SELGITUS)) FROM PALGAORDERI_HEAD H JOIN KANDE_HEAD K ON K.HEAD_ID = H.KANDE_HEAD_ID WHERE "
        "H.PALGAORDERI_HEAD_ID = %1 AND K.STATE = 0");
    const QStringList orderid = rows(QStringLiteral(
        "SELECT PALGAORDERI_HEAD_ID, MAKSE_SEISUND, CAST(CAST(VALJA_MAKSTA AS NUMERIC(18,2)) AS "
        "VARCHAR(20)), "
        "IIF(KINNITATUD IS NULL, 'kinnitamata', 'kinnitatud') FROM PALGAORDERI_HEAD WHERE STATE = 0 AND "
        "MAKSE_KUUP BETWEEN '2027-01-01' AND '2027-01-31' ORDER BY 1"));
    // What the demo's December orders pay out: 1850.00 less 29.60, 37.00
    // and 392.35 withheld for the first employee; for the fourth and the
    // fifth, who have not joined the funded pension, 2480.00 and 2687.50
    // less 1.6 % (39.68, 43.00) and 22 % of the rest (536.87, 581.79).
    EXPECT_EQ(orderid, (QStringList{"2701|2|1391.05|kinnitatud", "2702|2|1903.45|kinnitatud",
                                    "2703|2|2062.71|kinnitatud"}));
    // Each entry pays out from the pay owed on the person's sub-account (the
    // person card's link: 1, 4, 5) and owes the employer's social tax (33 %
    // of the gross) and unemployment insurance (0.8 %) on it.
    const struct {
        int id, allkonto;
        const char *valja, *sm, *tka;
    } oodatud[] = {{2701, 1, "1391.05", "610.50", "14.80"},
                   {2702, 4, "1903.45", "818.40", "19.84"},
                   {2703, 5, "2062.71", "886.88", "21.50"}};
    std::map<int, QString> demos;
    for (const auto& o : oodatud) {
        SCOPED_TRACE(o.id);
        demos[o.id] = rows(kanne.arg(o.id)).join(u'\n');
        const QString nr = QString::number(o.id), ak = QString::number(o.allkonto);
        const QString valja = QLatin1String(o.valja), sm = QLatin1String(o.sm), tka = QLatin1String(o.tka);
        EXPECT_EQ(demos[o.id].toStdString(),
                  QString(QStringLiteral("2027-01-10|MO|PALGAORD|Palgaorder ") + nr + u'|' + nr + u'|' +
                          QStringLiteral("1020/:0.00/") + valja + QStringLiteral(" Palgaorder ") + nr +
                          QStringLiteral(" 2291/") + ak + u':' + valja + QStringLiteral("/0.00 Palgaorder ") +
                          nr + QStringLiteral(" 2292/") + ak + QStringLiteral(":0.00/") + sm +
                          QStringLiteral(" Sotsiaalmaks ") + nr + QStringLiteral(" 2295/") + ak +
                          QStringLiteral(":0.00/") + tka + QStringLiteral(" Töötuskindlustus ") + nr +
                          QStringLiteral(" 5200/:") + sm + QStringLiteral("/0.00 Sotsiaalmaks ") + nr +
                          QStringLiteral(" 5200/:") + tka + QStringLiteral("/0.00 Töötuskindlustus ") + nr)
                      .toStdString());
    }
    // Confirmed anew by the program, each order posts the same entry.
    openPalk();
    for (const auto& [id, demo] : demos) {
        SCOPED_TRACE(id);
        zq::payroll::TdmPalgaOrder o(*palk);
        o.PalgaorderiHeadId = id;
        o.Open();
        ASSERT_TRUE(o.IsKinnitatud());
        o.SetKinnitatud(false);
        EXPECT_FALSE(o.IsKinnitatud());
        o.SetKinnitatud(true);
        EXPECT_TRUE(o.IsKinnitatud());
        EXPECT_EQ(rows(kanne.arg(id)).join(u'\n').toStdString(), demo.toStdString());
    }
}

// With the demo's payouts confirmed, January closes in payroll once its own
// work is done: its cards computed and confirmed and paid by orders; the
// demo's open December is confirmed before it, and the payroll lock then
// reaches January's last day, so that the finance month can be locked.
TEST_F(PayrollJanuaryOrdersTest, JanuaryIsConfirmedAfterItsOwnWork) {
    ASSERT_GT(orderid(), 0);
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(2, true)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(palk->KinnitaPalgaPeriood(m_perId, true)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(zq().periodLocks().GetPeriodLockDate(zq::maindata::ModuleId::Payroll), QDate(2027, 1, 31));
    EXPECT_TRUE(
        zq().periodLocks().CanChangePeriodLock(zq::maindata::ModuleId::Finance, false, QDate(2027, 1, 31)));
}

} // namespace
} // namespace zq::test
