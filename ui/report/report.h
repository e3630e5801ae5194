#pragma once

#include "ui/report/band.h"
#include "ui/report/units.h"

#include <QFont>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace zq::report {

class PreparedReport;
class RenderPass;
class ReportOutput;

// How the preview window opens a report.
struct PreviewSettings {
    int zoomPercent = 100;
    bool maximized = true;
    QString defaultSaveType = QStringLiteral("PDF");
};

// A band report: page setup, bands with their elements, data sources and
// the events the print layouts hook into.
//
// Rendering walks the report's source (or asks onNeedData for rows, or,
// with neither, prints the detail band once): for each row the group
// footers and heads whose value changed, the detail band with its child
// bands, then the sub-details whose master is the report, each walking its
// own rows the same way. Pages break where the next band does not fit;
// stretched bands that do not fit on an empty page are split between text
// lines. Sizes are millimetres; layouts given in other units convert with
// toMm().
class Report {
public:
    using ReportHandler = std::function<void(Report& report)>;
    using BeforePrintHandler = std::function<void(Report& report, bool& print)>;
    // Asked once per row: set more to false when there are no more rows.
    using NeedDataHandler = std::function<void(Report& report, bool& more)>;

    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // --- page and settings ----------------------------------------------
    PageSetup& pageSetup() { return m_page; }
    const PageSetup& pageSetup() const { return m_page; }
    void setPageSetup(const PageSetup& p) { m_page = p; }
    // The unit the layout is written in; toMm() converts from it.
    Unit units() const { return m_units; }
    void setUnits(Unit u) { m_units = u; }
    double toMm(double value) const { return zq::report::toMm(value, m_units); }
    double bodyWidth() const { return m_page.bodyWidth(); }

    const QString& title() const { return m_title; }
    void setTitle(const QString& t) { m_title = t; }
    int copies() const { return m_copies; }
    void setCopies(int n) { m_copies = n < 1 ? 1 : n; }
    const QString& printerName() const { return m_printerName; }
    void setPrinterName(const QString& n) { m_printerName = n; }
    // Print headers, title and summary even when the source has no rows.
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    // The page header also on the first page; the page footer also on the last.
    bool firstPageHeader() const { return m_firstPageHeader; }
    void setFirstPageHeader(bool on) { m_firstPageHeader = on; }
    bool lastPageFooter() const { return m_lastPageFooter; }
    void setLastPageFooter(bool on) { m_lastPageFooter = on; }
    QFont font() const { return m_font; }
    void setFont(const QFont& f);
    PreviewSettings& previewSettings() { return m_preview; }
    const PreviewSettings& previewSettings() const { return m_preview; }

    // --- data -----------------------------------------------------------
    ReportDataSource* dataSource() const { return m_source; }
    void setDataSource(ReportDataSource* s) { m_source = s; }
    NeedDataHandler onNeedData;
    // Further sources that qualified names and DataSet properties may name.
    void addDataSource(ReportDataSource* source);
    void removeDataSource(ReportDataSource* source);
    // Every source the report knows: its own, the sub-details', the
    // elements', the added ones; by name (case-insensitive) or nullptr.
    ReportDataSource* findDataSource(const QString& name) const;
    std::vector<ReportDataSource*> dataSources() const;

    // --- bands ----------------------------------------------------------
    // Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter,
    // Summary and PageFooter bands; SubDetail, Child and groups through
    // their own calls.
    ReportBand* addBand(BandType type, const QString& name = {});
    ReportSubDetail* addSubDetail(const QString& name = {}, ReportSubDetail* master = nullptr);
    ReportGroup* addGroup(const QString& name, const QString& expression, ReportSubDetail* master = nullptr);
    ReportChildBand* addChildBand(ReportBand* parent, const QString& name = {});
    void removeBand(ReportBand* band);
    // Puts the band at index of the band list (clamped); bands of one type
    // print in list order.
    void moveBand(ReportBand* band, int index);
    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return m_bands; }
    // The first band of the type, or nullptr.
    ReportBand* band(BandType type) const;
    ReportBand* bandByName(const QString& name) const;
    // Whether anything prints the page count (then outputs that stream
    // their pages first count them).
    bool usesPageCount() const;

    // --- events ---------------------------------------------------------
    BeforePrintHandler beforePrint;
    ReportHandler afterPrint;
    ReportHandler afterPreview;

    // --- while rendering ------------------------------------------------
    // The page being filled (1-based), 0 outside rendering.
    int pageNumber() const;
    // Always 1: the layouts print in one column.
    int columnNumber() const { return 1; }
    // The running number of the report's detail rows.
    int detailNumber() const;
    // False while a pass only counts the pages for "page N of M"; handlers
    // with side effects beyond the page may look at it.
    bool finalPass() const;

    // --- output ---------------------------------------------------------
    // Renders every page into a page list.
    std::shared_ptr<PreparedReport> prepare();
    // A page list that renders its pages when asked (the preview shows the
    // first ones while the rest are still to come).
    std::shared_ptr<PreparedReport> prepareIncremental();
    // Streams the pages to an output, one page at a time; reports that print
    // the page count are counted first by a pass that lays out without
    // drawing (it runs the report's and the bands' handlers, but the print
    // handlers only of elements that stretch). afterPrint runs at the end.
    void exportTo(ReportOutput& output);

    // Properties by name: "Title", "Copies", "PrinterName", "PrintIfEmpty",
    // "FirstPageHeader", "LastPageFooter", "PaperSize", "PageWidth",
    // "PageHeight", "Orientation" ("Portrait"/"Landscape"), "LeftMargin",
    // "TopMargin", "RightMargin", "BottomMargin", "Units" ("MM",
    // "TenthMM", "Pixels", "Inches", "Points"), "Font", "FontName",
    // "FontSize", "Zoom".
    QVariant property(const QString& name) const;
    bool setProperty(const QString& name, const QVariant& value);
    QStringList propertyNames() const;

private:
    friend class RenderPass;
    PageSetup m_page;
    Unit m_units = Unit::Millimetre;
    QString m_title;
    int m_copies = 1;
    QString m_printerName;
    bool m_printIfEmpty = true;
    bool m_firstPageHeader = true;
    bool m_lastPageFooter = true;
    QFont m_font;
    PreviewSettings m_preview;
    ReportDataSource* m_source = nullptr;
    std::vector<ReportDataSource*> m_extraSources;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    const RenderPass* m_activePass = nullptr;
};

// A text box that wraps within its width and grows its band with it, so
// that a long value prints whole; returns the box.
ReportElement* wrapAndGrow(ReportElement* e);

// The text in bold at pointSize; returns the box.
ReportElement* bold(ReportElement* e, int pointSize = 10);
// The text aligned to the right and top of its box; returns the box.
ReportElement* alignRight(ReportElement* e);

// The next line of a block of lines: a band of its own, `height`
// millimetres high, printed after `above` and moved down by a text that
// grows there.
ReportBand* addLineBand(Report& report, ReportBand* above, double height);

} // namespace zq::report
