/*
 * Adds the look and the editing limits of a count grid to the general data set model. Only fields
 * named in m_typed can be edited, and the others get the button colour as background to show it.
 * Duplicate marks and removed rows have their own fonts, and whatever is not decided here falls
 * through to the base model.
 */
#include "warehouse/stocktaking_ui/invreadmodel.h"

#include "core/db/dataset.h"
#include "core/db/field.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>

namespace zq::stocktaking {

// Only takes the editable flag away and never adds it, so a cell that the base model refuses stays
// refused even when its field is in m_typed.
Qt::ItemFlags InvReadModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags fl = zq::db::DataSetModel::flags(index);
    const zq::db::Field* f = fieldAt(index.column());
    if (!f || !m_typed.contains(f->fieldName()))
        fl &= ~Qt::ItemIsEditable;
    return fl;
}

// The order of the checks decides which look wins. The duplicate mark returns first, so in a
// removed row its cell stays bold and is not struck out.
QVariant InvReadModel::data(const QModelIndex& index, int role) const {
    // The duplicate mark: red, bold and centred.
    if (index.isValid() &&
        (role == Qt::ForegroundRole || role == Qt::FontRole || role == Qt::TextAlignmentRole)) {
        const zq::db::Field* f = fieldAt(index.column());
        if (f && f->fieldName() == QLatin1String("DUPLIKAAT")) {
            if (role == Qt::ForegroundRole)
                return QColor(Qt::red);
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            QFont font;
            font.setBold(true);
            return font;
        }
    }
    if (index.isValid() && role == Qt::BackgroundRole) {
        const zq::db::Field* f = fieldAt(index.column());
        if (f && !m_typed.contains(f->fieldName()))
            return QApplication::palette().button();
    }
    // A row counts as removed when its DELETED field is not null, whatever the value. The row
    // number is compared with fetchedCount first, so that rowValue is asked only for rows already
    // fetched.
    if (index.isValid() && role == Qt::FontRole && dataSet()) {
        const zq::db::Field* deleted = dataSet()->findField(QStringLiteral("DELETED"));
        if (deleted && index.row() < dataSet()->fetchedCount() &&
            !dataSet()->rowValue(index.row(), *deleted).isNull()) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
    }
    return zq::db::DataSetModel::data(index, role);
}

} // namespace zq::stocktaking
