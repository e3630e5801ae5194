/*
 * Checks the helpers that carry rows between datasets as lists of variants, finish an edit and
 * close, or read columns that may not exist. Each test starts with an open source of three rows
 * and a closed target with the same fields. A copied row has one slot per field in the order of
 * definition, and the tests index those slots by number, so reordering the fields changes what
 * they read. Pasting sends the slots back through ordinary posts, where required fields are
 * checked and calculated ones worked out afresh.
 */
#include "core/db/dataset_helpers.h"
#include "core/db/memdataset.h"
#include "core/db/optional_value.h"
#include "core/util/error.h"

#include <gtest/gtest.h>

using namespace zq::util;

using namespace zq::db;

namespace {

class DataSetHelpers : public ::testing::Test {
protected:
    static void define(MemDataSet& ds) {
        ds.addField(QStringLiteral("KOOD"), FieldType::VarChar, 10);
        ds.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
        ds.addField(QStringLiteral("KOGUS"), FieldType::Integer);
        ds.addField(QStringLiteral("ARVUTATUD"), FieldType::Integer, 0, FieldKind::Calculated);
        // A null KOGUS counts as 0 here, so a row pasted without a quantity gets 0 and not null.
        ds.onCalcFields = [](DataSet& d) {
            d.setValue(QStringLiteral("ARVUTATUD"), d.fieldByName(QStringLiteral("KOGUS")).asInteger() * 2);
        };
    }
    void SetUp() override {
        define(source);
        source.open();
        const char* rows[][2] = {{"A1", "Õun"}, {"B2", "Šokolaad"}, {"C3", nullptr}};
        int qty = 1;
        for (auto& r : rows) {
            source.append();
            source.setValue(QStringLiteral("KOOD"), QString::fromUtf8(r[0]));
            // The third row never has its NIMI set, which makes it the null case for the copy and
            // the optional reads.
            if (r[1])
                source.setValue(QStringLiteral("NIMI"), QString::fromUtf8(r[1]));
            // The quantities run 1, 2, 3, so the calculated values are 2, 4, 6.
            source.setValue(QStringLiteral("KOGUS"), qty++);
            source.post();
        }
        define(target);
    }
    MemDataSet source, target;
};

TEST_F(DataSetHelpers, RowsCopyAndPasteWithEmptySlotsAndSkippedFields) {
    source.first();
    source.next();
    source.next();
    // Two steps from the first row lead to C3, whose quantity 3 gives the 6 expected in the last
    // slot.
    const VariantRow row = CopyRowToVariants(source, 255);
    ASSERT_EQ(row.size(), 4);
    EXPECT_FALSE(row[1].isValid()); // empty NIMI leaves its slot unassigned
    EXPECT_EQ(row[3].toInt(), 6);   // calculated values are copied too

    // The function picks the rows to keep: B2 is turned down, A1 and C3 stay.
    const QList<VariantRow> rows = CopyDataSetRows(
        source, 255, [](DataSet& d) { return d.fieldByName(QStringLiteral("KOOD")).asString() != u"B2"; });
    ASSERT_EQ(rows.size(), 2);
    // The field to skip is named in lower case and still matches KOGUS.
    EXPECT_EQ(PasteDataSetRows(target, rows, {QStringLiteral("kogus")}, 255), 2);
    target.first();
    EXPECT_EQ(target.fieldByName(QStringLiteral("NIMI")).asString(), QString::fromUtf8("Õun"));
    EXPECT_TRUE(target.fieldByName(QStringLiteral("KOGUS")).isNull());         // skipped
    EXPECT_EQ(target.fieldByName(QStringLiteral("ARVUTATUD")).asInteger(), 0); // recalculated, not pasted
    target.next();
    EXPECT_EQ(target.fieldByName(QStringLiteral("KOOD")).asString(), QStringLiteral("C3"));
}

TEST_F(DataSetHelpers, CapacityAndFailingRows) {
    try {
        // The row has four fields, the calculated one included, which is one more than the limit
        // of 3.
        CopyRowToVariants(source, 3);
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field count exeeds MAX_ROW_LEN_TO_COPY 3"));
    }
    // Set on the target only, so the copy from the source is not affected.
    target.fieldByName(QStringLiteral("KOOD")).setRequired(true);
    QList<VariantRow> rows = CopyDataSetRows(source, 255);
    rows[1][0] = QVariant(); // the second row lacks its required code
    // A1 is posted, B2 fails, and C3 is not reached. The row begun for B2 must not stay behind as
    // an open edit.
    EXPECT_THROW(PasteDataSetRows(target, rows, {}, 255), EZQError);
    EXPECT_FALSE(target.isEditing());
    EXPECT_EQ(target.recordCount(), 1); // the row before the failure stays
}

TEST_F(DataSetHelpers, PostOrCancelAndClose) {
    // A memory dataset forgets its rows when closed, so the events tell what happened.
    QStringList events;
    source.afterPost = [&](DataSet& d) {
        events << QStringLiteral("post ") + d.fieldByName(QStringLiteral("NIMI")).asString();
    };
    source.afterCancel = [&](DataSet&) { events << QStringLiteral("cancel"); };
    source.afterClose = [&](DataSet&) { events << QStringLiteral("close"); };
    for (bool post : {false, true}) {
        // SetUp leaves the source open for the first pass. That pass closes it, so the second has
        // to open it again.
        if (!source.isActive())
            source.open();
        source.append();
        source.setValue(QStringLiteral("KOOD"), QStringLiteral("D4"));
        source.setValue(QStringLiteral("NIMI"), QStringLiteral("Pirn"));
        PostOrCancelAndClose(source, post);
        EXPECT_FALSE(source.isActive());
    }
    EXPECT_EQ(events, (QStringList{QStringLiteral("cancel"), QStringLiteral("close"),
                                   QStringLiteral("post Pirn"), QStringLiteral("close")}));
    events.clear();
    PostOrCancelAndClose(target, true); // closed: left alone
    EXPECT_FALSE(target.isActive());
}

// A column the row lacks reads like a null one.
TEST_F(DataSetHelpers, OptionalColumnsReadNullWhenMissingOrNull) {
    source.first();
    EXPECT_EQ(optionalText(source, "NIMI"), QString::fromUtf8("Õun"));
    EXPECT_EQ(optionalValue(source, "KOGUS").toInt(), 1);
    EXPECT_EQ(optionalValue(source, QStringLiteral("ARVUTATUD")).toInt(), 2);
    // An empty name is treated like an unknown one: null or empty text, no exception.
    for (const char* missing : {"PUUDUB", ""}) {
        EXPECT_TRUE(optionalValue(source, missing).isNull()) << missing;
        EXPECT_TRUE(optionalText(source, missing).isEmpty()) << missing;
    }
    source.last();
    EXPECT_TRUE(optionalValue(source, "NIMI").isNull());
    EXPECT_TRUE(optionalText(source, QStringLiteral("NIMI")).isEmpty());
    EXPECT_EQ(optionalText(source, "KOOD"), QStringLiteral("C3"));
}

} // namespace
