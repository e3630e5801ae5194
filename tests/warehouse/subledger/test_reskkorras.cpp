// The sub-ledgers' in-order dates set on the demo company: the same date
// again needs no confirmation and appends a row; an earlier one asks, and
// No saves neither date.
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "warehouse/subledger/reskkorras.h"

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

class ReskKorras : public ZQMainDataTest {
protected:
    int rows() {
        return zq::db::selectValue(*trFirma(), QStringLiteral("SELECT COUNT(*) FROM RES_KORRAS_KUNI"))
            .toInt();
    }
    zq::db::Transaction* trFirma() {
        m_tr = std::make_unique<zq::db::Transaction>(zq().GetFirmaBaas());
        return m_tr.get();
    }
    std::unique_ptr<zq::db::Transaction> m_tr;
};

} // namespace

TEST_F(ReskKorras, SameDateAppendsEarlierDateAsks) {
    zq::ledger::TdmZQMainData& m = zqOpenDemo();
    ASSERT_TRUE(m.KasutaResk());
    zq::util::ScriptedUserDialogs dialogs;
    const QString earlier = QStringLiteral("Sisestatud müügireskontra uus kuupäev on varasem");
    const int before = rows();

    // No date yet: nothing is asked.
    ASSERT_TRUE(zq::subledger::SalvestaReskKorras(m, dialogs, QStringLiteral("31.03.2026"),
                                                  QStringLiteral("30.04.2026")));
    // The same dates again: another row each, nothing asked.
    ASSERT_TRUE(zq::subledger::SalvestaReskKorras(m, dialogs, QStringLiteral("31.03.2026"),
                                                  QStringLiteral("30.04.2026")));
    EXPECT_EQ(rows(), before + 4);
    EXPECT_TRUE(dialogs.Questions().isEmpty());

    // An earlier sales date: No saves neither date, Yes saves both.
    dialogs.Answer(zq::util::DialogAnswer::No, earlier);
    EXPECT_FALSE(zq::subledger::SalvestaReskKorras(m, dialogs, QStringLiteral("30.06.2026"),
                                                   QStringLiteral("01.04.2026")));
    EXPECT_EQ(rows(), before + 4);
    EXPECT_EQ(m.GetOstuReskKorrasKuni().date(), QDate(2026, 3, 31));
    dialogs.Answer(zq::util::DialogAnswer::Yes, earlier);
    EXPECT_TRUE(zq::subledger::SalvestaReskKorras(m, dialogs, QStringLiteral("30.06.2026"),
                                                  QStringLiteral("01.04.2026")));
    EXPECT_EQ(m.GetOstuReskKorrasKuni().date(), QDate(2026, 6, 30));
    EXPECT_EQ(m.GetMyygiReskKorrasKuni().date(), QDate(2026, 4, 1));

    // A text that is no date saves nothing.
    EXPECT_FALSE(zq::subledger::SalvestaReskKorras(m, dialogs, QStringLiteral("32.13.2026"), QString()));
    EXPECT_EQ(rows(), before + 6);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}
