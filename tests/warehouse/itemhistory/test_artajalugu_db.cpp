// An item's movement history on a real company database: the opening row,
// the running balances, transfers, batch choices and the batch finder.
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "tests/warehouse/itemhistory/itemhistory_fixture.h"
#include "warehouse/itemhistory/artajalugu.h"

using zq::test::StockRow;
using zq::warehouse::TArtAjaluguParams;

namespace {

// Stores a small set of documents before each test and compares the item history built from them
// with balances worked out by hand. run() takes one set of choices through the whole path:
// parameter values, the movement and opening balance queries, the table's Build, then one line of
// text per table row. The batch finder test reads its own query directly, and the caption test
// needs no database. The tests share these documents, so a changed quantity, cost or date shifts
// the balances after it.
class ArtAjaluguDbTest : public zq::test::ItemHistoryDb {
protected:
    // The base class goes first because doc() writes into the database it prepares. soetusSisse is
    // a cost per unit and soetusValja a cost for the whole quantity: document 1 brings in 10 * 2 =
    // 20, document 4 takes out 9 for its 3 pieces.
    void SetUp() override {
        ItemHistoryDb::SetUp();
        doc({.id = 1,
             .type = "OAR",
             .date = "2026-01-05",
             .part = 10,
             .kogus = "10",
             .siht = 1,
             .soetusSisse = "2",
             .sn = "P1",
             .kolblik = "2026-06-30",
             .tootm = "2026-01-01",
             .tegNr = "A-1"});
        doc({.id = 2,
             .type = "OAR",
             .date = "2026-01-08",
             .part = 10,
             .kogus = "5",
             .siht = 2,
             .soetusSisse = "3"});
        // A transfer gives one row for each side, 4 * 2 = 8 in and 8 out, so the total returns to
        // 15 pieces and 35. Batch and dates repeat document 1, which keeps the pieces in the same
        // batch.
        doc({.id = 3,
             .type = "LSI",
             .date = "2026-01-10",
             .kogus = "4",
             .lahte = 1,
             .siht = 2,
             .soetusSisse = "2",
             .soetusValja = "8",
             .sn = "P1",
             .kolblik = "2026-06-30",
             .tootm = "2026-01-01"});
        doc({.id = 4,
             .type = "MYA",
             .date = "2026-01-15",
             .part = 11,
             .kogus = "3",
             .lahte = 2,
             .soetusValja = "9"});
        // Quantity 0 leaves the balances as they were, yet the row must still be listed.
        doc({.id = 5, .type = "MYA", .date = "2026-01-20", .part = 11, .kogus = "0", .lahte = 1});
        doc({.id = 6,
             .type = "OAR",
             .date = "2026-01-25",
             .part = 10,
             .kogus = "2",
             .siht = 1,
             .soetusSisse = "4",
             .sn = "P2",
             .kolblik = "2026-12-31"});
        // Neither another item nor a deleted row takes part.
        doc({.id = 7,
             .type = "OAR",
             .date = "2026-01-06",
             .art = "A2",
             .kogus = "50",
             .siht = 1,
             .soetusSisse = "1"});
        // If state 2 did not keep this row out, it would add a line on 7 January and lower the
        // later balances by 1 piece and 2 in cost.
        doc({.id = 8,
             .type = "MYA",
             .date = "2026-01-07",
             .kogus = "1",
             .lahte = 1,
             .soetusValja = "2",
             .state = 2});
    }

