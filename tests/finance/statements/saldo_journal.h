/*
 * Builds a throwaway company database and posts small balanced entries into it, so a test can set
 * up partner balances in a few calls. The constructor creates the accounts and currencies;
 * partner() then names a sub-account, and row() posts one entry against it with the mirror row on
 * 4000. Callers read the results through the public db. Entry ids come from a counter in the
 * object, so two objects must not post into one database.
 */
#pragma once

#include "core/db/database.h"
#include "tests/support/db_fixture.h"
#include "tests/support/maindata_fixture.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zq::test {

// A company database for balance confirmations: the liability account 2000,
// the receivable account 1200 and the other side 4000, the currencies EUR
// and USD, and entries of one row on a partner's sub-account whose other
// side goes to 4000.
class SaldoJournal {
public:
    // The schema is loaded in the initializer list, so db is ready when the body inserts into it.
    // The file name is a parameter, unlike in the sibling journals.
    explicit SaldoJournal(const TempFolder& folder, const QString& file = QStringLiteral("saldo.fdb"))
        : db(databaseFromSchema(folder, {QStringLiteral("company")}, file)) {
        QStringList sql;
        // The names are pasted between quotes, not bound, so an apostrophe in a new name would end
        // the SQL text early.
        for (const auto& [nr, name] : {std::pair{"1200", "Nõuded ostjate vastu"}, std::pair{"2000", "Võlad"},
                                       std::pair{"4000", "Kulud"}})
            sql << QStringLiteral(
                       "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('%1', '%2', 'A')")
                       .arg(QString::fromLatin1(nr), QString::fromUtf8(name));
        // UPDATE OR INSERT works whether or not the schema already brought the currency.
        sql << QStringLiteral("UPDATE OR INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('EUR', 'Euro') "
                              "MATCHING (VAL_KOOD)")
            << QStringLiteral("UPDATE OR INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('USD', 'USA dollar') "
                              "MATCHING (VAL_KOOD)");
        execAsOwner(db, sql);
    }

    // Matching on account and number together means a second call with the same pair renames the
    // partner, while the same number under another account is a separate one.
    void partner(const QString& konto, int nr, const QString& nimi) {
        execAsOwner(db,
                    {QStringLiteral("UPDATE OR INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                                    "VALUES (:K, :A, :N) MATCHING (KONTO_NR, ALLKONTO_NR)")},
                    {{QStringLiteral("K"), konto}, {QStringLiteral("A"), nr}, {QStringLiteral("N"), nimi}});
    }

    // One entry: debit and credit (texts, "" for 0) on the partner's row.
    void row(const QString& konto, int allkonto, const QString& deebet, const QString& kreedit,
             const QString& val = QStringLiteral("EUR"), const QDate& kuup = QDate(2026, 11, 10),
             int state = 0) {
        // The id becomes both HEAD_ID and KANDE_NR, and it is used up even when the insert throws.
        const int id = m_next++;
        const QString d = deebet.isEmpty() ? QStringLiteral("0") : deebet;
        const QString k = kreedit.isEmpty() ? QStringLiteral("0") : kreedit;
        // The last insert swaps :DS and :KS, which keeps the entry balanced: row("1200", 1, "100",
        // "") gives D 100 on 1200/1 and K 100 on 4000. The same number goes into the base and the
        // currency columns, so a USD row of 50 also counts as 50 in the base currency.
        execAsOwner(db,
                    {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE, KANDE_KUUP, DOK_TYYP, "
                                    "KANDE_SELGITUS) VALUES (:H, :H, :S, :D, 'MEMO', 'Saldo')"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                                    "D_SUM_VAL, K_SUM_VAL, VAL_KOOD) VALUES (:H, :KONTO, :AK, :DS, :KS, :DS, "
                                    ":KS, :VAL)"),
                     QStringLiteral("INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, "
                                    "K_SUM_VAL, VAL_KOOD) VALUES (:H, '4000', :KS, :DS, :KS, :DS, :VAL)")},
                    {{QStringLiteral("H"), id},
                     {QStringLiteral("S"), state},
                     {QStringLiteral("D"), kuup},
                     {QStringLiteral("KONTO"), konto},
                     {QStringLiteral("AK"), allkonto},
                     {QStringLiteral("DS"), d},
                     {QStringLiteral("KS"), k},
                     {QStringLiteral("VAL"), val}});
    }

    zq::db::Database db;

private:
    // Id of the next entry; a head inserted by hand must stay clear of this sequence.
    int m_next = 1;
};

} // namespace zq::test
