// The in-memory dataset: sorting, copying from and to other datasets, and
// the display formats its fields (and all fields) use.

#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/format_settings.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;
using zq::Decimal;

namespace {

// A dataset with no database behind it, holding a text key, a number key that may be null, and NR.
// The tests give each row its own NR, so the order of the NR values shows where every row went.
class MemSortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 20);
        ds.addField(QStringLiteral("GRUPP"), FieldType::Integer);
        ds.addField(QStringLiteral("NR"), FieldType::Integer);
        ds.open();
    }
    // Takes the group as a QVariant so that a test can pass an empty one, which makes a null key.
    // The row is posted at once, leaving the dataset in browse state.
    void add(const QString& name, QVariant group, int nr) {
        ds.append();
        ds.setValue(QStringLiteral("NIMI"), name);
        ds.setValue(QStringLiteral("GRUPP"), group);
        ds.setValue(QStringLiteral("NR"), nr);
        ds.post();
    }
    // Reads by row index and so leaves the current row alone, which matters where a test checks
    // the position after a sort. It returns display texts, hence numbers are compared as strings.
    QStringList column(const char* name) {
        QStringList out;
        Field& f = ds.fieldByName(QString::fromLatin1(name));
        for (int r = 0; r < ds.fetchedCount(); ++r)
            out << ds.rowDisplayText(r, f);
        return out;
    }
    MemDataSet ds;
};

// In the Estonian alphabet š, z and ž come between s and t, and õ, ä, ö, ü close it in that order.
// Sorting by code point would put zoo after vesi and the accented letters elsewhere. Case does not
// count: Aken leads as an a-word, and ÕUN equals õun.
TEST_F(MemSortTest, EstonianAlphabetOrder) {
    const QStringList words = {QString::fromUtf8("ülo"), QStringLiteral("tamm"),    QString::fromUtf8("žanr"),
                               QStringLiteral("zoo"),    QString::fromUtf8("šokk"), QStringLiteral("sai"),
                               QString::fromUtf8("õun"), QString::fromUtf8("äss"),  QString::fromUtf8("öö"),
                               QStringLiteral("vesi"),   QStringLiteral("Aken")};
    int nr = 0;
    for (const QString& w : words)
        add(w, 1, ++nr);
    ds.sortBy(QStringLiteral("NIMI"));
    EXPECT_EQ(column("NIMI"),
              (QStringList{QStringLiteral("Aken"), QStringLiteral("sai"), QString::fromUtf8("šokk"),
                           QStringLiteral("zoo"), QString::fromUtf8("žanr"), QStringLiteral("tamm"),
                           QStringLiteral("vesi"), QString::fromUtf8("õun"), QString::fromUtf8("äss"),
                           QString::fromUtf8("öö"), QString::fromUtf8("ülo")}));
    EXPECT_EQ(ds.sortedField(), QStringLiteral("NIMI"));
    EXPECT_LT(compareEstonian(QString::fromUtf8("Šokk"), QStringLiteral("zoo")), 0);
    EXPECT_EQ(compareEstonian(QString::fromUtf8("ÕUN"), QString::fromUtf8("õun")), 0);
}

TEST_F(MemSortTest, SeveralKeysStableWithNullsFirst) {
    add(QStringLiteral("b"), 2, 1);
    add(QStringLiteral("a"), 1, 2);
    add(QStringLiteral("a"), 2, 3);
    add(QStringLiteral("c"), QVariant(), 4);
    add(QStringLiteral("a"), 2, 5);
    // The flag beside a key means descending. The null group (4) comes first, then group 1 (2),
    // then group 2 with its names from b to a: 1, then 3 and 5, which tie on both keys and stay as
    // they were added.
    ds.sort({{QStringLiteral("GRUPP"), false}, {QStringLiteral("NIMI"), true}});
    EXPECT_EQ(column("NR"), (QStringList{"4", "2", "1", "3", "5"}));
    // Descending puts the null group last. The three rows of group 2 stay 1, 3, 5, the order the
    // sort before left them in, so a sort starts from the current order.
    ds.sortBy(QStringLiteral("GRUPP"), true);
    EXPECT_EQ(column("NR"), (QStringList{"1", "3", "5", "2", "4"})) << "equal keys keep their order";
    EXPECT_TRUE(ds.sortDescending());
    EXPECT_THROW(ds.sortBy(QStringLiteral("PUUDUB")), EZQError);
}

TEST_F(MemSortTest, SortKeepsTheCurrentRowAndPostsFirst) {
    add(QStringLiteral("b"), 1, 1);
    add(QStringLiteral("a"), 1, 2);
    // The edit is left unposted on purpose. Sorting has to post it first, so that the row is
    // placed by its new name c; it then stands second, after a, and the current row follows it
    // there from the first place.
    ds.first();
    ds.edit();
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("c"));
    ds.sortBy(QStringLiteral("NIMI"));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.value(QStringLiteral("NR")).toInt(), 1);
    EXPECT_EQ(ds.recNo(), 2);
}

