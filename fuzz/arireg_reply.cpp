// Replies of the business register's XML service read into the companies
// found (ReadEttevotjaRekvisiididReply, ledger/arireg/ariregsoap).
//
// Input: the bytes of a reply.
// Checks: only EZQError comes out (the loader's errors, faults, documents
// that are no reply); a reply without keha has no companies and a count of
// none; a count of none gives no companies; the fault reader never throws.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "ledger/arireg/ariregsoap.h"

using namespace zq::arireg;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    const QString shown = QString::fromUtf8(bytes.left(200));
    (void)SoapFaultText(bytes);
    TEttevotjaRekvisiididVastus vastus;
    try {
        vastus = ReadEttevotjaRekvisiididReply(bytes);
    } catch (const zq::util::EZQError&) {
        return 0;
    }
    zqfuzz::check(vastus.hasKeha || (vastus.ettevotjad.isEmpty() && vastus.leitudEttevotjateArv == 0),
                  "companies without keha", shown);
    zqfuzz::check(vastus.leitudEttevotjateArv > 0 || vastus.ettevotjad.isEmpty(), "companies with no count",
                  shown);
    return 0;
}
