#include "ui/report/elements.h"

#include "core/util/format_settings.h"
#include "ui/report/band.h"
#include "ui/report/datasource.h"
#include "ui/report/page.h"
#include "ui/report/props.h"

#include <QAtomicInteger>

namespace zq::report {

using props::is;

namespace {
QAtomicInteger<quint64> g_fontStamp{1};
} // namespace

quint64 nextFontStamp() {
    return g_fontStamp.fetchAndAddOrdered(1) + 1;
}
quint64 currentFontStamp() {
    return g_fontStamp.loadAcquire();
}

ReportElement::ReportElement(ElementType type)
    : m_type(type) {}
ReportElement::~ReportElement() = default;

std::unique_ptr<ReportElement> ReportElement::create(ElementType type) {
    switch (type) {
    case ElementType::Label:
        return std::make_unique<ReportLabel>();
    case ElementType::DBText:
        return std::make_unique<ReportDBText>();
    case ElementType::SysData:
        return std::make_unique<ReportSysData>();
    case ElementType::Expression:
        return std::make_unique<ReportExpression>();
    case ElementType::Shape:
        return std::make_unique<ReportShape>();
    case ElementType::Image:
        return std::make_unique<ReportImage>();
    case ElementType::RichText:
        return std::make_unique<ReportRichText>();
    }
    return nullptr;
}

namespace {
const std::pair<ElementType, const char*> kTypeNames[] = {
    {ElementType::Label, "Label"},       {ElementType::DBText, "DBText"},
    {ElementType::SysData, "SysData"},   {ElementType::Expression, "Expression"},
    {ElementType::Shape, "Shape"},       {ElementType::Image, "Image"},
    {ElementType::RichText, "RichText"},
};
} // namespace

QString ReportElement::typeName(ElementType type) {
    return props::nameOf(kTypeNames, type);
}

std::optional<ElementType> ReportElement::typeFromName(const QString& name) {
    return props::valueOf(kTypeNames, name);
}

QFont ReportElement::font() const {
    if (m_font)
        return *m_font;
    if (m_band)
        return m_band->font();
    return QFont(QStringLiteral("Arial"), 10);
}

void ReportElement::setFont(const QFont& font) {
    m_font = font;
    nextFontStamp();
}

void ReportElement::resetFont() {
    m_font.reset();
    nextFontStamp();
}

int ReportElement::fontIndex(FontTable& fonts) const {
    const quint64 stamp = currentFontStamp();
    if (m_fontTable != fonts.id() || m_fontStamp != stamp || m_fontIndex < 0) {
        m_fontIndex = fonts.add(font());
        m_fontTable = fonts.id();
        m_fontStamp = stamp;
    }
    return m_fontIndex;
}

QString ReportElement::printText(const RenderContext&) const {
    return {};
}

QVariant ReportElement::property(const QString& n) const {
    if (is(n, "Name"))
        return m_name;
    if (is(n, "Left"))
        return left();
    if (is(n, "Top"))
        return top();
    if (is(n, "Width"))
        return width();
    if (is(n, "Height"))
        return height();
    if (props::isFontProperty(n))
        return props::fontProperty(font(), n);
    if (is(n, "FontColor"))
        return m_fontColor;
    if (is(n, "Color"))
        return m_color;
    if (is(n, "Transparent"))
        return m_transparent;
    if (is(n, "Alignment"))
        return int(m_alignment);
    if (is(n, "WordWrap"))
        return m_wordWrap;
    if (is(n, "AutoSize"))
        return m_autoSize;
    if (is(n, "AutoStretch"))
        return m_autoStretch;
    if (is(n, "Visible"))
        return m_visible;
    if (is(n, "Tag"))
        return m_tag;
    if (props::isFrameProperty(n))
        return props::frameProperty(m_frame, n);
    return {};
}

namespace {
// "Left", "Top", "Width", "Height"; nullopt for other names.
std::optional<bool> setGeometryProperty(QRectF& g, const QString& n, const QVariant& v) {
    if (!is(n, "Left") && !is(n, "Top") && !is(n, "Width") && !is(n, "Height"))
        return std::nullopt;
    auto d = props::toNumber(v);
    if (!d)
        return false;
    if (is(n, "Left"))
        g.moveLeft(*d);
    else if (is(n, "Top"))
        g.moveTop(*d);
    else if (is(n, "Width"))
        g.setWidth(*d);
    else
        g.setHeight(*d);
    return true;
}
} // namespace

bool ReportElement::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Name")) {
        m_name = v.toString();
        return true;
    }
    if (auto geo = setGeometryProperty(m_geometry, n, v))
        return *geo;
    if (props::isFontProperty(n)) {
        QFont f = font();
        if (!props::applyFontProperty(f, n, v))
            return false;
        setFont(f);
        return true;
    }
    if (is(n, "FontColor") || is(n, "Color")) {
        auto c = props::toColor(v);
        if (!c)
            return false;
        (is(n, "Color") ? m_color : m_fontColor) = *c;
        return true;
    }
    if (is(n, "Alignment")) {
        auto a = props::toAlignment(v);
        if (!a)
            return false;
        m_alignment = *a;
        return true;
    }
    if (is(n, "Tag")) {
        m_tag = v.toInt();
        return true;
    }
    if (props::isFrameProperty(n))
        return props::applyFrameProperty(m_frame, n, v);
    auto b = props::toBool(v);
    if (!b)
        return false;
    if (is(n, "Transparent"))
        m_transparent = *b;
    else if (is(n, "WordWrap"))
        m_wordWrap = *b;
    else if (is(n, "AutoSize"))
        m_autoSize = *b;
    else if (is(n, "AutoStretch"))
        m_autoStretch = *b;
    else if (is(n, "Visible"))
        m_visible = *b;
    else
        return false;
    return true;
}

