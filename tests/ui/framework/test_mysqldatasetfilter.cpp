// Statement rewriting of the dataset filter, on text and against a real
// embedded database.
#include "ui/framework/mysqldatasetfilter.h"
#include "ui/framework/sql_clauses.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

using namespace zq::db;
using zq::ui::TMySQLDataSetFilter;
using zq::ui::TMySQLDataSetFilters;
namespace sql = zq::ui::sql;

// An existing outer WHERE is widened in place: the new condition goes first and both sides get
// brackets, because AND binds tighter than OR. Without one, an unbracketed WHERE X > 0 goes in
// before an outer ORDER BY, or at the end of the text, with a CRLF after it. The comparison is on
// exact text, so spaces and line breaks count.
TEST(SqlClauses, ConditionGoesIntoTheStatementsOwnWhere) {
    struct Case {
        const char* designed;
        const char* expected;
    };
    const Case cases[] = {
        // The designed A OR B stays one condition.
        {"SELECT * FROM T WHERE A = 1 OR B = 2 ORDER BY ID",
         "SELECT * FROM T WHERE (X > 0) AND (A = 1 OR B = 2) ORDER BY ID"},
        {"SELECT * FROM T WHERE A = 1 OR B = 2", "SELECT * FROM T WHERE (X > 0) AND (A = 1 OR B = 2)"},
        {"SELECT * FROM T WHERE A = 1\r\nGROUP BY A HAVING COUNT(*) > 1",
         "SELECT * FROM T WHERE (X > 0) AND (A = 1)\r\nGROUP BY A HAVING COUNT(*) > 1"},
        // Keywords inside literals, names, comments and longer words are not the statement's.
        {"SELECT 'a WHERE b' AS S, \"WHERE\" FROM T ORDER BY 1",
         "SELECT 'a WHERE b' AS S, \"WHERE\" FROM T WHERE X > 0\r\nORDER BY 1"},
        {"SELECT NOWHERE_ID, 'it''s WHERE ' FROM T /* WHERE */ -- WHERE\r\nORDER BY 1",
         "SELECT NOWHERE_ID, 'it''s WHERE ' FROM T /* WHERE */ -- WHERE\r\nWHERE X > 0\r\nORDER BY 1"},
        {"SELECT q'{ WHERE '}' FROM T", "SELECT q'{ WHERE '}' FROM T\r\nWHERE X > 0\r\n"},
        // A sub-select's WHERE stays inside it.
        {"SELECT ID, (SELECT MAX(N) FROM U WHERE U.T = T.ID) FROM T ORDER BY ID",
         "SELECT ID, (SELECT MAX(N) FROM U WHERE U.T = T.ID) FROM T WHERE X > 0\r\nORDER BY ID"},
        {"SELECT * FROM T WHERE ID IN (SELECT T FROM U WHERE N = 1) ORDER BY ID",
         "SELECT * FROM T WHERE (X > 0) AND (ID IN (SELECT T FROM U WHERE N = 1)) ORDER BY ID"},
        // A line comment at the end does not swallow the new condition.
        {"SELECT * FROM T -- all rows", "SELECT * FROM T -- all rows\r\nWHERE X > 0\r\n"},
        {"SELECT * FROM T WHERE A = 1 -- designed\r\nORDER BY ID",
         "SELECT * FROM T WHERE (X > 0) AND (A = 1) -- designed\r\nORDER BY ID"},
        {"select * from t where a = 1 plan (t natural)",
         "select * from t where (X > 0) AND (a = 1) plan (t natural)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sql::addCondition(QString::fromUtf8(c.designed), QStringLiteral("X > 0")),
                  QString::fromUtf8(c.expected))
            << c.designed;
    // A condition of blanks alone counts as none, so the statement comes back unchanged instead of
    // gaining an empty WHERE.
    EXPECT_EQ(sql::addCondition(QStringLiteral("SELECT 1 FROM T"), QStringLiteral("  ")),
              QStringLiteral("SELECT 1 FROM T"));
}

TEST(SqlClauses, OrderByIsReplacedOutsideParenthesesOnly) {
    // The old clause is cut from its keyword onward and the new one starts on its own line, so the
    // space that stood before ORDER BY stays behind the T.
    EXPECT_EQ(sql::replaceOrderBy(QStringLiteral("SELECT * FROM T ORDER BY ID"), {"NIMI DESC", "ID"}),
              QStringLiteral("SELECT * FROM T \r\nORDER BY NIMI DESC, ID\r\n"));
    // The only ORDER BY belongs to the sub-select, so a clause is appended. The text already ends
    // in a CRLF and does not get a second one.
    EXPECT_EQ(
        sql::replaceOrderBy(QStringLiteral("SELECT (SELECT FIRST 1 N FROM U ORDER BY N) FROM T\r\n"), {"1"}),
        QStringLiteral("SELECT (SELECT FIRST 1 N FROM U ORDER BY N) FROM T\r\nORDER BY 1\r\n"));
    EXPECT_EQ(sql::replaceOrderBy(QStringLiteral("SELECT 'ORDER BY' FROM T"), {}),
              QStringLiteral("SELECT 'ORDER BY' FROM T"));
    for (const char* good : {"ID", "P.NIMI DESC", "3", "\"Nimi x\" asc", "T.ID NULLS LAST"})
        EXPECT_TRUE(sql::isSortItem(QString::fromUtf8(good))) << good;
    // NIMI DESC and ID would each pass alone, but one item may not carry a comma, so a list has to
    // be split before it is checked.
    for (const char* bad : {"ID; DROP TABLE T", "1=1", "(SELECT 1)", "ID --", "NIMI DESC, ID", "'x'", ""})
        EXPECT_FALSE(sql::isSortItem(QString::fromUtf8(bad))) << bad;
}

// Gives each test five committed rows in a fresh embedded database and its own filter store. Tests
// keep their datasets in local pointers, so the datasets are gone before the transaction, owner
// and filters they work with.
class DataSetFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        exec("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(20), GRP INTEGER)");
        exec("INSERT INTO T VALUES (1, 'Alfa', 1)");
        exec("INSERT INTO T VALUES (2, 'Beeta', 2)");
        exec("INSERT INTO T VALUES (3, 'O''Brien', 1)");
        exec("INSERT INTO T VALUES (4, 'Delta', 3)");
        exec("INSERT INTO T VALUES (5, 'Eeta', 2)");
        // Created only after the inserts are committed, so the datasets that read through it find
        // all five rows.
        tr.emplace(db);
        // The owner's name becomes the first half of the filter key, as in fmTest.quList.
        owner.setObjectName(QStringLiteral("fmTest"));
    }
    // Runs one statement in a transaction of its own. The temporary Query is destroyed at the end
    // of its line, before the commit.
    void exec(const char* text) {
        Transaction t(db);
        Query(t, QString::fromUtf8(text)).execute();
        t.commit();
    }
    // Returns the dataset already open, so a hook a test sets afterwards does not see this first
    // opening. Each dataset is named quList under the same owner; a test that needs two separate
    // filters must rename one.
    std::unique_ptr<QueryDataSet> makeDataSet(const char* designed) {
        auto ds = std::make_unique<QueryDataSet>(*tr, QString::fromUtf8(designed), &owner);
        ds->setObjectName(QStringLiteral("quList"));
        ds->open();
        return ds;
    }
    // Walks the whole dataset and leaves it past its last row. The IDs keep the order of the
    // result, so comparing the list checks sorting as well as filtering.
    static QList<int> ids(DataSet& ds) {
        QList<int> out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("ID")).asInteger();
        return out;
    }

    // Members are destroyed in reverse order: the transaction ends before its database goes, and
    // the database before the folder that holds it.
    zq::test::TempFolder folder;
    Database db;
    std::optional<Transaction> tr;
    QObject owner;
    TMySQLDataSetFilters filters;
};

