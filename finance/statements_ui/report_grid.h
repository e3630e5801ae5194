#pragma once

#include "ui/framework/report_grid.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QTableView;
class QWidget;

namespace zq::db {
class DataSet;
class DataSetModel;
} // namespace zq::db

namespace zq::statements {

using zq::ui::makeReportGrid;

// Shows only the named columns, in the given order; a non-empty title
// replaces the field's label.
void showGridColumns(QTableView& grid, zq::db::DataSet& dataSet,
                     const QList<QPair<QString, QString>>& columns);

// The columns of a turnover window's currency lines, in their order, under
// their fields' own labels: the currency, then the five turnover amounts in
// the presentation currency and in the line's own.
QList<QPair<QString, QString>> currencyLineGridColumns();

// The report window's "Ava kanne" command: F3 in the window (and in its
// menu), a double click on a grid row too; both run open through the
// exception guard. The window owns the action.
QAction* addOpenEntryAction(QWidget& window, QMenu& menu, QTableView& grid, const QString& name,
                            std::function<void()> open);

} // namespace zq::statements
