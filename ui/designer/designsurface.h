#pragma once

#include "ui/report/band.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

namespace zq::report {
class Report;
}

namespace zq::designer {

// What the next click on a band places.
struct PendingElement {
    zq::report::ElementType type = zq::report::ElementType::Label;
    zq::report::ShapeKind shape = zq::report::ShapeKind::Rectangle;
    QString dataSet; // a data field's source
    QString field;   // a data field's name
};

// The design surface: the report's bands stacked down the page, each under
// a caption strip, with their elements where they print. A click selects
// (Ctrl or Shift adds), a drag moves the selection or, from the small
// square at an element's lower right corner, sizes it; the lower edge of a
// band changes its height. The arrow keys move the selection by a
// millimetre, with Shift they size it; Delete removes it. Positions snap
// to whole millimetres. A field dragged from the field list, or a pending
// element, lands where the mouse lets go.
class TDesignSurface : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCaptionHeight = 16;
    static constexpr int kHandle = 6;
    static constexpr int kMargin = 8;

    explicit TDesignSurface(zq::report::Report& report, QWidget* parent = nullptr);

    zq::report::Report& report() const { return m_report; }
    // Screen pixels per millimetre (96 dpi times the zoom).
    double scale() const { return m_scale; }
    void setZoom(double factor);

    // Where things are drawn, in widget coordinates.
    QRect bandBodyRect(const zq::report::ReportBand* band) const;
    QRect elementRect(const zq::report::ReportElement* element) const;
    // The band whose body (or caption) is at the point, or nullptr.
    zq::report::ReportBand* bandAt(const QPoint& pos, bool* onCaption = nullptr) const;
    zq::report::ReportElement* elementAt(const QPoint& pos) const;

    const std::vector<zq::report::ReportElement*>& selection() const { return m_selection; }
    zq::report::ReportBand* currentBand() const { return m_currentBand; }
    void setCurrentBand(zq::report::ReportBand* band);
    void selectElements(const std::vector<zq::report::ReportElement*>& elements);
    void clearSelection();
    // "Vali kõik alamelemendid": every band when nothing is selected,
    // otherwise every element of the first selected element's band.
    void selectAllChildren();
    // The bands the last selectAllChildren chose (nothing selected).
    const std::vector<zq::report::ReportBand*>& selectedBands() const { return m_selectedBands; }

    std::optional<PendingElement> pending() const { return m_pending; }
    void setPending(std::optional<PendingElement> pending);
    // Places an element of the kind on the band at a point in millimetres
    // from the band's top left corner; answers it, selected.
    zq::report::ReportElement* placeElement(zq::report::ReportBand* band, const QPointF& mm,
                                            const PendingElement& what);
    void removeSelection();
    // Moves or sizes the selection by millimetres.
    void moveSelection(double dxMm, double dyMm);
    void resizeSelection(double dwMm, double dhMm);

    // Called after the model changed elsewhere (bands added, a snapshot
    // restored): forgets pointers that are gone and lays out again.
    void modelChanged();

    QSize sizeHint() const override;

Q_SIGNALS:
    // Before a change the user makes (the window keeps an undo step).
    void aboutToChange();
    void changed();
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };

    void paintBand(QPainter& p, const zq::report::ReportBand& band) const;
    void paintElement(QPainter& p, const zq::report::ReportElement& e) const;
    QPointF toBandMm(const zq::report::ReportBand* band, const QPoint& pos) const;
    void beginChange();
    void endDrag();
    bool press(QMouseEvent* e);

    zq::report::Report& m_report;
    double m_scale;
    std::vector<zq::report::ReportElement*> m_selection;
    std::vector<zq::report::ReportBand*> m_selectedBands;
    zq::report::ReportBand* m_currentBand = nullptr;
    std::optional<PendingElement> m_pending;
    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    std::vector<QRectF> m_dragOrigins;
    double m_bandOrigin = 0;
    bool m_dragChanged = false;
};

// The text the surface shows in an element: the caption, "[SET.FIELD]",
// "{expression}" and so on.
QString elementDesignText(const zq::report::ReportElement& element);

// The mime type of a field dragged from the field list: "SET.FIELD".
inline QString fieldMimeType() {
    return QStringLiteral("application/x-zq-report-field");
}

} // namespace zq::designer
