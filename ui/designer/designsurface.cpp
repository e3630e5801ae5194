/*
 * Draws a report's bands and elements on screen and turns mouse, key and drop input into edits of
 * that report. Painting and hit testing share bandBodyRect and elementRect, so a click meets what
 * was drawn. An edit calls beginChange before it touches the model and emits changed afterwards; a
 * mouse drag does so once, from its first real change to endDrag. The selection and the current
 * band are plain pointers into the report, so modelChanged has to run after elements or bands are
 * removed. Geometry is kept in millimetres and becomes pixels through m_scale.
 */
#include "ui/designer/designsurface.h"

#include "ui/framework/slot_guard.h"
#include "ui/report/report.h"
#include "ui/report/units.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zq::designer {

using namespace zq::report;

namespace {

// The smallest element the mouse or the keys make: five screen pixels.
const double kMinSizeMm = pxToMm(5);

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double snap(double mm) {
    return std::round(mm);
}

QString bandCaption(const ReportBand& band) {
    const QString type = ReportBand::typeName(band.type());
    return band.name().isEmpty() ? type : QStringLiteral("%1: %2").arg(type, band.name());
}

} // namespace

// Builds the text from the element's properties, by type. Shapes and images get none because
// paintElement draws them itself.
QString elementDesignText(const ReportElement& element) {
    const auto text = [&](const char* name) {
        return element.property(QString::fromLatin1(name)).toString();
    };
    switch (element.type()) {
    case ElementType::Label:
        return text("Caption");
    case ElementType::DBText: {
        const QString set = text("DataSet");
        return QStringLiteral("[%1]").arg(set.isEmpty() ? text("DataField") : set + u'.' + text("DataField"));
    }
    case ElementType::Expression:
        return QStringLiteral("{%1}").arg(text("Expression"));
    case ElementType::SysData:
        return QStringLiteral("<%1>").arg(text("Data"));
    case ElementType::RichText:
        return text("Html");
    case ElementType::Barcode: {
        const QString set = text("DataSet");
        // The first filled property wins: DataField, then Expression, then Text. BarcodeType T
        // with field B of set A gives "||| T [A.B]".
        const QString source = !text("DataField").isEmpty()
                                   ? (set.isEmpty() ? text("DataField") : set + u'.' + text("DataField"))
                               : !text("Expression").isEmpty() ? text("Expression")
                                                               : text("Text");
        return QStringLiteral("||| %1 [%2]").arg(text("BarcodeType"), source);
    }
    case ElementType::Shape:
    case ElementType::Image:
        return {};
    }
    return {};
}

TDesignSurface::TDesignSurface(Report& report, QWidget* parent)
    : QWidget(parent)
    , m_report(report)
    , m_scale(96.0 / 25.4) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xd0, 0xd0, 0xd0));
    setPalette(pal);
    resize(sizeHint());
}

// A factor outside 0.25 to 4 is pulled to the nearer limit, so 10 acts as 4. modelChanged then
// fits the widget to the new sizeHint and repaints.
void TDesignSurface::setZoom(double factor) {
    m_scale = 96.0 / 25.4 * std::clamp(factor, 0.25, 4.0);
    modelChanged();
}

// Must round heights as bandBodyRect does, or the last band would not fit the widget. One band of
// 20 mm at zoom 1 is 75.6, so 76 pixels, plus 16 for the caption and 8 at each end: 108.
QSize TDesignSurface::sizeHint() const {
    int h = kMargin;
    for (const auto& b : m_report.bands())
        h += kCaptionHeight + int(std::ceil(b->height() * m_scale));
    const int w = int(std::ceil(m_report.bodyWidth() * m_scale));
    return {w + 2 * kMargin, h + kMargin};
}

