#pragma once

#include "ui/report/page.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPdfWriter;

namespace zq::report {

class PagePainter;

struct OutputInfo {
    QString title;
    int copies = 1;
    int expectedPages = -1; // -1 while not known
};

// Told after each page an output has written, with pages done and expected
// (-1: unknown).
class ReportPageListener {
public:
    virtual void onPage(int done, int expected) = 0;

protected:
    ~ReportPageListener() = default;
};

// Where rendered pages go: a PDF, a printer, HTML, plain text. Pages arrive
// one at a time between begin() and end(); totalPages is -1 while the page
// count is not known (texts that print it then show "?").
class ReportOutput {
public:
    // listener: told after each page (null: nobody).
    explicit ReportOutput(ReportPageListener* listener = nullptr)
        : m_listener(listener) {}
    virtual ~ReportOutput();
    virtual void begin(const OutputInfo& info) = 0;
    virtual void addPage(const Page& page, const FontTable& fonts, int totalPages) = 0;
    virtual void end() = 0;

protected:
    // After each page: the listener hears of it.
    void pageDone(int done) {
        if (m_listener)
            m_listener->onPage(done, m_expected);
    }
    int m_expected = -1;

private:
    ReportPageListener* m_listener;
};

// PDF through QPdfWriter: every page with its own size and orientation,
// fonts embedded as subsets (DejaVu Sans standing in for fonts the system
// lacks), texts searchable. A report without pages still gives a valid PDF
// document, one without pages.
class PdfOutput : public ReportOutput {
public:
    // Writes to the device (opened for writing by the caller).
    explicit PdfOutput(QIODevice* device, ReportPageListener* listener = nullptr);
    ~PdfOutput() override;

    void begin(const OutputInfo& info) override;
    void addPage(const Page& page, const FontTable& fonts, int totalPages) override;
    void end() override;
    int pagesWritten() const { return m_pages; }

    static QByteArray emptyDocument(const QString& title);

private:
    QIODevice* m_device;
    QString m_title;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    // Kept from page to page with its fonts (for the table of fontsId).
    std::unique_ptr<PagePainter> m_pagePainter;
    quint64 m_fontsId = 0;
    int m_pages = 0;
};

// One HTML document, each page a box of the paper's size with its texts,
// lines and pictures placed absolutely in millimetres.
class HtmlOutput : public ReportOutput {
public:
    explicit HtmlOutput(QIODevice* device)
        : m_device(device) {}
    void begin(const OutputInfo& info) override;
    void addPage(const Page& page, const FontTable& fonts, int totalPages) override;
    void end() override;

private:
    void write(const QString& s);
    QIODevice* m_device;
};

// Plain UTF-8 text: each page's texts on a character grid (by default 10
// characters to the inch across, 6 lines to the inch down), pages
// separated by a form feed.
class TextOutput : public ReportOutput {
public:
    explicit TextOutput(QIODevice* device)
        : m_device(device) {}
    void setGrid(double charWidthMm, double lineHeightMm) {
        m_charWidth = charWidthMm;
        m_lineHeight = lineHeightMm;
    }
    void begin(const OutputInfo& info) override;
    void addPage(const Page& page, const FontTable& fonts, int totalPages) override;
    void end() override;

    // The page as text lines (trailing blanks and empty last lines dropped).
    QStringList pageLines(const Page& page, int totalPages) const;

private:
    QIODevice* m_device;
    double m_charWidth = 2.54;
    double m_lineHeight = 25.4 / 6.0;
    int m_pages = 0;
};

} // namespace zq::report
