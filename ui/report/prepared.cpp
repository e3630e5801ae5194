/*
 * Collects rendered pages and hands them out by index, the first ones from memory and the rest
 * from a temporary file. renderMore moves pages from the render pass through addPage until the
 * pass has none left, which completes the report. Pages read back go through a small cache of
 * recent ones. Export renders the remainder first, then feeds the output page by page in order.
 */
#include "ui/report/prepared.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/report/outputs.h"
#include "ui/report/renderer.h"

#include <QDataStream>

using namespace zq::util;

namespace zq::report {

namespace {
constexpr size_t CachedPages = 16;
}

PreparedReport::PreparedReport(QString title, QObject* parent)
    : QObject(parent)
    , m_title(std::move(title)) {}
PreparedReport::~PreparedReport() = default;

void PreparedReport::addPage(Page page) {
    Slot slot;
    // Counts all pages added so far: with a limit of 64, indices 0 to 63 stay in memory and index
    // 64 is the first to go to the file.
    if (int(m_slots.size()) < m_memoryLimit) {
        slot.page = std::make_shared<const Page>(std::move(page));
    } else {
        if (!m_file) {
            m_file = std::make_unique<QTemporaryFile>();
            if (!m_file->open())
                throw EZQError(_("Ajutist faili ei saa luua"), m_file->errorString());
        }
        // The page's stream form is put together in memory and written in
        // one go: a write per field through the file costs more than the rest.
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << page;
        }
        // Reading pages back moves the file's position, so each write must first return to the
        // end.
        m_file->seek(m_file->size());
        slot.offset = m_file->pos();
        slot.size = bytes.size();
        if (m_file->write(bytes) != bytes.size())
            throw EZQError(_("Ajutisse faili ei saa kirjutada"), m_file->errorString());
    }
    // Reached only when the page is stored, so a failed write leaves the page count as it was. The
    // signal comes last, when a receiver can already fetch the page.
    m_slots.push_back(std::move(slot));
    Q_EMIT pageAdded(int(m_slots.size()) - 1);
}

void PreparedReport::setComplete() {
    if (m_complete)
        return;
    // Set before the signal, so that receivers see the final totalPages(). The early return above
    // keeps completed() from being sent twice.
    m_complete = true;
    m_pass.reset();
    Q_EMIT completed();
}

std::shared_ptr<const Page> PreparedReport::page(int index) const {
    if (index < 0 || index >= pageCount())
        throw EZQError(_("Lehekülge pole: ") + QString::number(index + 1));
    const Slot& s = m_slots[size_t(index)];
    if (s.page)
        return s.page;
    return load(index);
}

std::shared_ptr<const Page> PreparedReport::load(int index) const {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == index) {
            // A hit moves to the front, which keeps the page unused for longest at the back, where
            // it is dropped first.
            m_cache.splice(m_cache.begin(), m_cache, it);
            return m_cache.front().second;
        }
    }
    const Slot& slot = m_slots[size_t(index)];
    QByteArray bytes;
    // A failed seek leaves the bytes empty and so ends in the same error as a short read.
    if (m_file->seek(slot.offset))
        bytes = m_file->read(slot.size);
    if (bytes.size() != slot.size)
        throw EZQError(_("Ajutisest failist ei saa lugeda"), m_file->errorString());
    QDataStream in(bytes);
    auto p = std::make_shared<Page>();
    in >> *p;
    if (in.status() != QDataStream::Ok)
        throw EZQError(_("Ajutisest failist ei saa lugeda"), m_file->errorString());
    m_cache.emplace_front(index, p);
    // A dropped page lives on while a caller still holds its shared pointer.
    if (m_cache.size() > CachedPages)
        m_cache.pop_back();
    return p;
}

int PreparedReport::pagesInMemory() const {
    // No page is counted twice: only slots without a page in memory are loaded into the cache.
    int n = int(m_cache.size());
    for (const Slot& s : m_slots)
        n += s.page ? 1 : 0;
    return n;
}

void PreparedReport::setRenderer(std::unique_ptr<RenderPass> pass) {
    m_pass = std::move(pass);
    m_complete = false;
}

// True means only that the pass has not ended yet. With 3 pages left and maxPages 3 the call
// returns true, and the next one finds no page, completes the report and returns false.
bool PreparedReport::renderMore(int maxPages) {
    if (m_complete)
        return false;
    if (!m_pass) {
        setComplete();
        return false;
    }
    for (int i = 0; i < maxPages; ++i) {
        std::optional<Page> p = m_pass->nextPage();
        if (!p) {
            setComplete();
            return false;
        }
        addPage(std::move(*p));
    }
    return true;
}

void PreparedReport::renderAll() {
    while (renderMore(64))
        ;
}

int PreparedReport::rowsDone() const {
    return m_pass ? m_pass->rowsDone() : -1;
}
int PreparedReport::rowsExpected() const {
    return m_pass ? m_pass->rowsExpected() : -1;
}

void PreparedReport::exportTo(ReportOutput& output) {
    // Must come first: the expected pages and the totals put into texts are taken from
    // pageCount(), which is final only now.
    renderAll();
    OutputInfo info;
    info.title = m_title;
    info.copies = m_copies;
    info.expectedPages = pageCount();
    output.begin(info);
    for (int i = 0; i < pageCount(); ++i)
        output.addPage(*page(i), m_fonts, pageCount());
    output.end();
}

} // namespace zq::report
