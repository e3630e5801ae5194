#include "tests/ledger/journal/kanne_fixture.h"

namespace zq::test {
namespace {

class KanneProcedures : public KanneTest {};

TEST_F(KanneProcedures, NewEntryIsNewWithItsOwnNumber) {
    const int a = kanne->NewKanne(0);
    ASSERT_GT(a, 0);
    EXPECT_EQ(state(a), 5);
    EXPECT_EQ(kanne->GetState(), 5);
    EXPECT_EQ(kanne->GetStateText(), QStringLiteral("UUS"));
    const int b = kanne->NewKanne(0);
    ASSERT_GT(b, 0);
    EXPECT_GT(headInt(b, QStringLiteral("KANDE_NR")), headInt(a, QStringLiteral("KANDE_NR")));
}

} // namespace
} // namespace zq::test
