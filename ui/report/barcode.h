#pragma once

#include "ui/report/elements.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace zq::report {

// The symbologies a print form can draw. The numbers are stored in forms.
enum class BarcodeKind { Ean13 = 0, Code128 = 1, Qr = 2 };

QString barcodeKindName(BarcodeKind kind);
std::optional<BarcodeKind> barcodeKindFromName(const QString& name);

// A symbol as dark rectangles in its own units (one module wide), with the
// quiet zones libzint keeps around it.
struct BarcodeSymbol {
    QSizeF size;
    std::vector<QRectF> bars;
};

// Encodes the text; throws EZQError with a message the user understands
// when the symbology cannot carry the text (an EAN-13 code that is not 12
// or 13 digits or whose check digit is wrong, a Code 128 text outside
// Latin-1, a QR text too long for the largest symbol). Never a symbol that
// would scan as something else.
BarcodeSymbol encodeBarcode(BarcodeKind kind, const QString& text);

// The GS1 mod-10 check digit of 12 digits.
int ean13CheckDigit(const QString& twelveDigits);

// A barcode whose text comes from a field (DataSet, DataField), else from an
// expression, else is fixed. An empty text prints nothing, so items without
// a barcode leave their label blank there. Properties "BarcodeType"
// ("EAN13", "Code128", "QR"), "DataSet", "DataField", "Expression", "Text",
// "ShowText" (the text printed under a linear symbol in the element's font).
class ReportBarcode : public ReportElement, public ReportFieldBinding {
public:
    ReportBarcode()
        : ReportElement(ElementType::Barcode) {}

    BarcodeKind kind() const { return m_kind; }
    void setKind(BarcodeKind kind) { m_kind = kind; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QString& expression() const { return m_expr.text(); }
    // Throws EZQError on a syntax error.
    void setExpression(const QString& text) { m_expr = Expression(text); }
    bool showText() const { return m_showText; }
    void setShowText(bool on) { m_showText = on; }

    bool isTextElement() const override { return false; }
    // The text to encode for the current rows.
    QString barcodeText(const RenderContext& context) const;
    bool usesPageNumber() const override { return m_expr.usesPageNumber(); }
    bool usesPageCount() const override { return m_expr.usesPageCount(); }

    QVariant property(const QString& name) const override;
    bool setProperty(const QString& name, const QVariant& value) override;
    QStringList propertyNames() const override;

private:
    BarcodeKind m_kind = BarcodeKind::Ean13;
    QString m_text;
    Expression m_expr;
    bool m_showText = true;
};

} // namespace zq::report
