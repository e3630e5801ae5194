// The grid model over datasets, always watched by QAbstractItemModelTester.

#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/exception_report.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/db_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace zq::util;

using namespace zq::db;
using zq::Decimal;

namespace {

using Tester = QAbstractItemModelTester;

class MemModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.addField(QStringLiteral("ID"), FieldType::Integer).setVisible(false);
        ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 20).setDisplayLabel(QStringLiteral("Nimi"));
        Field& sum = ds.addField(QStringLiteral("SUMMA"), FieldType::Numeric);
        sum.setScale(2);
        sum.setDisplayFormat(QStringLiteral("#,##0.00"));
        ds.open();
        for (int i = 1; i <= 5; ++i) {
            ds.append();
            ds.setValue(QStringLiteral("ID"), i);
            ds.setValue(QStringLiteral("NIMI"), QStringLiteral("rida %1").arg(i));
            ds.setValue(QStringLiteral("SUMMA"), Decimal(i * 100000, 2).toVariant());
            ds.post();
        }
        ds.first();
    }
    MemDataSet ds;
};

TEST_F(MemModelTest, ColumnsHeadersAndTexts) {
    DataSetModel model(&ds);
    // Fatal mode aborts the test program when the model breaks Qt's rules for signals and indexes,
    // for example a row count that changes without an insert signal. The tester is declared after
    // the model, so it is destroyed first.
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.columnCount(), 2) << "hidden fields are not columns";
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nimi"));
    // A column no one captioned reads as its caption, not as its name.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Summa"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, DataSetModel::FieldNameRole).toString(),
              QStringLiteral("SUMMA"));
    // Row 2 is the record with i = 3. The display text follows the field's format with grouping
    // and two places, the edit text is the bare number, and ValueRole hands over the Decimal
    // itself.
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("3 000,00"));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::EditRole).toString(), QStringLiteral("3000"));
    EXPECT_EQ(model.data(model.index(2, 1), DataSetModel::ValueRole).value<Decimal>(), Decimal(300000, 2));
    const auto align = model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(align & Qt::AlignRight);
    const auto left = model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(left & Qt::AlignLeft);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    ds.fieldByName(QStringLiteral("NIMI")).setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    ds.fieldByName(QStringLiteral("ID")).setVisible(true);
    EXPECT_EQ(model.columnCount(), 3) << "columns follow the fields' visibility";
    ds.fieldByName(QStringLiteral("NIMI")).setDisplayLabel(QStringLiteral("Nimetus"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nimetus"));
}

// A listener of the model's reset that gives the fields their captions and
// formats (as a window does when a dataset's new fields arrive) is answered
// without a second reset: the views, just reset, read the titles and texts
// again. A listener that changes the columns still resets them.
TEST_F(MemModelTest, CaptionsGivenWhileTheModelResetsNeedNoSecondReset) {
    DataSetModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy titles(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy texts(&model, &QAbstractItemModel::dataChanged);
    bool changeColumns = false;
    int heard = 0;
    // The listener acts on the first reset that finds a dataset. With none attached, the || stops
    // before heard is raised, so a detach does not use up the turn. The reset caused by the
    // listener's own column change passes without touching the fields again.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] {
        if (!model.dataSet() || heard++ > 0)
            return;
        // The scope lasts to the end of the lambda and covers the field changes together; the test
        // expects one header signal and one data signal for caption and format.
        const FieldLayoutScope layout(ds);
        ds.fieldByName(QStringLiteral("NIMI")).setDisplayLabel(QStringLiteral("Nimetus"));
        ds.fieldByName(QStringLiteral("SUMMA")).setDisplayFormat(QStringLiteral("0.0"));
        if (changeColumns)
            ds.fieldByName(QStringLiteral("ID")).setVisible(true);
    });
    model.setDataSet(&ds);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(titles.count(), 1);
    ASSERT_EQ(texts.count(), 1);
    EXPECT_EQ(texts.at(0).at(1).value<QModelIndex>(), model.index(4, 1)) << "every row and column";
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nimetus"));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("3000,0"));

    heard = 0;
    changeColumns = true;
    model.setDataSet(nullptr);
    // The clear drops whatever the detach signalled, so the count of 2 stands for the attach and
    // the listener's new column.
    resets.clear();
    model.setDataSet(&ds);
    EXPECT_EQ(resets.count(), 2) << "the columns changed: reset again";
    EXPECT_EQ(model.columnCount(), 3);
}

