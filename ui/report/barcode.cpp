/*
 * Encodes a text with libzint into a list of bars measured in modules, and gives the barcode
 * element its text and its named properties. A text is checked before libzint sees it, and
 * failures at either step are thrown as EZQError. The element only decides which text to print;
 * the band layout passes that text to the encoder and scales the bars to the element's box.
 */
#include "ui/report/barcode.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/report/datasource.h"
#include "ui/report/props.h"

#include <zint.h>

#include <memory>

using zq::util::_;
using zq::util::EZQError;

namespace zq::report {

namespace {

// Read in both directions, and the names are also the values of the "BarcodeType" property, so
// changing one changes what that property accepts.
const std::pair<BarcodeKind, const char*> kKindNames[] = {
    {BarcodeKind::Ean13, "EAN13"},
    {BarcodeKind::Code128, "Code128"},
    {BarcodeKind::Qr, "QR"},
};

// ZBarcode_Delete also frees the vector drawing, so the bars must be copied out while the symbol
// is alive.
struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Compares with ASCII digits because QChar::isDigit also accepts digits of other scripts. An empty
// text passes, so the caller checks the length itself.
bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// libzint refuses some of these too, but in English and not always: a
// 13-digit code with a wrong check digit must not print as another item.
void checkEncodable(BarcodeKind kind, const QString& text) {
    switch (kind) {
    case BarcodeKind::Ean13:
        if ((text.size() != 12 && text.size() != 13) || !allDigits(text))
            throw EZQError(_("EAN-13 joonkood peab olema 13 numbrit (või 12 numbrit ilma kontrollnumbrita), "
                             "aga on \"%1\"")
                               .arg(text));
        // Example: 1234567890123 is refused, as its first twelve digits give 8 and not 3.
        if (text.size() == 13 && ean13CheckDigit(text.left(12)) != text.at(12).digitValue())
            throw EZQError(_("EAN-13 joonkoodi \"%1\" kontrollnumber on vale (peab olema %2)")
                               .arg(text)
                               .arg(ean13CheckDigit(text.left(12))));
        return;
    // Leaves the printable Latin-1 range, 0x20 to 0x7e and 0xa0 to 0xff.
    case BarcodeKind::Code128:
        for (QChar c : text)
            if (c.unicode() > 0xff || c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0))
                throw EZQError(
                    _("Code 128 joonkoodis ei saa olla märki \"%1\" (tekst \"%2\")").arg(c).arg(text));
        return;
    // Nothing is checked here; a text too long for a symbol is refused by libzint and reported by
    // encodeBarcode.
    case BarcodeKind::Qr:
        return;
    }
}

int zintSymbology(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::Ean13:
        // libzint picks the EAN variant by the number of digits, so it is the length check in
        // checkEncodable that makes this EAN-13.
        return BARCODE_EANX;
    case BarcodeKind::Code128:
        return BARCODE_CODE128;
    case BarcodeKind::Qr:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

} // namespace

QString barcodeKindName(BarcodeKind kind) {
    return props::nameOf(kKindNames, kind);
}

std::optional<BarcodeKind> barcodeKindFromName(const QString& name) {
    return props::valueOf(kKindNames, name);
}

// The weights 1 and 3 alternate from the left, which is right for the 12 leading digits, without
// the check digit. For 123456789012 the sum is 26 + 3 * 22 = 92, which gives 8. The outer
// remainder turns a 10 into 0 when the sum ends in 0.
int ean13CheckDigit(const QString& digits) {
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

BarcodeSymbol encodeBarcode(BarcodeKind kind, const QString& text) {
    checkEncodable(kind, text);
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw EZQError(_("Joonkoodi ei saanud luua: mälu ei jätkunud"));
    symbol->symbology = zintSymbology(kind);
    // Tells libzint that the input is UTF-8, so it must agree with the toUtf8 conversion below.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0; // the element prints the text in its own font
    const QByteArray data = text.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw EZQError(_("Joonkoodi \"%1\" ei saa tüübis %2 kujutada: %3")
                           .arg(text.left(80), barcodeKindName(kind), QString::fromLatin1(symbol->errtxt)));
    BarcodeSymbol out;
    // Modules of one unit, whatever scale libzint drew at.
    const double unit = symbol->scale > 0 ? 2.0 * symbol->scale : 1.0;
    out.size = QSizeF(symbol->vector->width / unit, symbol->vector->height / unit);
    // The rectangles form a linked list owned by the symbol. Their coordinates are divided by the
    // same unit as the size, so the caller can scale both to its box alike.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7) // foreground or black
            out.bars.emplace_back(r->x / unit, r->y / unit, r->width / unit, r->height / unit);
    // A symbol without bars is an error too, so that no blank space prints in place of a code.
    if (out.bars.empty())
        throw EZQError(
            _("Joonkoodi \"%1\" ei saa tüübis %2 kujutada").arg(text.left(80), barcodeKindName(kind)));
    return out;
}

// --- the element -------------------------------------------------------------

QString ReportBarcode::barcodeText(const RenderContext& context) const {
    // A data field comes before an expression, and that before the fixed text. The first one set
    // decides, even if its value is empty. Trimming matters because a padded field would fail the
    // EAN-13 length check.
    if (!m_field.isEmpty()) {
        // A source set directly wins over the name, which is looked up at each printing.
        const ReportDataSource* src = m_source ? m_source : context.findSource(m_sourceName);
        if (!src)
            throw EZQError(_("Joonkoodi %1 andmestikku \"%2\" ei ole").arg(name(), m_sourceName));
        return context.sourceValue(*src, m_field).toString().trimmed();
    }
    if (!m_expr.isEmpty())
        return m_expr.evaluate(context).toString().trimmed();
    return m_text.trimmed();
}

namespace {

const props::Property<ReportBarcode> kBarcodeProperties[] = {
    {"BarcodeType", [](const ReportBarcode& e) { return QVariant(barcodeKindName(e.kind())); },
     [](ReportBarcode& e, const QVariant& v) {
         // An unknown name is refused with false and leaves the kind as it was.
         const auto k = barcodeKindFromName(v.toString());
         if (!k)
             return false;
         e.setKind(*k);
         return true;
     }},
    {"DataSet", props::dataSetOf<ReportBarcode>, props::setDataSetOf<ReportBarcode>},
    {"DataField", props::dataFieldOf<ReportBarcode>, props::setDataFieldOf<ReportBarcode>},
    {"Expression", [](const ReportBarcode& e) { return QVariant(e.expression()); },
     [](ReportBarcode& e, const QVariant& v) {
         e.setExpression(v.toString());
         return true;
     }},
    {"Text", [](const ReportBarcode& e) { return QVariant(e.text()); },
     [](ReportBarcode& e, const QVariant& v) {
         e.setText(v.toString());
         return true;
     }},
    {"ShowText", [](const ReportBarcode& e) { return QVariant(e.showText()); },
     [](ReportBarcode& e, const QVariant& v) {
         return props::withBool(v, [&](bool b) { e.setShowText(b); });
     }},
};

} // namespace

ZQ_REPORT_OWN_PROPERTIES(ReportBarcode, ReportElement, kBarcodeProperties)

} // namespace zq::report
