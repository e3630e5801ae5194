// The rows of a serial number, batch or additional code on a real company
// database: exact and pattern search over the three columns.
#include "tests/warehouse/itemhistory/itemhistory_fixture.h"
#include "warehouse/itemhistory/reportterms.h"
#include "warehouse/itemhistory/seeriaajalugu.h"

using zq::warehouse::TSeeriaAjaluguParams;

namespace {

// Stores six documents whose codes sit in different columns and checks which of them a typed text
// finds. run() builds the query and its values from the same choices and turns each row into a
// line with the document head, quantity, cost, warehouse and item. A text without a percent sign
// must match a whole code, while one with it is a pattern over batch, serial number and additional
// code. The last two tests cover what the user sees: the document number on a row, and the caption
// and parameter lines.
class SeeriaAjaluguDbTest : public zq::test::ItemHistoryDb {
protected:
    // Document 1 has a different code in each of the three columns, so a search for B1, SN-100 or
    // LK1 tests one column at a time and must give the same row.
    void SetUp() override {
        ItemHistoryDb::SetUp();
        doc({.id = 1,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .kogus = "2",
             .siht = 1,
             .soetusSisse = "3",
             .sn = "B1",
             .serial = "SN-100",
             .lisakood = "LK1"});
        // The own number is empty here, not null as on document 1. The display test relies on that
        // difference.
        doc({.id = 2,
             .type = "MYA",
             .date = "2026-01-06",
             .part = 11,
             .kogus = "1",
             .lahte = 1,
             .soetusValja = "3",
             .serial = "SN-100",
             .tegNr = ""});
        // Only the additional code holds the text, and only a pattern reaches it, since SN-100X is
        // not equal to SN-100. With two warehouses the document gives two rows, the receiving side
        // first.
        doc({.id = 3,
             .type = "LSI",
             .date = "2026-01-07",
             .art = "A2",
             .kogus = "1",
             .lahte = 1,
             .siht = 2,
             .soetusSisse = "1",
             .soetusValja = "1",
             .lisakood = "SN-100X",
             .tegNr = "S-3"});
        // A document that does not change stock: listed without a cost.
        doc({.id = 4,
             .type = "PAK",
             .date = "2026-01-08",
             .part = 11,
             .kogus = "1",
             .siht = 1,
             .soetusSisse = "9",
             .serial = "SN-100",
             .muudabLadu = 0});
        // No warehouse on either side: never listed.
        doc({.id = 5,
             .type = "PAK",
             .date = "2026-01-08",
             .kogus = "1",
             .serial = "SN-100",
             .muudabLadu = 0});
        doc({.id = 6,
             .type = "OAR",
             .date = "2026-01-09",
             .part = 10,
             .art = "A2",
             .kogus = "1",
             .siht = 1,
             .soetusSisse = "1",
             .sn = "O'Brien"});
    }

