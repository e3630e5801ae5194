#pragma once

#include "core/db/dataset_row.h"
#include "core/db/field.h"
#include "core/util/error.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zq::db {

class DataSource;
class Query;

enum class DataSetState {
    Inactive,
    Browse,
    Edit,
    Insert,
};

// Thrown by a handler (or by code) to end the action without a message: the
// caller shows nothing. Before* handlers throw it, or any EZQError with the
// message the user should see, to stop what was about to happen.
class SilentAbort : public zq::util::EZQError {
public:
    SilentAbort()
        : zq::util::EZQError(QString()) {}
};
[[noreturn]] void abortAction();

// What a failed post does next, as the OnPostError handler decides.
enum class DataAction {
    Fail,  // the error passes on to the caller (the default)
    Abort, // the post ends silently (SilentAbort)
    Retry, // the handler repaired the cause; the post runs again
};

enum class LocateOption {
    CaseInsensitive = 0x1,
    PartialKey = 0x2, // texts: the row's value starts with the searched text
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

// A remembered row. Valid while that row exists in the dataset (it survives
// edits, inserts and deletes of other rows, sorting and filtering; not a close).
struct Bookmark {
    quint64 id = 0;
    int hint = -1; // where the row was; only speeds up the search
    bool isNull() const { return id == 0; }
    bool operator==(const Bookmark& o) const { return id == o.id; }
};

// The dataset interface of the data modules and windows: typed fields over
// rows, a current row, editing states with their events, navigation,
// bookmarks, searching, filtering and master/detail. QueryDataSet reads a
// Firebird select; MemDataSet keeps its rows in memory.
//
// Rows are numbered 0..fetchedCount()-1 in view order (after filtering);
// recNo() is the current row's number plus one. Datasets that read from a
// cursor fetch rows on demand: navigation, locate and fetchMore read further
// rows, and only recordCount(), last() and append() read them all.
//
// Events run in this order (the rules of the data modules depend on it):
//   open:    beforeOpen, afterOpen, afterScroll (when not empty)
//   close:   beforeClose, afterClose (a pending edit is dropped)
//   scroll:  [pending edit posted or cancelled], beforeScroll, afterScroll
//   insert:  [pending edit], beforeInsert, beforeScroll, onNewRecord, afterInsert, afterScroll
//   edit:    beforeEdit, afterEdit (edit on an empty dataset inserts instead)
//   post:    beforePost, [required fields checked, row written; onPostError
//            on failure], afterPost
//   cancel:  beforeCancel, afterCancel
//   delete:  beforeDelete, beforeScroll, [row deleted], afterDelete, afterScroll
// A Before* handler (and onNewRecord) aborts its action by throwing; the
// dataset is then as it was before the action began.
class DataSet : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(DataSet&)>;
    using FilterHandler = std::function<void(DataSet&, bool& accept)>;
    using ErrorHandler = std::function<void(DataSet&, const zq::util::EZQError& error, DataAction& action)>;

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // --- fields ---------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const { return m_fields.at(size_t(index)).get(); }
    // nullptr when there is no such field (case-insensitive).
    Field* findField(const QString& name) const;
    // Throws EZQError when there is no such field.
    Field& fieldByName(const QString& name) const;
    QList<Field*> fieldList() const;
    // Defines a field (persistent: it survives close and open). Only while
    // the dataset is closed. Query datasets bind a data field to the select
    // column of the same name when they open.
    Field& addField(const QString& name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    void removeField(Field* field);
    void moveField(Field* field, int newIndex);
    // Shorthands for fieldByName(name).value() / setValue().
    QVariant value(const QString& fieldName) const;
    void setValue(const QString& fieldName, const QVariant& value);
    // The values of several fields ("A;B"): one value, or a QVariantList.
    QVariant values(const QString& fieldNames) const;

    // --- state ----------------------------------------------------------
    DataSetState state() const { return m_state; }
    bool isActive() const { return m_state != DataSetState::Inactive; }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    // True while OnCalcFields runs: only calculated fields may be set.
    bool isCalculating() const { return m_calcRow != nullptr; }
    // The pending edit has changes (set by every field write in Edit/Insert).
    bool isModified() const { return m_modified; }
    void open();
    void close();
    void setActive(bool active);
    bool isEmpty();

    // --- editing --------------------------------------------------------
    bool canModify() const;
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    // VCL's Delete.
    void deleteRecord();
    // Posts a modified pending edit and cancels an unmodified one.
    void checkBrowseMode();
    // Tells attached editors to write their pending text (before a post).
    void updateRecord();
    // Editors that hold typed text register a writer here. updateRecord()
    // runs the writers before a post and lets their exceptions stop it;
    // a Qt signal could not carry the exception to the post.
    int addRecordWriter(std::function<void()> writer);
    void removeRecordWriter(int id);
    // Fields are recalculated after every change of a value in Edit/Insert.
    bool autoCalcFields() const { return m_autoCalcFields; }
    void setAutoCalcFields(bool on) { m_autoCalcFields = on; }
    // The data fields OnCalcFields reads. When given, a write to another
    // data field leaves the calculated fields as they are (a lookup field's
    // keys count as read); empty, the default, every write recalculates.
    void setCalcInputs(const QStringList& names) {
        m_calcInputs = names;
        m_calcInputsOf = ~quint64(0);
    }

    // --- navigation -----------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    // Moves by up to distance rows; returns how far it moved.
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    // 1-based number of the current row, 0 when empty or inactive.
    int recNo() const;
    void setRecNo(int recNo);
    // All rows (a cursor is read to its end).
    int recordCount();

    // --- fetching -------------------------------------------------------
    // Rows in the view so far.
    int fetchedCount() const { return int(m_view.size()); }
    virtual bool canFetchMore() const { return false; }
    // Reads up to rows further visible rows; returns how many arrived.
    int fetchMore(int rows);
    void fetchAll();
    int fetchBatchSize() const { return m_batchSize; }
    void setFetchBatchSize(int rows) { m_batchSize = rows < 1 ? 1 : rows; }

    // --- rows other than the current one (views, reports) ----------------
    // The value and texts of a field in row 0..fetchedCount()-1, read
    // without moving the current row; handlers see that row as active.
    QVariant rowValue(int row, const Field& field) const;
    QString rowDisplayText(int row, const Field& field) const;
    QString rowText(int row, const Field& field) const;
    // The view row of the current row, -1 when none.
    int currentRow() const { return m_view.empty() ? -1 : m_current; }

    // --- bookmarks ------------------------------------------------------
    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& b) const;
    // Moves to the row (with the scroll events); false when it is gone.
    bool gotoBookmark(const Bookmark& b);

