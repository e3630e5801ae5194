#include "core/db/ui/fielditemdelegate.h"

#include "core/db/datasetmodel.h"
#include "core/db/ui/textlimit.h"

#include <QApplication>
#include <QModelIndex>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include <optional>

namespace zq::db {

namespace {

// A cell the style would draw as its background, one line of text and the
// focus frame: no check box, no icon, no line break, and no style sheet that
// may style the items its own way.
bool isPlainTextCell(const QStyleOptionViewItem& opt, const QStyle* style) {
    constexpr auto kOther = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (opt.features & kOther)
        return false;
    if (!opt.icon.isNull() || opt.text.contains(QLatin1Char('\n')) || opt.text.contains(QChar::LineSeparator))
        return false;
    return !style->inherits("QStyleSheetStyle");
}

} // namespace

void applyCellTextLimit(QWidget* editor, const QModelIndex& index) {
    if (!editor || !index.isValid())
        return;
    TextLimit::apply(editor, index.data(DataSetModel::TextLimitRole).toInt(),
                     index.data(DataSetModel::DisplayLabelRole).toString());
}

// A grid repaints every visible cell whenever it scrolls or its rows change;
// the style's general item drawing lays each cell's text out four times (for
// its check box, icon and text places, to elide it and to draw it). A cell
// whose text fits on one line is drawn here as the style draws it (its
// panel, the text laid out once in the style's margins and placed as the
// style places it, the focus frame); any other cell is the style's.
void FieldItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!isPlainTextCell(opt, style)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    // An empty cell (most cells of a grid of entry rows) lays nothing out:
    // its panel and focus frame are all there is to draw.
    std::optional<QTextLayout> layout;
    if (!opt.text.isEmpty()) {
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        layout.emplace(opt.text, opt.font);
        layout->setTextOption(textOption);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
        }
        layout->endLayout();
        if (line.isValid() && line.naturalTextWidth() > textRect.width()) {
            // Elided or wrapped: the style's.
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
    }
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (layout) {
        QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
            cg = QPalette::Inactive;
        painter->setPen(opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
        if (opt.state & QStyle::State_Editing) {
            painter->setPen(opt.palette.color(cg, QPalette::Text));
            painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        }
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                 layout->boundingRect().size().toSize(), textRect);
        layout->draw(painter, QPointF(textRect.x(), placed.top()));
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup cg =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::Highlight
                                                                                         : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

void FieldItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QStyledItemDelegate::setEditorData(editor, index);
    applyCellTextLimit(editor, index);
}

} // namespace zq::db
