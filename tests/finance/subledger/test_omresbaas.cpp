// The purchase and sales ledgers over a real demo company: the partner
// level by debt choice, rounding and due dates, its order and currency
// totals, the rows the row procedures match, and typed criteria that try to
// change the statement.
#include "finance/subledger/myyres.h"
#include "finance/subledger/omresbaas.h"
#include "finance/subledger/oresref.h"

#include "core/util/error.h"
#include "tests/finance/subledger/ledger_fixture.h"

#include <gtest/gtest.h>

using namespace zq::subledger;

namespace zq::test {
namespace {

const QString kMyyk = QStringLiteral("1200");
const QString kOst = QStringLiteral("2000");
const QDate kAsOf(2026, 3, 31);

class OMResBaas : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        for (int ak = 901; ak <= 912; ++ak)
            allkonto(kMyyk, ak, QStringLiteral("Klient %1").arg(ak));
        allkonto(kOst, 951, QStringLiteral("Tarnija 951"));
    }
    // Invoice and payment on one reference: debit on the receivables.
    void invoice(int ak, std::optional<int> arve, const QString& amount, const QDate& due = QDate(2026, 3, 1),
                 const QString& val = QStringLiteral("EUR")) {
        entry({kMyyk, ak, arve, val, QDate(2026, 2, 15), due, amount, {}});
    }
    void payment(int ak, std::optional<int> arve, const QString& amount,
                 const QDate& kuup = QDate(2026, 3, 10), const QString& val = QStringLiteral("EUR")) {
        entry({kMyyk, ak, arve, val, kuup, kuup, {}, amount});
    }
    QStringList open(TdmOMResBaas& m) {
        m.BuildSql();
        m.OpenData(false);
        return partners(m);
    }
};

// A partner whose balance is 0.004 rounds to nothing: the debt choices
// drop it and "all" keeps it. With invoices separately the rounding is per
// reference, so three references of 0.004 each vanish too, while without it
// their sum (0.012, rounded 0.01) is a debt.
TEST_F(OMResBaas, OpenBalanceRoundsToCentsBeforeTheDebtChoice) {
    invoice(901, 1, QStringLiteral("100.004"));
    payment(901, 1, QStringLiteral("100.00"));
    for (int ref = 11; ref <= 13; ++ref) {
        invoice(902, ref, QStringLiteral("10.004"));
        payment(902, ref, QStringLiteral("10.00"));
    }
    const struct {
        int ak;
        bool refEraldi;
        int valik;
        bool shown;
    } cases[] = {
        {901, false, 0, true},  {901, false, 1, false}, {901, false, 2, false}, {901, false, 3, false},
        {901, false, 4, false}, {901, true, 0, true},   {901, true, 1, false},  {901, true, 4, false},
        {902, false, 0, true},  {902, false, 1, true},  {902, false, 2, true},  {902, false, 3, false},
        {902, false, 4, true},  {902, true, 0, true},   {902, true, 1, false},  {902, true, 2, false},
        {902, true, 3, false},  {902, true, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ak << " ref " << c.refEraldi << " valik " << c.valik);
        TdmMyyRes m(zq());
        selectOwn(m, kMyyk, c.ak, c.ak);
        m.KuupLopp = QStringLiteral("31.03.2026");
        m.RefEraldi = c.refEraldi;
        m.Valik = c.valik;
        m.BuildSql();
        EXPECT_EQ(m.OpenData(false), c.shown);
        EXPECT_EQ(m.IsOpen(), c.shown);
    }
}

