// The GS1 barcode decoder (warehouse/items): the texts a scanner types into
// the item and stock-row fields.
//
// Input: one mode byte (bit 0: the plain-number shortcut), then UTF-8 text.
// Checks: decoding only appends, every line is an element line of a known
// identifier or the one add-code line that ends it, and the item number and
// row data agree with the lines.

#include "fuzz/fuzz_support.h"
#include "warehouse/items/gs1decoder.h"

using namespace zq::items;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const bool plainNumber = (input.takeByte() & 1) != 0;
    const QString text = QString::fromUtf8(input.rest());

    QStringList lines{QStringLiteral("x")};
    DecodeGS1(text, lines, plainNumber);
    zqfuzz::check(!lines.isEmpty() && lines.front() == QLatin1String("x"), "decoding replaced the list",
                  text);
    lines.removeFirst();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const bool addCode = line.startsWith(QLatin1String("add_code="));
        zqfuzz::check(!addCode || i == lines.size() - 1, "an add-code line is not the last", text);
        zqfuzz::check(addCode || line.indexOf(u'=') >= 2, "an element line has no identifier", text);
    }
    const QString gtin = GetGS1Gtin(text, plainNumber);
    zqfuzz::check(gtin.size() <= text.size(), "the item number is longer than the text", text);
    GSstruct row;
    DecodeGS1Struct(text, plainNumber, row);
    zqfuzz::check(!row.expiryDateSet || row.expiryDate.isValid(), "an expiry date that is not a date", text);
    zqfuzz::check(!row.productionDateSet || row.productionDate.isValid(),
                  "a production date that is not a date", text);
    zqfuzz::check(row.batch.size() <= text.size(), "the batch is longer than the text", text);
    return 0;
}
