/*
 * Extends a small journal with a fifth entry and with the VAT codes, contract, project and
 * countries that breakdown reports group by. The work happens once, in the constructor: the entry
 * is added through the base class, then one batch of SQL fills the registers and marks the
 * existing journal rows.
 */
#pragma once

#include "tests/finance/statements/small_journal.h"

namespace zq::test {

// The small journal with the dimensions the breakdown reports group by:
//
//   1  2025-12-15  D 1000 100.00 (VAT 22)  K 3000 100.00
//   2  2026-01-05  D 4000  40.00 (VAT 9, contract 1)  K 1000 40.00 (VAT 9, EE)
//   3  2026-01-20  D 1000  25.50 (VAT 22, project 7 not in the register)  K 3000 25.50 (FI)
//   4  2026-02-01  D 1000  10.00      K 3000  10.00
//   5  2026-01-25  D 2000   5.00 (VAT 9, project 8)  K 3000 5.00 (VAT 9)
class BreakdownJournal : public SmallJournal {
public:
    explicit BreakdownJournal(const TempFolder& folder)
        : SmallJournal(folder) {
        // Has to come before the batch below, whose updates for HEAD_ID 5 would otherwise match no
        // row.
        addEntry(5, 5, QDate(2026, 1, 25), QStringLiteral("2000"), QStringLiteral("3000"),
                 QStringLiteral("5"), QStringLiteral("Laen"));
        // The register rows are inserted before the updates that refer to them. A condition on
        // D_SUM or K_SUM picks one side of an entry: contract 1 goes to the debit row of entry 2
        // and country EE to its credit row, while VAT code 9 has no such condition and marks both
        // rows.
        execAsOwner(
            db, {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) "
                                "VALUES (2, '9', 'Käibemaks 9%', 'EE', 9)"),
                 QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) "
                                "VALUES (3, 'D', 'Murdosad', 'EE', 0)"),
                 QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI, FIX_KURSS) VALUES ('EUR', 'Euro', 1)"),
                 QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (1, 'Rendileping')"),
                 QStringLiteral("UPDATE KANDE_READ SET PVAL_KOOD = 'EUR'"),
                 QStringLiteral("UPDATE KANDE_READ SET KM_KOOD = '22' WHERE HEAD_ID = 1 AND D_SUM > 0"),
                 QStringLiteral("UPDATE KANDE_READ SET KM_KOOD = '9' WHERE HEAD_ID IN (2, 5)"),
                 QStringLiteral("UPDATE KANDE_READ SET LEPING_ID = 1 WHERE HEAD_ID = 2 AND D_SUM > 0"),
                 QStringLiteral("UPDATE KANDE_READ SET RIIGI_KOOD = 'EE' WHERE HEAD_ID = 2 AND K_SUM > 0"),
                 QStringLiteral("UPDATE KANDE_READ SET RIIGI_KOOD = 'FI' WHERE HEAD_ID = 3 AND K_SUM > 0"),
                 QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, NIMI) VALUES (8, 'Laenuprojekt')"),
                 QStringLiteral("UPDATE KANDE_READ SET PROJEKT_ID = 8 WHERE HEAD_ID = 5 AND D_SUM > 0")});
    }
};

} // namespace zq::test
