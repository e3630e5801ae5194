/*
 * Turns the elements of a band into a flat list of drawing primitives in millimetres, and cuts a
 * finished list in two where a page ends. Elements are taken in order: each helper appends its
 * items, and the text helpers also return the height they needed, from which the band's height
 * grows. The band's background and frame come last because they need that final height. Splitting
 * works on the finished items alone, so no text is read and no print handler runs again. The font
 * table and the measurer are shared by the layout calls.
 */
#include "ui/report/bandlayout.h"

#include "ui/report/band.h"
#include "ui/report/barcode.h"
#include "ui/report/elements.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cmath>

namespace zq::report {

namespace {

// Tolerance in millimetres for comparing positions that come from sums of line heights, so that
// rounding neither drops a line that just fits nor splits one that ends on the cut.
constexpr double Epsilon = 1e-6;

// The two end points are kept as opposite corners of the rectangle, so a vertical line has zero
// width and a horizontal one zero height. isVerticalLine relies on this.
PageItem lineItem(QPointF from, QPointF to, double width, const QColor& color) {
    PageItem it;
    it.kind = PageItem::Line;
    it.rect = QRectF(from, to);
    it.penWidth = float(width);
    it.color = color.rgba();
    return it;
}

// Whether an element stretches its band: it then must be laid out also
// when only counting pages.
bool stretches(const ReportElement& e) {
    return e.autoStretch() && e.isTextElement();
}

} // namespace

// The sides are separate lines, not one outlined rectangle, so that splitTop can leave the top
// rule on one page, carry the bottom rule to the next and divide the vertical sides.
void BandLayouter::addFrame(const FrameLines& f, const QRectF& r, BandInstance& out) {
    if (!f.any())
        return;
    if (f.top)
        out.items.push_back(lineItem(r.topLeft(), r.topRight(), f.width, f.color));
    if (f.bottom)
        out.items.push_back(lineItem(r.bottomLeft(), r.bottomRight(), f.width, f.color));
    if (f.left)
        out.items.push_back(lineItem(r.topLeft(), r.bottomLeft(), f.width, f.color));
    if (f.right)
        out.items.push_back(lineItem(r.topRight(), r.bottomRight(), f.width, f.color));
}

// Pen width 0 marks a plain fill without an outline. splitTop uses the same mark to tell
// rectangles it may divide from outlined shapes.
void BandLayouter::addBackground(const QColor& color, const QRectF& rect, BandInstance& out) {
    PageItem it;
    it.kind = PageItem::Rect;
    it.rect = rect;
    it.penWidth = 0;
    it.fill = color.rgba();
    out.items.push_back(std::move(it));
}

// The height starts at the designed one and is only ever raised. With countOnly the result carries
// a height and the pageDependent flag but no items or images.
BandInstance BandLayouter::layout(const ReportBand& band, const RenderContext& ctx, bool countOnly) {
    BandInstance out;
    if (!countOnly)
        out.items.reserve(band.elements().size() + 4); // a text each, the band's frame
    double height = band.height();
    for (const auto& ptr : band.elements()) {
        const ReportElement& e = *ptr;
        if (!e.isVisible())
            continue;
        // Set ahead of the countOnly branch, so both kinds of pass report it alike. Hidden
        // elements are skipped earlier and have no influence.
        out.pageDependent = out.pageDependent || e.usesPageNumber();
        double h = e.height();
        if (countOnly && !stretches(e)) {
            // Only the growth to one line of the font, which needs no text.
            if (e.isTextElement() && e.type() != ElementType::RichText)
                h = qMax(h, oneLine(e));
        } else if (e.type() == ElementType::RichText)
            h = layoutRichText(static_cast<const ReportRichText&>(e), ctx, countOnly, out);
        else if (e.isTextElement())
            h = layoutText(e, ctx, countOnly, out);
        else if (e.type() == ElementType::Shape)
            layoutShape(static_cast<const ReportShape&>(e), out);
        else if (e.type() == ElementType::Image)
            layoutImage(static_cast<const ReportImage&>(e), ctx, out);
        else if (e.type() == ElementType::Barcode)
            layoutBarcode(static_cast<const ReportBarcode&>(e), ctx, out);
        // Example: a band 10 high with an element at 2 to 7 has a gap of 3. If the element grows
        // from 5 to 8, the band becomes 2 + 8 + 3 = 13. An element that already reached below the
        // band counts with a gap of 0.
        if (h > e.height() + Epsilon) {
            // The band keeps the gap it had below the element.
            const double gap = qMax(0.0, band.height() - e.geometry().bottom());
            height = qMax(height, e.top() + h + gap);
        }
        // A text reaching below the band would cross its bottom rule and the
        // next band's texts: the band holds every text it carries.
        if (e.isTextElement())
            height = qMax(height, e.top() + h);
    }
    out.height = height;
    if (countOnly)
        return out;
    const QRectF bandRect(0, 0, band.width(), height);
    // Goes in front of the items already collected, because items are drawn in order and the fill
    // would otherwise cover them. It can't be added earlier since the height was not known.
    if (!band.isTransparent()) {
        BandInstance bg;
        addBackground(band.color(), bandRect, bg);
        out.items.insert(out.items.begin(), bg.items.begin(), bg.items.end());
    }
    addFrame(band.frame(), bandRect, out);
    return out;
}

double BandLayouter::oneLine(const ReportElement& e) {
    return m_measure.lineHeight(e.fontIndex(m_fonts));
}

// Items are added in the order background, text, frame. The returned height may exceed the
// designed one, and layout then enlarges the band.
double BandLayouter::layoutText(const ReportElement& e, const RenderContext& ctx, bool countOnly,
                                BandInstance& out) {
    QString text = e.printText(ctx);
    if (e.onPrint)
        e.onPrint(const_cast<ReportElement&>(e), text);
    // The font and geometry are read only after the print handler ran, so that changes it makes to
    // the element count for this printing.
    const int font = e.fontIndex(m_fonts);
    QRectF rect = e.geometry();
    // The box takes the width of the text, and the alignment decides which edge stays put. A
    // right-aligned box from 10 to 50 with a text 30 wide becomes 20 to 50. Stretching elements
    // are left out because they wrap to their designed width.
    if (e.autoSize() && !e.autoStretch()) {
        const double w = m_measure.textWidth(font, text);
        const Qt::Alignment h = e.alignment() & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignRight)
            rect.setLeft(rect.right() - w);
        else if (h & Qt::AlignHCenter)
            rect = QRectF(rect.center().x() - w / 2, rect.top(), w, rect.height());
        else
            rect.setWidth(w);
    }
    // A box shorter than one line of its font would let the line run out of
    // it, over the band's rules and into the next band: it grows to the line
    // and the band follows.
    if (rect.height() + Epsilon < oneLine(e))
        rect.setHeight(oneLine(e));
    // A text that neither wraps nor contains a line break stays one item with its full alignment.
    // The others are broken into lines here.
    const bool multiLine = e.autoStretch() || e.wordWrap() || text.contains(u'\n');
    QStringList lines;
    double lineH = 0;
    // Without wrapping only the line breaks in the text itself count. Example: five lines of 4 mm
    // need 20 mm, so a stretching box of 12 grows to 20, while a fixed one stays at 12 and shows
    // the lines starting at 0, 4 and 8.
    if (multiLine) {
        lines =
            e.wordWrap() || e.autoStretch() ? m_measure.wrap(font, text, rect.width()) : text.split(u'\n');
        lineH = m_measure.lineHeight(font);
        const double needed = lineH * double(lines.size());
        if (e.autoStretch() && needed > rect.height())
            rect.setHeight(needed);
    }
    if (countOnly)
        return rect.height();
    if (!e.isTransparent())
        addBackground(e.color(), rect, out);
    // The mark goes on each item made from the text, so after wrapping the lines that don't hold
    // the marker character carry it too.
    const quint8 deferred = text.contains(QChar(PageItem::TotalMarker)) ? PageItem::DeferredTotal : 0;
    PageItem it;
    it.kind = PageItem::Text;
    it.font = quint16(font);
    it.color = e.fontColor().rgba();
    if (!multiLine) {
        it.alignment = quint32(e.alignment());
        it.flags = PageItem::Clip | deferred;
        it.rect = rect;
        it.text = std::move(text);
        out.items.push_back(std::move(it));
    } else {
        // Lines are positioned one by one from the top of the box, so only the horizontal part of
        // the element's alignment applies.
        it.alignment = quint32((e.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        it.flags = deferred;
        // One item per line lets splitTop divide a long text between two lines at a page end.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double top = rect.top() + lineH * double(i);
            // A fixed-height element shows the lines that fit (at least one).
            if (i > 0 && top + lineH > rect.bottom() + Epsilon)
                break;
            it.rect = QRectF(rect.left(), top, rect.width(), lineH);
            it.text = lines[i];
            out.items.push_back(it);
        }
    }
    addFrame(e.frame(), rect, out);
    return rect.height();
}

// Yields a single item with the whole HTML, so unlike plain text it can't be divided between lines
// by splitTop.
double BandLayouter::layoutRichText(const ReportRichText& e, const RenderContext& ctx, bool countOnly,
                                    BandInstance& out) {
    QString html = e.printText(ctx);
    if (e.onPrint)
        e.onPrint(const_cast<ReportRichText&>(e), html);
    const int font = e.fontIndex(m_fonts);
    QRectF rect = e.geometry();
    // The height is found by laying the HTML out at the element's width. The default document
    // margin must be removed, or it would narrow the text and add to the height. Without a text
    // width the paragraphs would not wrap and the height would come out too small.
    if (e.autoStretch()) {
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(TextMeasurer::device());
        doc.setDefaultFont(m_fonts.font(font));
        doc.setDocumentMargin(0);
        doc.setHtml(html);
        doc.setTextWidth(TextMeasurer::mmToPx(rect.width()));
        rect.setHeight(qMax(rect.height(), TextMeasurer::pxToMm(doc.size().height())));
    }
    if (countOnly)
        return rect.height();
    if (!e.isTransparent())
        addBackground(e.color(), rect, out);
    PageItem it;
    it.kind = PageItem::RichText;
    it.font = quint16(font);
    it.rect = rect;
    it.text = std::move(html);
    it.color = e.fontColor().rgba();
    out.items.push_back(std::move(it));
    addFrame(e.frame(), rect, out);
    return rect.height();
}

// Shapes keep their designed size and never change the band's height.
void BandLayouter::layoutShape(const ReportShape& e, BandInstance& out) {
    const QRectF r = e.geometry();
    PageItem it;
    it.penWidth = float(e.penWidth());
    it.color = e.penColor().rgba();
    // A colour of 0 has no alpha, so a shape without a valid brush colour is not filled.
    it.fill = e.brushColor().isValid() ? e.brushColor().rgba() : 0;
    switch (e.shape()) {
    case ShapeKind::Rectangle:
    case ShapeKind::Ellipse:
        it.kind = e.shape() == ShapeKind::Rectangle ? PageItem::Rect : PageItem::Ellipse;
        it.rect = r;
        break;
    // Lines run through the middle of the element's box. The item is replaced as a whole, which
    // also drops the fill set above.
    case ShapeKind::HorizontalLine:
        it = lineItem(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), e.penWidth(),
                      e.penColor());
        break;
    case ShapeKind::VerticalLine:
        it = lineItem(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()), e.penWidth(),
                      e.penColor());
        break;
    }
    out.items.push_back(std::move(it));
    addFrame(e.frame(), r, out);
}

