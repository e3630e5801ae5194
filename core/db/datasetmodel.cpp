/*
 * Presents one dataset to Qt views as a table and decides which of its fields a grid shows. The
 * dataset's signals drive the model: a change as a whole rebuilds the cached columns, flags and
 * row count, while inserts and removals that fit the cached count are framed as begin/end pairs.
 * Cells are read straight from the dataset by row number. Edits first make the row current, then
 * write the field, with exceptions caught in runGuarded. The cached count and the three state
 * flags must stay in step with the signals, since reset and canFetchMore decide by them.
 */
#include "core/db/datasetmodel.h"

#include "core/db/column_captions.h"
#include "core/db/dataset_hooks.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/exception_report.h"
#include "core/util/translation.h"

namespace zq::db {

namespace {

bool isNumericKeyType(const Field& field) {
    switch (field.dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
        return true;
    // A fixed-point column counts as a key only without decimals: scale 0 passes, an amount with
    // scale 2 does not.
    case FieldType::Numeric:
        return field.scale() == 0;
    default:
        return false;
    }
}

} // namespace

bool isInternalColumn(const Field& field) {
    if (field.dataType() == FieldType::BinaryBlob)
        return true;
    const QString& name = field.fieldName();
    // Tested ahead of the type, so STATE is internal whether it holds text or a number; the name
    // tests below need a whole-number type.
    if (name.compare(QLatin1String("STATE"), Qt::CaseInsensitive) == 0)
        return true;
    if (!isNumericKeyType(field))
        return false;
    if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 ||
        name.endsWith(QLatin1String("_ID"), Qt::CaseInsensitive))
        return true;
    // Reached only by whole-number fields without an ID name. The cast gives null for another kind
    // of dataset, which then has no generator field to compare.
    const auto* query = qobject_cast<const QueryDataSet*>(field.dataSet());
    return query && query->generatorField().field.compare(name, Qt::CaseInsensitive) == 0;
}

bool isGridColumn(const Field& field) {
    // Hidden wins: neither a caption nor an explicit choice brings back a field that is not
    // visible.
    if (!field.isVisible())
        return false;
    return field.isVisibilityChosen() || field.hasDisplayLabel() || !isInternalColumn(field);
}

void showGridColumns(DataSet& ds, const FieldCaptions& columns) {
    // One change for the grids however many fields change (a list sets its
    // columns after every search), and none when they stay as they were.
    const FieldLayoutScope layout(ds);
    for (int i = 0; i < ds.fieldCount(); ++i) {
        Field* field = ds.field(i);
        bool shown = false;
        // The list is walked to its end, so a name given twice takes its last non-empty caption.
        for (const auto& [name, caption] : columns) {
            if (field->fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
                continue;
            shown = true;
            if (caption && *caption)
                field->setDisplayLabel(zq::util::_(QString::fromUtf8(caption)));
        }
        field->setVisible(shown);
    }
}

void showGridColumnsOnOpen(DataSet& ds, FieldCaptions columns) {
    // The hook owns the list, as it runs after the caller's list may be gone. Only pointers are
    // copied, so the names and captions must themselves outlive the hook, as string literals do.
    chainAfterOpen(ds, [columns = std::move(columns)](DataSet& d) { showGridColumns(d, columns); });
}

void setDisplayLabels(DataSet& ds, const FieldCaptions& labels) {
    const FieldLayoutScope layout(ds);
    for (const auto& [name, caption] : labels)
        if (Field* field = ds.findField(QLatin1String(name)))
            field->setDisplayLabel(zq::util::_(QString::fromUtf8(caption)));
}

void setDisplayLabelsOnOpen(DataSet& ds, FieldCaptions labels) {
    chainAfterOpen(ds, [labels = std::move(labels)](DataSet& d) { setDisplayLabels(d, labels); });
}

DataSetModel::DataSetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent) {
    setDataSet(dataSet);
}

DataSetModel::~DataSetModel() {
    detach();
}

