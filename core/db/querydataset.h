#pragma once

#include "core/db/dataset.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace zq::db {

class Transaction;
struct FieldInfo;

// The statements that write a query dataset's rows back. In each, :NAME is the
// row's current value of field NAME and :OLD_NAME the value the row had when
// editing began (null for a new row). Values the insert or modify statement
// RETURNs, and the columns the refresh statement selects, are written back
// into the row. An empty statement means the action is not possible.
struct UpdateSql {
    QString refreshSql;
    QString insertSql;
    QString modifySql;
    QString deleteSql;
    // The insert and modify statements RETURN every value the database sets
    // in the row (keys from generators, columns its triggers write, joined
    // names); the other columns are stored as sent. The row is then not read
    // again after a write, and a post is that one statement, which Firebird
    // undoes whole when it fails, so it needs no savepoint of its own. The
    // refresh statement still serves refreshRecord.
    bool writesReturnRow = false;
    // When given, a modify writes only the data columns whose values differ
    // from the row as it was when the edit began: this gives the statement
    // for those column names (each text is prepared once and kept). A post
    // that changed nothing runs modifySql as before.
    std::function<QString(const QStringList& changedColumns)> modifySqlFor;
    // When given, a new row is inserted with only the data columns whose
    // values differ from what insertTable stores in a column left out (null
    // where it has no default, else its default): this gives the insert of
    // those column names (each text prepared once and kept; it leaves out any
    // name it does not write). The stored row is the same as with insertSql,
    // triggers see the same values, and Firebird does less work per column
    // not sent. The columns in insertAlways, and those whose default is not a
    // plain number or NULL (a text, a date, an expression), are always
    // passed. The table's defaults are read once, on the dataset's
    // transaction; an unknown table refuses the insert.
    std::function<QString(const QStringList& columns)> insertSqlFor;
    QString insertTable;
    QStringList insertAlways;
    bool isEmpty() const { return insertSql.isEmpty() && modifySql.isEmpty() && deleteSql.isEmpty(); }
};

// Columns a query dataset reads only when asked for: its select leaves them
// out, a row is fetched without them, and they are read in when a value of
// one is first read (or the row is edited). The current row reads its own
// with rowSql a few times; any other read (a walk over the rows, a search, a
// calculation), and the current row after those few, reads them for every
// row of the select with allSql, so that no walk runs a statement per row.
struct DeferredColumns {
    // A column of the select telling its rows apart.
    QString keyField;
    // The columns of one row, its key as the parameter :<keyField>.
    QString rowSql;
    // The key, then the same columns in the same order, of every row of
    // the select, with the select's own parameters.
    QString allSql;
    bool isSet() const { return !keyField.isEmpty() && !rowSql.isEmpty() && !allSql.isEmpty(); }
};

enum class GeneratorApply {
    OnNewRecord, // when the row is inserted, before onNewRecord
    OnPost,      // when a new row is posted and the field is still null (after beforePost)
};

// A key field filled from a generator (GEN_ID(generator, increment)).
struct GeneratorField {
    QString field;
    QString generator;
    qint64 increment = 1;
    GeneratorApply apply = GeneratorApply::OnNewRecord;
    bool isSet() const { return !field.isEmpty() && !generator.isEmpty(); }
};

// A dataset over one Firebird select. Rows come from one open cursor, read in
// batches as they are needed; opening never reads the whole result. It runs
// on the transaction it is given (started when needed) and closes when that
// transaction commits or rolls back (a retaining commit keeps it open).
//
// Parameters of the select are set with setParam; with a master source, a
// parameter that was not set takes the value of the master's current field of
// the same name, and the dataset opens again when that value changes.
//
// Posting runs the matching statement of the update object under a savepoint:
// when any part fails, the database is as before the post and the row keeps
// the user's values in Edit or Insert state.
class QueryDataSet : public DataSet {
    Q_OBJECT
public:
    explicit QueryDataSet(QObject* parent = nullptr);
    QueryDataSet(Transaction& transaction, const QString& sql, QObject* parent = nullptr);
    ~QueryDataSet() override;

    Transaction* transaction() const;
    // Closes an open dataset first.
    void setTransaction(Transaction* transaction);
    const QString& sql() const;
    // Closes an open dataset first.
    void setSql(const QString& sql);

    // The select stays prepared on the database for the next dataset of the
    // same text (Query::setKeepPrepared: a select of tables only).
    void setKeepPrepared(bool keep);

    const UpdateSql& updateSql() const;
    void setUpdateSql(const UpdateSql& statements);
    // Closes an open dataset first; its fields then include those of rowSql.
    void setDeferredColumns(const DeferredColumns& columns);
    const GeneratorField& generatorField() const;
    void setGeneratorField(const GeneratorField& generator);

    // The select's parameter names, upper-case, in order of appearance.
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    bool isParamSet(const QString& name) const;
    // Forgets every value set with setParam.
    void clearParams();

    // Re-reads the current row with the refresh statement.
    void refreshRecord();
    // Closes and opens again, back at the same row number where it still exists.
    void requery();
    // Opens over no rows without running the statement, for a master row
    // known to have none yet (one just inserted): the fields, events and
    // state are those of an open that found nothing.
    void openEmpty();
    // The current row with the refresh statement when there is one, else requery.
    void refresh() override;

    bool canFetchMore() const override;

protected:
    void internalOpen() override;
    void internalClose() override;
    bool internalFetchRow(detail::RowBuilder& row) override;
    void internalReadUnread(detail::PackedRow& row, bool current) override;
    void internalPost(bool inserting) override;
    void internalDelete() override;
    void internalInitRecord() override;
    void internalBeforePost(bool inserting) override;
    bool internalCanModify() const override;
    void masterChanged() override;
    QStringList masterLinkFields() const override;
    bool followsMasterField(const QString& name) const override;

private:
    struct Impl;
    void bindRowParams(class Query& q);
    void bindSelectParams(class Query& q);
    void bindDeferredFields();
    Field& bindColumnField(const FieldInfo& info, const QString& name);
    void readDeferredOfRow(detail::PackedRow& row);
    void readDeferredOfAll();
    void writeBackOutputs(class Query& q);
    bool runRefresh();
    Query& modifyStatement();
    Query& insertStatement();
    void applyGenerator();
    void transactionEnding();
    void attachTransaction(Transaction* transaction);
    void transactionGone();
    std::unique_ptr<Impl> d;
};

} // namespace zq::db