// A null image leaves just the frame.
void BandLayouter::layoutImage(const ReportImage& e, const RenderContext& ctx, BandInstance& out) {
    QImage img = e.printImage(ctx);
    const QRectF box = e.geometry();
    if (!img.isNull()) {
        QRectF target;
        // Keeping the aspect fits the picture inside the box: 200 x 100 pixels in a box of 40 x 40
        // mm gives 40 x 20 mm.
        if (e.stretch()) {
            QSizeF s = box.size();
            if (e.keepAspect())
                s = QSizeF(img.size()).scaled(box.size(), Qt::KeepAspectRatio);
            target = QRectF(box.topLeft(), s);
        } else {
            // Natural size at 96 dpi; what lies outside the element is cut.
            const QSizeF natural(pxToMm(img.width()), pxToMm(img.height()));
            target = QRectF(box.topLeft(), natural);
        }
        if (e.center())
            target.moveCenter(box.center());
        const QRectF visible = target.intersected(box);
        if (!visible.isEmpty()) {
            // Cuts the picture to the visible part, in pixels. Example: 480 pixels are 127 mm
            // wide; centred in a box of 100 mm, 13.5 mm is hidden on each side, so the copy starts
            // at pixel 51 and is 377 wide. At least one pixel is kept each way, since QImage::copy
            // takes a null rectangle to mean the whole image.
            if (visible != target) {
                const double sx = img.width() / target.width(), sy = img.height() / target.height();
                const QRect src(int((visible.left() - target.left()) * sx),
                                int((visible.top() - target.top()) * sy), qMax(1, int(visible.width() * sx)),
                                qMax(1, int(visible.height() * sy)));
                img = img.copy(src);
            }
            PageItem it;
            it.kind = PageItem::Image;
            it.rect = visible;
            // The index counts within this instance's own images, so it must be taken before the
            // push. splitTop numbers it anew when the item moves.
            it.image = int(out.images.size());
            out.images.push_back(img);
            out.items.push_back(std::move(it));
        }
    }
    addFrame(e.frame(), box, out);
}

