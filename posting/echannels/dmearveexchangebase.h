#pragma once

#include "posting/einvoice/e_invoice_xml_binding.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The channel through which the programs exchange Estonian e-invoices with
// one e-invoice operator. It fixes the operations every operator channel
// offers, the connection data it carries and how it reports a failure; the
// concrete channels (the state e-invoicing service, the REST operator)
// override the operations they support. Only the channel registry creates
// and drives channels.
//
// The failure contract: an operation answers true when the operator
// accepted the request. On false the channel has set LastErrorCode,
// LastErrorText and ConnectionFailed (and, for SendInvoice, NeedsContract)
// to describe the failure; callers read them only right after a false
// answer. A refusal the channel treats as final may instead be raised as an
// EZQError carrying the operator's text. The base itself never raises and
// never reports a failure.
//
// Secrets (CertPassword, Password, the certificate bytes) are clear only in
// memory here; a channel never logs them.
namespace zq::echannels {

// One received e-invoice as a channel or the central received-invoice table
// lists it.
struct TMyInvoiceListItem {
    // Empty until the invoice's XML has been fetched.
    zq::einvoice::IXMLE_Invoice Invoice;
    bool HasPdf = false;
    QByteArray Attachment;
    QString AttachmentFileName;
    // When it arrived at the operator or in the central table.
    QDateTime Received;
    // SRC_TYPE_ID of a central table row; 0 from channels.
    qint32 SourceType = 0;
    // The operator's id of the invoice (a decimal number as text).
    QString DocumentId;
    QString SenderRegCode;
    QString ReceiverRegCode;
};
using TMyInvoiceList = std::vector<TMyInvoiceListItem>;

// One receiver or one contract as an operator lists it.
struct TClientsListItem {
    QString RegistryCode;
    // Where the company's e-invoices are delivered; in contract lists the
    // receiving operator's name.
    QString DestinationProviderCode;
    // The provider that actually holds the company's mailbox (receiver
    // lists only).
    QString RealProviderCode;
    bool ReceivingEnabled = false;
    bool SendingEnabled = false;
    QDateTime ValidFrom;
    // Null while the contract is open.
    QDateTime ValidTo;
};
using TClientsList = std::vector<TClientsListItem>;

class TdmEArveExchangeBase {
public:
    // certFileName: a name without a folder means a file in the program's
    // folder. certStream: the certificate bytes, copied; absent leaves
    // CertStream absent.
    TdmEArveExchangeBase(const QString& certFileName, const QString& certPassword,
                         const QString& ourProviderCode, const QString& url, const QByteArray* certStream,
                         const QString& userId, const QString& password);
    virtual ~TdmEArveExchangeBase();
    TdmEArveExchangeBase(const TdmEArveExchangeBase&) = delete;
    TdmEArveExchangeBase& operator=(const TdmEArveExchangeBase&) = delete;

    void SetUrl(const QString& url);
    // An empty code leaves the field as it is.
    void SetOurProviderCode(const QString& code);
    // Nothing for an absent stream; otherwise CertStream becomes a copy of
    // the whole stream.
    void SetCertificate(const QByteArray* stream);

    // The send preparation shared by every channel: clears NeedsContract,
    // marks the sender's invoice id with OurProviderCode, embeds the PDF
    // when the channel wants it (EmbedAttachments), then SendInvoice. The
    // document is changed in place and stays changed for the caller. An
    // empty pdf means no PDF.
    bool Send(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf, const QString& pdfFileName,
              const QString& receiverProviderCode);

    // "" gives the null date-time; otherwise the date in the first ten
    // characters (yyyy-MM-dd) and an optional time from the twelfth
    // (HH:mm[:ss[.zzz]]). A text that does not read gives the null
    // date-time.
    static QDateTime ParseServiceDateTime(const QString& text);

    // The operations a concrete channel overrides; each base answer is the
    // neutral value (false, empty text) and does nothing.
    virtual QString FormatDocumentRef(qint32 documentNumber);
    // Whether Send embeds the PDF into the XML.
    virtual bool EmbedAttachments();
    // Closes an open connection after a request.
    virtual void Disconnect();
    // The receivers with their destination and real provider.
    virtual bool GetClients(TClientsList& clients);
    virtual bool SendInvoice(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                             const QString& pdfFileName, const QString& receiverProviderCode);
    virtual bool GetNewInvoices(const QString& position, TMyInvoiceList& invoices, QString& nextPosition);
    virtual bool GetInvoiceList(const QDateTime& from, TMyInvoiceList& invoices);
    // In: DocumentId, HasPdf; out: Invoice, Attachment.
    virtual bool GetInvoice(TMyInvoiceListItem& item);
    // active: set by a channel that learns whether the contract is active at
    // once (true) or waits for the company's confirmation (false); left as
    // the caller gave it otherwise.
    virtual bool CreateContract(const QString& registryCode, bool sending, bool receiving, bool& active);
    virtual bool TerminateContract(const QString& registryCode);
    virtual bool GetProviderContracts(TClientsList& contracts);
    virtual QString GetInvoiceStatus(const QString& senderInvoiceId, const QString& senderRegCode);

    // Connection data; they do not change after construction.
    QString OurProviderCode;
    QString CertFileName;
    QString CertPassword;
    QString Url;
    std::optional<QByteArray> CertStream;
    QString UserId;
    QString Password;

    // The last failure: code as decimal text (HTTP status, socket error
    // number or fault code; empty when it had none), its text, whether it
    // was a connection failure (try again later), and whether SendInvoice
    // was refused for a missing contract of the sender.
    QString LastErrorCode;
    QString LastErrorText;
    bool ConnectionFailed = false;
    bool NeedsContract = false;
};

// The sender's invoice id of the first Invoice becomes "<code>@<id>" unless
// the code is empty or already occurs in the id.
void MarkSenderInvoiceId(const zq::einvoice::IXMLE_Invoice& invoice, const QString& ourProviderCode);
// The PDF as the first Invoice's AttachmentFile, right before its
// PaymentInfo; nothing for an empty pdf or when an AttachmentFile exists.
void EmbedPdfAttachment(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                        const QString& pdfFileName);

} // namespace zq::echannels
