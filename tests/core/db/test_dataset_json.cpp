/*
 * Fixes the exact JSON text written for single fields, quoted strings, records with details and
 * whole datasets, down to indentation and line ends. The field tests put each value in a row of a
 * memory dataset and compare what comes out. The document tests link two detail datasets to a
 * master through a data source, so the master's current row decides which detail rows are written.
 * Comparisons are mostly of whole strings, so a change of one space in the writer shows up here.
 */
#include "core/db/dataset_json.h"

#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace zq::db;

// The last line gets its line end as well: an empty array is "[", CR LF, "]", CR LF.
QString lines(std::initializer_list<const char*> texts) {
    QString out;
    for (const char* t : texts)
        out += QString::fromUtf8(t) + QStringLiteral("\r\n");
    return out;
}

// One field of each kind, in one row of a memory dataset.
struct ValueCase {
    const char* what;
    FieldType type;
    QVariant value;
    // Asks for an integer to be written as true or false, with any nonzero value such as 2 as
    // true.
    bool asBoolean;
    // Asks for a plain date to be written as a UTC date and time, taken at local midnight.
    bool datesAsDateTime;
    const char* expected;
};

TEST(DataSetJson, FieldValuesByKind) {
    const QDateTime local(QDate(2026, 6, 15), QTime(12, 30, 0));
    // Worked out from the local time at run time, so the test holds in whatever time zone it runs.
    const QString utc = QStringLiteral("\"") + local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                        QStringLiteral("Z\"");
    const QString utcMidnight =
        QStringLiteral("\"") +
        QDateTime(QDate(2026, 6, 15), QTime(0, 0)).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
        QStringLiteral("Z\"");
    // Cases that are easy to get wrong: a null double is written as 0 but a null integer as null;
    // a null read as boolean is false; a BigInt stays a number even when booleans are asked for.
    // Char loses its blanks on both sides, a null text differs from an empty one, and an exact
    // number drops its trailing zeros, so -12.3400 becomes -12.34.
    const ValueCase cases[] = {
        {"padded char", FieldType::Char, QStringLiteral("  ABC   "), false, false, "\"ABC\""},
        {"null text", FieldType::VarChar, QVariant(), false, false, "null"},
        {"empty text", FieldType::VarChar, QString(), false, false, "\"\""},
        {"non-ASCII text", FieldType::VarChar, QStringLiteral("Põld \"x\"/y"), false, false,
         "\"P\\u00F5ld \\\"x\\\"\\/y\""},
        {"null double", FieldType::Double, QVariant(), false, false, "0"},
        {"double", FieldType::Double, 1234.5, false, false, "1234.5"},
        {"large double", FieldType::Double, 1.5e20, false, false, "1.5e+20"},
        {"exact number", FieldType::Numeric,
         QVariant::fromValue(zq::Decimal::fromString(QStringLiteral("-12.3400"))), false, false, "-12.34"},
        {"null integer", FieldType::Integer, QVariant(), false, false, "null"},
        {"integer", FieldType::Integer, 42, false, false, "42"},
        {"integer as boolean", FieldType::Integer, 2, true, false, "true"},
        {"zero as boolean", FieldType::SmallInt, 0, true, false, "false"},
        {"null as boolean", FieldType::Integer, QVariant(), true, false, "false"},
        {"big integer listed", FieldType::BigInt, 7, true, false, "7"},
        {"boolean", FieldType::Boolean, true, false, false, "true"},
        {"date", FieldType::Date, QDate(2026, 6, 15), false, false, "\"2026-06-15\""},
        {"null date", FieldType::Date, QVariant(), false, false, "null"},
        {"time", FieldType::Time, QTime(8, 5, 1), false, false, "\"08:05:01\""},
    };
    for (const ValueCase& c : cases) {
        // A new dataset for each case, because the type of F changes. Only the text types get a
        // length; the scale of 4 lets the Numeric case hold -12.3400.
        MemDataSet ds;
        ds.addField(QStringLiteral("F"), c.type,
                    c.type == FieldType::Char || c.type == FieldType::VarChar ? 20 : 0)
            .setScale(4);
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("F"), c.value);
        ds.post();
        EXPECT_EQ(FieldToJsonValue(ds.fieldByName(QStringLiteral("F")), c.asBoolean, c.datesAsDateTime),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
    // Dates and times in UTC are checked apart from the table, as their expected text is known
    // only at run time.
    MemDataSet ds;
    ds.addField(QStringLiteral("T"), FieldType::Timestamp);
    ds.addField(QStringLiteral("D"), FieldType::Date);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("T"), local);
    ds.setValue(QStringLiteral("D"), QDate(2026, 6, 15));
    ds.post();
    EXPECT_EQ(FieldToJsonValue(ds.fieldByName(QStringLiteral("T")), false, false), utc);
    // Local midnight may fall on the day before in UTC: three hours east of it, this date reads
    // 2026-06-14T21:00:00Z.
    EXPECT_EQ(FieldToJsonValue(ds.fieldByName(QStringLiteral("D")), false, true), utcMidnight);
}