// Which fields a grid shows: the system's own columns (numeric keys, the
// STATE code, binary blobs) only when the dataset chose them; codes that end
// in _ID are text and shown; a hidden field never.
TEST(GridColumns, InternalColumnsAreShownOnlyWhenChosen) {
    // One field and whether the grid shows it unasked. Scale matters for Numeric: I_K_ID with 0
    // places counts as a key and is hidden, SUMMA_ID with 2 places is shown. IDX checks that a
    // name which merely begins with ID is no key.
    struct Case {
        const char* name;
        FieldType type;
        int scale;
        bool shown;
    };
    const Case cases[] = {
        {"L_DOK_HEAD_ID", FieldType::Integer, 0, false},
        {"ARU_ID", FieldType::SmallInt, 0, false},
        {"P_PER_ID", FieldType::BigInt, 0, false},
        {"I_K_ID", FieldType::Numeric, 0, false},
        {"ID", FieldType::Integer, 0, false},
        {"STATE", FieldType::SmallInt, 0, false},
        {"ARU_BIN", FieldType::BinaryBlob, 0, false},
        {"ART_ID", FieldType::VarChar, 0, true},
        {"SUMMA_ID", FieldType::Numeric, 2, true},
        {"KOGUS", FieldType::Integer, 0, true},
        {"SISU", FieldType::TextBlob, 0, true},
        {"IDX", FieldType::Integer, 0, true},
    };
    MemDataSet ds;
    for (const Case& c : cases)
        ds.addField(QString::fromLatin1(c.name), c.type).setScale(c.scale);
    ds.open();
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QStringList expected;
    // isInternalColumn and the model are asked separately and must agree; columnOf gives -1 for a
    // field without a column. The fields were added in table order, so the names collected here
    // also give the expected column order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Field& f = ds.fieldByName(QString::fromLatin1(c.name));
        EXPECT_EQ(isInternalColumn(f), !c.shown);
        EXPECT_EQ(model.columnOf(&f) >= 0, c.shown);
        if (c.shown)
            expected << QString::fromLatin1(c.name);
    }
    QStringList headers;
    for (int i = 0; i < model.columnCount(); ++i)
        headers << model.headerData(i, Qt::Horizontal, DataSetModel::FieldNameRole).toString();
    EXPECT_EQ(headers, expected);

    // Chosen visible, an internal column is shown with its caption; chosen
    // hidden, any column goes.
    ds.fieldByName(QStringLiteral("ARU_ID")).setVisible(true);
    ds.fieldByName(QStringLiteral("ARU_ID")).setDisplayLabel(QStringLiteral("ID"));
    ds.fieldByName(QStringLiteral("KOGUS")).setVisible(false);
    // Five fields were shown. ARU_ID comes in and KOGUS goes out, which leaves five, and ARU_ID
    // stands first because it precedes ART_ID among the fields.
    ASSERT_EQ(model.columnCount(), expected.size());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
    EXPECT_EQ(model.columnOf(&ds.fieldByName(QStringLiteral("KOGUS"))), -1);
    // A caption given for the user shows the column too.
    ds.fieldByName(QStringLiteral("P_PER_ID")).setDisplayLabel(QStringLiteral("Periood"));
    EXPECT_GE(model.columnOf(&ds.fieldByName(QStringLiteral("P_PER_ID"))), 0);
}

TEST_F(MemModelTest, RowChangesOfTheDataSetReachTheModel) {
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy current(&model, &DataSetModel::currentRowChanged);

    ds.next();
    ASSERT_GE(current.count(), 1);
    EXPECT_EQ(current.last().at(0).toInt(), 1);
    // The new row goes in before the current one: it takes row 1 and record 2 moves down to row 2.
    // Argument 1 of rowsInserted is the first new row.
    ds.insert();
    EXPECT_EQ(model.rowCount(), 6) << "the new row shows while it is inserted";
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("uus"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("uus"));
    ds.cancel();
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(removed.count(), 1);
    // After the cancel the cursor is back on ID 2, so IDs 1, 3, 4 and 5 remain. The filter below
    // keeps the odd ones, 1, 3 and 5, hence three rows.
    ds.deleteRecord();
    EXPECT_EQ(model.rowCount(), 4);

    ds.onFilterRecord = [](DataSet& d, bool& accept) { accept = d.value(QStringLiteral("ID")).toInt() % 2; };
    ds.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 3);
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("rida 5"));
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
    // A closed MemDataSet gives up its records, so reopening shows no rows, but the fields stay
    // and with them both columns.
    ds.open();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 2);
}

