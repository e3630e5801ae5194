#pragma once

#include "core/util/file_writer.h"
#include "ui/report/outputs.h"
#include <QBuffer>
#include <QByteArray>

#include <QString>

#include <functional>
#include <memory>

namespace zq::report {

class PreparedReport;
class Report;

// The PDF export of the report printing. Created with a file name it writes
// that file; created with an empty name it keeps the PDF in memory, where
// the caller reads it (or takes it over) before the filter goes.
//
//   TMyQrPdfExportFilter filter(fileName);
//   filter.Export(*prepared);   // or filter.Export(report)
//
// A target file that cannot be created fails at CreateStream, before
// anything is rendered, and that error reaches the caller. An error while
// the PDF is made is shown to the user ("PDF Export") and does not reach
// the caller; nothing of it takes the file's name (an earlier file stays as
// it was). The file takes its name whole at CloseStream, whose failure
// reaches the caller.
// Told of an export's progress in percent: 0 at the start, after each page,
// 100 when written.
class TPdfExportProgress {
public:
    virtual void onProgress(int percent) = 0;

protected:
    ~TPdfExportProgress() = default;
};

class TMyQrPdfExportFilter : private ReportPageListener {
public:
    // progress: told of the export's progress (null: nobody).
    explicit TMyQrPdfExportFilter(QString fileName = {}, TPdfExportProgress* progress = nullptr);
    ~TMyQrPdfExportFilter();
    TMyQrPdfExportFilter(const TMyQrPdfExportFilter&) = delete;
    TMyQrPdfExportFilter& operator=(const TMyQrPdfExportFilter&) = delete;

    static QString GetFilterName() { return QStringLiteral("PDF"); }
    static QString GetDescription() { return QStringLiteral("PDF"); }
    static QString GetExtension() { return QStringLiteral("pdf"); }

    const QString& fileName() const { return m_fileName; }

    // Opens the output: the named file (owned by the filter) or, for an
    // empty name, a memory stream left for the caller.
    void CreateStream(const QString& fileName);
    // Puts an owned file in place (EZQError when it cannot); a memory stream
    // stays open.
    void CloseStream();
    // Writes the report's pages as PDF to the open stream.
    void Finish(PreparedReport& report);
    void Finish(Report& report);
    // CreateStream with the filter's file name, Finish, CloseStream; false
    // when making the PDF failed (shown to the user), so that a caller never
    // takes an earlier file of the name for the new one.
    bool Export(PreparedReport& report);
    bool Export(Report& report);

    // Tells the progress (in percent) to the filter's TPdfExportProgress.
    void SetProgress(int percent);

    // The PDF of a memory export.
    QByteArray data() const { return m_memory ? m_memory->data() : QByteArray(); }
    QByteArray takeData();
    QIODevice* outputStream() const;

private:
    // A page of the PDF is written.
    void onPage(int done, int expected) override;
    template <typename Source> void finishWith(Source& source);
    void failed(const QString& message);

    QString m_fileName;
    TPdfExportProgress* m_progress;
    std::unique_ptr<zq::util::AtomicFileWriter> m_file;
    std::unique_ptr<QBuffer> m_memory;
    bool m_owned = false;
    bool m_failed = false;
};

} // namespace zq::report