// Bars are filled rectangles rather than a picture, so that print, preview
// and PDF all get sharp edges at any resolution. A linear symbol fills the
// element's width; a QR symbol stays square, centred.
void BandLayouter::layoutBarcode(const ReportBarcode& e, const RenderContext& ctx, BandInstance& out) {
    const QString text = e.barcodeText(ctx);
    const QRectF box = e.geometry();
    if (!text.isEmpty()) {
        // Throws when the text can't be encoded. A countOnly pass does not come here, so such a
        // text shows up only in a full layout.
        const BarcodeSymbol symbol = encodeBarcode(e.kind(), text);
        const bool linear = e.kind() != BarcodeKind::Qr;
        const int font = e.fontIndex(m_fonts);
        // The text gets at most half the box, so bars always remain: a box of 6 with a line of 4
        // is shared 3 and 3.
        const double textHeight =
            linear && e.showText() ? qMin(m_measure.lineHeight(font), box.height() / 2) : 0;
        QRectF bars(box.left(), box.top(), box.width(), box.height() - textHeight);
        double sx = bars.width() / symbol.size.width();
        double sy = bars.height() / symbol.size.height();
        // One scale for both directions keeps the modules square. A symbol of 25 x 25 units in a
        // box of 40 x 25 mm gets scale 1 and starts 7.5 mm from the left.
        if (!linear) {
            sx = sy = qMin(sx, sy);
            const QSizeF s(symbol.size.width() * sx, symbol.size.height() * sy);
            bars = QRectF(QPointF(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2), s);
        }
        for (const QRectF& r : symbol.bars) {
            PageItem it;
            it.kind = PageItem::Rect;
            it.rect = QRectF(bars.left() + r.left() * sx, bars.top() + r.top() * sy, r.width() * sx,
                             r.height() * sy);
            it.penWidth = 0;
            it.fill = e.fontColor().rgba();
            out.items.push_back(std::move(it));
        }
        if (textHeight > 0) {
            PageItem it;
            it.kind = PageItem::Text;
            it.font = quint16(font);
            it.alignment = quint32(Qt::AlignHCenter | Qt::AlignTop);
            it.rect = QRectF(box.left(), bars.bottom(), box.width(), textHeight);
            it.color = e.fontColor().rgba();
            // A code given with 12 digits is printed with the check digit that the bars also
            // contain: 123456789012 reads 1234567890128.
            it.text = e.kind() == BarcodeKind::Ean13 && text.size() == 12
                          ? text + QString::number(ean13CheckDigit(text))
                          : text;
            out.items.push_back(std::move(it));
        }
    }
    addFrame(e.frame(), box, out);
}

