// The query dataset against real embedded Firebird databases.

#include "core/db/database.h"
#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zq::util;

using namespace zq::db;
using zq::Decimal;

namespace {

// Fixture for the query dataset tests. Before each test SetUp builds a new embedded database
// holding three partners, so changes made by one test do not reach another. A test usually opens a
// dataset on its own Transaction, edits through it, and then compares what the dataset shows with
// what a direct select finds. A select in the same transaction sees the uncommitted writes as
// well; count() looks from outside and sees just what was committed. Expected values throughout
// rest on the rows and the trigger set up here.
class QueryDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE PARTNER (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(40) NOT NULL, "
             "SALDO NUMERIC(18,2) DEFAULT 0 CHECK (SALDO >= 0), MUUDETUD INTEGER DEFAULT 0, "
             "SUUR_NIMI VARCHAR(40))");
        exec("CREATE GENERATOR PART_ID_GEN");
        // Both columns are computed in the server, so a client sees them only by reading the row
        // back. MUUDETUD counts the writes of a row: an insert that leaves it out starts from the
        // default 0 and stores 1, the next update stores 2. The three rows inserted below
        // therefore start at 1.
        exec("CREATE TRIGGER PARTNER_BIU FOR PARTNER BEFORE INSERT OR UPDATE AS BEGIN "
             "NEW.SUUR_NIMI = UPPER(NEW.NIMI); NEW.MUUDETUD = COALESCE(NEW.MUUDETUD, 0) + 1; END");
        exec("INSERT INTO PARTNER (ID, NIMI, SALDO) VALUES (1, 'Alfa', 10)");
        exec("INSERT INTO PARTNER (ID, NIMI, SALDO) VALUES (2, 'Beeta', 20)");
        exec("INSERT INTO PARTNER (ID, NIMI, SALDO) VALUES (3, 'Gamma', 30)");
        // The first key drawn with step 1 is 101, well clear of the keys 1 to 3 used above.
        exec("SET GENERATOR PART_ID_GEN TO 100");
    }

    void exec(const char* sql) { zq::test::execCommitted(db, sql); }

    // Runs in a new transaction of its own, so uncommitted work of a test's transaction is not
    // counted. The condition is pasted into the SQL text as it stands, hence the default that
    // holds for every row.
    int count(const char* where = "1=1") {
        Transaction tr(db);
        return selectValue(tr,
                           QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE ") + QString::fromUtf8(where))
            .toInt();
    }

    // The partner register as a data module would set it up.
    void setUpPartners(QueryDataSet& ds) {
        ds.setSql(QStringLiteral("SELECT ID, NIMI, SALDO, MUUDETUD, SUUR_NIMI FROM PARTNER ORDER BY ID"));
        // The order is refresh, insert, modify, delete. The insert returns just MUUDETUD, while
        // SUUR_NIMI comes back through the refresh statement, so a test can tell the two ways
        // apart; the modify returns nothing and relies on the refresh for both. The modify and the
        // delete find the row by :OLD_ID, the key as it was before the edit, because the edit may
        // change ID itself.
        ds.setUpdateSql({
            QStringLiteral("SELECT MUUDETUD, SUUR_NIMI FROM PARTNER WHERE ID = :ID"),
            QStringLiteral(
                "INSERT INTO PARTNER (ID, NIMI, SALDO) VALUES (:ID, :NIMI, :SALDO) RETURNING MUUDETUD"),
            QStringLiteral("UPDATE PARTNER SET ID = :ID, NIMI = :NIMI, SALDO = :SALDO WHERE ID = :OLD_ID"),
            QStringLiteral("DELETE FROM PARTNER WHERE ID = :OLD_ID"),
        });
    }

    // Declared before db because members are destroyed in reverse order: the database object goes
    // first, then the folder it was created in.
    zq::test::TempFolder folder;
    Database db;
};

