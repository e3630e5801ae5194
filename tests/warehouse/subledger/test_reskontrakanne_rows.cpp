// Debt and payment rows entered by hand: a new row of the side's kind for
// the current partner, changed later; a row with splits keeps its amount.
#include "tests/warehouse/subledger/resk_fixture.h"

#include "core/util/error.h"

using namespace zq::test;

TEST_F(ReskFixture, RowsEnteredByHand) {
    zq::subledger::TdmReskontraKanne& m = open(2, 0);
    try {
        m.NewVolg();
        ADD_FAILURE() << "a row without a partner";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Partner määramata"));
    }
    zq::subledger::TdmReskontraKanne& k = open(2, 701);
    zq::subledger::ResRowValues v = k.NewVolg();
    EXPECT_EQ(v.resOpt, 2);
    v.dokKuup = QDate(2026, 5, 1);
    v.summa = dec("75.00");
    v.valKood = QStringLiteral("eur");
    v.selgitus = QStringLiteral("Algsaldo");
    k.SaveVolg(v);
    EXPECT_EQ(amount(k.quResVolad(), "KATMATA"), QStringLiteral("75.0000"));
    EXPECT_EQ(
        value("SELECT RES_KUUP || '/' || VAL_KOOD || '/' || DOK_KOKKU_SUMMA || '/' || ALUSDOK_LIIK FROM "
              "RES_VOLAD"),
        QStringLiteral("2026-05-01/EUR/75.0000/0"));

    zq::subledger::ResRowValues l = k.NewLaekumine();
    EXPECT_EQ(l.resOpt, 4);
    l.dokKuup = QDate(2026, 5, 3);
    l.summa = dec("30.00");
    l.valKood = QStringLiteral("EUR");
    k.SaveLaekumine(l);
    k.SaveJagunemine(QString(), false, dec("30.00"), dec("30.00"), 1, 1);
    EXPECT_TRUE(k.HasSplits(true));

    // The split fixes the amount; the other values change.
    zq::subledger::ResRowValues changed = k.CurrentVolg();
    changed.summa = dec("90.00");
    changed.selgitus = QStringLiteral("Algsaldo 2026");
    k.SaveVolg(changed);
    EXPECT_EQ(value("SELECT DOK_SUMMA || '/' || KATMATA || '/' || SELGITUS FROM RES_VOLAD"),
              QStringLiteral("75.0000/45.0000/Algsaldo 2026"));
}