TEST_F(MemModelTest, EditingThroughTheModelPostsOnRowChange) {
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    // setData makes the index's row current and starts an edit before it writes: row 3 is record
    // 4, as recNo counts from 1. The second cell lies in the same row and joins that edit.
    ASSERT_TRUE(model.setData(model.index(3, 0), QStringLiteral("neljas")));
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ASSERT_TRUE(model.setData(model.index(3, 1), QStringLiteral("12,5")));
    EXPECT_EQ(ds.value(QStringLiteral("SUMMA")).value<Decimal>(), Decimal(1250, 2));
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(ds.state(), DataSetState::Edit) << "a finished cell does not post the row";
    // Moving to another row posts the pending edit. rowValue counts rows from 0 and reads row 3
    // while row 0 is current.
    ASSERT_TRUE(model.setCurrentRow(0));
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.rowValue(3, ds.fieldByName(QStringLiteral("NIMI"))).toString(), QStringLiteral("neljas"));

    QSignalSpy failed(&model, &DataSetModel::editFailed);
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("abc")));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
    model.revert();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
}

// What a grid edit does when the field refuses the text: the view gets
// false, the user sees the message as for any failed action, and nothing
// is thrown into Qt.
struct RefusalCase {
    const char* name;
    std::function<void()> refuse;
    bool shown;      // a message is shown and signalled
    bool ourMessage; // the refusal's own text, otherwise the generic one
};

// WithParamInterface is used and not TestWithParam because MemModelTest already derives from
// ::testing::Test, and a second Test base would be ambiguous.
class ModelRefusal : public MemModelTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ModelRefusal, SetDataThatThrowsIsReportedNotThrown) {
    const RefusalCase& c = GetParam();
    ScriptedUserDialogs dialogs;
    // While the scope lives, messages to the user go to the scripted dialogs, which record them.
    // It is declared after them, so it ends before they are destroyed.
    UserDialogsScope scope(dialogs);
    ds.fieldByName(QStringLiteral("NIMI")).onSetText = [&c](Field&, const QString&) { c.refuse(); };
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QSignalSpy failed(&model, &DataSetModel::editFailed);
    EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("uus")));
    if (c.shown) {
        // An EZQError shows its own text. Another standard exception shows the general sentence,
        // so the wording "QList::at" does not reach the user. The dialog and the signal carry the
        // same text.
        const QString expected =
            c.ourMessage ? QStringLiteral("Nimi on juba kasutusel") : zq::util::unexpectedErrorText();
        EXPECT_EQ(dialogs.Messages(), QStringList{expected});
        ASSERT_EQ(failed.count(), 1);
        EXPECT_EQ(failed.at(0).at(0).toString(), expected);
    } else {
        EXPECT_TRUE(dialogs.Messages().isEmpty());
        EXPECT_EQ(failed.count(), 0);
    }
    EXPECT_EQ(ds.rowValue(1, ds.fieldByName(QStringLiteral("NIMI"))).toString(), QStringLiteral("rida 2"));
    model.revert();
    ds.fieldByName(QStringLiteral("NIMI")).onSetText = nullptr;
    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("uus"))) << "the grid keeps working";
}

// The cases are an error with a message for the user, a foreign standard exception and a
// SilentAbort, which stops the action without a word. The last argument makes test names of the
// case names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelRefusal,
    ::testing::Values(
        RefusalCase{"OurError", [] { throw EZQError(QStringLiteral("Nimi on juba kasutusel")); }, true, true},
        RefusalCase{"OutOfRange", [] { throw std::out_of_range("QList::at"); }, true, false},
        RefusalCase{"SilentAbort", [] { throw SilentAbort(); }, false, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

// Gives each test a fresh embedded database with table R of 5000 rows, where row n holds n, the
// text r followed by n, and n as the sum.
class QueryModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = zq::test::createEmbedded(folder);
        Transaction ddl(db);
        Query(ddl, QStringLiteral("CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, NIMI VARCHAR(20), "
                                  "SUMMA NUMERIC(18,2) CHECK (SUMMA >= 0))"))
            .execute();
        ddl.commit();
        Transaction ins(db);
        Query(ins, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                                  "I = I + 1; INSERT INTO R VALUES (:I, 'r' || :I, :I); END END"))
            .execute();
        ins.commit();
    }
    // Declared before db so that the folder outlives the database whose file lies in it.
    zq::test::TempFolder folder;
    Database db;
};

TEST_F(QueryModelTest, GrowsInBatchesFromOneCursor) {
    Transaction tr(db);
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI, SUMMA FROM R ORDER BY ID"));
    ds.setFetchBatchSize(100);
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.columnCount(), 0);
    ds.open();
    EXPECT_EQ(model.columnCount(), 2) << "the key ID is not a grid column";
    EXPECT_EQ(model.rowCount(), 100);
    ASSERT_TRUE(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(model.data(model.index(199, 0)).toString(), QStringLiteral("r200"));
    ds.setRecNo(250); // moving in the dataset reads further rows too
    // Record 250 lies beyond the 200 rows read, so more are fetched. The test ties the model to
    // the dataset's own count and sets a bound of 400, not an exact batch.
    EXPECT_EQ(model.rowCount(), ds.fetchedCount());
    EXPECT_LT(model.rowCount(), 400);
    ds.last();
    EXPECT_EQ(model.rowCount(), 5000);
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
}

