#pragma once

#include <QString>

#include <functional>

class QAbstractItemView;
class QObject;
class QWidget;

namespace zq::db {
class TEditBtn;
}

namespace zq::ui {

// The editor of a grid cell whose field picks its value from a list (named
// edCell<field>): its button first hands the typed text to the grid and
// closes the editor, then runs pick through the slot guard. context ends the
// connection (the window that owns the grid).
zq::db::TEditBtn* makeGridPickEditor(QWidget* parent, const QString& fieldName, QAbstractItemView* grid,
                                     QObject* context, std::function<void()> pick);

} // namespace zq::ui
