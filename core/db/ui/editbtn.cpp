/*
 * Draws a button inside a line edit and turns mouse and key input for it into btnClick.
 * layoutButton sets the button's rectangle together with the text margin that keeps the text clear
 * of it, and painting and hit tests read that rectangle. Press, move and release share m_tracking,
 * set while a press that began on the button lasts, and m_buttonDown, which follows whether the
 * pointer is inside meanwhile. TDBEditBtn adds a field binding, created on the first setDataField
 * call and reused later.
 */
#include "core/db/ui/editbtn.h"

#include "core/db/ui/textbindings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace zq::db {

TEditBtn::TEditBtn(QWidget* parent)
    : QLineEdit(parent) {
    // Without tracking, moves arrive only while a mouse button is held, and the hover look would
    // not follow the pointer.
    setMouseTracking(true);
    layoutButton();
}

void TEditBtn::setImages(const QList<QIcon>& images) {
    m_images = images;
    update();
}

void TEditBtn::setImageIndex(int index) {
    m_imageIndex = index;
    update();
}

// A styled (themed) look has the scroll bar's width; a plain frame the
// edit's height less its borders.
int TEditBtn::buttonWidth() const {
    // A metric of 17 gives a strip 17 wide; if the style reports 0, an edit 24 high gives 20.
    const int themed = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return themed > 0 ? themed : qMax(0, height() - 4);
}

void TEditBtn::layoutButton() {
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const int w = buttonWidth();
    const int h = qMax(0, height() - 2 * frame);
    if (layoutDirection() == Qt::RightToLeft) {
        m_buttonRect = QRect(frame, frame, w, h);
        setTextMargins(w, 0, 0, 0);
    } else {
        // For an edit 100 wide with a frame of 2 and a button of 17, the button starts at 81 and
        // the text loses 17 on the right.
        m_buttonRect = QRect(width() - frame - w, frame, w, h);
        setTextMargins(0, 0, w, 0);
    }
}

void TEditBtn::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    layoutButton();
}

void TEditBtn::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Direction decides the button's side and the style its metrics, so either change makes the
    // stored rectangle stale.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::StyleChange)
        layoutButton();
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

void TEditBtn::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter p(this);
    // The edit has already painted itself, so the strip is cleared before the button is drawn over
    // it.
    p.fillRect(m_buttonRect, palette().color(QPalette::Base));
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = m_buttonRect;
    opt.state = QStyle::State_None;
    if (isEnabled())
        opt.state |= QStyle::State_Enabled;
    opt.state |= m_buttonDown ? QStyle::State_Sunken : QStyle::State_Raised;
    if (m_buttonHot)
        opt.state |= QStyle::State_MouseOver;
    // An index outside the list, such as the initial -1, falls back to the caption, so images and
    // index can be set in either order.
    if (m_imageIndex >= 0 && m_imageIndex < m_images.size()) {
        opt.icon = m_images.at(m_imageIndex);
        // A button of 17 by 20 gives an icon side of 13; the lower bound of 1 keeps the size valid
        // in a tiny edit.
        const int side = qMax(1, qMin(m_buttonRect.width(), m_buttonRect.height()) - 4);
        opt.iconSize = QSize(side, side);
    } else {
        opt.text = m_btnCaption;
    }
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
}

void TEditBtn::setHot(bool hot) {
    if (m_buttonHot == hot)
        return;
    m_buttonHot = hot;
    update(m_buttonRect);
}

void TEditBtn::mousePressEvent(QMouseEvent* event) {
    // A press on the button is kept from QLineEdit, so it neither moves the caret nor starts a
    // selection.
    if (event->button() == Qt::LeftButton && m_buttonRect.contains(event->position().toPoint())) {
        m_buttonDown = true;
        m_tracking = true;
        setFocus(Qt::MouseFocusReason);
        update(m_buttonRect);
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TEditBtn::mouseMoveEvent(QMouseEvent* event) {
    const bool inside = m_buttonRect.contains(event->position().toPoint());
    setHot(inside);
    // The text cursor is not shown over the button.
    setCursor(inside ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (m_tracking) {
        // Dragging out of the button lifts it and dragging back presses it again, with a repaint
        // only on the crossing.
        if (m_buttonDown != inside) {
            m_buttonDown = inside;
            update(m_buttonRect);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TEditBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (m_tracking && event->button() == Qt::LeftButton) {
        // The press is ended before the signal goes out, so a btnClick handler that opens a window
        // finds no press in progress.
        m_tracking = false;
        const bool inside = m_buttonRect.contains(event->position().toPoint());
        m_buttonDown = false;
        // repaint draws at once, where update would wait for the event loop and leave the button
        // sunken while the handler runs.
        repaint(m_buttonRect);
        event->accept();
        if (inside)
            Q_EMIT btnClick();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEditBtn::leaveEvent(QEvent* event) {
    setHot(false);
    QLineEdit::leaveEvent(event);
}

void TEditBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((enter && event->modifiers().testFlag(Qt::ControlModifier)) ||
        (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier))) {
        // An accepted key does not travel on to the parent window, where Enter could press a
        // dialog's default button.
        event->accept();
        Q_EMIT btnClick();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- TDBEditBtn ---------------------------------------------------------------

TDBEditBtn::TDBEditBtn(QWidget* parent)
    : TEditBtn(parent) {}

TDBEditBtn::~TDBEditBtn() = default;

void TDBEditBtn::setDataField(DataSource* source, const QString& fieldName) {
    if (!m_binding) {
        // The binding is a child object of this control and is deleted with it.
        m_binding = new LineEditBinding(this, source, fieldName, this);
        return;
    }
    m_binding->setDataSource(source);
    m_binding->setFieldName(fieldName);
}

} // namespace zq::db
