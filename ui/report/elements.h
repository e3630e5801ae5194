#pragma once

#include "ui/report/expression.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace zq::report {

class FontTable;
class ReportBand;
class ReportDataSource;
class Report;

// Lines around an element or a band.
struct FrameLines {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    double width = 0.2; // millimetres
    QColor color = Qt::black;
    bool any() const { return top || bottom || left || right; }
    bool operator==(const FrameLines&) const = default;
};

// What the engine offers an element while it prints: the report's state
// and the values of the current rows.
class RenderContext : public ExpressionContext {
public:
    virtual int pageNumber() const = 0;
    // -1 while not known (the page count is then filled in when drawn).
    virtual int totalPages() const = 0;
    virtual QString reportTitle() const = 0;
    virtual int detailNumber() const = 0;
    virtual int detailCount() const = 0;
    virtual QDateTime printTime() const = 0;
    // The source of that name among the report's sources, or nullptr.
    virtual ReportDataSource* findSource(const QString& name) const = 0;
    // Values of a source's current row, as the band being printed sees them
    // (a group footer sees the last row of its group).
    virtual QVariant sourceValue(const ReportDataSource& source, const QString& field) const = 0;
    virtual QString sourceText(const ReportDataSource& source, const QString& field) const = 0;
    // The band whose expressions are being evaluated (unqualified names
    // look in its source first).
    virtual const ReportBand* currentBand() const = 0;
};

// Stored in print forms by number: new kinds go at the end.
enum class ElementType { Label, DBText, SysData, Expression, Shape, Image, RichText, Barcode };

// An element placed on a band by position and size (millimetres from the
// band's top left corner). Every setting is also reachable by name through
// property()/setProperty(), which is what stored print forms and the
// designer use: "Name", "Left", "Top", "Width", "Height", "Font",
// "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline",
// "FontColor", "Color", "Transparent", "Alignment" (Qt::Alignment as int,
// or "Left", "Right", "Center"), "WordWrap", "AutoSize", "AutoStretch",
// "Visible", "Tag", "FrameTop", "FrameBottom", "FrameLeft", "FrameRight",
// "FrameWidth", "FrameColor", plus those of each kind.
class ReportElement {
public:
    // The print handler: sees the text about to print and may change it.
    using PrintHandler = std::function<void(ReportElement& element, QString& text)>;

    explicit ReportElement(ElementType type);
    virtual ~ReportElement();
    ReportElement(const ReportElement&) = delete;
    ReportElement& operator=(const ReportElement&) = delete;

    static std::unique_ptr<ReportElement> create(ElementType type);
    static QString typeName(ElementType type);
    static std::optional<ElementType> typeFromName(const QString& name);

    ElementType type() const { return m_type; }
    ReportBand* band() const { return m_band; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF& mm) { m_geometry = mm; }
    void setGeometry(double left, double top, double width, double height) {
        m_geometry = QRectF(left, top, width, height);
    }
    double left() const { return m_geometry.left(); }
    double top() const { return m_geometry.top(); }
    double width() const { return m_geometry.width(); }
    double height() const { return m_geometry.height(); }

    // The element's own font, else its band's, else the report's.
    QFont font() const;
    bool hasOwnFont() const { return m_font.has_value(); }
    void setFont(const QFont& font);
    void resetFont();
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& c) { m_fontColor = c; }
    // Background; drawn unless transparent.
    QColor color() const { return m_color; }
    void setColor(const QColor& c) { m_color = c; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool on) { m_transparent = on; }

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a) { m_alignment = a; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }
    // The width follows the text (left-aligned texts grow to the right,
    // right-aligned ones to the left, centred ones both ways).
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }
    // The height follows the wrapped text, and the band grows with it.
    bool autoStretch() const { return m_autoStretch; }
    void setAutoStretch(bool on) { m_autoStretch = on; }
    const FrameLines& frame() const { return m_frame; }
    FrameLines& frame() { return m_frame; }
    void setFrame(const FrameLines& f) { m_frame = f; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Elements that print a text (all but shapes and images).
    virtual bool isTextElement() const { return true; }
    // The text to print before the print handler runs.
    virtual QString printText(const RenderContext& context) const;
    // Whether the printed text needs the page count; the page number.
    virtual bool usesPageCount() const { return false; }
    virtual bool usesPageNumber() const { return false; }

    PrintHandler onPrint;

    virtual QVariant property(const QString& name) const;
    // False when the element has no such property or the value does not
    // suit it.
    virtual bool setProperty(const QString& name, const QVariant& value);
    virtual QStringList propertyNames() const;

    // Engine use: the font's index in a font table, cached.
    int fontIndex(FontTable& fonts) const;

private:
    friend class ReportBand;
    ElementType m_type;
    ReportBand* m_band = nullptr;
    QString m_name;
    QRectF m_geometry = QRectF(0, 0, 20, 5);
    std::optional<QFont> m_font;
    QColor m_fontColor = Qt::black;
    QColor m_color = Qt::white;
    bool m_transparent = true;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = false;
    bool m_autoSize = false;
    bool m_autoStretch = false;
    FrameLines m_frame;
    bool m_visible = true;
    int m_tag = 0;
    mutable quint64 m_fontTable = 0; // FontTable::id()
    mutable quint64 m_fontStamp = 0;
    mutable int m_fontIndex = -1;
};

