#pragma once

#include "posting/echannels/dmearveexchangebase.h"
#include "posting/echannels_operators/operatorhttp.h"

#include <QByteArray>
#include <QString>

// The channel of the Billberry e-invoice operator: its REST interface over
// HTTPS with basic authentication. E-invoices go out and come back as XML
// documents, PDFs as files, and everything else as JSON in the operator's
// own media types, read and written through the JSON records. One channel
// per operator account; all calls on the main thread.
namespace zq::echannels {

inline const QString BillberryInvoiceType = QStringLiteral("application/vnd.billberry.invoice+json; v=1");
inline const QString BillberryOrganizationType =
    QStringLiteral("application/vnd.billberry.partner-organization+json; v=1");
inline const QString BillberryErrorTypeSuffix = QStringLiteral(", application/vnd.billberry.error+json; v=1");
// Why an accepted send whose answer carries no invoice record failed.
inline const QString kNoInvoiceRecord =
    QStringLiteral("Operaator võttis e-arve vastu, kuid tema vastuses puudub saadetud arve kirje");
inline const QString BillberryUserAgent = QStringLiteral("Mozilla/3.0 (compatible; Indy Library; Orvantis)");

class TdmBillberry : public TdmEArveExchangeBase {
public:
    // The certificate values are not used by this channel. With a provider
    // code the requests go under the partner path.
    TdmBillberry(const QString& certFileName, const QString& certPassword, const QString& ourProviderCode,
                 const QString& url, const QByteArray* certStream, const QString& userId,
                 const QString& password);
    ~TdmBillberry() override;

    // The PEM file of the certificates trusted for the operator instead of
    // the system's store (empty: the system's).
    void SetTrustedCaFile(const QString& caFile) { m_http.SetCaFile(caFile); }

    // Empty for a number of 0 or less, "id>" + the number otherwise.
    QString FormatDocumentRef(qint32 documentNumber) override;
    // The PDF goes inside the e-invoice.
    bool EmbedAttachments() override { return true; }
    void Disconnect() override;
    // Only the document is sent; the PDF is already inside it.
    bool SendInvoice(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                     const QString& pdfFileName, const QString& receiverProviderCode) override;
    // position: the query text ("" for the first page); nextPosition: the
    // query of the next page from the "Link" header, "" after the last.
    bool GetNewInvoices(const QString& position, TMyInvoiceList& invoices, QString& nextPosition) override;
    bool GetInvoice(TMyInvoiceListItem& item) override;
    bool CreateContract(const QString& registryCode, bool sending, bool receiving, bool& active) override;
    bool TerminateContract(const QString& registryCode) override;
    bool GetProviderContracts(TClientsList& contracts) override;

    // One request to the operator: true for a 2xx answer. Otherwise
    // LastErrorCode holds the status (or the socket error number; empty for
    // another failure such as TLS) and LastErrorText the answer body, its
    // status line, or the transport's message; ConnectionFailed is set for a
    // socket error. Raises nothing; without keepConnection the connection is
    // closed afterwards.
    bool DoRequest(const QByteArray& method, const QString& path, const QString& accept,
                   const QString& contentType, const QByteArray* body, QByteArray* answer,
                   bool keepConnection);
    void SetRequestHeader(const QString& name, const QString& value);
    QString GetResponseHeader(const QString& name) const { return m_http.ResponseHeader(name); }
    QString GetResponseContentType() const { return m_http.ResponseContentType(); }
    int GetResponseCode() const { return m_http.ResponseCode(); }
    // The full address of a path, with the partner path when in use.
    QString AddressOf(const QString& path) const;

    const bool UsePartnerPath;
    const QString InvoicesPath = QStringLiteral("/invoices/");
    const QString OrganizationsPath = QStringLiteral("/organizations/");

private:
    [[noreturn]] void raiseLastError() const;

    TOperatorHttpClient m_http;
};

// The query of the next page in a "Link" header: the text between its first
// "?" and its first ">" when the "?" comes first, percent-decoded; "" else.
QString LinkContinuation(const QString& link);

} // namespace zq::echannels
