#pragma once

#include <QString>

#include <functional>

namespace zq::db {

class DataSet;
class Field;
class Query;

// Called after each record copied or merged, with the caller's argument.
using RecordProgress = std::function<void(int argument)>;

// The next value of the generator (step may be 0 or negative) through the
// caller's query, which keeps its prepared statement while the generator
// and step stay the same; its transaction is started when needed and left
// open. A name that is not a plain identifier is refused.
qint64 GetGenId(Query& query, const QString& generator, qint64 step);
// SET GENERATOR name TO value through the caller's query, the same way.
void SetGenerator(Query& query, const QString& generator, qint64 value);

// Raises "Tundmatu väljanimi: >NAME<" when the dataset has no such field and
// "Välja >CAPTION< väärtustamine on kohustuslik" (the field's display label
// when the caption is empty) when it is null.
void CheckFieldRequired(const QString& fieldName, DataSet& dataSet, const QString& caption = {});

// A null source clears the target; else the target takes the source's value.
void AssignFieldValue(Field& target, const Field& source);
// Every source field whose name the target has too.
void CopyFieldValues(DataSet& source, DataSet& target);
// Appends a record to the target with the source's current values and posts it.
void AppendRecordCopy(DataSet& source, DataSet& target);
// With clearTarget the target's records are deleted first; then every
// source record from the first is appended. Gives the number copied.
int CopyDataSetRecords(DataSet& source, DataSet& target, bool clearTarget,
                       const RecordProgress& progress = {}, int argument = 0);

// The target's record with the source's key value (exact match) takes the
// source's values when update is set; a missing one is appended when append
// is set. The target's open state is kept.
void MergeRecordByKey(DataSet& source, DataSet& target, const QString& keyField, bool update, bool append);
// Opens both when closed and merges every source record; gives the number of
// source records.
int MergeDataSetByKey(DataSet& source, DataSet& target, const QString& keyField, bool update, bool append,
                      const RecordProgress& progress = {}, int argument = 0);

// Opens the dataset and deletes its records.
void DeleteAllRecords(DataSet& dataSet);

} // namespace zq::db