// With invoices separately, invoice A (100, due before the as-of date,
// unpaid) and a prepayment B of 30 give 100 / 30 / 70 whatever the debt
// choice; when A is not yet due the overdue choice drops the partner.
TEST_F(OMResBaas, OverdueChoiceByReferenceSumsTheOverduePart) {
    invoice(903, 21, QStringLiteral("100"), QDate(2026, 3, 20));
    payment(903, 22, QStringLiteral("30"));
    invoice(904, 23, QStringLiteral("100"), QDate(2026, 4, 20));
    payment(904, 24, QStringLiteral("30"));
    for (int valik : {0, 1, 2, 4}) {
        SCOPED_TRACE(valik);
        TdmMyyRes m(zq());
        selectOwn(m, kMyyk, 903, 904);
        m.KuupLopp = QStringLiteral("31.03.2026");
        m.RefEraldi = true;
        m.Valik = valik;
        m.Sorteeri = 1;
        const QStringList want = valik == 2 ? QStringList{QStringLiteral("903 EUR 100.00 30.00 70.00")}
                                            : QStringList{QStringLiteral("903 EUR 100.00 30.00 70.00"),
                                                          QStringLiteral("904 EUR 100.00 30.00 70.00")};
        EXPECT_EQ(open(m), want);
    }
}

// Without invoices separately the overdue choice limits the rows by due
// date, not by entry date: an invoice due after the as-of date is left out
// and the partner stays while the rest is positive.
TEST_F(OMResBaas, OverdueChoiceLimitsByDueDate) {
    invoice(905, 31, QStringLiteral("80"), QDate(2026, 3, 20));
    invoice(905, 32, QStringLiteral("50"), QDate(2026, 4, 15));
    TdmMyyRes m(zq());
    selectOwn(m, kMyyk, 905, 905);
    m.KuupLopp = QStringLiteral("31.03.2026");
    m.Valik = 2;
    EXPECT_EQ(open(m), QStringList{QStringLiteral("905 EUR 80.00 0.00 80.00")});
    m.Valik = 1;
    EXPECT_EQ(open(m), QStringList{QStringLiteral("905 EUR 130.00 0.00 130.00")});
    // An as-of date before both entries leaves them out.
    m.KuupLopp = QStringLiteral("10.02.2026");
    EXPECT_TRUE(open(m).isEmpty());
}

TEST_F(OMResBaas, AccountBoundsOrderAndCurrencyTotals) {
    invoice(906, 41, QStringLiteral("10"));
    invoice(907, 42, QStringLiteral("300"));
    invoice(908, 43, QStringLiteral("20"));
    invoice(908, 44, QStringLiteral("5"), QDate(2026, 3, 1), QStringLiteral("USD"));
    TdmMyyRes m(zq());
    selectOwn(m, kMyyk, 906, 908);
    m.Sorteeri = 2;
    EXPECT_EQ(
        open(m),
        (QStringList{QStringLiteral("907 EUR 300.00 0.00 300.00"), QStringLiteral("908 EUR 20.00 0.00 20.00"),
                     QStringLiteral("906 EUR 10.00 0.00 10.00"), QStringLiteral("908 USD 5.00 0.00 5.00")}));
    ASSERT_EQ(m.PaisKokku().size(), 2u);
    EXPECT_EQ(m.PaisKokku()[0].VAL_KOOD, QStringLiteral("EUR"));
    EXPECT_EQ(m.PaisKokku()[0].VOLG.toString(), QStringLiteral("330.0000"));
    EXPECT_EQ(m.PaisKokku()[1].VAL_KOOD, QStringLiteral("USD"));
    EXPECT_EQ(m.PaisKokku()[1].TASUDA.toString(), QStringLiteral("5.0000"));
    // A reopen rebuilds the totals from what the journal holds now.
    payment(906, 41, QStringLiteral("10"));
    m.Valik = 1;
    m.BuildSql();
    ASSERT_TRUE(m.OpenData(true));
    EXPECT_EQ(m.PaisKokku()[0].VOLG.toString(), QStringLiteral("320.0000"));
    // Only a first account: that account alone; only a last one: no condition.
    m.KontoAlg = kMyyk;
    m.KontoLopp.clear();
    m.BuildSql();
    EXPECT_TRUE(m.PaisSql().join(u' ').contains(QStringLiteral("KANDE_READ.KONTO_NR = :KONTO_ALG")));
    m.KontoAlg.clear();
    m.KontoLopp = kOst;
    m.BuildSql();
    EXPECT_FALSE(m.PaisSql().join(u' ').contains(QStringLiteral(":KONTO_ALG")));
    EXPECT_FALSE(m.PaisSql().join(u' ').contains(QStringLiteral(":KONTO_LOPP")));
    ASSERT_TRUE(m.OpenData(false));
    EXPECT_EQ(m.Pais().size(), 3u) << "the own sub-accounts on every account";
    // By name, the default order.
    m.Sorteeri = 0;
    m.KontoAlg = kMyyk;
    EXPECT_EQ(open(m).first(), QStringLiteral("907 EUR 300.00 0.00 300.00"));
}

