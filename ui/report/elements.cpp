/*
 * Creates the elements of a print form, works out what they print for the current row or page, and
 * exposes their settings as named properties. Property tables pair a name with a getter and a
 * setter; ReportElement searches the shared tables first, then the font and frame names, and its
 * subclasses bring tables of their own. printText() and printImage() draw their data from a
 * RenderContext, and some classes fall back on fixed content. Font indexes are cached against one
 * global stamp, so code that changes a font has to advance it.
 */
#include "ui/report/elements.h"

#include "core/util/format_settings.h"
#include "ui/report/band.h"
#include "ui/report/barcode.h"
#include "ui/report/datasource.h"
#include "ui/report/page.h"
#include "ui/report/props.h"

#include <QAtomicInteger>
#include <QImage>

using namespace zq::util;

namespace zq::report {

using props::is;

namespace {
// One counter serves all elements: a font change in any of them makes every cached font index
// stale. A font that elements inherit must advance it too when it changes, since fontIndex() has
// no other way to notice.
QAtomicInteger<quint64> g_fontStamp{1};
} // namespace

quint64 nextFontStamp() {
    // The fetch returns the value before the addition, hence the + 1: with 1 stored, the counter
    // becomes 2 and 2 is returned.
    return g_fontStamp.fetchAndAddOrdered(1) + 1;
}
quint64 currentFontStamp() {
    return g_fontStamp.loadAcquire();
}

ReportElement::ReportElement(ElementType type)
    : m_type(type) {}
ReportElement::~ReportElement() = default;

// The switch has no default, so a compiler that checks enum switches can point out a new element
// type left out here. A number outside the enum, cast to ElementType, ends in nullptr, which
// callers must be ready for.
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
    case ElementType::Barcode:
        return std::make_unique<ReportBarcode>();
    }
    return nullptr;
}

namespace {
// Both directions of the name lookup use this table, so a changed name affects what typeName()
// gives out and what typeFromName() accepts at once.
const std::pair<ElementType, const char*> kTypeNames[] = {
    {ElementType::Label, "Label"},       {ElementType::DBText, "DBText"},
    {ElementType::SysData, "SysData"},   {ElementType::Expression, "Expression"},
    {ElementType::Shape, "Shape"},       {ElementType::Image, "Image"},
    {ElementType::RichText, "RichText"}, {ElementType::Barcode, "Barcode"},
};
} // namespace

QString ReportElement::typeName(ElementType type) {
    return props::nameOf(kTypeNames, type);
}

std::optional<ElementType> ReportElement::typeFromName(const QString& name) {
    return props::valueOf(kTypeNames, name);
}

// The element's own font wins, then the band's, and an element with neither prints in Arial 10.
// The inherited font is looked up on each call, so a change in the band shows without touching the
// element.
QFont ReportElement::font() const {
    if (m_font)
        return *m_font;
    if (m_band)
        return m_band->font();
    return QFont(QStringLiteral("Arial"), 10);
}

void ReportElement::setFont(const QFont& font) {
    // From here on the element no longer follows its band's font, until resetFont() drops its own.
    m_font = font;
    // Without a new stamp, fontIndex() would go on returning the index of the former font.
    nextFontStamp();
}

void ReportElement::resetFont() {
    m_font.reset();
    nextFontStamp();
}

int ReportElement::fontIndex(FontTable& fonts) const {
    const quint64 stamp = currentFontStamp();
    // An index has meaning only in the table it came from, so the table's id is part of the key
    // along with the stamp. Printing many rows with one table and no font change adds the font
    // once; another table or a newer stamp adds it again.
    if (m_fontTable != fonts.id() || m_fontStamp != stamp || m_fontIndex < 0) {
        m_fontIndex = fonts.add(font());
        m_fontTable = fonts.id();
        m_fontStamp = stamp;
    }
    return m_fontIndex;
}

// The answer for elements that print no text through this path, such as ReportBarcode, which has
// barcodeText() instead.
QString ReportElement::printText(const RenderContext&) const {
    return {};
}

