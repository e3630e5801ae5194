/*
 * Builds the property pages' table view: a delegate that chooses the editor of a cell, a model
 * that takes editing away from listed columns, and the grid that ties both to one dataset. The
 * page's cells object is asked again for every editor and every styled cell, so its answers may
 * change while the grid lives. Row changes travel both ways between the view and the dataset
 * model, and m_syncing stops the view from sending back a row it has just received.
 */
#include "registers/artikkel_propspage_grid.h"
#include "registers/combotextcelldelegate.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/ui/editbtn.h"
#include "ui/framework/slot_guard.h"

#include <QComboBox>
#include <QHeaderView>

namespace zq::registers {

namespace {

class ArtVarCellDelegate : public TComboTextCellDelegate {
public:
    explicit ArtVarCellDelegate(TArtVarGrid* grid)
        : TComboTextCellDelegate(grid)
        , m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QString name = fieldName(index);
        TArtVarGridCells* cells = m_grid->cells();
        if (!cells)
            return zq::db::FieldItemDelegate::createEditor(parent, option, index);
        // A pick list goes before an edit button: for a field that has both, the combo is made and
        // hasButton is not asked.
        const QStringList items = cells->pickList(name);
        if (!items.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cbCell") + name);
            // Editable, so a value that is not in the list can still be typed.
            combo->setEditable(true);
            combo->addItems(items);
            return combo;
        }
        if (cells->hasButton(name)) {
            auto* edit = new zq::db::TEditBtn(parent);
            edit->setObjectName(QStringLiteral("edCell") + name);
            TArtVarGrid* grid = m_grid;
            // The typed text is committed and the editor closed before onButton runs, so the
            // page's handler finds the cell's value in the model and no open editor above it. The
            // name is captured by value because the model index may no longer hold by then.
            connect(edit, &zq::db::TEditBtn::btnClick, grid, [grid, edit, name] {
                zq::ui::runGuarded([&] {
                    grid->itemDelegate()->commitData(edit);
                    grid->itemDelegate()->closeEditor(edit);
                    grid->cells()->onButton(name);
                });
            });
            return edit;
        }
        return zq::db::FieldItemDelegate::createEditor(parent, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base call fills the option, font included, so the italics must be set after it.
        zq::db::FieldItemDelegate::initStyleOption(option, index);
        zq::db::DataSet* ds = m_grid->dataSet();
        if (ds && m_grid->cells() && m_grid->cells()->italicRow(*ds, index.row()))
            option->font.setItalic(true);
    }

private:
    static QString fieldName(const QModelIndex& index) {
        return index.data(zq::db::DataSetModel::FieldNameRole).toString();
    }
    TArtVarGrid* m_grid;
};

// The model of the grid: the grid's read-only columns take no typing.
class ArtVarGridModel : public zq::db::DataSetModel {
public:
    ArtVarGridModel(TArtVarGrid* grid)
        : zq::db::DataSetModel(grid)
        , m_grid(grid) {}
    // readOnlyFields is read on every call, so a page may fill it after the grid is built. Without
    // the editable flag the view opens no editor, which also keeps pick lists and buttons away
    // from such a column.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = zq::db::DataSetModel::flags(index);
        zq::db::Field* field = fieldAt(index.column());
        if (field && m_grid->readOnlyFields.contains(field->fieldName(), Qt::CaseInsensitive))
            f &= ~Qt::ItemIsEditable;
        return f;
    }

private:
    TArtVarGrid* m_grid;
};

} // namespace

TArtVarGrid::TArtVarGrid(QWidget* parent, const QString& objectName, TArtVarGridCells* cells)
    : QTableView(parent)
    , m_cells(cells) {
    setObjectName(objectName);
    m_model = new ArtVarGridModel(this);
    setModel(m_model);
    setItemDelegate(new ArtVarCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // setModel creates the selection model, so this connection has to follow it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_syncing && current.isValid())
                    m_model->setCurrentRow(current.row());
            });
    connect(m_model, &zq::db::DataSetModel::currentRowChanged, this, [this] { syncToDataSet(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { syncToDataSet(); });
}

void TArtVarGrid::setDataSet(zq::db::DataSet* ds) {
    m_model->setDataSet(ds);
}

zq::db::DataSet* TArtVarGrid::dataSet() const {
    return m_model->dataSet();
}

QString TArtVarGrid::currentFieldName() const {
    zq::db::Field* f = m_model->fieldAt(currentIndex().column());
    return f ? f->fieldName() : QString();
}

void TArtVarGrid::focusField(const QString& fieldName) {
    zq::db::DataSet* ds = dataSet();
    zq::db::Field* f = ds ? ds->findField(fieldName) : nullptr;
    const int column = f ? m_model->columnOf(f) : -1;
    if (column < 0)
        return;
    // A dataset without a current row reports a negative row, for example -1, which becomes row 0
    // here.
    const int row = std::max(0, ds->currentRow());
    m_syncing = true;
    setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

void TArtVarGrid::syncToDataSet() {
    zq::db::DataSet* ds = dataSet();
    const int row = ds ? ds->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_syncing = true;
    // The user's column is kept while the row follows the dataset; with no current cell the column
    // is -1 and becomes 0.
    setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
    m_syncing = false;
}

} // namespace zq::registers
