#pragma once

#include "ui/report/bandlayout.h"
#include "ui/report/elements.h"
#include "ui/report/page.h"

#include <QDateTime>
#include <QHash>

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zq::report {

class Report;
class ReportBand;
class ReportDataSource;
class ReportExpression;
class ReportGroup;
class ReportSubDetail;

enum class PassKind {
    Final,     // pages with their primitives
    CountOnly, // heights only: counts the pages for "page N of M"
};

// One walk over a report, giving its pages one at a time. Only one pass of
// a report lives at a time (a second one throws EZQError); the report's
// pageNumber() and finalPass() speak of it while it lives.
class RenderPass : private RenderContext {
public:
    // knownTotalPages: the page count from a counting pass, or -1 (texts
    // that print it then carry a marker resolved when the page is drawn).
    RenderPass(Report& report, PassKind kind, FontTable& fonts, int knownTotalPages = -1,
               const QDateTime& printTime = QDateTime::currentDateTime());
    ~RenderPass() override;
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

    // The next page, or nullopt when the report has no more. Errors of
    // handlers, sources and expressions pass through; the pass is then over.
    std::optional<Page> nextPage();
    bool atEnd() const { return m_done && m_ready.empty(); }
    int pagesDone() const { return m_pageNo; }
    // Rows of the report's source walked so far, and how many there are
    // (-1 when the source does not say): for progress displays.
    int rowsDone() const { return m_rowsDone; }
    int rowsExpected() const;
    PassKind kind() const { return m_kind; }
    int currentPage() const { return m_pageNo; }
    int detailNo() const { return m_detailNo; }
    const QDateTime& printTimeValue() const { return m_printTime; }

    // Runs a counting pass over the report and gives the page count.
    static int countPages(Report& report, const QDateTime& printTime);

private:
    struct Plan;
    struct Frame;
    struct Snapshot;
    enum class Place { Flow, Fixed };

    // RenderContext
    QVariant field(const QString& qualifier, const QString& name) const override;
    std::optional<QVariant> variable(const QString& name) const override;
    int pageNumber() const override { return m_pageNo; }
    int totalPages() const override { return m_knownTotal; }
    QString reportTitle() const override;
    int detailNumber() const override { return m_detailNo; }
    int detailCount() const override;
    QDateTime printTime() const override { return m_printTime; }
    ReportDataSource* findSource(const QString& name) const override;
    QVariant sourceValue(const ReportDataSource& source, const QString& field) const override;
    QString sourceText(const ReportDataSource& source, const QString& field) const override;
    const ReportBand* currentBand() const override { return m_currentBand; }

    void buildPlans();
    Plan& planFor(ReportSubDetail* sub);
    void collectSnapshotFields(Plan& plan);
    void step();
    void start();
    void finish();
    void stepFrame(Frame& f);
    void beginFrame(Frame& f);
    void rowStep(Frame& f);
    void advance(Frame& f);
    void endFrame(Frame& f);
    void printGroupFooters(Frame& f, size_t from);
    void takeSnapshot(Frame& f);
    bool moveFirst(Frame& f);
    bool moveNext(Frame& f);

    void startPage();
    void finishPage(bool last);
    bool placeBand(ReportBand* band, Place place);
    void flow(ReportBand& band, BandInstance inst);
    // Moves the band's primitives onto the page, y millimetres down.
    void put(BandInstance&& inst, double y);
    void afterBandPrinted(ReportBand& band);

    Report& m_report;
    PassKind m_kind;
    FontTable& m_fonts;
    BandLayouter m_layout;
    int m_knownTotal;
    QDateTime m_printTime;

    std::unordered_map<const ReportSubDetail*, std::unique_ptr<Plan>> m_plans;
    QHash<QString, ReportDataSource*> m_sourcesByName;
    std::vector<std::unique_ptr<Frame>> m_stack;
    std::deque<Page> m_ready;
    bool m_started = false;
    bool m_done = false;

    std::optional<Page> m_page;
    size_t m_itemsPerPage = 0; // on the last page
    int m_pageNo = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_bodyUsed = false;
    bool m_inPageBands = false;
    int m_detailNo = 0;
    int m_rowsDone = 0;
    const ReportBand* m_currentBand = nullptr;
    const Frame* m_snapshotFrame = nullptr; // group footers being printed
};

} // namespace zq::report
