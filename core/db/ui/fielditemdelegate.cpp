#include "core/db/ui/fielditemdelegate.h"

#include "core/db/datasetmodel.h"
#include "core/db/ui/textlimit.h"

#include <QModelIndex>

namespace zq::db {

void applyCellTextLimit(QWidget* editor, const QModelIndex& index) {
    if (!editor || !index.isValid())
        return;
    TextLimit::apply(editor, index.data(DataSetModel::TextLimitRole).toInt(),
                     index.data(DataSetModel::DisplayLabelRole).toString());
}

void FieldItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QStyledItemDelegate::setEditorData(editor, index);
    applyCellTextLimit(editor, index);
}

} // namespace zq::db
