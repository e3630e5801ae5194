/*
 * Carries typed queries to the e-invoicing service over HTTPS and gives back typed answers. The
 * free function GetInvoiceService settles address and transport and returns a proxy. Each
 * operation of that proxy builds its envelope, sends it through call and passes the returned bytes
 * to the matching reader. The proxy changes none of its members after construction, so operations
 * may come in any order. Failures arrive as exceptions: ESoapHttpError from the exchange,
 * ESoapFault or ESoapReplyError from the readers.
 */
#include "posting/echannels_state/invoiceservice.h"

#include <QBuffer>

namespace zq::echannels {

namespace {

// A list of invoices with their attached files, as base64 in the envelope.
constexpr qint64 kStateServiceReplyLimit = 64 * 1024 * 1024;

} // namespace

SoapTransport HttpSoapTransport(zq::util::HttpTrust trust) {
    // SOAP 1.1 carries the action in the SOAPAction header as a quoted string.
    return [trust = std::move(trust)](const QString& url, const QByteArray& envelope,
                                      const QString& soapAction) {
        // The envelope carries the company's authentication phrase.
        if (!zq::util::isSecureServiceAddress(url))
            throw ESoapHttpError(0,
                                 QStringLiteral("E-arvete teenuse aadress \"%1\" ei sobi: oodatakse "
                                                "https-aadressi")
                                     .arg(url),
                                 QString());
        // QBuffer wants a pointer to a non-const array; the copy shares its data with envelope,
        // since the buffer is only read.
        QByteArray requestBytes = envelope;
        QBuffer request(&requestBytes);
        request.open(QIODevice::ReadOnly);
        QByteArray replyBytes;
        QBuffer reply(&replyBytes);
        reply.open(QIODevice::WriteOnly);
        try {
            const zq::util::HttpHeaders headers{{"SOAPAction", '"' + soapAction.toUtf8() + '"'}};
            zq::util::HttpPostStream(url, request, QStringLiteral("text/xml; charset=utf-8"), headers, reply,
                                     kStateServiceReplyLimit, trust);
        } catch (const zq::util::EHttpStatusError& e) {
            // A service answers a fault with status 500; that answer is the
            // service's, not a failed exchange.
            if (ReadSoapFault(e.body()))
                return e.body();
            // An error page without a fault, such as HTML with status 502, keeps its status, so
            // statusCode() gives 502.
            throw ESoapHttpError(e.status(), e.message(), e.detail());
        } catch (const zq::util::EZQError& e) {
            throw ESoapHttpError(0, e.message(), e.detail());
        }
        // Returned unparsed: a fault that came with a success status is found later by the reader,
        // which throws it as ESoapFault.
        return replyBytes;
    };
}

// The transport must be callable, as call invokes it without a test; GetInvoiceService puts the
// HTTP one in place of an empty one.
InvoiceService::InvoiceService(QString url, InvoiceServiceSettings settings, SoapTransport transport)
    : m_url(std::move(url))
    , m_settings(std::move(settings))
    , m_transport(std::move(transport)) {}

QByteArray InvoiceService::call(const QString& operation, const QByteArray& envelope) {
    // Every call goes with the operation's own name as its SOAP action.
    return m_transport(m_url, envelope, operation);
}

// The operation's name stands in three places that must agree: the action here, the request
// element in BuildEnvelope and the answer's wrapper in the reader. The type of q picks the
// BuildEnvelope overload.
GetClientsFullResponse InvoiceService::GetClientsFullService(const GetClientsFullQuery& q) {
    return ReadGetClientsFullResponse(
        call(QStringLiteral("GetClientsFullService"), BuildEnvelope(m_settings, q)));
}

ForwardInvoiceResponse InvoiceService::ForwardInvoiceService(const ForwardInvoiceQuery& q) {
    return ReadForwardInvoiceResponse(
        call(QStringLiteral("ForwardInvoiceService"), BuildEnvelope(m_settings, q)));
}

GetInvoiceListResponse InvoiceService::GetInvoiceListService(const GetInvoiceListQuery& q) {
    return ReadGetInvoiceListResponse(
        call(QStringLiteral("GetInvoiceListService"), BuildEnvelope(m_settings, q)));
}

// Fetches one invoice; the free function of the same name below makes the proxy.
GetInvoiceResponse InvoiceService::GetInvoiceService(const GetInvoiceQuery& q) {
    return ReadGetInvoiceResponse(call(QStringLiteral("GetInvoiceService"), BuildEnvelope(m_settings, q)));
}

CreateForwardingContractResponse
InvoiceService::CreateForwardingContractService(const CreateForwardingContractQuery& q) {
    return ReadCreateForwardingContractResponse(
        call(QStringLiteral("CreateForwardingContractService"), BuildEnvelope(m_settings, q)));
}

TerminateForwardingContractResponse
InvoiceService::TerminateForwardingContractService(const TerminateForwardingContractQuery& q) {
    return ReadTerminateForwardingContractResponse(
        call(QStringLiteral("TerminateForwardingContractService"), BuildEnvelope(m_settings, q)));
}

GetProviderContractsResponse_v1
InvoiceService::GetProviderContractsService_v1(const GetProviderContractsQuery_v1& q) {
    // The "_v1" belongs to the name sent, though the reader's own name lacks it.
    return ReadGetProviderContractsResponse(
        call(QStringLiteral("GetProviderContractsService_v1"), BuildEnvelope(m_settings, q)));
}

GetInvoiceStatusResponse InvoiceService::GetInvoiceStatusService(const GetInvoiceStatusQuery& q) {
    return ReadGetInvoiceStatusResponse(
        call(QStringLiteral("GetInvoiceStatusService"), BuildEnvelope(m_settings, q)));
}

std::shared_ptr<InvoiceService> GetInvoiceService(const QString& url, const InvoiceServiceSettings& settings,
                                                  const zq::util::HttpTrust& trust, SoapTransport transport) {
    const QString address = url.trimmed().isEmpty() ? settings.defaultEndpoint.trimmed() : url.trimmed();
    // Only emptiness is tested here. An address that is not https still gives a proxy, and its
    // first call over HttpSoapTransport fails.
    if (address.isEmpty())
        throw zq::util::EZQError(QStringLiteral("E-arveldaja teenuse aadress on määramata"));
    // With a transport passed in, trust goes unused.
    return std::make_shared<InvoiceService>(address, settings,
                                            transport ? std::move(transport) : HttpSoapTransport(trust));
}

} // namespace zq::echannels