TEST_F(MemSortTest, EmptyTableRemovesEverything) {
    add(QStringLiteral("a"), 1, 1);
    // An unposted new row is there as well, so emptying must drop both it and the posted one and
    // end the insert. The fields stay, ready for new rows.
    ds.append();
    ds.emptyTable();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.fieldCount(), 3);
    MemDataSet closed;
    closed.addField(QStringLiteral("A"), FieldType::Integer);
    // A dataset that was never opened comes out open, so a caller need not open it first.
    closed.emptyTable();
    EXPECT_TRUE(closed.isActive());
}

// --- copying to and from a database dataset ---------------------------------------

class MemCopyTest : public ::testing::Test {
protected:
    // Fills a table with 250 rows, enough to need several fetches. The table is committed before
    // the inserts are prepared, because Firebird lets a new table be used only after its
    // transaction has committed.
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        Transaction ddl(db);
        Query(ddl, QStringLiteral("CREATE TABLE ART (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(30), "
                                  "HIND NUMERIC(18,4), KUUP DATE)"))
            .execute();
        ddl.commit();
        Transaction ins(db);
        Query q(ins, QStringLiteral("INSERT INTO ART VALUES (:ID, :NIMI, :HIND, :KUUP)"));
        for (int i = 1; i <= 250; ++i) {
            q.setParam(QStringLiteral("ID"), i);
            q.setParam(QStringLiteral("NIMI"), QStringLiteral("Toode %1").arg(i));
            // The first argument counts units of the fourth decimal place: row 1 gets 10001, which
            // is 1.0001, and row 250 gets 2500250, which is 250.0250. All four places carry digits
            // that a lost scale would spoil.
            q.setParam(QStringLiteral("HIND"), Decimal(i * 10001, 4).toVariant());
            q.setParam(QStringLiteral("KUUP"), QDate(2024, 1, 1).addDays(i));
            q.execute();
        }
        ins.commit();
    }
    zq::test::TempFolder folder;
    Database db;
};

TEST_F(MemCopyTest, LoadCopiesStructureAndEveryRowWithoutMovingTheSource) {
    Transaction tr(db);
    QueryDataSet src(tr, QStringLiteral("SELECT ID, NIMI, HIND, KUUP FROM ART ORDER BY ID"));
    // With batches of 50 the source has not fetched everything when the copy starts, so the load
    // has to bring in the rest and still leave the source where it stood.
    src.setFetchBatchSize(50);
    src.open();
    src.fieldByName(QStringLiteral("HIND")).setDisplayFormat(QStringLiteral("#,##0.00"));
    src.fieldByName(QStringLiteral("NIMI")).setDisplayLabel(QStringLiteral("Nimetus"));
    // Moves from row 1 to row 4. The scroll counter is attached only afterwards, so it counts what
    // the load does and not this move.
    src.moveBy(3);
    int scrolls = 0;
    src.afterScroll = [&](DataSet&) { ++scrolls; };

    MemDataSet mem;
    mem.loadFromDataSet(src);
    EXPECT_EQ(mem.recordCount(), 250);
    EXPECT_EQ(src.recNo(), 4);
    EXPECT_EQ(scrolls, 0);
    ASSERT_EQ(mem.fieldCount(), 4);
    const Field& hind = mem.fieldByName(QStringLiteral("HIND"));
    EXPECT_EQ(hind.dataType(), FieldType::Numeric);
    EXPECT_EQ(hind.scale(), 4);
    EXPECT_EQ(mem.fieldByName(QStringLiteral("NIMI")).displayLabel(), QStringLiteral("Nimetus"));
    // Row indexes start at 0, so 249 is the last row, one that only the final batch brings. The
    // full value is compared here, while the next check shows 1.0001 as 1,00 through the format
    // copied from the source.
    EXPECT_EQ(mem.rowValue(249, hind).value<Decimal>(), Decimal(250 * 10001, 4));
    EXPECT_EQ(mem.rowDisplayText(0, hind), QStringLiteral("1,00"));
    EXPECT_TRUE(mem.canModify()) << "a copy of a read-only select is editable";

    // Loading again replaces the rows and keeps the structure.
    mem.last();
    mem.loadFromDataSet(src);
    EXPECT_EQ(mem.recordCount(), 250);
    EXPECT_EQ(mem.recNo(), 1);
}

