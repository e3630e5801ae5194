#include "ui/report/band.h"

#include "ui/report/datasource.h"
#include "ui/report/props.h"
#include "ui/report/report.h"

#include <algorithm>

namespace zq::report {

using props::is;

ReportBand::ReportBand(Report* report, BandType type)
    : m_report(report)
    , m_type(type) {}
ReportBand::~ReportBand() = default;

namespace {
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

QString ReportBand::typeName(BandType type) { return props::nameOf(kBandNames, type); }

std::optional<BandType> ReportBand::typeFromName(const QString& name) { return props::valueOf(kBandNames, name); }

double ReportBand::width() const {
    return m_report ? m_report->bodyWidth() : 190.0;
}

QFont ReportBand::font() const {
    if (m_font)
        return *m_font;
    return m_report ? m_report->font() : QFont(QStringLiteral("Arial"), 10);
}

void ReportBand::setFont(const QFont& font) {
    m_font = font;
    nextFontStamp();
}

ReportElement* ReportBand::addElement(std::unique_ptr<ReportElement> element) {
    element->m_band = this;
    m_elements.push_back(std::move(element));
    nextFontStamp(); // the element now inherits this band's font
    return m_elements.back().get();
}

void ReportBand::removeElement(ReportElement* element) {
    m_elements.erase(std::remove_if(m_elements.begin(), m_elements.end(),
                                    [element](const auto& e) { return e.get() == element; }),
                     m_elements.end());
}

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

QVariant ReportBand::property(const QString& n) const {
    if (is(n, "Name"))
        return m_name;
    if (is(n, "Height"))
        return m_height;
    if (is(n, "Enabled"))
        return m_enabled;
    if (is(n, "ForceNewPage"))
        return m_forceNewPage;
    if (is(n, "Tag"))
        return m_tag;
    if (is(n, "Color"))
        return m_color;
    if (is(n, "Transparent"))
        return m_transparent;
    if (is(n, "BandType"))
        return typeName(m_type);
    if (props::isFrameProperty(n))
        return props::frameProperty(m_frame, n);
    if (props::isFontProperty(n))
        return props::fontProperty(font(), n);
    return {};
}

bool ReportBand::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Name")) {
        m_name = v.toString();
        return true;
    }
    if (is(n, "Height")) {
        auto d = props::toNumber(v);
        if (!d || *d < 0)
            return false;
        m_height = *d;
        return true;
    }
    if (is(n, "Tag")) {
        m_tag = v.toInt();
        return true;
    }
    if (is(n, "Color")) {
        auto c = props::toColor(v);
        if (!c)
            return false;
        m_color = *c;
        return true;
    }
    if (props::isFrameProperty(n))
        return props::applyFrameProperty(m_frame, n, v);
    if (props::isFontProperty(n)) {
        QFont f = font();
        if (!props::applyFontProperty(f, n, v))
            return false;
        setFont(f);
        return true;
    }
    auto b = props::toBool(v);
    if (!b)
        return false;
    if (is(n, "Enabled"))
        m_enabled = *b;
    else if (is(n, "ForceNewPage"))
        m_forceNewPage = *b;
    else if (is(n, "Transparent"))
        m_transparent = *b;
    else
        return false;
    return true;
}

QStringList ReportBand::propertyNames() const {
    QStringList names = {QStringLiteral("Name"),    QStringLiteral("BandType"),     QStringLiteral("Height"),
                         QStringLiteral("Enabled"), QStringLiteral("ForceNewPage"), QStringLiteral("Tag"),
                         QStringLiteral("Color"),   QStringLiteral("Transparent")};
    return names << props::framePropertyNames() << props::fontPropertyNames();
}

// --- sub-detail ------------------------------------------------------------

namespace {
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
    out = report ? dynamic_cast<T*>(report->bandByName(name)) : nullptr;
    return out != nullptr;
}
} // namespace

QVariant ReportSubDetail::property(const QString& n) const {
    if (is(n, "DataSet"))
        return m_source ? m_source->name() : m_sourceName;
    if (is(n, "Master"))
        return bandName(m_master);
    if (is(n, "HeaderBand"))
        return bandName(m_header);
    if (is(n, "FooterBand"))
        return bandName(m_footer);
    if (is(n, "PrintIfEmpty"))
        return m_printIfEmpty;
    return ReportBand::property(n);
}

bool ReportSubDetail::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "DataSet")) {
        m_sourceName = v.toString();
        m_source = nullptr;
        return true;
    }
    if (is(n, "Master"))
        return findBand(report(), v, m_master);
    if (is(n, "HeaderBand"))
        return findBand(report(), v, m_header);
    if (is(n, "FooterBand"))
        return findBand(report(), v, m_footer);
    if (is(n, "PrintIfEmpty")) {
        auto b = props::toBool(v);
        if (!b)
            return false;
        m_printIfEmpty = *b;
        return true;
    }
    return ReportBand::setProperty(n, v);
}

QStringList ReportSubDetail::propertyNames() const {
    return ReportBand::propertyNames()
           << QStringLiteral("DataSet") << QStringLiteral("Master") << QStringLiteral("HeaderBand")
           << QStringLiteral("FooterBand") << QStringLiteral("PrintIfEmpty");
}

// --- group -----------------------------------------------------------------

QVariant ReportGroup::property(const QString& n) const {
    if (is(n, "Expression"))
        return m_expr.text();
    if (is(n, "FooterBand"))
        return bandName(m_footer);
    if (is(n, "Master"))
        return bandName(m_master);
    return ReportBand::property(n);
}

bool ReportGroup::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Expression")) {
        setExpression(v.toString());
        return true;
    }
    if (is(n, "FooterBand"))
        return findBand(report(), v, m_footer);
    if (is(n, "Master"))
        return findBand(report(), v, m_master);
    return ReportBand::setProperty(n, v);
}

QStringList ReportGroup::propertyNames() const {
    return ReportBand::propertyNames()
           << QStringLiteral("Expression") << QStringLiteral("FooterBand") << QStringLiteral("Master");
}

// --- child -----------------------------------------------------------------

void ReportChildBand::setParentBand(ReportBand* parent) {
    if (m_parent && m_parent->m_child == this)
        m_parent->m_child = nullptr;
    m_parent = parent;
    if (parent)
        parent->m_child = this;
}

QVariant ReportChildBand::property(const QString& n) const {
    if (is(n, "ParentBand"))
        return bandName(m_parent);
    return ReportBand::property(n);
}

bool ReportChildBand::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "ParentBand")) {
        ReportBand* parent = nullptr;
        if (!findBand(report(), v, parent))
            return false;
        setParentBand(parent);
        return true;
    }
    return ReportBand::setProperty(n, v);
}

QStringList ReportChildBand::propertyNames() const {
    return ReportBand::propertyNames() << QStringLiteral("ParentBand");
}

} // namespace zq::report
