// Sorting a grid's query dataset by clicks on its column titles.
#include "ui/framework/gridsort.h"
#include "ui/framework/mysqldatasetfilter.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

using namespace zq::db;

// Real mouse clicks on the header go through sectionClicked to SortGridByColumn, and ids() then
// reads the rows back in whatever order the dataset now has. The later calls leave the header out
// and pass -1 to sort by the grid's current cell.
TEST(GridSort, TitleClicksSortAndToggle) {
    zq::test::TempFolder folder;
    Database db = zq::test::createEmbedded(folder);
    {
        // The table is committed in a transaction of its own, so that it exists before t2 inserts
        // into it.
        Transaction t(db);
        Query(t, QStringLiteral("CREATE TABLE T (ID INTEGER, NIMI VARCHAR(10))")).execute();
        t.commit();
        Transaction t2(db);
        // The names are chosen so that name order differs from key order: Aas, Kask, Tamm gives
        // the IDs 2, 1, 3 and the reverse gives 3, 1, 2, while the opening query gives 1, 2, 3.
        for (const char* row : {"(1, 'Kask')", "(2, 'Aas')", "(3, 'Tamm')"})
            Query(t2, QStringLiteral("INSERT INTO T VALUES ") + QString::fromLatin1(row)).execute();
        t2.commit();
    }
    // Declared before the dataset that is built on it, so it is destroyed after it.
    Transaction tr(db);
    QObject owner;
    owner.setObjectName(QStringLiteral("fmGrid"));
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI FROM T ORDER BY ID"), &owner);
    ds.setObjectName(QStringLiteral("quT"));
    ds.addField(QStringLiteral("ID"), FieldType::Integer);
    ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 10);
    // CALC is missing from the SELECT list, so the statement has no column to order by for it. As
    // the third field it is grid column 2.
    ds.addField(QStringLiteral("CALC"), FieldType::Integer, 0, FieldKind::Calculated);
    ds.open();
    ds.fieldByName(QStringLiteral("ID")).setVisible(true); // the list shows its key to sort by
    DataSetModel model(&ds);
    QTableView grid;
    grid.setModel(&model);
    zq::ui::TMySQLDataSetFilters filters;
    QObject::connect(grid.horizontalHeader(), &QHeaderView::sectionClicked, &grid, [&](int section) {
        zq::ui::SortGridByColumn(filters, &grid, section, false, false, true);
    });
    grid.resize(400, 200);
    grid.show();
    // The click positions come from the header's geometry, so the window has to be on screen
    // first; the test stops here if it never is.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    // Clicks the middle of a title, away from the edges where a drag would resize the section. A
    // section that starts at 100 and is 80 wide is clicked at x = 140. The event goes to the
    // viewport, because that is the widget of a header view that receives the mouse.
    auto clickTitle = [&](int column) {
        QHeaderView* header = grid.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    // Walks the dataset itself, not the grid, so the result is the order of the query. The walk
    // leaves the cursor at the end.
    auto ids = [&] {
        QList<int> out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("ID")).asInteger();
        return out;
    };
    clickTitle(1);
    EXPECT_EQ(ids(), (QList<int>{2, 1, 3}));
    // A second click on the same title turns the order round.
    clickTitle(1);
    EXPECT_EQ(ids(), (QList<int>{3, 1, 2}));
    // Another title starts ascending again; the descending order just used for NIMI does not carry
    // over.
    clickTitle(0);
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3}));
    // Comparing the SQL text shows that the click on CALC left the statement alone, which an
    // unchanged row order could not prove.
    const QString before = ds.sql();
    clickTitle(2); // a calculated column
    EXPECT_EQ(ds.sql(), before);

    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // Section -1 means the current column, and an invalid index leaves none: the call returns
    // false and puts up one message.
    grid.setCurrentIndex({});
    EXPECT_FALSE(zq::ui::SortGridByColumn(filters, &grid, -1, false, false, false));
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().front().text, QStringLiteral("Ühtegi välja pole valitud !"));
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Sorteerimine"));
    // Now column 1 is current, so NIMI is sorted. With the first flag true the order is descending
    // at once, though ID was sorted last.
    grid.setCurrentIndex(model.index(0, 1));
    EXPECT_TRUE(zq::ui::SortGridByColumn(filters, &grid, -1, true, false, false));
    EXPECT_EQ(ids(), (QList<int>{3, 1, 2}));
}

} // namespace

namespace {

// A sort by column number counts the statement's columns: a calculated field
// defined before the data fields is not one of them.
TEST(GridSort, ByNumberSkipsFieldsThatAreNoColumns) {
    zq::test::TempFolder folder;
    zq::db::Database db = zq::test::createEmbedded(folder);
    {
        zq::db::Transaction t(db);
        zq::db::Query(t, QStringLiteral("CREATE TABLE T (ID INTEGER, NIMI VARCHAR(10))")).execute();
        t.commit();
        zq::db::Transaction t2(db);
        for (const char* row : {"(1, 'Kask')", "(2, 'Aas')", "(3, 'Tamm')"})
            zq::db::Query(t2, QStringLiteral("INSERT INTO T VALUES ") + QString::fromLatin1(row)).execute();
        t2.commit();
    }
    zq::db::Transaction tr(db);
    // The statement has no ORDER BY of its own, so the order checked below has to come from the
    // sort.
    zq::db::QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI FROM T"));
    ds.setObjectName(QStringLiteral("quNumbrid"));
    ds.addField(QStringLiteral("CALC"), zq::db::FieldType::Integer, 0, zq::db::FieldKind::Calculated);
    ds.open();
    zq::ui::TMySQLDataSetFilters filters;
    ASSERT_TRUE(filters.SetDataSetSort(ds, QStringLiteral("NIMI"), false, false, true));
    // NIMI is second in the SELECT list after ID. Counting CALC, which was added first, would give
    // 3, a column the statement does not have.
    EXPECT_TRUE(ds.sql().contains(QStringLiteral("ORDER BY 2"))) << ds.sql().toStdString();
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.value(QStringLiteral("NIMI")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Aas"), QStringLiteral("Kask"), QStringLiteral("Tamm")}));
}

} // namespace