// Fields defined by hand and fields made from the select's columns must merge into one list. A
// column whose name is already taken by a defined field fills in that field instead of adding a
// second one.
TEST_F(QueryDataSetTest, FieldsComeFromTheSelect) {
    Transaction tr(db);
    QueryDataSet ds;
    ds.setTransaction(&tr);
    setUpPartners(ds);
    // A field defined beforehand keeps its settings and its place.
    ds.addField(QStringLiteral("SALDO"), FieldType::Numeric).setDisplayLabel(QStringLiteral("Saldo"));
    // Calculated, so it has no column in the select; its value comes from onCalcFields.
    ds.addField(QStringLiteral("KOOD"), FieldType::VarChar, 10, FieldKind::Calculated);
    ds.onCalcFields = [](DataSet& d) {
        d.setValue(QStringLiteral("KOOD"), QStringLiteral("P%1").arg(d.value(QStringLiteral("ID")).toInt()));
    };
    ds.open();
    EXPECT_TRUE(tr.isActive()) << "the dataset starts its transaction";
    // Five columns in the select plus the calculated KOOD make six; SALDO is counted once although
    // it was defined beforehand as well.
    ASSERT_EQ(ds.fieldCount(), 6);
    EXPECT_EQ(ds.field(0)->fieldName(), QStringLiteral("SALDO"));
    EXPECT_EQ(ds.field(0)->displayLabel(), QStringLiteral("Saldo"));
    // The scale was not given to addField; it comes from the column, NUMERIC(18,2).
    EXPECT_EQ(ds.field(0)->scale(), 2);
    EXPECT_EQ(ds.field(1)->fieldName(), QStringLiteral("KOOD"));
    const Field& id = ds.fieldByName(QStringLiteral("ID"));
    EXPECT_TRUE(id.isDynamic());
    EXPECT_TRUE(id.isRequired()) << "NOT NULL column";
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("SUUR_NIMI")).isRequired());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NIMI")).size(), 40);
    // Decimal takes the mantissa and the scale: 1000 with scale 2 is 10.00, the balance of the
    // first partner.
    EXPECT_EQ(ds.value(QStringLiteral("SALDO")).value<Decimal>(), Decimal(1000, 2));
    // The row index starts at 0, so row 2 is the partner with ID 3. The cursor still stands on the
    // first row, which shows that the field is calculated for the row asked for, not for the
    // current one.
    EXPECT_EQ(ds.rowDisplayText(2, ds.fieldByName(QStringLiteral("KOOD"))), QStringLiteral("P3"));
    // The address is compared, not the name: code that holds a pointer to a field must be able to
    // go on using it after a close and an open.
    Field* before = &ds.fieldByName(QStringLiteral("NIMI"));
    ds.close();
    ds.open();
    EXPECT_EQ(&ds.fieldByName(QStringLiteral("NIMI")), before) << "fields survive a reopen";
}

// Opened without reading, for a master row known to have no rows yet: the
// same fields, settings and events as an open that found nothing, ready to
// take rows; opened again it reads what was written.
TEST_F(QueryDataSetTest, OpenEmptyIsAnOpenThatFoundNothing) {
    Transaction tr(db);
    struct Seen {
        QStringList fields;
        int opened = 0;
    };
    // Flattens the name and settings of each field into one string, so that the two ways of
    // opening can be compared as whole lists.
    auto describe = [](QueryDataSet& ds, Seen& seen) {
        seen.fields.clear();
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field& f = *ds.field(i);
            seen.fields << QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(f.fieldName())
                               .arg(int(f.dataType()))
                               .arg(f.size())
                               .arg(f.isRequired())
                               .arg(f.isUpdatable());
        }
    };
    Seen eager, lazy;
    // The first pass opens by reading, the second without. Both use the same transaction, so the
    // row posted in the first pass is still there in the second.
    for (Seen* seen : {&eager, &lazy}) {
        QueryDataSet ds(tr, QString());
        setUpPartners(ds);
        ds.setSql(QStringLiteral("SELECT ID, NIMI, SALDO, MUUDETUD, SUUR_NIMI FROM PARTNER WHERE ID > :MIN "
                                 "ORDER BY ID"));
        // No partner has an ID above 1000, so the reading open finds nothing either.
        ds.setParam(QStringLiteral("MIN"), 1000);
        ds.afterOpen = [seen](DataSet&) { ++seen->opened; };
        if (seen == &eager)
            ds.open();
        else
            ds.openEmpty();
        EXPECT_TRUE(ds.isActive());
        EXPECT_TRUE(ds.isEmpty());
        EXPECT_TRUE(ds.eof());
        EXPECT_EQ(ds.recordCount(), 0);
        EXPECT_FALSE(ds.canFetchMore());
        describe(ds, *seen);
        ds.append();
        // Both keys lie above MIN, so the new rows fall within the select when it is opened again.
        ds.setValue(QStringLiteral("ID"), seen == &eager ? 2001 : 2002);
        ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Uus"));
        ds.post();
        EXPECT_EQ(ds.value(QStringLiteral("MUUDETUD")).toInt(), 1) << "RETURNING";
        ds.openEmpty();
        EXPECT_EQ(ds.recordCount(), 1) << "an open dataset stays as it is";
        ds.close();
        ds.open();
        // The first pass reads back its own row 2001; the second finds 2001 and 2002.
        EXPECT_EQ(ds.recordCount(), seen == &eager ? 1 : 2);
        // One event from the first opening and one from the reopen. The openEmpty on the dataset
        // that was already open raised none.
        EXPECT_EQ(seen->opened, 2);
    }
    EXPECT_EQ(lazy.fields, eager.fields);
    // Two empty lists would be equal too; this makes sure that there was something to compare.
    EXPECT_FALSE(eager.fields.isEmpty());
}

