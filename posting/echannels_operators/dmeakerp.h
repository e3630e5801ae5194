#pragma once

#include "core/util/xml_loader.h"
#include "posting/einvoice/e_invoice_xml_binding.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

// The client of the e-invoice centre's ERP interface (the SOAP service
// ErpDataExchange, SOAP 1.1, document/literal, UTF-8): received purchase
// invoices and their attachments fetched, bookings and rejections reported,
// and sales invoices sent with their PDFs. Every operation builds one
// request, makes one call and gives the caller what it needs; nothing is
// kept between calls but the fields. All calls on the main thread.
namespace zq::echannels {

// The names of the company parameters of the connection.
inline const QString EAK_ERP_AUTH = QStringLiteral("EAK_ERP_AUTH");
inline const QString EAK_ERP_OPERATOR_AUTH = QStringLiteral("EAK_ERP_OPERATOR_AUTH");
inline const QString EAK_ERP_URL = QStringLiteral("EAK_ERP_URL");
inline const QString EAK_ERP_BUY_INVOICE_STATE_TYPES = QStringLiteral("EAK_ERP_BUY_INVOICE_STATE_TYPES");
inline const QString EAK_STATUS_AFTER_IMPORT_SENT = QStringLiteral("EAK_STATUS_AFTER_IMPORT_SENT");
inline const QString EAK_ALLOWED_DELIVERY_CHANNELS = QStringLiteral("EAK_ALLOWED_DELIVERY_CHANNELS");
// The namespaces of the service's messages and of the e-invoice content, as
// its published interface description gives them; settings of their own so
// that a changed description needs no new program.
inline const QString EAK_ERP_NAMESPACE = QStringLiteral("EAK_ERP_NAMESPACE");
inline const QString EAK_ERP_INVOICE_NAMESPACE = QStringLiteral("EAK_ERP_INVOICE_NAMESPACE");

// The defaults of the two namespace settings.
inline const QString EakErpDefaultNamespace = QStringLiteral("http://e-arvekeskus.eu/erp");
inline const QString EakErpDefaultInvoiceNamespace =
    QStringLiteral("http://www.pangaliit.ee/arveldused/e-arve/");

// A SOAP fault of the service; the message is its fault string.
class EEakErpFault : public zq::util::EZQError {
public:
    EEakErpFault(QString faultCode, QString faultString)
        : EZQError(faultString, QStringLiteral("SOAP fault ") + faultCode)
        , m_faultCode(std::move(faultCode)) {}
    const QString& faultCode() const noexcept { return m_faultCode; }

private:
    QString m_faultCode;
};

// One PDF waiting to go with the next sending.
struct TEakErpPdfAttachment {
    QString invoiceId;
    QByteArray content;
};

// The PDFs that go with the next TdmEAK_ERP::EInvoice: the warehouse
// program's start-up owns one list and hands it to the clients it makes.
class TEakErpPendingPdfs {
public:
    // The whole stream from its start (its size gives the count of bytes).
    void AddPdfAttachment(QIODevice& stream, const QString& invoiceId);
    void ClearPdfAttachments() { m_items.clear(); }
    const std::vector<TEakErpPdfAttachment>& items() const { return m_items; }

private:
    std::vector<TEakErpPdfAttachment> m_items;
};

class TdmEAK_ERP {
public:
    // pending: the program's list of PDFs to send, none in a program that
    // does not send.
    TdmEAK_ERP(QString authPhrase, QString url, bool isOperator, TEakErpPendingPdfs* pending = nullptr);
    TdmEAK_ERP(const TdmEAK_ERP&) = delete;
    TdmEAK_ERP& operator=(const TdmEAK_ERP&) = delete;

    // The received invoices changed since the mark (an XML Schema
    // date-time; empty: since 1 January 2012) as one E_Invoice document;
    // none when the service has none (its fault "ns0:70"). The mark then
    // holds the service's latestChange. A mark that is no date-time fails
    // before anything is sent; other faults and transport failures raise.
    zq::einvoice::IXMLDocument BuyInvoiceExport(QString& mark);
    // The first attachment of a received invoice into the stream (emptied
    // first), never more bytes than were received; fileName, when given,
    // gets its name. No attachment: the stream stays empty, the name as it
    // was.
    void InvoiceAttachment(const QString& invoiceId, QIODevice& target, QString* fileName = nullptr);
    // Reports the booking; raises with the service's message when refused.
    void BuyInvoiceRegistered(const QString& invoiceId, const QString& documentNumber);
    // Sends a received invoice back to its last approval round.
    void RejectConfirmation(const QString& invoiceId, const QString& reason, const QString& name,
                            const QString& regNumber);
    // Sends one batch of sales invoices with the pending PDFs; raises when
    // the service refuses it (ErrorCode not 0). The pending list is empty
    // afterwards, whatever happened.
    void EInvoice(const zq::einvoice::IXMLE_Invoice& invoice);

    QString AuthPhrase;
    QString Url;
    bool IsOperator;
    // State names separated by ";" (empty: no filter).
    QString BuyInvoiceStateTypes;
    QString ErpNamespace = EakErpDefaultNamespace;
    QString InvoiceNamespace = EakErpDefaultInvoiceNamespace;
    // The PEM file of the certificates trusted for the service instead of
    // the system's store (empty: the system's).
    QString CaFile;

private:
    TEakErpPendingPdfs* m_pending;
};

// A reply of the service read: its XML through the one loader of outside
// XML (no DTD), a SOAP fault raised as EEakErpFault, an error status
// without a fault raised with the status line; response is the wrapper
// element under the body.
struct TEakErpReply {
    zq::util::XmlDocument doc;
    zq::util::XmlElement response;
};
TEakErpReply ReadEakErpReply(const QByteArray& answer, int status, const QString& statusLine);
// Raises the service's Message and the code when ErrorCode is not 0:
// "<Message> (<responseName> ErrorCode=<code>)".
void CheckEakErpErrorCode(const zq::util::XmlElement& response, const char* responseName);
// The first attachment of a response: at most the stated length of the
// bytes that came, and its file name; false when there is none.
bool ReadEakErpAttachment(const zq::util::XmlElement& response, QByteArray& bytes, QString& fileName);

// The state list of a filter: ";"-separated names, trimmed, each of the
// seven states exactly as written (letter case counts); others skipped.
QStringList EakErpStateFilter(const QString& stateTypes);

} // namespace zq::echannels