    // "HEAD KOGUS COST WAREHOUSE ITEM" in the report's order.
    QStringList run(const TSeeriaAjaluguParams& p) {
        QStringList rows;
        read(zq::warehouse::seeriaAjaluguSql(p), zq::warehouse::seeriaAjaluguSqlParams(p),
             [&rows](zq::db::QueryDataSet& q) {
                 // The lines are not sorted, so the report's own order is part of what the tests
                 // compare.
                 for (q.first(); !q.eof(); q.next())
                     rows << QStringList{q.value(QStringLiteral("L_DOK_HEAD_ID")).toString(),
                                         num(q.value(QStringLiteral("KOGUS"))),
                                         num(q.value(QStringLiteral("SOETUS_SUMMA"))),
                                         q.value(QStringLiteral("LADU_ID")).toString(),
                                         q.value(QStringLiteral("ART_ID")).toString()}
                                 .join(QLatin1Char(' '));
             });
        return rows;
    }
};

TSeeriaAjaluguParams params(const char* text, bool onlyStock = false) {
    TSeeriaAjaluguParams p;
    p.OtsinguTekst = QString::fromUtf8(text);
    p.EsitusValuuta = QStringLiteral("EUR");
    p.AinultLaoliikumised = onlyStock;
    return p;
}

// SN-1 finds nothing although SN-100 begins with it, because there is no percent sign. Even "%"
// alone does not bring up document 5, which has no warehouse.
TEST_F(SeeriaAjaluguDbTest, RowsByCase) {
    // The receipt costs 2 * 3 = 6 and the sale is shown as minus 1 piece and minus 3. Document 4
    // gets a dash, not its stored 9, because it does not change stock.
    const QStringList exact{QStringLiteral("1 2 6 1 A1"), QStringLiteral("2 -1 -3 1 A1"),
                            QStringLiteral("4 1 - 1 A1")};
    const struct {
        const char* name;
        TSeeriaAjaluguParams p;
        QStringList rows;
    } cases[] = {
        {"an exact serial number; a non-stock document without cost", params("SN-100"), exact},
        {"blanks around the text are not searched", params("  SN-100 "), exact},
        {"a pattern over the three columns; a transfer twice",
         params("SN-100%"),
         {"1 2 6 1 A1", "2 -1 -3 1 A1", "3 1 1 2 A2", "3 -1 -1 1 A2", "4 1 - 1 A1"}},
        {"\"%\" alone: every row with a code and a warehouse",
         params("%"),
         {"1 2 6 1 A1", "2 -1 -3 1 A1", "3 1 1 2 A2", "3 -1 -1 1 A2", "4 1 - 1 A1", "6 1 1 1 A2"}},
        {"a batch code", params("B1"), {"1 2 6 1 A1"}},
        {"an additional code", params("LK1"), {"1 2 6 1 A1"}},
        {"an apostrophe is a character", params("O'Brien"), {"6 1 1 1 A2"}},
        {"only stock movements", params("SN-100", true), {"1 2 6 1 A1", "2 -1 -3 1 A1"}},
        {"no match", params("SN-1"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.p), c.rows);
    }
}

// The pattern gives five rows from four documents, as the transfer appears twice and shows S-3
// both times. The brackets make an empty cell visible: document 2 gives "[]" and must not fall
// back to its number 2.
TEST_F(SeeriaAjaluguDbTest, DocumentNumberShownWhenTheOwnNumberIsNull) {
    QStringList shown;
    read(zq::warehouse::seeriaAjaluguSql(params("SN-100%")),
         zq::warehouse::seeriaAjaluguSqlParams(params("SN-100%")), [&shown](zq::db::QueryDataSet& q) {
             for (q.first(); !q.eof(); q.next())
                 shown << QLatin1Char('[') +
                              zq::warehouse::dokTegNrShown(q.value(QStringLiteral("DOK_TEG_NR")),
                                                           q.value(QStringLiteral("DOK_NR")), false) +
                              QLatin1Char(']');
         });
    // Null: the number; empty but not null: an empty cell.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("[1]"), QStringLiteral("[]"), QStringLiteral("[S-3]"),
                                  QStringLiteral("[S-3]"), QStringLiteral("[4]")}));
}

// The search drops the blanks around the text, but the caption and the parameter line show it just
// as typed, blanks included.
TEST(SeeriaAjaluguTexts, CaptionKeepsTheTypedText) {
    TSeeriaAjaluguParams p = params(" SN-100 ");
    EXPECT_EQ(zq::warehouse::seeriaAjaluguCaption(QStringLiteral("Artikli liikumised"), p),
              QStringLiteral("Artikli liikumised: partii/seeria/lisakood ' SN-100 '"));
    EXPECT_EQ(zq::warehouse::seeriaAjaluguParamLines(p),
              (QStringList{QStringLiteral("Partii/seeria/lisakood: ' SN-100 '"), QStringLiteral("Kõik laod"),
                           QStringLiteral("Esitusvaluuta: EUR")}));
    // The typed text must reach the query only as a bound value, so no piece of it may appear in
    // the SQL.
    EXPECT_FALSE(zq::warehouse::seeriaAjaluguSql(params("x' OR 1=1 --")).contains(QStringLiteral("OR 1=1")));
}

} // namespace
