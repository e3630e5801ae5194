// Date, time and number texts of XML documents from outside (e-invoices,
// e-documents) read through ui/framework/xml_values.
//
// Input: the text as UTF-8.
// Checks: only EZQError; a date read writes back as its own yyyy-MM-dd text
// and reads back the same; a date-time read writes back and reads back the
// same to the second; a number read is finite; an amount read writes back
// with all its places and reads back equal.

#include "ui/framework/xml_values.h"
#include "core/util/error.h"
#include "fuzz/fuzz_support.h"

#include <cmath>

using namespace zq::ui;

namespace {

template <typename Read> void guarded(Read&& read) {
    try {
        read();
    } catch (const zq::util::EZQError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    guarded([&] {
        const QDate date = XmlStrToDate(text);
        const QString written = DateToXmlStr(date);
        if (!written.isEmpty())
            zqfuzz::check(XmlStrToDate(written) == date, "a written date reads back otherwise", text);
    });
    guarded([&] { (void)XmlStrToTime(text); });
    guarded([&] {
        const QDateTime value = XmlStrToDateTime(text);
        const QString written = DateTimeToXmlStr(value);
        if (!written.isEmpty())
            zqfuzz::check(DateTimeToXmlStr(XmlStrToDateTime(written)) == written,
                          "a written date-time reads back otherwise", text);
    });
    guarded([&] {
        const double value = XmlStrToFloat(text);
        zqfuzz::check(std::isfinite(value), "a number read is not finite", text);
        (void)FloatToXmlStr(value, 4, false);
    });
    guarded([&] {
        const zq::Decimal value = XmlStrToDecimal(text);
        zqfuzz::check(XmlStrToDecimal(DecimalToXmlStr(value, value.scale(), true)) == value,
                      "a written amount reads back otherwise", text);
    });
    return 0;
}
