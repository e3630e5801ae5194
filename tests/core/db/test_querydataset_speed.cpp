// The query dataset's one-statement writes: insert and modify statements
// that return what the database sets in the row, posted without a savepoint
// and without reading the row again, against a real embedded database.

#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::db;
using zq::Decimal;
using zq::util::EZQError;

namespace {

// A trigger fills the key and an upper-case copy of the name, so after a post the dataset can hold
// those values only if it took them from the statement's RETURNING list. The fixture sets up
// statements of that kind, and the tests post through them in one open transaction, counting rows
// in that same transaction. One test follows writes that succeed, the other a broken CHECK and a
// row that has disappeared.
class QueryDataSetReturnedRow : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE ROWS_T (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(40) NOT NULL, "
             "SUMMA NUMERIC(18,2) CHECK (SUMMA >= 0), SUUR_NIMI VARCHAR(40))");
        exec("CREATE GENERATOR ROWS_T_GEN");
        // Runs on updates too, so a changed name must bring a new SUUR_NIMI back; a key is drawn
        // only when none was given.
        exec("CREATE TRIGGER ROWS_T_BIU FOR ROWS_T BEFORE INSERT OR UPDATE AS BEGIN "
             "IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(ROWS_T_GEN, 1); NEW.SUUR_NIMI = UPPER(NEW.NIMI); END");
        // The high ID keeps clear of the generator, whose first value is 1.
        exec("INSERT INTO ROWS_T (ID, NIMI, SUMMA) VALUES (1000, 'Alfa', 10)");
    }
    void exec(const char* sql) { zq::test::execCommitted(db, sql); }
    void setUp(QueryDataSet& ds) {
        ds.setSql(QStringLiteral("SELECT ID, NIMI, SUMMA, SUUR_NIMI FROM ROWS_T ORDER BY ID"));
        UpdateSql u;
        // A refresh that would fail: it must not run after a write.
        u.refreshSql = QStringLiteral("SELECT 1 / (ID - ID) AS SUUR_NIMI FROM ROWS_T WHERE ID = :ID");
        // The returned columns carry the names of the dataset's fields they fill; ID is among them
        // because the trigger may have set it.
        u.insertSql = QStringLiteral(
            "INSERT INTO ROWS_T (ID, NIMI, SUMMA) VALUES (:ID, :NIMI, :SUMMA) RETURNING ID, SUUR_NIMI");
        // The row is found by the key it had before the edit.
        u.modifySql = QStringLiteral(
            "UPDATE ROWS_T SET NIMI = :NIMI, SUMMA = :SUMMA WHERE ID = :OLD_ID RETURNING SUUR_NIMI");
        u.deleteSql = QStringLiteral("DELETE FROM ROWS_T WHERE ID = :OLD_ID");
        u.writesReturnRow = true;
        ds.setUpdateSql(u);
    }
    int count(Transaction& tr) {
        return selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM ROWS_T")).toInt();
    }

    zq::test::TempFolder folder;
    Database db;
};

TEST_F(QueryDataSetReturnedRow, WritesTakeBackWhatTheDatabaseSetWithoutAReRead) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUp(ds);
    ds.open();
    // The column is NOT NULL, but here it is left empty for the trigger to fill, so the dataset
    // must not demand a value before the insert is sent.
    ds.fieldByName(QStringLiteral("ID")).setRequired(false);
    ds.append();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("beeta"));
    ds.setValue(QStringLiteral("SUMMA"), Decimal(125, 2).toVariant());
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("SUUR_NIMI")).toString(), QStringLiteral("BEETA"));
    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("gamma"));
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("SUUR_NIMI")).toString(), QStringLiteral("GAMMA"));
    // The row of the fixture and the one inserted; the edit changed that row and added none.
    EXPECT_EQ(count(tr), 2);
}

TEST_F(QueryDataSetReturnedRow, AFailedWriteLeavesNothingAndKeepsTheTypedValues) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUp(ds);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("ID"), 7);
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("vale"));
    // Breaks the CHECK on SUMMA, so the database itself refuses the insert.
    ds.setValue(QStringLiteral("SUMMA"), Decimal(-1, 0).toVariant());
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_TRUE(ds.value(QStringLiteral("SUUR_NIMI")).isNull());
    // Only the fixture's row: the failed statement undid its own work, and the transaction stays
    // usable for the second try.
    EXPECT_EQ(count(tr), 1);
    // Only the wrong value is typed again; ID 7 and the name are still in the row being inserted.
    ds.setValue(QStringLiteral("SUMMA"), Decimal(1, 0).toVariant());
    ds.post();
    EXPECT_EQ(count(tr), 2);

    // A row that another writer removed: the change is refused, not lost.
    Query(tr, QStringLiteral("DELETE FROM ROWS_T WHERE ID = 1000")).execute();
    ds.first();
    // The dataset still holds its fetched copy of the row deleted underneath it.
    ASSERT_EQ(ds.value(QStringLiteral("ID")).toInt(), 1000);
    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("kadunud"));
    // An UPDATE that matches no row is no error to the database; the dataset has to notice that
    // nothing was changed and raise one.
    EXPECT_THROW(ds.post(), EZQError);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.cancel();
}

} // namespace
