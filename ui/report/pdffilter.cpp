/*
 * Runs a PDF export from opening the target to putting the file in place or leaving the bytes in
 * memory. Export calls CreateStream, Finish and CloseStream in that order; Finish called alone
 * opens the filter's own target if no stream is open. PdfOutput reports its pages back to the
 * filter, which passes them on as percent. A failure while the PDF is made is remembered in
 * m_failed, and Export returns it.
 */
#include "ui/report/pdffilter.h"

#include "core/util/error.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/report/outputs.h"
#include "ui/report/prepared.h"
#include "ui/report/report.h"

using namespace zq::util;

namespace zq::report {

TMyQrPdfExportFilter::TMyQrPdfExportFilter(QString fileName, TPdfExportProgress* progress)
    : m_fileName(std::move(fileName))
    , m_progress(progress) {}
TMyQrPdfExportFilter::~TMyQrPdfExportFilter() = default;

void TMyQrPdfExportFilter::CreateStream(const QString& fileName) {
    CloseStream();
    m_memory.reset();
    m_failed = false;
    if (fileName.isEmpty()) {
        m_owned = false;
        m_memory = std::make_unique<QBuffer>();
        m_memory->open(QIODevice::ReadWrite);
        return;
    }
    m_owned = true;
    m_file = std::make_unique<AtomicFileWriter>(fileName);
}

void TMyQrPdfExportFilter::CloseStream() {
    if (m_owned && m_file) {
        // The member is emptied before the commit, so a commit that throws still disposes of the
        // writer and leaves no stream behind. After failed() there is no file here and nothing is
        // committed.
        const std::unique_ptr<AtomicFileWriter> file = std::move(m_file);
        file->commit();
    }
}

QIODevice* TMyQrPdfExportFilter::outputStream() const {
    if (m_file)
        return m_file.get();
    return m_memory.get();
}

QByteArray TMyQrPdfExportFilter::takeData() {
    QByteArray d = data();
    m_memory.reset();
    return d;
}

void TMyQrPdfExportFilter::SetProgress(int percent) {
    if (m_progress)
        m_progress->onProgress(percent);
}

void TMyQrPdfExportFilter::onPage(int done, int expected) {
    // An unknown (-1) or zero count reports nothing, which also avoids dividing by zero. Otherwise
    // the percent is rounded down: 1 of 3 gives 33.
    if (expected > 0)
        SetProgress(done * 100 / expected);
}

void TMyQrPdfExportFilter::failed(const QString& message) {
    m_failed = true;
    getUserDialogs().ShowMessage(MessageKind::Error, message, QStringLiteral("PDF Export"));
    if (m_owned && m_file) {
        m_file.reset(); // the old file stays as it was
    } else if (m_memory) {
        m_memory->buffer().clear();
        // Clearing the bytes does not move the write position, so it is set back for whatever is
        // written next.
        m_memory->seek(0);
    }
}

template <typename Source> void TMyQrPdfExportFilter::finishWith(Source& source) {
    QIODevice* out = outputStream();
    if (!out)
        CreateStream(m_fileName);
    try {
        SetProgress(0);
        ReportPageListener& pages = *this;
        // Declared inside the try block so that it is destroyed before a handler runs: failed()
        // may delete the very device it writes to.
        PdfOutput pdf(outputStream(), &pages);
        source.exportTo(pdf);
        SetProgress(100);
    } catch (const EZQError& e) {
        failed(e.message());
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
    }
}

void TMyQrPdfExportFilter::Finish(PreparedReport& report) {
    finishWith(report);
}
void TMyQrPdfExportFilter::Finish(Report& report) {
    finishWith(report);
}

bool TMyQrPdfExportFilter::Export(PreparedReport& report) {
    CreateStream(m_fileName);
    Finish(report);
    CloseStream();
    return !m_failed;
}

bool TMyQrPdfExportFilter::Export(Report& report) {
    CreateStream(m_fileName);
    Finish(report);
    CloseStream();
    return !m_failed;
}

} // namespace zq::report