TEST_F(DataSetFilterTest, DesignedOrStaysInsideTheNewCondition) {
    auto ds = makeDataSet("SELECT ID, NIMI, GRP FROM T WHERE GRP = 1 OR GRP = 2 ORDER BY ID");
    TMySQLDataSetFilter& f = filters.GetDataSetFilter(*ds);
    EXPECT_EQ(f.Key, QStringLiteral("fmTest.quList"));
    f.BeginFilter();
    // GRP 1 or 2 gives rows 1, 2, 3 and 5, and ID > 2 leaves 3 and 5. Without brackets round the
    // designed OR, row 2 would slip back in through GRP = 2. The atom brings its own brackets,
    // hence the doubled ones in the statement below.
    f.AddFilterAtom(QStringLiteral("edId"), QStringLiteral(">2"), QStringLiteral("Number"),
                    QStringLiteral("(ID > 2)"), 0, 0);
    ASSERT_TRUE(f.ApplyFilter());
    EXPECT_EQ(ids(*ds), (QList<int>{3, 5}));
    EXPECT_EQ(
        ds->sql(),
        QStringLiteral("SELECT ID, NIMI, GRP FROM T WHERE ((ID > 2)) AND (GRP = 1 OR GRP = 2) ORDER BY ID"));
    QString text, description;
    ASSERT_TRUE(f.GetFilterAtom(QStringLiteral("edId"), text, description));
    EXPECT_EQ(text, QStringLiteral(">2"));

    // Typed values are bound, never written into the statement.
    f.BeginFilter();
    // The condition names the parameter with a colon, the list at the end gives its name without
    // one. The apostrophe needs no doubling here, unlike in the INSERT of the fixture.
    f.AddFilterAtom(QStringLiteral("edNimi"), QStringLiteral("O'Brien"), {},
                    QStringLiteral("(NIMI = :F_NIMI)"), 0, 0,
                    {{QStringLiteral("F_NIMI"), QStringLiteral("O'Brien")}});
    f.AddFilterAtom(QStringLiteral("edId"), QStringLiteral(">2"), {}, QStringLiteral("(ID > 2)"), 1, 0);
    ASSERT_TRUE(f.ApplyFilter());
    EXPECT_EQ(ids(*ds), QList<int>{3});
    EXPECT_FALSE(ds->sql().contains(QStringLiteral("Brien")));
    EXPECT_FALSE(f.GetFilterAtom(QStringLiteral("edX"), text, description));

    // All atoms excluded: the designed statement again.
    f.BeginFilter();
    // The 1 keeps the atom out of the statement, where the 0 of the first round let it in. The
    // name atom of the round before is gone too, since BeginFilter starts an empty set.
    f.AddFilterAtom(QStringLiteral("edId"), QStringLiteral(">2"), {}, QStringLiteral("(ID > 2)"), 1, 0);
    ASSERT_TRUE(f.ApplyFilter());
    EXPECT_EQ(ds->sql(), f.InitialSQL);
    EXPECT_EQ(ids(*ds), (QList<int>{1, 2, 3, 5}));
}

