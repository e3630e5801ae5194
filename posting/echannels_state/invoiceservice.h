#pragma once

#include "core/util/error.h"
#include "core/util/http.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The messages of the state e-invoicing service's SOAP interface
// InvoiceService, built and read by hand: every operation is document/literal,
// the request element carries the operation's name and one child "request"
// with the query, the answer element the name with "Response" appended and the
// children "request" (the echoed query) and "response" (the answer). Fields are
// written in the order the service's WSDL gives them. Only the operations the
// channel calls are declared here.
namespace zq::echannels {

// What the service's WSDL decides and the Parts of this system do not: the
// producer namespace of the request and response elements, whether their
// child elements are qualified with it too, and the endpoint used when a
// proxy is made without an address.
struct InvoiceServiceSettings {
    QString producerNamespace;
    bool qualifiedFields = false;
    QString defaultEndpoint;
};

// --- Queries (fields in the WSDL's order) ----------------------------------

struct GetClientsFullQuery {
    QString provider_code;
    QDateTime transfer_datetime;
    QString signature;
};

struct ForwardInvoiceQuery {
    QString provider_code;
    QString destination_provider_code;
    QDateTime transfer_datetime;
    qint64 sender_regcode = 0;
    QString sender_name;
    qint64 receiver_regcode = 0;
    QString receiver_name;
    QString sender_invoice_id;
    QString invoice_xml_file; // Base64, one line
    QString invoice_pdf_file; // Base64, one line
    QString invoice_signature;
};

struct GetInvoiceListQuery {
    QString provider_code;
    QDateTime from_datetime;
    QDateTime transfer_datetime;
    QString signature;
};

struct GetInvoiceQuery {
    qint64 invoice_id = 0;
    QString provider_code;
    QDateTime transfer_datetime;
    QString signature;
};

struct CreateForwardingContractQuery {
    QString provider_code;
    qint64 forwarder_regcode = 0;
    QDateTime transfer_datetime;
    QString signature;
    // Written only when set.
    std::optional<bool> only_send_einvoice;
};

struct TerminateForwardingContractQuery {
    QString provider_code;
    qint64 forwarder_regcode = 0;
    QDateTime transfer_datetime;
    QString signature;
};

struct GetProviderContractsQuery_v1 {
    QString provider_code;
    QDateTime transfer_datetime;
    QString signature;
};

struct GetInvoiceStatusQuery {
    QString provider_code;
    qint64 sender_regcode = 0;
    QString sender_invoice_id;
};

// --- Answers ----------------------------------------------------------------

struct ServiceAnswer {
    QString status;
    QString message;
};

struct ClientFull {
    QString registry_code;
    QString destination_provider_code;
    QString real_provider_code;
};
struct GetClientsFullResponse : ServiceAnswer {
    QList<ClientFull> clients; // empty when the answer has no list
};

using ForwardInvoiceResponse = ServiceAnswer;
using CreateForwardingContractResponse = ServiceAnswer;
using TerminateForwardingContractResponse = ServiceAnswer;

struct GetInvoiceListResponse : ServiceAnswer {
    QList<qint64> invoices; // the invoice_id of each InvoiceListInvoice
};

struct Invoice {
    QString sender_regcode;
    qint64 receiver_regcode = 0;
    QString invoice_xml_file;
    QString invoice_pdf_file;
    // As written: with its offset when it had one, local clock time when not.
    QDateTime received_datetime;
};
struct GetInvoiceResponse : ServiceAnswer {
    std::optional<Invoice> invoice;
};

struct ContractsFull {
    QString registry_code;
    QString contract_type;
    QDate start_date; // null when absent
    QDate end_date;   // null when absent
};
struct GetProviderContractsResponse_v1 : ServiceAnswer {
    QList<ContractsFull> contracts;
};

struct GetInvoiceStatusResponse {
    QString status_code;
};

// --- Failures ----------------------------------------------------------------

// The HTTP exchange failed: no connection, a time-out, or an HTTP error
// status without a SOAP answer. statusCode is the HTTP status, 0 when the
// failure had none.
class ESoapHttpError : public zq::util::EZQError {
public:
    ESoapHttpError(int statusCode, QString message, QString detail)
        : EZQError(std::move(message), std::move(detail))
        , m_statusCode(statusCode) {}
    int statusCode() const noexcept { return m_statusCode; }

private:
    int m_statusCode;
};

// The service answered with a SOAP fault; the message is its faultstring.
class ESoapFault : public zq::util::EZQError {
public:
    ESoapFault(QString faultCode, QString faultString, QString detail)
        : EZQError(faultString, QStringLiteral("SOAP fault %1: %2 %3").arg(faultCode, faultString, detail))
        , m_faultCode(std::move(faultCode)) {}
    const QString& faultCode() const noexcept { return m_faultCode; }

private:
    QString m_faultCode;
};

// An answer that is not the declared message (not XML, another element, a
// value of the wrong type).
class ESoapReplyError : public zq::util::EZQError {
public:
    using EZQError::EZQError;
};

// --- Envelopes ---------------------------------------------------------------

// The SOAP 1.1 envelope of each request, UTF-8 with its declaration.
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetClientsFullQuery& q);
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const ForwardInvoiceQuery& q);
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetInvoiceListQuery& q);
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetInvoiceQuery& q);
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const CreateForwardingContractQuery& q);
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const TerminateForwardingContractQuery& q);
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetProviderContractsQuery_v1& q);
QByteArray BuildEnvelope(const InvoiceServiceSettings& s, const GetInvoiceStatusQuery& q);

