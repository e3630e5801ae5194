/*
 * Turns a row-table description into the columns of a table view. BuildGridColumns first makes a
 * plain plan of the visible columns, then wraps the grid's model in a proxy that matches the plan
 * to model columns by field name, and last arranges the header to suit. The proxy answers for
 * captions, alignment, background and editability from that match, which it renews when the model
 * resets or its columns are inserted or removed. The model's own column order is not changed;
 * order and hiding exist in the header alone.
 */
#include "ui/framework/formdesc_gridplan.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/util/translation.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>

namespace zq::ui {

Qt::Alignment gridColAlignment(qint32 code) {
    switch (code) {
    case kAlignCenter:
        return Qt::AlignHCenter;
    case kAlignRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

TGridPlan planGridColumns(const TGridDesc& grid) {
    TGridPlan plan;
    plan.readOnly = !grid.manual;
    const TGridColumns& columns = grid.Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        const TGridColDesc* c = columns.Get(i);
        // Hidden columns are dropped here, so an index in the plan need not equal the index in the
        // description.
        if (!c->visible)
            continue;
        TGridColumnPlan column;
        column.fieldName = c->fieldName;
        column.caption = c->caption;
        column.width = c->width;
        column.alignment = gridColAlignment(c->alignment);
        column.readOnly = !c->enabled;
        // Marks the cells a user cannot type into within a table that is otherwise filled by hand.
        // In a table that is not manual nothing is editable, so no column is set apart.
        column.buttonFaceBackground = column.readOnly && grid.manual;
        plan.columns.append(column);
    }
    return plan;
}

TGridColumnsModel::TGridColumnsModel(QObject* parent)
    : QIdentityProxyModel(parent) {
    // Before the views hear of a new column set, the plan finds its fields.
    connect(this, &QAbstractItemModel::modelReset, this, &TGridColumnsModel::matchColumns);
    connect(this, &QAbstractItemModel::columnsInserted, this, &TGridColumnsModel::matchColumns);
    connect(this, &QAbstractItemModel::columnsRemoved, this, &TGridColumnsModel::matchColumns);
}

void TGridColumnsModel::setPlan(const TGridPlan& plan) {
    // Stored before the source is told of the fields: should that reset the model, matchColumns
    // already works with the new plan.
    m_plan = plan;
    // The plan asks for its fields, keys among them.
    if (auto* source = qobject_cast<zq::db::DataSetModel*>(sourceModel())) {
        QStringList names;
        for (const TGridColumnPlan& column : m_plan.columns) {
            names << column.fieldName;
            // A message about a field names it as its column's title reads.
            zq::db::DataSet* ds = source->dataSet();
            zq::db::Field* field = ds ? ds->findField(column.fieldName) : nullptr;
            // A label the field already has wins over the caption, and a blank caption sets none.
            if (field && !field->hasDisplayLabel() && !column.caption.trimmed().isEmpty())
                field->setDisplayLabel(column.caption.trimmed());
        }
        source->setRequestedFields(names);
    }
    // Called directly, as a new plan over unchanged columns need not bring a signal from the
    // source.
    matchColumns();
    // Without columns the last section would be -1.
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Rebuilds both look-ups together. With model columns B, X, A and a plan of A, B, A, the fields
// map to 0, 1, 2; m_shown becomes 2, 0, the second A is skipped as already placed, and X gets no
// entry. A planned field the model lacks yields -1 and is skipped.
void TGridColumnsModel::matchColumns() {
    m_looks.clear();
    m_shown.clear();
    QHash<QString, int> byField;
    for (int c = 0; c < columnCount(); ++c)
        byField.insert(headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString(), c);
    for (const TGridColumnPlan& column : m_plan.columns) {
        const int c = byField.value(column.fieldName, -1);
        if (c < 0 || m_looks.contains(c))
            continue;
        m_looks.insert(c, column);
        m_shown.append(c);
    }
}

QVariant TGridColumnsModel::data(const QModelIndex& index, int role) const {
    const auto it = m_looks.constFind(index.column());
    if (it != m_looks.cend()) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(it->alignment | Qt::AlignVCenter);
        // The palette is asked on each call, so a changed colour scheme shows at the next repaint.
        if (role == Qt::BackgroundRole && it->buttonFaceBackground)
            return QApplication::palette().button();
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant TGridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        const auto it = m_looks.constFind(section);
        if (it != m_looks.cend()) {
            // A column's caption may be a key of the language file.
            if (role == Qt::DisplayRole)
                return zq::util::_(it->caption);
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(it->alignment | Qt::AlignVCenter);
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags TGridColumnsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    const auto it = m_looks.constFind(index.column());
    // The edit flag is taken away here but not granted: a cell the source holds read-only stays
    // so. A read-only plan also covers columns it does not name.
    if (m_plan.readOnly || (it != m_looks.cend() && it->readOnly))
        f &= ~Qt::ItemIsEditable;
    return f;
}

namespace {

// The header as the plan says: the planned columns first, in order, with
// their widths; every other column hidden.
void applyHeader(QTableView* grid, const TGridColumnsModel* model) {
    QHeaderView* header = grid->horizontalHeader();
    const QList<int>& shown = model->ShownColumns();
    // Undoes the previous plan first: sections become visible and return to model order, so
    // nothing of an older layout remains.
    for (int c = 0; c < header->count(); ++c) {
        header->setSectionHidden(c, false);
        header->moveSection(header->visualIndex(c), c);
    }
    for (int i = 0; i < shown.size(); ++i) {
        // Sections placed earlier keep their positions, since the one being moved comes from i or
        // further right. With three columns and shown 2, 0, the order 0, 1, 2 becomes 2, 0, 1, and
        // section 1 is hidden below.
        header->moveSection(header->visualIndex(shown[i]), i);
        header->resizeSection(shown[i], model->plannedWidth(shown[i]));
    }
    for (int c = 0; c < header->count(); ++c)
        header->setSectionHidden(c, !shown.contains(c));
}

// A grid that already has the wrapper gets it back, so repeated builds neither stack proxies nor
// connect the reset handler twice.
TGridColumnsModel* columnsModel(QTableView* grid) {
    if (auto* own = qobject_cast<TGridColumnsModel*>(grid->model()))
        return own;
    auto* model = new TGridColumnsModel(grid);
    // The old model has to be fetched before setModel; afterwards grid->model() is the wrapper
    // itself.
    model->setSourceModel(grid->model());
    grid->setModel(model);
    // After the header has reset its sections for the new column set.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                     [grid, model] { applyHeader(grid, model); });
    return model;
}

} // namespace

void BuildGridColumns(QTableView* grid, const TGridDesc& desc, zq::db::DataSource* source) {
    if (source)
        source->setEnabled(false);
    TGridColumnsModel* model = columnsModel(grid);
    // Read-only state reaches the grid through the model's flags, not through a setting of the
    // view.
    model->setPlan(planGridColumns(desc));
    // Needed besides the reset handler, because setting a plan does not itself reset the model.
    applyHeader(grid, model);
    if (source)
        source->setEnabled(true);
}

} // namespace zq::ui
