#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace zq::registers {

// Draws the rows the predicate names (by their row number in the grid's
// model) struck out: inactive accounts, links whose validity has ended.
class TStruckRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TStruckRowsDelegate(std::function<bool(int row)> struck, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<bool(int row)> m_struck;
};

} // namespace zq::registers
