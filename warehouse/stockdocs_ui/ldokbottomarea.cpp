/*
 * Recomputes the bottom area's minimum height in keep(), which runs when the area is resized and
 * when SetPagesNeed gives a new height. One flag, set by a splitter drag or by a restore that
 * changed the sizes, stops keep() from moving the splitter, while the minimum height still
 * applies. BeforeRestore has to run before the saved position is applied and AfterRestore after
 * it, as the second compares with the sizes that the first stored.
 */
#include "warehouse/stockdocs_ui/ldokbottomarea.h"

#include <QEvent>
#include <QSplitter>
#include <QWidget>

namespace zq::stockdocs {

TLDokBottomArea::TLDokBottomArea(QWidget& area, QSplitter& rowsSplitter, QSplitter& pagesSplitter,
                                 QWidget& controlPanel)
    : QObject(&area)
    , m_area(area)
    , m_rowsSplitter(rowsSplitter)
    , m_pagesSplitter(pagesSplitter)
    , m_controlPanel(controlPanel) {
    m_area.installEventFilter(this);
    // The setSizes call in keep() does not emit splitterMoved, so the area's own adjustment is not
    // taken for the user's.
    connect(&m_rowsSplitter, &QSplitter::splitterMoved, this, [this] { m_usersHeight = true; });
}

void TLDokBottomArea::SetPagesNeed(int height) {
    m_pagesNeed = height;
    m_pagesSplitter.setMinimumHeight(height);
    keep();
}

void TLDokBottomArea::BeforeRestore() {
    m_beforeRestore = m_rowsSplitter.sizes();
}

void TLDokBottomArea::AfterRestore() {
    m_usersHeight = m_usersHeight || m_rowsSplitter.sizes() != m_beforeRestore;
}

bool TLDokBottomArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_area && event->type() == QEvent::Resize)
        keep();
    return QObject::eventFilter(watched, event);
}

void TLDokBottomArea::keep() {
    const int width = m_area.isVisible() ? m_area.width() : 0;
    const int control = width > 0 ? m_controlPanel.heightForWidth(width) : m_controlPanel.sizeHint().height();
    const int height = control + m_pagesNeed;
    if (m_area.minimumHeight() != height)
        m_area.setMinimumHeight(height);
    const QList<int> sizes = m_rowsSplitter.sizes();
    // Only a surplus is moved, and the sum of the two panes stays the same: sizes {300, 200} with
    // a height of 150 become {350, 150}.
    if (!m_usersHeight && sizes.size() == 2 && sizes[1] > height)
        m_rowsSplitter.setSizes({sizes[0] + sizes[1] - height, height});
}

} // namespace zq::stockdocs
