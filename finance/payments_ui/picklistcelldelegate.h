#pragma once

#include "core/db/ui/fielditemdelegate.h"

#include <QAbstractItemModel>
#include <QComboBox>

namespace zq::payments {

// The payment grids' delegate base: a cell picked from a list edits in a
// combo box of the names themselves, so the cell's text chooses the item
// and the chosen name is what the field gets; other editors go on as the
// field delegate has them.
class TPickListCellDelegate : public zq::db::FieldItemDelegate {
public:
    using zq::db::FieldItemDelegate::FieldItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString()));
            return;
        }
        zq::db::FieldItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText());
            return;
        }
        zq::db::FieldItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace zq::payments
