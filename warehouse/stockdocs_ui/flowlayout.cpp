/*
 * Wraps layout items into rows, measuring and placing through one routine, arrange, so the height
 * reported for a width is the height setGeometry then fills. The height is cached for one width at
 * a time, and changes to the item list go through invalidate, which drops that cache. The last
 * width given to setGeometry feeds the minimum height back to the parent layout, which is asked
 * again when a new width needs another height.
 */
#include "warehouse/stockdocs_ui/flowlayout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace zq::stockdocs {

TFlowLayout::TFlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing, Hint hint)
    : QLayout(parent)
    , m_hint(hint)
    , m_hSpacing(horizontalSpacing)
    , m_vSpacing(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

TFlowLayout::~TFlowLayout() {
    // The layout owns its items, so it deletes what takeAt hands back; deleting a widget's item
    // leaves the widget itself to its parent.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    invalidate();
}

void TFlowLayout::insertItem(int index, QLayoutItem* item) {
    if (index < 0 || index > m_items.size())
        index = int(m_items.size());
    m_items.insert(index, item);
    invalidate();
}

void TFlowLayout::addLayout(QLayout* layout) {
    addChildLayout(layout);
    addItem(layout);
}

QLayoutItem* TFlowLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* TFlowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

void TFlowLayout::invalidate() {
    // -1 matches no real width, so the next heightForWidth measures again.
    m_cachedWidth = -1;
    QLayout::invalidate();
}

int TFlowLayout::heightForWidth(int width) const {
    if (width != m_cachedWidth) {
        m_cachedHeight = arrange(QRect(0, 0, width, 0), false);
        m_cachedWidth = width;
    }
    return m_cachedHeight;
}

QSize TFlowLayout::sizeHint() const {
    int width = 0, widest = 0, height = 0, shown = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        widest = std::max(widest, hint.width());
        height = std::max(height, hint.height());
        ++shown;
    }
    // Spacing counts between shown items: widths 50, 60 and 70 at spacing 4 give 180 + 8 = 188.
    if (shown > 1)
        width += (shown - 1) * m_hSpacing;
    const QMargins m = contentsMargins();
    if (m_hint == Hint::WidestItem) {
        const int across = widest + m.left() + m.right();
        return {across, heightForWidth(across)};
    }
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize TFlowLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    const QMargins m = contentsMargins();
    // Before the first setGeometry there is no width to measure at, so the hint's height stands
    // in.
    const int height = m_lastWidth > 0 ? heightForWidth(m_lastWidth) : sizeHint().height();
    return {width + m.left() + m.right(), height};
}

void TFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // Must be worked out before m_lastWidth takes the new width, or both heights would be the
    // same.
    const bool rowsChange = rect.width() != m_lastWidth && m_lastWidth > 0 &&
                            heightForWidth(rect.width()) != heightForWidth(m_lastWidth);
    m_lastWidth = rect.width();
    arrange(rect, true);
    // The rows another width needs: the layouts above ask the minimum again.
    if (rowsChange)
        if (QWidget* w = parentWidget())
            w->updateGeometry();
}

int TFlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Placed {
        QLayoutItem* item;
        int x, width;
    };
    std::vector<Placed> row;
    int x = area.x(), y = area.y(), rowHeight = 0;
    bool any = false;
    // Runs once a row is complete, because its shared height is known only then. It reads y and
    // rowHeight by reference, so it must run before they move on to the next row.
    const auto endRow = [&] {
        if (place)
            for (const Placed& p : row)
                p.item->setGeometry(QRect(p.x, y, p.width, rowHeight));
        row.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        const int width = std::max(0, std::min(hint.width(), area.width()));
        // The first item of a row stays whatever its width, so no empty row arises. In an area of
        // 100 at spacing 4, items of 40, 50 and 30 give ends at 40, 94 and 128: the third wraps.
        if (!row.empty() && x + width > area.x() + area.width()) {
            endRow();
            y += rowHeight + m_vSpacing;
            x = area.x();
            rowHeight = 0;
        }
        const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : hint.height();
        row.push_back({item, x, width});
        rowHeight = std::max(rowHeight, height);
        x += width + m_hSpacing;
        any = true;
    }
    endRow();
    const QMargins m = contentsMargins();
    return (any ? y + rowHeight - area.y() : 0) + m.top() + m.bottom();
}

} // namespace zq::stockdocs
