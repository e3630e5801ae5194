#pragma once

#include <QLayout>
#include <QList>

namespace zq::stockdocs {

// Lays its items out left to right at their natural widths and starts a new
// row where the next item would pass the right edge, so that a window keeps
// every item within its width and uses the rows it saves for its grids. An
// item wider than a whole row gets the row's width and the height it needs
// at that width. Items of one row share its height; hidden items take no
// place. Its size hint is the one row that holds every item, or with
// Hint::WidestItem the rows at the width of its widest item (a layout of
// many items that wants no window of their summed width); its height for a
// width is what the rows need there.
class TFlowLayout : public QLayout {
public:
    enum class Hint { OneRow, WidestItem };
    explicit TFlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 4, int verticalSpacing = 0,
                         Hint hint = Hint::OneRow);
    ~TFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    // Inserts an item before the one at index (at the end for an index
    // outside the items).
    void insertItem(int index, QLayoutItem* item);
    // A layout of its own (a label with its edit) as one item, kept whole in
    // one row.
    void addLayout(QLayout* layout);

private:
    // Places the items within rect (only measures when place is false);
    // the height the rows take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    Hint m_hint;
    int m_hSpacing;
    int m_vSpacing;
    // The width the layout was last given: the minimum height is the one
    // the rows need at that width, so a parent layout keeps room for them.
    int m_lastWidth = -1;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace zq::stockdocs