QStringList ReportElement::propertyNames() const {
    QStringList names = {QStringLiteral("Name"), QStringLiteral("Left"), QStringLiteral("Top"),
                         QStringLiteral("Width"), QStringLiteral("Height")};
    names << props::fontPropertyNames();
    names << QStringLiteral("FontColor") << QStringLiteral("Color") << QStringLiteral("Transparent")
          << QStringLiteral("Alignment") << QStringLiteral("WordWrap") << QStringLiteral("AutoSize")
          << QStringLiteral("AutoStretch") << QStringLiteral("Visible") << QStringLiteral("Tag");
    names << props::framePropertyNames();
    return names;
}

// --- label -----------------------------------------------------------------

QVariant ReportLabel::property(const QString& n) const {
    if (is(n, "Caption"))
        return m_caption;
    return ReportElement::property(n);
}

bool ReportLabel::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Caption")) {
        m_caption = v.toString();
        return true;
    }
    return ReportElement::setProperty(n, v);
}

QStringList ReportLabel::propertyNames() const {
    return ReportElement::propertyNames() << QStringLiteral("Caption");
}

// --- data text -------------------------------------------------------------

ReportDataSource* ReportDBText::resolveSource(const RenderContext& context) const {
    if (m_source)
        return m_source;
    return m_sourceName.isEmpty() ? nullptr : context.findSource(m_sourceName);
}

QString ReportDBText::printText(const RenderContext& context) const {
    const ReportDataSource* src = resolveSource(context);
    if (!src || m_field.isEmpty())
        return {};
    if (m_format.isEmpty())
        return context.sourceText(*src, m_field);
    return formatValue(context.sourceValue(*src, m_field), m_format);
}

QVariant ReportDBText::property(const QString& n) const {
    if (is(n, "DataSet"))
        return m_source ? m_source->name() : m_sourceName;
    if (is(n, "DataField"))
        return m_field;
    if (is(n, "DisplayFormat") || is(n, "Mask"))
        return m_format;
    return ReportElement::property(n);
}

bool ReportDBText::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "DataSet")) {
        m_sourceName = v.toString();
        m_source = nullptr;
        return true;
    }
    if (is(n, "DataField")) {
        m_field = v.toString();
        return true;
    }
    if (is(n, "DisplayFormat") || is(n, "Mask")) {
        m_format = v.toString();
        return true;
    }
    return ReportElement::setProperty(n, v);
}

QStringList ReportDBText::propertyNames() const {
    return ReportElement::propertyNames()
           << QStringLiteral("DataSet") << QStringLiteral("DataField") << QStringLiteral("DisplayFormat");
}

// --- system data -----------------------------------------------------------

namespace {
const std::pair<SysDataKind, const char*> kSysNames[] = {
    {SysDataKind::Date, "Date"},
    {SysDataKind::Time, "Time"},
    {SysDataKind::DateTime, "DateTime"},
    {SysDataKind::PageNumber, "PageNumber"},
    {SysDataKind::PageCount, "PageCount"},
    {SysDataKind::PageNumberOfCount, "PageNumberOfCount"},
    {SysDataKind::ReportTitle, "ReportTitle"},
    {SysDataKind::DetailNo, "DetailNo"},
    {SysDataKind::DetailCount, "DetailCount"},
};

QString totalText(const RenderContext& ctx) {
    const int total = ctx.totalPages();
    return total < 0 ? QString(QChar(PageItem::TotalMarker)) : QString::number(total);
}
} // namespace

