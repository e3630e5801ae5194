#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace zq::db {

class Transaction;
namespace detail {
class RowBuilder;
}

// The SQL types a column or parameter can have, as this layer reports them.
enum class FieldType {
    Unknown,
    SmallInt,
    Integer,
    BigInt,
    Numeric, // exact, with a scale: read as zq::Decimal
    Float,
    Double,
    Char,
    VarChar,
    Date,
    Time,
    Timestamp,
    Boolean,
    TextBlob,
    BinaryBlob,
    Null,
};

struct FieldInfo {
    QString name;     // the column or expression name
    QString alias;    // the alias of the select list (equals name without AS)
    QString relation; // the table, when the column comes from one
    FieldType type = FieldType::Unknown;
    int sqlType = 0; // Firebird's own SQL_* code
    int subType = 0;
    int length = 0; // bytes in the message buffer
    int scale = 0;  // decimal places (positive) for Numeric
    int charSet = 0;
    bool nullable = true;
    // Characters for text columns (length / bytes per character of UTF8).
    int charLength() const;
};

// How the statement reads or writes; Firebird's isc_info_sql_stmt_* values.
enum class StatementType {
    Unknown = 0,
    Select = 1,
    Insert = 2,
    Update = 3,
    Delete = 4,
    Ddl = 5,
    ExecProcedure = 8,
    SelectForUpdate = 12,
    SetGenerator = 13,
    Other = 99,
};

// A prepared statement with :NAME parameters (bound by position, never
// spliced into the text) and an optional cursor.
//
// Values: integers as int/qlonglong, NUMERIC and DECIMAL as zq::Decimal,
// CHAR/VARCHAR as QString (CHAR without its padding), DATE/TIME/TIMESTAMP as
// QDate/QTime/QDateTime, text blobs as QString, binary blobs as QByteArray,
// BOOLEAN as bool, NULL as a null QVariant.
//
// Prepared once on first use and again only when the text changes; executing
// again only re-encodes the parameters.
class Query {
public:
    explicit Query(Transaction& tr, const QString& sql = {});
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& sql);
    const QString& sql() const;
    Transaction& transaction() const;
    // Whether the statement runs on tr; false also once its own transaction
    // is gone, so a caller that keeps the statement can move it on.
    bool runsOn(const Transaction& tr) const;
    // Runs the statement on another transaction of the same database.
    void setTransaction(Transaction& tr);

    void prepare();
    bool isPrepared() const;
    // For a select of tables only, run again and again (a window's reads):
    // its statement, once this query is done with it, stays prepared on the
    // database for the next query of the same text that asks the same. Not
    // for a select from a procedure or a block: the code of a routine and of
    // the triggers it fires is compiled into the statement, so a kept one
    // would run it as it was when prepared, after another connection has
    // changed it.
    void setKeepPrepared(bool keep);
    // Moves on with every prepare: the columns described may then differ.
    quint64 prepareCount() const;
    StatementType statementType();
    // The statement returns rows through a cursor (SELECT, selectable procedures).
    bool hasCursor();

    // Parameter names in the order they first appear, upper-case.
    QStringList paramNames();
    bool hasParam(const QString& name);
    // Sets every position of the named parameter. Unknown names throw.
    void setParam(const QString& name, const QVariant& value);
    void setParam(int position, const QVariant& value);
    QVariant param(const QString& name);
    void clearParams();
    int paramPositionCount();

    // Runs a statement that returns no cursor. When it returns one row
    // (RETURNING, EXECUTE PROCEDURE with outputs) the values are then read
    // with value(). A SELECT is opened and its first row fetched.
    void execute();
    // Opens the cursor of a SELECT; next() fetches the first row.
    void open();
    bool next();
    bool isOpen() const;
    // true after next() returned false, or before the first row of an empty set
    bool eof() const;
    void close();

    int fieldCount();
    const FieldInfo& fieldInfo(int index);
    // The index of the field by alias, then name, case-insensitive; -1 if none.
    int fieldIndex(const QString& name);
    QVariant value(int index);
    QVariant value(const QString& name);
    bool isNull(int index);
    // For the datasets of core/db: puts column i of the current row into
    // slots[i] of a row being built, straight from Firebird's message.
    void packRow(const std::vector<int>& slots, detail::RowBuilder& row);
    // Rows inserted, updated or deleted by the last execute().
    quint64 rowsAffected();

    // The text a failing statement is reported with in the log.
    QString describe() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Reads one value: SELECT ... returning the first column of the first row,
// or a null QVariant when there is no row.
QVariant selectValue(Transaction& tr, const QString& sql, const QVariantMap& params = {});

// GEN_ID(name, step). The name must be a plain identifier; it cannot be a
// parameter, so anything else is refused rather than spliced.
qint64 generatorValue(Transaction& tr, const QString& generator, qint64 step = 1);

// True for a plain SQL identifier (letters, digits, _ and $, starting with a letter).
bool isPlainIdentifier(const QString& name);

} // namespace zq::db
