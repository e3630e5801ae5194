#pragma once

#include "core/db/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <utility>
#include <vector>

namespace zq::db {

// Columns that hold the system's own bookkeeping rather than anything a user
// reads: numeric keys (the generator-filled key of a query dataset, numeric
// columns named ID or ending in _ID), the STATE code of versioned records and
// binary blobs (stored descriptions and files). Text columns ending in _ID
// are codes users type (ART_ID, RVK_ID, KPLAAN_ID) and are not internal.
bool isInternalColumn(const Field& field);
// Whether a grid shows the field: a visible field that is not an internal
// column, or one its dataset chose (setVisible) or captioned for the user.
bool isGridColumn(const Field& field);

// Shows only the named fields of a dataset in its grids, in the dataset's
// order, with the captions given (translated; an empty caption keeps the
// field's own), and tells the grids' models. Fields the dataset has not made
// yet are not touched: call it once the columns exist (after an open).
using FieldCaptions = std::vector<std::pair<const char*, const char*>>;
void showGridColumns(DataSet& ds, const FieldCaptions& columns);
// The same each time the dataset has opened, for a dataset whose fields are
// made by the open (a detail reopened with its master, a list searched again).
void showGridColumnsOnOpen(DataSet& ds, FieldCaptions columns);
// Gives the named fields their captions (translated) without changing which
// fields are shown; names the dataset does not have are passed over.
void setDisplayLabels(DataSet& ds, const FieldCaptions& labels);
// The same each time the dataset has opened (after its own afterOpen), for a
// dataset whose fields are made by the open.
void setDisplayLabelsOnOpen(DataSet& ds, FieldCaptions labels);

// A table model over any dataset, for grids. Columns are the grid columns
// (isGridColumn) in field order, headers their display labels; cells show the fields'
// display texts (formats and get-text handlers applied), numbers aligned
// right. Rows are the dataset's rows read so far: the model grows through
// canFetchMore/fetchMore in the dataset's batches, so a large query opens at
// once.
//
// Editing goes through the dataset as a data-aware grid does: setData moves
// to the row, puts it into Edit and sets the field's text; the row is posted
// when the current row changes (setCurrentRow, or any move of the dataset)
// or by commitCurrentRow. A failure never leaves the model into the view: it
// is shown the way every failed action is (zq::util::reportCurrentException)
// and signalled by editFailed.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles {
        ValueRole = Qt::UserRole + 1, // the field's value as a QVariant
        FieldNameRole,                // the field's name (also in headerData)
        TextLimitRole,                // the characters an editor of the cell takes (0: no limit)
        DisplayLabelRole,             // the field's display label, for messages about the cell
    };

    explicit DataSetModel(QObject* parent = nullptr);
    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr);
    ~DataSetModel() override;

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* dataSet);
    // The field shown in a column, nullptr outside the columns.
    Field* fieldAt(int column) const;
    // The column of a field, -1 when it is not shown.
    int columnOf(const Field* field) const;
    // Fields a view over the model lays out by name (a column plan): they are
    // columns whenever visible, internal or not.
    void setRequestedFields(const QStringList& fieldNames);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Makes the row current in the dataset (posting a pending edit of
    // another row); false with editFailed when that post fails.
    bool setCurrentRow(int row);
    // Posts a pending edit; false with editFailed when it fails.
    bool commitCurrentRow();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Memory datasets sort themselves; other datasets are sorted by their
    // owners (a list rebuilds its statement), so nothing happens for them.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The view's "row done" does not post: the row is posted when the current row changes.
    bool submit() override { return true; }
    void revert() override;

Q_SIGNALS:
    // The dataset's current row moved to this row (-1 when none).
    void currentRowChanged(int row);
    // An edit or post failed; the message is the one that was shown (none
    // for a silent abort).
    void editFailed(const QString& message);

private:
    void rebuild();
    void reset();
    void onRowsAboutToBeInserted(int first, int count);
    void onRowsInserted(int first, int count);
    void onRowsAboutToBeRemoved(int first, int count);
    void onRowsRemoved(int first, int count);
    void onRowChanged(int row);
    void attach();
    void detach();
    bool runGuarded(const std::function<void()>& action);
    bool showsAsCheckBox(int column, const Field& f) const;
    // The dataset's fields the grid shows, in order, and its rows read so far.
    QList<Field*> gridColumns() const;
    int gridRows() const;

    QPointer<DataSet> m_dataSet;
    QList<Field*> m_columns;
    QList<bool> m_flagColumns; // isFlagColumn of each column's name
    QStringList m_requested;
    int m_rows = 0;
    bool m_readOnly = false;
    // Between an "about to" signal and its partner: whether begin… was called.
    bool m_inserting = false;
    bool m_removing = false;
    // While a reset is signalled; fetching then would nest row inserts into it.
    bool m_resetting = false;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zq::db
