/*
 * Drives a modal window over a PreparedReport that may still be growing. A zero-interval timer
 * renders pages in short slices; pageAdded brings up the first page, and completed refreshes the
 * counts. Navigation goes through showPage, which hands the page to the PreviewPageView and refits
 * the zoom, while zoom changes go through setZoom and applyZoom. Both paths end in updateControls,
 * which writes the state back to the toolbar with signals blocked so that it cannot loop. Saving
 * and printing finish the rendering first.
 */
#include "ui/report/preview.h"

#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/report/outputs.h"
#include "ui/report/pdffilter.h"
#include "ui/report/prepared.h"
#include "ui/report/previewpage.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::report {

namespace {
// Must stay ascending: zoomIn and zoomOut take the first match from either end. The ends, 10 and
// 400, equal the limits in setZoomPercent.
constexpr int ZoomSteps[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int SliceMs = 30;

} // namespace

ReportPreview::ReportPreview(std::shared_ptr<PreparedReport> pages, QWidget* parent)
    : QDialog(parent)
    , m_pages(std::move(pages)) {
    setWindowTitle(m_pages->title().isEmpty() ? _("Eelvaade") : m_pages->title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the layout set above, since the bar is added to layout(). Its handlers use m_view and
    // m_scroll, which do not exist yet, so none may fire during the build.
    buildToolBar();
    m_view = new PreviewPageView;
    m_scroll = new QScrollArea;
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(m_scroll, 1);
    resize(900, 700);

    // Connected before the timer starts, so that no page from a slice is missed. Pages rendered
    // earlier send no signal here, which is why showPage(1) is also called directly below.
    connect(m_pages.get(), &PreparedReport::pageAdded, this, &ReportPreview::onPageAdded);
    connect(m_pages.get(), &PreparedReport::completed, this, [this] {
        updateControls();
        m_view->update(); // page counts are known now
        Q_EMIT renderingFinished();
    });
    // Zero means a tick once the event loop has no other events waiting, so input goes before
    // rendering.
    m_renderTimer.setInterval(0);
    connect(&m_renderTimer, &QTimer::timeout, this, &ReportPreview::renderSlice);
    if (m_pages->pageCount() > 0)
        showPage(1);
    if (!m_pages->isComplete())
        m_renderTimer.start();
    updateControls();
}

ReportPreview::~ReportPreview() {
    // The children outlive this body: the toolbar releases the zoom box while
    // it is destroyed, and the box, losing the focus then, finishes its edit.
    // No handler may run over the pages freed by then.
    m_renderTimer.stop();
    if (m_pages)
        m_pages->disconnect(this);
    // The search covers the whole tree, including the line edit inside the zoom box. m_renderTimer
    // has no parent and is not found here, hence its own stop.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void ReportPreview::preview(Report& report, QWidget* parent) {
    ReportPreview dlg(report.prepareIncremental(), parent);
    const PreviewSettings& s = report.previewSettings();
    dlg.m_defaultSaveType = s.defaultSaveType;
    dlg.setZoomPercent(s.zoomPercent);
    if (s.maximized)
        dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
    // The window can be closed at any moment, so pages may still be unrendered here. The dialog
    // object itself lives until this function returns.
    if (report.afterPreview)
        report.afterPreview(report);
}

void ReportPreview::buildToolBar() {
    auto* bar = new QToolBar(this);
    layout()->addWidget(bar);
    // The handler copies slot, because it is called long after this lambda has returned.
    auto add = [&](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(text);
        if (!key.isEmpty())
            a->setShortcut(key);
        // Saving and printing can fail (a full disk, a printer gone): the
        // user sees why, and no exception reaches the event loop.
        connect(a, &QAction::triggered, this, [slot] {
            try {
                slot();
            } catch (...) {
                zq::util::reportCurrentException();
            }
        });
        return a;
    };
    add(_("Terve leht"), {}, [this] { zoomToWholePage(); });
    add(_("Lehe laius"), {}, [this] { zoomToPageWidth(); });
    m_zoomBox = new QComboBox;
    m_zoomBox->setEditable(true); // any percentage may be typed
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (int z : ZoomSteps)
        m_zoomBox->addItem(QString::number(z) + QStringLiteral(" %"), z);
    // activated comes only from a choice by the user, not from updateControls setting the index.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoomPercent(m_zoomBox->itemData(index).toInt()); });
    // "125 %" loses the sign and the space and gives 125; text that is no whole number leaves the
    // zoom alone.
    connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int percent = m_zoomBox->currentText().remove(u'%').trimmed().toInt(&ok);
        if (ok)
            setZoomPercent(percent);
    });
    bar->addWidget(m_zoomBox);
    add(_("Suurenda"), QKeySequence::ZoomIn, [this] { zoomIn(); });
    add(_("Vähenda"), QKeySequence::ZoomOut, [this] { zoomOut(); });
    bar->addSeparator();
    add(_("Esimene"), {}, [this] { firstPage(); });
    add(_("Eelmine"), {}, [this] { priorPage(); });
    m_pageBox = new QSpinBox;
    m_pageBox->setMinimum(1);
    // Connected after setMinimum on purpose: raising the minimum moves the value from 0 to 1, and
    // with a page ready showPage would run before m_view exists.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != m_current)
            showPage(v);
    });
    bar->addWidget(m_pageBox);
    m_countLabel = new QLabel;
    bar->addWidget(m_countLabel);
    add(_("Järgmine"), {}, [this] { nextPage(); });
    add(_("Viimane"), {}, [this] { lastPage(); });
    bar->addSeparator();
    add(_("Trüki"), QKeySequence::Print, [this] { print(); });
    add(_("Salvesta"), QKeySequence::Save, [this] { save(); });
    add(_("Sulge"), {}, [this] { reject(); });
}