TEST_F(QueryDataSetTest, InsertWithGeneratorReturningAndRefresh) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUpPartners(ds);
    // With OnNewRecord the key is drawn as soon as the row is appended: the generator stands at
    // 100 and the step is 1, which gives 101.
    ds.setGeneratorField(
        {QStringLiteral("ID"), QStringLiteral("PART_ID_GEN"), 1, GeneratorApply::OnNewRecord});
    ds.open();
    ds.append();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 101);
    EXPECT_FALSE(ds.isModified()) << "a generated key is not a change of the user";
    ds.setValue(QStringLiteral("NIMI"), QString::fromUtf8("Õnne"));
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("MUUDETUD")).toInt(), 1) << "RETURNING";
    EXPECT_EQ(ds.value(QStringLiteral("SUUR_NIMI")).toString(), QString::fromUtf8("ÕNNE"))
        << "refresh statement";
    // The column default of 0 applies when an insert leaves the column out, but this insert names
    // SALDO and passes NULL. The CHECK lets it through, because a comparison with NULL is not
    // false.
    EXPECT_EQ(ds.value(QStringLiteral("SALDO")).isNull(), true) << "an explicit NULL was inserted";

    // With OnPost the key stays empty while the user edits and is drawn during post, so it is 102,
    // the next one after 101.
    ds.setGeneratorField({QStringLiteral("ID"), QStringLiteral("PART_ID_GEN"), 1, GeneratorApply::OnPost});
    ds.append();
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("ID")).isNull());
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("x"));
    ds.post();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 102);

    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("y"));
    ds.post();
    // The insert stored 1 and this update 2. The modify statement has no RETURNING, so the value
    // was read by the refresh statement.
    EXPECT_EQ(ds.value(QStringLiteral("MUUDETUD")).toInt(), 2);
    EXPECT_EQ(ds.value(QStringLiteral("SUUR_NIMI")).toString(), QStringLiteral("Y"));
    tr.commit();
    EXPECT_FALSE(ds.isActive()) << "the dataset ends with its transaction";
    // Counted from another transaction, which proves that rows 101 and 102 were really committed.
    EXPECT_EQ(count("ID > 100"), 2);
}