TEST_F(DataSetFilterTest, SortTogglesAndUnionsSortByNumber) {
    // The literal 'WHERE ' stands inside the real condition, so a plain text search for the
    // keyword could hit the wrong place.
    auto ds = makeDataSet("SELECT ID, NIMI, GRP FROM T WHERE 'WHERE ' <> NIMI ORDER BY ID");
    ASSERT_TRUE(filters.SetDataSetWhere(*ds, QStringLiteral("GRP < 3")));
    // GRP < 3 leaves Alfa, Beeta, Eeta and O'Brien, so ascending names give 1, 2, 5, 3. The same
    // call repeated turns the order round, because its second flag asks for toggling.
    ASSERT_TRUE(filters.SetDataSetSort(*ds, QStringLiteral("NIMI"), false, true, false));
    EXPECT_EQ(ids(*ds), (QList<int>{1, 2, 5, 3}));
    ASSERT_TRUE(filters.SetDataSetSort(*ds, QStringLiteral("NIMI"), false, true, false));
    EXPECT_EQ(ids(*ds), (QList<int>{3, 5, 2, 1}));
    EXPECT_TRUE(filters.GetDataSetFilter(*ds).SortDesc);
    // Toggling applies to a repeated sort only: this column list is new, so the requested
    // descending order stands. The semicolon list is split and each column gets its own DESC.
    ASSERT_TRUE(filters.SetDataSetSort(*ds, QStringLiteral("GRP;ID"), true, true, false));
    EXPECT_TRUE(ds->sql().endsWith(QStringLiteral("ORDER BY GRP DESC, ID DESC\r\n")));
    EXPECT_EQ(ids(*ds), (QList<int>{5, 2, 3, 1}));
    // A stored sort that is no column list is refused and changes nothing.
    const QString before = ds->sql();
    EXPECT_FALSE(filters.SetDataSetSort(*ds, QStringLiteral("1; DELETE FROM T"), false, false, false));
    EXPECT_EQ(ds->sql(), before);

    auto un = makeDataSet("SELECT ID, NIMI FROM T WHERE ID < 3 UNION SELECT ID, NIMI FROM T WHERE ID = 5");
    // Renamed before the filters first look it up; as quList it would share the stored state of
    // the other dataset.
    un->setObjectName(QStringLiteral("quUnion"));
    EXPECT_TRUE(zq::ui::IsUnionSelect(*un));
    EXPECT_FALSE(zq::ui::IsUnionSelect(*ds));
    // The last flag replaces the column name by its position in the select list. NIMI is second,
    // so the clause reads ORDER BY 2 DESC and Eeta, Beeta, Alfa come out as 5, 2, 1.
    ASSERT_TRUE(filters.SetDataSetSort(*un, QStringLiteral("NIMI"), true, false, zq::ui::IsUnionSelect(*un)));
    EXPECT_TRUE(un->sql().endsWith(QStringLiteral("ORDER BY 2 DESC\r\n")));
    EXPECT_EQ(ids(*un), (QList<int>{5, 2, 1}));
}

