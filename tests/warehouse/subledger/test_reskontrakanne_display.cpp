// The debt list's amount columns: an expected prepayment (kinds 5 and 6)
// shows its amounts only in SUMMA, SUMMA_KAETUD and SUMMA_KATMATA; its
// ordinary amount columns stay empty, an invoice's show its amounts.
#include "tests/warehouse/subledger/resk_fixture.h"

#include "core/db/field.h"

namespace zq::test {
namespace {

class ReskDisplayTest : public ReskFixture {};

TEST_F(ReskDisplayTest, ExpectedPrepaymentsLeaveTheOrdinaryAmountsEmpty) {
    const int invoice = debt(701, 2, "120.00", "2026-11-01");
    const int expectation = debt(701, 6, "50.00", "2026-11-02");
    zq::subledger::TdmReskontraKanne& m = open(2, 701);
    zq::db::QueryDataSet& volad = m.quResVolad();
    const struct {
        int id;
        const char* summa;
        bool blank;
    } cases[] = {{invoice, "120", false}, {expectation, "50", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(volad.locate(QStringLiteral("RES_V_ID"), c.id));
        for (const char* column : {"DOK_SUMMA", "KAETUD", "KATMATA"})
            EXPECT_EQ(volad.fieldByName(QLatin1String(column)).displayText().isEmpty(), c.blank) << column;
        EXPECT_TRUE(
            volad.fieldByName(QStringLiteral("SUMMA")).displayText().startsWith(QLatin1String(c.summa)));
    }
}

} // namespace
} // namespace zq::test
