#pragma once

#include <QStyledItemDelegate>

namespace zq::einvoice_imp {

// The received e-invoices grid's cells: the number of a linked stock
// document or entry is struck out when that document's current version is
// deleted or gone (its state null or 2), so a row whose document was
// removed shows it at a glance. Nothing else of the default drawing
// changes.
class TEArveImpGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Whether the cell is drawn struck out.
    static bool isStruckOut(const QModelIndex& index);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace zq::einvoice_imp
