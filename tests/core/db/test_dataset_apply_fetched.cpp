// Values read by another statement written into a query dataset's open
// rows (DataSet::applyFetched), against a real embedded database: what the
// rows show, that nothing counts as changed or is posted, the calculated
// and lookup fields, the filter, and the refusals.

#include "core/db/database.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::db;
using zq::Decimal;

namespace {

// Each test gets its own embedded database with four rows: IDs 1 to 3 under head 7, which the
// datasets read, and ID 4 under head 8. A fetching query that also returns ID 4 thus brings a key
// no dataset row has. OLEK starts at 5 throughout, so a written 0 is easy to tell from a value
// left alone.
class ApplyFetched : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE ROW_T (ID INTEGER NOT NULL PRIMARY KEY, HEAD INTEGER, NIMI VARCHAR(40), "
             "SUMMA NUMERIC(18,2), KUUP DATE, OLEK INTEGER)");
        exec("INSERT INTO ROW_T VALUES (1, 7, 'Alfa', 10, NULL, 5)");
        exec("INSERT INTO ROW_T VALUES (2, 7, 'Beeta', 20, NULL, 5)");
        exec("INSERT INTO ROW_T VALUES (3, 7, 'Gamma', 30, NULL, 5)");
        exec("INSERT INTO ROW_T VALUES (4, 8, 'Delta', 40, NULL, 5)");
    }
    void exec(const char* sql) { zq::test::execCommitted(db, sql); }
    // The rows of head 7, writable, with a calculated double of the amount.
    void setUp(QueryDataSet& ds, int* posts) {
        // KAKS is not in the select below. It is filled by onCalcFields, and the refusal test
        // relies on it being a calculated field that applyFetched will not write.
        ds.addField(QStringLiteral("KAKS"), FieldType::Numeric, 0, FieldKind::Calculated);
        ds.setSql(QStringLiteral("SELECT ID, NIMI, SUMMA, KUUP, OLEK FROM ROW_T WHERE HEAD = 7 ORDER BY ID"));
        UpdateSql u;
        // The statement writes the four columns whichever of them was edited, so a stale amount in
        // the dataset would go back to the table with an edit of NIMI alone. OLD_ID finds the row
        // by the key it had before the edit.
        u.modifySql = QStringLiteral(
            "UPDATE ROW_T SET NIMI = :NIMI, SUMMA = :SUMMA, KUUP = :KUUP, OLEK = :OLEK WHERE ID = :OLD_ID");
        ds.setUpdateSql(u);
        // The amount is doubled as an exact decimal: 11.00 gives 22.00, with no binary rounding to
        // upset the equality checks.
        ds.onCalcFields = [](DataSet& d) {
            d.setValue(
                QStringLiteral("KAKS"),
                (d.fieldByName(QStringLiteral("SUMMA")).asDecimal() * Decimal::fromInt(2)).toVariant());
        };
        // The counter goes up as a post begins, so a count of zero shows that none was even tried.
        ds.beforePost = [posts](DataSet&) { ++*posts; };
    }

    // The folder is declared before the database and so destroyed after it: the database object
    // goes first, while its folder is still there.
    zq::test::TempFolder folder;
    Database db;
};

