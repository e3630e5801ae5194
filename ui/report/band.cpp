/*
 * Implements the bands of a report, which own their elements and take width and font from the
 * report where they have none of their own. Most of their settings are reached by name through
 * tables of getters and setters, with frame and font names handled after the table. Sub-details,
 * groups and child bands add names of their own, among them links to other bands, which are looked
 * up by name in the report. The link between a child band and its parent is kept on both sides and
 * has to be changed through setParentBand.
 */
#include "ui/report/band.h"

#include "ui/report/datasource.h"
#include "ui/report/props.h"
#include "ui/report/report.h"

#include <algorithm>

namespace zq::report {

using props::is;

// The report may be null: width(), font() and the lookup of bands by name each have an answer for
// that case.
ReportBand::ReportBand(Report* report, BandType type)
    : m_report(report)
    , m_type(type) {}
ReportBand::~ReportBand() = default;

namespace {
// Serves both directions, type to name and name to type. The names are also the values of the
// BandType property.
const std::pair<BandType, const char*> kBandNames[] = {
    {BandType::Title, "Title"},
    {BandType::PageHeader, "PageHeader"},
    {BandType::ColumnHeader, "ColumnHeader"},
    {BandType::Detail, "Detail"},
    {BandType::SubDetail, "SubDetail"},
    {BandType::GroupHeader, "GroupHeader"},
    {BandType::GroupFooter, "GroupFooter"},
    {BandType::Summary, "Summary"},
    {BandType::PageFooter, "PageFooter"},
    {BandType::Child, "Child"},
};
} // namespace

QString ReportBand::typeName(BandType type) {
    return props::nameOf(kBandNames, type);
}

std::optional<BandType> ReportBand::typeFromName(const QString& name) {
    return props::valueOf(kBandNames, name);
}

double ReportBand::width() const {
    return m_report ? m_report->bodyWidth() : 190.0;
}

// Looks for the band's own font first, then the report's, and falls back to Arial 10 for a band
// without a report. The result does not show which of them it was.
QFont ReportBand::font() const {
    if (m_font)
        return *m_font;
    return m_report ? m_report->font() : QFont(QStringLiteral("Arial"), 10);
}

void ReportBand::setFont(const QFont& font) {
    m_font = font;
    // Elements without a font of their own follow the band, so a new font here changes theirs as
    // well and the stamp has to move on.
    nextFontStamp();
}

// Takes ownership; the element must not be null. The returned pointer stays good while the list
// grows, because only the owning pointers move and not the elements, but it ends with
// removeElement or with the band.
ReportElement* ReportBand::addElement(std::unique_ptr<ReportElement> element) {
    element->m_band = this;
    m_elements.push_back(std::move(element));
    nextFontStamp(); // the element now inherits this band's font
    return m_elements.back().get();
}

// Also destroys the element, so pointers to it must not be used afterwards. A pointer that is not
// in this band changes nothing.
void ReportBand::removeElement(ReportElement* element) {
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [element](const auto& e) { return e.get() == element; }),
                     m_elements.end());
}