TEST_F(QueryModelTest, FailedPostOnRowChangeKeepsTheRow) {
    Transaction tr(db);
    QueryDataSet ds(tr, QStringLiteral("SELECT ID, NIMI, SUMMA FROM R ORDER BY ID"));
    ds.setUpdateSql(
        {{}, {}, QStringLiteral("UPDATE R SET NIMI = :NIMI, SUMMA = :SUMMA WHERE ID = :OLD_ID"), {}});
    ds.open();
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QSignalSpy failed(&model, &DataSetModel::editFailed);
    // The field takes -1 and setData succeeds; the table's CHECK is met at the post.
    ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral("-1")));
    // The move posts row 2 first. That fails, so the move is refused, record 3 stays current and
    // the edit stays open for a corrected value.
    EXPECT_FALSE(model.setCurrentRow(5));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral("7")));
    EXPECT_TRUE(model.commitCurrentRow());
    // Read through the same transaction, which sees its own update without a commit.
    EXPECT_EQ(selectValue(tr, QStringLiteral("SELECT SUMMA FROM R WHERE ID = 3")).value<Decimal>(),
              Decimal(700, 2));
}

// The generator-filled key of a query dataset is internal whatever its name;
// the grid columns a dataset names are shown with their captions, the others
// not.
TEST_F(QueryModelTest, TheGeneratorKeyAndUnnamedColumnsAreNotShown) {
    Transaction tr(db);
    // Named NR, the Integer key would pass for an ordinary column by its name, so hiding it rests
    // on the generator setting alone.
    QueryDataSet ds(tr, QStringLiteral("SELECT ID AS NR, NIMI, SUMMA FROM R ORDER BY ID"));
    ds.setGeneratorField({QStringLiteral("NR"), QStringLiteral("GEN_R"), 1, GeneratorApply::OnPost});
    ds.open();
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nimi"));
    // The count stays 2 but the columns differ: NIMI and SUMMA before, NR and NIMI after. They
    // stand in the order of the query's fields, not of this list.
    showGridColumns(ds, {{"NIMI", "Nimi"}, {"NR", "Number"}});
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Number"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nimi"));
    // PUUDUB is not in the query and is passed over without an error. SUMMA gets its caption but
    // stays hidden, because showGridColumns left it out.
    setDisplayLabels(ds, {{"SUMMA", "Summa"}, {"PUUDUB", "Puudub"}});
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SUMMA")).displayLabel(), QStringLiteral("Summa"));
    EXPECT_EQ(model.columnCount(), 2) << "labels do not show a column";
}

// A list sets its columns after every search: the grid is rebuilt once when
// they change, however many fields change, and not at all when they stay.
TEST_F(QueryModelTest, ColumnsSetAfterEveryOpenResetTheGridOnlyWhenTheyChange) {
    Transaction tr(db);
    QueryDataSet ds(tr, QStringLiteral("SELECT ID AS NR, NIMI, SUMMA FROM R ORDER BY ID"));
    // Registered before the first open and applied on the later ones too. NR has no generator here
    // and would be shown, so the first open has a column to take away, which accounts for the
    // second reset.
    showGridColumnsOnOpen(ds, {{"NIMI", "Nimi"}, {"SUMMA", "Summa"}});
    DataSetModel model(&ds);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    ds.open();
    EXPECT_EQ(resets.count(), 2) << "the rows, then the new columns at once";
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Summa"));
    for (int search = 0; search < 3; ++search) {
        ds.close();
        // Cleared after the close so that the count covers the open alone. The chosen columns
        // outlast the close, hence no second reset.
        resets.clear();
        ds.open();
        EXPECT_EQ(resets.count(), 1) << "the rows only, search " << search;
    }
    resets.clear();
    showGridColumns(ds, {{"NR", "Nr"}, {"NIMI", "Nimi"}});
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nr"));
    resets.clear();
    setDisplayLabels(ds, {{"NR", "Number"}, {"NIMI", "Nimetus"}});
    // New captions given outside a model reset are answered with a reset too, one for both.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nimetus"));
}

TEST(DataSetModelLifetime, ForgetsADestroyedDataSet) {
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("A"), FieldType::Integer);
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("A"), 1);
    ds->post();
    DataSetModel model(ds.get());
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 1);
    // The model must let go of the pointer during this destruction; later calls then find no
    // dataset and answer with zero rows and columns.
    ds.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.dataSet(), nullptr);
}

} // namespace
