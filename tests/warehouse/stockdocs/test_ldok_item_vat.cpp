// The VAT rate a new stock-document row takes from its item: the item's
// dated rate rows for the document's country and date, never the rate the
// item row once stored.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include "warehouse/stockdocs/ldokrowvalues.h"

namespace zq::test {
namespace {

class LDokItemVat : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        // Stored with 24 % (KM_ID 1), which became its undated row; the row
        // was then changed to 9 % and a 0 % rate set from 1 February, while
        // the item row still says 24 %.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD) "
                            "VALUES ('AJAKIRI', 'Ajakiri', 'tk', 1, 3, 0)"),
             QStringLiteral("UPDATE ART_KM_MAARAD SET KM_KOOD = '9' WHERE ART_ID = 'AJAKIRI' AND "
                            "ART_KM_ALATES_KUUP IS NULL"),
             QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD, "
                            "ART_KM_ALATES_KUUP) VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, "
                            "'AJAKIRI', '0', '2026-02-01')")});
        ASSERT_EQ(value(QStringLiteral("SELECT KM_ID FROM ARTIKKEL WHERE ART_ID = 'AJAKIRI'")).toInt(), 1);
    }
    int rowKmId() { return engine->quLDokRead().value(QStringLiteral("KM_ID")).toInt(); }
};

TEST_F(LDokItemVat, NewRowsTakeTheDatedRowOfTheDocumentDate) {
    const struct {
        QDate dokKuup;
        bool batch; // rows added together (AppendRows), else typed one by one
        int kmId;
    } cases[] = {
        {QDate(2026, 1, 15), false, 4}, {QDate(2026, 1, 31), false, 4}, {QDate(2026, 2, 1), false, 5},
        {QDate(2026, 3, 10), false, 5}, {QDate(2026, 1, 15), true, 4},  {QDate(2026, 2, 1), true, 5},
    };
    selectType("SL");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dokKuup.toString(Qt::ISODate).toStdString() + (c.batch ? " batch" : " typed"));
        newDok("SIHT_LADU");
        setHead("DOK_KUUP", c.dokKuup);
        engine->quLDokHead().post();
        if (c.batch) {
            zq::stockdocs::LDokRowValues row;
            row.values.emplace_back(QStringLiteral("ART_ID"), QStringLiteral("AJAKIRI"));
            row.values.emplace_back(QStringLiteral("KOGUS"), zq::Decimal::fromInt(2).toVariant());
            row.values.emplace_back(QStringLiteral("HIND_VAL"), zq::Decimal::fromInt(3).toVariant());
            engine->AppendRows({row});
            engine->quLDokRead().last();
        } else {
            addRow(QStringLiteral("AJAKIRI"), QStringLiteral("2"), QStringLiteral("3"));
        }
        EXPECT_EQ(rowKmId(), c.kmId);
        EXPECT_EQ(engine->CancelEdit(), -11);
    }
}

// One document whose date moves past the change: rows added after the move
// take the new rate, the row added before keeps the one it got.
TEST_F(LDokItemVat, AMovedDocumentDateGivesLaterRowsTheRateOfTheNewDate) {
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("AJAKIRI"), QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_EQ(rowKmId(), 4);
    setHead("DOK_KUUP", QDate(2026, 2, 3));
    engine->quLDokHead().post();
    addRow(QStringLiteral("AJAKIRI"), QStringLiteral("1"), QStringLiteral("3"));
    EXPECT_EQ(rowKmId(), 5);
    engine->quLDokRead().first();
    EXPECT_EQ(rowKmId(), 4);
}

// An item without a rate for the country leaves the row without one, and
// nobody is asked (a scripted dialog would fail on a question).
TEST_F(LDokItemVat, AnItemWithoutARateLeavesTheRowWithoutOneUnasked) {
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, MYYGI_HIND, LADUSTATUD) "
                                          "VALUES ('PAKEND', 'Pakend', 'tk', 1, 0)")});
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("PAKEND"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(engine->quLDokRead().fieldByName(QStringLiteral("KM_ID")).isNull());
    EXPECT_TRUE(dialogs.Recorded().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    // The engine's posting functions still ask: the question is theirs.
    EXPECT_TRUE(engine->Lookups().AsksKMMaar());
}

} // namespace
} // namespace zq::test
