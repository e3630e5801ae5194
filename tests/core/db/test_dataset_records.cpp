// Copying and merging records between datasets, and generator values.
#include "core/db/dataset_records.h"

#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "tests/support/db_fixture.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using zq::test::ErrorOf;

namespace {

// The fields must be defined first, as this opens the dataset. A null name is stored as a null
// value, not as empty text. The last row added stays current.
void addRows(MemDataSet& ds, std::initializer_list<std::pair<int, const char*>> rows) {
    ds.open();
    for (const auto& [id, name] : rows) {
        ds.append();
        ds.setValue(QStringLiteral("ID"), id);
        ds.setValue(QStringLiteral("NIMI"), name ? QVariant(QString::fromUtf8(name)) : QVariant());
        ds.post();
    }
}

// MARK is given to one side only, to show that a copy passes over a field the target lacks.
void makeFields(MemDataSet& ds, bool withExtra) {
    ds.addField(QStringLiteral("ID"), FieldType::Integer);
    ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 20);
    if (withExtra)
        ds.addField(QStringLiteral("MARK"), FieldType::VarChar, 5);
}

// Walks the dataset and leaves it at the end, so the caller's current row is lost. Nulls get a
// mark of their own, or they would look like empty text.
QStringList contents(DataSet& ds) {
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(QStringLiteral("ID")).asString() + u'=' +
                   (ds.fieldByName(QStringLiteral("NIMI")).isNull()
                        ? QStringLiteral("<null>")
                        : ds.fieldByName(QStringLiteral("NIMI")).asString());
    return out;
}

TEST(DataSetRecords, CopyClearsOnRequestAndCountsWithProgress) {
    MemDataSet source, target;
    makeFields(source, true);
    makeFields(target, false);
    addRows(source, {{1, "Alfa"}, {2, nullptr}, {3, "Gamma"}});
    addRows(target, {{9, "Vana"}});
    QList<int> calls;
    // The last argument is handed to the callback once per copied row, hence three sevens. With
    // false the row already in the target stays in front of the new ones.
    EXPECT_EQ(CopyDataSetRecords(
                  source, target, false, [&](int arg) { calls << arg; }, 7),
              3);
    EXPECT_EQ(calls, (QList<int>{7, 7, 7}));
    EXPECT_EQ(contents(target), (QStringList{"9=Vana", "1=Alfa", "2=<null>", "3=Gamma"}));
    // With true the target is emptied first, so its four rows give way to the three copied.
    EXPECT_EQ(CopyDataSetRecords(source, target, true), 3);
    EXPECT_EQ(contents(target), (QStringList{"1=Alfa", "2=<null>", "3=Gamma"}));
    DeleteAllRecords(target);
    EXPECT_TRUE(target.isEmpty());
}

TEST(DataSetRecords, MergeUpdatesAndAppendsByKey) {
    struct Case {
        bool update;
        bool append;
        QStringList expected;
    };
    // Key 1 is on both sides, 2 only in the target and 3 only in the source. Row 2 survives in all
    // four cases: a merge does not delete.
    const Case cases[] = {
        {true, true, {"1=Uus", "2=Beeta", "3=Kolm"}},
        {true, false, {"1=Uus", "2=Beeta"}},
        {false, true, {"1=Alfa", "2=Beeta", "3=Kolm"}},
        {false, false, {"1=Alfa", "2=Beeta"}},
    };
    for (const Case& c : cases) {
        MemDataSet source, target;
        makeFields(source, false);
        makeFields(target, false);
        addRows(source, {{1, "Uus"}, {3, "Kolm"}});
        addRows(target, {{1, "Alfa"}, {2, "Beeta"}});
        int calls = 0;
        // The result and the callback count the source rows gone through, not those written: it is
        // 2 even when both updating and appending are off.
        EXPECT_EQ(MergeDataSetByKey(source, target, QStringLiteral("ID"), c.update, c.append,
                                    [&](int) { ++calls; }),
                  2);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(contents(target), c.expected) << c.update << c.append;
    }
}

TEST(DataSetRecords, RequiredFieldsNameTheCause) {
    MemDataSet ds;
    makeFields(ds, false);
    // The row just added stays current, and the checks read that one: ID has a value, NIMI is
    // null.
    addRows(ds, {{1, nullptr}});
    EXPECT_EQ(ErrorOf([&] { CheckFieldRequired(QStringLiteral("PUUDUB"), ds); }),
              "Tundmatu väljanimi: >PUUDUB<");
    // A given label takes the place of the field name in the message; without one, as in the next
    // check, the name itself is shown.
    EXPECT_EQ(ErrorOf([&] { CheckFieldRequired(QStringLiteral("NIMI"), ds, QStringLiteral("Nimi")); }),
              "Välja >Nimi< väärtustamine on kohustuslik");
    EXPECT_EQ(ErrorOf([&] { CheckFieldRequired(QStringLiteral("NIMI"), ds); }),
              "Välja >NIMI< väärtustamine on kohustuslik");
    EXPECT_EQ(ErrorOf([&] { CheckFieldRequired(QStringLiteral("ID"), ds); }), "<no error>");
}

TEST(DataSetRecords, GeneratorsThroughOneReusedQuery) {
    zq::test::TempFolder folder;
    Database db = zq::test::createEmbedded(folder);
    {
        // The sequence is created and committed in a transaction of its own, so the one below can
        // use it.
        Transaction t(db);
        Query(t, QStringLiteral("CREATE SEQUENCE GEN_X")).execute();
        t.commit();
    }
    Transaction tr(db);
    Query q(tr);
    // The transaction has not been started here; setting the generator starts it, as the next
    // check shows.
    SetGenerator(q, QStringLiteral("GEN_X"), 40);
    EXPECT_TRUE(tr.isActive());
    // From 40 a step of 1 gives 41, then 42. A step of 0 reads the value without moving it.
    EXPECT_EQ(GetGenId(q, QStringLiteral("GEN_X"), 1), 41);
    EXPECT_EQ(GetGenId(q, QStringLiteral("GEN_X"), 1), 42);
    EXPECT_EQ(GetGenId(q, QStringLiteral("GEN_X"), 0), 42);
    // Text that is more than a plain name is refused, and the message repeats it whole.
    EXPECT_EQ(ErrorOf([&] { GetGenId(q, QStringLiteral("GEN_X, 1) FROM RDB$DATABASE --"), 1); }),
              "Vigane generaatori nimi: GEN_X, 1) FROM RDB$DATABASE --");
}

} // namespace