// Walks down from the top, since a band's place depends on the heights before it. The first body
// starts at 24: margin 8 plus caption 16. A band that is not in the report gets a null rectangle.
QRect TDesignSurface::bandBodyRect(const ReportBand* band) const {
    int y = kMargin;
    const int w = int(std::ceil(m_report.bodyWidth() * m_scale));
    for (const auto& b : m_report.bands()) {
        const int h = int(std::ceil(b->height() * m_scale));
        if (b.get() == band)
            return {kMargin, y + kCaptionHeight, w, h};
        y += kCaptionHeight + h;
    }
    return {};
}

// Left 10 mm at zoom 1 is 37.8, so 38 pixels, and with the margin x is 46. Sides are at least one
// pixel so that a very thin element can still be drawn and hit.
QRect TDesignSurface::elementRect(const ReportElement* element) const {
    const QRect body = bandBodyRect(element->band());
    const QRectF g = element->geometry();
    return QRect(body.left() + int(std::lround(g.left() * m_scale)),
                 body.top() + int(std::lround(g.top() * m_scale)),
                 std::max(1, int(std::lround(g.width() * m_scale))),
                 std::max(1, int(std::lround(g.height() * m_scale))));
}

// Where the three extra pixels under a body overlap the next caption, the upper band is found
// first and onCaption is false. When no band is found onCaption is not written, so callers set
// their own default.
ReportBand* TDesignSurface::bandAt(const QPoint& pos, bool* onCaption) const {
    for (const auto& b : m_report.bands()) {
        const QRect body = bandBodyRect(b.get());
        const QRect caption(body.left(), body.top() - kCaptionHeight, body.width(), kCaptionHeight);
        // The lower edge belongs to the band it closes.
        const QRect withEdge = body.adjusted(0, 0, 0, 3);
        if (caption.contains(pos) || withEdge.contains(pos)) {
            if (onCaption)
                *onCaption = caption.contains(pos);
            return b.get();
        }
    }
    return nullptr;
}

// Searches the band under the point, so a part of an element that hangs over another band is not
// hit there. Two pixels of slack on each side make thin lines easier to catch.
ReportElement* TDesignSurface::elementAt(const QPoint& pos) const {
    ReportBand* band = bandAt(pos);
    if (!band)
        return nullptr;
    // The topmost (last drawn) first.
    for (auto it = band->elements().rbegin(); it != band->elements().rend(); ++it)
        if (elementRect(it->get()).adjusted(-2, -2, 2, 2).contains(pos))
            return it->get();
    return nullptr;
}

void TDesignSurface::setCurrentBand(ReportBand* band) {
    m_currentBand = band;
    update();
    Q_EMIT selectionChanged();
}

// Dropping the selected bands keeps the two kinds of selection from being set together. An empty
// list leaves the current band as it was.
void TDesignSurface::selectElements(const std::vector<ReportElement*>& elements) {
    m_selection = elements;
    m_selectedBands.clear();
    if (!m_selection.empty())
        m_currentBand = m_selection.front()->band();
    update();
    Q_EMIT selectionChanged();
}

void TDesignSurface::clearSelection() {
    m_selection.clear();
    m_selectedBands.clear();
    update();
    Q_EMIT selectionChanged();
}

void TDesignSurface::selectAllChildren() {
    if (m_selection.empty()) {
        // The container is the report: its children are the bands.
        m_selectedBands.clear();
        for (const auto& b : m_report.bands())
            m_selectedBands.push_back(b.get());
        update();
        Q_EMIT selectionChanged();
        return;
    }
    ReportBand* band = m_selection.front()->band();
    std::vector<ReportElement*> all;
    for (const auto& e : band->elements())
        all.push_back(e.get());
    if (!all.empty())
        selectElements(all);
}

