#pragma once

#include "core/db/decimal.h"

#include <QtGlobal>

namespace zq::stockdocs {

// The taxable amounts of one VAT rate and special VAT code of a document:
// the rows' taxable amounts summed, in base and document currency, of the
// whole, the prepayment part and the unpaid part.
struct TKMMaksustatav {
    qint32 kmId = 0;
    qint32 kmsEri = 0;
    zq::Decimal maar;
    zq::Decimal kmMaksust, kmMaksustVal;
    zq::Decimal ettemKmMaksust, ettemKmMaksustVal;
    zq::Decimal maksmataKmMaksust, maksmataKmMaksustVal;
    // The VAT of the document-currency amount, in cents half away from zero.
    zq::Decimal kmVal() const;
    zq::Decimal km() const;
    // On a domestic document a special code above 2 marks reverse-charged
    // rows (the engine decides, it knows the document).
    void clearSums();
};

} // namespace zq::stockdocs
