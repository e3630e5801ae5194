// The stock document as the card terminal's payer, on the demo company.

#include "warehouse/cardterminal_ui/ldokkaardimaksja.h"

#include "tests/warehouse/stockdocs/ldok_fixture.h"

using namespace zq::test;
using zq::cardterminal::TLDokKaardiMaksja;

namespace {

class LDokKaardiMaksjaTest : public LDokTest {
protected:
    // Payment term 4 is paid by card here, every other one is not.
    std::function<int(int)> viis = [](int id) { return id == 4 ? 2 : 1; };
};

} // namespace

TEST_F(LDokKaardiMaksjaTest, WhatTheCardPaysAndTheReference) {
    selectType("MYA");
    newDok("LAHTE_LADU");
    setHead("PART_ID", 1);
    setHead("MAKSE_T_ID", 4);
    setHead("TAHAB_LAEKUMIST", 1);
    setHead("KOIK_KOKKU_VAL", zq::Decimal::fromString(u"25.00").toVariant());
    engine->quLDokHead().post();
    const zq::Decimal total = engine->quLDokHead().fieldByName("KOIK_KOKKU_VAL").asDecimal().rescaled(2);

    TLDokKaardiMaksja payer(*engine, viis);
    QString currency;
    EXPECT_EQ(payer.GetMakseSumma(currency), total);
    EXPECT_EQ(total, zq::Decimal::fromString(u"25.00"));
    EXPECT_EQ(currency, "EUR");
    const QString reference = payer.GetTehinguViide();
    EXPECT_EQ(reference,
              QStringLiteral("MYA%1_").arg(engine->quLDokHead().fieldByName("DOK_NR").asInteger()));

    // Rows of the document, written in the engine's transaction.
    zq::db::QueryDataSet* rows = payer.GetKaardiMaksed();
    ASSERT_NE(rows, nullptr);
    rows->open();
    rows->append();
    rows->setValue("SUMMA", zq::Decimal::fromString(u"5.00").toVariant());
    rows->post();
    EXPECT_EQ(rows->fieldByName("DOK_TYYP_KOOD").asString().trimmed(), "MYA");

    // Another payment term, no partner, or no receipt wanted: nothing for the card.
    for (const char* field : {"MAKSE_T_ID", "PART_ID", "TAHAB_LAEKUMIST"}) {
        SCOPED_TRACE(field);
        const QVariant kept = engine->quLDokHead().value(QLatin1String(field));
        setHead(field, std::string(field) == "MAKSE_T_ID" ? QVariant(1) : QVariant());
        QString none;
        EXPECT_EQ(payer.GetMakseSumma(none), zq::Decimal());
        EXPECT_TRUE(none.isEmpty());
        setHead(field, kept);
    }
}