int ReportPreview::pageCount() const {
    return m_pages->pageCount();
}
bool ReportPreview::renderingDone() const {
    return m_pages->isComplete();
}

void ReportPreview::renderSlice() {
    QElapsedTimer clock;
    clock.start();
    try {
        // The time is checked between steps, so a slow page can overrun the slice. With steps of
        // 12 ms the checks see 0, 12, 24 and 36, which makes three steps.
        while (clock.elapsed() < SliceMs) {
            if (!m_pages->renderMore(1)) {
                m_renderTimer.stop();
                break;
            }
        }
    } catch (...) {
        // A failing page (a handler of the report, a data source) ends the
        // rendering with its message instead of reaching the event loop.
        m_renderTimer.stop();
        // Reported after the stop: if the message runs an event loop, a live timer would start
        // rendering again behind it.
        zq::util::reportCurrentException();
    }
    // onPageAdded reacts to the first page only, so the growing count reaches the label from here.
    updateControls();
}

void ReportPreview::renderAll() {
    m_renderTimer.stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_pages->renderAll();
    } catch (...) {
        // Override cursors stack, so the wait cursor has to be popped on the failing path too
        // before the caller gets the exception.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    updateControls();
}

void ReportPreview::onPageAdded(int index) {
    // index is 0-based and m_current is 0 while nothing is shown. Later pages must not move the
    // reader away from the current one.
    if (m_current == 0 && index == 0)
        showPage(1);
}

void ReportPreview::showPage(int number) {
    // Ignoring numbers out of range makes priorPage on page 1 and nextPage on the last rendered
    // page do nothing, and covers an empty report.
    if (number < 1 || number > pageCount())
        return;
    m_current = number;
    m_view->setPage(m_pages->page(number - 1), m_pages.get());
    // Pages may differ in size, so the fitting modes need a new factor for this one.
    applyZoom();
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
    Q_EMIT currentPageChanged(number);
}

void ReportPreview::lastPage() {
    // The last page exists only when everything is rendered.
    renderAll();
    // Read after renderAll, as the count may have grown.
    showPage(pageCount());
}

void ReportPreview::updateControls() {
    // Both setMaximum and setValue can change the value; unblocked, that would call showPage from
    // inside showPage.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setMaximum(qMax(1, pageCount()));
    m_pageBox->setValue(qMax(1, m_current));
    // The plus marks a count that can still grow.
    m_countLabel->setText(QStringLiteral(" / ") + (renderingDone() ? QString::number(pageCount())
                                                                   : QString::number(pageCount()) + u'+'));
    const QSignalBlocker blockZoom(m_zoomBox);
    // Rounded, not truncated: 0.29 * 100 is slightly below 29 in floating point. A factor of 0.75
    // finds the "75 %" entry, while a fitted 0.83 has none and is written as text.
    const int percent = int(std::lround(m_zoom * 100));
    const int idx = m_zoomBox->findData(percent);
    if (idx >= 0)
        m_zoomBox->setCurrentIndex(idx);
    else
        m_zoomBox->setEditText(QString::number(percent) + QStringLiteral(" %"));
}

QSize ReportPreview::viewportSize() const {
    return m_scroll->viewport()->size();
}

void ReportPreview::setZoom(ZoomMode mode, double factor) {
    m_zoomMode = mode;
    // The fitting modes ignore factor; applyZoom works theirs out from the viewport.
    if (mode == ZoomMode::Percent)
        m_zoom = factor;
    applyZoom();
}