void DataSetModel::setDataSet(DataSet* dataSet) {
    if (dataSet == m_dataSet)
        return;
    // Raised before beginResetModel, so that a view asking canFetchMore while the reset is
    // signalled gets false.
    m_resetting = true;
    beginResetModel();
    detach();
    m_dataSet = dataSet;
    attach();
    rebuild();
    endResetModel();
    m_resetting = false;
}

void DataSetModel::attach() {
    DataSet* ds = m_dataSet;
    if (!ds)
        return;
    m_connections << connect(ds, &DataSet::dataSetChanged, this, &DataSetModel::reset)
                  << connect(ds, &DataSet::fieldsChanged, this, &DataSetModel::reset)
                  << connect(ds, &DataSet::rowsAboutToBeInserted, this,
                             &DataSetModel::onRowsAboutToBeInserted)
                  << connect(ds, &DataSet::rowsInserted, this, &DataSetModel::onRowsInserted)
                  << connect(ds, &DataSet::rowsAboutToBeRemoved, this, &DataSetModel::onRowsAboutToBeRemoved)
                  << connect(ds, &DataSet::rowsRemoved, this, &DataSetModel::onRowsRemoved)
                  << connect(ds, &DataSet::rowChanged, this, &DataSetModel::onRowChanged)
                  << connect(ds, &DataSet::recordChanged, this,
                             [this] {
                                 // Whichever field changed, the whole current row is announced;
                                 // onRowChanged drops a row of -1.
                                 if (m_dataSet)
                                     onRowChanged(m_dataSet->currentRow());
                             })
                  << connect(ds, &DataSet::scrolled, this,
                             [this] {
                                 if (m_dataSet)
                                     Q_EMIT currentRowChanged(m_dataSet->currentRow());
                             })
                  << connect(ds, &QObject::destroyed, this, [this] {
                         // destroyed comes from the QObject destructor, when the dataset's own
                         // part is already gone, so the cache is emptied without asking it
                         // anything. With the Field pointers dropped, fieldAt returns nullptr from
                         // here on.
                         beginResetModel();
                         m_connections.clear();
                         m_columns.clear();
                         m_flagColumns.clear();
                         m_rows = 0;
                         endResetModel();
                     });
}

void DataSetModel::detach() {
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
}

QList<Field*> DataSetModel::gridColumns() const {
    QList<Field*> columns;
    if (!m_dataSet)
        return columns;
    for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
        Field* f = m_dataSet->field(i);
        // A requested name overrides only the rule on internal columns, not the field's
        // visibility.
        if (isGridColumn(*f) || (f->isVisible() && m_requested.contains(f->fieldName(), Qt::CaseInsensitive)))
            columns << f;
    }
    return columns;
}

int DataSetModel::gridRows() const {
    return m_dataSet && m_dataSet->isActive() ? m_dataSet->fetchedCount() : 0;
}

void DataSetModel::rebuild() {
    // Call this only between beginResetModel and endResetModel, as it replaces columns and rows
    // together. m_flagColumns runs parallel to m_columns, one entry for each column.
    m_columns = gridColumns();
    m_flagColumns.clear();
    for (const Field* f : std::as_const(m_columns))
        m_flagColumns << isFlagColumn(f->fieldName());
    m_rows = gridRows();
}

void DataSetModel::reset() {
    // Columns are compared as pointers and in order, so other Field objects under the same names
    // count as a change and take the full reset below.
    if (m_resetting && m_dataSet && gridColumns() == m_columns && gridRows() == m_rows) {
        // Asked again by a listener of this model's own reset (a window
        // giving the new fields their captions and formats) with the same
        // columns and rows: the views, reset a moment ago, only read the
        // titles and texts again.
        if (!m_columns.isEmpty()) {
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
            if (m_rows > 0)
                Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
        }
        return;
    }
    m_resetting = true;
    beginResetModel();
    rebuild();
    endResetModel();
    m_resetting = false;
    // Sent once the flag is down and the views have the new rows, so that a listener can select
    // the row or fetch more.
    if (m_dataSet)
        Q_EMIT currentRowChanged(m_dataSet->currentRow());
}