TEST_F(MemCopyTest, SaveAppendsEveryRowToTheDestination) {
    MemDataSet mem;
    mem.addField(QStringLiteral("ID"), FieldType::Integer);
    mem.addField(QStringLiteral("NIMI"), FieldType::VarChar, 30);
    // The destination has no field of this name. The save matches fields by name and passes over
    // the one it can't place.
    mem.addField(QStringLiteral("POLE_TABELIS"), FieldType::Integer);
    mem.open();
    for (int id : {1001, 1002}) {
        mem.append();
        mem.setValue(QStringLiteral("ID"), id);
        mem.setValue(QStringLiteral("NIMI"), QString::fromUtf8("Õli %1").arg(id));
        mem.setValue(QStringLiteral("POLE_TABELIS"), 5);
        mem.post();
    }
    Transaction tr(db);
    QueryDataSet dst(tr, QStringLiteral("SELECT ID, NIMI FROM ART WHERE ID > 1000"));
    dst.setUpdateSql(
        {QString(), QStringLiteral("INSERT INTO ART (ID, NIMI) VALUES (:ID, :NIMI)"), QString(), QString()});
    // The destination was not opened here; the save does that itself before it appends. The count
    // below runs in the same transaction, so it sees the rows without a commit.
    mem.saveToDataSet(dst);
    EXPECT_EQ(dst.fetchedCount(), 2);
    EXPECT_EQ(
        selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM ART WHERE NIMI STARTING WITH 'Õli'")).toInt(),
        2);

    // A row the destination refuses stops the copy; its insert is cancelled.
    mem.first();
    // The same rows go again, so 1001 already breaks the primary key. Had the failed insert stayed
    // open, the destination would not be back in browse state.
    EXPECT_THROW(mem.saveToDataSet(dst), EZQError); // duplicate key
    EXPECT_EQ(dst.state(), DataSetState::Browse);
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM ART WHERE ID > 1000")).toInt(), 2);
}

// --- display formats -----------------------------------------------------------------

struct FormatCase {
    // The pattern and the expected text are read as UTF-8. The value is plain text with a decimal
    // point, whatever separator the output uses.
    const char* pattern;
    const char* value;
    const char* expected;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, FormatsExactly) {
    const FormatCase& c = GetParam();
    // The value goes from text straight to Decimal, never through a binary floating-point number,
    // so a half such as 0.005 is exactly a half when it is rounded.
    EXPECT_EQ(formatNumber(QString::fromUtf8(c.pattern), Decimal::fromString(QString::fromLatin1(c.value))),
              QString::fromUtf8(c.expected));
}

// A half rounds away from zero, so 0.005 gives 0,01, and a negative that rounds to nothing loses
// its minus. Sections split by semicolons serve positive, negative and zero values in turn; the
// negative one writes its own sign, so -5 becomes (5,00). A 0 forces a digit where # leaves it
// out: 42 under 0000 is 0042, and 3.10 under 0.## is 3,1.
const FormatCase kFormatCases[] = {
    {"#,##0.00", "1234567.891", "1 234 567,89"},
    {"#,##0.00", "-0.004", "0,00"},
    {"#,##0.00", "-1234.5", "-1 234,50"},
    {"#,##0.00", "0.005", "0,01"},
    {"#,##0", "999.5", "1 000"},
    {"#,##0.0000", "12.5", "12,5000"},
    {"0.##", "3.10", "3,1"},
    {"0.##", "3", "3"},
    {"#,##0.### ###", "1.1234567", "1,123 457"},
    // Literals between integer places print where digits stand on both sides.
    {"### ### ### ##0.00", "1449.28", "1 449,28"},
    {"### ### ### ##0.00", "49.5", "49,50"},
    {"### ### ### ##0.00", "-1234567.891", "-1 234 567,89"},
    {"### ### ### ##0.00", "0", "0,00"},
    {"#,##0.### ###", "1.5", "1,5"},
    {"#0.######", "0.000001", "0,000001"},
    {"#,##0.00;(#,##0.00)", "-5", "(5,00)"},
    {"#,##0.00;-#,##0.00;\"null\"", "0", "null"},
    {"0000", "42", "0042"},
    {"\"kokku \"0.00\" EUR\"", "7", "kokku 7,00 EUR"},
    {"", "12.5000", "12,5"},
    // More places than a decimal holds (18): the places beyond it are zeros.
    {"0.00000000000000000000", "1.5", "1,50000000000000000000"},
    {"0.0000000000000000000#", "1.5", "1,5000000000000000000"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, NumberFormatTest, ::testing::ValuesIn(kFormatCases));

// In these patterns mm is the month unless it follows hh, while nn is always minutes. The slash
// prints as the Estonian date separator, a dot. March can't tell mmm from mmmm, as its short name
// is the whole word märts, so November is used for that: nov against november.
TEST(DateFormat, DelphiPatterns) {
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd.mm.yyyy"), t), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatDateTime(QStringLiteral("d/m/yy hh:nn:ss"), t), QStringLiteral("5.3.24 07:08:09"));
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:mm"), t), QStringLiteral("07:08"))
        << "mm after hh is minutes";
    EXPECT_EQ(formatDateTime(QStringLiteral("d. mmm yyyy"), t), QString::fromUtf8("5. märts 2024"));
    const QDateTime november(QDate(2026, 11, 1), QTime());
    EXPECT_EQ(formatDateTime(QStringLiteral("d. mmmm yyyy"), november), QStringLiteral("1. november 2026"))
        << "mmmm is the whole name";
    EXPECT_EQ(formatDateTime(QStringLiteral("d. mmm"), november), QStringLiteral("1. nov"));
}

} // namespace