void ReportPreview::applyZoom() {
    const Page* page = m_view->page();
    const QSizeF mm = page ? page->size : QSizeF(210, 297);
    const double screenPxPerMm = m_view->logicalDpiX() / 25.4;
    const QSize vp = viewportSize();
    // Room for the vertical scroll bar is set aside even while it is hidden, so its appearance
    // does not push a fitted page out of view. The lower bound of 1 keeps the factor above zero in
    // a tiny window.
    const double availW =
        qMax(1, vp.width() - 2 * PreviewPageView::Margin - m_scroll->verticalScrollBar()->sizeHint().width());
    const double availH = qMax(1, vp.height() - 2 * PreviewPageView::Margin);
    // For a viewport of 880 x 600, a bar of 16 and A4 at 96 dpi, 840 / 793.7 gives about 1.06 for
    // the width and 576 / 1122.5 about 0.51 for the height. WholePage takes the smaller.
    if (m_zoomMode == ZoomMode::PageWidth)
        m_zoom = availW / (mm.width() * screenPxPerMm);
    else if (m_zoomMode == ZoomMode::WholePage)
        m_zoom = qMin(availW / (mm.width() * screenPxPerMm), availH / (mm.height() * screenPxPerMm));
    // Skips the repaint and the signal when the factor is practically the same.
    if (!qFuzzyCompare(m_view->zoom(), m_zoom)) {
        m_view->setZoom(m_zoom);
        Q_EMIT zoomChanged(m_zoom);
    }
    // Needed even for an unchanged zoom: a typed "100" turns back into "100 %".
    updateControls();
}

void ReportPreview::setZoomPercent(int percent) {
    // A typed 1000 becomes 400, or 4.0. The fitting modes do not pass through these limits.
    setZoom(ZoomMode::Percent, qBound(10, percent, 400) / 100.0);
}
void ReportPreview::zoomToPageWidth() {
    setZoom(ZoomMode::PageWidth, m_zoom);
}
void ReportPreview::zoomToWholePage() {
    setZoom(ZoomMode::WholePage, m_zoom);
}

void ReportPreview::zoomIn() {
    const int now = int(std::lround(m_zoom * 100));
    // From a fitted 83 this goes to 100 and switches to Percent mode; at 400 or more nothing
    // happens.
    for (int z : ZoomSteps)
        if (z > now) {
            setZoomPercent(z);
            return;
        }
}

void ReportPreview::zoomOut() {
    const int now = int(std::lround(m_zoom * 100));
    // Walks down from the largest step, so 83 goes to 75; at 10 or less nothing happens.
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
        if (*it < now) {
            setZoomPercent(*it);
            return;
        }
}

void ReportPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (m_zoomMode != ZoomMode::Percent)
        applyZoom();
}

void ReportPreview::keyPressEvent(QKeyEvent* e) {
    // Only keys that the focused child left unhandled arrive here. Plain Home and End go on to
    // QDialog, as do Escape and Enter.
    switch (e->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        priorPage();
        return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) {
            firstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            lastPage();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(e);
}

void ReportPreview::saveAs(const QString& fileName, const QString& type) {
    renderAll();
    if (type.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        TMyQrPdfExportFilter filter(fileName);
        filter.Export(*m_pages);
        return;
    }
    const bool html = type.compare(QLatin1String("HTML"), Qt::CaseInsensitive) == 0;
    // An unknown type is refused before any file is opened.
    if (!html && type.compare(QLatin1String("TXT"), Qt::CaseInsensitive) != 0)
        throw EZQError(_("Tundmatu failitüüp: ") + type);
    AtomicFileWriter file(fileName);
    if (html) {
        HtmlOutput out(&file);
        m_pages->exportTo(out);
    } else {
        TextOutput out(&file);
        m_pages->exportTo(out);
    }
    // Reached only when the export succeeded, since an exception skips it. The output object is
    // already destroyed by then, as it belongs to the branch.
    file.commit();
}

void ReportPreview::save() {
    const QStringList types = {QStringLiteral("PDF"), QStringLiteral("HTML"), QStringLiteral("TXT")};
    const QStringList filters = {_("PDF (*.pdf)"), _("HTML (*.html *.htm)"), _("Tekst (*.txt)")};
    // types and filters run in parallel, one index serving both. "html" gives 1; an unknown type
    // gives -1, raised to 0 for PDF.
    const qsizetype def = qMax<qsizetype>(0, types.indexOf(m_defaultSaveType.toUpper()));
    QString selected = filters[def];
    const QString name = QFileDialog::getSaveFileName(this, _("Salvesta aruanne"), QString(),
                                                      filters.join(QStringLiteral(";;")), &selected);
    if (name.isEmpty())
        return;
    // The filter picked in the dialog decides the format, not the extension of the name.
    saveAs(name, types[qMax<qsizetype>(0, filters.indexOf(selected))]);
}

void ReportPreview::print() {
    printWithDialog(*m_pages, this);
}

} // namespace zq::report