// The model keeps its own row count, so that it shows the dataset as it was
// until the change is framed by begin/end. Anything that does not fit the
// count is taken as a reset.
void DataSetModel::onRowsAboutToBeInserted(int first, int count) {
    // Framing works only while the cached count equals the dataset's, so the signal must come
    // before the rows are added. With 100 rows on both sides, first 100 and count 50 announce rows
    // 100 to 149; a first of 101 is refused and onRowsInserted resets instead.
    m_inserting = m_dataSet && first >= 0 && first <= m_rows && m_rows == m_dataSet->fetchedCount();
    if (m_inserting)
        beginInsertRows(QModelIndex(), first, first + count - 1);
}

void DataSetModel::onRowsInserted(int, int count) {
    if (!m_inserting || m_rows + count != m_dataSet->fetchedCount()) {
        if (m_inserting) {
            // An insert already begun must be ended before a reset may start. The count grows by
            // the announced number, so that the end matches the begin; the reset then reads the
            // real count.
            m_rows += count;
            endInsertRows();
        }
        m_inserting = false;
        reset();
        return;
    }
    m_rows += count;
    endInsertRows();
    m_inserting = false;
}

void DataSetModel::onRowsAboutToBeRemoved(int first, int count) {
    // The range has to lie within the cached rows: with 10 rows, first 8 and count 2 pass, while
    // count 3 would reach 11 and is left to a reset.
    m_removing = m_dataSet && first >= 0 && first + count <= m_rows && m_rows == m_dataSet->fetchedCount();
    if (m_removing)
        beginRemoveRows(QModelIndex(), first, first + count - 1);
}

void DataSetModel::onRowsRemoved(int, int count) {
    if (!m_removing || m_rows - count != m_dataSet->fetchedCount()) {
        if (m_removing) {
            m_rows -= count;
            endRemoveRows();
        }
        m_removing = false;
        reset();
        return;
    }
    m_rows -= count;
    endRemoveRows();
    m_removing = false;
}

void DataSetModel::onRowChanged(int row) {
    // Without columns there is no last cell to name: the second index would ask for column -1.
    if (row < 0 || row >= m_rows || m_columns.isEmpty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void DataSetModel::setRequestedFields(const QStringList& fieldNames) {
    if (fieldNames == m_requested)
        return;
    m_requested = fieldNames;
    reset();
}

Field* DataSetModel::fieldAt(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns[column] : nullptr;
}

int DataSetModel::columnOf(const Field* field) const {
    // The const is cast away only to compare pointers; the field is not changed.
    return int(m_columns.indexOf(const_cast<Field*>(field)));
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // Both counts are checked because they can differ between an "about to" signal and its
    // partner: after a removal the dataset may be shorter than the model still says.
    if (!index.isValid() || !m_dataSet || index.row() >= m_rows || index.row() >= m_dataSet->fetchedCount())
        return {};
    const Field* f = fieldAt(index.column());
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A check box cell gives no text, or the view would draw the value beside the box.
        if (showsAsCheckBox(index.column(), *f))
            return {};
        return m_dataSet->rowDisplayText(index.row(), *f);
    case Qt::CheckStateRole: {
        if (!showsAsCheckBox(index.column(), *f))
            return {};
        const QVariant v = m_dataSet->rowValue(index.row(), *f);
        // Null and invalid values are unchecked. A Bool is taken as it is; another type is checked
        // when its integer value is not 0, so 2 is checked.
        const bool on =
            v.isValid() && !v.isNull() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toInt() != 0);
        return on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::EditRole:
        return m_dataSet->rowText(index.row(), *f);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(f->alignment() | Qt::AlignVCenter));
    case ValueRole:
        return m_dataSet->rowValue(index.row(), *f);
    case FieldNameRole:
        return f->fieldName();
    case TextLimitRole:
        return f->textLimit();
    case DisplayLabelRole:
        return zq::db::fieldCaption(*f);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const Field* f = fieldAt(section);
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return zq::db::fieldCaption(*f);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(f->alignment() | Qt::AlignVCenter));
    case FieldNameRole:
        return f->fieldName();
    default:
        return {};
    }
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const Field* f = fieldAt(index.column());
    // The model, the dataset and the field can each refuse. setData asks these same flags, so they
    // guard the writes as well as what the view offers.
    if (!m_readOnly && f && m_dataSet && m_dataSet->canModify() && f->isData() && !f->isReadOnly()) {
        fl |= Qt::ItemIsEditable;
        if (showsAsCheckBox(index.column(), *f))
            fl |= Qt::ItemIsUserCheckable;
    }
    return fl;
}