namespace {

using Element = ReportElement;
using props::NumberRange;

// A geometry setter: the number goes into the element's rectangle by move.
template <void (QRectF::*Move)(qreal)> bool setGeometryPart(Element& e, const QVariant& v) {
    return props::withNumber(v, NumberRange::Any, [&](double d) {
        // Changes a copy and hands it back through setGeometry(). The move functions keep the
        // size, while setWidth and setHeight keep the top left corner: from left 10 and width 40,
        // setting Left to 20 leaves the width at 40, and setting Width to 50 leaves the left at
        // 10.
        QRectF g = e.geometry();
        (g.*Move)(d);
        e.setGeometry(g);
    });
}

// Listed before the font properties.
const props::Property<Element> kPlacementProperties[] = {
    {"Name", [](const Element& e) { return QVariant(e.name()); },
     [](Element& e, const QVariant& v) {
         e.setName(v.toString());
         return true;
     }},
    {"Left", [](const Element& e) { return QVariant(e.left()); }, setGeometryPart<&QRectF::moveLeft>},
    {"Top", [](const Element& e) { return QVariant(e.top()); }, setGeometryPart<&QRectF::moveTop>},
    {"Width", [](const Element& e) { return QVariant(e.width()); }, setGeometryPart<&QRectF::setWidth>},
    {"Height", [](const Element& e) { return QVariant(e.height()); }, setGeometryPart<&QRectF::setHeight>},
};

// Listed between the font and the frame properties.
const props::Property<Element> kLookProperties[] = {
    {"FontColor", [](const Element& e) { return QVariant(e.fontColor()); },
     [](Element& e, const QVariant& v) {
         return props::withColor(v, [&](const QColor& c) { e.setFontColor(c); });
     }},
    {"Color", [](const Element& e) { return QVariant(e.color()); },
     [](Element& e, const QVariant& v) {
         return props::withColor(v, [&](const QColor& c) { e.setColor(c); });
     }},
    {"Transparent", [](const Element& e) { return QVariant(e.isTransparent()); },
     [](Element& e, const QVariant& v) { return props::withBool(v, [&](bool b) { e.setTransparent(b); }); }},
    {"Alignment", [](const Element& e) { return QVariant(int(e.alignment())); },
     [](Element& e, const QVariant& v) {
         const auto a = props::toAlignment(v);
         // An alignment that cannot be read is refused, and the element keeps the one it has.
         if (!a)
             return false;
         e.setAlignment(*a);
         return true;
     }},
    {"WordWrap", [](const Element& e) { return QVariant(e.wordWrap()); },
     [](Element& e, const QVariant& v) { return props::withBool(v, [&](bool b) { e.setWordWrap(b); }); }},
    {"AutoSize", [](const Element& e) { return QVariant(e.autoSize()); },
     [](Element& e, const QVariant& v) { return props::withBool(v, [&](bool b) { e.setAutoSize(b); }); }},
    {"AutoStretch", [](const Element& e) { return QVariant(e.autoStretch()); },
     [](Element& e, const QVariant& v) { return props::withBool(v, [&](bool b) { e.setAutoStretch(b); }); }},
    {"Visible", [](const Element& e) { return QVariant(e.isVisible()); },
     [](Element& e, const QVariant& v) { return props::withBool(v, [&](bool b) { e.setVisible(b); }); }},
    {"Tag", [](const Element& e) { return QVariant(e.tag()); },
     [](Element& e, const QVariant& v) {
         e.setTag(v.toInt());
         return true;
     }},
};

} // namespace

// The tables are searched in a fixed order and the first hit answers; an unknown name gives an
// invalid QVariant. Font properties are read through font(), so an element without a font of its
// own reports the values it inherits.
QVariant ReportElement::property(const QString& n) const {
    if (const auto* p = props::findProperty(kPlacementProperties, n))
        return p->get(*this);
    if (const auto* p = props::findProperty(kLookProperties, n))
        return p->get(*this);
    if (props::isFontProperty(n))
        return props::fontProperty(font(), n);
    if (props::isFrameProperty(n))
        return props::frameProperty(m_frame, n);
    return {};
}