TEST_F(ApplyFetched, TheRowsShowTheFetchedColumnsUnchangedAndUnposted) {
    Transaction tr(db);
    tr.start();
    // The select is left empty here because setUp supplies it, together with the update statement.
    QueryDataSet ds(tr, QString());
    int posts = 0;
    setUp(ds, &posts);
    // One row at a time from the cursor: the rest must be read first.
    ds.setFetchBatchSize(1);
    ds.open();
    // Row 2 becomes the current one while ID 3 is still unread in the cursor. The position must be
    // the same after applyFetched has read the rest.
    ds.next();
    // A procedure of the database changes the rows' state, date and amount.
    Query(tr, QStringLiteral("UPDATE ROW_T SET OLEK = 0, KUUP = DATE '2026-03-01', SUMMA = SUMMA + 1, "
                             "NIMI = 'muudetud' WHERE HEAD IN (7, 8)"))
        .execute();
    int changes = 0, records = 0;
    // Connected only after open and next, so the counters hold nothing but the signals sent by
    // applyFetched.
    QObject::connect(&ds, &DataSet::rowChanged, [&changes](int) { ++changes; });
    QObject::connect(&ds, &DataSet::recordChanged, [&records](Field*) { ++records; });
    // Runs in the same transaction as the update, which is not committed, and so sees its values.
    // It returns four rows, but ID 4 has no counterpart in the dataset, hence the result of 3.
    Query q(tr, QStringLiteral("SELECT ID, OLEK, KUUP, SUMMA FROM ROW_T WHERE HEAD IN (7, 8)"));
    q.open();
    EXPECT_EQ(ds.applyFetched(QStringLiteral("ID"), q,
                              {QStringLiteral("OLEK"), QStringLiteral("KUUP"), QStringLiteral("SUMMA")}),
              3);
    EXPECT_EQ(ds.recordCount(), 3);
    // One rowChanged for each written row, but a single recordChanged, since only one of the three
    // is the current record.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(records, 1);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_FALSE(ds.isModified());
    // The amounts are mantissas of scale 2: row 1 had 10, the update added 1, and 1100 stands for
    // 11.00. A null name means NIMI is not checked for that row.
    const struct {
        int id;
        const char* nimi;
        qint64 cents;
    } expected[] = {{1, "Alfa", 1100}, {2, "Beeta", 2100}, {3, nullptr, 3100}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        // Asserted, not just expected: after a failed locate the checks below would read some
        // other row.
        ASSERT_TRUE(ds.locate(QStringLiteral("ID"), e.id));
        EXPECT_EQ(ds.value(QStringLiteral("OLEK")).toInt(), 0);
        EXPECT_EQ(ds.value(QStringLiteral("KUUP")).toDate(), QDate(2026, 3, 1));
        EXPECT_EQ(ds.fieldByName(QStringLiteral("SUMMA")).asDecimal(), Decimal(e.cents, 2));
        // The calculated field follows the new amount.
        EXPECT_EQ(ds.fieldByName(QStringLiteral("KAKS")).asDecimal(), Decimal(e.cents * 2, 2));
        // A column not named keeps what the dataset read (the third row
        // was read from the cursor only after the change).
        if (e.nimi) {
            EXPECT_EQ(ds.value(QStringLiteral("NIMI")).toString(), QLatin1String(e.nimi));
        }
    }
    // Nothing was posted, and a later edit writes the fetched values as
    // the row's own.
    EXPECT_EQ(posts, 0);
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 2));
    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Beeta 2"));
    ds.post();
    EXPECT_EQ(posts, 1);
    // Row 2 held 20 and the update made it 21. Had the dataset kept the old amount, this post of a
    // changed name would have put 20 back.
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT SUMMA FROM ROW_T WHERE ID = 2")).value<Decimal>(),
              Decimal(2100, 2));
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT OLEK FROM ROW_T WHERE ID = 2")).toInt(), 0);
}

TEST_F(ApplyFetched, NoMatchingRowsWritesNothingAndARefusalLeavesTheRows) {
    Transaction tr(db);
    tr.start();
    QueryDataSet ds(tr, QString());
    int posts = 0;
    setUp(ds, &posts);
    ds.open();
    // Returns only ID 4, which the dataset does not hold, so there is a fetched row but nowhere to
    // write it.
    Query none(tr, QStringLiteral("SELECT ID, OLEK FROM ROW_T WHERE HEAD = 8"));
    none.open();
    EXPECT_EQ(ds.applyFetched(QStringLiteral("ID"), none, {QStringLiteral("OLEK")}), 0);
    ds.first();
    EXPECT_EQ(ds.value(QStringLiteral("OLEK")).toInt(), 5);

    // Offers 0 for every ID, so a refused call that had still written something would show as 0 in
    // place of 5.
    Query q(tr, QStringLiteral("SELECT ID, 0 AS OLEK FROM ROW_T"));
    q.open();
    // A column the select lacks, a calculated field, a pending edit.
    EXPECT_THROW(ds.applyFetched(QStringLiteral("ID"), q, {QStringLiteral("SUMMA")}), zq::util::EZQError);
    EXPECT_THROW(ds.applyFetched(QStringLiteral("ID"), q, {QStringLiteral("KAKS")}), zq::util::EZQError);
    ds.edit();
    EXPECT_THROW(ds.applyFetched(QStringLiteral("ID"), q, {QStringLiteral("OLEK")}), zq::util::EZQError);
    // Ends the pending edit, so the check that follows reads the stored row and not an edit
    // buffer.
    ds.cancel();
    EXPECT_EQ(ds.value(QStringLiteral("OLEK")).toInt(), 5);
    EXPECT_EQ(posts, 0);
    // A closed dataset has no rows to write.
    ds.close();
    // The query is open and its column fits, yet the answer is 0 rows and no exception.
    EXPECT_EQ(ds.applyFetched(QStringLiteral("ID"), q, {QStringLiteral("OLEK")}), 0);
}

