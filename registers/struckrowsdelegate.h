#pragma once

#include "core/db/ui/fielditemdelegate.h"

#include <functional>

namespace zq::registers {

// Draws the rows the predicate names (by their row number in the grid's
// model) struck out: inactive accounts, links whose validity has ended.
class TStruckRowsDelegate : public zq::db::FieldItemDelegate {
    Q_OBJECT
public:
    TStruckRowsDelegate(std::function<bool(int row)> struck, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<bool(int row)> m_struck;
};

} // namespace zq::registers