// The sub-account names are the same whichever order the partner rows are
// sorted in and with or without invoices separately, over two accounts, a
// sub-account without a name showing none.
TEST_F(OMResBaas, EverySortOrderShowsTheSameSubAccountNames) {
    allkonto(kMyyk, 913, QString());
    invoice(909, 51, QStringLiteral("10"));
    invoice(912, 52, QStringLiteral("20"));
    invoice(913, 53, QStringLiteral("30"));
    entry({kOst,
           951,
           54,
           QStringLiteral("EUR"),
           QDate(2026, 2, 15),
           QDate(2026, 3, 1),
           QStringLiteral("40"),
           {}});
    const QStringList want = {QStringLiteral("1200 909 Klient 909"), QStringLiteral("1200 912 Klient 912"),
                              QStringLiteral("1200 913 "), QStringLiteral("2000 951 Tarnija 951")};
    for (const bool byInvoice : {false, true})
        for (const int order : {0, 1, 2}) {
            SCOPED_TRACE(
                QStringLiteral("invoices separately %1, order %2").arg(byInvoice).arg(order).toStdString());
            TdmMyyRes m(zq());
            m.KontoAlg = kMyyk;
            m.KontoLopp = kOst;
            m.AkAlg = QStringLiteral("909");
            m.AkLopp = QStringLiteral("951");
            m.ValEraldi = true;
            m.RefEraldi = byInvoice;
            m.Sorteeri = order;
            m.BuildSql();
            ASSERT_TRUE(m.OpenData(false));
            QStringList names;
            for (const OMResPaisRida& r : m.Pais())
                names << QStringLiteral("%1 %2 %3")
                             .arg(r.P_KONTO_NR)
                             .arg(r.P_ALLKONTO_NR.value_or(-1))
                             .arg(r.ALLKONTO_NIMI);
            names.sort();
            EXPECT_EQ(names, want);
        }
}

TEST_F(OMResBaas, EmptyAmountsAreShownAsTheirSums) {
    OMResPaisRida r;
    r.TASUDA = zq::Decimal::fromString(u"12.5");
    // Amounts show in the money format with the program's decimal comma.
    EXPECT_EQ(TdmOMResBaas::TasutudText(r), QStringLiteral("0,00"));
    EXPECT_EQ(TdmOMResBaas::VolgText(r), QStringLiteral("12,50"));
    r.TASUTUD = zq::Decimal::fromString(u"2.5");
    EXPECT_EQ(TdmOMResBaas::VolgText(r), QStringLiteral("10,00"));
}

