// The trial balance by currency on a small journal with euro and dollar
// rows: one currency row per currency of the account, the entry rows of the
// chosen currency only, and none for an account without currency rows.

#include "finance/statements/dmkaibmik.h"
#include "tests/finance/statements/small_journal.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TdmKaibmikVal;

QString amount(const zq::db::DataSet& ds, const char* field) {
    return ds.fieldByName(QString::fromLatin1(field)).asDecimal().toString();
}

class TrialBalanceCurrency : public ::testing::Test {
protected:
    void SetUp() override {
        // A dollar sale of 50 USD booked as 40 EUR in January and one in
        // December before the period: account 1000 has rows in both
        // currencies, 4000 only in euros.
        execAsOwner(
            journal.db,
            {QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('EUR', 'Euro', 1)"),
             QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('USD', "
                            "'USA dollar', 0.8)"),
             QStringLiteral("UPDATE KANDE_READ SET PVAL_KOOD = 'EUR'")});
        addDollarSale(20, 20, QDate(2025, 12, 20), QStringLiteral("8"), QStringLiteral("10"));
        addDollarSale(21, 21, QDate(2026, 1, 12), QStringLiteral("40"), QStringLiteral("50"));
    }
    void addDollarSale(int head, int nr, const QDate& date, const QString& eur, const QString& usd) {
        execAsOwner(journal.db,
                    {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, "
                                    "VAL_KOOD) VALUES (:H, :N, 0, :D, 'MEMO', 'USD')"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, "
                                    "PVAL_KOOD) VALUES (:H, '1000', :E, :U, 'USD', 'EUR')"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD, "
                                    "PVAL_KOOD) VALUES (:H, '3000', :E, :U, 'USD', 'EUR')")},
                    {{QStringLiteral("H"), head},
                     {QStringLiteral("N"), nr},
                     {QStringLiteral("D"), date},
                     {QStringLiteral("E"), eur},
                     {QStringLiteral("U"), usd}});
    }
    std::unique_ptr<TdmKaibmikVal> january() {
        auto dm = std::make_unique<TdmKaibmikVal>(journal.db);
        dm->setParam(QStringLiteral("P_KUUP_ALG"), QDate(2026, 1, 1));
        dm->setParam(QStringLiteral("P_KUUP_LOPP"), QDate(2026, 1, 31));
        dm->setParam(QStringLiteral("P_ESITUS_VAL"), QStringLiteral("EUR"));
        dm->trAruTrans->start();
        dm->quKaibmikPais->open();
        return dm;
    }
    // VAL_KOOD: ALGSALDO D_SUM K_SUM LOPPSALDO | ALGSALDO_VAL D_SUM_VAL LOPPSALDO_VAL
    static QStringList currencyLines(TdmKaibmikVal& dm) {
        QStringList lines;
        auto& q = *dm.quKaibmikVal;
        // Back on the row it was on: the entry rows follow it.
        const int at = q.recNo();
        for (q.first(); !q.eof(); q.next())
            lines << QStringLiteral("%1: %2 %3 %4 %5 | %6 %7 %8")
                         .arg(q.value(QStringLiteral("VAL_KOOD")).toString().trimmed(), amount(q, "ALGSALDO"),
                              amount(q, "D_SUM"), amount(q, "K_SUM"), amount(q, "LOPPSALDO"),
                              amount(q, "ALGSALDO_VAL"), amount(q, "D_SUM_VAL"), amount(q, "LOPPSALDO_VAL"));
        if (at > 0)
            q.setRecNo(at);
        return lines;
    }
    static QStringList entryRows(TdmKaibmikVal& dm) {
        QStringList rows;
        auto& q = *dm.quKaibmikRead;
        if (!q.isActive())
            return rows;
        for (q.first(); !q.eof(); q.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.value(QStringLiteral("REA_TYYP")).toString(),
                             q.value(QStringLiteral("KANDE_NR")).toString(), amount(q, "D_SUM_VAL"),
                             q.value(QStringLiteral("VAL_KOOD")).toString().trimmed());
        return rows;
    }

    TempFolder folder;
    SmallJournal journal{folder};
};

TEST_F(TrialBalanceCurrency, AnAccountShowsOneRowPerCurrencyAndTheRowsOfTheChosenOne) {
    auto dm = january();
    ASSERT_TRUE(dm->isCurrency());
    auto& pais = *dm->quKaibmikPais;
    ASSERT_EQ(pais.value(QStringLiteral("KONTO_NR")).toString().trimmed(), QStringLiteral("1000"));
    EXPECT_EQ(currencyLines(*dm),
              (QStringList{QStringLiteral("EUR: 100.0000 25.5000 40.0000 85.5000 | 100.0000 25.5000 85.5000"),
                           QStringLiteral("USD: 8.0000 40.0000 0.0000 48.0000 | 10.0000 50.0000 60.0000")}));
    EXPECT_EQ(dm->quKaibmikVal->value(QStringLiteral("VAL_NIMI")).toString(), QStringLiteral("Euro"));

    // The entry rows follow the currency row: the euro rows first, then the
    // dollar sale with the dollar opening balance.
    EXPECT_EQ(entryRows(*dm), (QStringList{QStringLiteral("0  100.0000 "), QStringLiteral("1 2 0.0000 EUR"),
                                           QStringLiteral("1 3 25.5000 EUR")}));
    dm->quKaibmikVal->next();
    EXPECT_EQ(entryRows(*dm),
              (QStringList{QStringLiteral("0  10.0000 "), QStringLiteral("1 21 50.0000 USD")}));

    // The account's own figures stay those of all its currencies.
    EXPECT_EQ(amount(pais, "LOPPSALDO"), QStringLiteral("133.5000"));
}

TEST_F(TrialBalanceCurrency, AnAccountOfOneCurrencyAndTheWalkOverTheAccounts) {
    auto dm = january();
    auto& pais = *dm->quKaibmikPais;
    ASSERT_TRUE(pais.locate(QStringLiteral("KONTO_NR"), QStringLiteral("4000")));
    EXPECT_EQ(currencyLines(*dm),
              QStringList{QStringLiteral("EUR: 0.0000 40.0000 0.0000 40.0000 | 0.0000 40.0000 40.0000")});
    // While the accounts are walked nothing follows; afterwards the chain
    // reads again for the account reached.
    pais.disableControls();
    pais.first();
    EXPECT_EQ(currencyLines(*dm).size(), 1);
    pais.enableControls();
    EXPECT_EQ(currencyLines(*dm).size(), 2);
    EXPECT_EQ(entryRows(*dm).size(), 3);
}

} // namespace
} // namespace zq::test
