// The payables report's drag payload as a payment-order window reads it from
// a drop, which may come from any program.
//
// Input: the payload bytes.
// Checks: decoding never throws; a decoded payload encodes and decodes back to
// the same rows.

#include "finance/statements/dmdebkreddrag.h"
#include "fuzz/fuzz_support.h"

using namespace zq::finance;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto decoded = decodeDebtsDrag(bytes);
    if (!decoded)
        return 0;
    const QByteArray again = encodeDebtsDrag(*decoded);
    const auto back = decodeDebtsDrag(again);
    zqfuzz::check(back.has_value(), "an encoded payload does not decode", QString::fromUtf8(again));
    zqfuzz::check(back->rows.size() == decoded->rows.size() && back->wholePartners == decoded->wholePartners,
                  "a payload changes on the way back", QString::fromUtf8(again));
    zqfuzz::check(encodeDebtsDrag(*back) == again, "a payload changes on the way back",
                  QString::fromUtf8(again));
    return 0;
}
