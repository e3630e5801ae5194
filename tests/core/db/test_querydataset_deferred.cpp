// The query dataset's deferred columns (DeferredColumns), against a real
// embedded database: rows fetched without them read them in when asked, the
// current row by its own statement a few times and any walk, search or
// later row by one statement for every row; an edit writes the stored
// values back; a value written before the read is kept.

#include "core/db/database.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::db;
using zq::Decimal;

namespace {

// Sixty rows are read through a dataset whose main query leaves KOGUS and MARKUS out, and two
// database sequences count how often the dataset goes back for them. The fixture fills the table
// and attaches the one-row and the all-rows statement; the tests then move, search or edit and
// compare both the values and the counts. Sequence steps are not part of a transaction, so
// counter() sees them from a transaction of its own, while stored() sees only what a test has
// committed.
constexpr int kRows = 60;

class QueryDataSetDeferred : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE ROW_T (ID INTEGER NOT NULL PRIMARY KEY, GRP INTEGER, NIMI VARCHAR(20), "
             "KOGUS NUMERIC(18,3), MARKUS VARCHAR(40))");
        // Each statement that reads one row's deferred columns counts itself.
        exec("CREATE SEQUENCE ROW_READS");
        exec("CREATE SEQUENCE ALL_READS");
        Transaction tr(db);
        Query ins(tr, QStringLiteral("INSERT INTO ROW_T (ID, GRP, NIMI, KOGUS, MARKUS) "
                                     "VALUES (:ID, :GRP, :NIMI, :KOGUS, :MARKUS)"));
        // IDs run from 1 without gaps, so the row at index n of the ordered dataset has ID n + 1;
        // the tests rely on this.
        for (int i = 1; i <= kRows; ++i) {
            ins.setParam(QStringLiteral("ID"), i);
            ins.setParam(QStringLiteral("GRP"), 1);
            ins.setParam(QStringLiteral("NIMI"), QStringLiteral("rida %1").arg(i));
            // An unscaled number and its scale: row 5 gets 6250 with scale 3, that is 6.250.
            // kogusOf() repeats the formula and must change with it.
            ins.setParam(QStringLiteral("KOGUS"), Decimal(i * 1250, 3).toVariant());
            // Every third row holds null, so a stored null is tested beside the texts; row 6 is
            // the one the edit test uses.
            ins.setParam(QStringLiteral("MARKUS"),
                         i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("märkus %1").arg(i)));
            ins.execute();
        }
        // Outside the group the dataset selects: a statement that ignored GRP would bring a 61st
        // row. It is written in tr, so the commit below stores it together with the others.
        exec("INSERT INTO ROW_T (ID, GRP, NIMI) VALUES (1000, 2, 'teine')", tr);
        tr.commit();
    }
    void exec(const char* sql) { zq::test::execCommitted(db, sql); }
    static void exec(const char* sql, Transaction& tr) { Query(tr, QString::fromUtf8(sql)).execute(); }
    void setUp(QueryDataSet& ds, bool writable = false) {
        ds.setSql(QStringLiteral("SELECT ID, GRP, NIMI FROM ROW_T WHERE GRP = :GRP ORDER BY ID"));
        ds.setParam(QStringLiteral("GRP"), 1);
        // Smaller than the table, so most rows are still unfetched when the statement for every
        // row runs.
        ds.setFetchBatchSize(10);
        DeferredColumns d;
        d.keyField = QStringLiteral("ID");
        // GEN_ID stands in the WHERE clause, so finding the row by its key steps the sequence
        // once, and the result, being above zero, lets the row through.
        d.rowSql =
            QStringLiteral("SELECT KOGUS, MARKUS FROM ROW_T WHERE ID = :ID AND GEN_ID(ROW_READS, 1) > 0");
        // The sequence is stepped in a subquery that does not depend on the row, so it counts
        // statements and not the 60 rows. ID is selected to match the values to their rows, and
        // GRP takes the dataset's own parameter.
        d.allSql = QStringLiteral("SELECT ID, KOGUS, MARKUS FROM ROW_T WHERE GRP = :GRP AND "
                                  "(SELECT GEN_ID(ALL_READS, 1) FROM RDB$DATABASE) > 0");
        ds.setDeferredColumns(d);
        if (writable) {
            UpdateSql u;
            // Both deferred columns are written whichever field was edited, so values not read
            // before the post would overwrite the stored ones with null.
            u.modifySql = QStringLiteral(
                "UPDATE ROW_T SET NIMI = :NIMI, KOGUS = :KOGUS, MARKUS = :MARKUS WHERE ID = :OLD_ID");
            ds.setUpdateSql(u);
        }
    }
    static Decimal kogusOf(int id) { return Decimal(id * 1250, 3); }
    static QVariant markusOf(int id) {
        return id % 3 == 0 ? QVariant() : QVariant(QStringLiteral("märkus %1").arg(id));
    }
    qint64 counter(const char* sequence) {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        // A step of 0 returns the current value without changing the count.
        return selectValue(
                   tr, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(sequence)))
            .toLongLong();
    }
    QVariant stored(int id, const char* column) {
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        return selectValue(
            tr, QStringLiteral("SELECT %1 FROM ROW_T WHERE ID = %2").arg(QLatin1String(column)).arg(id));
    }
    static void expectRow(const QueryDataSet& ds, int id) {
        EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), id);
        EXPECT_EQ(ds.value(QStringLiteral("KOGUS")).value<Decimal>(), kogusOf(id)) << id;
        EXPECT_EQ(ds.value(QStringLiteral("MARKUS")), markusOf(id)) << id;
    }

    // Declared before db so that it is destroyed after it: the database closes while its folder
    // still exists.
    zq::test::TempFolder folder;
    Database db;
};

