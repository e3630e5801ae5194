#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace zq::report {

class PreparedReport;
class Report;
class PreviewPageView;

// The report preview: one page at a time, page navigation, zoom (a
// percentage, the page width, the whole page), print, save as PDF, HTML or
// text. It opens on the first page while the rest is still being rendered
// (a few pages whenever the window is idle) and shows "?" for page counts
// until the last page is done.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, PageWidth, WholePage };

    explicit ReportPreview(std::shared_ptr<PreparedReport> pages, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows the report modally (maximised and at the zoom its preview
    // settings ask for); the report's afterPreview runs when it closes.
    static void preview(Report& report, QWidget* parent = nullptr);

    PreparedReport& pages() const { return *m_pages; }
    int currentPage() const { return m_current; } // 1-based, 0 while none
    int pageCount() const;
    bool renderingDone() const;

    void showPage(int number);
    void firstPage() { showPage(1); }
    void priorPage() { showPage(m_current - 1); }
    void nextPage() { showPage(m_current + 1); }
    void lastPage();

    ZoomMode zoomMode() const { return m_zoomMode; }
    // 1.0 is 100 %: the page at its paper size on the screen.
    double zoomFactor() const { return m_zoom; }
    void setZoomPercent(int percent);
    void zoomToPageWidth();
    void zoomToWholePage();
    void zoomIn();
    void zoomOut();

    // Saves all pages; type "PDF", "HTML" or "TXT" (case-insensitive).
    // Errors reach the caller.
    void saveAs(const QString& fileName, const QString& type);
    // Asks for a file and a type, then saves.
    void save();
    void print();
    // Renders everything that is still to come.
    void renderAll();

    QScrollArea* scrollArea() const { return m_scroll; }
    PreviewPageView* pageView() const { return m_view; }
    QSize viewportSize() const;

Q_SIGNALS:
    void currentPageChanged(int page);
    void zoomChanged(double factor);
    void renderingFinished();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildToolBar();
    void renderSlice();
    void updateControls();
    void applyZoom();
    void setZoom(ZoomMode mode, double factor);
    void onPageAdded(int index);

    std::shared_ptr<PreparedReport> m_pages;
    PreviewPageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_countLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QTimer m_renderTimer;
    int m_current = 0;
    ZoomMode m_zoomMode = ZoomMode::Percent;
    double m_zoom = 1.0;
    QString m_defaultSaveType = QStringLiteral("PDF");
};

} // namespace zq::report
