/*
 * Keeps a report's bands, page setup and settings, and gives access to the settings by property
 * name. The report owns its bands in one ordered list and hands out plain pointers to them; links
 * between bands are such pointers too, so removeBand() clears them before a band is destroyed. The
 * order of the list matters to RenderPass, which nests groups and walks sub-details in that order.
 * Data sources are gathered from the bands and elements that use them, together with those added
 * by hand.
 */
#include "ui/report/report.h"

#include "ui/report/datasource.h"
#include "ui/report/elements.h"
#include "ui/report/props.h"

#include <algorithm>
#include <optional>

namespace zq::report {

using props::is;

Report::Report()
    : m_font(QStringLiteral("Arial"), 10) {}
Report::~Report() = default;

// setProperty() comes through here as well instead of writing m_font, so that nextFontStamp() is
// called for its changes too.
void Report::setFont(const QFont& f) {
    m_font = f;
    nextFontStamp();
}

// Needed for sources that no band or element points to, such as those given only by data set name;
// dataSources() finds the others itself. Null and repeated sources are ignored.
void Report::addDataSource(ReportDataSource* source) {
    if (source && std::find(m_extraSources.begin(), m_extraSources.end(), source) == m_extraSources.end())
        m_extraSources.push_back(source);
}

// A source that the report, a band or an element still points to stays in dataSources() even after
// this.
void Report::removeDataSource(ReportDataSource* source) {
    m_extraSources.erase(std::remove(m_extraSources.begin(), m_extraSources.end(), source),
                         m_extraSources.end());
}

// Gives each source once: the report's own first, then those met in the order of the bands, then
// the added ones. findDataSource() takes the first match, so this order decides between equal
// names.
std::vector<ReportDataSource*> Report::dataSources() const {
    std::vector<ReportDataSource*> out;
    auto add = [&out](ReportDataSource* s) {
        // A plain search rather than a set, as the order of first meeting must be kept.
        if (s && std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(s);
    };
    add(m_source);
    for (const auto& b : m_bands) {
        if (auto* sub = dynamic_cast<ReportSubDetail*>(b.get()))
            add(sub->dataSource());
        for (const auto& e : b->elements()) {
            if (auto* t = dynamic_cast<ReportDBText*>(e.get()))
                add(t->dataSource());
            else if (auto* i = dynamic_cast<ReportImage*>(e.get()))
                add(i->dataSource());
            else if (auto* r = dynamic_cast<ReportRichText*>(e.get()))
                add(r->dataSource());
        }
    }
    for (ReportDataSource* s : m_extraSources)
        add(s);
    return out;
}

// An empty name finds nothing, even if some source has no name. The list is gathered anew on each
// call, so RenderPass keeps its own map for a walk.
ReportDataSource* Report::findDataSource(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (ReportDataSource* s : dataSources())
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

ReportBand* Report::addBand(BandType type, const QString& name) {
    // A sub-detail needs its own class, since RenderPass finds sub-details by type of object and
    // not by BandType.
    if (type == BandType::SubDetail)
        return addSubDetail(name);
    if (type == BandType::Child)
        return nullptr; // a child band needs its parent: addChildBand
    m_bands.push_back(std::make_unique<ReportBand>(this, type));
    m_bands.back()->setName(name);
    return m_bands.back().get();
}

// With a null master the sub-detail is walked under each row of the report itself. The pointer
// returned stays the report's and is good until removeBand().
ReportSubDetail* Report::addSubDetail(const QString& name, ReportSubDetail* master) {
    auto band = std::make_unique<ReportSubDetail>(this);
    band->setName(name);
    band->setMaster(master);
    ReportSubDetail* raw = band.get();
    m_bands.push_back(std::move(band));
    return raw;
}

// Groups of one master nest in list order, so add the outermost first: country before city gives
// cities within countries.
ReportGroup* Report::addGroup(const QString& name, const QString& expression, ReportSubDetail* master) {
    auto band = std::make_unique<ReportGroup>(this);
    band->setName(name);
    band->setExpression(expression);
    band->setMaster(master);
    ReportGroup* raw = band.get();
    m_bands.push_back(std::move(band));
    return raw;
}

// The place in the list does not decide where it prints: RenderPass goes from a printed band to
// its childBand().
ReportChildBand* Report::addChildBand(ReportBand* parent, const QString& name) {
    auto band = std::make_unique<ReportChildBand>(this);
    band->setName(name);
    band->setParentBand(parent);
    ReportChildBand* raw = band.get();
    m_bands.push_back(std::move(band));
    return raw;
}

// The index counts places after the band has been taken out: moving A to 2 in A B C D leaves B C D
// and gives B C A D. Too large an index means the end, a negative one the front. Pointers to the
// band stay good.
void Report::moveBand(ReportBand* band, int index) {
    const auto it =
        std::find_if(m_bands.begin(), m_bands.end(), [band](const auto& b) { return b.get() == band; });
    if (it == m_bands.end())
        return;
    // Ownership is taken out first, or erase() would destroy the band.
    std::unique_ptr<ReportBand> held = std::move(*it);
    m_bands.erase(it);
    index = std::clamp(index, 0, int(m_bands.size()));
    m_bands.insert(m_bands.begin() + index, std::move(held));
}

// Not to be called while a RenderPass walks the report, as its plans hold plain pointers to the
// bands. Bands tied to the removed one stay in the report: a sub-detail or group that loses its
// master goes under the report's own rows.
void Report::removeBand(ReportBand* band) {
    for (const auto& b : m_bands) {
        if (auto* c = dynamic_cast<ReportChildBand*>(b.get()); c && c->parentBand() == band)
            c->setParentBand(nullptr);
        if (auto* s = dynamic_cast<ReportSubDetail*>(b.get())) {
            if (s->master() == band)
                s->setMaster(nullptr);
            if (s->headerBand() == band)
                s->setHeaderBand(nullptr);
            if (s->footerBand() == band)
                s->setFooterBand(nullptr);
        }
        if (auto* g = dynamic_cast<ReportGroup*>(b.get())) {
            if (g->footerBand() == band)
                g->setFooterBand(nullptr);
            if (g->master() == band)
                g->setMaster(nullptr);
        }
        // An expression left without a master is fed by the band its masterName() finds, or else
        // by the report's rows.
        for (const auto& e : b->elements())
            if (auto* x = dynamic_cast<ReportExpression*>(e.get()); x && x->master() == band)
                x->setMaster(nullptr);
    }
    // The removed band may be a child itself, so its own tie to a parent is undone while it still
    // exists.
    if (auto* c = dynamic_cast<ReportChildBand*>(band))
        c->setParentBand(nullptr);
    m_bands.erase(
        std::remove_if(m_bands.begin(), m_bands.end(), [band](const auto& b) { return b.get() == band; }),
        m_bands.end());
}

// Gives the first band of the type in list order. Groups are passed over, as they belong to a
// master and are reached through its plan.
ReportBand* Report::band(BandType type) const {
    for (const auto& b : m_bands)
        if (b->type() == type && !dynamic_cast<ReportGroup*>(b.get()))
            return b.get();
    return nullptr;
}

// An empty name would match an unnamed band, such as one from addLineBand(), so callers test for
// it first, as RenderPass does with masterName().
ReportBand* Report::bandByName(const QString& name) const {
    for (const auto& b : m_bands)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

// Disabled bands are asked too, so the answer can be true though no page count gets printed.
bool Report::usesPageCount() const {
    for (const auto& b : m_bands)
        for (const auto& e : b->elements())
            if (e->usesPageCount())
                return true;
    return false;
}

// --- properties ------------------------------------------------------------

namespace {
const std::pair<Unit, const char*> kUnitNames[] = {
    {Unit::Millimetre, "MM"}, {Unit::TenthMillimetre, "TenthMM"},
    {Unit::Pixel, "Pixels"},  {Unit::Inch, "Inches"},
    {Unit::Point, "Points"},
};
} // namespace

// An unknown name gives an invalid QVariant, not an error. Page width and height are given as the
// paper lies, which setPageProperty() expects back.
QVariant Report::property(const QString& n) const {
    const QMarginsF m = m_page.margins();
    if (is(n, "Title"))
        return m_title;
    if (is(n, "Copies"))
        return m_copies;
    if (is(n, "PrinterName"))
        return m_printerName;
    if (is(n, "PrintIfEmpty"))
        return m_printIfEmpty;
    if (is(n, "FirstPageHeader"))
        return m_firstPageHeader;
    if (is(n, "LastPageFooter"))
        return m_lastPageFooter;
    if (is(n, "PaperSize"))
        return PageSetup::paperName(m_page.paperSize());
    if (is(n, "PageWidth"))
        return m_page.pageSize().width();
    if (is(n, "PageHeight"))
        return m_page.pageSize().height();
    if (is(n, "Orientation"))
        return m_page.isLandscape() ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    if (is(n, "LeftMargin"))
        return m.left();
    if (is(n, "TopMargin"))
        return m.top();
    if (is(n, "RightMargin"))
        return m.right();
    if (is(n, "BottomMargin"))
        return m.bottom();
    if (is(n, "Zoom"))
        return m_preview.zoomPercent;
    if (is(n, "Units")) {
        for (const auto& [u, name] : kUnitNames)
            if (u == m_units)
                return QString::fromLatin1(name);
    }
    if (props::isFontProperty(n))
        return props::fontProperty(m_font, n);
    return {};
}

namespace {

// The paper properties; nullopt when the name is not one of them.
std::optional<bool> setPageProperty(PageSetup& page, const QString& n, const QVariant& v) {
    if (is(n, "PaperSize")) {
        PaperSize p;
        // False means the name is known but the value is no good; the page is then left as it was.
        if (!PageSetup::paperFromName(v.toString(), p))
            return false;
        page.setPaperSize(p);
        return true;
    }
    if (is(n, "PageWidth") || is(n, "PageHeight")) {
        auto d = props::toNumber(v);
        if (!d || *d <= 0)
            return false;
        // The custom size is handed over as for portrait, so a landscape size is turned first.
        // Landscape 297 x 210 becomes 210 x 297; PageWidth 300 then sets the height, giving 210 x
        // 300, which lies as 300 x 210.
        QSizeF s = page.pageSize();
        if (page.isLandscape())
            s.transpose();
        // Width and height are given as the paper lies.
        const bool widthOfPortrait = is(n, "PageWidth") != page.isLandscape();
        (widthOfPortrait ? s.rwidth() : s.rheight()) = *d;
        page.setCustomSize(s);
        return true;
    }
    if (is(n, "Orientation")) {
        const QString s = v.toString();
        if (!is(s, "Portrait") && !is(s, "Landscape"))
            return false;
        page.setOrientation(is(s, "Landscape") ? Orientation::Landscape : Orientation::Portrait);
        return true;
    }
    if (is(n, "LeftMargin") || is(n, "TopMargin") || is(n, "RightMargin") || is(n, "BottomMargin")) {
        auto d = props::toNumber(v);
        // Zero is a good margin, though not a good paper size above.
        if (!d || *d < 0)
            return false;
        // The four margins are set together, so the other three are read and passed back
        // unchanged.
        QMarginsF m = page.margins();
        if (is(n, "LeftMargin"))
            m.setLeft(*d);
        else if (is(n, "TopMargin"))
            m.setTop(*d);
        else if (is(n, "RightMargin"))
            m.setRight(*d);
        else
            m.setBottom(*d);
        page.setMargins(m);
        return true;
    }
    return std::nullopt;
}

} // namespace

bool Report::setProperty(const QString& n, const QVariant& v) {
    // The condition tests whether the name was a paper property, not whether it was set; a refused
    // value must return false here and not be tried as another property.
    if (auto page = setPageProperty(m_page, n, v))
        return *page;
    if (is(n, "Title") || is(n, "PrinterName")) {
        (is(n, "Title") ? m_title : m_printerName) = v.toString();
        return true;
    }
    if (is(n, "Copies") || is(n, "Zoom")) {
        bool ok = false;
        const int i = v.toInt(&ok);
        // Both need a whole number from 1 up; text that is no number, or 0, leaves the old value.
        if (!ok || i < 1)
            return false;
        (is(n, "Copies") ? m_copies : m_preview.zoomPercent) = i;
        return true;
    }
    if (is(n, "PrintIfEmpty") || is(n, "FirstPageHeader") || is(n, "LastPageFooter")) {
        auto b = props::toBool(v);
        if (!b)
            return false;
        (is(n, "PrintIfEmpty")      ? m_printIfEmpty
         : is(n, "FirstPageHeader") ? m_firstPageHeader
                                    : m_lastPageFooter) = *b;
        return true;
    }
    if (is(n, "Units")) {
        for (const auto& [u, name] : kUnitNames) {
            if (is(v.toString(), name)) {
                m_units = u;
                return true;
            }
        }
        return false;
    }
    if (props::isFontProperty(n)) {
        // Tried on a copy, so a value that is refused leaves the font alone and does not reach
        // nextFontStamp().
        QFont f = m_font;
        if (!props::applyFontProperty(f, n, v))
            return false;
        setFont(f);
        return true;
    }
    return false;
}

// Kept by hand beside property() and setProperty(): a new property must be added in all three to
// be listed, read and set.
QStringList Report::propertyNames() const {
    QStringList names = {
        QStringLiteral("Title"),        QStringLiteral("Copies"),          QStringLiteral("PrinterName"),
        QStringLiteral("PrintIfEmpty"), QStringLiteral("FirstPageHeader"), QStringLiteral("LastPageFooter"),
        QStringLiteral("PaperSize"),    QStringLiteral("PageWidth"),       QStringLiteral("PageHeight"),
        QStringLiteral("Orientation"),  QStringLiteral("LeftMargin"),      QStringLiteral("TopMargin"),
        QStringLiteral("RightMargin"),  QStringLiteral("BottomMargin"),    QStringLiteral("Units"),
        QStringLiteral("Zoom")};
    return names << props::fontPropertyNames();
}

// Like the two helpers below, gives back the same element so that calls can be nested around its
// creation.
ReportElement* wrapAndGrow(ReportElement* e) {
    e->setWordWrap(true);
    e->setAutoStretch(true);
    return e;
}

ReportElement* bold(ReportElement* e, int pointSize) {
    // Starts from the element's present font, so the family and other traits stay.
    QFont f = e->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    e->setFont(f);
    return e;
}

ReportElement* alignRight(ReportElement* e) {
    // This replaces the whole alignment, so the vertical part must be named as well.
    e->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return e;
}

// Prints straight below the given band and only when that one prints. For several lines pass each
// returned band as the next one's above, since a band has a single childBand().
ReportBand* addLineBand(Report& report, ReportBand* above, double height) {
    ReportBand* line = report.addChildBand(above);
    line->setHeight(height);
    return line;
}

} // namespace zq::report
