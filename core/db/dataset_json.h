#pragma once

#include <QList>
#include <QString>

namespace zq::db {

class DataSet;
class Field;

// Rows of datasets as JSON text, for the document store's copies and
// answers. Lines end in CR LF; each level of nesting is indented three blanks
// more. Texts and member names are escaped as JsonQuoteString does, so the
// output is pure ASCII.

// One detail of a record to write as a nested array. The entry names its
// detail dataset directly, or (detail null) by the dataset's object name.
// text is "member=booleanFields", or just the member name; an empty member
// name is the detail's object name.
struct TJsonDetailEntry {
    QString text;
    DataSet* detail = nullptr;
};
using TJsonDetails = QList<TJsonDetailEntry>;

struct TJsonWriteOptions {
    // Date and time fields are written in the date-time form too.
    bool datesAsDateTime = false;
    // Only the visible fields are written.
    bool visibleOnly = false;
    // Members are named by the fields' display labels.
    bool displayNames = false;
    // Each listed detail is opened before it is written; otherwise a closed
    // one is left out.
    bool openDetails = false;
};

// The text as a JSON string literal, with its quotes.
QString JsonQuote(const QString& text);

// The JSON value of one field. A field listed as boolean and of an integer
// kind is true or false; floating and exact numbers are written with "."
// (a null as 0); texts are trimmed and quoted, dates and times are quoted
// XML Schema forms (a date-time converted to UTC), a null text or date is
// null; any other field is its text (null when null). A boolean field is
// always true or false, never the word its text would give.
QString FieldToJsonValue(const Field& field, bool asBoolean, bool datesAsDateTime);

// The current record as members (in braces when braces is set), indented by
// indent; booleanFields is a ";"-separated list of field names. The details
// that have an entry follow the fields, each as ", "member": [...]".
QString RecordToJson(DataSet& ds, const QString& booleanFields, const QString& indent,
                     const TJsonWriteOptions& options = {}, const TJsonDetails& details = {},
                     bool braces = true);

// The rows (allRows) or the current row of the dataset as an array of
// objects. The caller's current row is the same afterwards.
QString DataSetToJsonArray(bool allRows, DataSet& ds, const QString& booleanFields, const QString& indent,
                           const TJsonWriteOptions& options = {}, const TJsonDetails& details = {});

} // namespace zq::db