TEST(DataSetJson, QuoteIsPureAscii) {
    EXPECT_EQ(JsonQuote(QStringLiteral("a\tb\r\nÄ\\")), QStringLiteral("\"a\\tb\\r\\n\\u00C4\\\\\""));
}

// A document with two files and no application links: the files nest as an
// array, the empty detail as "[]", each detail line opened by its comma.
class DocumentJson : public ::testing::Test {
protected:
    void SetUp() override {
        doc.setObjectName(QStringLiteral("ATTD_DOCUMENT"));
        doc.addField(QStringLiteral("ATTD_DOCUMENT_ID"), FieldType::Integer);
        doc.addField(QStringLiteral("DOCUMENT_NAME"), FieldType::VarChar, 50);
        doc.open();
        for (const auto& [id, name] : {std::pair{1, "Arve"}, std::pair{2, "Leping"}}) {
            doc.append();
            doc.setValue(QStringLiteral("ATTD_DOCUMENT_ID"), id);
            doc.setValue(QStringLiteral("DOCUMENT_NAME"), QString::fromUtf8(name));
            doc.post();
        }
        // Appending left the last document current. The details follow the current row, so the
        // tests start from document 1.
        doc.first();
        files.setObjectName(QStringLiteral("ATTD_DOCUMENT_FILE"));
        files.addField(QStringLiteral("ATTD_DOCUMENT_ID"), FieldType::Integer);
        files.addField(QStringLiteral("ATTD_NAME"), FieldType::VarChar, 50);
        files.addField(QStringLiteral("ON_PDF"), FieldType::SmallInt);
        files.open();
        // Document 1 has two files, and c.pdf belongs to document 2, so it must not appear in the
        // record of document 1.
        for (const auto& [id, name, pdf] :
             {std::tuple{1, "a.pdf", 1}, std::tuple{1, "b.txt", 0}, std::tuple{2, "c.pdf", 1}}) {
            files.append();
            files.setValue(QStringLiteral("ATTD_DOCUMENT_ID"), id);
            files.setValue(QStringLiteral("ATTD_NAME"), QString::fromUtf8(name));
            files.setValue(QStringLiteral("ON_PDF"), pdf);
            files.post();
        }
        links.setObjectName(QStringLiteral("ATTD_TAOTLUS"));
        links.addField(QStringLiteral("ATTD_DOCUMENT_ID"), FieldType::Integer);
        links.addField(QStringLiteral("L_TAOTLUS_ID"), FieldType::Integer);
        links.open();
        // Linked once the rows are in. From here on each detail shows only the rows whose
        // ATTD_DOCUMENT_ID equals that of the current document.
        for (MemDataSet* d : {&files, &links}) {
            d->setMasterSource(&source);
            d->setMasterFields(QStringLiteral("ATTD_DOCUMENT_ID"));
            d->setDetailFields(QStringLiteral("ATTD_DOCUMENT_ID"));
        }
    }
    MemDataSet doc;
    // Takes the address of doc, declared just above it, and is itself declared before the details
    // that point to it, so it outlives them.
    DataSource source{&doc};
    MemDataSet files;
    MemDataSet links;
};

