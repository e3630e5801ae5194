// The cost-calculation errors report on a real company database: sales into
// negative stock and sales whose stored cost differs from the computed one.
#include "core/util/error.h"
#include "tests/warehouse/itemhistory/itemhistory_fixture.h"
#include "warehouse/itemhistory/soetvead.h"

using zq::warehouse::SoetVeadLiik;
using zq::warehouse::TSoetArvutVeadParams;

namespace {

// Stores a chain of receipts and sales with a few planted errors and checks which sales each kind
// of report lists. The first kind looks for sales larger than the stock, the second for a stored
// cost that differs from the computed one. run() builds the query and its values from the same
// choices and gives one "head:computed" line per row. Incoming costs are per unit and outgoing
// ones for the whole quantity, so at 2 a unit a sale of 4 pieces should carry 8.
class SoetVeadDbTest : public zq::test::ItemHistoryDb {
protected:
    void SetUp() override {
        ItemHistoryDb::SetUp();
        doc({.id = 1,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .kogus = "10",
             .siht = 1,
             .soetusSisse = "2"});
        // Costs 4 * 2 = 8 as stored, so neither report lists it. It also leaves 6 pieces in
        // warehouse 1 for the sales that follow.
        doc({.id = 2,
             .type = "MYA",
             .date = "2026-01-06",
             .part = 11,
             .kogus = "4",
             .lahte = 1,
             .soetusValja = "8"});
        // The planted cost error: 3 pieces at 2 should cost 6, but 5 is stored.
        doc({.id = 3, .type = "MYA", .date = "2026-01-07", .kogus = "3", .lahte = 1, .soetusValja = "5"});
        // The planted shortage: 10 - 4 - 3 = 3 pieces are left and 8 are sold. The stored cost is
        // 8 * 2 = 16, so only the first kind lists this sale.
        doc({.id = 4, .type = "MYA", .date = "2026-01-08", .kogus = "8", .lahte = 1, .soetusValja = "16"});
        // A return of what partner 11 bought at 2 a unit.
        doc({.id = 5,
             .type = "MYA",
             .date = "2026-01-09",
             .part = 11,
             .kogus = "-1",
             .lahte = 1,
             .soetusValja = "-2"});
        // Warehouse 2 has 12, of them 2 of the batch P1.
        doc({.id = 6,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .kogus = "10",
             .siht = 2,
             .soetusSisse = "2"});
        doc({.id = 7,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .kogus = "2",
             .siht = 2,
             .soetusSisse = "2",
             .sn = "P1"});
        // Sells 3 pieces of a batch that has 2. The warehouse as a whole has 12, so the sale is
        // short only when batches are counted apart.
        doc({.id = 8,
             .type = "MYA",
             .date = "2026-01-10",
             .kogus = "3",
             .lahte = 2,
             .soetusValja = "6",
             .sn = "P1"});
        // No source warehouse: never examined.
        doc({.id = 9, .type = "MYA", .date = "2026-01-11", .kogus = "1", .soetusValja = "1"});
        // Received at no cost and sold with no stored cost: 0 against 0.
        doc({.id = 10,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .art = "A2",
             .kogus = "5",
             .siht = 1});
        // The stored cost is set to null on purpose, to be compared with a computed 0.
        doc({.id = 11,
             .type = "MYA",
             .date = "2026-01-06",
             .art = "A2",
             .kogus = "1",
             .lahte = 1,
             .soetusValja = nullptr});
        // A service is not stocked.
        doc({.id = 12, .type = "MYA", .date = "2026-01-06", .art = "TEENUS", .kogus = "1", .lahte = 1});
    }