TEST_F(ApplyFetched, AFilteredDatasetShowsTheRowsTheNewValuesAccept) {
    Transaction tr(db);
    tr.start();
    QueryDataSet ds(tr, QString());
    int posts = 0;
    setUp(ds, &posts);
    // All rows start with OLEK 5, so the filter hides every one of them at first.
    ds.onFilterRecord = [](DataSet& d, bool& accept) {
        accept = d.value(QStringLiteral("OLEK")).toInt() == 0;
    };
    ds.setFiltered(true);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 0);
    Query q(tr, QStringLiteral("SELECT ID, IIF(ID = 2, 5, 0) AS OLEK FROM ROW_T"));
    q.open();
    // Rows hidden by the filter are written too: 1 and 3 get 0, while 2 gets the 5 it already had
    // and still counts. The filter is then applied to the new values, which leaves rows 1 and 3
    // showing.
    EXPECT_EQ(ds.applyFetched(QStringLiteral("ID"), q, {QStringLiteral("OLEK")}), 3);
    EXPECT_EQ(ds.recordCount(), 2);
    ds.setFiltered(false);
    // Row 2 was only hidden, not dropped from the dataset.
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(ApplyFetched, AnExactDecimalKeyFindsItsRow) {
    exec("CREATE TABLE CODE_T (KOOD NUMERIC(10,2) NOT NULL PRIMARY KEY, OLEK INTEGER)");
    exec("INSERT INTO CODE_T VALUES (1.5, 5)");
    exec("INSERT INTO CODE_T VALUES (2.25, 5)");
    Transaction tr(db);
    tr.start();
    QueryDataSet ds(tr, QStringLiteral("SELECT KOOD, OLEK FROM CODE_T ORDER BY KOOD"));
    ds.open();
    // RDB$DATABASE has exactly one row, so this yields one key, 1.50, in the type of the column.
    // It must match as a decimal and leave the row of 2.25 at 5.
    Query q(tr, QStringLiteral("SELECT CAST(1.5 AS NUMERIC(10,2)) AS KOOD, 0 AS OLEK FROM RDB$DATABASE"));
    q.open();
    EXPECT_EQ(ds.applyFetched(QStringLiteral("KOOD"), q, {QStringLiteral("OLEK")}), 1);
    EXPECT_EQ(ds.value(QStringLiteral("OLEK")).toInt(), 0);
    ds.next();
    EXPECT_EQ(ds.value(QStringLiteral("OLEK")).toInt(), 5);
}

TEST_F(ApplyFetched, LookupFieldsFollowAFetchedKey) {
    Transaction tr(db);
    tr.start();
    // Declared before the query dataset, whose lookup field keeps working from it, so it is
    // destroyed after that dataset.
    MemDataSet names;
    names.addField(QStringLiteral("OLEK"), FieldType::Integer);
    names.addField(QStringLiteral("NIMETUS"), FieldType::VarChar, 20);
    names.open();
    for (const auto& [olek, nimetus] : {std::pair{0, "kehtiv"}, std::pair{5, "uus"}}) {
        names.append();
        names.setValue(QStringLiteral("OLEK"), olek);
        names.setValue(QStringLiteral("NIMETUS"), QLatin1String(nimetus));
        names.post();
    }
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, OLEK FROM ROW_T WHERE HEAD = 7 ORDER BY ID"));
    Field& lookup = ds.addField(QStringLiteral("OLEKU_NIMI"), FieldType::VarChar, 20, FieldKind::Lookup);
    // The two datasets are joined on OLEK, and NIMETUS is the text shown: 5 reads as "uus", 0 as
    // "kehtiv".
    lookup.setLookup(&names, QStringLiteral("OLEK"), QStringLiteral("OLEK"), QStringLiteral("NIMETUS"));
    ds.open();
    EXPECT_EQ(ds.value(QStringLiteral("OLEKU_NIMI")).toString(), QStringLiteral("uus"));
    // Only ID 1 is fetched, so the second row must keep its old lookup text.
    Query q(tr, QStringLiteral("SELECT ID, 0 AS OLEK FROM ROW_T WHERE ID = 1"));
    q.open();
    EXPECT_EQ(ds.applyFetched(QStringLiteral("ID"), q, {QStringLiteral("OLEK")}), 1);
    EXPECT_EQ(ds.value(QStringLiteral("OLEKU_NIMI")).toString(), QStringLiteral("kehtiv"));
    ds.next();
    EXPECT_EQ(ds.value(QStringLiteral("OLEKU_NIMI")).toString(), QStringLiteral("uus"));
}

} // namespace
