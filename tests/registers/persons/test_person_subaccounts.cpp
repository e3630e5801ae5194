// Person cards linked to the persons' sub-accounts, on the demo company's
// database.

#include "registers/persons/isikuallkonto.h"
#include "tests/registers/persons/isikukaardid_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::persons::FindIsikByAllkonto;
using zq::persons::kIsikuteAkg;
using zq::persons::SetIsikAllkonto;
using zq::persons::TAllkontoIsik;

namespace {

class PersonSubaccountsTest : public IsikuKaardidTest {
protected:
    void SetUp() override {
        IsikuKaardidTest::SetUp();
        openKaardid();
    }
};

TEST_F(PersonSubaccountsTest, TheLinkedCardIsFoundAndALinkMovesWithTheCard) {
    zq::db::Transaction& tr = kaardid->trIsikuKaardid();
    // The demo links card 1 to sub-account 1 of the persons' group.
    const TAllkontoIsik isik = FindIsikByAllkonto(1, kIsikuteAkg, tr);
    EXPECT_EQ(isik.iKId, 1);
    EXPECT_EQ(isik.versioon, 1);
    EXPECT_EQ(isik.state, 0);
    EXPECT_EQ(isik.nimi,
              value(QStringLiteral("SELECT TRIM(EESNIMI) || ' ' || TRIM(PERENIMI) FROM ISIKU_KAARDID "
                                   "WHERE I_K_ID = 1 AND VERSIOON = 1"))
                  .toString());
    EXPECT_EQ(FindIsikByAllkonto(1, 3, tr).iKId, 0);
    EXPECT_EQ(FindIsikByAllkonto(777, kIsikuteAkg, tr).iKId, 0);

    // Card 2 takes sub-account 777; its earlier link in the group goes.
    SetIsikAllkonto(2, kIsikuteAkg, tr, 777);
    EXPECT_EQ(FindIsikByAllkonto(777, kIsikuteAkg, tr).iKId, 2);
    SetIsikAllkonto(2, kIsikuteAkg, tr, 778);
    EXPECT_EQ(FindIsikByAllkonto(777, kIsikuteAkg, tr).iKId, 0);
    // 0 removes the link; nothing is committed here.
    SetIsikAllkonto(2, kIsikuteAkg, tr, 0);
    EXPECT_EQ(FindIsikByAllkonto(778, kIsikuteAkg, tr).iKId, 0);
    tr.rollback();
}

// A card in force holding the sub-account is found before a deleted one.
TEST_F(PersonSubaccountsTest, ADeletedCardComesAfterOneInForce) {
    zq::db::Transaction& tr = kaardid->trIsikuKaardid();
    SetIsikAllkonto(3, kIsikuteAkg, tr, 555);
    tr.commit();
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET STATE = 2 WHERE I_K_ID = 3")});
    EXPECT_EQ(FindIsikByAllkonto(555, kIsikuteAkg, tr).state, 2);
    SetIsikAllkonto(4, kIsikuteAkg, tr, 555);
    const TAllkontoIsik isik = FindIsikByAllkonto(555, kIsikuteAkg, tr);
    EXPECT_EQ(isik.iKId, 4);
    EXPECT_EQ(isik.state, 0);
}

} // namespace
