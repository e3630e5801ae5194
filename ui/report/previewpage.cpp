/*
 * Draws one page as white paper with a shadow on a grey desk. setPage and setZoom both resize the
 * widget to sizeHint, so the scroll area around it follows the page.
 */
#include "ui/report/previewpage.h"

#include "ui/report/pagepainter.h"
#include "ui/report/prepared.h"

#include <QPaintEvent>
#include <QPainter>

namespace zq::report {

PreviewPageView::PreviewPageView(QWidget* parent)
    : QWidget(parent) {
    setAutoFillBackground(false);
    // paintEvent fills the exposed rectangle itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPageView::setPage(std::shared_ptr<const Page> page, const PreparedReport* pages) {
    m_page = std::move(page);
    // A plain pointer, unlike the shared page: the report must outlive its use in paintEvent.
    m_pages = pages;
    updateGeometry();
    resize(sizeHint());
    update();
}

void PreviewPageView::setZoom(double factor) {
    m_zoom = factor;
    updateGeometry();
    resize(sizeHint());
    update();
}

double PreviewPageView::pixelsPerMm() const {
    return m_zoom * logicalDpiX() / 25.4;
}

QSize PreviewPageView::sizeHint() const {
    const QSizeF mm = m_page ? m_page->size : QSizeF(210, 297);
    // At 96 dpi and zoom 1.0, A4 gives 793 + 24 by 1122 + 24 pixels.
    return QSize(int(mm.width() * pixelsPerMm()) + 2 * Margin, int(mm.height() * pixelsPerMm()) + 2 * Margin);
}

void PreviewPageView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), QColor(128, 128, 128));
    if (!m_page || !m_pages)
        return;
    const double ppm = pixelsPerMm();
    const QRectF paper(Margin, Margin, m_page->size.width() * ppm, m_page->size.height() * ppm);
    p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
    p.fillRect(paper, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(paper);
    PagePainter pp(m_pages->fonts());
    pp.paint(p, *m_page, ppm, paper.topLeft(), m_pages->totalPages());
}

} // namespace zq::report
