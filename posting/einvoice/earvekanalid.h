#pragma once

#include "posting/einvoice/e_invoice_xml_binding.h"

#include <QByteArray>
#include <QString>

// The e-invoice operators a company sends through (the state e-invoicing
// service and the Billberry accounts), as the sending sees them. The
// clients of the operators live in their own library, which installs its
// registry here; without one the sending knows the configured channel from
// the company's settings only and cannot deliver through it.
namespace zq::einvoice {

// What one send through an operator channel gave.
struct EInvoiceChannelResult {
    bool ok = false;
    QString errorText;
    QString errorDetail;
    bool retryLater = false;
};

// What the e-invoice centre answered to one batch: ErrorCode 0 is the
// only acceptance.
struct EInvoiceCentreResponse {
    qint64 errorCode = 0;
    QString message;
};

// The e-invoice centre's ERP interface as the sending sees it: for each
// batch a client made with the company's key, the address and whether the
// key is an operator's, freed after its one request.
class EInvoiceCentre {
public:
    virtual ~EInvoiceCentre() = default;
    // The whole batch in one EInvoice request; a fault or a transport
    // failure raises.
    virtual EInvoiceCentreResponse EInvoice(const QString& authPhrase, const QString& url, bool operatorKey,
                                            const IXMLE_Invoice& document) = 0;
};

class EInvoiceChannels {
public:
    virtual ~EInvoiceChannels() = default;
    // The e-invoice centre's client of this program; none when it has none.
    virtual EInvoiceCentre* InvoiceCentre() { return nullptr; }
    // The channel kind (4, 5 or 6) the open company sends through, made
    // the active one; 0 when none is usable.
    virtual int ChooseSendChannel() = 0;
    // Whether the receiver with this registry code has an e-invoice mailbox.
    virtual bool HasReceiverMailbox(const QString& regNr) = 0;
    // Sends the document through the channel of the kind; never raises.
    virtual EInvoiceChannelResult SendInvoiceByKind(int kind, const IXMLE_Invoice& document,
                                                    const QByteArray& pdf, const QString& pdfName) = 0;
    // The kind of the channel that is active now (0 none).
    virtual int ActiveChannel() const = 0;
};

// "e-arveldaja" (4), "billberry" (5, 6), "eak erp" (3), empty otherwise.
inline QString GetChannelName(int kind) {
    switch (kind) {
    case 3:
        return QStringLiteral("eak erp");
    case 4:
        return QStringLiteral("e-arveldaja");
    case 5:
    case 6:
        return QStringLiteral("billberry");
    default:
        return {};
    }
}

// The document-log action of a channel kind: 7 (3), 11 (5), 12 (6), 10
// otherwise.
inline int GetLogAction(int kind) {
    switch (kind) {
    case 3:
        return 7;
    case 5:
        return 11;
    case 6:
        return 12;
    default:
        return 10;
    }
}

} // namespace zq::einvoice