QString ReportSysData::kindName(SysDataKind kind) {
    return props::nameOf(kSysNames, kind);
}

std::optional<SysDataKind> ReportSysData::kindFromName(const QString& name) {
    return props::valueOf(kSysNames, name);
}

QString ReportSysData::printText(const RenderContext& ctx) const {
    const FormatSettings& fs = GetFormatSettings();
    QString datum;
    switch (m_kind) {
    case SysDataKind::Date:
        datum = ctx.printTime().date().toString(fs.shortDateFormat);
        break;
    case SysDataKind::Time:
        datum = ctx.printTime().time().toString(QStringLiteral("hh:mm:ss"));
        break;
    case SysDataKind::DateTime:
        datum = ctx.printTime().toString(fs.shortDateFormat + QStringLiteral(" hh:mm:ss"));
        break;
    case SysDataKind::PageNumber:
        datum = QString::number(ctx.pageNumber());
        break;
    case SysDataKind::PageCount:
        datum = totalText(ctx);
        break;
    case SysDataKind::PageNumberOfCount:
        datum = QString::number(ctx.pageNumber()) + m_ofText + totalText(ctx);
        break;
    case SysDataKind::ReportTitle:
        datum = ctx.reportTitle();
        break;
    case SysDataKind::DetailNo:
        datum = QString::number(ctx.detailNumber());
        break;
    case SysDataKind::DetailCount:
        datum = QString::number(ctx.detailCount());
        break;
    }
    return m_text + datum;
}

QVariant ReportSysData::property(const QString& n) const {
    if (is(n, "Data"))
        return kindName(m_kind);
    if (is(n, "Text"))
        return m_text;
    if (is(n, "OfText"))
        return m_ofText;
    return ReportElement::property(n);
}

bool ReportSysData::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Data")) {
        auto k = kindFromName(v.toString());
        if (!k)
            return false;
        m_kind = *k;
        return true;
    }
    if (is(n, "Text")) {
        m_text = v.toString();
        return true;
    }
    if (is(n, "OfText")) {
        m_ofText = v.toString();
        return true;
    }
    return ReportElement::setProperty(n, v);
}

QStringList ReportSysData::propertyNames() const {
    return ReportElement::propertyNames()
           << QStringLiteral("Data") << QStringLiteral("Text") << QStringLiteral("OfText");
}

// --- expression ------------------------------------------------------------

QString ReportExpression::printText(const RenderContext& context) const {
    return formatValue(m_expr.evaluate(context), m_mask);
}

QVariant ReportExpression::property(const QString& n) const {
    if (is(n, "Expression"))
        return m_expr.text();
    if (is(n, "Mask"))
        return m_mask;
    if (is(n, "ResetAfterPrint"))
        return m_resetAfterPrint;
    if (is(n, "Master"))
        return m_master ? m_master->name() : m_masterName;
    return ReportElement::property(n);
}

bool ReportExpression::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Expression")) {
        setExpression(v.toString());
        return true;
    }
    if (is(n, "Mask")) {
        m_mask = v.toString();
        return true;
    }
    if (is(n, "ResetAfterPrint")) {
        auto b = props::toBool(v);
        if (!b)
            return false;
        m_resetAfterPrint = *b;
        return true;
    }
    if (is(n, "Master")) {
        m_masterName = v.toString();
        m_master = nullptr;
        return true;
    }
    return ReportElement::setProperty(n, v);
}

QStringList ReportExpression::propertyNames() const {
    return ReportElement::propertyNames() << QStringLiteral("Expression") << QStringLiteral("Mask")
                                          << QStringLiteral("ResetAfterPrint") << QStringLiteral("Master");
}

// --- shape -----------------------------------------------------------------

namespace {
const std::pair<ShapeKind, const char*> kShapeNames[] = {
    {ShapeKind::Rectangle, "Rectangle"},
    {ShapeKind::Ellipse, "Circle"},
    {ShapeKind::HorizontalLine, "HorLine"},
    {ShapeKind::VerticalLine, "VertLine"},
};
} // namespace

QVariant ReportShape::property(const QString& n) const {
    if (is(n, "Shape")) {
        for (const auto& [k, name] : kShapeNames)
            if (k == m_shape)
                return QString::fromLatin1(name);
    }
    if (is(n, "PenWidth"))
        return m_penWidth;
    if (is(n, "PenColor"))
        return m_penColor;
    if (is(n, "BrushColor"))
        return m_brush;
    return ReportElement::property(n);
}

