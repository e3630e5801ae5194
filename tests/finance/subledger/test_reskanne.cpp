// A posted cash document leaves its receipt or debt in the sub-ledger, a new
// version replaces it and deleting the document removes it; a type without
// a sub-ledger option leaves nothing.
#include "tests/warehouse/sales/rdok_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Posts documents through the engine and then looks straight into the tables, so the checks do not
// rely on what the engine reports about itself.
class ResKanne : public RDokEngine {
protected:
    void setResOpt(const char* code, int resOpt) {
        // Changes the document type itself, so both tests call this before selectType and newDok.
        execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET RES_OPT = %1 WHERE TEH_LIIK_KOOD = '%2'")
                                   .arg(resOpt)
                                   .arg(QLatin1String(code))});
    }
    // "count/amount/partner/option" of the document's rows in the table.
    QString rows(const char* table, const char* amountColumn, int id) {
        // An aggregate without GROUP BY returns one row even when nothing matches, so a document
        // without entries reads as "0/-/0/0". The cast fixes two decimals: 12.5 comes out as
        // 12.50.
        return value(QStringLiteral(
                         "SELECT COUNT(*) || '/' || COALESCE(CAST(CAST(MAX(%1) AS NUMERIC(18,2)) AS "
                         "VARCHAR(20)), '-') || '/' || COALESCE(MAX(PART_ID), 0) || '/' || "
                         "COALESCE(MAX(RES_OPT), 0) FROM %2 WHERE ALUSDOK_ID = :ID AND ALUSDOK_LIIK = 1")
                         .arg(QLatin1String(amountColumn), QLatin1String(table)),
                     {{QStringLiteral("ID"), id}})
            .toString();
    }
    int resId(const char* column, int id) {
        // A NULL column converts to 0, so the tests take any value above 0 as a link to a
        // sub-ledger row.
        return value(QStringLiteral("SELECT %1 FROM R_DOK WHERE R_DOK_HEAD_ID = :ID")
                         .arg(QLatin1String(column)),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
};

} // namespace

TEST_F(ResKanne, AReceiptIsWrittenReplacedByItsNewVersionAndRemovedWithTheDocument) {
    // Option 4 sends the amount to RES_LAEK and must leave RES_VOLAD empty.
    setResOpt("KSO", 4);
    selectType("KSO");
    const int id = newDok("12.50");
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(rows("RES_LAEK", "VABA", id), QStringLiteral("1/12.50/1/4"));
    EXPECT_EQ(rows("RES_VOLAD", "KATMATA", id), QStringLiteral("0/-/0/0"));
    // The link is checked from both ends: the document holds an id, and that id belongs to the row
    // which names the document.
    const int laekId = resId("RES_LAEK_ID", id);
    EXPECT_GT(laekId, 0) << "the document knows its receipt row";
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(RES_LAEK_ID) FROM RES_LAEK WHERE ALUSDOK_ID = :ID AND "
                                   "ALUSDOK_LIIK = 1"),
                    {{QStringLiteral("ID"), id}})
                  .toInt(),
              laekId)
        << "the id the document holds is the receipt row's own";
    engine->CloseDok();

    // A new version with another amount leaves one row, of the new version.
    ASSERT_EQ(engine->OpenDok(id), 0);
    // The new version gets an id of its own, so afterwards the old id must have no rows and the
    // new one exactly one.
    const int copy = engine->EditDok(true);
    ASSERT_GT(copy, 0);
    engine->quRDok().edit();
    engine->quRDok().fieldByName(QStringLiteral("SUMMA")).setText(QStringLiteral("20"));
    // The changed amount has to be stored in the record before PostDok can book it.
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(rows("RES_LAEK", "VABA", id), QStringLiteral("0/-/0/0"));
    EXPECT_EQ(rows("RES_LAEK", "VABA", copy), QStringLiteral("1/20.00/1/4"));

    // Deletes the version now open, whose receipt must go with it.
    ASSERT_EQ(engine->DeleteDok(), 0);
    EXPECT_EQ(rows("RES_LAEK", "VABA", copy), QStringLiteral("0/-/0/0"));
}

TEST_F(ResKanne, ADebtOptionWritesADebtAndNoOptionWritesNothing) {
    struct Case {
        int resOpt;
        const char* laek;
        const char* volad;
    };
    // Option 2 writes 7.25 to RES_VOLAD only, option 0 writes to neither table.
    for (const Case& c : {Case{2, "0/-/0/0", "1/7.25/1/2"}, Case{0, "0/-/0/0", "0/-/0/0"}}) {
        setResOpt("KSO", c.resOpt);
        selectType("KSO");
        const int id = newDok("7.25");
        ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        EXPECT_EQ(rows("RES_LAEK", "VABA", id), QString::fromLatin1(c.laek)) << c.resOpt;
        EXPECT_EQ(rows("RES_VOLAD", "KATMATA", id), QString::fromLatin1(c.volad)) << c.resOpt;
        // The document may hold a debt id only when a debt was written.
        EXPECT_EQ(resId("RES_V_ID", id) > 0, c.resOpt == 2) << c.resOpt;
        engine->CloseDok();
    }
}
