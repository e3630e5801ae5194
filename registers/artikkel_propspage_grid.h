#pragma once

#include "core/db/ui/fielditemdelegate.h"

#include <QStringList>
#include <QTableView>

#include <functional>

namespace zq::db {
class DataSet;
class DataSetModel;
class Field;
} // namespace zq::db

namespace zq::registers {

// The grid of the property pages: a typed grid over one dataset whose
// current row is the dataset's. A column may carry an edit button (an edit
// with "..." that calls onButton with the column's field name) or a pick
// list; rows that belong elsewhere may be drawn in italics.
class TArtVarGrid : public QTableView {
    Q_OBJECT
public:
    TArtVarGrid(QWidget* parent, const QString& objectName);

    void setDataSet(zq::db::DataSet* ds);
    zq::db::DataSet* dataSet() const;
    zq::db::DataSetModel* dataModel() const { return m_model; }
    // The field of the current column, empty when none.
    QString currentFieldName() const;
    // Makes the column of the field current (the row stays).
    void focusField(const QString& fieldName);

    std::function<bool(const QString& fieldName)> hasButton;
    std::function<QStringList(const QString& fieldName)> pickList;
    std::function<void(const QString& fieldName)> onButton;
    std::function<bool(zq::db::DataSet& ds, int row)> italicRow;
    // Columns shown but not typed into.
    QStringList readOnlyFields;

private:
    void syncToDataSet();
    zq::db::DataSetModel* m_model = nullptr;
    bool m_syncing = false;
};

} // namespace zq::registers