// A post that fails at any step must leave the dataset in its edit state with the typed values,
// and the transaction as it was before the post. The steps below fail first in the write itself,
// then in the refresh that follows it, and last on a duplicate key.
TEST_F(QueryDataSetTest, FailedPostKeepsTheEditAndWritesNothing) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUpPartners(ds);
    ds.open();
    // A CHECK constraint refuses the row.
    ds.edit();
    // A mantissa of -100 with scale 2 is -1.00, which breaks CHECK (SALDO >= 0).
    ds.setValue(QStringLiteral("SALDO"), Decimal(-100, 2).toVariant());
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Muudetud"));
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Muudetud"));
    ds.setValue(QStringLiteral("SALDO"), Decimal(500, 2).toVariant());
    ds.post();
    EXPECT_EQ(ds.state(), DataSetState::Browse);

    // The insert itself succeeds but the refresh after it fails: the inserted
    // row must not stay behind in the transaction.
    UpdateSql u = ds.updateSql();
    // ID - ID is 0 for any row, so the statement is valid SQL and fails with a division by zero
    // when it runs, that is, after the insert has already gone through.
    u.refreshSql = QStringLiteral("SELECT 1 / (ID - ID) AS MUUDETUD FROM PARTNER WHERE ID = :ID");
    ds.setUpdateSql(u);
    ds.append();
    ds.setValue(QStringLiteral("ID"), 50);
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Pooleli"));
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    // The insert had brought back MUUDETUD = 1 through RETURNING; keeping it would show a value of
    // a row that no longer exists.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("MUUDETUD")).isNull()) << "RETURNING values are undone";
    // Read in the same transaction, where an insert left behind would be visible even though
    // nothing is committed.
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE ID = 50")).toInt(), 0);

    // The post-error handler may repair and retry.
    int calls = 0;
    // Clearing the refresh statement removes the cause of the failure, so the retry inserts the
    // same pending row without it. The event passes the base class, hence the casts. A handler
    // that answered Retry without repairing anything would meet the same error again.
    ds.onPostError = [&](DataSet& d, const EZQError&, DataAction& action) {
        ++calls;
        UpdateSql fixed = static_cast<QueryDataSet&>(d).updateSql();
        fixed.refreshSql.clear();
        static_cast<QueryDataSet&>(d).setUpdateSql(fixed);
        action = DataAction::Retry;
    };
    ds.post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE ID = 50")).toInt(), 1);

    // A duplicate key, answered with Abort: silent, still inserting.
    ds.onPostError = [](DataSet&, const EZQError& e, DataAction& action) {
        // The handler receives the general error type, and the test for a unique violation belongs
        // to DbError. An error of another kind gives a null pointer here and is answered with
        // Fail.
        const auto* dbe = dynamic_cast<const DbError*>(&e);
        action = dbe && dbe->isUniqueViolation() ? DataAction::Abort : DataAction::Fail;
    };
    ds.append();
    ds.setValue(QStringLiteral("ID"), 1);
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Topelt"));
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.cancel();
}

// Two users hold the same rows. First both change row 1 while neither has committed, then a row
// disappears that the second user still has in memory. In both cases the second user gets an error
// and keeps the edit.
TEST_F(QueryDataSetTest, UpdateConflictAndVanishedRows) {
    // No wait matters here: both transactions run in one thread, so a post that waited for the
    // other transaction to end would hang the test.
    Transaction t1(db, TransactionOptions::readCommittedNoWait());
    Transaction t2(db, TransactionOptions::readCommittedNoWait());
    QueryDataSet a(t1, QString());
    QueryDataSet b(t2, QString());
    setUpPartners(a);
    setUpPartners(b);
    a.open();
    b.open();
    a.edit();
    a.setValue(QStringLiteral("NIMI"), QStringLiteral("A muutis"));
    a.post();
    b.edit();
    b.setValue(QStringLiteral("NIMI"), QStringLiteral("B muutis"));
    try {
        b.post();
        FAIL() << "expected a conflict";
    } catch (const DbError& e) {
        // Either kind of conflict is accepted, since the point is that the post is refused and not
        // which of the two is reported.
        EXPECT_TRUE(e.isUpdateConflict() || e.isLockConflict()) << e.detail().toStdString();
    }
    EXPECT_EQ(b.state(), DataSetState::Edit);
    EXPECT_EQ(b.value(QStringLiteral("NIMI")).toString(), QStringLiteral("B muutis"));
    b.cancel();
    t1.commit();

    // Deleted by someone else meanwhile: the change is not lost silently.
    exec("DELETE FROM PARTNER WHERE ID = 2");
    // The rows were fetched before the delete, so b can still move to partner 2 and edit it. An
    // UPDATE that matches no row is not an error to Firebird; the user has to be told all the
    // same.
    b.next();
    b.edit();
    b.setValue(QStringLiteral("NIMI"), QStringLiteral("kadunud"));
    EXPECT_THROW(b.post(), EZQError);
    EXPECT_EQ(b.state(), DataSetState::Edit);
    b.cancel();
    EXPECT_THROW(b.deleteRecord(), EZQError);
    // The refused delete must not drop the row from the dataset, so all three are still held.
    EXPECT_EQ(b.fetchedCount(), 3);
}