// --- splitting -------------------------------------------------------------

namespace {

bool isVerticalLine(const PageItem& it) {
    return it.kind == PageItem::Line && std::abs(it.rect.left() - it.rect.right()) < Epsilon;
}

// Example: with lines of 4 mm and 10 mm available, the third line (8 to 12) would be crossed, so
// the cut moves up to 8. With only 3 mm available the cut would fall to 0, so it is set to 4, the
// end of the first line. The first part is then higher than the space, but a caller that splits
// repeatedly still moves forward.
double splitLine(const BandInstance& inst, double available) {
    double cut = available;
    for (const PageItem& it : inst.items) {
        if ((it.kind == PageItem::Text || it.kind == PageItem::RichText) && it.rect.top() < cut - Epsilon &&
            it.rect.bottom() > cut + Epsilon)
            cut = qMin(cut, it.rect.top());
    }
    if (cut <= Epsilon) {
        // The first line is taller than the space: it goes whole.
        cut = inst.height;
        for (const PageItem& it : inst.items)
            if ((it.kind == PageItem::Text || it.kind == PageItem::RichText) && it.rect.top() <= Epsilon)
                cut = qMin(cut, it.rect.bottom());
    }
    return cut;
}

} // namespace

BandInstance BandLayouter::splitTop(BandInstance& rest, double available) {
    const double cut = splitLine(rest, available);
    BandInstance first;
    BandInstance second;
    first.height = cut;
    second.height = qMax(0.0, rest.height - cut);
    // Copies the picture of an image item to the part it goes to and renumbers it: image 2 becomes
    // 0 when it is the first one there. Must run while rest still holds its images.
    auto imageTo = [&rest](PageItem it, BandInstance& dst) {
        if (it.kind == PageItem::Image) {
            dst.images.push_back(rest.images.at(size_t(it.image)));
            it.image = int(dst.images.size()) - 1;
        }
        return it;
    };
    for (PageItem it : rest.items) {
        // Taking the smaller and larger edge also covers rectangles whose bottom lies above their
        // top.
        const double top = qMin(it.rect.top(), it.rect.bottom());
        const double bottom = qMax(it.rect.top(), it.rect.bottom());
        const bool spans = top < cut - Epsilon && bottom > cut + Epsilon;
        if (spans && (isVerticalLine(it) || (it.kind == PageItem::Rect && it.penWidth == 0))) {
            // Frame sides and backgrounds continue on the next page.
            PageItem lower = it;
            // Example: a background from 0 to 30 cut at 18 gives 0 to 18 here and 0 to 12 in the
            // second part.
            it.rect.setBottom(cut);
            lower.rect.setTop(0);
            lower.rect.setBottom(bottom - cut);
            first.items.push_back(it);
            second.items.push_back(lower);
        } else if (top < cut - Epsilon && (bottom <= cut + Epsilon || it.kind != PageItem::Text)) {
            // Pictures and outlined shapes that cross the cut are not divided: they stay whole in
            // the first part, even where they reach below its height.
            first.items.push_back(imageTo(it, first));
        } else {
            it.rect.translate(0, -cut);
            second.items.push_back(imageTo(it, second));
        }
    }
    // Replaced only now, because the loop and imageTo read from it until the end.
    rest = std::move(second);
    return first;
}

} // namespace zq::report
