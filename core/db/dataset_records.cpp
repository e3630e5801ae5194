/*
 * Copies, merges and deletes records between datasets, matching fields by name, and reads or sets
 * database generators through a query the caller keeps. The record functions build on each other:
 * whole-dataset loops call the single-record ones, which set the fields through CopyFieldValues
 * and post. A failure while filling or posting cancels the pending record and passes the error on,
 * which ends the loop; records posted earlier are not undone here.
 */
#include "core/db/dataset_records.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::db {

namespace {

// Runs the statement through the query, replacing its text only when it
// differs, so that repeated calls reuse the prepared statement.
void runGeneratorStatement(Query& query, const QString& generator, const QString& sql, bool select) {
    // The name becomes part of the SQL text and cannot be a parameter, so anything but a plain
    // identifier is refused before the query is touched.
    if (!isPlainIdentifier(generator))
        throw EZQError(QStringLiteral("Vigane generaatori nimi: ") + generator);
    if (query.sql() != sql)
        query.setSql(sql);
    if (!query.transaction().isActive())
        query.transaction().start();
    if (!query.isPrepared())
        query.prepare();
    if (select)
        query.open();
    else
        query.execute();
}

} // namespace

// GEN_ID adds the step and returns the result: a generator at 41 gives 42 for step 1, and step 0
// reads it unchanged. The step is part of the text, so alternating steps on one query prepares it
// anew each time.
qint64 GetGenId(Query& query, const QString& generator, qint64 step) {
    runGeneratorStatement(query, generator,
                          QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step),
                          true);
    // RDB$DATABASE holds exactly one row, so a single next() reaches the value.
    query.next();
    const qint64 value = query.value(0).toLongLong();
    query.close();
    return value;
}

void SetGenerator(Query& query, const QString& generator, qint64 value) {
    runGeneratorStatement(query, generator,
                          QStringLiteral("SET GENERATOR %1 TO %2").arg(generator).arg(value), false);
}

void CheckFieldRequired(const QString& fieldName, DataSet& dataSet, const QString& caption) {
    const Field* field = dataSet.findField(fieldName);
    if (!field)
        throw EZQError(FormatMessage(_("Tundmatu väljanimi: >%s<"), {fieldName}));
    if (field->isNull())
        throw EZQError(FormatMessage(_("Välja >%s< väärtustamine on kohustuslik"),
                                     {caption.isEmpty() ? field->displayLabel() : caption}));
}

void AssignFieldValue(Field& target, const Field& source) {
    if (source.isNull())
        target.clear();
    else
        target.setValue(source.value());
}

// Target fields without a namesake in the source keep what they hold: the old values on an edit,
// those of the new record on an append.
void CopyFieldValues(DataSet& source, DataSet& target) {
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field* from = source.field(i);
        if (Field* to = target.findField(from->fieldName()))
            AssignFieldValue(*to, *from);
    }
}

void AppendRecordCopy(DataSet& source, DataSet& target) {
    // Outside the try: only a record that append() has begun is cancelled.
    target.append();
    try {
        CopyFieldValues(source, target);
        target.post();
    } catch (...) {
        target.cancel();
        throw;
    }
}

// The source must already be open, unlike in MergeDataSetByKey, and it is left at its end.
// Progress gets the caller's argument, not the running count.
int CopyDataSetRecords(DataSet& source, DataSet& target, bool clearTarget, const RecordProgress& progress,
                       int argument) {
    if (clearTarget)
        DeleteAllRecords(target);
    int count = 0;
    for (source.first(); !source.eof(); source.next()) {
        AppendRecordCopy(source, target);
        ++count;
        if (progress)
            progress(argument);
    }
    return count;
}

void MergeRecordByKey(DataSet& source, DataSet& target, const QString& keyField, bool update, bool append) {
    const bool wasOpen = target.isActive();
    target.open();
    const QVariant key = source.fieldByName(keyField).value();
    if (target.locate(keyField, key)) {
        if (!update)
            return;
        target.edit();
    } else {
        if (!append)
            return;
        target.append();
    }
    try {
        CopyFieldValues(source, target);
        target.post();
    } catch (...) {
        target.cancel();
        throw;
    }
    if (!wasOpen)
        target.close();
}

int MergeDataSetByKey(DataSet& source, DataSet& target, const QString& keyField, bool update, bool append,
                      const RecordProgress& progress, int argument) {
    source.open();
    // Opened once for the whole loop; otherwise MergeRecordByKey would find the target closed and
    // could open and close it again for each record.
    target.open();
    int count = 0;
    for (source.first(); !source.eof(); source.next()) {
        MergeRecordByKey(source, target, keyField, update, append);
        // Records that match neither update nor append are counted too.
        ++count;
        if (progress)
            progress(argument);
    }
    return count;
}

void DeleteAllRecords(DataSet& dataSet) {
    dataSet.open();
    // One first() is enough, as the loop relies on deleteRecord() leaving the dataset on a
    // remaining row.
    dataSet.first();
    while (!dataSet.isEmpty())
        dataSet.deleteRecord();
}

} // namespace zq::db
