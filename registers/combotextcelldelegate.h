#pragma once

#include "core/db/ui/fielditemdelegate.h"

#include <QAbstractItemModel>
#include <QComboBox>

namespace zq::registers {

// The registers' grid delegate base for cells that edit in a combo box of
// words: the combo shows the cell's own text (also one that is not among its
// items, as an editable combo may hold) and gives the field the text it
// shows; other editors go on as the field delegate has them.
class TComboTextCellDelegate : public zq::db::FieldItemDelegate {
public:
    using zq::db::FieldItemDelegate::FieldItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        zq::db::FieldItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        zq::db::FieldItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace zq::registers
