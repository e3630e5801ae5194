#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace zq::report {

// Every length of the report model and of the page model is a double in
// millimetres. Layouts written against other units convert on the way in:
// band and element sizes given in screen pixels assume 96 pixels per inch,
// "native" units are tenths of a millimetre.
enum class Unit {
    Millimetre,
    TenthMillimetre,
    Pixel, // a screen pixel at 96 dpi
    Inch,
    Point, // 1/72 inch
};

double toMm(double value, Unit unit);
double fromMm(double mm, Unit unit);
inline double pxToMm(double px) {
    return toMm(px, Unit::Pixel);
}
// Font sizes given in screen pixels (at 96 dpi) as points.
inline double pixelsToPoints(double px) {
    return px * 72.0 / 96.0;
}

enum class PaperSize { A4, A5, Letter, Legal, Custom };
enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins of a report. The page size follows the
// orientation: a landscape A4 page is 297 x 210 mm.
class PageSetup {
public:
    PaperSize paperSize() const { return m_paper; }
    void setPaperSize(PaperSize paper) { m_paper = paper; }
    // The size used when the paper is Custom, as it lies in portrait
    // orientation (landscape swaps width and height).
    QSizeF customSize() const { return m_custom; }
    void setCustomSize(const QSizeF& portraitSizeMm) {
        m_custom = portraitSizeMm;
        m_paper = PaperSize::Custom;
    }
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation o) { m_orientation = o; }
    bool isLandscape() const { return m_orientation == Orientation::Landscape; }

    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF& marginsMm) { m_margins = marginsMm; }
    void setMargins(double left, double top, double right, double bottom) {
        m_margins = QMarginsF(left, top, right, bottom);
    }

    // The paper as it lies, in millimetres.
    QSizeF pageSize() const;
    // The printable body: the page less the margins.
    QRectF bodyRect() const;
    double bodyWidth() const { return bodyRect().width(); }

    static QSizeF paperSizeMm(PaperSize paper);
    // "A4", "A5", "Letter", "Legal", "Custom"; false for other names.
    static QString paperName(PaperSize paper);
    static bool paperFromName(const QString& name, PaperSize& paper);

    bool operator==(const PageSetup& o) const = default;

private:
    PaperSize m_paper = PaperSize::A4;
    QSizeF m_custom = QSizeF(210, 297);
    Orientation m_orientation = Orientation::Portrait;
    QMarginsF m_margins = QMarginsF(10, 10, 10, 10);
};

} // namespace zq::report
