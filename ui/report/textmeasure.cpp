/*
 * Measures texts on a one-pixel image that carries the measuring resolution, and finds their line
 * breaks there. metrics() builds the metrics of a font index at first use and keeps them for the
 * later calls. The FontTable is held by reference, so it must outlive the measurer.
 */
#include "ui/report/textmeasure.h"

#include <QTextLayout>
#include <QTextOption>

namespace zq::report {

namespace {
QImage makeDevice() {
    QImage img(1, 1, QImage::Format_ARGB32);
    // QImage takes its resolution in whole dots per metre: 1200 / 0.0254 is 47244.09, set as
    // 47244.
    const int dotsPerMeter = qRound(TextMeasurer::Dpi / 0.0254);
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    return img;
}
} // namespace

QPaintDevice* TextMeasurer::device() {
    static QImage img = makeDevice();
    return &img;
}

TextMeasurer::TextMeasurer(const FontTable& fonts)
    : m_fonts(fonts) {}
TextMeasurer::~TextMeasurer() = default;

const QFontMetricsF& TextMeasurer::metrics(int font) {
    if (size_t(font) >= m_metrics.size())
        m_metrics.resize(size_t(font) + 1);
    // The vector holds pointers, so metrics handed out earlier stay valid when a later font makes
    // it grow.
    auto& m = m_metrics[size_t(font)];
    if (!m)
        m = std::make_unique<QFontMetricsF>(m_fonts.font(font), device());
    return *m;
}

double TextMeasurer::lineHeight(int font) {
    return pxToMm(metrics(font).height());
}

double TextMeasurer::textWidth(int font, const QString& text) {
    const QFontMetricsF& fm = metrics(font);
    if (!text.contains(u'\n'))
        return pxToMm(fm.horizontalAdvance(text));
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return pxToMm(widest);
}

QStringList TextMeasurer::wrap(int font, const QString& text, double widthMm) {
    const double widthPx = mmToPx(widthMm);
    const QFontMetricsF& fm = metrics(font);
    // Most texts are one line that fits: no splitting, no layout.
    if (!text.contains(u'\n') && !text.endsWith(u'\r') && fm.horizontalAdvance(text) <= widthPx)
        return {text};
    QStringList out;
    for (QString para : text.split(u'\n')) {
        if (para.endsWith(u'\r'))
            para.chop(1);
        // An empty paragraph is 0 wide and passes here, which keeps blank lines in the result.
        if (fm.horizontalAdvance(para) <= widthPx) {
            out << para;
            continue;
        }
        QTextLayout layout(para, m_fonts.font(font), device());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The line holds no text until it has a width, so its start and length are read after
            // this.
            line.setLineWidth(widthPx);
            QString part = para.mid(line.textStart(), line.textLength());
            // The spaces at a break belong to the line before it and are cut.
            while (part.endsWith(u' '))
                part.chop(1);
            out << part;
        }
        layout.endLayout();
    }
    return out;
}

} // namespace zq::report
