#pragma once

#include "posting/einvoice/e_invoice_xml_binding.h"

#include <QByteArray>
#include <QString>

namespace zq::maindata {
class TdmMainData;
}

// The e-invoice relay: an outside web service that takes one invoice with
// its PDF as JSON and forwards it to the company's operator. Only https is
// spoken with it, since its key travels in the address.
namespace zq::einvoice {

struct EInvoiceRelay {
    QString url;
    QString key;
    // The PEM file of the certificates trusted for the relay; empty: the
    // system's store.
    QString caFile;
};

// The relay of the open company: the address from the general parameter
// E_ARVELDAJA_ORV_API_URL, the key from the company parameter
// E_ARVELDAJA_ORV_API_KEY, or the company's INV_APIKEY when that is empty.
EInvoiceRelay relaySettings(zq::maindata::TdmMainData& mainData);

// What the relay answered: E_ARVE_STAATUS (above 0 accepted, -2 a temporary
// failure, -5 when it is missing) and E_ARVE_STAATUS_TEXT. A reply that is
// not that JSON keeps the status read so far and has the whole body as its
// text. Never raises.
struct RelayReply {
    int status = -5;
    QString text;
};
RelayReply readRelayReply(const QByteArray& body);

// The request body: one JSON object, a member per CR LF line.
QByteArray relayRequestBody(int documentId, const QByteArray& xml, const QByteArray& pdf,
                            const QString& pdfName);

// Posts one invoice and its PDF to the relay. Raises EZQError when the key
// is missing, the address is not https, the connection fails or the relay
// does not accept the invoice (its text, or the whole reply when that is
// not the expected JSON; "Proovige hiljem uuesti" after a temporary
// failure).
void sendThroughRelay(const EInvoiceRelay& relay, const IXMLE_Invoice& document, const QByteArray& pdf,
                      const QString& pdfName, int documentId);

} // namespace zq::einvoice
