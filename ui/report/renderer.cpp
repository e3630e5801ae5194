/*
 * Walks a report's data sources and sets its bands on pages, giving one page for each call of
 * nextPage(). The walk is a stack of frames, one for each open level of detail, moved on by small
 * steps, so it can stop when a page is ready and go on later. Bands go through placeBand(), which
 * lays them out with the pass itself as the context for fields and page numbers. Group footers
 * print after the source has moved on, so the last row's fields are kept in a snapshot that
 * sourceValue() and sourceText() read.
 */
#include "ui/report/renderer.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/report/band.h"
#include "ui/report/datasource.h"
#include "ui/report/expression.h"
#include "ui/report/report.h"

#include <iterator>

using namespace zq::util;

namespace zq::report {

namespace {
// Slack in millimetres for comparing heights: sums of doubles drift, and a band of 20.0000001 must
// still fit into 20 rather than go to a new page.
constexpr double Epsilon = 1e-6;

bool sameGroupValue(const QVariant& a, const QVariant& b) {
    // A null differs from any real value, so a row without a value and a row with 0 fall into
    // separate groups.
    if (a.isNull() != b.isNull())
        return false;
    return compareValues(a, b) == 0;
}
} // namespace

// What the walk needs to know about the report itself (sub == nullptr) or
// one sub-detail, worked out once per pass.
struct RenderPass::Plan {
    ReportSubDetail* sub = nullptr;
    ReportBand* detail = nullptr;
    // Null when there is no source: the walk then gives one row or, for the report itself, asks
    // onNeedData.
    ReportDataSource* source = nullptr;
    std::vector<ReportGroup*> groups;       // outermost first
    std::vector<ReportSubDetail*> children; // sub-details under each row
    std::vector<ReportExpression*> clients; // aggregates fed by each printed row
    // Fields the group footers read, upper case; their texts are kept
    // only for the data texts that print them (expressions read values).
    struct SnapshotField {
        QString name;
        bool text = false;
    };
    std::vector<SnapshotField> snapshotFields;
    // The snapshot's place of the field, or -1.
    int snapshotIndex(const QString& field) const {
        for (size_t i = 0; i < snapshotFields.size(); ++i)
            if (snapshotFields[i].name.compare(field, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

// One level of the walk in progress.
struct RenderPass::Frame {
    explicit Frame(Plan& p)
        : plan(&p) {}
    // The path is Begin, Row, Children, Advance and back to Row, until no row is left and Row
    // leads to End. Begin drops the frame at once when there is nothing to print.
    enum Stage { Begin, Row, Children, Advance, End };
    Plan* plan;
    Stage stage = Begin;
    // True while there is a row waiting for rowStep(); set by moveFirst() and moveNext().
    bool more = false;
    // Rows come from the onNeedData handler, so moveNext() must ask it again.
    bool needData = false;
    bool single = false; // no source: one row
    // The next sub-detail to walk under the current row; back to 0 for each row.
    size_t child = 0;
    // Rows walked, printed or not. Zero means no group is open: nothing to compare with and no
    // footers to print.
    int rowsSeen = 0;
    std::vector<QVariant> groupValues;
    // The last row's values and texts, in the order of the plan's snapshotFields.
    std::vector<std::pair<QVariant, QString>> snapshot;
};

RenderPass::RenderPass(Report& report, PassKind kind, FontTable& fonts, int knownTotalPages,
                       const QDateTime& printTime)
    : m_report(report)
    , m_kind(kind)
    , m_fonts(fonts)
    , m_layout(fonts)
    , m_knownTotal(knownTotalPages)
    , m_printTime(printTime) {
    // Two walks at once would move the same sources under each other.
    if (m_report.m_activePass)
        throw EZQError(_("Aruanne on juba trükkimisel"), m_report.title());
    // Set only after the check: a constructor that throws runs no destructor, so the earlier pass
    // keeps its mark.
    m_report.m_activePass = this;
}

RenderPass::~RenderPass() {
    if (m_report.m_activePass == this)
        m_report.m_activePass = nullptr;
}

// The total is still unknown here, hence -1. The pass lets go of the report on return, also when
// nextPage() throws, so a final pass can follow.
int RenderPass::countPages(Report& report, const QDateTime& printTime) {
    FontTable fonts;
    RenderPass pass(report, PassKind::CountOnly, fonts, -1, printTime);
    while (pass.nextPage())
        ;
    return pass.pagesDone();
}

// Also -1 before the first step, while there are no plans, and when the rows come from onNeedData.
int RenderPass::rowsExpected() const {
    auto it = m_plans.find(nullptr);
    if (it == m_plans.end() || !it->second->source)
        return -1;
    return it->second->source->recordCountHint();
}

std::optional<Page> RenderPass::nextPage() {
    try {
        // One step may finish no page, or several when a long band is split, hence the queue.
        while (m_ready.empty() && !m_done)
            step();
    } catch (...) {
        // A failed walk cannot be resumed, as a frame may be halfway through a row.
        m_done = true;
        m_stack.clear();
        throw;
    }
    // Pages still in the queue go out even after m_done is set.
    if (m_ready.empty())
        return std::nullopt;
    Page p = std::move(m_ready.front());
    m_ready.pop_front();
    return p;
}

// Does one small piece of work: the start, then whatever the top frame needs, and once the stack
// is empty the closing of the last page.
void RenderPass::step() {
    if (!m_started) {
        start();
        return;
    }
    if (m_stack.empty()) {
        finish();
        return;
    }
    stepFrame(*m_stack.back());
}

void RenderPass::start() {
    m_started = true;
    // Aggregates live in the elements, so totals left by an earlier pass, such as the counting
    // one, must go before any row is added.
    for (const auto& b : m_report.bands())
        for (const auto& e : b->elements())
            if (auto* x = dynamic_cast<ReportExpression*>(e.get()))
                x->compiled().resetAggregates();
    bool print = true;
    // Called before the plans are built, so bands and sources the handler changes are seen as
    // changed.
    if (m_report.beforePrint)
        m_report.beforePrint(m_report, print);
    if (!print) {
        m_done = true;
        return;
    }
    buildPlans();
    m_stack.push_back(std::make_unique<Frame>(planFor(nullptr)));
}

// No page is open when an empty report was left at once; the pass then gives no pages at all.
void RenderPass::finish() {
    if (m_page)
        finishPage(true);
    m_done = true;
}

// --- plans -----------------------------------------------------------------

RenderPass::Plan& RenderPass::planFor(ReportSubDetail* sub) {
    return *m_plans.at(sub);
}

void RenderPass::buildPlans() {
    m_plans.clear();
    m_sourcesByName.clear();
    // Filled before the sub-details are looked at, because findSource() below reads it.
    for (ReportDataSource* s : m_report.dataSources())
        m_sourcesByName.insert(s->name().toUpper(), s);

    auto report = std::make_unique<Plan>();
    report->detail = m_report.band(BandType::Detail);
    report->source = m_report.dataSource();
    m_plans.emplace(nullptr, std::move(report));
    for (const auto& b : m_report.bands()) {
        auto* sub = dynamic_cast<ReportSubDetail*>(b.get());
        if (!sub)
            continue;
        auto plan = std::make_unique<Plan>();
        plan->sub = sub;
        plan->detail = sub;
        plan->source = sub->dataSource();
        // A source set directly wins over a name. A name that finds nothing stops the print, but
        // with neither the sub-detail is walked as one row.
        if (!plan->source && !sub->dataSetName().isEmpty()) {
            plan->source = findSource(sub->dataSetName());
            if (!plan->source)
                throw EZQError(_("Aruande andmestikku ei leitud: ") + sub->dataSetName(), sub->name());
        }
        m_plans.emplace(sub, std::move(plan));
    }
    // A second round, because a sub-detail may stand before its master in the list and planFor()
    // throws when the plan is not there yet. Groups keep the order of the bands, so the first one
    // listed is the outermost.
    for (const auto& b : m_report.bands()) {
        if (auto* sub = dynamic_cast<ReportSubDetail*>(b.get()))
            planFor(sub->master()).children.push_back(sub);
        if (auto* g = dynamic_cast<ReportGroup*>(b.get()))
            planFor(g->master()).groups.push_back(g);
        for (const auto& e : b->elements()) {
            auto* x = dynamic_cast<ReportExpression*>(e.get());
            if (!x || !x->compiled().hasAggregates())
                continue;
            ReportBand* master = x->master();
            if (!master && !x->masterName().isEmpty())
                master = m_report.bandByName(x->masterName());
            // Null for a master that is no sub-detail, or for none: the report's own rows then
            // feed the aggregate.
            auto* sub = dynamic_cast<ReportSubDetail*>(master);
            planFor(sub).clients.push_back(x);
        }
    }
    // Group footers print after the source moved on to the next group: the
    // fields they read are kept from the group's last row.
    for (auto& [key, plan] : m_plans)
        collectSnapshotFields(*plan);
}

void RenderPass::collectSnapshotFields(Plan& plan) {
    if (!plan.source)
        return;
    const QString srcName = plan.source->name();
    auto keep = [&plan](const QString& field, bool text) {
        if (!plan.source->hasField(field))
            return;
        // A field met twice stays one entry, and one wish for its text is enough: TOTAL read by an
        // expression and then by a data text ends as one entry with text true.
        const int i = plan.snapshotIndex(field);
        if (i < 0)
            plan.snapshotFields.push_back({field.toUpper(), text});
        else
            plan.snapshotFields[size_t(i)].text = plan.snapshotFields[size_t(i)].text || text;
    };
    for (ReportGroup* g : plan.groups) {
        // The footer's child bands print while the snapshot is in use, so their fields are needed
        // too.
        for (ReportBand* band = g->footerBand(); band; band = band->childBand()) {
            for (const auto& e : band->elements()) {
                if (auto* t = dynamic_cast<ReportDBText*>(e.get())) {
                    if (t->dataSource() == plan.source ||
                        (!t->dataSource() && t->dataSetName().compare(srcName, Qt::CaseInsensitive) == 0))
                        keep(t->dataField(), true);
                } else if (auto* x = dynamic_cast<ReportExpression*>(e.get())) {
                    for (const QString& n : x->compiled().names()) {
                        // ORDERS.TOTAL splits into the source ORDERS and the field TOTAL. A bare
                        // TOTAL gives dot = -1, so mid(0) takes the whole name; keep() drops names
                        // that are no field of the source.
                        const qsizetype dot = n.indexOf(u'.');
                        if (dot < 0 || n.left(dot).compare(srcName, Qt::CaseInsensitive) == 0)
                            keep(n.mid(dot + 1), false);
                    }
                }
            }
        }
    }
}

// --- the walk ----------------------------------------------------------------

void RenderPass::stepFrame(Frame& f) {
    switch (f.stage) {
    case Frame::Begin:
        beginFrame(f);
        return;
    case Frame::Row:
        rowStep(f);
        return;
    case Frame::Children:
        if (f.child < f.plan->children.size()) {
            // The place is moved on before the child's frame goes on the stack, so this frame
            // takes the next child when it is on top again. The stack holds pointers, so f stays
            // valid while it grows.
            ReportSubDetail* sub = f.plan->children[f.child++];
            m_stack.push_back(std::make_unique<Frame>(planFor(sub)));
        } else {
            f.stage = Frame::Advance;
        }
        return;
    case Frame::Advance:
        advance(f);
        return;
    case Frame::End:
        endFrame(f);
        return;
    }
}

// Called each time a level is entered, so a sub-detail's source is rewound for every row of its
// master.
bool RenderPass::moveFirst(Frame& f) {
    if (f.plan->source) {
        f.plan->source->first();
        return !f.plan->source->eof();
    }
    // Only the report itself can take rows from the handler. Each call stands for one move, and
    // its answer tells whether there is a row.
    if (!f.plan->sub && m_report.onNeedData) {
        f.needData = true;
        bool more = false;
        m_report.onNeedData(m_report, more);
        return more;
    }
    f.single = true;
    return true;
}

bool RenderPass::moveNext(Frame& f) {
    if (f.plan->source) {
        f.plan->source->next();
        return !f.plan->source->eof();
    }
    if (f.needData) {
        bool more = false;
        m_report.onNeedData(m_report, more);
        return more;
    }
    return false;
}

void RenderPass::beginFrame(Frame& f) {
    // The source moves first, so the headers printed below can already read the first row.
    f.more = moveFirst(f);
    if (!f.plan->sub) {
        if (!f.more && !m_report.printIfEmpty()) {
            m_stack.pop_back(); // nothing at all is printed
            return;
        }
        // With printIfEmpty() the page and its headers come even without rows; rowStep() then goes
        // straight to End, which prints the summary.
        startPage();
    } else {
        if (!f.more && !f.plan->sub->printIfEmpty()) {
            // This destroys f, so nothing may touch it afterwards.
            m_stack.pop_back();
            return;
        }
        placeBand(f.plan->sub->headerBand(), Place::Flow);
    }
    f.stage = Frame::Row;
}

void RenderPass::rowStep(Frame& f) {
    if (!f.more) {
        f.stage = Frame::End;
        return;
    }
    const auto& groups = f.plan->groups;
    const size_t n = groups.size();
    std::vector<QVariant> values(n);
    // n stands for no change. The first level that differs restarts itself and all levels inside
    // it: after (A, 1) the values (B, 1) give changed = 0, and both groups start anew though the
    // second value is the same.
    size_t changed = n;
    for (size_t i = 0; i < n; ++i) {
        m_currentBand = groups[i];
        // Worked out for every level even after a change is found, as all values are kept for the
        // next row.
        values[i] = groups[i]->compiled().evaluate(*this);
        if (changed == n && (f.rowsSeen == 0 || !sameGroupValue(values[i], f.groupValues[i])))
            changed = i;
    }
    // Old footers print before the new headers, and before this row is added to the aggregates, so
    // their totals leave it out.
    if (f.rowsSeen > 0 && changed < n)
        printGroupFooters(f, changed);
    for (size_t i = changed; i < n; ++i)
        placeBand(groups[i], Place::Flow);
    f.groupValues = std::move(values);

    // DETAILNO counts the printed detail rows; the row being printed sees its own number.
    if (!f.plan->sub)
        ++m_detailNo;
    // Without a detail band the row counts as printed, so totals also work in a report that shows
    // just groups or a summary.
    const bool printed = f.plan->detail ? placeBand(f.plan->detail, Place::Flow) : true;
    if (!printed && !f.plan->sub)
        --m_detailNo;
    // A row whose band is disabled or refused by its handler stays out of the totals. The source
    // must still stand on the row here, as accumulate() reads it through this pass.
    if (printed) {
        for (ReportExpression* x : f.plan->clients) {
            m_currentBand = x->band();
            x->compiled().accumulate(*this);
        }
    }
    ++f.rowsSeen;
    // Counts unprinted rows too, unlike m_detailNo, since it tells how far the source has been
    // walked.
    if (!f.plan->sub)
        ++m_rowsDone;
    f.stage = Frame::Children;
    f.child = 0;
}

void RenderPass::advance(Frame& f) {
    // The last moment to keep the row: its children have been walked and the source has not moved
    // yet.
    if (!f.plan->snapshotFields.empty())
        takeSnapshot(f);
    f.more = moveNext(f);
    f.stage = Frame::Row;
}

void RenderPass::takeSnapshot(Frame& f) {
    const ReportDataSource& src = *f.plan->source;
    const auto& fields = f.plan->snapshotFields;
    f.snapshot.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        f.snapshot[i].first = src.value(fields[i].name);
        if (fields[i].text)
            f.snapshot[i].second = src.displayText(fields[i].name);
    }
}

void RenderPass::printGroupFooters(Frame& f, size_t from) {
    const auto& groups = f.plan->groups;
    // Innermost first: with three groups and from = 1, footers 2 and 1 print and group 0 stays
    // open. The test comes before the count down, so the loop also ends at from = 0 with an
    // unsigned index.
    for (size_t i = groups.size(); i-- > from;) {
        // The source already shows the next row or its end, so the footer reads the kept one. Null
        // when the footers need no field of the source.
        m_snapshotFrame = f.snapshot.empty() ? nullptr : &f;
        placeBand(groups[i]->footerBand(), Place::Flow);
        m_snapshotFrame = nullptr;
    }
}

void RenderPass::endFrame(Frame& f) {
    // The snapshot holds the last row, whatever the source shows at its end.
    if (f.rowsSeen > 0)
        printGroupFooters(f, 0);
    if (f.plan->sub)
        placeBand(f.plan->sub->footerBand(), Place::Flow);
    else
        placeBand(m_report.band(BandType::Summary), Place::Flow);
    // Comes last, as it destroys f. The frame below goes on with its next child; with none below,
    // step() closes the report.
    m_stack.pop_back();
}

// --- pages -------------------------------------------------------------------

void RenderPass::startPage() {
    // The old page is closed before m_pageNo grows, so its footer shows its own number.
    if (m_page)
        finishPage(false);
    const PageSetup& ps = m_report.pageSetup();
    m_page.emplace();
    m_page->items.reserve(m_itemsPerPage); // pages of a report are much alike
    m_page->number = ++m_pageNo;
    m_page->size = ps.pageSize();
    m_page->orientation = ps.orientation();
    const QRectF body = ps.bodyRect();
    m_y = body.top();
    const ReportBand* footer = m_report.band(BandType::PageFooter);
    // Room for the footer is kept free from the start: a body ending at 280 with a footer 15 high
    // gives m_bodyBottom = 265.
    m_bodyBottom = body.bottom() - (footer && footer->isEnabled() ? footer->height() : 0.0);
    ReportBand* header = m_report.band(BandType::PageHeader);
    if (header && (m_pageNo > 1 || m_report.firstPageHeader()))
        placeBand(header, Place::Fixed);
    if (m_pageNo == 1)
        placeBand(m_report.band(BandType::Title), Place::Fixed);
    placeBand(m_report.band(BandType::ColumnHeader), Place::Fixed);
    // Taken after the fixed bands, so m_bodyBottom - m_bodyTop is the most a band can get on this
    // page.
    m_bodyTop = m_y;
    // Headers do not count as use: flow() must not ask for yet another page when a fresh one is no
    // roomier.
    m_bodyUsed = false;
}

void RenderPass::finishPage(bool last) {
    ReportBand* footer = m_report.band(BandType::PageFooter);
    if (footer && (!last || m_report.lastPageFooter())) {
        // Set from the bottom edge by its own height, wherever the body ended.
        m_y = m_report.pageSetup().bodyRect().bottom() - footer->height();
        placeBand(footer, Place::Fixed);
    }
    if (m_kind == PassKind::CountOnly)
        m_page->items.clear();
    m_itemsPerPage = m_page->items.size();
    m_ready.push_back(std::move(*m_page));
    m_page.reset();
}

// Tells whether the band itself was printed; rowStep() relies on this for its counts and totals.
// Child bands follow only a printed parent and do not change the answer.
bool RenderPass::placeBand(ReportBand* band, Place place) {
    if (!band || !band->isEnabled())
        return false;
    m_currentBand = band;
    bool print = true;
    if (band->beforePrint)
        band->beforePrint(*band, print);
    if (!print) {
        if (band->afterPrint)
            band->afterPrint(*band, false);
        return false;
    }
    // A forced break on an unused body would leave an empty page. It comes before the layout, so
    // the band shows the new page's number.
    if (place == Place::Flow && band->forceNewPage() && m_bodyUsed)
        startPage();
    // startPage() has placed other bands through this same method and so changed m_currentBand.
    m_currentBand = band;
    const bool counting = m_kind == PassKind::CountOnly;
    BandInstance inst = m_layout.layout(*band, *this, counting);
    // A band taller than a page is split between its text lines: the count
    // must see the same lines as the final pass.
    if (counting && place == Place::Flow && inst.height > m_bodyBottom - m_bodyTop + Epsilon)
        inst = m_layout.layout(*band, *this, false);
    if (place == Place::Flow) {
        flow(*band, std::move(inst));
    } else {
        // Fixed bands are not split or moved to another page. This also keeps startPage() from
        // calling itself through its own headers.
        const double top = m_y;
        m_y += inst.height;
        put(std::move(inst), top);
    }
    // Done before the child band, which therefore sees aggregates already reset.
    afterBandPrinted(*band);
    if (band->childBand())
        placeBand(band->childBand(), place);
    return true;
}

void RenderPass::flow(ReportBand& band, BandInstance inst) {
    for (;;) {
        // With a body from 20 to 120 and m_y at 100, a band 30 high does not fit the 20 left but
        // fits a fresh body of 100, so it moves whole. One 250 high is split: at most 20 here, the
        // rest on the pages after.
        const double available = m_bodyBottom - m_y;
        if (inst.height <= available + Epsilon) {
            const double top = m_y;
            m_y += inst.height;
            put(std::move(inst), top);
            m_bodyUsed = true;
            return;
        }
        // Whole on the next page when it fits there (showing that page's number).
        if (m_bodyUsed && inst.height <= m_bodyBottom - m_bodyTop + Epsilon) {
            startPage();
            // The new page number may change the text and its height, so the loop measures again.
            // m_bodyUsed is false now, so this branch is not taken twice running.
            if (inst.pageDependent) {
                m_currentBand = &band;
                inst = m_layout.layout(band, *this, m_kind == PassKind::CountOnly);
            }
            continue;
        }
        if (available <= Epsilon) {
            if (m_bodyUsed) {
                startPage();
                continue;
            }
            // The page headers leave no room at all: print it over the edge
            // rather than loop for ever.
            const double top = m_y;
            m_y += inst.height;
            put(std::move(inst), top);
            m_bodyUsed = true;
            return;
        }
        // What does not fit stays in inst and goes round the loop on the next page, until neither
        // height nor items are left.
        BandInstance first = BandLayouter::splitTop(inst, available);
        const double top = m_y;
        m_y += first.height;
        put(std::move(first), top);
        m_bodyUsed = true;
        if (inst.height <= Epsilon && inst.items.empty())
            return;
        startPage();
    }
}

void RenderPass::put(BandInstance&& inst, double y) {
    // The callers have moved m_y already, so a counting pass breaks its pages by height although
    // nothing is kept.
    if (m_kind == PassKind::CountOnly || !m_page)
        return;
    const double x = m_report.pageSetup().bodyRect().left();
    // Image items point by index into their band's own list. With 2 images already on the page,
    // the band's image 0 becomes 2; the size must be read before the append.
    const int imageBase = int(m_page->images.size());
    std::move(inst.images.begin(), inst.images.end(), std::back_inserter(m_page->images));
    for (PageItem& it : inst.items) {
        it.rect.translate(x, y);
        if (it.kind == PageItem::Image)
            it.image += imageBase;
        m_page->items.push_back(std::move(it));
    }
}

void RenderPass::afterBandPrinted(ReportBand& band) {
    // Clearing a total once it is shown lets the next group start afresh. The handler runs after
    // this and sees it cleared.
    for (const auto& e : band.elements())
        if (auto* x = dynamic_cast<ReportExpression*>(e.get()); x && x->resetAfterPrint())
            x->compiled().resetAggregates();
    if (band.afterPrint)
        band.afterPrint(band, true);
}

// --- what elements read -------------------------------------------------------

QString RenderPass::reportTitle() const {
    return m_report.title();
}

int RenderPass::detailCount() const {
    const int n = rowsExpected();
    return n < 0 ? 0 : n;
}

ReportDataSource* RenderPass::findSource(const QString& name) const {
    // Empty until the plans are built; the report is searched instead.
    if (m_sourcesByName.isEmpty())
        return m_report.findDataSource(name);
    return m_sourcesByName.value(name.toUpper(), nullptr);
}

QVariant RenderPass::sourceValue(const ReportDataSource& source, const QString& field) const {
    // Only the source whose groups are closing is read from the snapshot; others are read live.
    if (m_snapshotFrame && m_snapshotFrame->plan->source == &source) {
        const int i = m_snapshotFrame->plan->snapshotIndex(field);
        if (i >= 0)
            return m_snapshotFrame->snapshot[size_t(i)].first;
    }
    return source.value(field);
}

QString RenderPass::sourceText(const ReportDataSource& source, const QString& field) const {
    if (m_snapshotFrame && m_snapshotFrame->plan->source == &source) {
        const int i = m_snapshotFrame->plan->snapshotIndex(field);
        if (i >= 0 && m_snapshotFrame->plan->snapshotFields[size_t(i)].text)
            return m_snapshotFrame->snapshot[size_t(i)].second;
    }
    return source.displayText(field);
}

QVariant RenderPass::field(const QString& qualifier, const QString& name) const {
    // A qualified name does not fall back to another source: an unknown source or field is an
    // error.
    if (!qualifier.isEmpty()) {
        const ReportDataSource* src = findSource(qualifier);
        if (!src)
            throw EZQError(_("Aruande andmestikku ei leitud: ") + qualifier);
        if (!src->hasField(name))
            throw EZQError(_("Tundmatu väli: ") + qualifier + u'.' + name);
        return sourceValue(*src, name);
    }
    // Innermost level first: a sub-detail's own fields hide its master's.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
        const ReportDataSource* src = (*it)->plan->source;
        if (src && src->hasField(name))
            return sourceValue(*src, name);
    }
    for (const ReportDataSource* src : m_sourcesByName)
        if (src->hasField(name))
            return sourceValue(*src, name);
    throw EZQError(_("Tundmatu väli: ") + name);
}

// Names must match exactly, in upper case; nullopt means the name is no variable of the report.
std::optional<QVariant> RenderPass::variable(const QString& name) const {
    if (name == QLatin1String("PAGENUMBER"))
        return m_pageNo;
    if (name == QLatin1String("COLUMNNUMBER"))
        return m_report.columnNumber();
    if (name == QLatin1String("REPORTTITLE"))
        return m_report.title();
    if (name == QLatin1String("DETAILNO"))
        return m_detailNo;
    if (name == QLatin1String("PAGECOUNT")) {
        // The type depends on the pass: a number when the total is known, otherwise a
        // one-character text, so expressions cannot count on doing sums with it.
        if (m_knownTotal >= 0)
            return m_knownTotal;
        return QString(QChar(PageItem::TotalMarker));
    }
    return std::nullopt;
}

} // namespace zq::report