// The row procedure sets invoices and payments of one reference against each
// other oldest first; a row without a reference stands alone.
TEST_F(OMResBaas, RowsShowWhatIsOpenOfEachInvoiceAndPayment) {
    invoice(909, 51, QStringLiteral("100"), QDate(2026, 3, 1));
    entry({kMyyk,
           909,
           51,
           QStringLiteral("EUR"),
           QDate(2026, 2, 20),
           QDate(2026, 3, 5),
           QStringLiteral("60"),
           {}});
    payment(909, 51, QStringLiteral("120"));
    payment(909, std::nullopt, QStringLiteral("15"));
    TdmMyyRes m(zq());
    selectOwn(m, kMyyk, 909, 909);
    m.SetReadKuupParams({}, QStringLiteral("31.03.2026"));
    m.BuildSql();
    ASSERT_TRUE(m.OpenData(false));
    QStringList rows;
    for (const OMResReaRida& r : m.Read())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(r.REA_TYYP)
                    .arg(r.DOK_SUMMA.rescaled(2).toString(), r.KATTEKS.rescaled(2).toString(),
                         r.ARVE_SALDO.rescaled(2).toString(), r.MAKSE_SALDO.rescaled(2).toString());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("24 15.00 0.00 0.00 15.00"),
                                 QStringLiteral("23 100.00 100.00 0.00 0.00"),
                                 QStringLiteral("23 60.00 20.00 40.00 0.00"),
                                 QStringLiteral("24 120.00 120.00 0.00 0.00")}));
    // The unpaid choice reads only what is open.
    m.Valik = 1;
    m.BuildSql();
    ASSERT_TRUE(m.OpenData(false));
    EXPECT_EQ(m.Read().size(), 2u);
    EXPECT_EQ(m.ReadParams().value(QStringLiteral("VOLA_VALIK")).toInt(), 1);
    // Prepayments and "debt or prepayment" read every row.
    payment(910, std::nullopt, QStringLiteral("5"));
    m.AkLopp = QStringLiteral("910");
    for (int valik : {3, 4}) {
        m.Valik = valik;
        m.BuildSql();
        ASSERT_TRUE(m.OpenData(false)) << valik;
        EXPECT_EQ(m.ReadParams().value(QStringLiteral("VOLA_VALIK")).toInt(), 0) << valik;
    }
}

// The purchase ledger requests on the credit side and pays on the debit.
TEST_F(OMResBaas, PurchaseLedgerCountsTheCreditSideAsRequested) {
    entry({kOst,
           951,
           61,
           QStringLiteral("EUR"),
           QDate(2026, 2, 1),
           QDate(2026, 2, 28),
           {},
           QStringLiteral("250")});
    entry({kOst,
           951,
           61,
           QStringLiteral("EUR"),
           QDate(2026, 2, 10),
           QDate(2026, 2, 10),
           QStringLiteral("100"),
           {}});
    TdmOMResBaas m(zq());
    selectOwn(m, kOst, 951, 951);
    EXPECT_EQ(open(m), QStringList{QStringLiteral("951 EUR 250.00 100.00 150.00")});
    ASSERT_EQ(m.Read().size(), 2u);
    EXPECT_EQ(m.Read()[0].REA_TYYP, 23);
    EXPECT_EQ(m.Read()[0].ARVE_SALDO.rescaled(2).toString(), QStringLiteral("150.00"));
}

