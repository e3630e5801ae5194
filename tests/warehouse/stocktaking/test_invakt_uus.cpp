// Making an act: the new head, the rows filled from the stock at the act
// date by the item condition, batches, costs, and a failure that stores
// nothing.

#include "tests/warehouse/stocktaking/invakt_fixture.h"

using zq::stocktaking::InvArtikliTingimus;

namespace zq::test {
namespace {

class InvAktUus : public InvAktTest {};

TEST_F(InvAktUus, NewHeadIsPrimaryCountAndOpenBeforeAnythingIsCounted) {
    akt = std::make_unique<zq::stocktaking::TdmInvAktData>(zq(), 0, true);
    zq::db::QueryDataSet& head = akt->quInvPais();
    ASSERT_EQ(head.state(), zq::db::DataSetState::Insert);
    EXPECT_EQ(head.fieldByName(QStringLiteral("INV_STATE")).displayText(), QStringLiteral("Esmane"));
    EXPECT_EQ(head.fieldByName(QStringLiteral("KINNITATUD")).displayText(), QStringLiteral("Pooleli"));
    EXPECT_EQ(head.fieldByName(QStringLiteral("INV_TYYP")).displayText(), QStringLiteral("Teine"));
}

TEST_F(InvAktUus, RowsCarryTheStockAndCostsAtTheActDate) {
    seedStock();
    const int id = newAct(InvArtikliTingimus::Koik, testItems());
    ASSERT_GT(id, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_PAIS WHERE INV_PAIS_ID = :ID AND KINNITATUD = 0 "
                                   "AND INV_STATE = 1 AND PVAL_KOOD = 'EUR' AND MADE_BY IS NOT NULL"),
                    {{QStringLiteral("ID"), id}}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TEMP_INV_READ")), 0);
    reopen(id);
    EXPECT_EQ(akt->quInvPais().value(QStringLiteral("OMA_LADU_NIMI")).toString(), QStringLiteral("Põhiladu"));
    EXPECT_EQ(akt->quInvPais().fieldByName(QStringLiteral("ARTIKKEL_COND")).displayText(),
              QStringLiteral("kõik"));
    EXPECT_EQ(akt->quInvRead().recordCount(), 6);

    // 100 + 50 in, 30 out; the receipt of February is after the act date.
    ASSERT_TRUE(locateRow(QStringLiteral("T_PLIIATS")));
    EXPECT_EQ(num("ARV_KOGUS"), QStringLiteral("120.0000"));
    EXPECT_EQ(num("ARVUTATUD_YHIKU_SOETUS"), QStringLiteral("0.2400"));
    EXPECT_EQ(num("ARVUTATUD_SOETUS"), QStringLiteral("28.8000"));
    EXPECT_EQ(num("YHIKU_HIND"), QStringLiteral("0.2400"));
    EXPECT_EQ(num("VIIMANE_OSTU_SOETUS"), QStringLiteral("0.3200"));
    EXPECT_EQ(num("LOET_KOGUS"), QString());
    EXPECT_EQ(num("VAHE"), QString());
    EXPECT_EQ(akt->quInvRead().value(QStringLiteral("ART_NIMI")).toString(), QStringLiteral("Testpliiats"));
    EXPECT_EQ(akt->quInvRead().value(QStringLiteral("JOON_KOOD")).toString(),
              QStringLiteral("4749999000011"));
    EXPECT_EQ(akt->quInvRead().fieldByName(QStringLiteral("ARV_KOGUS")).displayLabel(),
              QStringLiteral("Arvut.kogus"));

    ASSERT_TRUE(locateRow(QStringLiteral("T_VIHIK")));
    EXPECT_EQ(num("ARV_KOGUS"), QStringLiteral("0.0000"));
    ASSERT_TRUE(locateRow(QStringLiteral("T_MARKER")));
    EXPECT_EQ(num("ARV_KOGUS"), QStringLiteral("0.0000"));

    // One row per batch, with its dates and the relative shelf life left:
    // P1 lives 59 days, 29 of them after the act date.
    ASSERT_TRUE(locateRow(QStringLiteral("T_JOGURT"), QStringLiteral("P1")));
    EXPECT_EQ(num("ARV_KOGUS"), QStringLiteral("12.0000"));
    EXPECT_EQ(akt->quInvRead().value(QStringLiteral("KOLBLIK_KUNI")).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(num("SUHTELINE_SAILIVUS"), QStringLiteral("0.4915"));
    ASSERT_TRUE(locateRow(QStringLiteral("T_JOGURT"), QStringLiteral("P2")));
    EXPECT_EQ(num("ARV_KOGUS"), QStringLiteral("8.0000"));
    EXPECT_EQ(num("ARVUTATUD_YHIKU_SOETUS"), QStringLiteral("0.6000"));
    EXPECT_EQ(akt->PartiiRidadeArv(), 2);

    ASSERT_TRUE(akt->quReadKokku2().isActive());
    EXPECT_EQ(akt->quReadKokku2().fieldByName(QStringLiteral("ARVUTATUD_SOETUS")).asDecimal(),
              zq::Decimal::fromString(u"41.7"));
}

struct CondCase {
    InvArtikliTingimus cond;
    QStringList items;
};

TEST_F(InvAktUus, ItemConditionChoosesTheItems) {
    seedStock();
    const CondCase cases[] = {
        {InvArtikliTingimus::Koik, {"T_JOGURT", "T_JOGURT", "T_MARKER", "T_PLIIATS", "T_VANA", "T_VIHIK"}},
        {InvArtikliTingimus::Aktiivsed, {"T_JOGURT", "T_JOGURT", "T_MARKER", "T_PLIIATS", "T_VIHIK"}},
        {InvArtikliTingimus::Laojaagiga, {"T_JOGURT", "T_JOGURT", "T_PLIIATS", "T_VANA"}},
        {InvArtikliTingimus::KoikLaosLiikunud, {"T_JOGURT", "T_JOGURT", "T_PLIIATS", "T_VANA", "T_VIHIK"}},
        {InvArtikliTingimus::AktiivsedLaosLiikunud, {"T_JOGURT", "T_JOGURT", "T_PLIIATS", "T_VIHIK"}},
    };
    for (const CondCase& c : cases) {
        const int id = newAct(c.cond, testItems());
        QStringList got;
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(
            tr, QStringLiteral("SELECT ART_ID FROM INV_READ WHERE INV_PAIS_ID = :ID ORDER BY ART_ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        while (q.next())
            got << q.value(0).toString();
        EXPECT_EQ(got, c.items) << int(c.cond);
    }
}

// The demo company's own stock: an act of every stocked item of the main
// warehouse dated after every document has each item's stock balance.
TEST_F(InvAktUus, WholeStockActMatchesTheDemoStockBalances) {
    const int id = newAct(InvArtikliTingimus::Koik, {}, QDate(2099, 12, 31));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), id}}),
              count(QStringLiteral("SELECT COUNT(*) FROM ARTIKKEL WHERE LADUSTATUD = 1")));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM INV_READ I LEFT JOIN L_LAOSEIS S ON S.ART_ID = I.ART_ID "
                             "AND S.LADU_ID = 1 WHERE I.INV_PAIS_ID = :ID "
                             "AND I.ARV_KOGUS <> COALESCE(S.KOGUS, 0)"),
              {{QStringLiteral("ID"), id}}),
        0);
}

