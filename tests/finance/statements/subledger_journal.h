/*
 * Builds a receivables ledger whose customers cover the cases a sub-account report must tell
 * apart: a debit balance, a credit balance and one that nets to zero. The constructor inserts the
 * accounts, customers, currencies and VAT rate, then posts its entries through addEntry(). Each
 * entry is described by an Entry value, whose trailing defaults keep simple entries short. Tests
 * can add more with the same call, using numbers other than 1 to 6 and 9.
 */
#pragma once

#include "core/db/database.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace zq::test {

// A company database with a receivables account of three customers and a
// few valid entries around January 2026 (amounts in EUR unless said):
//
//   1  2025-12-10  D 1210/1 100       K 3000 100
//   2  2025-12-12  D 3000    40       K 1210/2 40
//   3  2025-12-15  D 1210/3  25       K 3000 25
//   4  2025-12-20  D 3000    25       K 1210/3 25   (customer 3 nets to 0)
//   5  2026-01-10  D 1210/1  30 VAT "22"   K 3000 30
//   6  2026-01-15  D 1210/1  40 (50.00 USD) K 3000 40 (50.00 USD)
//   9  2026-01-12  draft: D 1210/1 999  K 3000 999
//
// so that January opens with 100, -40 and 0 on the three customers.
class SubledgerJournal {
public:
    explicit SubledgerJournal(const TempFolder& folder)
        : db(databaseFromSchema(folder, {QStringLiteral("company")}, QStringLiteral("subledger.fdb"))) {
        // Master data comes before the entries that refer to it, and account 1210 before its
        // sub-accounts. The USD rate of 0.8 agrees with entry 6, where 50.00 USD are 40 EUR;
        // change one and the other must follow.
        execAsOwner(
            db,
            {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                            "VALUES ('1210', 'Nõuded ostjate vastu', 'A')"),
             QStringLiteral(
                 "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('3000', 'Müügitulu', 'A')"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 1, "
                            "'Alfa OÜ')"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 2, "
                            "'Beeta AS')"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 3, "
                            "'Gamma OÜ')"),
             QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('EUR', 'Euro', 1)"),
             QStringLiteral(
                 "INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('USD', 'USA dollar', 0.8)"),
             QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) "
                            "VALUES (1, '22', 'Käibemaks 22%', 'EE', 22)")});
        // The values fill Entry by position: number, date, debit account and sub-account, credit
        // account and sub-account, amount, text. Fields left out keep their defaults.
        addEntry({1, QDate(2025, 12, 10), QStringLiteral("1210"), 1, QStringLiteral("3000"), 0,
                  QStringLiteral("100"), QStringLiteral("Arve 1")});
        // The customer stands on the credit side here, so the sub-account is the sixth value and
        // the debit one is 0. This prepayment gives customer 2 the balance of -40.
        addEntry({2, QDate(2025, 12, 12), QStringLiteral("3000"), 0, QStringLiteral("1210"), 2,
                  QStringLiteral("40"), QStringLiteral("Ettemaks")});
        addEntry({3, QDate(2025, 12, 15), QStringLiteral("1210"), 3, QStringLiteral("3000"), 0,
                  QStringLiteral("25"), QStringLiteral("Arve 3")});
        // Cancels entry 3, so customer 3 has rows before January but opens at 0, unlike a customer
        // who never had any.
        addEntry({4, QDate(2025, 12, 20), QStringLiteral("3000"), 0, QStringLiteral("1210"), 3,
                  QStringLiteral("25"), QStringLiteral("Laekumine 3")});
        // The ninth value is the VAT code, which makes this the one entry of the fixture with a
        // code on its debit row.
        addEntry({5, QDate(2026, 1, 10), QStringLiteral("1210"), 1, QStringLiteral("3000"), 0,
                  QStringLiteral("30"), QStringLiteral("Arve 5"), QStringLiteral("22")});
        // The empty ninth value skips the VAT code to reach the currency and its amount. With this
        // entry customer 1 closes January at 100 + 30 + 40 = 170 EUR.
        addEntry({6,
                  QDate(2026, 1, 15),
                  QStringLiteral("1210"),
                  1,
                  QStringLiteral("3000"),
                  0,
                  QStringLiteral("40"),
                  QStringLiteral("Dollariarve"),
                  {},
                  QStringLiteral("USD"),
                  QStringLiteral("50")});
        // Three empty values lead to the state, so the draft is in EUR without a VAT code. If a
        // report counted it, customer 1 would close at 1169 instead of 170.
        addEntry({9,
                  QDate(2026, 1, 12),
                  QStringLiteral("1210"),
                  1,
                  QStringLiteral("3000"),
                  0,
                  QStringLiteral("999"),
                  QStringLiteral("Mustand"),
                  {},
                  {},
                  {},
                  5});
    }

    // An aggregate, filled by position in the constructor, so reordering or inserting fields
    // changes what existing calls mean; new fields belong at the end with a default. The
    // constructor may use it before this point because member function bodies see the whole class.
    struct Entry {
        // Serves as HEAD_ID, as entry number and, as "A-5" for 5, as document number.
        int nr;
        QDate date;
        QString debit;
        int debitAk; // 0: none
        QString credit;
        // 0 means none, as on the debit side.
        int creditAk;
        QString amount; // EUR
        QString text;
        // Empty leaves the VAT column null.
        QString kmKood = {};
        QString currency = {};  // empty: EUR
        QString amountVal = {}; // in the currency; empty: the amount
        // 0 for a valid entry; the fixture's draft uses 5.
        int state = 0;
    };

    // A balanced entry of two rows; the VAT code goes on the debit row.
    void addEntry(const Entry& e) {
        // The two fallbacks are independent: a currency given without its own amount stores the
        // same number in both amount columns, which amounts to a rate of 1.
        const QString currency = e.currency.isEmpty() ? QStringLiteral("EUR") : e.currency;
        const QString amountVal = e.amountVal.isEmpty() ? e.amount : e.amountVal;
        // A sub-account of 0 is bound as null, so the row belongs to the account itself and not to
        // a partner numbered 0. Both rows share the amounts and the currency, which keeps the
        // entry balanced in EUR and in the foreign currency alike.
        execAsOwner(
            db,
            {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, "
                            "DOK_TEG_NR, KANDE_SELGITUS) VALUES (:H, :H, :S, :D, 'MEMO', :T, :X)"),
             QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, D_SUM_VAL, "
                            "VAL_KOOD, PVAL_KOOD, KM_KOOD) VALUES (:H, :DR, :DAK, :A, :AV, :V, 'EUR', :KM)"),
             QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, K_SUM, K_SUM_VAL, "
                            "VAL_KOOD, PVAL_KOOD) VALUES (:H, :CR, :CAK, :A, :AV, :V, 'EUR')")},
            {{QStringLiteral("H"), e.nr},
             {QStringLiteral("S"), e.state},
             {QStringLiteral("D"), e.date},
             {QStringLiteral("T"), QStringLiteral("A-%1").arg(e.nr)},
             {QStringLiteral("X"), e.text},
             {QStringLiteral("DR"), e.debit},
             {QStringLiteral("DAK"), e.debitAk ? QVariant(e.debitAk) : QVariant()},
             {QStringLiteral("CR"), e.credit},
             {QStringLiteral("CAK"), e.creditAk ? QVariant(e.creditAk) : QVariant()},
             {QStringLiteral("A"), e.amount},
             {QStringLiteral("AV"), amountVal},
             {QStringLiteral("V"), currency},
             {QStringLiteral("KM"), e.kmKood.isEmpty() ? QVariant() : QVariant(e.kmKood)}});
    }

    zq::db::Database db;
};

} // namespace zq::test
