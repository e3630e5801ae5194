// Answers of the state e-invoicing service read by the message readers
// (posting/echannels_state/invoiceservice).
//
// Input: one byte that picks the operation's reader, then the bytes of a
// reply body.
// Checks: a reader gives an answer, or raises the service's fault or the
// unreadable-answer error and nothing else; a fault comes only from a body
// in which ReadSoapFault finds one.

#include "fuzz/fuzz_support.h"
#include "posting/echannels_state/invoiceservice.h"

using namespace zq::echannels;

namespace {

void readWith(uint8_t which, const QByteArray& body) {
    switch (which % 8) {
    case 0:
        ReadGetClientsFullResponse(body);
        break;
    case 1:
        ReadForwardInvoiceResponse(body);
        break;
    case 2:
        ReadGetInvoiceListResponse(body);
        break;
    case 3:
        ReadGetInvoiceResponse(body);
        break;
    case 4:
        ReadCreateForwardingContractResponse(body);
        break;
    case 5:
        ReadTerminateForwardingContractResponse(body);
        break;
    case 6:
        ReadGetProviderContractsResponse(body);
        break;
    default:
        ReadGetInvoiceStatusResponse(body);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t which = input.takeByte();
    const QByteArray body = input.rest();
    const QString shown = QString::fromUtf8(body.left(200));
    try {
        readWith(which, body);
    } catch (const ESoapFault&) {
        zqfuzz::check(ReadSoapFault(body).has_value(), "a fault from a body without one", shown);
    } catch (const ESoapReplyError&) {
    } catch (...) {
        zqfuzz::fail("an error other than a fault or an unreadable answer", shown);
    }
    ReadServiceDateTime(QString::fromUtf8(body.left(64)));
    return 0;
}
