// The stock check and the stored warehouses of a confirm when rows name a
// warehouse of their own: the goods a document brings into a warehouse
// count for what it takes out of the same one. A refused confirm names the
// item and warehouse that fall short, the stock and what the document needs.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

class LDokConfirmStock : public LDokTest {
protected:
    // A row taking the item out of warehouse 1 on a receipt into warehouse 1.
    void issueRow(const char* kogus) {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("RAAMAT"));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QLatin1String(kogus));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("1"));
        rows.setValue(QStringLiteral("LAHTE_LADU_ERINEV"), 1);
        rows.setValue(QStringLiteral("LAHTE_LADU"), 1);
        rows.setValue(QStringLiteral("SIHT_LADU_ERINEV"), 1);
        rows.setValue(QStringLiteral("SIHT_LADU"), QVariant());
        rows.post();
    }
    QString stock() {
        return value(QStringLiteral("SELECT CAST(KOGUS AS NUMERIC(18,2)) FROM L_LAOSEIS "
                                    "WHERE ART_ID = 'RAAMAT' AND LADU_ID = 1"))
            .value<zq::Decimal>()
            .toString();
    }
};

TEST_F(LDokConfirmStock, IncomingRowsOfTheSameDocumentCountForItsIssues) {
    selectType("SL");
    newDok("SIHT_LADU");
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("5"), QStringLiteral("10"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    ASSERT_EQ(stock().toStdString(), "5.00");

    const struct {
        const char* name;
        const char* issued;
        int result;
        const char* stockAfter;
        const char* message;
    } cases[] = {
        {"5 in stock and 3 coming in cover 7 going out", "7", 0, "1.00", ""},
        {"they do not cover 9", "9", -20, "1.00",
         "Laos ei ole piisavalt kaupa: artikli RAAMAT \"Raamatupidamise käsiraamat\" laoseis laos "
         "\"Põhiladu\" on 1, "
         "dokument vajab 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = newDok("SIHT_LADU");
        addRow(QStringLiteral("RAAMAT"), QStringLiteral("3"), QStringLiteral("10"));
        issueRow(c.issued);
        EXPECT_EQ(engine->PostDok(), c.result) << engine->LastPostError().toStdString();
        EXPECT_EQ(engine->LastPostError(), QString::fromUtf8(c.message));
        EXPECT_EQ(engine->ResultMessage(c.result),
                  c.result == 0 ? QStringLiteral("OK") : QString::fromUtf8(c.message));
        EXPECT_EQ(engine->GetState(), c.result == 0 ? 0 : 5);
        engine->CloseDok();
        EXPECT_EQ(stock().toStdString(), c.stockAfter);
        if (c.result != 0)
            continue;
        // The rows keep the warehouses they name and the stock after the document.
        EXPECT_EQ(
            value(QStringLiteral("SELECT LIST(COALESCE(LAHTE_LADU, 0) || '>' || COALESCE(SIHT_LADU, 0) "
                                 "|| ':' || CAST(LAOJAAK AS NUMERIC(18,2)) || ':' || STATE, ' ') "
                                 "FROM (SELECT * FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID ORDER BY REA_NR)"),
                  {{QStringLiteral("ID"), id}})
                .toString()
                .toStdString(),
            "0>1:1.00:0 1>0:1.00:0");
    }
}

// The demo's sales invoice of more pencils than the warehouse holds: the
// message says which item, where, how many there are and how many it needs;
// a refused edit after it does not repeat the shortage.
TEST_F(LDokConfirmStock, AShortSaleNamesTheItemTheWarehouseTheStockAndTheQuantity) {
    const QString stock =
        value(QStringLiteral("SELECT COALESCE(SUM(CAST(KOGUS AS INTEGER)), 0) FROM L_LAOSEIS "
                             "WHERE ART_ID = 'PLIIATS' AND LADU_ID = 1"))
            .toString();
    selectType("MYA");
    newDok("LAHTE_LADU");
    addRow(QStringLiteral("PLIIATS"), QString::number(stock.toInt() + 20), QStringLiteral("0.5"));
    EXPECT_EQ(engine->PostDok(), -20);
    const QString expected =
        QStringLiteral("Laos ei ole piisavalt kaupa: artikli PLIIATS \"Harilik pliiats\" laoseis laos "
                       "\"Põhiladu\" on %1, dokument vajab %2")
            .arg(stock, QString::number(stock.toInt() + 20));
    EXPECT_EQ(engine->LastPostError(), expected);
    EXPECT_EQ(engine->ResultMessage(-20), expected);
    // The code's own text stays as it is.
    EXPECT_EQ(engine->GetResultText(-20), QStringLiteral("VIGA -20"));
    // A new document refused for editing says only why it was refused.
    EXPECT_EQ(engine->EditDok(false, false), -2);
    EXPECT_EQ(engine->ResultMessage(-2), QStringLiteral("OLEMASOLEVAT DOKUMENTI EI TOHI REDIGEERIDA"));
}

} // namespace
} // namespace zq::test
