// The price deviation report on a real company database: stock, stock cost
// per unit, the last purchase and the base price, by the report's choices.
#include "core/util/error.h"
#include "tests/warehouse/itemhistory/itemhistory_fixture.h"
#include "warehouse/itemhistory/hinnahalbed.h"

#include <algorithm>

using zq::warehouse::THinnaHalbedParams;

namespace {

// Stores ten documents for three items and compares the price deviation report with figures worked
// out by hand. run() builds the query and its values from the same choices, joins each row into
// one line and sorts the lines. A1 carries most of the arithmetic, A2 has stock but no purchase,
// and A3 is bought and sold out again. The remaining tests check that ids are taken only as whole
// numbers and, without a database, how the choices are put into words.
class HinnaHalbedDbTest : public zq::test::ItemHistoryDb {
protected:
    // The base class prepares the database that exec() and doc() write to, so it goes first.
    // Incoming costs are per unit and outgoing ones for the whole quantity: 10 pieces at 2 bring
    // 20, the sale of 5 takes 12.5.
    void SetUp() override {
        ItemHistoryDb::SetUp();
        // The supplier choice goes by the main supplier set here, not by the partner on the
        // documents: A1 is not found under supplier 10, though its purchases carry partner 10.
        exec({"INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) VALUES ('A3', 'Tühi', 'tk', 1)",
              "INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('A2', 10, 1)"});
        doc({.id = 1,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .kogus = "10",
             .siht = 1,
             .soetusSisse = "2",
             .sn = "P1"});
        doc({.id = 2,
             .type = "OAR",
             .date = "2026-01-08",
             .part = 10,
             .kogus = "10",
             .siht = 1,
             .soetusSisse = "3"});
        // Two purchases on the latest date: the later head counts.
        doc({.id = 4,
             .type = "OAR",
             .date = "2026-01-20",
             .part = 10,
             .kogus = "1",
             .siht = 1,
             .soetusSisse = "6"});
        // Stored after document 4 but with the lower head number, so the last purchase cost is 6
        // and not 4.
        doc({.id = 3,
             .type = "OAR",
             .date = "2026-01-20",
             .part = 10,
             .kogus = "1",
             .siht = 1,
             .soetusSisse = "4"});
        // Sold without a batch. With batches apart, the rows without one therefore leave 10 + 1 +
        // 1 - 5 = 7 pieces at 30 + 6 + 4 - 12.5 = 27.5.
        doc({.id = 5,
             .type = "MYA",
             .date = "2026-01-15",
             .part = 11,
             .kogus = "5",
             .lahte = 1,
             .soetusValja = "12.5"});
        // A batch received without a purchase of its own.
        doc({.id = 6,
             .type = "SIS",
             .date = "2026-01-22",
             .kogus = "1",
             .siht = 1,
             .soetusSisse = "5",
             .sn = "P9"});
        // A2 is never bought with a purchase document; A3's stock is zero.
        doc({.id = 7,
             .type = "SIS",
             .date = "2026-01-06",
             .art = "A2",
             .kogus = "4",
             .siht = 2,
             .soetusSisse = "1"});
        doc({.id = 8,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .art = "A3",
             .kogus = "2",
             .siht = 1,
             .soetusSisse = "1"});
        doc({.id = 9,
             .type = "MYA",
             .date = "2026-01-06",
             .part = 11,
             .art = "A3",
             .kogus = "2",
             .lahte = 1,
             .soetusValja = "2"});
        // A transfer between own warehouses changes no total.
        doc({.id = 10,
             .type = "LSI",
             .date = "2026-01-07",
             .art = "A2",
             .kogus = "1",
             .lahte = 2,
             .siht = 3,
             .soetusSisse = "1",
             .soetusValja = "1"});
    }

