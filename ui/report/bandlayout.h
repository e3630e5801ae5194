#pragma once

#include "ui/report/elements.h"
#include "ui/report/page.h"
#include "ui/report/textmeasure.h"

#include <vector>

namespace zq::report {

class ReportBand;
class ReportBarcode;
class ReportElement;
class ReportImage;
class ReportRichText;
class ReportShape;
class RenderContext;

// One printing of a band: its height after stretching and its drawing
// primitives, in millimetres from the band's top left corner.
struct BandInstance {
    double height = 0;
    // Some text shows the page number: laid out again when the band moves
    // to the next page.
    bool pageDependent = false;
    std::vector<PageItem> items;
    std::vector<QImage> images;
};

// Turns a band and the current rows into a BandInstance.
class BandLayouter {
public:
    explicit BandLayouter(FontTable& fonts)
        : m_fonts(fonts)
        , m_measure(fonts) {}

    // With countOnly, only the height is worked out: texts are read (and
    // print handlers run) only for the elements that stretch.
    BandInstance layout(const ReportBand& band, const RenderContext& context, bool countOnly);

    // Takes at most `available` millimetres off the top of the instance and
    // gives them back; the rest stays in `rest`, moved up to start at 0.
    // Text lines are never cut: the split moves up to the top of a line it
    // would cross (unless that leaves nothing, then the line goes first).
    static BandInstance splitTop(BandInstance& rest, double available);

    TextMeasurer& measurer() { return m_measure; }

private:
    // The height of one line of the element's font: no text box is lower.
    double oneLine(const ReportElement& e);
    // Each adds the element's primitives and returns its (stretched) height.
    double layoutText(const ReportElement& e, const RenderContext& ctx, bool countOnly, BandInstance& out);
    double layoutRichText(const ReportRichText& e, const RenderContext& ctx, bool countOnly,
                          BandInstance& out);
    void layoutShape(const ReportShape& e, BandInstance& out);
    void layoutImage(const ReportImage& e, const RenderContext& ctx, BandInstance& out);
    void layoutBarcode(const ReportBarcode& e, const RenderContext& ctx, BandInstance& out);
    static void addFrame(const FrameLines& frame, const QRectF& rect, BandInstance& out);
    static void addBackground(const QColor& color, const QRectF& rect, BandInstance& out);

    FontTable& m_fonts;
    TextMeasurer m_measure;
};

} // namespace zq::report