TEST_F(QueryDataSetTest, DeleteAndReadOnlyWithoutUpdateObject) {
    Transaction tr(db);
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI FROM PARTNER ORDER BY ID"));
    ds.open();
    // Without update statements the dataset is read only, and edit and delete are refused at once.
    EXPECT_FALSE(ds.canModify());
    EXPECT_THROW(ds.edit(), EZQError);
    EXPECT_THROW(ds.deleteRecord(), EZQError);
    ds.close();
    setUpPartners(ds);
    ds.open();
    ds.next();
    ds.deleteRecord();
    // After deleting row 2 the cursor stands on the row that followed it.
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 3);
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM PARTNER")).toInt(), 2);
    // Only some statements: the others are refused at the action.
    ds.setUpdateSql({QString(), QString(),
                     QStringLiteral("UPDATE PARTNER SET NIMI = :NIMI WHERE ID = :OLD_ID"), QString()});
    // The append itself is let through; the missing insert statement is noticed at post. A delete
    // has no such later step and is refused when called.
    ds.append();
    ds.setValue(QStringLiteral("ID"), 9);
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("x"));
    EXPECT_THROW(ds.post(), EZQError);
    ds.cancel();
    EXPECT_THROW(ds.deleteRecord(), EZQError);
}

TEST_F(QueryDataSetTest, TransactionEndsCloseButRetainingKeepsOpen) {
    Transaction tr(db);
    QueryDataSet ds(tr, QString());
    setUpPartners(ds);
    // One row per batch leaves rows unread at the retaining commit, so last() below has to go on
    // fetching from the cursor opened before it.
    ds.setFetchBatchSize(1);
    int closes = 0;
    ds.afterClose = [&](DataSet&) { ++closes; };
    ds.open();
    tr.commitRetaining();
    EXPECT_TRUE(ds.isActive());
    ds.last();
    EXPECT_EQ(ds.recNo(), 3) << "the cursor survives a retaining commit";
    tr.rollback();
    EXPECT_FALSE(ds.isActive());
    // One close, from the rollback; the retaining commit raised no event.
    EXPECT_EQ(closes, 1);
    ds.open(); // starts the transaction again
    EXPECT_TRUE(tr.isActive());
    EXPECT_EQ(ds.recordCount(), 3);
}

// A dataset and a statement outliving their transaction object, as a
// closing window's: the one open on it closes, and both let go of it, so
// that a later open is refused with a message instead of reading freed
// memory; given another transaction they read again.
TEST_F(QueryDataSetTest, ADataSetOutlivingItsTransactionRefusesToOpen) {
    // Returns the message of the error, or a null string when nothing was thrown, so a call that
    // wrongly succeeds fails the comparison as well.
    const auto refused = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const EZQError& e) {
            return e.message();
        }
        return QString();
    };
    for (const bool openWhenGone : {true, false}) {
        SCOPED_TRACE(openWhenGone ? "open when it goes" : "closed when it goes");
        QueryDataSet ds;
        std::unique_ptr<Query> q;
        {
            // The inner block ends the life of the transaction while ds and q, declared outside
            // it, live on. In the first pass q is open at that moment, in the second it is just
            // prepared.
            Transaction tr(db);
            ds.setTransaction(&tr);
            setUpPartners(ds);
            q = std::make_unique<Query>(tr, QStringLiteral("SELECT COUNT(*) FROM PARTNER"));
            if (openWhenGone) {
                q->open();
            } else {
                ds.close();
                q->prepare();
            }
        }
        EXPECT_FALSE(ds.isActive());
        EXPECT_EQ(ds.transaction(), nullptr);
        EXPECT_EQ(refused([&] { ds.open(); }), QStringLiteral("Andmestiku tehing on suletud"));
        EXPECT_EQ(refused([&] { q->open(); }), QStringLiteral("Päringu tehing on suletud"));

        // The SQL set earlier is still in place, so a new transaction is all that either of them
        // needs to read again.
        Transaction other(db);
        ds.setTransaction(&other);
        ds.open();
        EXPECT_EQ(ds.recordCount(), 3);
        q->setTransaction(other);
        q->open();
        ASSERT_TRUE(q->next());
        EXPECT_EQ(q->value(0).toInt(), 3);
    }
}

