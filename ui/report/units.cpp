/*
 * Converts lengths between layout units and millimetres, and works out page and body sizes from
 * paper, orientation and margins. Paper sizes are listed in portrait; pageSize() turns them and
 * bodyRect() builds on its result.
 */
#include "ui/report/units.h"

namespace zq::report {

double toMm(double value, Unit unit) {
    switch (unit) {
    case Unit::Millimetre:
        return value;
    case Unit::TenthMillimetre:
        return value / 10.0;
    case Unit::Pixel:
        // 48 pixels are half an inch: 48 * 25.4 / 96 = 12.7 mm.
        return value * 25.4 / 96.0;
    case Unit::Inch:
        return value * 25.4;
    case Unit::Point:
        return value * 25.4 / 72.0;
    }
    // Only a value outside the enumeration gets here; it passes unconverted.
    return value;
}

double fromMm(double mm, Unit unit) {
    switch (unit) {
    case Unit::Millimetre:
        return mm;
    case Unit::TenthMillimetre:
        return mm * 10.0;
    case Unit::Pixel:
        return mm * 96.0 / 25.4;
    case Unit::Inch:
        return mm / 25.4;
    case Unit::Point:
        return mm * 72.0 / 25.4;
    }
    return mm;
}

QSizeF PageSetup::paperSizeMm(PaperSize paper) {
    switch (paper) {
    case PaperSize::A4:
        return {210, 297};
    case PaperSize::A5:
        return {148, 210};
    case PaperSize::Letter:
        return {215.9, 279.4};
    case PaperSize::Legal:
        return {215.9, 355.6};
    case PaperSize::Custom:
        break;
    }
    // Custom has no fixed size and gets A4's here; pageSize() uses m_custom for it instead.
    return {210, 297};
}

QString PageSetup::paperName(PaperSize paper) {
    switch (paper) {
    case PaperSize::A4:
        return QStringLiteral("A4");
    case PaperSize::A5:
        return QStringLiteral("A5");
    case PaperSize::Letter:
        return QStringLiteral("Letter");
    case PaperSize::Legal:
        return QStringLiteral("Legal");
    case PaperSize::Custom:
        break;
    }
    return QStringLiteral("Custom");
}

bool PageSetup::paperFromName(const QString& name, PaperSize& paper) {
    for (PaperSize p :
         {PaperSize::A4, PaperSize::A5, PaperSize::Letter, PaperSize::Legal, PaperSize::Custom}) {
        // paper is written only on a match, so an unknown name leaves the caller's value alone.
        if (name.compare(paperName(p), Qt::CaseInsensitive) == 0) {
            paper = p;
            return true;
        }
    }
    return false;
}

QSizeF PageSetup::pageSize() const {
    const QSizeF portrait = m_paper == PaperSize::Custom ? m_custom : paperSizeMm(m_paper);
    return isLandscape() ? portrait.transposed() : portrait;
}

QRectF PageSetup::bodyRect() const {
    // A4 in portrait with margins of 10 mm gives a body at (10, 10), 190 mm wide and 277 mm high.
    return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(m_margins);
}

} // namespace zq::report
