// Person cards linked to the persons' sub-accounts through the payroll
// broker, on the demo company's database.

#include "payroll/calc/otsijapalk.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdmOtsijaPalk;

namespace {

class PersonSubaccountsTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        openPalk();
        otsija = std::make_unique<TdmOtsijaPalk>(zq(), *palk);
    }
    void TearDown() override {
        otsija.reset();
        TooPalkFirmaTest::TearDown();
    }
    std::unique_ptr<TdmOtsijaPalk> otsija;
};

TEST_F(PersonSubaccountsTest, TheLinkedCardIsFoundAndALinkMovesWithTheCard) {
    zq::db::Transaction& tr = palk->GetTransaction();
    // The demo links card 1 to sub-account 1 of the persons' group.
    const TdmOtsijaPalk::TAllkontoIsik isik = otsija->FindIsikByAllkonto(1, TdmOtsijaPalk::kIsikuteAkg, tr);
    EXPECT_EQ(isik.iKId, 1);
    EXPECT_EQ(isik.versioon, 1);
    EXPECT_EQ(isik.state, 0);
    EXPECT_EQ(isik.nimi,
              value(QStringLiteral("SELECT TRIM(EESNIMI) || ' ' || TRIM(PERENIMI) FROM ISIKU_KAARDID "
                                   "WHERE I_K_ID = 1 AND VERSIOON = 1"))
                  .toString());
    EXPECT_EQ(otsija->FindIsikByAllkonto(1, 3, tr).iKId, 0);
    EXPECT_EQ(otsija->FindIsikByAllkonto(777, TdmOtsijaPalk::kIsikuteAkg, tr).iKId, 0);

    // Card 2 takes sub-account 777; its earlier link in the group goes.
    otsija->SetIsikAllkonto(2, TdmOtsijaPalk::kIsikuteAkg, tr, 777);
    EXPECT_EQ(otsija->FindIsikByAllkonto(777, TdmOtsijaPalk::kIsikuteAkg, tr).iKId, 2);
    otsija->SetIsikAllkonto(2, TdmOtsijaPalk::kIsikuteAkg, tr, 778);
    EXPECT_EQ(otsija->FindIsikByAllkonto(777, TdmOtsijaPalk::kIsikuteAkg, tr).iKId, 0);
    // 0 removes the link; nothing is committed by the broker.
    otsija->SetIsikAllkonto(2, TdmOtsijaPalk::kIsikuteAkg, tr, 0);
    EXPECT_EQ(otsija->FindIsikByAllkonto(778, TdmOtsijaPalk::kIsikuteAkg, tr).iKId, 0);
    tr.rollback();
}

// A card in force holding the sub-account is found before a deleted one.
TEST_F(PersonSubaccountsTest, ADeletedCardComesAfterOneInForce) {
    zq::db::Transaction& tr = palk->GetTransaction();
    otsija->SetIsikAllkonto(3, TdmOtsijaPalk::kIsikuteAkg, tr, 555);
    tr.commit();
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET STATE = 2 WHERE I_K_ID = 3")});
    EXPECT_EQ(otsija->FindIsikByAllkonto(555, TdmOtsijaPalk::kIsikuteAkg, tr).state, 2);
    otsija->SetIsikAllkonto(4, TdmOtsijaPalk::kIsikuteAkg, tr, 555);
    const TdmOtsijaPalk::TAllkontoIsik isik = otsija->FindIsikByAllkonto(555, TdmOtsijaPalk::kIsikuteAkg, tr);
    EXPECT_EQ(isik.iKId, 4);
    EXPECT_EQ(isik.state, 0);
}

} // namespace