    // --- search ---------------------------------------------------------
    // Finds the first row (from the top) where the fields ("A;B") equal the
    // values (one value, or a QVariantList) and makes it current; false and
    // no move when none matches.
    bool locate(const QString& fieldNames, const QVariant& values, LocateOptions options = {});
    // The result fields (one value or a QVariantList) of the first row with
    // the key values, without moving; a null QVariant when none matches.
    QVariant lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);
    // The view row of the first match, or -1; moves nothing.
    int findRow(const QString& fieldNames, const QVariant& values, LocateOptions options = {});

    // --- filter ---------------------------------------------------------
    bool isFiltered() const { return m_filtered; }
    // Rows that onFilterRecord refuses are hidden while filtered.
    void setFiltered(bool filtered);
    // Applies a changed onFilterRecord to the rows read so far.
    void refilter();

    // --- controls -------------------------------------------------------
    // While disabled (counted), no change is signalled; enabling the last
    // time signals dataSetChanged when anything happened meanwhile.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    // While a field layout is being set (counted), the fields' changes of
    // captions, visibility and formats are gathered; the last end signals
    // fieldsChanged once when any was made.
    void beginFieldLayout();
    void endFieldLayout();

    // --- master/detail --------------------------------------------------
    // The detail follows the current row of the master source's dataset:
    // a query dataset takes its parameters from the master's fields of the
    // same names, a memory dataset shows the rows whose detail fields equal
    // the master fields.
    void setMasterSource(DataSource* source);
    DataSource* masterSource() const { return m_masterSource; }
    DataSet* masterDataSet() const;

    // Re-reads the rows (what that means depends on the kind of dataset).
    virtual void refresh();
    // Writes the named columns of every row the open query still has into
    // the stored row with the same keyField value, as values read from the
    // source: the row is not modified, no handler or post runs, and the
    // calculated and lookup fields of a changed row are worked out again.
    // The dataset's cursor is read to its end first, so every row is there;
    // query rows whose key no stored row holds are passed over. Only in
    // Browse state (a pending edit would mix with the stored values).
    // Returns how many stored rows were written.
    int applyFetched(const QString& keyField, Query& query, const QStringList& columns);

    // --- events ---------------------------------------------------------
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, beforeScroll, afterScroll;
    Handler onNewRecord, onCalcFields;
    FilterHandler onFilterRecord;
    ErrorHandler onPostError;
    // A failed delete of the stored row, decided as onPostError decides a
    // post (Retry deletes again, Abort ends silently with the row kept).
    ErrorHandler onDeleteError;

