#include "ui/framework/cached_scrollbar_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace zq::ui {

namespace {

bool isOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// The painter maps the bar's pixels onto the device by a whole scale and
// moves it by whole pixels only: then a copy lands on the very pixels the
// drawing would. Returns the scale, or 0.
int wholePixelScale(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() < 1 ||
        std::floor(t.m11()) != t.m11() || std::floor(t.dx()) != t.dx() || std::floor(t.dy()) != t.dy())
        return 0;
    return int(t.m11());
}

// The style draws a pixel or so beyond the bar (the slider's edge), which the
// bar's own paint clips away; a copy is the same only where the painter
// clips to the bar, as a widget's painting does.
bool clipsToBar(QPainter& painter, const QRect& rect) {
    const QTransform& toDevice = painter.deviceTransform();
    const QRect device = toDevice.mapRect(rect);
    if (const QPaintEngine* engine = painter.paintEngine()) {
        const QRegion system = engine->systemClip();
        if (!system.isEmpty() && device.contains(system.boundingRect()))
            return true;
    }
    return painter.hasClipping() &&
           device.contains(toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect());
}

} // namespace

TCachedScrollBarStyle::TCachedScrollBarStyle(QStyle* base)
    : QProxyStyle(base) {
    m_keeps = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

int TCachedScrollBarStyle::keptLooks() const {
    return int(std::count_if(m_kept.begin(), m_kept.end(), [](const Kept& k) { return !k.pixels.isNull(); }));
}

void TCachedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                               QPainter* painter, const QWidget* widget) const {
    if (control == CC_ScrollBar && m_keeps && painter)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            if (drawKept(*bar, painter, widget))
                return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

bool TCachedScrollBarStyle::drawKept(const QStyleOptionSlider& bar, QPainter* painter,
                                     const QWidget* widget) const {
    const int ratio = wholePixelScale(*painter);
    // A scroll bar's parts are placed from the origin, whatever the rect: a
    // bar not at the origin (never QScrollBar's own) is drawn, not copied.
    if (bar.rect.isEmpty() || bar.rect.topLeft() != QPoint(0, 0) || ratio == 0 || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter->brushOrigin().isNull() || !clipsToBar(*painter, bar.rect) ||
        proxy()->styleHint(SH_ScrollBar_Transient, &bar, widget))
        return false;
    Look look;
    look.size = bar.rect.size();
    look.ratio = ratio;
    look.orientation = int(bar.orientation);
    look.state = uint(bar.state);
    look.subControls = uint(bar.subControls);
    look.activeSubControls = uint(bar.activeSubControls);
    look.direction = int(bar.direction);
    look.palette = bar.palette.cacheKey();
    look.colorGroup = int(bar.palette.currentColorGroup());
    look.minimum = bar.minimum;
    look.maximum = bar.maximum;
    look.position = bar.sliderPosition;
    look.value = bar.sliderValue;
    look.pageStep = bar.pageStep;
    look.singleStep = bar.singleStep;
    look.upsideDown = bar.upsideDown;

    auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.look == look; });
    if (kept == m_kept.end()) {
        QImage image(bar.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.scale(ratio, ratio);
            p.setRenderHints(painter->renderHints());
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setFont(painter->font());
            p.setLayoutDirection(painter->layoutDirection());
            QProxyStyle::drawComplexControl(CC_ScrollBar, &bar, &p, widget);
        }
        Kept fresh{look, {}};
        // A bar that is not opaque all over would be laid over what is under
        // it, not copied: it is drawn by the style each time.
        if (isOpaque(image)) {
            fresh.pixels = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
            fresh.pixels.setDevicePixelRatio(ratio);
        }
        if (int(m_kept.size()) >= kKeptLooks)
            m_kept.pop_back();
        m_kept.insert(m_kept.begin(), std::move(fresh));
        kept = m_kept.begin();
    } else if (kept != m_kept.begin()) {
        std::rotate(m_kept.begin(), kept, kept + 1);
        kept = m_kept.begin();
    }
    if (kept->pixels.isNull())
        return false;
    painter->drawPixmap(bar.rect.topLeft(), kept->pixels);
    return true;
}

TCachedScrollBarStyleScope::TCachedScrollBarStyleScope() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QStyle* current = QApplication::style();
    if (!current || qobject_cast<TCachedScrollBarStyle*>(current))
        return;
    m_previous = current->name();
    QStyle* base = QStyleFactory::create(m_previous);
    if (!base)
        return;
    QApplication::setStyle(new TCachedScrollBarStyle(base));
    m_installed = true;
}

TCachedScrollBarStyleScope::~TCachedScrollBarStyleScope() {
    if (!m_installed || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (QStyle* previous = QStyleFactory::create(m_previous))
        QApplication::setStyle(previous);
}

} // namespace zq::ui
