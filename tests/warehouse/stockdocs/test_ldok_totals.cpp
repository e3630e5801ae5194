// Row amounts, taxable amounts and head totals of a stock document, and the
// groups and totals its posting rules read.

#include "ledger/autopost/contvargroup.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"

namespace zq::test {
namespace {

struct RowCase {
    const char* art;
    const char* kogus;
    const char* hind;
    const char* soodustus;
    int kmId; // 0: the item's rate
    int kmsEri;
};

class LDokTotals : public LDokTest {
protected:
    void SetUp() override {
        LDokTest::SetUp();
        // A service reverse-charged between domestic VAT payers: its rows
        // take code 3 on a domestic deal, 0 elsewhere.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                              "LADUSTATUD, ART_KMS_ERI) VALUES ('PRAHT', "
                                              "'Vanametalli vedu', 'km', 1, 1, 0, 3)")});
    }
    void typeRow(const RowCase& r) {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QLatin1String(r.art));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QLatin1String(r.kogus));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QLatin1String(r.hind));
        rows.fieldByName(QStringLiteral("SOODUSTUS")).setText(QLatin1String(r.soodustus));
        if (r.kmId > 0)
            rows.setValue(QStringLiteral("KM_ID"), r.kmId);
        rows.setValue(QStringLiteral("RIDA_KMS_ERI"), r.kmsEri);
        rows.post();
    }
    QString headText(const char* field) {
        return engine->quLDokHead().fieldByName(QLatin1String(field)).asDecimal().rescaled(2).toString();
    }
};

TEST_F(LDokTotals, RowsGiveTheTaxableAmountsAndTheHeadTotals) {
    const struct {
        const char* name;
        std::vector<RowCase> rows;
        const char* kaubad;
        const char* km;
        const char* poordKm;
        const char* kokku;
        size_t entries;
        bool poordKmArtiklid;
        int partId = 0; // reverse charge splits the VAT only on a domestic deal
    } cases[] = {
        {"one item at its rate",
         {{"PLIIATS", "10", "0.5", "0", 0, 0}},
         "5.00",
         "1.20",
         "0.00",
         "6.20",
         1,
         false},
        {"a discount", {{"VIHIK", "10", "1.2", "10", 0, 0}}, "10.80", "2.59", "0.00", "13.39", 1, false},
        {"two rates",
         {{"RAAMAT", "2", "25", "0", 0, 0}, {"PLIIATS", "10", "0.5", "0", 0, 0}},
         "55.00",
         "5.70",
         "0.00",
         "60.70",
         2,
         false},
        {"equal KM_ID with different special codes",
         {{"PLIIATS", "10", "0.5", "0", 1, 0}, {"PRAHT", "10", "1", "0", 1, 3}},
         "15.00",
         "1.20",
         "2.40",
         "16.20",
         2,
         true,
         1},
        {"a zero rate never marks reverse charge",
         {{"TRANSPORT", "10", "0.8", "0", 5, 3}},
         "8.00",
         "0.00",
         "0.00",
         "8.00",
         1,
         false},
    };
    selectType("SL");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newDok("SIHT_LADU");
        if (c.partId > 0) {
            setHead("PART_ID", c.partId);
            engine->quLDokHead().post();
        }
        for (const RowCase& r : c.rows)
            typeRow(r);
        EXPECT_EQ(headText("KAUBAD_KOKKU_VAL"), QLatin1String(c.kaubad));
        EXPECT_EQ(headText("KAIBEMAKS_VAL"), QLatin1String(c.km));
        EXPECT_EQ(headText("POORDKM_VAL"), QLatin1String(c.poordKm));
        EXPECT_EQ(headText("KOIK_KOKKU_VAL"), QLatin1String(c.kokku));
        EXPECT_EQ(engine->KMMaksustatavad().size(), c.entries);
        EXPECT_EQ(engine->PoordKmArtiklid(), c.poordKmArtiklid);
        EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("DOK_KMS_ERI")).asInteger(),
                  c.poordKmArtiklid ? 3 : 0);
        EXPECT_EQ(engine->CancelEdit(), -11);
    }
}

TEST_F(LDokTotals, DeletingTheLastRowLeavesEverythingZero) {
    selectType("SL");
    newDok("SIHT_LADU");
    typeRow({"PLIIATS", "10", "0.5", "0", 0, 0});
    int notices = 0;
    engine->OnRowsRecalculated = [&notices] { ++notices; };
    engine->quLDokRead().deleteRecord();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(headText("KOIK_KOKKU_VAL"), QStringLiteral("0.00"));
    ASSERT_EQ(engine->KMMaksustatavad().size(), 1u);
    EXPECT_TRUE(engine->KMMaksustatavad()[0].kmMaksustVal.isZero());
    EXPECT_TRUE(engine->Sum(QStringLiteral("KOGUS")).isZero());
}

TEST_F(LDokTotals, PostingRulesReadTheRowsAndTheirTotals) {
    selectType("SL");
    newDok("SIHT_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    typeRow({"PLIIATS", "10", "0.5", "0", 1, 0});
    typeRow({"PRAHT", "4", "1", "0", 1, 3});
    zq::autopost::ContVarGroup rows(QStringLiteral("ARVE_READ"));
    int count = 0;
    for (bool more = engine->FirstInGroup(rows); more; more = engine->NextInGroup(rows))
        ++count;
    EXPECT_EQ(count, 2);
    zq::autopost::ContVarGroup other(QStringLiteral("MUU"));
    EXPECT_FALSE(engine->FirstInGroup(other));

    const struct {
        const char* name;
        double value;
    } totals[] = {{"SUM_KOGUS", 14}, {"SUM_KOKKU_VAL", 9}, {"SUM_KM_VAL", 1.2}, {"SUM_POORDKM_VAL", 0.96}};
    for (const auto& t : totals) {
        SCOPED_TRACE(t.name);
        bool found = false;
        EXPECT_DOUBLE_EQ(engine->GetTotalsVar(QLatin1String(t.name), found, nullptr), t.value);
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(engine->UsesSummaMuutuja(QStringLiteral("SUM_SS_KOKKU"), QStringLiteral("KOGUS ")));
    EXPECT_FALSE(engine->UsesSummaMuutuja(QStringLiteral("SUM_SS_KOKKU"), QStringLiteral("HIND")));
}

} // namespace
} // namespace zq::test
