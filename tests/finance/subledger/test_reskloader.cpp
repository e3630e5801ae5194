// A partner's debts and receipts read from the sub-ledger tables of a real
// company database and settled: only the partner's own pool and currency,
// debts by due date, a debt without one due on its document date.
#include "finance/subledger/reskloader.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::subledger;

namespace {

// Runs inside the caller's transaction and leaves the commit to it.
void exec(zq::db::Transaction& tr, const QString& sql) {
    zq::db::Query q(tr, sql);
    q.execute();
}

} // namespace

TEST(ReskLoader, PartnerDebtsAndReceiptsAreSettledOldestDueFirst) {
    zq::test::TempFolder folder;
    zq::db::Database db =
        zq::test::databaseFromSchema(folder, {QStringLiteral("company"), QStringLiteral("demo/company")});
    zq::db::Transaction tr(db);
    const QString volad =
        QStringLiteral("INSERT INTO RES_VOLAD (RES_V_ID, PART_ID, RES_OPT, DOK_KUUP, RES_KUUP, "
                       "VAL_KOOD, DOK_SUMMA, ALUSDOK_ID, ALUSDOK_LIIK) VALUES ");
    const QString laek =
        QStringLiteral("INSERT INTO RES_LAEK (RES_LAEK_ID, PART_ID, RES_OPT, DOK_KUUP, VAL_KOOD, DOK_SUMMA, "
                       "ALUSDOK_ID, ALUSDOK_LIIK) VALUES ");
    // Of the rows below only debts 901 and 902 and receipt 911 belong to the pool asked for. The
    // others differ in one respect each: currency, option or partner. They carry 999, so a row let
    // in by mistake would upset every total.
    exec(tr, volad + QStringLiteral("(901, 77, 2, '2026-06-01', NULL, NULL, 50, 11, 2)"));
    exec(tr, volad + QStringLiteral("(902, 77, 2, '2026-05-01', '2026-05-16', NULL, 200, 12, 2)"));
    exec(tr, volad + QStringLiteral("(903, 77, 2, '2026-05-01', '2026-05-16', 'USD', 999, 13, 2)"));
    exec(tr, volad + QStringLiteral("(904, 77, 1, '2026-05-01', '2026-05-16', NULL, 999, 14, 2)"));
    exec(tr, volad + QStringLiteral("(905, 78, 2, '2026-05-01', '2026-05-16', NULL, 999, 15, 2)"));
    exec(tr, laek + QStringLiteral("(911, 77, 4, '2026-06-05', NULL, 120, 21, 1)"));
    exec(tr, laek + QStringLiteral("(912, 77, 3, '2026-06-05', NULL, 999, 22, 1)"));
    tr.commit();

    SettlementInput input;
    // The default pool takes debts of option 2 and receipts of option 4, and the empty currency
    // takes the rows whose VAL_KOOD is NULL.
    LoadPartnerMovements(tr, 77, ReskPool{}, QString(), input);
    ASSERT_EQ(input.kysimised.size(), 2u);
    EXPECT_EQ(input.kysimised[0].REA_ID, 902) << "the older due date first";
    EXPECT_EQ(input.kysimised[1].RES_KUUP, QDate(2026, 6, 1)) << "no due date: the document date";
    ASSERT_EQ(input.maksmised.size(), 1u);

    input.loppKuupaev = QDate(2026, 6, 30);
    // The value is 0.5, charged as a percentage per day.
    input.viiviseMaar = zq::Decimal(5, 1);
    VaheVoladMass intervals;
    FillVahemikud(intervals, QStringLiteral("15,39"));
    SettlementTotals totals;
    const auto rows = SettleAccount(input, intervals, totals);
    // The receipt of 120 covers part of the 200 due first, which splits that debt in two. The
    // covered 120 ran 20 days, 16 May to 5 June: 120 x 20 x 0.5% = 12.00. The remaining 80 run 45
    // days to 30 June: 18.00.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1].REA_TYYP, ReaTyyp::Katmine);
    EXPECT_EQ(rows[1].PAEVI.value_or(0), 20);
    EXPECT_EQ(rows[1].VIIVIS.value_or(zq::Decimal()), zq::Decimal(1200, 2));
    EXPECT_EQ(rows[2].PAEVI.value_or(0), 45) << "the 80 left of the debt due 16.05";
    EXPECT_EQ(rows[2].VIIVIS.value_or(zq::Decimal()), zq::Decimal(1800, 2));
    // At the closing date the debt of 50 is 29 days old and falls between 15 and 39, while the
    // remaining 80, at 45 days, go to the open-ended interval.
    EXPECT_EQ(rows[4].SELGITUS, QStringLiteral("15 kuni 39 päeva"));
    EXPECT_EQ(rows[4].DOK_SUMMA.value_or(zq::Decimal()), zq::Decimal(50, 0));
    EXPECT_EQ(rows[5].SELGITUS, QStringLiteral("39 ja enam päeva"));
    EXPECT_EQ(rows[5].DOK_SUMMA.value_or(zq::Decimal()), zq::Decimal(80, 0));
    EXPECT_EQ(totals.volg, zq::Decimal(130, 0));
    // Debt 901 counts from its document date, 1 June to 30 June: 50 x 29 x 0.5% = 7.25.
    EXPECT_EQ(rows[3].PAEVI.value_or(0), 29);
    EXPECT_EQ(totals.viivis, zq::Decimal(3725, 2)) << "12.00 + 18.00 + 7.25";

    // The currency's own rows only.
    LoadPartnerMovements(tr, 77, ReskPool{}, QStringLiteral("USD"), input);
    ASSERT_EQ(input.kysimised.size(), 1u);
    EXPECT_EQ(input.kysimised[0].REA_ID, 903);
    EXPECT_TRUE(input.maksmised.empty());
}
