/*
 * Adds strike-out to the cells of rows picked by a callback, which runs each time a cell's style
 * is prepared and so should be quick.
 */
#include "registers/struckrowsdelegate.h"

namespace zq::registers {

TStruckRowsDelegate::TStruckRowsDelegate(std::function<bool(int row)> struck, QObject* parent)
    : zq::db::FieldItemDelegate(parent)
    , m_struck(std::move(struck)) {}

void TStruckRowsDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base fills the option first, so strike-out is added to the font it chose.
    zq::db::FieldItemDelegate::initStyleOption(option, index);
    if (m_struck && m_struck(index.row()))
        option->font.setStrikeOut(true);
}

} // namespace zq::registers