bool ReportElement::setProperty(const QString& n, const QVariant& v) {
    // The result has three states: empty when the table does not hold the name, so the search goes
    // on; true when the value was set; false when the name is known but the value was refused,
    // which ends the search.
    if (const auto done = props::setByTable(kPlacementProperties, *this, n, v))
        return *done;
    if (const auto done = props::setByTable(kLookProperties, *this, n, v))
        return *done;
    if (props::isFontProperty(n)) {
        // Starts from the font in effect, so changing one font property of an inheriting element
        // gives it a full font of its own. With a band font of Arial 8, setting only the size to
        // 12 leaves the element with Arial 12, and later changes of the band's font pass it by.
        QFont f = font();
        if (!props::applyFontProperty(f, n, v))
            return false;
        // Reached only when the value was accepted, and by way of setFont(), so that the stamp
        // advances with the font.
        setFont(f);
        return true;
    }
    if (props::isFrameProperty(n))
        return props::applyFrameProperty(m_frame, n, v);
    return false;
}

QStringList ReportElement::propertyNames() const {
    // The order here is the order in which the names are listed: placement, font, look, frame.
    return props::listedNames(kPlacementProperties)
           << props::fontPropertyNames() << props::listedNames(kLookProperties)
           << props::framePropertyNames();
}

// --- label -----------------------------------------------------------------

namespace {
const props::Property<ReportLabel> kLabelProperties[] = {
    {"Caption", [](const ReportLabel& e) { return QVariant(e.caption()); },
     [](ReportLabel& e, const QVariant& v) {
         e.setCaption(v.toString());
         return true;
     }},
};
} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportLabel, ReportElement, kLabelProperties)

// --- data text -------------------------------------------------------------

ReportDataSource* ReportDBText::resolveSource(const RenderContext& context) const {
    // A source bound directly wins over one given by name. The name is looked up in the context at
    // each call, so the same element can serve contexts with different sources; with neither set
    // there is no source and the text is empty.
    if (m_source)
        return m_source;
    return m_sourceName.isEmpty() ? nullptr : context.findSource(m_sourceName);
}

QString ReportDBText::printText(const RenderContext& context) const {
    const ReportDataSource* src = resolveSource(context);
    if (!src || m_field.isEmpty())
        return {};
    // Without a format of its own the element shows the source's text, with the display format the
    // source applies. With one, it takes the raw value and formats that, so the source's format
    // plays no part.
    if (m_format.isEmpty())
        return context.sourceText(*src, m_field);
    return formatValue(context.sourceValue(*src, m_field), m_format);
}

namespace {
// Shared by "DisplayFormat" and "Mask": both names read and write the same string, so setting
// either one changes what the other reports.
QVariant formatOf(const ReportDBText& e) {
    return e.displayFormat();
}

bool setFormatOf(ReportDBText& e, const QVariant& v) {
    e.setDisplayFormat(v.toString());
    return true;
}

const props::Property<ReportDBText> kDBTextProperties[] = {
    {"DataSet", props::dataSetOf<ReportDBText>, props::setDataSetOf<ReportDBText>},
    {"DataField", props::dataFieldOf<ReportDBText>, props::setDataFieldOf<ReportDBText>},
    {"DisplayFormat", formatOf, setFormatOf},
    {"Mask", formatOf, setFormatOf, false},
};
} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportDBText, ReportElement, kDBTextProperties)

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
    // The total is negative as long as the context does not know it. The text then carries the
    // marker character of PageItem in place of the digits.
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
    // Date, time, page and row numbers come from the context, not from the clock or a counter in
    // the element, so the result depends on the context and the format settings.
    const FormatSettings& fs = getFormatSettings();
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
        // With the page number 2, an "OfText" of " / " and a total of 5, this gives "2 / 5"; a
        // "Text" of "Lk " set before it makes "Lk 2 / 5".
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
    // The fixed text goes in front of every kind of data and is printed even when the data is
    // empty, as with a report that has no title.
    return m_text + datum;
}

