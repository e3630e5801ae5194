// A posted stock document leaves its debt, due on its payment date, in the
// sub-ledger, and deleting the document removes it.
#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;

TEST_F(LDokTest, APostedStockDocumentLeavesItsDebtUntilDeleted) {
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET RES_OPT = 2 WHERE TEH_LIIK_KOOD = 'SL'")});
    selectType("SL");
    const int id = newDok("SIHT_LADU");
    setHead("PART_ID", 1);
    setHead("MAKSETAHTAEG", QDate(2026, 1, 29));
    engine->quLDokHead().post();
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("5"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    const QVariantMap params{{QStringLiteral("ID"), id}};
    const QString row = QStringLiteral("SELECT COUNT(*) || '/' || COALESCE(MAX(PART_ID), 0) || '/' || "
                                       "COALESCE(MAX(RES_KUUP), '-') || '/' || "
                                       "COALESCE(MAX(IIF(KATMATA > 0, 1, 0)), 0) FROM RES_VOLAD WHERE "
                                       "ALUSDOK_ID = :ID AND ALUSDOK_LIIK = 2");
    EXPECT_EQ(value(row, params).toString(), QStringLiteral("1/1/2026-01-29/1"));

    ASSERT_EQ(engine->DeleteDok(), 0);
    EXPECT_EQ(value(row, params).toString(), QStringLiteral("0/0/-/0"));
}

// A confirmed new version takes the place of the one it was made from: the
// document's debt is in the sub-ledger once, under the new version.
TEST_F(LDokTest, ANewVersionReplacesTheEarlierVersionsDebt) {
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET RES_OPT = 2 WHERE TEH_LIIK_KOOD = 'SL'")});
    selectType("SL");
    const int first = newDok("SIHT_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("5"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    const int second = engine->EditDok(false, false);
    ASSERT_GT(second, first);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    const QString rows = QStringLiteral("SELECT LIST(ALUSDOK_ID) FROM RES_VOLAD WHERE ALUSDOK_LIIK = 2 AND "
                                        "ALUSDOK_ID IN (:A, :B)");
    EXPECT_EQ(value(rows, {{QStringLiteral("A"), first}, {QStringLiteral("B"), second}}).toString(),
              QString::number(second));
}
