#pragma once

#include "ui/report/page.h"

#include <QWidget>

#include <memory>

namespace zq::report {

class PreparedReport;

// The page of the preview, drawn at the zoom on a grey desk.
class PreviewPageView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget* parent = nullptr);

    static constexpr int Margin = 12; // desk around the page, pixels

    void setPage(std::shared_ptr<const Page> page, const PreparedReport* pages);
    const Page* page() const { return m_page.get(); }
    void setZoom(double factor);
    double zoom() const { return m_zoom; }
    // Screen pixels per millimetre at the zoom.
    double pixelsPerMm() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::shared_ptr<const Page> m_page;
    const PreparedReport* m_pages = nullptr;
    double m_zoom = 1.0;
};

} // namespace zq::report
