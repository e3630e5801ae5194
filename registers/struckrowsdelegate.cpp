#include "registers/struckrowsdelegate.h"

namespace zq::registers {

TStruckRowsDelegate::TStruckRowsDelegate(std::function<bool(int row)> struck, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_struck(std::move(struck)) {}

void TStruckRowsDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_struck && m_struck(index.row()))
        option->font.setStrikeOut(true);
}

} // namespace zq::registers
