#pragma once

#include "core/db/ui/fielditemdelegate.h"

#include <QStringList>
#include <QTableView>

namespace zq::db {
class DataSet;
class DataSetModel;
class Field;
} // namespace zq::db

namespace zq::registers {

// What a property grid asks of the page that shows it about its cells. The
// defaults are a plain grid: no edit buttons, no pick lists, no italics.
class TArtVarGridCells {
public:
    virtual ~TArtVarGridCells() = default;
    // Whether the field's cells edit with "..." (which calls onButton).
    virtual bool hasButton(const QString& /*fieldName*/) const { return false; }
    // The choices of the field's cells; empty: typed as the field types.
    virtual QStringList pickList(const QString& /*fieldName*/) const { return {}; }
    virtual void onButton(const QString& /*fieldName*/) {}
    // A row that belongs elsewhere, drawn in italics.
    virtual bool italicRow(zq::db::DataSet& /*ds*/, int /*row*/) const { return false; }
};

// The grid of the property pages: a typed grid over one dataset whose
// current row is the dataset's. A column may carry an edit button (an edit
// with "..." that calls the cells' onButton with the column's field name)
// or a pick list; rows that belong elsewhere may be drawn in italics. The
// cells (null: a plain grid) outlive the grid.
class TArtVarGrid : public QTableView {
    Q_OBJECT
public:
    TArtVarGrid(QWidget* parent, const QString& objectName, TArtVarGridCells* cells = nullptr);

    void setDataSet(zq::db::DataSet* ds);
    zq::db::DataSet* dataSet() const;
    zq::db::DataSetModel* dataModel() const { return m_model; }
    // The field of the current column, empty when none.
    QString currentFieldName() const;
    // Makes the column of the field current (the row stays).
    void focusField(const QString& fieldName);

    TArtVarGridCells* cells() const { return m_cells; }
    // Columns shown but not typed into.
    QStringList readOnlyFields;

private:
    void syncToDataSet();
    TArtVarGridCells* m_cells = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
    bool m_syncing = false;
};

} // namespace zq::registers