namespace {
const props::Property<ReportSysData> kSysDataProperties[] = {
    {"Data", [](const ReportSysData& e) { return QVariant(ReportSysData::kindName(e.data())); },
     [](ReportSysData& e, const QVariant& v) {
         const auto k = ReportSysData::kindFromName(v.toString());
         // An unknown name is refused and leaves the kind as it was.
         if (!k)
             return false;
         e.setData(*k);
         return true;
     }},
    {"Text", [](const ReportSysData& e) { return QVariant(e.text()); },
     [](ReportSysData& e, const QVariant& v) {
         e.setText(v.toString());
         return true;
     }},
    {"OfText", [](const ReportSysData& e) { return QVariant(e.ofText()); },
     [](ReportSysData& e, const QVariant& v) {
         e.setOfText(v.toString());
         return true;
     }},
};
} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportSysData, ReportElement, kSysDataProperties)

// --- expression ------------------------------------------------------------

QString ReportExpression::printText(const RenderContext& context) const {
    // The expression is evaluated again at each call, against the context's current state. An
    // empty mask gives the plain text of the result.
    return formatValue(m_expr.evaluate(context), m_mask);
}

namespace {
const props::Property<ReportExpression> kExpressionProperties[] = {
    {"Expression", [](const ReportExpression& e) { return QVariant(e.expression()); },
     [](ReportExpression& e, const QVariant& v) {
         e.setExpression(v.toString());
         return true;
     }},
    {"Mask", [](const ReportExpression& e) { return QVariant(e.mask()); },
     [](ReportExpression& e, const QVariant& v) {
         e.setMask(v.toString());
         return true;
     }},
    {"ResetAfterPrint", [](const ReportExpression& e) { return QVariant(e.resetAfterPrint()); },
     [](ReportExpression& e, const QVariant& v) {
         return props::withBool(v, [&](bool b) { e.setResetAfterPrint(b); });
     }},
    {"Master",
     [](const ReportExpression& e) { return QVariant(e.master() ? e.master()->name() : e.masterName()); },
     [](ReportExpression& e, const QVariant& v) {
         e.setMasterName(v.toString());
         // The getter prefers the bound master's name over the stored one. Dropping the pointer
         // makes the new name visible and keeps the former master from staying in force.
         e.setMaster(nullptr);
         return true;
     }},
};
} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportExpression, ReportElement, kExpressionProperties)

// --- shape -----------------------------------------------------------------

namespace {
// Ellipse goes by the name "Circle" here, so that is what the "Shape" property reports.
const std::pair<ShapeKind, const char*> kShapeNames[] = {
    {ShapeKind::Rectangle, "Rectangle"},
    {ShapeKind::Ellipse, "Circle"},
    {ShapeKind::HorizontalLine, "HorLine"},
    {ShapeKind::VerticalLine, "VertLine"},
};
} // namespace

namespace {
const props::Property<ReportShape> kShapeProperties[] = {
    {"Shape",
     [](const ReportShape& e) {
         for (const auto& [k, name] : kShapeNames)
             if (k == e.shape())
                 return QVariant(QString::fromLatin1(name));
         return QVariant();
     },
     [](ReportShape& e, const QVariant& v) {
         for (const auto& [k, name] : kShapeNames) {
             // "Ellipse" is taken as a second name for the ellipse when setting; reading the
             // property back then gives "Circle".
             if (is(v.toString(), name) || (k == ShapeKind::Ellipse && is(v.toString(), "Ellipse"))) {
                 e.setShape(k);
                 return true;
             }
         }
         return false;
     }},
    {"PenWidth", [](const ReportShape& e) { return QVariant(e.penWidth()); },
     [](ReportShape& e, const QVariant& v) {
         return props::withNumber(v, NumberRange::NotNegative, [&](double d) { e.setPenWidth(d); });
     }},
    {"PenColor", [](const ReportShape& e) { return QVariant(e.penColor()); },
     [](ReportShape& e, const QVariant& v) {
         return props::withColor(v, [&](const QColor& c) { e.setPenColor(c); });
     }},
    {"BrushColor", [](const ReportShape& e) { return QVariant(e.brushColor()); },
     [](ReportShape& e, const QVariant& v) {
         return props::withColor(v, [&](const QColor& c) { e.setBrushColor(c); });
     }},
};
} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportShape, ReportElement, kShapeProperties)