Q_SIGNALS:
    // Everything may have changed: opened, closed, refreshed, filtered, sorted.
    void dataSetChanged();
    // The current row moved.
    void scrolled();
    // A value of the current row changed; nullptr when several did.
    void recordChanged(zq::db::Field* field);
    void stateChanged();
    // A post is about to run: editors write what they hold.
    void updateRecordRequested();
    // Field properties that views show (label, visibility, format) changed.
    void fieldsChanged();
    // Rows enter or leave the view at [first, first + count): the "about
    // to" signal comes before the change, the other after it.
    void rowsAboutToBeInserted(int first, int count);
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int count);
    void rowsRemoved(int first, int count);
    // A row's values changed (posted, cancelled, refreshed, recalculated).
    void rowChanged(int row);

protected:
    using RowValues = QList<QVariant>;
    // Moves on whenever fields are added, removed or reordered: what was
    // bound to the fields by name is bound again.
    quint64 fieldLayoutGeneration() const { return m_fieldLayoutGeneration; }
    // While editing: the field's stored value is the one the edit began
    // with, known without reading either (false: compare the values).
    bool storedAsBeforeEdit(const Field& field) const;

    // Subclass hooks. internalOpen prepares the rows' source and binds or
    // creates the data fields; the base then lays the slots out and fetches.
    virtual void internalOpen() = 0;
    virtual void internalClose() = 0;
    // Fills the data slots of one further row (begun with every slot null);
    // false at the end.
    virtual bool internalFetchRow(detail::RowBuilder& row);
    // Writes the active row (the current row); throws to refuse. On return
    // the row is stored as it stands (RETURNING values set through
    // setFieldValueDirect included).
    virtual void internalPost(bool inserting) = 0;
    // Deletes the current row at its source.
    virtual void internalDelete() = 0;
    // A new row was made (before onNewRecord).
    virtual void internalInitRecord() {}
    // After beforePost, before the required fields are checked.
    virtual void internalBeforePost(bool /*inserting*/) {}
    // Reads in the values a fetched row was built without (its unread
    // slots: RowBuilder::setUnread). current: the row is the current one
    // read as such, where any other read (a view's row, a calculation, a
    // search) may be one of many; either may fill other rows' unread slots
    // as well. A slot left unread reads as null.
    virtual void internalReadUnread(detail::PackedRow& /*row*/, bool /*current*/) {}
    // Each stored row, for a subclass filling values of rows it fetched.
    void forEachStoredRow(const std::function<void(detail::PackedRow&)>& visit);
    // A further condition rows must meet to be seen (memory detail ranges).
    virtual bool internalAcceptRow() const { return true; }
    virtual bool internalCanModify() const { return true; }
    // The master's current row changed to other key values.
    virtual void masterChanged() {}
    // Field names of the master that the detail follows.
    virtual QStringList masterLinkFields() const { return {}; }
    // Whether the master's field of that name is one the detail follows.
    virtual bool followsMasterField(const QString& name) const {
        return masterLinkFields().contains(name, Qt::CaseInsensitive);
    }

    // Makes a data field for a column nobody defined (or returns the defined one).
    Field& bindDataField(const QString& name, FieldType type, int size, int scale);
    // Drops dynamic fields that the last open did not bind.
    void dropUnboundDynamicFields();
    // Sets a value into the active row without state, read-only or handler checks.
    void setFieldValueDirect(const Field& field, const QVariant& value);
    // Adds rows to the end of storage (already fetched or loaded rows).
    void appendStoredRow(RowValues values);
    void removeAllRows();
    // Reorders storage, stable, with a strict weak order on the values of
    // the key slots (given to the order in the same sequence), each row's
    // keys read once.
    void sortStoredRows(const std::vector<int>& keySlots,
                        const std::function<bool(const RowValues&, const RowValues&)>& less);
    // Positions after a reopen (no scroll events).
    void resetPosition();
    // Notifies views (unless controls are disabled).
    void notifyDataSetChanged();
    // The current row's values were replaced by the subclass (refreshed from
    // the database): recalculates and tells the views.
    void currentRowUpdated();
    // For subclass destructors: drops the handlers and closes.
    void closeForDestruction();
    // Re-reads the master's link values and calls masterChanged when they changed.
    void checkMaster(bool force);
    QVariantList masterValues() const;
    bool inMasterChange() const { return m_inMasterChange; }
    // Re-applies filter and range to every stored row (keeps the current row when visible).
    void rebuildView();