bool ReportShape::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Shape")) {
        for (const auto& [k, name] : kShapeNames) {
            if (is(v.toString(), name) || (k == ShapeKind::Ellipse && is(v.toString(), "Ellipse"))) {
                m_shape = k;
                return true;
            }
        }
        return false;
    }
    if (is(n, "PenWidth")) {
        auto d = props::toNumber(v);
        if (!d || *d < 0)
            return false;
        m_penWidth = *d;
        return true;
    }
    if (is(n, "PenColor") || is(n, "BrushColor")) {
        auto c = props::toColor(v);
        if (!c)
            return false;
        (is(n, "PenColor") ? m_penColor : m_brush) = *c;
        return true;
    }
    return ReportElement::setProperty(n, v);
}

QStringList ReportShape::propertyNames() const {
    return ReportElement::propertyNames() << QStringLiteral("Shape") << QStringLiteral("PenWidth")
                                          << QStringLiteral("PenColor") << QStringLiteral("BrushColor");
}

// --- image -----------------------------------------------------------------

QImage ReportImage::printImage(const RenderContext& context) const {
    if (m_field.isEmpty())
        return m_picture;
    const ReportDataSource* src = m_source ? m_source : context.findSource(m_sourceName);
    if (!src)
        return m_picture;
    const QVariant v = context.sourceValue(*src, m_field);
    if (v.userType() == QMetaType::QImage)
        return v.value<QImage>();
    return QImage::fromData(v.toByteArray());
}

QVariant ReportImage::property(const QString& n) const {
    if (is(n, "Picture"))
        return m_picture;
    if (is(n, "DataSet"))
        return m_source ? m_source->name() : m_sourceName;
    if (is(n, "DataField"))
        return m_field;
    if (is(n, "Stretch"))
        return m_stretch;
    if (is(n, "Center"))
        return m_center;
    if (is(n, "KeepAspect"))
        return m_keepAspect;
    return ReportElement::property(n);
}

bool ReportImage::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Picture")) {
        QImage img =
            v.userType() == QMetaType::QImage ? v.value<QImage>() : QImage::fromData(v.toByteArray());
        if (img.isNull() && !v.isNull())
            return false;
        m_picture = img;
        return true;
    }
    if (is(n, "DataSet")) {
        m_sourceName = v.toString();
        m_source = nullptr;
        return true;
    }
    if (is(n, "DataField")) {
        m_field = v.toString();
        return true;
    }
    if (is(n, "Stretch") || is(n, "Center") || is(n, "KeepAspect")) {
        auto b = props::toBool(v);
        if (!b)
            return false;
        (is(n, "Stretch") ? m_stretch : is(n, "Center") ? m_center : m_keepAspect) = *b;
        return true;
    }
    return ReportElement::setProperty(n, v);
}

QStringList ReportImage::propertyNames() const {
    return ReportElement::propertyNames()
           << QStringLiteral("Picture") << QStringLiteral("DataSet") << QStringLiteral("DataField")
           << QStringLiteral("Stretch") << QStringLiteral("Center") << QStringLiteral("KeepAspect");
}

// --- rich text -------------------------------------------------------------

QString ReportRichText::printText(const RenderContext& context) const {
    if (m_field.isEmpty())
        return m_html;
    const ReportDataSource* src = m_source ? m_source : context.findSource(m_sourceName);
    return src ? context.sourceValue(*src, m_field).toString() : m_html;
}

QVariant ReportRichText::property(const QString& n) const {
    if (is(n, "Html"))
        return m_html;
    if (is(n, "DataSet"))
        return m_source ? m_source->name() : m_sourceName;
    if (is(n, "DataField"))
        return m_field;
    return ReportElement::property(n);
}

bool ReportRichText::setProperty(const QString& n, const QVariant& v) {
    if (is(n, "Html")) {
        m_html = v.toString();
        return true;
    }
    if (is(n, "DataSet")) {
        m_sourceName = v.toString();
        m_source = nullptr;
        return true;
    }
    if (is(n, "DataField")) {
        m_field = v.toString();
        return true;
    }
    return ReportElement::setProperty(n, v);
}

QStringList ReportRichText::propertyNames() const {
    return ReportElement::propertyNames()
           << QStringLiteral("Html") << QStringLiteral("DataSet") << QStringLiteral("DataField");
}

} // namespace zq::report
