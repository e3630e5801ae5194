/*
 * Provides a small fixed ledger with known totals, plus ways to add balanced or deliberately
 * unbalanced entries. The constructor creates accounts and a VAT rate first and then posts its
 * entries through addEntry(), which passes them on to the free function addJournalEntry(). That
 * function takes any database, so tests with another fixture can post in the same form. Callers
 * choose the entry ids themselves and must avoid 1 to 4 and 9, which the constructor uses.
 */
#pragma once

#include "core/db/database.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zq::test {

// A balanced entry of two rows committed on the attachment; a project, when
// given, goes on the debit row.
inline void addJournalEntry(zq::db::Database& db, int headId, int nr, const QDate& date, const QString& debit,
                            const QString& credit, const QString& amount, const QString& text,
                            int project = 0, int state = 0) {
    // The head goes in first, then the rows that carry its id. The amount is bound to both the
    // base and the currency column because the rows are in EUR. A project also brings VAT code
    // "22" to the debit row; with project 0 both columns are null, so such a row belongs to no
    // project and has no VAT code.
    execAsOwner(db,
                {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, "
                                "DOK_TEG_NR, KANDE_SELGITUS) VALUES (:H, :N, :S, :D, 'MEMO', :T, :X)"),
                 QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD, "
                                "PROJEKT_ID, KM_KOOD) VALUES (:H, :DR, :A, :A, 'EUR', :P, :KM)"),
                 QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, K_SUM, K_SUM_VAL, VAL_KOOD) "
                                "VALUES (:H, :CR, :A, :A, 'EUR')")},
                {{QStringLiteral("H"), headId},
                 {QStringLiteral("N"), nr},
                 {QStringLiteral("S"), state},
                 {QStringLiteral("D"), date},
                 {QStringLiteral("T"), QStringLiteral("A-%1").arg(nr)},
                 {QStringLiteral("X"), text},
                 {QStringLiteral("DR"), debit},
                 {QStringLiteral("CR"), credit},
                 {QStringLiteral("A"), amount},
                 {QStringLiteral("P"), project ? QVariant(project) : QVariant()},
                 {QStringLiteral("KM"), project ? QVariant(QStringLiteral("22")) : QVariant()}});
}

// A company database with five accounts and a few valid entries around
// January 2026, one draft entry that no report may count, and helpers to add
// more entries.
//
//   1  2025-12-15  D 1000 100.00      K 3000 100.00
//   2  2026-01-05  D 4000  40.00      K 1000  40.00
//   3  2026-01-20  D 1000  25.50 (project 7, VAT code "22")  K 3000 25.50
//   4  2026-02-01  D 1000  10.00      K 3000  10.00
//   9  2026-01-10  draft: D 1000 999  K 3000 999
class SmallJournal {
public:
    // For January 2026 the entries give account 1000 an opening balance of 100.00, debit 25.50,
    // credit 40.00 and a closing balance of 85.50. Changing an entry here shifts the totals that
    // tests can rely on.
    explicit SmallJournal(const TempFolder& folder)
        : db(databaseFromSchema(folder, {QStringLiteral("company")}, QStringLiteral("journal.fdb"))) {
        QStringList sql;
        // Account 5000 gets no entry, which gives reports an account without any movement.
        for (const auto& [nr, name] :
             {std::pair{"1000", "Kassa"}, std::pair{"2000", "Võlad"}, std::pair{"3000", "Müügitulu"},
              std::pair{"4000", "Kulud"}, std::pair{"5000", "Tühi konto"}})
            sql << QStringLiteral(
                       "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('%1', '%2', 'A')")
                       .arg(QString::fromLatin1(nr), QString::fromUtf8(name));
        // Entry 3 carries this code on its debit row, so the rate is inserted before the entries
        // are posted.
        sql << QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) "
                              "VALUES (1, '22', 'Käibemaks 22%', 'EE', 22)");
        execAsOwner(db, sql);
        // Dated before January, so it forms the opening balance of a January report.
        addEntry(1, 1, QDate(2025, 12, 15), QStringLiteral("1000"), QStringLiteral("3000"),
                 QStringLiteral("100"), QStringLiteral("Algkapital"));
        addEntry(2, 2, QDate(2026, 1, 5), QStringLiteral("4000"), QStringLiteral("1000"),
                 QStringLiteral("40"), QStringLiteral("Kontoritarbed"));
        addEntry(3, 3, QDate(2026, 1, 20), QStringLiteral("1000"), QStringLiteral("3000"),
                 QStringLiteral("25.5"), QStringLiteral("Müük projektile"), 7);
        // The first day after January: a report whose end date is off by one would close account
        // 1000 at 95.50 instead of 85.50.
        addEntry(4, 4, QDate(2026, 2, 1), QStringLiteral("1000"), QStringLiteral("3000"),
                 QStringLiteral("10"), QStringLiteral("Veebruari müük"));
        // State 5 marks the draft. The odd amount makes a leak easy to see: counted by mistake, it
        // would lift the January closing balance of account 1000 from 85.50 to 1084.50. Ids 5 to 8
        // stay free.
        addEntry(9, 9, QDate(2026, 1, 10), QStringLiteral("1000"), QStringLiteral("3000"),
                 QStringLiteral("999"), QStringLiteral("Mustand"), 0, 5);
    }

    // A balanced entry of two rows; a project, when given, goes on the debit row.
    void addEntry(int headId, int nr, const QDate& date, const QString& debit, const QString& credit,
                  const QString& amount, const QString& text, int project = 0, int state = 0) {
        addJournalEntry(db, headId, nr, date, debit, credit, amount, text, project, state);
    }
    // One row without its counterpart: the journal no longer balances.
    void addOneSidedRow(int headId, int nr, const QDate& date, const QString& account, const QString& debit) {
        // State is fixed at 0, as in the valid entries, so the row counts in reports. After a row
        // of 5 on the untouched fixture, the valid debits add up to 180.50 against credits of
        // 175.50.
        execAsOwner(db,
                    {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP) "
                                    "VALUES (:H, :N, 0, :D, 'MEMO')"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, D_SUM_VAL, VAL_KOOD) "
                                    "VALUES (:H, :K, :A, :A, 'EUR')")},
                    {{QStringLiteral("H"), headId},
                     {QStringLiteral("N"), nr},
                     {QStringLiteral("D"), date},
                     {QStringLiteral("K"), account},
                     {QStringLiteral("A"), debit}});
    }

    // Public so that tests can hand it to the code under test; it lives as long as the fixture.
    zq::db::Database db;
};

} // namespace zq::test