// The demo's open act: the main warehouse at the end of January, every
// stocked item at its stock of that date, in the primary count.
TEST_F(InvAktUus, DemoActIsOpenInThePrimaryCountWithTheStockOfItsDate) {
    reopen(1);
    zq::db::QueryDataSet& head = akt->quInvPais();
    ASSERT_TRUE(head.isActive());
    EXPECT_EQ(head.value(QStringLiteral("OMA_LADU_NIMI")).toString(), QStringLiteral("Põhiladu"));
    EXPECT_EQ(head.fieldByName(QStringLiteral("INV_STATE")).displayText(), QStringLiteral("Esmane"));
    EXPECT_EQ(head.fieldByName(QStringLiteral("KINNITATUD")).displayText(), QStringLiteral("Pooleli"));
    // The fixture's own items came after the demo, the ruler, the gift set,
    // the paper clips sold by weight, the felt pens and the item reports'
    // yoghurt and flasks after the act.
    EXPECT_EQ(akt->quInvRead().recordCount(),
              count(QStringLiteral(
                  "SELECT COUNT(*) FROM ARTIKKEL WHERE LADUSTATUD = 1 AND ART_ID NOT STARTING WITH 'T_' "
                  "AND ART_ID NOT IN ('JOONLAUD', 'JOONLAUD-30', 'JOONLAUD-50', 'KOMPLEKT', 'KIRJAKLAMBRID', "
                  "'NAELAD', 'VILTPLIIATS', 'MJOGURT', 'TERMOS')")));
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT COUNT(*) FROM INV_READ I WHERE I.INV_PAIS_ID = 1 AND I.ARV_KOGUS <> COALESCE((SELECT "
            "SUM(IIF(R.SIHT_LADU = 1, R.KOGUS, 0)) - SUM(IIF(R.LAHTE_LADU = 1, R.KOGUS, 0)) FROM L_DOK_READ "
            "R "
            "WHERE R.ART_ID = I.ART_ID AND R.STATE = 0 AND R.MUUDAB_LADU = 1 AND R.DOK_KUUP <= "
            "'2026-01-31'), 0)")),
        0);
    ASSERT_TRUE(locateRow(QStringLiteral("PLIIATS")));
    EXPECT_EQ(num("VAHE"), QStringLiteral("0.0000"));
    // A new act takes the next id after the demo's acts.
    const int next = count(QStringLiteral("SELECT MAX(INV_PAIS_ID) FROM INV_PAIS")) + 1;
    EXPECT_EQ(newAct(InvArtikliTingimus::Koik, testItems()), next);
}

