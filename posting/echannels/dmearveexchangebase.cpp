/*
 * Holds the connection data of one e-invoice channel and the steps that prepare an invoice before
 * it is sent. Send is the fixed frame: it marks the invoice id, embeds the PDF if the channel asks
 * for it, and then calls the virtual SendInvoice, where a concrete channel does the transfer. The
 * two preparation steps change the caller's document, and both are written so that sending the
 * same document again does not apply them twice.
 */
#include "posting/echannels/dmearveexchangebase.h"

#include "posting/einvoice/e_invoice_xml_binding_sums.h"

#include <QDate>
#include <QTime>

#include <libxml/tree.h>

namespace zq::echannels {

using zq::einvoice::IXMLE_Invoice;

// Goes through the setters so that their rules hold here too: an empty provider code leaves
// OurProviderCode empty, and a null certStream leaves CertStream without a value.
TdmEArveExchangeBase::TdmEArveExchangeBase(const QString& certFileName, const QString& certPassword,
                                           const QString& ourProviderCode, const QString& url,
                                           const QByteArray* certStream, const QString& userId,
                                           const QString& password) {
    CertFileName = certFileName;
    CertPassword = certPassword;
    SetOurProviderCode(ourProviderCode);
    SetUrl(url);
    SetCertificate(certStream);
    UserId = userId;
    Password = password;
}

TdmEArveExchangeBase::~TdmEArveExchangeBase() = default;

void TdmEArveExchangeBase::SetUrl(const QString& url) {
    Url = url;
}

void TdmEArveExchangeBase::SetOurProviderCode(const QString& code) {
    if (!code.isEmpty())
        OurProviderCode = code;
}

void TdmEArveExchangeBase::SetCertificate(const QByteArray* stream) {
    if (!stream)
        return;
    // A stream that is present but empty still gives CertStream a value, of zero bytes; only a
    // null pointer counts as absent.
    CertStream.emplace(*stream);
}

bool TdmEArveExchangeBase::Send(const IXMLE_Invoice& invoice, const QByteArray& pdf,
                                const QString& pdfFileName, const QString& receiverProviderCode) {
    // Cleared first, so that a true value after a false answer belongs to this send and not to an
    // earlier one. The other error fields are not reset here.
    NeedsContract = false;
    MarkSenderInvoiceId(invoice, OurProviderCode);
    if (EmbedAttachments())
        EmbedPdfAttachment(invoice, pdf, pdfFileName);
    // The PDF is passed on even when it has been embedded; the channel decides what to do with it.
    return SendInvoice(invoice, pdf, pdfFileName, receiverProviderCode);
}

QDateTime TdmEArveExchangeBase::ParseServiceDateTime(const QString& text) {
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    const QString timePart = text.mid(11);
    if (!timePart.isEmpty()) {
        // The time may carry a fraction and a zone; only its clock part is
        // read, as the service writes local times.
        static const QString forms[] = {QStringLiteral("HH:mm:ss.zzz"), QStringLiteral("HH:mm:ss"),
                                        QStringLiteral("HH:mm")};
        // The longest form comes first, since a shorter one would also match and drop the rest.
        // "14:07:09.250Z" is cut to 12 characters and keeps its milliseconds; "14:07:09+02:00"
        // fails that form and reads as 14:07:09, with the zone ignored. If no form fits, the time
        // stays at midnight.
        for (const QString& form : forms) {
            const QTime t = QTime::fromString(timePart.left(form.size()), form);
            if (t.isValid()) {
                time = t;
                break;
            }
        }
    }
    return QDateTime(date, time);
}

// The neutral answers leave every output argument and error field untouched, so a caller finds its
// lists and flags as it passed them.
QString TdmEArveExchangeBase::FormatDocumentRef(qint32) {
    return {};
}
bool TdmEArveExchangeBase::EmbedAttachments() {
    return false;
}
void TdmEArveExchangeBase::Disconnect() {}
bool TdmEArveExchangeBase::GetClients(TClientsList&) {
    return false;
}
bool TdmEArveExchangeBase::SendInvoice(const IXMLE_Invoice&, const QByteArray&, const QString&,
                                       const QString&) {
    return false;
}
bool TdmEArveExchangeBase::GetNewInvoices(const QString&, TMyInvoiceList&, QString&) {
    return false;
}
bool TdmEArveExchangeBase::GetInvoiceList(const QDateTime&, TMyInvoiceList&) {
    return false;
}
bool TdmEArveExchangeBase::GetInvoice(TMyInvoiceListItem&) {
    return false;
}
bool TdmEArveExchangeBase::CreateContract(const QString&, bool, bool, bool&) {
    return false;
}
bool TdmEArveExchangeBase::TerminateContract(const QString&) {
    return false;
}
bool TdmEArveExchangeBase::GetProviderContracts(TClientsList&) {
    return false;
}
QString TdmEArveExchangeBase::GetInvoiceStatus(const QString&, const QString&) {
    return {};
}

void MarkSenderInvoiceId(const IXMLE_Invoice& invoice, const QString& ourProviderCode) {
    if (ourProviderCode.isEmpty())
        return;
    const auto first = invoice->Invoice()->Items(0);
    const QString id = first->invoiceId();
    // With code "ABC", id "17" becomes "ABC@17"; on a second send the code is found in the id and
    // nothing changes.
    if (!id.contains(ourProviderCode))
        first->Set_invoiceId(ourProviderCode + u'@' + id);
}

void EmbedPdfAttachment(const IXMLE_Invoice& invoice, const QByteArray& pdf, const QString& pdfFileName) {
    if (pdf.isEmpty())
        return;
    const auto first = invoice->Invoice()->Items(0);
    // A document that was sent before, or that came with its own attachment, keeps the one it has.
    if (first->HasChildNode(zq::einvoice::AttachmentFileTag))
        return;
    // The new element goes directly before PaymentInfo (which the binding
    // appends empty when the invoice has none), in the Invoice's namespace.
    xmlNode* before = first->PaymentInfo()->nativeNode();
    xmlNode* element = xmlNewDocNode(before->doc, first->nativeNode()->ns,
                                     reinterpret_cast<const xmlChar*>("AttachmentFile"), nullptr);
    // From here the document tree owns the element and frees it. It must be linked in before
    // AttachmentFile() is called, so that the accessor finds this element at this place.
    xmlAddPrevSibling(before, element);
    const auto attachment = first->AttachmentFile();
    if (!pdfFileName.isEmpty())
        attachment->Set_FileName(pdfFileName);
    // Qt's Base64 writes no line breaks at all.
    attachment->Set_FileBase64(QString::fromLatin1(pdf.toBase64()));
}

} // namespace zq::echannels
