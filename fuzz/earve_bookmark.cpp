// The received-invoice bookmark (ReceivedInvoicesAfter) and the service's
// date-time texts (ParseServiceDateTime) of the e-invoice channels
// (posting/echannels).
//
// Input: the bytes of a stored bookmark or a service's date-time text.
// Checks: a bookmark gives the ISO form the database reads, or EZQError;
// nothing else is raised; a service text gives a valid or a null
// date-time.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "posting/echannels/dmearveldajabase.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QString text = QString::fromUtf8(input.rest());
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,4})?$"));
    try {
        const QString after = zq::echannels::ReceivedInvoicesAfter(text);
        zqfuzz::check(after.isEmpty() == text.trimmed().isEmpty(), "an empty start for a bookmark",
                      text.left(200));
        if (!after.isEmpty())
            zqfuzz::check(iso.match(after).hasMatch(), "a start the database cannot read", text.left(200));
    } catch (const zq::util::EZQError&) {
    }
    const QDateTime parsed = zq::echannels::TdmEArveExchangeBase::ParseServiceDateTime(text);
    zqfuzz::check(parsed.isNull() || parsed.isValid(), "an invalid date-time", text.left(200));
    return 0;
}