TEST_F(DataSetFilterTest, RefusedStatementComesBackAndSameStatementDoesNotReopen) {
    auto ds = makeDataSet("SELECT ID, NIMI FROM T ORDER BY ID");
    int opens = 0;
    // Set after the dataset was opened, so the count starts at zero and shows reopenings only.
    ds->afterOpen = [&](DataSet&) { ++opens; };
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    ASSERT_TRUE(filters.SetDataSetWhere(*ds, QStringLiteral("ID <= 2")));
    EXPECT_EQ(opens, 1);
    ASSERT_TRUE(filters.SetDataSetWhere(*ds, QStringLiteral("ID <= 2")));
    EXPECT_EQ(opens, 1);
    const QString good = ds->sql();
    // The failure is reported in a dialog and by the result, not thrown. Statement, open rows and
    // stored condition must all return to the last good state, ID <= 2.
    EXPECT_FALSE(filters.SetDataSetWhere(*ds, QStringLiteral("NO_SUCH_COLUMN = 1")));
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("SQL Error"));
    EXPECT_EQ(dialogs.Recorded().front().text, QStringLiteral("Andmebaasi viga: Dynamic SQL Error"));
    EXPECT_EQ(ds->sql(), good);
    EXPECT_TRUE(ds->isActive());
    EXPECT_EQ(ids(*ds), (QList<int>{1, 2}));
    EXPECT_EQ(filters.GetDataSetFilter(*ds).WhereCondition, QStringLiteral("ID <= 2"));

    // A window opened again: a new dataset under the same key keeps the state.
    ds.reset();
    auto again = makeDataSet("SELECT ID, NIMI FROM T ORDER BY ID");
    // The lookup goes by key, so the stored condition survives the deleted dataset. The filter's
    // pointer has to move to the new object, or it would dangle.
    TMySQLDataSetFilter& f = filters.GetDataSetFilter(*again);
    EXPECT_EQ(f.WhereCondition, QStringLiteral("ID <= 2"));
    EXPECT_EQ(f.DataSet, again.get());

    // An in-memory dataset is no SQL query, so all three calls answer false.
    MemDataSet mem;
    EXPECT_FALSE(filters.SetDataSetWhere(mem, QStringLiteral("ID = 1")));
    EXPECT_FALSE(filters.SetDataSetSort(mem, QStringLiteral("ID"), false, false, false));
    EXPECT_FALSE(zq::ui::IsUnionSelect(mem));
}

} // namespace
