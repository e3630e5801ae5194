// The output operations of Report: they tie the model to the render pass,
// the page list and the outputs.
#include "ui/report/outputs.h"
#include "ui/report/prepared.h"
#include "ui/report/renderer.h"
#include "ui/report/report.h"

#include <vector>

namespace zq::report {

namespace {
constexpr size_t PagesPerBatch = 16;
} // namespace

int Report::pageNumber() const {
    return m_activePass ? m_activePass->currentPage() : 0;
}
int Report::detailNumber() const {
    return m_activePass ? m_activePass->detailNo() : 0;
}
bool Report::finalPass() const {
    return !m_activePass || m_activePass->kind() == PassKind::Final;
}

std::shared_ptr<PreparedReport> Report::prepareIncremental() {
    auto prepared = std::make_shared<PreparedReport>(m_title);
    prepared->setCopies(m_copies);
    prepared->setPrinterName(m_printerName);
    // The page count is filled in when the pages are drawn, so one pass is enough.
    prepared->setRenderer(std::make_unique<RenderPass>(*this, PassKind::Final, prepared->fonts()));
    return prepared;
}

std::shared_ptr<PreparedReport> Report::prepare() {
    auto prepared = prepareIncremental();
    prepared->renderAll();
    return prepared;
}

void Report::exportTo(ReportOutput& output) {
    const QDateTime now = QDateTime::currentDateTime();
    const int total = usesPageCount() ? RenderPass::countPages(*this, now) : -1;
    FontTable fonts;
    RenderPass pass(*this, PassKind::Final, fonts, total, now);
    OutputInfo info;
    info.title = m_title;
    info.copies = m_copies;
    info.expectedPages = total;
    output.begin(info);
    // Pages are laid out a few at a time and then drawn: switching between
    // laying out and drawing at every page costs more than either, as each
    // finds its caches cold after the other.
    std::vector<Page> pages;
    pages.reserve(PagesPerBatch);
    for (bool more = true; more;) {
        pages.clear();
        while (pages.size() < PagesPerBatch) {
            std::optional<Page> page = pass.nextPage();
            if (!page) {
                more = false;
                break;
            }
            pages.push_back(std::move(*page));
        }
        for (const Page& page : pages)
            output.addPage(page, fonts, total);
    }
    output.end();
    if (afterPrint)
        afterPrint(*this);
}

} // namespace zq::report