// Typed criteria are whole numbers or nothing: text that would close the
// bracket is refused by the filter guard, a bound that is no number by the
// conversion, and the levels stay closed.
TEST_F(OMResBaas, HostileTypedCriteriaNeverReachTheStatement) {
    invoice(910, 71, QStringLiteral("10"));
    const struct {
        const char* akFilter;
        const char* arveFilter;
        const char* akAlg;
        const char* arveAlg;
    } cases[] = {{"1)OR(1=1", "", "910", ""},
                 {"", "71) OR (1=1", "910", ""},
                 {"910;0 OR 1=1", "", "910", ""},
                 {"", "", "910 OR 1=1", ""},
                 {"", "", "910", "71' OR '1'='1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.akFilter << c.arveFilter << c.akAlg << c.arveAlg);
        TdmMyyRes m(zq());
        m.KontoAlg = kMyyk;
        m.ValEraldi = true;
        m.AkFilter = QString::fromUtf8(c.akFilter);
        m.ArveFilter = QString::fromUtf8(c.arveFilter);
        m.AkAlg = QString::fromUtf8(c.akAlg);
        m.ArveAlg = QString::fromUtf8(c.arveAlg);
        EXPECT_THROW(
            {
                m.BuildSql();
                m.OpenData(false);
            },
            zq::util::EZQError);
        EXPECT_FALSE(m.IsOpen());
        EXPECT_TRUE(m.Pais().empty());
    }
    // The same criteria typed as the search syntax allows do select.
    TdmMyyRes m(zq());
    m.KontoAlg = kMyyk;
    m.ValEraldi = true;
    m.AkFilter = QStringLiteral("909..910;912");
    m.ArveFilter = QStringLiteral("71");
    EXPECT_EQ(open(m), QStringList{QStringLiteral("910 EUR 10.00 0.00 10.00")});
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The demo company's November: as of 30.11 the sales ledger shows Põhjala
// Puit's part-paid invoice and the warehouse's invoices past their due
// dates as overdue; the purchase ledger shows what is
// still owed to the suppliers.
TEST_F(LedgerTest, TheDemoCompanysLedgers) {
    TdmMyResRef sales(zq());
    sales.KontoAlg = QStringLiteral("1200");
    sales.ValEraldi = true;
    sales.RefEraldi = true;
    sales.Valik = 2;
    sales.Sorteeri = 1;
    sales.KuupLopp = QStringLiteral("30.11.2026");
    sales.SetReadKuupParams({}, sales.KuupLopp);
    sales.BuildSql();
    ASSERT_TRUE(sales.OpenData(false));
    // The warehouse's invoices fall due on their documents' due dates: the
    // February invoice 1001 to Põhjala Puit, 27.28, due 24.02, is overdue
    // beside its 640.00 due 17.11; the four of March 2025 on the
    // sub-account 2 (30.69 + 24.68 + 74.03 + 55.24 = 184.64) and the
    // zero-rated sale of 12.11 to Latvia on 7 (135.00), each due on its
    // date, are overdue and unpaid. December's invoices are not yet there.
    EXPECT_EQ(partners(sales), (QStringList{QStringLiteral("1 EUR 1267.28 600.00 667.28"),
                                            QStringLiteral("2 EUR 184.64 0.00 184.64"),
                                            QStringLiteral("7 EUR 135.00 0.00 135.00")}));
    // The first partner's rows start with its earliest reference.
    ASSERT_EQ(sales.Read().size(), 1u);
    EXPECT_EQ(sales.Read()[0].ARVE_SALDO.rescaled(2).toString(), QStringLiteral("27.28"));
    EXPECT_EQ(sales.Read()[0].RES_KUUP, QDate(2026, 2, 24));

    TdmOMResBaas purchases(zq());
    purchases.KontoAlg = QStringLiteral("2000");
    purchases.ValEraldi = true;
    purchases.Valik = 1;
    purchases.Sorteeri = 1;
    purchases.BuildSql();
    ASSERT_TRUE(purchases.OpenData(false));
    // Lõuna Logistika owes the 620.00 of its January invoice and 344.00 of
    // the November one; Saare Kala's year is joined by its invoices over the
    // ageing columns, a part payment, a credit note and a prepayment; the
    // third supplier's debts come from the year and the confirmed purchase
    // invoice of 124.00 waiting for its payment. The warehouse's confirmed
    // purchase invoices add their totals: Lõuna Logistika's three of March
    // 2025, 24.80 + 29.76 + 23.06 = 77.62, Kontoriabi's 49.60 of December.
    const zq::Decimal logistics = zq::Decimal::fromString(QStringLiteral("77.62"));
    const zq::Decimal office = zq::Decimal::fromString(QStringLiteral("49.60"));
    const auto plus = [](const char* a, const zq::Decimal& b) {
        return (zq::Decimal::fromString(QString::fromLatin1(a)) + b).rescaled(2).toString();
    };
    EXPECT_EQ(partners(purchases),
              (QStringList{
                  QStringLiteral("1 EUR %1 5732.00 %2").arg(plus("6696", logistics), plus("964", logistics)),
                  QStringLiteral("2 EUR 7945.00 6350.00 1595.00"),
                  QStringLiteral("3 EUR %1 4092.00 %2").arg(plus("5952", office), plus("1860", office))}));
    ASSERT_EQ(purchases.PaisKokku().size(), 1u);
    EXPECT_EQ(purchases.PaisKokku()[0].VOLG.rescaled(2).toString(), plus("4419", logistics + office));
}

} // namespace
} // namespace zq::test