// Readers of the answers. Each raises ESoapFault for a fault in the body and
// ESoapReplyError for anything else that is not the operation's answer.
GetClientsFullResponse ReadGetClientsFullResponse(const QByteArray& body);
ForwardInvoiceResponse ReadForwardInvoiceResponse(const QByteArray& body);
GetInvoiceListResponse ReadGetInvoiceListResponse(const QByteArray& body);
GetInvoiceResponse ReadGetInvoiceResponse(const QByteArray& body);
CreateForwardingContractResponse ReadCreateForwardingContractResponse(const QByteArray& body);
TerminateForwardingContractResponse ReadTerminateForwardingContractResponse(const QByteArray& body);
GetProviderContractsResponse_v1 ReadGetProviderContractsResponse(const QByteArray& body);
GetInvoiceStatusResponse ReadGetInvoiceStatusResponse(const QByteArray& body);

// The fault of a body, when it is a SOAP envelope whose body holds one.
std::optional<ESoapFault> ReadSoapFault(const QByteArray& body);

// How xsd:dateTime values travel: local time with its UTC offset, whole
// seconds as given. The reading keeps a value without offset (or with a
// zero one) at the clock time written, as local time, and turns one with
// another offset into local time.
QString FormatServiceDateTime(const QDateTime& value);
std::optional<QDateTime> ReadServiceDateTime(const QString& text);

// --- The proxy -----------------------------------------------------------------

// Sends one envelope with its SOAP action and gives the body of the answer;
// raises ESoapHttpError when the exchange fails without a SOAP answer.
using SoapTransport =
    std::function<QByteArray(const QString& url, const QByteArray& envelope, const QString& soapAction)>;

// The transport over the suite's HTTP layer, trusting what trust names.
SoapTransport HttpSoapTransport(zq::util::HttpTrust trust);

class InvoiceService {
public:
    InvoiceService(QString url, InvoiceServiceSettings settings, SoapTransport transport);

    const QString& url() const { return m_url; }

    GetClientsFullResponse GetClientsFullService(const GetClientsFullQuery& q);
    ForwardInvoiceResponse ForwardInvoiceService(const ForwardInvoiceQuery& q);
    GetInvoiceListResponse GetInvoiceListService(const GetInvoiceListQuery& q);
    GetInvoiceResponse GetInvoiceService(const GetInvoiceQuery& q);
    CreateForwardingContractResponse CreateForwardingContractService(const CreateForwardingContractQuery& q);
    TerminateForwardingContractResponse
    TerminateForwardingContractService(const TerminateForwardingContractQuery& q);
    GetProviderContractsResponse_v1 GetProviderContractsService_v1(const GetProviderContractsQuery_v1& q);
    GetInvoiceStatusResponse GetInvoiceStatusService(const GetInvoiceStatusQuery& q);

private:
    QByteArray call(const QString& operation, const QByteArray& envelope);

    QString m_url;
    InvoiceServiceSettings m_settings;
    SoapTransport m_transport;
};

// A proxy bound to the address, or to the settings' default endpoint when the
// address is empty; over HTTP with the trust given unless a transport is
// passed. Raises EZQError when neither names an address.
std::shared_ptr<InvoiceService> GetInvoiceService(const QString& url, const InvoiceServiceSettings& settings,
                                                  const zq::util::HttpTrust& trust,
                                                  SoapTransport transport = {});

} // namespace zq::echannels
