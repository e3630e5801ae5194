#pragma once

#include "ui/framework/formdesc_items.h"

#include <QHash>
#include <QIdentityProxyModel>
#include <QList>
#include <QString>
#include <Qt>

class QTableView;
namespace zq::db {
class DataSource;
}

// What a data-aware row grid shows of a row-table description: one column per
// visible column description, in the description's order. BuildGridColumns
// applies the plan to a grid: it removes the old columns first and keeps the
// data source disabled while it does.

namespace zq::ui {

struct TGridColumnPlan {
    QString fieldName;
    QString caption;
    qint32 width = 64;
    Qt::Alignment alignment = Qt::AlignLeft; // of the cells and of the title
    bool readOnly = false;                   // the description is not enabled
    bool buttonFaceBackground = false;       // a read-only column of a manual table
};

struct TGridPlan {
    bool readOnly = false; // the table is filled by its SQL, not by hand
    QList<TGridColumnPlan> columns;
};

// 0 left, 1 centre, 2 right; any other stored code shows as left.
Qt::Alignment gridColAlignment(qint32 code);

TGridPlan planGridColumns(const TGridDesc& grid);

// The columns of a data-aware grid as a description gives them, over the
// grid's dataset model: a column's caption, the alignment of its cells and
// title, whether it may be edited and its background. The columns keep the
// model's positions; the grid's header shows only the planned ones, in the
// plan's order. The plan names fields, so it holds when the dataset is
// opened again.
class TGridColumnsModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit TGridColumnsModel(QObject* parent = nullptr);

    void setPlan(const TGridPlan& plan);
    // The model's columns of the planned ones, in the plan's order; a field
    // the model does not have is left out, a field named twice shown once.
    const QList<int>& ShownColumns() const { return m_shown; }
    int plannedWidth(int column) const { return m_looks.value(column).width; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void matchColumns();

    TGridPlan m_plan;
    QHash<int, TGridColumnPlan> m_looks;
    QList<int> m_shown;
};

// Fills the grid's columns from the description: the data source (when
// given) is disabled, the old columns are removed, the visible column
// descriptions become the grid's columns, the grid is read-only when the
// table is not filled by hand, and the data source is enabled again. The
// grid's model is wrapped in a TGridColumnsModel the first time.
void BuildGridColumns(QTableView* grid, const TGridDesc& desc, zq::db::DataSource* source = nullptr);

} // namespace zq::ui
