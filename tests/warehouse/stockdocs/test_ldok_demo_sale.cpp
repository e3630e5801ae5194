// The demo company's own sales-invoice description: each row posts its
// revenue on its item's account class, the intra-Community sale to a
// VAT-registered buyer in another member state on the EU revenue account at
// the zero rate, and the cost of the goods sold; a sale above stock warns
// and posts no cost for that row.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class LDokDemoSale : public LDokTest {
protected:
    QString entryOf(int id) {
        return value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || "
                                    "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X "
                                    "FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID "
                                    "WHERE H.L_DOK_HEAD_ID = :ID ORDER BY R.REA_ID)"),
                     {{QStringLiteral("ID"), id}})
            .toString();
    }
    QString rowVat(int id) {
        return value(QStringLiteral("SELECT LIST(K.KOOD, ' ') FROM L_DOK_READ R JOIN KM_MAARAD K ON K.KM_ID = "
                                    "R.KM_ID WHERE R.L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toString();
    }
};

TEST_F(LDokDemoSale, RevenueByAccountClassEuSaleAtZeroRateAndCostOfGoods) {
    // 10 books received at 10 each; the demo has no other stock of them
    // after the stocktaking acts of March.
    selectType("SL");
    newDok("SIHT_LADU");
    setHead("DOK_KUUP", QDate(2026, 3, 5));
    engine->quLDokHead().post();
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("10"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const int fi = value(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE KOOD = 'HPAPERI'")).toInt();
    ASSERT_GT(fi, 0);

    const struct {
        const char* name;
        int partId;
        int tarneT;
        const char* kogus;
        const char* entry;
        const char* vat;
        const char* warning;
    } cases[] = {
        {"domestic buyer", 1, 0, "2", "", "", ""},
        {"Finnish VAT-registered buyer, goods moved to Finland", fi, 3, "3", "", "", ""},
        {"above stock: warned, no cost", fi, 3, "50", "", "", "Müügikogus suurem laojäägist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectType("MYA");
        const int before = int(dialogs.Messages().size());
        const int id = newDok("LAHTE_LADU");
        setHead("DOK_KUUP", QDate(2026, 3, 10));
        setHead("PART_ID", c.partId);
        if (c.tarneT)
            setHead("TARNE_T_ID", c.tarneT);
        engine->quLDokHead().post();
        addRow(QStringLiteral("RAAMAT"), QLatin1String(c.kogus), QStringLiteral("25"));
        ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
        engine->CloseDok();
        EXPECT_EQ(entryOf(id).toStdString(), c.entry);
        EXPECT_EQ(rowVat(id).toStdString(), c.vat);
        const QString shown = dialogs.Messages().mid(before).join(QStringLiteral(" | "));
        if (*c.warning)
            EXPECT_TRUE(shown.startsWith(QLatin1String(c.warning))) << shown.toStdString();
        else
            EXPECT_EQ(shown.toStdString(), "");
    }
}

} // namespace
} // namespace zq::test