// A fixed text. Property "Caption".
class ReportLabel : public ReportElement {
public:
    ReportLabel()
        : ReportElement(ElementType::Label) {}
    explicit ReportLabel(QString caption)
        : ReportElement(ElementType::Label)
        , m_caption(std::move(caption)) {}
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; }
    QString printText(const RenderContext&) const override { return m_caption; }
    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    QString m_caption;
};

// The field binding of the elements that show a data source's field: the
// source itself, or its name looked up when the element prints (stored
// forms), and the field.
class ReportFieldBinding {
public:
    ReportDataSource* dataSource() const { return m_source; }
    void setDataSource(ReportDataSource* source) { m_source = source; }
    const QString& dataSetName() const { return m_sourceName; }
    void setDataSetName(const QString& name) { m_sourceName = name; }
    const QString& dataField() const { return m_field; }
    void setDataField(const QString& f) { m_field = f; }

protected:
    ReportFieldBinding() = default;
    ReportFieldBinding(ReportDataSource* source, QString field)
        : m_source(source)
        , m_field(std::move(field)) {}

    ReportDataSource* m_source = nullptr;
    QString m_sourceName;
    QString m_field;
};

// A field of a data source. Without a display format it prints the
// source's own display text. Properties "DataSet" (the source's name),
// "DataField", "DisplayFormat" (also "Mask").
class ReportDBText : public ReportElement, public ReportFieldBinding {
public:
    ReportDBText()
        : ReportElement(ElementType::DBText) {}
    ReportDBText(ReportDataSource* source, QString field)
        : ReportElement(ElementType::DBText)
        , ReportFieldBinding(source, std::move(field)) {}

    const QString& displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& f) { m_format = f; }

    // The bound source: the pointer, else the one named; nullptr when unbound.
    ReportDataSource* resolveSource(const RenderContext& context) const;
    QString printText(const RenderContext& context) const override;
    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    QString m_format;
};

enum class SysDataKind {
    Date,
    Time,
    DateTime,
    PageNumber,
    PageCount,
    PageNumberOfCount, // "3 / 10": the page, OfText, the page count
    ReportTitle,
    DetailNo,
    DetailCount,
};

// Report data: text (a prefix) followed by the datum. Properties "Data"
// (the kind by name: "Date", "Time", "DateTime", "PageNumber", "PageCount",
// "PageNumberOfCount", "ReportTitle", "DetailNo", "DetailCount"), "Text",
// "OfText".
class ReportSysData : public ReportElement {
public:
    ReportSysData()
        : ReportElement(ElementType::SysData) {}
    explicit ReportSysData(SysDataKind kind, QString text = {})
        : ReportElement(ElementType::SysData)
        , m_kind(kind)
        , m_text(std::move(text)) {}

    SysDataKind data() const { return m_kind; }
    void setData(SysDataKind kind) { m_kind = kind; }
    const QString& text() const { return m_text; }
    void setText(const QString& t) { m_text = t; }
    const QString& ofText() const { return m_ofText; }
    void setOfText(const QString& t) { m_ofText = t; }

    static QString kindName(SysDataKind kind);
    static std::optional<SysDataKind> kindFromName(const QString& name);

    QString printText(const RenderContext& context) const override;
    bool usesPageCount() const override {
        return m_kind == SysDataKind::PageCount || m_kind == SysDataKind::PageNumberOfCount;
    }
    bool usesPageNumber() const override { return usesPageCount() || m_kind == SysDataKind::PageNumber; }
    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    SysDataKind m_kind = SysDataKind::PageNumber;
    QString m_text;
    QString m_ofText = QStringLiteral(" / ");
};