TEST_F(QueryDataSetTest, ParamsRequeryAndRefreshRecord) {
    Transaction tr(db);
    QueryDataSet ds(tr,
                    QStringLiteral("SELECT ID, NIMI, MUUDETUD, SUUR_NIMI FROM PARTNER WHERE ID >= :MIN_ID "
                                   "AND (:NIMI IS NULL OR NIMI = :NIMI) ORDER BY ID"));
    // NIMI is used twice in the statement as a parameter but listed once.
    EXPECT_EQ(ds.paramNames(), (QStringList{QStringLiteral("MIN_ID"), QStringLiteral("NIMI")}));
    // Parameter names are matched without regard to case. NIMI is not set and counts as NULL,
    // which switches its condition off, so partners 2 and 3 are found.
    ds.setParam(QStringLiteral("min_id"), 2);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    ds.close();
    ds.setParam(QStringLiteral("NIMI"), QStringLiteral("Gamma"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
    // Clears MIN_ID as well. It has to be set again, because ID >= NULL holds for no row and the
    // result would be empty.
    ds.clearParams();
    ds.setParam(QStringLiteral("MIN_ID"), 0);
    ds.requery();
    EXPECT_EQ(ds.recordCount(), 3);
    // Row numbers start at 1, so this is partner 2, the row changed from other transactions below.
    ds.setRecNo(2);

    Transaction other(db);
    Query(other, QStringLiteral("UPDATE PARTNER SET NIMI = 'Uus' WHERE ID = 2")).execute();
    other.commit();
    ds.requery();
    EXPECT_EQ(ds.recNo(), 2) << "requery keeps the row number";
    EXPECT_EQ(ds.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Uus"));

    ds.setUpdateSql({QStringLiteral("SELECT NIMI, MUUDETUD FROM PARTNER WHERE ID = :ID"), {}, {}, {}});
    Transaction third(db);
    Query(third, QStringLiteral("UPDATE PARTNER SET NIMI = 'Veel uuem' WHERE ID = 2")).execute();
    third.commit();
    int reopened = 0;
    ds.afterOpen = [&](DataSet&) { ++reopened; };
    ds.refresh();
    EXPECT_EQ(reopened, 0) << "with a refresh statement only the row is read again";
    EXPECT_EQ(ds.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Veel uuem"));
    // The row's insert stored 1, the change to 'Uus' 2 and this last one 3.
    EXPECT_EQ(ds.value(QStringLiteral("MUUDETUD")).toInt(), 3);
}

TEST_F(QueryDataSetTest, DetailFollowsTheMasterThroughItsParameters) {
    exec("CREATE TABLE KONTAKT (ID INTEGER NOT NULL PRIMARY KEY, PARTNER_ID INTEGER, NIMI VARCHAR(20))");
    exec("INSERT INTO KONTAKT VALUES (1, 1, 'a1')");
    exec("INSERT INTO KONTAKT VALUES (2, 1, 'a2')");
    exec("INSERT INTO KONTAKT VALUES (3, 3, 'c1')");
    Transaction tr(db);
    // The alias is the link: the detail's :PARTNER_ID takes its value from the master field of the
    // same name.
    QueryDataSet master(tr, QStringLiteral("SELECT ID AS PARTNER_ID, NIMI FROM PARTNER ORDER BY ID"));
    DataSource masterSource(&master);
    QueryDataSet detail(
        tr, QStringLiteral("SELECT ID, NIMI FROM KONTAKT WHERE PARTNER_ID = :PARTNER_ID ORDER BY ID"));
    detail.setUpdateSql(
        {{},
         QStringLiteral("INSERT INTO KONTAKT (ID, PARTNER_ID, NIMI) VALUES (:ID, :PARTNER_ID, :NIMI)"),
         {},
         {}});
    detail.setMasterSource(&masterSource);
    int opens = 0;
    detail.afterOpen = [&](DataSet&) { ++opens; };
    master.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master.next();
    EXPECT_EQ(detail.recordCount(), 0);
    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.value(QStringLiteral("NIMI")).toString(), QStringLiteral("c1"));
    // The detail's own open and two moves of the master, to partner 2 without contacts and to
    // partner 3.
    EXPECT_EQ(opens, 3);
    master.next(); // at the end already: same row, no reopen
    EXPECT_EQ(opens, 3);
    // The master's key is a parameter of the detail's insert too.
    detail.append();
    detail.setValue(QStringLiteral("ID"), 4);
    detail.setValue(QStringLiteral("NIMI"), QStringLiteral("c2"));
    detail.post();
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM KONTAKT WHERE PARTNER_ID = 3")).toInt(),
              2);
    // A parameter set explicitly wins over the master.
    detail.setParam(QStringLiteral("PARTNER_ID"), 1);
    detail.requery();
    master.first();
    EXPECT_EQ(detail.recordCount(), 2);
    // The requery made the fourth open. Moving the master did not cause a fifth, because the value
    // set by hand hides the master's. The row count alone would not show this, as partner 1 has
    // two contacts either way.
    EXPECT_EQ(opens, 4);
    // While the master's controls are disabled the detail waits.
    detail.clearParams();
    detail.requery();
    master.disableControls();
    master.last();
    // The master already stands on partner 3, but these are still the two contacts of partner 1.
    EXPECT_EQ(detail.recordCount(), 2);
    master.enableControls();
    EXPECT_EQ(detail.recordCount(), 2);
    // Partner 3 has two contacts by now as well, so it is the name, c1 instead of a1, that proves
    // the detail has moved.
    EXPECT_EQ(detail.value(QStringLiteral("NIMI")).toString(), QStringLiteral("c1"));
}

// A field the detail is linked by moves it while the master is edited; any
// other field of the master leaves it as it is.
TEST_F(QueryDataSetTest, DetailFollowsOnlyTheMastersLinkFieldsWhileEdited) {
    exec("CREATE TABLE KONTAKT (ID INTEGER NOT NULL PRIMARY KEY, PARTNER_ID INTEGER, NIMI VARCHAR(20))");
    exec("INSERT INTO KONTAKT VALUES (1, 1, 'a1')");
    exec("INSERT INTO KONTAKT VALUES (3, 3, 'c1')");
    Transaction tr(db);
    QueryDataSet master(tr, QStringLiteral("SELECT ID AS PARTNER_ID, NIMI FROM PARTNER ORDER BY ID"));
    // The old value is named after the field of the select, so the alias gives :OLD_PARTNER_ID and
    // not :OLD_ID. The master needs a modify statement to be editable at all.
    master.setUpdateSql(
        {{}, {}, QStringLiteral("UPDATE PARTNER SET NIMI = :NIMI WHERE ID = :OLD_PARTNER_ID"), {}});
    DataSource masterSource(&master);
    QueryDataSet detail(tr, QStringLiteral("SELECT ID, NIMI FROM KONTAKT WHERE PARTNER_ID = :PARTNER_ID"));
    detail.setMasterSource(&masterSource);
    int opens = 0;
    detail.afterOpen = [&](DataSet&) { ++opens; };
    master.open();
    detail.open();
    ASSERT_EQ(opens, 1);
    master.edit();
    master.setValue(QStringLiteral("NIMI"), QStringLiteral("Uus nimi"));
    EXPECT_EQ(opens, 1);
    // Nothing is posted: setting the link field in the edit buffer is enough to make the detail
    // read the contacts of partner 3.
    master.setValue(QStringLiteral("PARTNER_ID"), 3);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(detail.value(QStringLiteral("NIMI")).toString(), QStringLiteral("c1"));
    master.cancel();
}

// Opening must not read a large result; rows arrive in batches as needed.
TEST_F(QueryDataSetTest, LargeSelectOpensWithoutFetchingEverything) {
    exec("CREATE TABLE SUUR (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(20))");
    // The loop runs inside the server, so the 200000 rows are made with a single statement.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200000) DO BEGIN I = I + 1; "
         "INSERT INTO SUUR VALUES (:I, 'rida ' || :I); END END");
    Transaction tr(db);
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI FROM SUUR ORDER BY ID"));
    ds.setUpdateSql({{}, QStringLiteral("INSERT INTO SUUR (ID, NIMI) VALUES (:ID, :NIMI)"), {}, {}});
    ds.setFetchBatchSize(100);
    ds.open();
    EXPECT_EQ(ds.fetchedCount(), 100);
    EXPECT_TRUE(ds.canFetchMore());
    // 150 steps from row 1 lead to row 151. The first batch ends at row 100, so exactly one more
    // is read, 200 rows in all.
    for (int i = 0; i < 150; ++i)
        ds.next();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 151);
    EXPECT_EQ(ds.fetchedCount(), 200);
    EXPECT_TRUE(ds.locate(QStringLiteral("ID"), 450));
    // Row 450 lies in the fifth batch of 100, so the search may stop at 500 rows.
    EXPECT_LE(ds.fetchedCount(), 500);
    EXPECT_EQ(ds.fetchMore(1000), 1000);
    // At most 500 rows held before plus the 1000 asked for.
    EXPECT_LE(ds.fetchedCount(), 1500);
    ds.insert(); // does not need the rest either
    ds.cancel();
    EXPECT_LE(ds.fetchedCount(), 1500);
    ds.last();
    EXPECT_EQ(ds.fetchedCount(), 200000);
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 200000);
    EXPECT_FALSE(ds.canFetchMore());
    EXPECT_EQ(ds.recordCount(), 200000);
}

