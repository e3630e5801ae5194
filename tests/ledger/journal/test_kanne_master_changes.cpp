#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/ledger/journal/kanne_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// A partner saved in its list while documents are open: every journal-entry
// module that exists then reads the partner again, so that none posts the
// name or VAT number it read before the change.
TEST_F(KanneTest, ASavedPartnerIsReadAgainByEveryOpenJournalModule) {
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, RIIGI_KOOD, KMREGNR) "
                         "VALUES (821, 'Vana', 'OÜ', 'FI', 'FI111')")});
    TestKanne second(zq());
    zq::partners::TdmPartnerData partners(zq());
    for (TestKanne* k : {kanne.get(), &second}) {
        const auto* p = k->Caches().GetPartnerData(821);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Nimi, QStringLiteral("Vana OÜ"));
    }
    exec({QStringLiteral("UPDATE PARTNER SET NIMI = 'Uus', KMREGNR = 'FI222' WHERE PART_ID = 821")});
    EXPECT_EQ(kanne->Caches().GetPartnerData(821)->Nimi, QStringLiteral("Vana OÜ")); // still cached

    partners.ForgetCachedMasterData(14, QStringLiteral("  ")); // names no record
    partners.ForgetCachedMasterData(9, QStringLiteral("821")); // an item of that code
    EXPECT_EQ(second.Caches().GetPartnerData(821)->Nimi, QStringLiteral("Vana OÜ"));

    partners.ForgetCachedMasterData(14, QStringLiteral(" 821 "));
    for (TestKanne* k : {kanne.get(), &second}) {
        const auto* p = k->Caches().GetPartnerData(821);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Nimi, QStringLiteral("Uus OÜ"));
        EXPECT_EQ(p->KmReg.KMREGNR, QStringLiteral("FI222"));
    }
}

// A module freed leaves the list, so a later save tells only those alive;
// one that never read a master record is told without harm.
TEST_F(KanneTest, AFreedJournalModuleIsNoLongerTold) {
    zq::ledger::TMasterRecordCaches& caches = zq().masterRecordCaches();
    const std::size_t before = caches.size();
    {
        TestKanne other(zq());
        EXPECT_EQ(caches.size(), before + 1);
    }
    EXPECT_EQ(caches.size(), before);
    zq::partners::TdmPartnerData partners(zq());
    partners.ForgetCachedMasterData(14, QStringLiteral("1"));
    EXPECT_NE(kanne->Caches().GetPartnerData(1), nullptr);
}

} // namespace
} // namespace zq::test
