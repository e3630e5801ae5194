#pragma once

#include "ui/report/page.h"

#include <QPainter>

#include <vector>

namespace zq::report {

// Draws pages of the page model with a QPainter on any device: the preview
// widget, a printer, a PDF writer, an image.
class PagePainter {
public:
    explicit PagePainter(const FontTable& fonts)
        : m_fonts(fonts) {}

    // White filled rectangles add nothing to a white page: outputs that
    // care for size leave them out.
    void setSkipWhiteFills(bool on) { m_skipWhite = on; }

    // Draws the page with its top left corner at origin (device pixels),
    // pixelsPerMm device pixels to the millimetre. totalPages fills in page
    // counts that were not known when the page was laid out (-1: "?").
    void paint(QPainter& painter, const Page& page, double pixelsPerMm, QPointF origin = {},
               int totalPages = -1) const;

    // The font as it must be set on the painter for the scale. Kept per
    // font while the device's resolution and the scale stay, so that a
    // painter that draws many pages sets the same font objects again and
    // the font engines found for them are found again at once.
    const QFont& deviceFont(int font, const QPainter& painter, double pixelsPerMm) const;

private:
    void paintText(QPainter& p, const PageItem& it, const QRectF& r, double scale, int totalPages) const;
    void paintRichText(QPainter& p, const PageItem& it, const QRectF& r, double pixelsPerMm) const;

    const FontTable& m_fonts;
    bool m_skipWhite = false;
    mutable std::vector<QFont> m_deviceFonts;
    mutable int m_deviceDpi = 0;
    mutable double m_devicePixelsPerMm = 0;
};

} // namespace zq::report