void TDesignSurface::setPending(std::optional<PendingElement> pending) {
    m_pending = std::move(pending);
    setCursor(m_pending ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Adds the element, then sets its defaults by type, its geometry and its name. beginChange comes
// first so that receivers of aboutToChange still see the old state.
ReportElement* TDesignSurface::placeElement(ReportBand* band, const QPointF& mm, const PendingElement& what) {
    beginChange();
    std::unique_ptr<ReportElement> element = ReportElement::create(what.type);
    ReportElement* e = band->addElement(std::move(element));
    // Limits the corner, not the whole element: on a 190 mm body a click at 189.7 rounds to 190
    // and is held at 189, and a 30 mm label runs on past the edge. The inner max keeps the upper
    // limit from falling below 0, which std::clamp does not allow.
    const double left = std::clamp(snap(mm.x()), 0.0, std::max(0.0, m_report.bodyWidth() - 1));
    const double top = std::clamp(snap(mm.y()), 0.0, std::max(0.0, band->height() - 1));
    double width = 30;
    double height = 5;
    switch (what.type) {
    case ElementType::Label:
        e->setProperty(QStringLiteral("Caption"), QStringLiteral("Tekst"));
        break;
    case ElementType::DBText:
        e->setProperty(QStringLiteral("DataSet"), what.dataSet);
        e->setProperty(QStringLiteral("DataField"), what.field);
        break;
    case ElementType::Expression:
        e->setProperty(QStringLiteral("Expression"), QStringLiteral("''"));
        break;
    case ElementType::Shape:
        static_cast<ReportShape*>(e)->setShape(what.shape);
        if (what.shape == ShapeKind::HorizontalLine)
            height = 2;
        else if (what.shape == ShapeKind::VerticalLine)
            width = 2, height = 10;
        else
            height = 10;
        break;
    case ElementType::Image:
        width = 20;
        height = 20;
        break;
    case ElementType::Barcode:
        // Wide enough for an EAN-13 at a scannable module width.
        e->setProperty(QStringLiteral("DataSet"), what.dataSet);
        e->setProperty(QStringLiteral("DataField"), what.field);
        width = 40;
        height = 15;
        break;
    default:
        break;
    }
    e->setGeometry(left, top, width, height);
    // Counts up to the first number whose name is free in every band, so gaps are filled: with 1
    // and 3 taken, the new element gets 2.
    int n = 0;
    const QString base = ReportElement::typeName(what.type);
    QString name;
    do
        name = base + QString::number(++n);
    while (band->element(name) || [&] {
        for (const auto& b : m_report.bands())
            if (b->element(name))
                return true;
        return false;
    }());
    e->setName(name);
    modelChanged();
    selectElements({e});
    Q_EMIT changed();
    return e;
}

void TDesignSurface::removeSelection() {
    if (m_selection.empty())
        return;
    beginChange();
    for (ReportElement* e : m_selection)
        e->band()->removeElement(e);
    // Dropped before the signals go out, so that no receiver reads a removed element from
    // selection().
    m_selection.clear();
    modelChanged();
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

// Each element is held at 0 on its own, so one at the left edge stays while the others move on and
// their spacing changes. The step is added without rounding: 10.4 plus 1 is 11.4.
void TDesignSurface::moveSelection(double dxMm, double dyMm) {
    if (m_selection.empty())
        return;
    beginChange();
    for (ReportElement* e : m_selection) {
        QRectF g = e->geometry();
        g.moveTo(std::max(0.0, g.left() + dxMm), std::max(0.0, g.top() + dyMm));
        e->setGeometry(g);
    }
    update();
    Q_EMIT changed();
}

// The upper left corner stays put. The floor at kMinSizeMm keeps shrinking from reaching zero or a
// negative size.
void TDesignSurface::resizeSelection(double dwMm, double dhMm) {
    if (m_selection.empty())
        return;
    beginChange();
    for (ReportElement* e : m_selection) {
        QRectF g = e->geometry();
        g.setWidth(std::max(kMinSizeMm, g.width() + dwMm));
        g.setHeight(std::max(kMinSizeMm, g.height() + dhMm));
        e->setGeometry(g);
    }
    update();
    Q_EMIT changed();
}

// Compares the stored pointers by address without reading through them, so it may run after their
// objects are gone. It emits nothing; callers send selectionChanged themselves.
void TDesignSurface::modelChanged() {
    const auto exists = [&](ReportElement* e) {
        for (const auto& b : m_report.bands())
            for (const auto& x : b->elements())
                if (x.get() == e)
                    return true;
        return false;
    };
    m_selection.erase(
        std::remove_if(m_selection.begin(), m_selection.end(), [&](auto* e) { return !exists(e); }),
        m_selection.end());
    const auto bandExists = [&](ReportBand* band) {
        return std::any_of(m_report.bands().begin(), m_report.bands().end(),
                           [band](const auto& b) { return b.get() == band; });
    };
    if (m_currentBand && !bandExists(m_currentBand))
        m_currentBand = nullptr;
    m_selectedBands.erase(std::remove_if(m_selectedBands.begin(), m_selectedBands.end(),
                                         [&](auto* b) { return !bandExists(b); }),
                          m_selectedBands.end());
    resize(sizeHint());
    updateGeometry();
    update();
}

// Outside a drag each call emits aboutToChange. Within one, the first call also sets
// m_dragChanged, which silences the later calls and tells endDrag that there is something to
// report.
void TDesignSurface::beginChange() {
    if (m_drag != Drag::None && m_dragChanged)
        return; // one undo step per drag
    if (m_drag != Drag::None)
        m_dragChanged = true;
    Q_EMIT aboutToChange();
}

// Leaves the result unrounded. A point on the caption gives a negative y: 10 pixels above the body
// at zoom 1 is about -2.6 mm, which placeElement raises to 0.
QPointF TDesignSurface::toBandMm(const ReportBand* band, const QPoint& pos) const {
    const QRect body = bandBodyRect(band);
    return {(pos.x() - body.left()) / m_scale, (pos.y() - body.top()) / m_scale};
}

// --- painting ----------------------------------------------------------------

void TDesignSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (const auto& b : m_report.bands())
        paintBand(p, *b);
}

// Draws elements in list order, so later ones lie on top; elementAt reads the list backwards to
// match. Nothing is clipped, so what hangs below a band is covered by the next band's fill.
void TDesignSurface::paintBand(QPainter& p, const ReportBand& band) const {
    const QRect body = bandBodyRect(&band);
    const QRect caption(body.left(), body.top() - kCaptionHeight, body.width(), kCaptionHeight);
    const bool current = &band == m_currentBand || std::find(m_selectedBands.begin(), m_selectedBands.end(),
                                                             &band) != m_selectedBands.end();
    p.fillRect(caption, current ? QColor(0x9f, 0xc5, 0xe8) : QColor(0xe8, 0xe8, 0xe8));
    p.setPen(Qt::black);
    p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaption(band));
    p.fillRect(body, Qt::white);
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawRect(body.adjusted(0, 0, -1, -1));
    for (const auto& e : band.elements())
        paintElement(p, *e);
}

void TDesignSurface::paintElement(QPainter& p, const ReportElement& e) const {
    const QRect r = elementRect(&e);
    if (e.type() == ElementType::Shape) {
        const auto& s = static_cast<const ReportShape&>(e);
        p.setPen(QPen(s.penColor(), std::max(1.0, s.penWidth() * m_scale)));
        switch (s.shape()) {
        case ShapeKind::Rectangle:
            p.drawRect(r);
            break;
        case ShapeKind::Ellipse:
            p.drawEllipse(r);
            break;
        case ShapeKind::HorizontalLine:
            p.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
            break;
        case ShapeKind::VerticalLine:
            p.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
            break;
        }
    } else if (e.type() == ElementType::Image) {
        const QImage& img = static_cast<const ReportImage&>(e).picture();
        if (img.isNull())
            p.fillRect(r, QColor(0xf0, 0xf0, 0xc0));
        else
            p.drawImage(r, img);
    } else {
        // m_scale over 96 / 25.4 is the zoom factor, so 10 points at zoom 2 become 20. The floor
        // of 1 keeps the size positive, as setPointSizeF demands.
        QFont f = e.font();
        f.setPointSizeF(std::max(1.0, f.pointSizeF() * m_scale / (96.0 / 25.4)));
        p.setFont(f);
        p.setPen(e.fontColor());
        p.drawText(r, int(e.alignment()) | Qt::TextSingleLine, elementDesignText(e));
    }
    const bool selected = std::find(m_selection.begin(), m_selection.end(), &e) != m_selection.end();
    p.setPen(QPen(selected ? Qt::blue : QColor(0xc0, 0xc0, 0xc0), 1, selected ? Qt::SolidLine : Qt::DotLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Must stay the same square that press tests, or the handle would not be where it is drawn.
    if (selected)
        p.fillRect(QRect(r.right() - kHandle + 1, r.bottom() - kHandle + 1, kHandle, kHandle), Qt::blue);
}

// --- mouse and keys ----------------------------------------------------------

void TDesignSurface::mousePressEvent(QMouseEvent* e) {
    zq::ui::runGuarded([&] {
        if (!press(e))
            QWidget::mousePressEvent(e);
    });
}

// Tries in order: clear outside the bands, place a pending element, drag a band's edge, pick a
// band, select and drag elements. False means another button, which mousePressEvent passes to the
// base class.
bool TDesignSurface::press(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return false;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = e->position().toPoint();
    bool onCaption = false;
    ReportBand* band = bandAt(pos, &onCaption);
    if (!band) {
        clearSelection();
        return true;
    }
    // On a caption the pending element waits and the click picks the band. The copy is needed
    // because setPending empties m_pending, which is done first so that one choice places one
    // element.
    if (m_pending && !onCaption) {
        const PendingElement what = *m_pending;
        setPending(std::nullopt);
        placeElement(band, toBandMm(band, pos), what);
        return true;
    }
    m_dragStart = pos;
    m_dragChanged = false;
    const QRect body = bandBodyRect(band);
    ReportElement* hit = onCaption ? nullptr : elementAt(pos);
    // An element under the mouse goes before the band's edge. The zone is three pixels each way: a
    // body ending at row 99 catches 96 to 102.
    if (!hit && std::abs(pos.y() - body.bottom()) <= 3) {
        m_currentBand = band;
        m_drag = Drag::BandHeight;
        m_bandOrigin = band->height();
        clearSelection();
        return true;
    }
    if (!hit) {
        m_currentBand = band;
        clearSelection();
        return true;
    }
    const bool adding = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // A plain press on an element already selected keeps the whole selection, so a group can be
    // dragged by one of its members. Ctrl or Shift adds the element, or takes it out if it was in.
    auto sel = m_selection;
    const auto found = std::find(sel.begin(), sel.end(), hit);
    if (adding) {
        if (found != sel.end())
            sel.erase(found);
        else
            sel.push_back(hit);
    } else if (found == sel.end()) {
        sel = {hit};
    }
    selectElements(sel);
    const QRect r = elementRect(hit);
    const QRect handle(r.right() - kHandle + 1, r.bottom() - kHandle + 1, kHandle, kHandle);
    m_drag = handle.adjusted(-1, -1, 1, 1).contains(pos) ? Drag::Resize : Drag::Move;
    // Kept in the order of m_selection; mouseMoveEvent pairs the two by index.
    m_dragOrigins.clear();
    for (ReportElement* x : m_selection)
        m_dragOrigins.push_back(x->geometry());
    return true;
}

void TDesignSurface::mouseMoveEvent(QMouseEvent* e) {
    zq::ui::runGuarded([&] {
        if (m_drag == Drag::None || !(e->buttons() & Qt::LeftButton))
            return;
        // Measured from the press, not the last event, so rounding does not build up. For elements
        // the distance is rounded, not the result: 13 pixels at zoom 1 is 3.4, so 3 mm, and an
        // element at 10.4 goes to 13.4.
        const QPoint d = e->position().toPoint() - m_dragStart;
        const double dx = snap(d.x() / m_scale);
        const double dy = snap(d.y() / m_scale);
        if (m_drag == Drag::BandHeight) {
            // Here the resulting height is rounded: 20 mm plus 3.4 gives 23. An unchanged height
            // is skipped so that it starts no undo step.
            const double h = std::max(kMinSizeMm, snap(m_bandOrigin + d.y() / m_scale));
            if (h != m_currentBand->height()) {
                beginChange();
                m_currentBand->setHeight(h);
                modelChanged();
            }
            return;
        }
        // Once something has moved, a zero distance must still be applied, or dragging back could
        // not restore the start. The sizes differ when, for example, Delete emptied the selection
        // during the drag.
        if ((dx == 0 && dy == 0 && !m_dragChanged) || m_dragOrigins.size() != m_selection.size())
            return;
        beginChange();
        for (size_t i = 0; i < m_selection.size(); ++i) {
            QRectF g = m_dragOrigins[i];
            if (m_drag == Drag::Move)
                g.moveTo(std::max(0.0, g.left() + dx), std::max(0.0, g.top() + dy));
            else {
                g.setWidth(std::max(kMinSizeMm, g.width() + dx));
                g.setHeight(std::max(kMinSizeMm, g.height() + dy));
            }
            m_selection[i]->setGeometry(g);
        }
        update();
    });
}

void TDesignSurface::mouseReleaseEvent(QMouseEvent* e) {
    zq::ui::runGuarded([&] {
        if (e->button() == Qt::LeftButton)
            endDrag();
    });
}

// The state is reset before the signals, so that an edit they trigger no longer counts as part of
// the drag. A click that changed nothing emits neither.
void TDesignSurface::endDrag() {
    const bool changedByDrag = m_dragChanged;
    m_drag = Drag::None;
    m_dragChanged = false;
    if (changedByDrag) {
        Q_EMIT changed();
        Q_EMIT selectionChanged();
    }
}

// dx and dy serve both uses: Right moves by 1 mm, and with Shift it widens by 1 mm. With nothing
// selected the arrows go to the base class, so a parent widget can have them.
void TDesignSurface::keyPressEvent(QKeyEvent* e) {
    zq::ui::runGuarded([&] {
        const bool sizing = e->modifiers() & Qt::ShiftModifier;
        double dx = 0, dy = 0;
        switch (e->key()) {
        case Qt::Key_Left:
            dx = -1;
            break;
        case Qt::Key_Right:
            dx = 1;
            break;
        case Qt::Key_Up:
            dy = -1;
            break;
        case Qt::Key_Down:
            dy = 1;
            break;
        case Qt::Key_Delete:
            removeSelection();
            return;
        case Qt::Key_Escape:
            setPending(std::nullopt);
            clearSelection();
            return;
        default:
            QWidget::keyPressEvent(e);
            return;
        }
        if (m_selection.empty()) {
            QWidget::keyPressEvent(e);
            return;
        }
        if (sizing)
            resizeSelection(dx, dy);
        else
            moveSelection(dx, dy);
        // moveSelection and resizeSelection emit changed alone; this adds the second signal, as
        // endDrag does after a drag.
        Q_EMIT selectionChanged();
    });
}

void TDesignSurface::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasFormat(fieldMimeType()))
        e->acceptProposedAction();
}

void TDesignSurface::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasFormat(fieldMimeType()) && bandAt(e->position().toPoint()))
        e->acceptProposedAction();
    else
        e->ignore();
}

// Splits at the first dot: "A.B.C" gives set A and field B.C. Without a dot, with nothing before
// it, or away from a band, nothing is placed. A pending element stays pending.
void TDesignSurface::dropEvent(QDropEvent* e) {
    zq::ui::runGuarded([&] {
        ReportBand* band = bandAt(e->position().toPoint());
        const QString text = QString::fromUtf8(e->mimeData()->data(fieldMimeType()));
        const qsizetype dot = text.indexOf(u'.');
        if (!band || dot <= 0)
            return;
        PendingElement what{ElementType::DBText, ShapeKind::Rectangle, text.left(dot), text.mid(dot + 1)};
        placeElement(band, toBandMm(band, e->position().toPoint()), what);
        e->acceptProposedAction();
    });
}

} // namespace zq::designer