    // "HEAD:COMPUTED" in the report's order.
    QStringList run(const TSoetArvutVeadParams& p) {
        QStringList rows;
        read(zq::warehouse::soetArvutVeadSql(p), zq::warehouse::soetArvutVeadSqlParams(p),
             [&rows](zq::db::QueryDataSet& q) {
                 // The lines keep the order of the query, so the tests compare that too.
                 for (q.first(); !q.eof(); q.next())
                     rows << q.value(QStringLiteral("L_DOK_HEAD_ID")).toString() + QLatin1Char(':') +
                                 num(q.value(QStringLiteral("SOETUS_VALJA_KONTROLL")));
             });
        return rows;
    }
};

// The defaults take all warehouses, all dates and batches together; a case names only what it
// narrows.
TSoetArvutVeadParams params(SoetVeadLiik kind, bool partiid = false, const char* ladu = "", QDate from = {},
                            QDate to = {}) {
    TSoetArvutVeadParams p;
    p.AruLiik = kind;
    p.PartiidEraldi = partiid;
    p.OmaLadu = QString::fromLatin1(ladu);
    p.PerAlgus = from;
    p.PerLopp = to;
    return p;
}

// Documents 4 and 8 both show -4, though one is short by 8 - 3 = 5 and the other by 3 - 2 = 1, so
// that number is not the size of the shortage. In the period from 9 January the return is not
// listed, although stock is below zero when it is made.
TEST_F(SoetVeadDbTest, RowsByCase) {
    TSoetArvutVeadParams item = params(SoetVeadLiik::SoetusErineb);
    item.ArtId = QStringLiteral("A2");
    const struct {
        const char* name;
        TSoetArvutVeadParams p;
        QStringList rows;
    } cases[] = {
        {"into negative stock; no source warehouse never examined",
         params(SoetVeadLiik::MiinusesseMyyk),
         {"4:-4"}},
        {"by batch: a batch short of the quantity",
         params(SoetVeadLiik::MiinusesseMyyk, true),
         {"4:-4", "8:-4"}},
        {"by batch in one warehouse", params(SoetVeadLiik::MiinusesseMyyk, true, "2"), {"8:-4"}},
        {"a period",
         params(SoetVeadLiik::MiinusesseMyyk, false, "", QDate(2026, 1, 9), QDate(2026, 1, 31)),
         {}},
        {"cost differs; a return matches its negated cost; no stored cost against 0 is no error",
         params(SoetVeadLiik::SoetusErineb),
         {"3:6"}},
        {"cost differs by batch: a row without a batch is costed over all",
         params(SoetVeadLiik::SoetusErineb, true),
         {"3:6"}},
        {"one item", item, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.p), c.rows);
    }
}

// One piece comes back at 2, so the computed cost is -2 while -3 is stored. Document 5, a like
// return stored with -2, stays off the list.
TEST_F(SoetVeadDbTest, AReturnWithAWrongCostIsListedWithTheNegatedAmount) {
    doc({.id = 20,
         .type = "MYA",
         .date = "2026-01-09",
         .part = 11,
         .kogus = "-1",
         .lahte = 1,
         .soetusValja = "-3"});
    EXPECT_EQ(run(params(SoetVeadLiik::SoetusErineb)),
              (QStringList{QStringLiteral("3:6"), QStringLiteral("20:-2")}));
}

TEST_F(SoetVeadDbTest, WarehouseAndItemAreValuesOnly) {
    EXPECT_THROW(
        zq::warehouse::soetArvutVeadSqlParams(params(SoetVeadLiik::MiinusesseMyyk, false, "1)OR(1=1")),
        zq::util::EZQError);
    // Without an item this report lists document 4. An empty result therefore shows that the whole
    // text was compared as an item code.
    TSoetArvutVeadParams p = params(SoetVeadLiik::MiinusesseMyyk);
    p.ArtId = QStringLiteral("A1' OR ''='");
    EXPECT_EQ(run(p), QStringList());
}

TEST(SoetVeadTexts, CaptionsAndLines) {
    EXPECT_EQ(zq::warehouse::soetArvutVeadCaption(SoetVeadLiik::MiinusesseMyyk),
              QStringLiteral("Lao miinusesse müügid"));
    EXPECT_EQ(zq::warehouse::soetArvutVeadCaption(SoetVeadLiik::SoetusErineb),
              QStringLiteral("Müügisoetus erineb arvutuslikust"));
    // No dates are set, so the list has no line for the period and begins with the warehouse. The
    // kind of report adds no line either; the caption tells it.
    TSoetArvutVeadParams p = params(SoetVeadLiik::SoetusErineb, true, "2");
    p.ArtId = QStringLiteral("A1");
    EXPECT_EQ(zq::warehouse::soetArvutVeadParamLines(p),
              (QStringList{QStringLiteral("Ladu: 2"), QStringLiteral("Artikkel: 'A1'"),
                           QStringLiteral("Partiid eraldi")}));
}

} // namespace
