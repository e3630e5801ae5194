#pragma once

#include "ui/report/page.h"

#include <QObject>
#include <QString>
#include <QTemporaryFile>

#include <list>
#include <memory>
#include <vector>

namespace zq::report {

class RenderPass;
class ReportOutput;

// The rendered pages of a report: what the preview browses and every output
// draws. Pages come from a render pass, all at once or a few at a time
// (renderMore), so that a window can show the first pages while the rest
// are still being made. Only the first pages stay in memory; later ones go
// to a temporary file and are read back when asked for, so a report of
// thousands of pages costs little memory.
class PreparedReport : public QObject {
    Q_OBJECT
public:
    explicit PreparedReport(QString title, QObject* parent = nullptr);
    ~PreparedReport() override;

    const QString& title() const { return m_title; }
    int copies() const { return m_copies; }
    void setCopies(int n) { m_copies = n < 1 ? 1 : n; }
    const QString& printerName() const { return m_printerName; }
    void setPrinterName(const QString& n) { m_printerName = n; }

    // Pages so far.
    int pageCount() const { return int(m_slots.size()); }
    bool isComplete() const { return m_complete; }
    // The page count once complete, else -1.
    int totalPages() const { return m_complete ? pageCount() : -1; }
    // Page by 0-based index; throws EZQError for an index out of range.
    std::shared_ptr<const Page> page(int index) const;
    FontTable& fonts() { return m_fonts; }
    const FontTable& fonts() const { return m_fonts; }

    // Producer side.
    void addPage(Page page);
    void setComplete();
    // The pass the pages come from (it renders into fonts()); the report it
    // walks must outlive it.
    void setRenderer(std::unique_ptr<RenderPass> pass);
    // Renders up to maxPages further pages; false when no more will come.
    bool renderMore(int maxPages = 1);
    void renderAll();
    // Rows walked and expected, for progress (-1 when unknown).
    int rowsDone() const;
    int rowsExpected() const;

    // Pages held in memory before later ones go to the temporary file.
    void setMemoryPageLimit(int pages) { m_memoryLimit = pages < 1 ? 1 : pages; }
    int pagesInMemory() const;

    // Writes every page (rendering the rest first).
    void exportTo(ReportOutput& output);

Q_SIGNALS:
    void pageAdded(int index);
    void completed();

private:
    struct Slot {
        std::shared_ptr<const Page> page; // in memory, or
        qint64 offset = -1;               // where it lies in the file
        qint64 size = 0;                  // and how many bytes it takes there
    };
    std::shared_ptr<const Page> load(int index) const;

    QString m_title;
    int m_copies = 1;
    QString m_printerName;
    FontTable m_fonts;
    std::vector<Slot> m_slots;
    bool m_complete = false;
    std::unique_ptr<RenderPass> m_pass;
    int m_memoryLimit = 64;
    mutable std::unique_ptr<QTemporaryFile> m_file;
    mutable std::list<std::pair<int, std::shared_ptr<const Page>>> m_cache; // recently read pages
};

} // namespace zq::report
