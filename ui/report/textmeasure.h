#pragma once

#include "ui/report/page.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zq::report {

// Measures texts in millimetres the way every output will draw them: on a
// 1200 dpi device (the PDF writer's resolution) with unhinted fonts, so that
// line breaks found here hold on screen, paper and PDF alike.
class TextMeasurer {
public:
    explicit TextMeasurer(const FontTable& fonts);
    ~TextMeasurer();

    static constexpr double Dpi = 1200.0;
    static double pxToMm(double px) { return px * 25.4 / Dpi; }
    static double mmToPx(double mm) { return mm * Dpi / 25.4; }
    // The device layouts are measured on.
    static QPaintDevice* device();

    double lineHeight(int font);
    double textWidth(int font, const QString& text);
    // The lines of the text wrapped at words (at any character when a word
    // is longer than the width), line feeds kept as breaks.
    QStringList wrap(int font, const QString& text, double widthMm);

private:
    const QFontMetricsF& metrics(int font);

    const FontTable& m_fonts;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
};

} // namespace zq::report