private:
    friend class Field;
    using Row = detail::PackedRow;
    using RowPtr = std::unique_ptr<Row, Row::Deleter>;

    const Row* activeRow() const;
    Row* activeRowForWrite();
    // Runs read with field reads served from row instead of the current one;
    // the row read before comes back afterwards, also when read throws.
    template <class Read> auto readingRow(const Row* row, Read&& read) const {
        struct Restore {
            const DataSet* ds;
            const Row* saved;
            ~Restore() { ds->m_paintRow = saved; }
        } restore{this, m_paintRow};
        m_paintRow = row;
        return read();
    }
    // The visible row at position row when field belongs to this dataset, else null.
    const Row* viewRowOf(int row, const Field& field) const;
    RowPtr newRow(const RowValues& values);
    // The row's value in slot, its unread values read in first.
    QVariant storedValue(const Row& row, int slot) const;
    void readUnread(const Row& row, bool current) const;
    bool m_readingUnread = false;
    void storeRow(RowPtr row, std::vector<Row*>& accepted);
    QVariant fieldValue(const Field& f) const;
    void writeFieldValue(Field& f, const QVariant& value);
    void fieldLayoutChanged();
    void layoutSlots();
    void calculateRow(Row& row);
    bool acceptRow(Row& row);
    int fetchRows(int wanted);
    bool ensureRow(int viewIndex);
    void beginInsertOrAppend(bool appending);
    void undoInsertRow(int pos);
    void checkRequiredFields();
    void runPost(bool inserting);
    void runDelete();
    void finishPost(bool inserting);
    void removeViewRow(int pos, bool fromStorage);
    void moveTo(int viewIndex, bool isFirst, bool isLast);
    void checkCanModify() const;
    void setState(DataSetState state);
    void notifyScrolled();
    void notifyRecordChanged(Field* field);
    // Whether row signals go out now (not during open, nor while controls are disabled).
    bool rowSignalsOn();
    void insertViewRows(int pos, const std::vector<Row*>& rows);
    void notifyRowChanged(int row);
    bool valuesMatch(const QList<Field*>& fields, const QVariantList& values, LocateOptions options,
                     const Row& row) const;
    int findViewRow(const QList<Field*>& fields, const QVariantList& values, LocateOptions options);
    int viewIndexOf(const Bookmark& b) const;
    int storageIndexOf(const Row* row) const;
    void connectMaster();

    std::vector<std::unique_ptr<Field>> m_fields;
    // Names to fields, as written and in upper case: every row written and
    // read finds its fields by name, so the look-up must not walk the list.
    // Built on first use, dropped whenever m_fields changes.
    mutable QHash<QString, Field*> m_fieldsByName, m_fieldsByUpperName;
    void dropFieldIndex() {
        m_fieldsByName.clear();
        m_fieldsByUpperName.clear();
        ++m_fieldLayoutGeneration;
    }
    quint64 m_fieldLayoutGeneration = 0;
    // The calculated and lookup fields in field order, for the layout
    // generation they were found for: a row is calculated without walking
    // every field.
    std::vector<Field*> m_computedFields;
    quint64 m_computedFieldsOf = ~quint64(0);
    // The calculation's inputs by name, and by slot for the layout they were
    // found for.
    QStringList m_calcInputs;
    std::vector<char> m_calcInputSlots;
    quint64 m_calcInputsOf = ~quint64(0);
    bool isCalcInput(const Field& f);
    detail::RowArena m_arena;   // the fetched rows' blocks; declared first, so freed after the rows
    std::vector<RowPtr> m_rows; // storage, in source (or sort) order
    std::vector<Row*> m_view;   // visible rows, in storage order
    quint64 m_nextRowId = 1;
    int m_current = 0;
    bool m_bof = true;
    bool m_eof = true;
    DataSetState m_state = DataSetState::Inactive;
    bool m_modified = false;
    std::map<int, std::function<void()>> m_recordWriters;
    int m_nextRecordWriter = 1;
    bool m_readOnly = false;
    bool m_autoCalcFields = true;
    bool m_filtered = false;
    int m_batchSize = 100;
    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
    int m_fieldLayoutDepth = 0;
    bool m_fieldLayoutChanged = false;
    RowPtr m_oldRow;                         // a copy of the row as it was when Edit/Insert began
    Bookmark m_beforeInsert;                 // the row that was current before an insert
    mutable Row* m_calcRow = nullptr;        // the row OnCalcFields works on
    mutable const Row* m_paintRow = nullptr; // the row rowValue() shows
    DataSource* m_masterSource = nullptr;
    QList<QMetaObject::Connection> m_masterConnections;
    QVariantList m_lastMasterValues;
    bool m_inMasterChange = false;
    bool m_hasComputed = false;   // calculated or lookup fields exist
    std::vector<Field*> m_bound;  // data fields bound by the running open
    int m_bulk = 0;               // > 0: row notifications are folded into one dataSetChanged
    int m_rowSignalDepth = 0;     // > 0 while rows entering or leaving are signalled
    detail::RowBuilder m_builder; // reused for every row fetched
};

// The field layout changes made while it lives (captions, visibility,
// formats) reach the grids as one: a grid rebuilds its columns on each.
class FieldLayoutScope {
public:
    explicit FieldLayoutScope(DataSet& ds)
        : m_ds(ds) {
        m_ds.beginFieldLayout();
    }
    ~FieldLayoutScope() { m_ds.endFieldLayout(); }
    FieldLayoutScope(const FieldLayoutScope&) = delete;
    FieldLayoutScope& operator=(const FieldLayoutScope&) = delete;

private:
    DataSet& m_ds;
};

} // namespace zq::db

Q_DECLARE_OPERATORS_FOR_FLAGS(zq::db::LocateOptions)
