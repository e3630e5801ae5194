// A company database of the earlier version, whose sub-ledger rows carried
// a written open or free amount and a due date of their own, upgraded: the
// rows keep their amounts as whole amounts, their dates as sub-ledger
// dates, their ids, and new rows and splits go on from there.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/support/earlier_scripts.h"

#include <gtest/gtest.h>

using namespace zq::test;

TEST(ReskontraUpgrade, EarlierRowsKeepTheirAmountsAndDates) {
    TempFolder folder;
    zq::db::Database db =
        databaseFromScripts(folder, scriptsUpTo(QStringLiteral("company"), QStringLiteral("4079"), false));
    execCommitted(db, "INSERT INTO RES_VOLAD (RES_VOLAD_ID, PART_ID, RES_OPT, DOK_KUUP, MAKSE_AEG, VAL_KOOD, "
                      "KATMATA, ALUSDOK_ID, ALUSDOK_LIIK) VALUES (GEN_ID(GEN_RES_VOLAD_ID, 7), 1, 2, "
                      "'2026-04-01', '2026-04-15', 'EUR', 120, 31, 2)");
    execCommitted(db, "INSERT INTO RES_VOLAD (RES_VOLAD_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, KATMATA) "
                      "VALUES (GEN_ID(GEN_RES_VOLAD_ID, 1), 1, 2, '2026-04-02', 'EUR', 30)");
    execCommitted(db, "INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, VABA) "
                      "VALUES (GEN_ID(GEN_RES_LAEK_ID, 3), 1, 4, '2026-04-20', 'EUR', 50)");

    currentScripts(QStringLiteral("company"), false).apply(db);

    zq::db::Transaction tr(db);
    const auto text = [&](const char* sql) {
        return zq::db::selectValue(tr, QString::fromLatin1(sql)).toString();
    };
    EXPECT_EQ(
        text("SELECT LIST(RES_V_ID || ':' || RES_KUUP || ':' || DOK_SUMMA || ':' || KATMATA || ':' || "
             "ALUSDOK_ID || ':' || MAKSJA_PART_ID, ' ') FROM (SELECT * FROM RES_VOLAD ORDER BY RES_V_ID)"),
        QStringLiteral("7:2026-04-15:120.0000:120.0000:31:1 8:2026-04-02:30.0000:30.0000:0:1"));
    EXPECT_EQ(text("SELECT RES_LAEK_ID || ':' || RES_KUUP || ':' || DOK_SUMMA || ':' || VABA FROM RES_LAEK"),
              QStringLiteral("3:2026-04-20:50.0000:50.0000"));

    // New rows take ids after the old ones; a split keeps both amounts.
    zq::db::Query v(tr,
                    QStringLiteral("INSERT INTO RES_VOLAD (PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA) "
                                   "VALUES (1, 2, '2026-05-01', 'EUR', 10) RETURNING RES_V_ID"));
    v.execute();
    EXPECT_EQ(v.value(0).toInt(), 9);
    zq::db::Query(tr, QStringLiteral("INSERT INTO RES_JAGUNEMINE (RES_V_ID, RES_LAEK_ID, KATTEKS_SUMMA, "
                                     "KASUTATUD_SUMMA) VALUES (7, 3, 50, 50)"))
        .execute();
    EXPECT_EQ(
        text("SELECT V.KATMATA || '/' || V.KAETUD || '/' || L.VABA || '/' || L.KASUTATUD FROM RES_VOLAD V, "
             "RES_LAEK L WHERE V.RES_V_ID = 7 AND L.RES_LAEK_ID = 3"),
        QStringLiteral("70.0000/50.0000/0.0000/50.0000"));
}
