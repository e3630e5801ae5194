/*
 * Draws the items of a page in list order, so later ones cover earlier ones, turning millimetres
 * into device pixels with one scale and an origin. Plain texts use fonts resized for the device
 * and cached between calls, while rich texts are laid out in the measuring device's pixels and
 * scaled as a whole. The painter's pen and font are left as the last items set them.
 */
#include "ui/report/pagepainter.h"

#include "ui/report/textmeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextDocument>

namespace zq::report {

// The reference points into the cache, which a later call may clear or enlarge, so use it before
// asking for another font.
const QFont& PagePainter::deviceFont(int font, const QPainter& painter, double pixelsPerMm) const {
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    if (dpi != m_deviceDpi || pixelsPerMm != m_devicePixelsPerMm) {
        m_deviceFonts.clear();
        m_deviceDpi = dpi;
        m_devicePixelsPerMm = pixelsPerMm;
    }
    // The table only grows: what is cached stays right.
    for (int i = int(m_deviceFonts.size()); i <= font; ++i) {
        // Fills every index up to the one asked for, so that positions in the cache equal those in
        // the table.
        QFont f = m_fonts.font(i);
        // Point sizes resolve against the device's logical dpi; the scale
        // puts the millimetre sizes of the layout onto the device's pixels.
        f.setPointSizeF(f.pointSizeF() * pixelsPerMm * 25.4 / double(dpi));
        m_deviceFonts.push_back(f);
    }
    return m_deviceFonts[size_t(font)];
}

void PagePainter::paint(QPainter& p, const Page& page, double pxPerMm, QPointF origin, int totalPages) const {
    auto map = [&](const QRectF& r) {
        return QRectF(origin.x() + r.x() * pxPerMm, origin.y() + r.y() * pxPerMm, r.width() * pxPerMm,
                      r.height() * pxPerMm);
    };
    // No item has font index -1, so the first text always sets its font; after that it is set only
    // on a change.
    int currentFont = -1;
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Text: {
            if (it.font != currentFont) {
                p.setFont(deviceFont(it.font, p, pxPerMm));
                currentFont = it.font;
            }
            paintText(p, it, map(it.rect), pxPerMm, totalPages);
            break;
        }
        case PageItem::Line: {
            // A line is at least one pixel wide: 0.2 mm at 3 pixels to the millimetre would be
            // 0.6. Flat caps keep it from reaching past its end points.
            p.setPen(QPen(QColor::fromRgba(it.color), qMax(1.0, it.penWidth * pxPerMm), Qt::SolidLine,
                          Qt::FlatCap));
            const QPointF a(origin.x() + it.rect.left() * pxPerMm, origin.y() + it.rect.top() * pxPerMm);
            const QPointF b(origin.x() + it.rect.right() * pxPerMm, origin.y() + it.rect.bottom() * pxPerMm);
            p.drawLine(a, b);
            break;
        }
        case PageItem::Rect:
        case PageItem::Ellipse: {
            // A skipped white fill leaves the outline in place; only a shape with neither fill nor
            // outline is dropped.
            const bool fill = qAlpha(it.fill) != 0 && !(m_skipWhite && (it.fill & 0xffffff) == 0xffffff);
            if (!fill && it.penWidth <= 0)
                break;
            p.setBrush(fill ? QBrush(QColor::fromRgba(it.fill)) : Qt::NoBrush);
            if (it.penWidth > 0)
                p.setPen(QPen(QColor::fromRgba(it.color), qMax(1.0, it.penWidth * pxPerMm)));
            else
                p.setPen(Qt::NoPen);
            if (it.kind == PageItem::Rect)
                p.drawRect(map(it.rect));
            else
                p.drawEllipse(map(it.rect));
            p.setBrush(Qt::NoBrush);
            break;
        }
        case PageItem::Image:
            p.drawImage(map(it.rect), page.images.at(size_t(it.image)));
            break;
        case PageItem::RichText:
            paintRichText(p, it, map(it.rect), pxPerMm);
            // Makes the next plain text set its font again instead of relying on the state after
            // the rich text.
            currentFont = -1;
            break;
        }
    }
}

void PagePainter::paintText(QPainter& p, const PageItem& it, const QRectF& r, double, int totalPages) const {
    p.setPen(QColor::fromRgba(it.color));
    const int flags = int(it.alignment) | (it.hasFlag(PageItem::Clip) ? 0 : Qt::TextDontClip);
    p.drawText(r, flags, it.hasFlag(PageItem::DeferredTotal) ? it.resolvedText(totalPages) : it.text);
}

// Line breaks follow the measuring device, not the target's scale. With 8 device and 4 layout
// pixels to the millimetre, a box 400 pixels wide is 50 mm, gets a text width of 200 and is drawn
// at scale 2. Saving and restoring the painter confines the shift, scale and clip to this item.
void PagePainter::paintRichText(QPainter& p, const PageItem& it, const QRectF& r, double pxPerMm) const {
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(TextMeasurer::device());
    doc.setDefaultFont(m_fonts.font(it.font));
    doc.setDocumentMargin(0);
    doc.setHtml(it.text);
    const double layoutPxPerMm = TextMeasurer::mmToPx(1.0);
    doc.setTextWidth(r.width() / pxPerMm * layoutPxPerMm);
    p.save();
    p.translate(r.topLeft());
    const double s = pxPerMm / layoutPxPerMm;
    p.scale(s, s);
    const QRectF clip(0, 0, r.width() / s, r.height() / s);
    p.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, QColor::fromRgba(it.color));
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

} // namespace zq::report
