/*
 * Builds a payables ledger in a company database, one supplier, reference or entry at a time. The
 * constructor creates the two accounts that the entries post to; sub-accounts and references are
 * added next, and addEntry then ties invoices and payments to them by number. Each call writes
 * straight to the database through execAsOwner, and the object itself keeps no list of what was
 * added.
 */
#pragma once

#include "core/db/database.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zq::test {

// A company database with the payables account 2110 (sub-accounts are the
// suppliers) and the bank account 1000, to which entries are added one by
// one: an invoice credits 2110, a payment debits it.
class PayablesJournal {
public:
    // Account 2110 is put in sub-account group 1, the same AKG_ID that addPartner and addReference
    // write, so the three must change together.
    explicit PayablesJournal(const TempFolder& folder)
        : db(databaseFromSchema(folder, {QStringLiteral("company")}, QStringLiteral("payables.fdb"))) {
        execAsOwner(db,
                    {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, "
                                    "KL_KOOD, AKG_ID) VALUES ('2110', 'Võlad tarnijatele', 'PAS', '21', 1)"),
                     QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) "
                                    "VALUES ('1000', 'Pank', 'AKT')")});
    }

    // A partner tied to its sub-account of the suppliers' group.
    void addPartner(int partnerId, int subAccount, const QString& name) {
        // Creates the sub-account itself, so do not also call addSupplier for the same number.
        addSupplier(subAccount, name);
        execAsOwner(
            db,
            {QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, HANKIJA) VALUES (:P, :N, 1)"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:P, 1, :AK)")},
            {{QStringLiteral("P"), partnerId},
             {QStringLiteral("AK"), subAccount},
             {QStringLiteral("N"), name}});
    }
    void addReference(int id, int subAccount, const QString& name) {
        // The id given here is what addEntry expects as its reference; it ends up in ARVE_ID of
        // the payables row.
        execAsOwner(
            db,
            {QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID) VALUES (:I, :N, :AK, 1)")},
            {{QStringLiteral("I"), id}, {QStringLiteral("N"), name}, {QStringLiteral("AK"), subAccount}});
    }
    // On its own this gives a sub-account with no partner tied to it.
    void addSupplier(int subAccount, const QString& name) {
        execAsOwner(db,
                    {QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                    "VALUES ('2110', :AK, :N)")},
                    {{QStringLiteral("AK"), subAccount}, {QStringLiteral("N"), name}});
    }
    // An entry of two rows: the payables row on the sub-account (credit for
    // an invoice, debit for a payment) and its counterpart on the bank.
    void addEntry(int headId, const QDate& date, int subAccount, const QString& amount, bool payment,
                  const QString& currency = QStringLiteral("EUR"), const QVariant& reference = {}) {
        // The two column lists swap sides, which keeps the entry balanced with a positive amount
        // either way: an invoice of 120 puts 120 in K_SUM on 2110 and in D_SUM on 1000, and a
        // payment does the reverse.
        const QString payRow =
            payment ? QStringLiteral("D_SUM, D_SUM_VAL") : QStringLiteral("K_SUM, K_SUM_VAL");
        const QString bankRow =
            payment ? QStringLiteral("K_SUM, K_SUM_VAL") : QStringLiteral("D_SUM, D_SUM_VAL");
        // Column names cannot be bound as parameters, so they are spliced in with arg while the
        // values are bound. The head id doubles as the entry number and forms the document number,
        // "A-7" for 7, so give each entry its own. The amount fills both the plain and the _VAL
        // column whatever the currency; no rate is applied.
        execAsOwner(
            db,
            {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, "
                            "DOK_TEG_NIMI, DOK_TEG_NR, KANDE_SELGITUS) VALUES (:H, :H, 0, :D, :T, 'Dok', "
                            ":NR, :X)"),
             QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, %1, VAL_KOOD) "
                            "VALUES (:H, '2110', :AK, :REF, :A, :A, :V)")
                 .arg(payRow),
             QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, %1, VAL_KOOD) "
                            "VALUES (:H, '1000', :A, :A, :V)")
                 .arg(bankRow)},
            {{QStringLiteral("H"), headId},
             {QStringLiteral("D"), date},
             {QStringLiteral("T"), payment ? QStringLiteral("PANK") : QStringLiteral("OST")},
             {QStringLiteral("NR"), QStringLiteral("A-%1").arg(headId)},
             {QStringLiteral("X"), payment ? QStringLiteral("Tasumine") : QStringLiteral("Arve")},
             {QStringLiteral("AK"), subAccount},
             {QStringLiteral("REF"), reference},
             {QStringLiteral("A"), amount},
             {QStringLiteral("V"), currency}});
    }

    // Public so that tests can open their own transactions on it; the journal holds none.
    zq::db::Database db;
};

} // namespace zq::test