TEST_F(InvAktUus, FailingItemSelectionStoresNothing) {
    seedStock();
    const int demoActs = count(QStringLiteral("SELECT COUNT(*) FROM INV_PAIS"));
    const int demoRows = count(QStringLiteral("SELECT COUNT(*) FROM INV_READ"));
    akt = std::make_unique<zq::stocktaking::TdmInvAktData>(zq(), 0, true);
    zq::stocktaking::InvUusAkt u;
    u.arvKuup = kAktKuup;
    u.omaLaduId = 1;
    u.invNimi = QStringLiteral("Katkenud");
    u.toodeteValik = QStringLiteral("SELECT A.EI_OLE_VEERG, CAST(:INV_PAIS_ID AS INTEGER) FROM ARTIKKEL A");
    EXPECT_THROW(akt->TeeUusAkt(u), zq::util::EZQError);
    EXPECT_FALSE(akt->quInvPais().isActive());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_PAIS")), demoActs);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ")), demoRows);

    // A warehouse that does not exist fails in the head: nothing either.
    akt = std::make_unique<zq::stocktaking::TdmInvAktData>(zq(), 0, true);
    u.omaLaduId = 77;
    u.toodeteValik = zq::stocktaking::koikLaoArtiklidValik();
    EXPECT_THROW(akt->TeeUusAkt(u), zq::util::EZQError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_PAIS")), demoActs);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ")), demoRows);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// Readers read acts and nothing more; the working roles keep them.
TEST_F(InvAktUus, ReadersOnlyReadTheStocktakingTables) {
    const auto privileges = [this](const char* role, const char* object) {
        return value(
                   QStringLiteral("SELECT LIST(DISTINCT TRIM(RDB$PRIVILEGE), '') FROM RDB$USER_PRIVILEGES "
                                  "WHERE RDB$USER = :R AND RDB$RELATION_NAME = :O"),
                   {{QStringLiteral("R"), QLatin1String(role)}, {QStringLiteral("O"), QLatin1String(object)}})
            .toString();
    };
    for (const char* table : {"INV_PAIS", "INV_READ", "INV_RESULT"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(privileges("LUGEJA", table), QStringLiteral("S"));
        EXPECT_EQ(privileges("REZUZO", table), QStringLiteral("DISU"));
        EXPECT_EQ(privileges("ACCOUNTANT", table), QStringLiteral("DISU"));
    }
    EXPECT_EQ(privileges("LUGEJA", "INV_READ_VIEW"), QStringLiteral("X"));
    EXPECT_EQ(privileges("LUGEJA", "KOPEERI_INV_READ"), QString());
    EXPECT_EQ(privileges("LUGEJA", "TEMP_INV_READ"), QString());
    EXPECT_EQ(privileges("LUGEJA", "GEN_INV_PAIS_ID"), QString());
}

} // namespace
} // namespace zq::test