bool DataSetModel::showsAsCheckBox(int column, const Field& f) const {
    return zq::db::showsAsCheckBox(f, column < m_flagColumns.size() && m_flagColumns[column]);
}

bool DataSetModel::runGuarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        // Has to run inside the catch block, where the exception is still current. An empty text
        // means a silent abort: no signal, but the result is false all the same.
        const QString shown = zq::util::reportCurrentException();
        if (!shown.isEmpty())
            Q_EMIT editFailed(shown);
        return false;
    }
}

bool DataSetModel::setCurrentRow(int row) {
    if (!m_dataSet || !m_dataSet->isActive() || row < 0 || row >= m_dataSet->fetchedCount())
        return false;
    // The dataset is left alone here, so an edit pending on this very row stays open instead of
    // being posted.
    if (row == m_dataSet->currentRow())
        return true;
    // Model rows count from 0 and record numbers from 1: row 4 is record 5.
    return runGuarded([&] { m_dataSet->setRecNo(row + 1); });
}

bool DataSetModel::commitCurrentRow() {
    if (!m_dataSet || !m_dataSet->isEditing())
        return true;
    return runGuarded([&] { m_dataSet->post(); });
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Field* f = fieldAt(index.column());
    if (role == Qt::CheckStateRole && f && (flags(index) & Qt::ItemIsUserCheckable)) {
        // Only Qt::Checked (2) turns the value on; a partially checked state (1) counts as off.
        const bool on = value.toInt() == Qt::Checked;
        // The field writes into the current record, so the move must succeed first, or the value
        // would land in another row.
        if (!setCurrentRow(index.row()))
            return false;
        return runGuarded([&] {
            if (!m_dataSet->isEditing())
                m_dataSet->edit();
            f->setValue(f->dataType() == FieldType::Boolean ? QVariant(on) : QVariant(on ? 1 : 0));
        });
    }
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (!setCurrentRow(index.row()))
        return false;
    return runGuarded([&] {
        // Further cells of the same row join the edit already open, and are posted or cancelled
        // together.
        if (!m_dataSet->isEditing())
            m_dataSet->edit();
        if (value.typeId() == QMetaType::QString)
            f->setText(value.toString());
        else
            f->setValue(value);
    });
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    // Not while a change is being signalled: listeners of that signal may ask.
    if (m_resetting || m_inserting || m_removing)
        return false;
    return !parent.isValid() && m_dataSet && m_dataSet->isActive() && m_dataSet->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    // m_rows is not touched here: it grows when the dataset's insert signals arrive.
    runGuarded([&] { m_dataSet->fetchMore(m_dataSet->fetchBatchSize()); });
}

void DataSetModel::sort(int column, Qt::SortOrder order) {
    auto* mem = qobject_cast<MemDataSet*>(m_dataSet.data());
    const Field* f = fieldAt(column);
    if (!mem || !f)
        return;
    // Nothing is rearranged in the model: cells are read by row number, so the new order shows
    // once the dataset signals its change.
    runGuarded([&] { mem->sortBy(f->fieldName(), order == Qt::DescendingOrder); });
}

void DataSetModel::revert() {
    if (m_dataSet && m_dataSet->isEditing())
        runGuarded([&] { m_dataSet->cancel(); });
}

} // namespace zq::db
