#pragma once

#include <QStyledItemDelegate>

class QModelIndex;

namespace zq::db {

// Gives the editor of a grid cell over a DataSetModel (also through a proxy
// model) the character limit of the cell's text field, as a data-aware edit
// has it (see TextLimit). Delegates that make editors of their own call it
// for them.
void applyCellTextLimit(QWidget* editor, const QModelIndex& index);

// The item delegate of grids whose cells are typed: the standard delegate
// with the cell's text limit on every editor, also on the editors a derived
// delegate makes itself (the view loads every editor through setEditorData).
// Grids' own delegates derive from it.
class FieldItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};

} // namespace zq::db