TEST_F(DocumentJson, RecordWithItsDetails) {
    // Before the equals sign stands the JSON name, after it the fields to write as booleans:
    // ON_PDF 1 becomes true. With both parts empty the name falls back to the object name,
    // ATTD_TAOTLUS.
    const TJsonDetails details = {{QStringLiteral("files=ON_PDF"), &files}, {QStringLiteral("="), &links}};
    EXPECT_EQ(RecordToJson(doc, {}, {}, {}, details),
              lines({"{", "   \"ATTD_DOCUMENT_ID\": 1,", "   \"DOCUMENT_NAME\": \"Arve\"",
                     "   , \"files\":", "   [", "      {", "         \"ATTD_DOCUMENT_ID\": 1,",
                     "         \"ATTD_NAME\": \"a.pdf\",", "         \"ON_PDF\": true", "      }", "      ,",
                     "      {", "         \"ATTD_DOCUMENT_ID\": 1,", "         \"ATTD_NAME\": \"b.txt\",",
                     "         \"ON_PDF\": false", "      }", "   ]", "   , \"ATTD_TAOTLUS\": []", "}"}));
    // A closed detail is left out unless the caller asks to open it.
    links.close();
    EXPECT_FALSE(RecordToJson(doc, {}, {}, {}, details).contains(QStringLiteral("ATTD_TAOTLUS")));
    // With this option the closed detail is opened for the writing and appears again as an empty
    // array.
    TJsonWriteOptions open;
    open.openDetails = true;
    EXPECT_TRUE(RecordToJson(doc, {}, {}, open, details).contains(QStringLiteral("\"ATTD_TAOTLUS\": []")));
}

// Every row, the caller's row kept; only the visible fields under their
// display names, escaped.
TEST_F(DocumentJson, ArrayOfRowsKeepsTheCurrentRow) {
    // The second document is made current, so the test can tell whether writing all rows returns
    // to it.
    doc.last();
    TJsonWriteOptions options;
    options.visibleOnly = true;
    options.displayNames = true;
    // Hiding the key leaves one field per row. Its label holds a quote and a non-ASCII letter,
    // which have to be escaped in a name just as in a value.
    doc.fieldByName(QStringLiteral("ATTD_DOCUMENT_ID")).setVisible(false);
    doc.fieldByName(QStringLiteral("DOCUMENT_NAME")).setDisplayLabel(QStringLiteral("Nimi \"ü\""));
    // The two blanks passed in go before every line, and the nesting of three blanks per level is
    // added to them.
    EXPECT_EQ(DataSetToJsonArray(true, doc, {}, QStringLiteral("  "), options),
              lines({"  [", "     {", "        \"Nimi \\\"\\u00FC\\\"\": \"Arve\"", "     }", "     ,",
                     "     {", "        \"Nimi \\\"\\u00FC\\\"\": \"Leping\"", "     }", "  ]"}));
    EXPECT_EQ(doc.value(QStringLiteral("ATTD_DOCUMENT_ID")).toInt(), 2);
    // With false only the current row is written, still inside an array.
    EXPECT_EQ(DataSetToJsonArray(false, doc, {}, {}, options),
              lines({"[", "   {", "      \"Nimi \\\"\\u00FC\\\"\": \"Leping\"", "   }", "]"}));
    // Without its master the dataset is written on its own. It has no rows, and the brackets stand
    // on two lines, unlike the "[]" of an empty detail.
    links.setMasterSource(nullptr);
    EXPECT_EQ(DataSetToJsonArray(true, links, {}, {}), lines({"[", "]"}));
}

} // namespace