// Case does not matter, and of several elements with the same name the first one added is found.
ReportElement* ReportBand::element(const QString& name) const {
    for (const auto& e : m_elements)
        if (e->name().compare(name, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

ReportLabel* ReportBand::addLabel(const QString& caption, const QRectF& rect) {
    auto* e = add<ReportLabel>(caption);
    e->setGeometry(rect);
    return e;
}

ReportDBText* ReportBand::addDBText(ReportDataSource* source, const QString& field, const QRectF& rect) {
    auto* e = add<ReportDBText>(source, field);
    e->setGeometry(rect);
    return e;
}

ReportSysData* ReportBand::addSysData(SysDataKind kind, const QRectF& rect, const QString& text) {
    auto* e = add<ReportSysData>(kind, text);
    e->setGeometry(rect);
    return e;
}

ReportExpression* ReportBand::addExpression(const QString& expression, const QRectF& rect,
                                            const QString& mask) {
    auto* e = add<ReportExpression>(expression);
    e->setGeometry(rect);
    e->setMask(mask);
    return e;
}

ReportShape* ReportBand::addShape(ShapeKind kind, const QRectF& rect) {
    auto* e = add<ReportShape>(kind);
    e->setGeometry(rect);
    return e;
}

namespace {

using props::NumberRange;

// One row per property with its name, getter and setter. A null setter, as for BandType, makes the
// property read-only. A setter returns false when the value does not suit, and the stream reader
// treats that as damage.
const props::Property<ReportBand> kBandProperties[] = {
    {"Name", [](const ReportBand& b) { return QVariant(b.name()); },
     [](ReportBand& b, const QVariant& v) {
         b.setName(v.toString());
         return true;
     }},
    {"BandType", [](const ReportBand& b) { return QVariant(ReportBand::typeName(b.type())); }, nullptr},
    {"Height", [](const ReportBand& b) { return QVariant(b.height()); },
     [](ReportBand& b, const QVariant& v) {
         return props::withNumber(v, NumberRange::NotNegative, [&](double d) { b.setHeight(d); });
     }},
    {"Enabled", [](const ReportBand& b) { return QVariant(b.isEnabled()); },
     [](ReportBand& b, const QVariant& v) { return props::withBool(v, [&](bool on) { b.setEnabled(on); }); }},
    {"ForceNewPage", [](const ReportBand& b) { return QVariant(b.forceNewPage()); },
     [](ReportBand& b, const QVariant& v) {
         return props::withBool(v, [&](bool on) { b.setForceNewPage(on); });
     }},
    {"Tag", [](const ReportBand& b) { return QVariant(b.tag()); },
     [](ReportBand& b, const QVariant& v) {
         // Takes any value: toInt() gives 0 for what is not a number.
         b.setTag(v.toInt());
         return true;
     }},
    {"Color", [](const ReportBand& b) { return QVariant(b.color()); },
     [](ReportBand& b, const QVariant& v) {
         return props::withColor(v, [&](const QColor& c) { b.setColor(c); });
     }},
    {"Transparent", [](const ReportBand& b) { return QVariant(b.isTransparent()); },
     [](ReportBand& b, const QVariant& v) {
         return props::withBool(v, [&](bool on) { b.setTransparent(on); });
     }},
};

} // namespace

// An unknown name gives an invalid QVariant. Font names are answered from the font in effect, so
// an inherited font can be read here too.
QVariant ReportBand::property(const QString& n) const {
    if (const auto* p = props::findProperty(kBandProperties, n))
        return p->get(*this);
    if (props::isFrameProperty(n))
        return props::frameProperty(m_frame, n);
    if (props::isFontProperty(n))
        return props::fontProperty(font(), n);
    return {};
}

bool ReportBand::setProperty(const QString& n, const QVariant& v) {
    // The result is empty when the table does not know the name, and only then do frame and font
    // get their turn. A refusal by the table is final.
    if (const auto done = props::setByTable(kBandProperties, *this, n, v))
        return *done;
    if (props::isFrameProperty(n))
        return props::applyFrameProperty(m_frame, n, v);
    if (props::isFontProperty(n)) {
        // Starts from the font in effect so that changing one trait keeps the others. With Arial
        // 10 inherited, setting the size to 12 gives the band its own Arial 12, and later changes
        // of the report's font no longer reach it. For this reason the form stream does not store
        // fonts as properties.
        QFont f = font();
        if (!props::applyFontProperty(f, n, v))
            return false;
        setFont(f);
        return true;
    }
    return false;
}

// The form stream stores the names listed here, except those it skips, so each of them must be
// understood by both property() and setProperty().
QStringList ReportBand::propertyNames() const {
    return props::listedNames(kBandProperties) << props::framePropertyNames() << props::fontPropertyNames();
}

// --- sub-detail ------------------------------------------------------------

namespace {
// No band gives an empty text, which findBand takes as no band again, so a cleared link survives
// being read and set back.
QString bandName(const ReportBand* b) {
    return b ? b->name() : QString();
}

// A band of the report by name; false when a non-empty name names none.
template <typename T> bool findBand(Report* report, const QVariant& v, T*& out) {
    const QString name = v.toString();
    if (name.isEmpty()) {
        out = nullptr;
        return true;
    }
    // The cast makes the class part of the search: the name of a plain band given for a
    // sub-detail's Master counts as not found.
    out = report ? dynamic_cast<T*>(report->bandByName(name)) : nullptr;
    return out != nullptr;
}
// A band setter by name: the band found (null for an empty name, and for
// a name that names none, which does not suit).
template <typename T, typename Owner, void (Owner::*Set)(T*)> bool setBandOf(Owner& o, const QVariant& v) {
    T* band = nullptr;
    const bool found = findBand(o.report(), v, band);
    (o.*Set)(band);
    return found;
}

// The getter is a template argument, so each instance is an ordinary function that fits into a
// table row without a lambda.
template <typename Owner, auto Get> QVariant bandNameOf(const Owner& o) {
    return QVariant(bandName((o.*Get)()));
}

const props::Property<ReportSubDetail> kSubDetailProperties[] = {
    {"DataSet",
     [](const ReportSubDetail& b) {
         // The name of a connected data source goes before the remembered one, which answers only
         // while no source is set.
         return QVariant(b.dataSource() ? b.dataSource()->name() : b.dataSetName());
     },
     [](ReportSubDetail& b, const QVariant& v) {
         // The old source is let go together with the name. Otherwise the getter would go on
         // answering with the name of that source.
         b.setDataSetName(v.toString());
         b.setDataSource(nullptr);
         return true;
     }},
    {"Master", bandNameOf<ReportSubDetail, &ReportSubDetail::master>,
     setBandOf<ReportSubDetail, ReportSubDetail, &ReportSubDetail::setMaster>},
    {"HeaderBand", bandNameOf<ReportSubDetail, &ReportSubDetail::headerBand>,
     setBandOf<ReportBand, ReportSubDetail, &ReportSubDetail::setHeaderBand>},
    {"FooterBand", bandNameOf<ReportSubDetail, &ReportSubDetail::footerBand>,
     setBandOf<ReportBand, ReportSubDetail, &ReportSubDetail::setFooterBand>},
    {"PrintIfEmpty", [](const ReportSubDetail& b) { return QVariant(b.printIfEmpty()); },
     [](ReportSubDetail& b, const QVariant& v) {
         return props::withBool(v, [&](bool on) { b.setPrintIfEmpty(on); });
     }},
};

// The footer may be any band of the report, but the master has to be a sub-detail; the template
// arguments of setBandOf enforce this.
const props::Property<ReportGroup> kGroupProperties[] = {
    {"Expression", [](const ReportGroup& g) { return QVariant(g.expression()); },
     [](ReportGroup& g, const QVariant& v) {
         g.setExpression(v.toString());
         return true;
     }},
    {"FooterBand", bandNameOf<ReportGroup, &ReportGroup::footerBand>,
     setBandOf<ReportBand, ReportGroup, &ReportGroup::setFooterBand>},
    {"Master", bandNameOf<ReportGroup, &ReportGroup::master>,
     setBandOf<ReportSubDetail, ReportGroup, &ReportGroup::setMaster>},
};

} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportSubDetail, ReportBand, kSubDetailProperties)

// --- group -----------------------------------------------------------------

ZQ_REPORT_OWN_PROPERTIES(ReportGroup, ReportBand, kGroupProperties)

// --- child -----------------------------------------------------------------

void ReportChildBand::setParentBand(ReportBand* parent) {
    // The old parent is cleared only if it still points to this band, as another child may have
    // taken the place since. A parent has room for one child, so the last one set counts. Null
    // just detaches the band, and setting the same parent again restores the link.
    if (m_parent && m_parent->m_child == this)
        m_parent->m_child = nullptr;
    m_parent = parent;
    if (parent)
        parent->m_child = this;
}

QVariant ReportChildBand::property(const QString& n) const {
    // Has to come before the base class, which does not know this name and would answer with an
    // empty value.
    if (is(n, "ParentBand"))
        return bandName(m_parent);
    return ReportBand::property(n);
}

bool ReportChildBand::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "ParentBand")) {
        ReportBand* parent = nullptr;
        // A name that cannot be found leaves the present parent in place. An empty name is found
        // as null and detaches the band.
        if (!findBand(report(), v, parent))
            return false;
        setParentBand(parent);
        return true;
    }
    return ReportBand::setProperty(n, v);
}

QStringList ReportChildBand::propertyNames() const {
    // Added after the base names, so the name shows up in listings. The form stream leaves it out
    // again and stores the parent by index.
    return ReportBand::propertyNames() << QStringLiteral("ParentBand");
}

} // namespace zq::report