TEST_F(QueryDataSetDeferred, TheCurrentRowReadsItsOwnAFewTimesThenEveryRowIsReadAtOnce) {
    Transaction tr(db, TransactionOptions::readCommittedReadOnly());
    QueryDataSet ds(tr, QString());
    setUp(ds);
    ds.open();
    // The deferred columns are fields of their own types, unread until asked.
    const Field& kogus = ds.fieldByName(QStringLiteral("KOGUS"));
    EXPECT_EQ(kogus.dataType(), FieldType::Numeric);
    // Opening the dataset and looking up the field's type must cost no read.
    EXPECT_EQ(counter("ROW_READS") + counter("ALL_READS"), 0);
    // Eight is the number of rows that may be read singly; the loop ends on row 9, whose values
    // bring the first read of every row.
    for (int id = 1; id <= 8; ++id) {
        expectRow(ds, id);
        // A second read of the same row asks the database nothing.
        expectRow(ds, id);
        ds.next();
    }
    EXPECT_EQ(counter("ROW_READS"), 8);
    EXPECT_EQ(counter("ALL_READS"), 0);
    // Past the few, the rest come with one read, those not fetched yet too.
    while (!ds.eof()) {
        expectRow(ds, ds.value(QStringLiteral("ID")).toInt());
        ds.next();
    }
    // Rows 9 to 60 took one statement in all, and the row of group 2 did not come in with it.
    EXPECT_EQ(ds.recordCount(), kRows);
    EXPECT_EQ(counter("ROW_READS"), 8);
    EXPECT_EQ(counter("ALL_READS"), 1);
}

