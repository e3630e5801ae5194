#pragma once

#include "warehouse/directdebit/okpangad.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace zq::directdebit {

// The reference numbers of the contracts a bank's contract file lists, in
// file order: the header line is skipped, a line whose status is not one
// of the layout's is skipped, and each reference number is trimmed. The
// encoding is found by the text reader (a byte-order mark, else UTF-8 when
// the bytes are valid UTF-8, else Windows-1257). A line without a
// reference number gives no contract, and one listed again none more. Failures of the reader raise
// EZQError.
QStringList ReadContractReferences(const OkLepinguFormaat& formaat, QIODevice& file);
// The same over a file by its path.
QStringList ReadContractReferences(const OkLepinguFormaat& formaat, const QString& path);

} // namespace zq::directdebit