// --- image -----------------------------------------------------------------

QImage ReportImage::printImage(const RenderContext& context) const {
    // The fixed picture stands in when no field is set or the source is not found. Once there is a
    // source, the field decides alone: a row without picture data gives a null image, not the
    // fixed picture.
    if (m_field.isEmpty())
        return m_picture;
    const ReportDataSource* src = m_source ? m_source : context.findSource(m_sourceName);
    if (!src)
        return m_picture;
    const QVariant v = context.sourceValue(*src, m_field);
    // A value that already is an image is used as it is; anything else is taken as the bytes of an
    // image file, and bytes that cannot be decoded give a null image.
    if (v.userType() == QMetaType::QImage)
        return v.value<QImage>();
    return QImage::fromData(v.toByteArray());
}

namespace {
const props::Property<ReportImage> kImageProperties[] = {
    {"Picture", [](const ReportImage& e) { return QVariant(e.picture()); },
     [](ReportImage& e, const QVariant& v) {
         QImage img =
             v.userType() == QMetaType::QImage ? v.value<QImage>() : QImage::fromData(v.toByteArray());
         // A null value passes and clears the picture, while a value that is present but cannot be
         // decoded is refused and the former picture stays.
         if (img.isNull() && !v.isNull())
             return false;
         e.setPicture(img);
         return true;
     }},
    {"DataSet", props::dataSetOf<ReportImage>, props::setDataSetOf<ReportImage>},
    {"DataField", props::dataFieldOf<ReportImage>, props::setDataFieldOf<ReportImage>},
    {"Stretch", [](const ReportImage& e) { return QVariant(e.stretch()); },
     [](ReportImage& e, const QVariant& v) { return props::withBool(v, [&](bool b) { e.setStretch(b); }); }},
    {"Center", [](const ReportImage& e) { return QVariant(e.center()); },
     [](ReportImage& e, const QVariant& v) { return props::withBool(v, [&](bool b) { e.setCenter(b); }); }},
    {"KeepAspect", [](const ReportImage& e) { return QVariant(e.keepAspect()); },
     [](ReportImage& e, const QVariant& v) {
         return props::withBool(v, [&](bool b) { e.setKeepAspect(b); });
     }},
};
} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportImage, ReportElement, kImageProperties)

// --- rich text -------------------------------------------------------------

QString ReportRichText::printText(const RenderContext& context) const {
    // The fixed HTML is used when no field is set or the source is not found. Otherwise the
    // field's raw value is the text, without the source's display format, and an empty field
    // prints as empty and does not bring the fixed HTML back.
    if (m_field.isEmpty())
        return m_html;
    const ReportDataSource* src = m_source ? m_source : context.findSource(m_sourceName);
    return src ? context.sourceValue(*src, m_field).toString() : m_html;
}

namespace {
const props::Property<ReportRichText> kRichTextProperties[] = {
    {"Html", [](const ReportRichText& e) { return QVariant(e.html()); },
     [](ReportRichText& e, const QVariant& v) {
         e.setHtml(v.toString());
         return true;
     }},
    {"DataSet", props::dataSetOf<ReportRichText>, props::setDataSetOf<ReportRichText>},
    {"DataField", props::dataFieldOf<ReportRichText>, props::setDataFieldOf<ReportRichText>},
};
} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportRichText, ReportElement, kRichTextProperties)

} // namespace zq::report