TEST_F(QueryDataSetDeferred, AWalkASearchAndAnotherRowsValueReadEveryRowAtOnce) {
    struct ReadCase {
        const char* name;
        std::function<void(QueryDataSet&)> read;
    };
    const ReadCase cases[] = {
        {"another row's value",
         [](QueryDataSet& ds) {
             // Row indexes start at 0, so index 4 is ID 5 with 6.250. The current row is still the
             // first, which makes this another row's value.
             EXPECT_EQ(ds.rowValue(4, ds.fieldByName(QStringLiteral("KOGUS"))).value<Decimal>(), kogusOf(5));
         }},
        {"a search on a deferred column",
         [](QueryDataSet& ds) {
             // 41 is not a multiple of 3, so its text is not null, and it lies well past the first
             // batch of 10: the search has to reach rows not fetched at open.
             ASSERT_TRUE(ds.locate(QStringLiteral("MARKUS"), QStringLiteral("märkus 41")));
             EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 41);
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts outlive the previous case's transaction, so both are set back before the next
        // dataset opens.
        exec("ALTER SEQUENCE ALL_READS RESTART WITH 0");
        exec("ALTER SEQUENCE ROW_READS RESTART WITH 0");
        Transaction tr(db, TransactionOptions::readCommittedReadOnly());
        QueryDataSet ds(tr, QString());
        setUp(ds);
        ds.open();
        c.read(ds);
        ds.first();
        for (int row = 0; row < kRows; ++row) {
            const Field& markus = ds.fieldByName(QStringLiteral("MARKUS"));
            EXPECT_EQ(ds.rowValue(row, markus), markusOf(row + 1)) << row;
            // Asks for further rows as the index advances, because the current row stays on the
            // first and does not pull them in.
            ds.fetchMore(1);
        }
        EXPECT_EQ(counter("ROW_READS"), 0);
        EXPECT_EQ(counter("ALL_READS"), 1);
    }
}

TEST_F(QueryDataSetDeferred, AnEditBeginsFromTheStoredValuesAndACancelKeepsThem) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUp(ds, true);
    ds.open();
    // Moves from ID 1 to ID 5, whose MARKUS is a text; the next row, 6, has a null one.
    ds.moveBy(4);
    // The modify writes every column: the deferred ones go back as stored.
    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("uus nimi"));
    ds.post();
    ds.next();
    ds.edit();
    ds.setValue(QStringLiteral("MARKUS"), QStringLiteral("muudetud"));
    ds.cancel();
    // Null again, as stored: the cancel drops the typed text but not the values read for the edit.
    EXPECT_EQ(ds.value(QStringLiteral("MARKUS")), markusOf(6));
    ds.edit();
    ds.setValue(QStringLiteral("KOGUS"), Decimal(7, 0).toVariant());
    ds.post();
    // stored() reads in another transaction and would still find the old values without this
    // commit.
    tr.commit();
    EXPECT_EQ(stored(5, "NIMI").toString(), QStringLiteral("uus nimi"));
    EXPECT_EQ(stored(5, "KOGUS").value<Decimal>(), kogusOf(5));
    EXPECT_EQ(stored(5, "MARKUS"), markusOf(5));
    EXPECT_EQ(stored(6, "KOGUS").value<Decimal>(), Decimal(7, 0));
    // Still null, so the text cancelled earlier did not slip into the second edit's statement.
    EXPECT_EQ(stored(6, "MARKUS"), markusOf(6));
}

TEST_F(QueryDataSetDeferred, ARowGoneFromTheDatabaseReadsNullAndAReopenReadsAgain) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUp(ds);
    ds.open();
    // Another user deletes the first row after it was fetched.
    exec("DELETE FROM ROW_T WHERE ID = 1");
    // Row 1 was stored with 1.250, so a null shows that the read took place after the delete and
    // found no row.
    EXPECT_TRUE(ds.value(QStringLiteral("KOGUS")).isNull());
    // It was read once: a row put back under the same key is not read again.
    exec("INSERT INTO ROW_T (ID, GRP, NIMI, MARKUS) VALUES (1, 1, 'tagasi', 'tagasi')");
    // The read for KOGUS settled MARKUS as well, so the new text stays unseen until the dataset is
    // reopened.
    EXPECT_TRUE(ds.value(QStringLiteral("MARKUS")).isNull());
    ds.close();
    ds.open();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("MARKUS")).toString(), QStringLiteral("tagasi"));
}

} // namespace