    // "TYPE WAREHOUSE QTY BALANCE COSTBALANCE" per table row.
    QStringList run(const TArtAjaluguParams& p, zq::warehouse::TArtAjaluguTable& table) {
        // Both queries share this read-only transaction, which is started before they are opened.
        zq::db::Transaction tr(db, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        const QVariantMap values = zq::warehouse::artAjaluguSqlParams(p, QDate(2026, 12, 31));
        zq::db::QueryDataSet q(tr, zq::warehouse::artAjaluguReportSql(p));
        zq::db::QueryDataSet alg(tr, zq::warehouse::artAjaluguAlgSaldoSql(p));
        for (auto it = values.begin(); it != values.end(); ++it) {
            q.setParam(it.key(), it.value());
            alg.setParam(it.key(), it.value());
        }
        q.open();
        // Only a start date calls for an opening balance. Without one the query stays closed and
        // Build gets a null pointer, which gives a table with no ALG row.
        if (p.KuupAlates.isValid())
            alg.open();
        table.Build(q, p.KuupAlates.isValid() ? &alg : nullptr, p);
        tr.commit();
        // The rows come from the table's in-memory data set, so they can be read after the commit.
        QStringList rows;
        zq::db::MemDataSet& t = table.tamAruanne();
        // A dash marks null, which keeps the opening row, with no warehouse or quantity, distinct
        // from a sale of quantity 0: "ALG - - 15 35" against "MYA 1 0 12 26".
        for (t.first(); !t.eof(); t.next())
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(t.value(QStringLiteral("DOK_TYYP")).toString(),
                             t.value(QStringLiteral("LADU_ID")).isNull()
                                 ? QStringLiteral("-")
                                 : t.value(QStringLiteral("LADU_ID")).toString(),
                             t.value(QStringLiteral("KOGUS")).isNull()
                                 ? QStringLiteral("-")
                                 : QString::number(t.value(QStringLiteral("KOGUS")).toDouble()),
                             QString::number(t.value(QStringLiteral("KOGUS_SALDO")).toDouble()),
                             QString::number(t.value(QStringLiteral("SUMMA_SALDO")).toDouble()));
        return rows;
    }
};

// The defaults set no limit: an empty warehouse means all of them, a null date leaves that end
// open. By the cases below, valik 0 takes all rows, 1 those with a batch, 2 the named batch and 3
// those without a batch.
TArtAjaluguParams params(QDate from, QDate to, const char* ladu = "", int valik = 0, const char* partii = "",
                         QDate kolblik = QDate()) {
    TArtAjaluguParams p;
    p.KuupAlates = from;
    p.KuupKuni = to;
    p.ArtId = QStringLiteral("A1");
    p.OmaLadu = QString::fromLatin1(ladu);
    p.PartiiValik = valik;
    p.Partii = QString::fromLatin1(partii);
    p.PartiiKolblikKuni = kolblik;
    p.EsitusValuuta = QStringLiteral("EUR");
    return p;
}

// The opening row sums what lies before the start date and ignores the end date: from 20 to 10
// January it is still 12 and 26. The end day itself counts, as the receipt on 5 January shows. For
// warehouse 1 from 9 January, 10 and 20 become 10 - 4 = 6 and 20 - 8 = 12.
TEST_F(ArtAjaluguDbTest, RowsAndRunningBalancesByCase) {
    const struct {
        const char* name;
        TArtAjaluguParams p;
        QStringList rows;
    } cases[] = {
        {"no start date: no opening row, a transfer over all warehouses in and out",
         params({}, {}),
         {"OAR 1 10 10 20", "OAR 2 5 15 35", "LSI 2 4 19 43", "LSI 1 -4 15 35", "MYA 2 -3 12 26",
          "MYA 1 0 12 26", "OAR 1 2 14 34"}},
        {"a start date gives the balance before it",
         params(QDate(2026, 1, 12), {}),
         {"ALG - - 15 35", "MYA 2 -3 12 26", "MYA 1 0 12 26", "OAR 1 2 14 34"}},
        {"every movement before the start: the opening row alone",
         params(QDate(2026, 2, 1), {}),
         {"ALG - - 14 34"}},
        {"nothing before the start: an opening row of zero",
         params(QDate(2026, 1, 1), QDate(2026, 1, 5)),
         {"ALG - - 0 0", "OAR 1 10 10 20"}},
        {"end before start: the opening row and no movements",
         params(QDate(2026, 1, 20), QDate(2026, 1, 10)),
         {"ALG - - 12 26"}},
        {"one warehouse: its opening balance and its side of the transfer",
         params(QDate(2026, 1, 9), {}, "1"),
         {"ALG - - 10 20", "LSI 1 -4 6 12", "MYA 1 0 6 12", "OAR 1 2 8 20"}},
        {"one batch with its expiry",
         params({}, {}, "", 2, "P1", QDate(2026, 6, 30)),
         {"OAR 1 10 10 20", "LSI 2 4 14 28", "LSI 1 -4 10 20"}},
        {"one batch with another expiry: nothing", params({}, {}, "", 2, "P1", QDate(2026, 7, 1)), {}},
        {"rows with a batch",
         params({}, {}, "", 1),
         {"OAR 1 10 10 20", "LSI 2 4 14 28", "LSI 1 -4 10 20", "OAR 1 2 12 28"}},
        {"rows without a batch", params({}, {}, "", 3), {"OAR 2 5 5 15", "MYA 2 -3 2 6", "MYA 1 0 2 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zq::warehouse::TArtAjaluguTable table;
        EXPECT_EQ(run(c.p, table), c.rows);
    }
}

TEST_F(ArtAjaluguDbTest, RowFieldsAndColumns) {
    zq::warehouse::TArtAjaluguTable table;
    run(params({}, {}), table);
    zq::db::MemDataSet& t = table.tamAruanne();
    // run() has walked to the end, so the cursor must go back to the first row.
    t.first();
    EXPECT_EQ(t.value(QStringLiteral("DOK_TEG_NR")).toString(), QStringLiteral("A-1"));
    EXPECT_EQ(t.value(QStringLiteral("SN_NUM")).toString(), QStringLiteral("P1"));
    EXPECT_EQ(t.value(QStringLiteral("PART_NIMI")).toString(), QStringLiteral("Tarnija"));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("SOETUS_HIND")).toDouble(), 2.0);
    t.next();
    // No own number text: the document number.
    EXPECT_EQ(t.value(QStringLiteral("DOK_TEG_NR")).toString(), QStringLiteral("2"));
    // From the second row four steps lead to the sixth, the sale of quantity 0, because the
    // transfer takes two rows.
    for (int i = 0; i < 4; ++i)
        t.next();
    // Quantity 0: unit cost 0.
    EXPECT_EQ(t.value(QStringLiteral("DOK_TYYP")).toString(), QStringLiteral("MYA"));
    EXPECT_EQ(t.value(QStringLiteral("SOETUS_HIND")).toDouble(), 0.0);
    EXPECT_TRUE(t.fieldByName(QStringLiteral("LADU_ID")).isVisible());
    EXPECT_TRUE(t.fieldByName(QStringLiteral("SN_NUM")).isVisible());
    EXPECT_TRUE(t.fieldByName(QStringLiteral("KOLBLIK_KUNI")).isVisible());

    // A column that would say the same on each row is hidden: the warehouse when one is chosen,
    // the batch columns when only rows without a batch are asked for.
    zq::warehouse::TArtAjaluguTable other;
    run(params({}, {}, "2", 3), other);
    EXPECT_FALSE(other.tamAruanne().fieldByName(QStringLiteral("LADU_ID")).isVisible());
    EXPECT_FALSE(other.tamAruanne().fieldByName(QStringLiteral("SN_NUM")).isVisible());
    EXPECT_FALSE(other.tamAruanne().fieldByName(QStringLiteral("PARTII_TOOTM_AEG")).isVisible());
}

// JAAK is the balance up to the end date, JAAK_KUUP the one up to the row's date, that day
// included. Without a batch these are 5 - 3 = 2 and, on 12 January, before the sale, 5. P2 is
// listed with 0 and 0 even when the end date lies before its receipt.
TEST_F(ArtAjaluguDbTest, BatchFinderBalances) {
    const struct {
        const char* name;
        TArtAjaluguParams p;
        QDate rowDate;
        QStringList rows; // "SN JAAK JAAK_KUUP"
    } cases[] = {
        {"all warehouses: a transfer moves nothing",
         params({}, {}),
         QDate(2026, 1, 12),
         {"- 2 5", "P1 10 10", "P2 2 0"}},
        {"one warehouse", params({}, {}, "1"), QDate(2026, 1, 12), {"- 0 0", "P1 6 6", "P2 2 0"}},
        {"the end date bounds the balance",
         params({}, QDate(2026, 1, 9)),
         QDate(2026, 1, 5),
         {"- 5 0", "P1 10 10", "P2 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap values = zq::warehouse::artAjaluguSqlParams(c.p, QDate(2026, 12, 31));
        // The finder also needs a row date, added here to the report's own values.
        values.insert(QStringLiteral("DOK_KUUP"), c.rowDate);
        QStringList rows;
        read(zq::warehouse::artAjaluguPartiiOtsijaSql(c.p), values, [&rows](zq::db::QueryDataSet& q) {
            for (q.first(); !q.eof(); q.next()) {
                const QString sn = q.value(QStringLiteral("SN_NUM")).toString().trimmed();
                rows << (sn.isEmpty() ? QStringLiteral("-") : sn) + QLatin1Char(' ') +
                            num(q.value(QStringLiteral("JAAK"))) + QLatin1Char(' ') +
                            num(q.value(QStringLiteral("JAAK_KUUP")));
            }
        });
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ArtAjaluguDbTest, ValuesAreBoundAndWarehouseMustBeAWholeNumber) {
    // An apostrophe in the item or the batch is searched as a character.
    doc({.id = 20, .type = "OAR", .date = "2026-01-05", .art = "A'1", .kogus = "1", .siht = 1, .sn = "O'B"});
    // No expiry date is passed and the stored batch has none, so the two match. The document is
    // given no cost, hence the sum of 0.
    TArtAjaluguParams p = params({}, {}, "", 2, "O'B");
    p.ArtId = QStringLiteral("A'1");
    zq::warehouse::TArtAjaluguTable table;
    EXPECT_EQ(run(p, table), QStringList{QStringLiteral("OAR 1 1 1 0")});
    EXPECT_FALSE(zq::warehouse::artAjaluguReportSql(p).contains(QStringLiteral("O'B")));

    // The warehouse must read as a whole number. Building the values already fails, before a query
    // is opened.
    TArtAjaluguParams bad = params({}, {}, "1)OR(1=1");
    EXPECT_THROW(zq::warehouse::artAjaluguSqlParams(bad, QDate(2026, 1, 1)), zq::util::EZQError);
}

TEST(ArtAjaluguTexts, CaptionAndParamLines) {
    TArtAjaluguParams p = params(QDate(2026, 1, 1), QDate(2026, 1, 31), "2", 2, "P1", QDate(2026, 6, 30));
    const QString c = zq::warehouse::artAjaluguCaption(QStringLiteral("Artikli ajalugu"), p);
    EXPECT_TRUE(c.startsWith(QStringLiteral("Artikli ajalugu: artikkel 'A1', partii 'P1', ladu '2', ")))
        << c.toStdString();
    const QStringList lines = zq::warehouse::artAjaluguParamLines(p);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("Artikkel: 'A1'"));
    EXPECT_EQ(lines[3], QStringLiteral("Ladu: 2"));
    EXPECT_EQ(lines[4], QStringLiteral("Partii: 'P1'"));
    EXPECT_EQ(lines[6], QStringLiteral("Esitusvaluuta: EUR"));
    // Choice 3 must win over the batch name still set in p, and an empty warehouse must drop out
    // of the caption, so that the start date comes straight after the batch part.
    p.PartiiValik = 3;
    p.OmaLadu.clear();
    p.KuupKuni = QDate();
    EXPECT_TRUE(zq::warehouse::artAjaluguCaption(QStringLiteral("X"), p)
                    .contains(QStringLiteral(", ilma partiita, alates ")));
    EXPECT_TRUE(zq::warehouse::artAjaluguParamLines(p).contains(QStringLiteral("Kõik laod")));
}

} // namespace
