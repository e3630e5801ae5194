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

    // The book's own rate is 9 %; the intra-Community supply is invoiced at
    // the zero rate the transaction rules give it.
    const struct {
        const char* name;
        int partId;
        int tarneT;
        int kmId; // the row's rate: the book's 9 % (4) or the zero rate (5)
        QDate date;
        const char* kogus;
        const char* entry;
        const char* revenueText;
        const char* warning;
    } cases[] = {
        {"domestic buyer", 1, 0, 4, QDate(2026, 3, 10), "2",
         "1200:54.50 4000:-50.00 5000:20.00 1400:-20.00 2260:-4.50", "Müügiarve #", ""},
        {"Finnish VAT-registered buyer, goods moved to Finland", fi, 3, 5, QDate(2026, 3, 10), "3",
         "1200:75.00 4000:-75.00 5000:30.00 1400:-30.00", "Müügiarve #, ühendusesisene käive", ""},
        {"sold before the goods came: warned, no cost", fi, 3, 5, QDate(2026, 3, 2), "1",
         "1200:25.00 4000:-25.00", "Müügiarve #, ühendusesisene käive",
         "Müügikogus suurem laojäägist\nArtikkel RAAMAT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectType("MYA");
        const int before = int(dialogs.Messages().size());
        const int id = newDok("LAHTE_LADU");
        setHead("DOK_KUUP", c.date);
        setHead("PART_ID", c.partId);
        if (c.tarneT)
            setHead("TARNE_T_ID", c.tarneT);
        engine->quLDokHead().post();
        addRow(QStringLiteral("RAAMAT"), QLatin1String(c.kogus), QStringLiteral("25"));
        // The new row's rate comes from the transaction rules.
        EXPECT_EQ(engine->quLDokRead().value(QStringLiteral("KM_ID")).toInt(), c.kmId);
        ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString()
                                        << dialogs.Messages().join(QStringLiteral(" | ")).toStdString();
        engine->CloseDok();
        EXPECT_EQ(entryOf(id).toStdString(), c.entry);
        const QString dokNr = value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                                    {{QStringLiteral("ID"), id}})
                                  .toString();
        EXPECT_EQ(
            value(QStringLiteral("SELECT R.REA_SELGITUS FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = "
                                 "H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR = '4000'"),
                  {{QStringLiteral("ID"), id}})
                .toString()
                .replace(dokNr, QStringLiteral("#"))
                .toStdString(),
            c.revenueText);
        const QString shown = dialogs.Messages().mid(before).join(QStringLiteral(" | "));
        if (*c.warning)
            EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.warning))) << shown.toStdString();
        else
            EXPECT_EQ(shown.toStdString(), "");
    }
}

} // namespace
} // namespace zq::test