TEST_F(QueryDataSetTest, FilterOverLazyRows) {
    Transaction tr(db);
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI FROM PARTNER ORDER BY ID"));
    ds.setFetchBatchSize(1);
    ds.onFilterRecord = [](DataSet& d, bool& accept) { accept = d.value(QStringLiteral("ID")).toInt() != 2; };
    ds.setFiltered(true);
    ds.open();
    // Partner 1 passes the filter, so one batch of one row is enough to open.
    EXPECT_EQ(ds.fetchedCount(), 1);
    // Partner 2 is fetched and rejected, so this single step has to read on to partner 3.
    ds.next();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 3);
    EXPECT_EQ(ds.recordCount(), 2);
}

} // namespace

namespace {

// The rows a query dataset holds are packed straight from Firebird's message;
// every column type must read back exactly as the query itself reads it
// (type, value, null, empty text, padded CHAR, octets, blobs).
TEST_F(QueryDataSetTest, EveryColumnTypeReadsAsTheQueryReadsIt) {
    // One column for each kind of value; the numeric columns differ in precision and scale. The
    // rows that follow hold ordinary values, empty texts, dates at the far ends of the range, and
    // a row with nothing but its key.
    exec("CREATE TABLE KOIK (ID INTEGER NOT NULL PRIMARY KEY, SI SMALLINT, BI BIGINT, N NUMERIC(18,4), "
         "N2 NUMERIC(4,1), N9 NUMERIC(9,3), F FLOAT, DP DOUBLE PRECISION, C CHAR(5), V VARCHAR(20), "
         "O CHAR(3) CHARACTER SET OCTETS, VO VARCHAR(4) CHARACTER SET OCTETS, D DATE, T TIME, "
         "TS TIMESTAMP, B BOOLEAN, BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY)");
    exec("INSERT INTO KOIK VALUES (1, -7, 9000000000, -1234.5678, 12.3, 123456.789, 0.5, -2.25, 'ab', "
         "'Šõäöü', x'00ff10', x'0102', '2024-02-29', '13:45:06.7890', '1999-01-02 03:04:05.6780', TRUE, "
         "'pikk tekst', x'cafe')");
    exec("INSERT INTO KOIK (ID, C, V) VALUES (2, '', '')");
    exec("INSERT INTO KOIK (ID, D, TS) VALUES (3, '0001-01-01', '9999-12-31 23:59:59.9990')");
    exec("INSERT INTO KOIK (ID) VALUES (4)");
    Transaction tr(db);
    const QString sql = QStringLiteral("SELECT * FROM KOIK ORDER BY ID");
    QueryDataSet ds(tr, sql);
    ds.open();
    Query q(tr, sql);
    q.open();
    int rows = 0;
    while (q.next()) {
        ASSERT_FALSE(ds.eof());
        for (int c = 0; c < q.fieldCount(); ++c) {
            const QVariant want = q.value(c);
            const QVariant got = ds.field(c)->value();
            const std::string where =
                q.fieldInfo(c).name.toStdString() + " in row " + std::to_string(rows + 1);
            // Compared on its own because QVariant's == can convert between number types and would
            // hide a difference in type.
            EXPECT_EQ(got.metaType(), want.metaType()) << where;
            EXPECT_EQ(got.isValid(), want.isValid()) << where;
            if (want.metaType() == QMetaType::fromType<Decimal>()) {
                // Mantissa and scale are checked apart: 12.3 from a NUMERIC(4,1) has to be 123
                // with scale 1, not 1230 with scale 2.
                EXPECT_EQ(got.value<Decimal>().mantissa(), want.value<Decimal>().mantissa()) << where;
                EXPECT_EQ(got.value<Decimal>().scale(), want.value<Decimal>().scale()) << where;
            } else if (want.typeId() == QMetaType::QString) {
                EXPECT_EQ(got.toString(), want.toString()) << where;
                // QString's == treats a null and an empty string as equal, so this difference
                // needs its own check.
                EXPECT_EQ(got.toString().isNull(), want.toString().isNull()) << where;
            } else {
                EXPECT_EQ(got, want) << where;
            }
        }
        ds.next();
        ++rows;
    }
    // Makes sure that the loop really went through all four rows, as an empty result would pass
    // every check inside it.
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(ds.eof());
}

} // namespace