// A computed text (see Expression). Its aggregates collect a row each time
// the master band prints one (no master: the report's detail rows); with
// "reset after print" they start again after the element's band printed,
// which gives per-group sums in group footers. Properties "Expression",
// "Mask", "ResetAfterPrint", "Master" (band name; empty: the report).
class ReportExpression : public ReportElement {
public:
    ReportExpression()
        : ReportElement(ElementType::Expression) {}
    explicit ReportExpression(const QString& expression)
        : ReportElement(ElementType::Expression) {
        setExpression(expression);
    }

    const QString& expression() const { return m_expr.text(); }
    // Throws EZQError on a syntax error.
    void setExpression(const QString& text) { m_expr = Expression(text); }
    const QString& mask() const { return m_mask; }
    void setMask(const QString& m) { m_mask = m; }
    bool resetAfterPrint() const { return m_resetAfterPrint; }
    void setResetAfterPrint(bool on) { m_resetAfterPrint = on; }
    // nullptr: the report itself.
    ReportBand* master() const { return m_master; }
    void setMaster(ReportBand* band) { m_master = band; }
    const QString& masterName() const { return m_masterName; }
    void setMasterName(const QString& name) { m_masterName = name; }

    Expression& compiled() { return m_expr; }
    QVariant value(const RenderContext& context) const { return m_expr.evaluate(context); }
    QString printText(const RenderContext& context) const override;
    bool usesPageCount() const override { return m_expr.usesPageCount(); }
    bool usesPageNumber() const override { return m_expr.usesPageNumber(); }
    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    Expression m_expr;
    QString m_mask;
    bool m_resetAfterPrint = false;
    ReportBand* m_master = nullptr;
    QString m_masterName;
};

enum class ShapeKind { Rectangle, Ellipse, HorizontalLine, VerticalLine };

// A rectangle, an ellipse or a line through the middle of the element.
// Properties "Shape" ("Rectangle", "Circle", "HorLine", "VertLine"),
// "PenWidth" (mm), "PenColor", "BrushColor" (invalid or transparent: none).
class ReportShape : public ReportElement {
public:
    ReportShape()
        : ReportElement(ElementType::Shape) {}
    explicit ReportShape(ShapeKind kind)
        : ReportElement(ElementType::Shape)
        , m_shape(kind) {}
    ShapeKind shape() const { return m_shape; }
    void setShape(ShapeKind k) { m_shape = k; }
    double penWidth() const { return m_penWidth; }
    void setPenWidth(double mm) { m_penWidth = mm; }
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor& c) { m_penColor = c; }
    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor& c) { m_brush = c; }

    bool isTextElement() const override { return false; }
    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    ShapeKind m_shape = ShapeKind::HorizontalLine;
    double m_penWidth = 0.2;
    QColor m_penColor = Qt::black;
    QColor m_brush;
};

// A picture, fixed or from a data source's field (image bytes). Properties
// "Picture" (a QImage, or the bytes of an image file), "DataSet",
// "DataField", "Stretch",
// "Center", "KeepAspect".
class ReportImage : public ReportElement, public ReportFieldBinding {
public:
    ReportImage()
        : ReportElement(ElementType::Image) {}
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& img) { m_picture = img; }
    // Stretch: fill the element; otherwise natural size (at 96 dpi), cut.
    bool stretch() const { return m_stretch; }
    void setStretch(bool on) { m_stretch = on; }
    bool center() const { return m_center; }
    void setCenter(bool on) { m_center = on; }
    bool keepAspect() const { return m_keepAspect; }
    void setKeepAspect(bool on) { m_keepAspect = on; }

    bool isTextElement() const override { return false; }
    // The picture to print (the field's when bound).
    QImage printImage(const RenderContext& context) const;
    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_center = false;
    bool m_keepAspect = true;
};

// Formatted text (HTML as QTextDocument reads it), fixed or from a field.
// With AutoStretch the height follows the laid-out document. Properties
// "Html", "DataSet", "DataField".
class ReportRichText : public ReportElement, public ReportFieldBinding {
public:
    ReportRichText()
        : ReportElement(ElementType::RichText) {}
    const QString& html() const { return m_html; }
    void setHtml(const QString& html) { m_html = html; }

    QString printText(const RenderContext& context) const override;
    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    QString m_html;
};

// Bumped whenever any element's, band's or report's font changes, so that
// cached font indexes notice inherited changes.
quint64 nextFontStamp();
quint64 currentFontStamp();

} // namespace zq::report