    // "ART SN QTY COST UNIT PURCHASE DEVIATION BASE", sorted.
    QStringList run(const THinnaHalbedParams& p) {
        QStringList rows;
        read(zq::warehouse::hinnaHalbedSql(p), zq::warehouse::hinnaHalbedSqlParams(p),
             [&rows, &p](zq::db::QueryDataSet& q) {
                 for (q.first(); !q.eof(); q.next()) {
                     QString sn = QStringLiteral("-");
                     // SN_NUM is read only when batches are apart; otherwise each line shows a
                     // dash.
                     if (p.PartiidEraldi && !q.value(QStringLiteral("SN_NUM")).isNull())
                         sn = q.value(QStringLiteral("SN_NUM")).toString();
                     rows << QStringList{q.value(QStringLiteral("ART_ID")).toString(),
                                         sn,
                                         num(q.value(QStringLiteral("LAOJAAK"))),
                                         num(q.value(QStringLiteral("LAOJAAK_SOETUSES"))),
                                         num(q.value(QStringLiteral("LAOJAAK_YHIKU_SOETUS"))),
                                         num(q.value(QStringLiteral("VIIMANE_OSTU_SOETUS"))),
                                         num(q.value(QStringLiteral("HINNAHALVE"))),
                                         num(q.value(QStringLiteral("BAASHIND")))}
                                 .join(QLatin1Char(' '));
                 }
             });
        // Sorting makes the comparison independent of the order the query gives.
        rows.sort();
        return rows;
    }
};

// naita 0 shows all rows, 1 those that deviate, 2 stock cheaper than the last purchase and 3 stock
// dearer than it.
THinnaHalbedParams params(QDate d, int naita = 0, bool partiid = false, const char* ladu = "") {
    THinnaHalbedParams p;
    p.Kuupaev = d;
    p.NaitaHalve = naita;
    p.PartiidEraldi = partiid;
    p.OmaLadu = QString::fromLatin1(ladu);
    p.EsitusValuuta = QStringLiteral("EUR");
    return p;
}

// A1 has 10 + 10 + 1 + 1 + 1 - 5 = 18 pieces at 20 + 30 + 6 + 4 + 5 - 12.5 = 52.5, or 2.9167 a
// unit; the deviation is 6 - 2.9167 = 3.0833, positive when stock is the cheaper one. A2 has no
// purchase, so its deviation is null and choices 1 to 3 leave it out. Batch P9 borrows the item's
// 6, which gives 6 - 5 = 1.
TEST_F(HinnaHalbedDbTest, RowsByCase) {
    THinnaHalbedParams supplier = params({});
    supplier.Hankija = QStringLiteral("10");
    THinnaHalbedParams item = params(QDate(2026, 1, 31));
    item.ArtId = QStringLiteral("A1");
    const struct {
        const char* name;
        THinnaHalbedParams p;
        QStringList rows;
    } cases[] = {
        {"no date: up to now; zero stock gives no row; never bought: no purchase cost",
         params({}),
         {"A1 - 18 52.5 2.9167 6 3.0833 5", "A2 - 4 4 1 - - 2"}},
        {"a date before the later purchases",
         params(QDate(2026, 1, 10)),
         {"A1 - 20 50 2.5 3 0.5 5", "A2 - 4 4 1 - - 2"}},
        {"deviating: only items with a purchase",
         params(QDate(2026, 1, 31), 1),
         {"A1 - 18 52.5 2.9167 6 3.0833 5"}},
        {"stock cheaper than the purchase",
         params(QDate(2026, 1, 31), 2),
         {"A1 - 18 52.5 2.9167 6 3.0833 5"}},
        {"stock dearer than the purchase", params(QDate(2026, 1, 31), 3), {}},
        {"batches apart: a batch without its own purchase takes the item's",
         params(QDate(2026, 1, 31), 0, true),
         {"A1 - 7 27.5 3.9286 6 2.0714 5", "A1 P1 10 20 2 2 0 5", "A1 P9 1 5 5 6 1 5", "A2 - 4 4 1 - - 2"}},
        {"one warehouse", params(QDate(2026, 1, 31), 0, false, "3"), {"A2 - 1 1 1 - - 2"}},
        {"main supplier", supplier, {"A2 - 4 4 1 - - 2"}},
        {"one item", item, {"A1 - 18 52.5 2.9167 6 3.0833 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.p), c.rows);
    }
}

// The bad text begins with a digit, so a check of its start alone would let it pass. Building the
// values must throw for each of the four fields, and the query text must not contain it either.
TEST_F(HinnaHalbedDbTest, IdsEnterOnlyAsWholeNumbers) {
    for (const char* field : {"ladu", "grupp", "allgrupp", "hankija"}) {
        SCOPED_TRACE(field);
        THinnaHalbedParams p = params({});
        const QString bad = QStringLiteral("1)OR(1=1");
        if (QLatin1String(field) == QLatin1String("ladu"))
            p.OmaLadu = bad;
        else if (QLatin1String(field) == QLatin1String("grupp"))
            p.ArtGrupp = bad;
        else if (QLatin1String(field) == QLatin1String("allgrupp"))
            p.ArtAllGrupp = bad;
        else
            p.Hankija = bad;
        EXPECT_THROW(zq::warehouse::hinnaHalbedSqlParams(p), zq::util::EZQError);
        EXPECT_FALSE(zq::warehouse::hinnaHalbedSql(p).contains(bad));
    }
    // The item code is text, so it is not refused but compared as a whole. The same choices
    // without an item give two rows; here no item matches.
    THinnaHalbedParams quoted = params({});
    quoted.ArtId = QStringLiteral("A1' OR ''='");
    EXPECT_EQ(run(quoted), QStringList());
}

// mid(1) skips the first line, which is there because a date is set: without a date the list
// begins with the warehouse. Choice 0 and batches taken together add no line, as the second list
// shows.
TEST(HinnaHalbedTexts, ParamLines) {
    THinnaHalbedParams p = params(QDate(2026, 1, 31), 2, true, "1");
    p.ArtGrupp = QStringLiteral("4");
    EXPECT_EQ(zq::warehouse::hinnaHalbedParamLines(p).mid(1),
              (QStringList{QStringLiteral("Ladu: 1"), QStringLiteral("Art.grupp: '4'"),
                           QStringLiteral("Partiid eraldi"), QStringLiteral("Odavamad"),
                           QStringLiteral("Esitusvaluuta: EUR")}));
    EXPECT_EQ(zq::warehouse::hinnaHalbedParamLines(params({})),
              (QStringList{QStringLiteral("Kõik laod"), QStringLiteral("Esitusvaluuta: EUR")}));
}

} // namespace
