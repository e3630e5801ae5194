// A cash document derived from a stock document: partner, amount, base link,
// "Alus: ..." and the reference number; a base in a currency no longer in
// use gives the valid currency and the amount at its rate, to the cent.
#include "tests/warehouse/sales/rdok_fixture.h"

#include "warehouse/sales/rdokderive.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

namespace zq::test {
namespace {

// Each case rewrites stock document 2, opens it as the base, creates an empty KSO document and
// lets DeriveRDok fill that open document's dataset. The results are read from quRDok, so nothing
// here depends on the cash document being confirmed.
TEST_F(RDokEngine, CashDocumentFromItsStockDocument) {
    const struct {
        const char* name;
        const char* val;
        bool counter;
        double summa;
        const char* valKood;
        const char* viide;
    } cases[] = {
        {"receipt of the invoice", "EUR", false, 27.00, "EUR", "1234561"},
        {"counter document: no reference", "EUR", true, 27.00, "EUR", ""},
        {"kroons become euros", "EEK", false, 1.73, "EUR", "1234561"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three columns are written on every pass because the cases share one row. The EEK
        // case leaves 27 kroons there, which at 15.6466 kroons to the euro is 1.7256, so 1.73 is
        // expected.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_HEAD SET KOIK_KOKKU_VAL = 27, VIITENUMBER = '1234561', "
                                    "VAL_KOOD = '%1' WHERE L_DOK_HEAD_ID = 2")
                         .arg(QLatin1String(c.val))});
        sets->LoadDokTypes(false);
        zq::stockdocs::TdmLDokDesktop base(zq(), *otsija);
        base.SelectTehLiik(*sets->findStock(QStringLiteral("MTE"), QStringLiteral("MTE")));
        ASSERT_EQ(base.OpenDok(2), 0);
        selectType("KSO");
        zq::posting::RDokFullDesc* kso =
            sets->cashSet().Find({QStringLiteral("KSO"), QStringLiteral("KSO"), 1});
        ASSERT_GT(engine->CreateDok(0), 0);
        zq::sales::DeriveRDok(*engine, kso->form.get(), base, c.counter);
        zq::db::QueryDataSet& ds = engine->quRDok();
        EXPECT_EQ(ds.fieldByName(QStringLiteral("PART_ID")).asInteger(), 1);
        // Both sides are decimals, with the expected one built at two places, so the cent has to
        // match without any floating-point tolerance.
        EXPECT_EQ(ds.fieldByName(QStringLiteral("SUMMA")).asDecimal(), zq::Decimal::fromDouble(c.summa, 2));
        EXPECT_EQ(ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed(), QLatin1String(c.valKood));
        EXPECT_EQ(ds.value(QStringLiteral("ALUSDOK_ID")).toInt(), 2);
        EXPECT_EQ(ds.value(QStringLiteral("ALUSDOK_KLASS")).toInt(), 2);
        EXPECT_TRUE(ds.value(QStringLiteral("SELGITUS")).toString().contains(QStringLiteral("Alus: ")));
        EXPECT_EQ(ds.value(QStringLiteral("VIITENUMBER")).toString().trimmed(), QLatin1String(c.viide));
        // The derived document was never confirmed, so cancelling discards it and the next pass
        // can create its own.
        engine->CancelEdit();
        base.CloseDok();
    }
}

} // namespace
} // namespace zq::test
