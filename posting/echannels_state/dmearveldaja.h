#pragma once

#include "core/util/http.h"
#include "posting/echannels/dmearveexchangebase.h"
#include "posting/echannels/earvechannelfactory.h"
#include "posting/echannels/earveldajacert.h"
#include "posting/echannels_state/invoiceservice.h"

#include <QString>

#include <memory>

// The channel to the state e-invoicing service ("e-arveldaja", channel kind
// 4): forwards sales invoices with their PDF to the receiver's provider,
// reads the service's registry of receivers, lists and fetches the invoices
// addressed to the company, creates and ends its forwarding contract, lists
// the contracts and asks the status of a sent invoice. Every request but the
// status query carries the provider code, a transfer time and a signature
// made with the company certificate.
namespace zq::echannels {

inline constexpr int kStateServiceChannelKind = 4;

// The settings the registry creates this channel from. The certificate and
// its password are stored in the protected form of the e-document secrets
// and handed over opened; the certificate opens with that password, or with
// the empty one or none when no password is stored.
inline const QString E_ARVELDAJA_URL = QStringLiteral("E_ARVELDAJA_URL");
inline const QString E_ARVELDAJA_PROVIDER_CODE = QStringLiteral("E_ARVELDAJA_PROVIDER_CODE");
// E_ARVELDAJA_CERT and E_ARVELDAJA_CERT_PASSWORD: earveldajacert.h.
// What the service's WSDL fixes and the start-up hands over as
// InvoiceServiceSettings: the producer namespace of the messages, "1" when
// their fields are qualified with it, and the endpoint used when
// E_ARVELDAJA_URL is empty.
inline const QString E_ARVELDAJA_SOAP_NAMESPACE = QStringLiteral("E_ARVELDAJA_SOAP_NAMESPACE");
inline const QString E_ARVELDAJA_SOAP_QUALIFIED = QStringLiteral("E_ARVELDAJA_SOAP_QUALIFIED");
inline const QString E_ARVELDAJA_DEFAULT_URL = QStringLiteral("E_ARVELDAJA_DEFAULT_URL");
// The relay of the e-invoice sending; not read by this channel.
inline const QString E_ARVELDAJA_ORV_API_URL = QStringLiteral("E_ARVELDAJA_ORV_API_URL");

// The text the service refuses a sender without a contract with; the
// registry then creates the contract and sends again.
QString SenderWithoutContractText(const QString& sellerRegCode);
// The message with which ending a contract that does not exist is refused.
inline const QString kNoContractFoundText = QStringLiteral("Lepingut ei leitud!");

// The text a signature is made of: the values joined with "#", a date-time
// as dd.MM.yyyy hh:mm:ss.
QString SignedDateTimeText(const QDateTime& value);

class TdmEArveldaja : public TdmEArveExchangeBase {
public:
    // service: the namespace and default endpoint of the service's WSDL;
    // trust: whom the HTTPS exchange trusts (empty: the system's store).
    TdmEArveldaja(const TEArveChannelSettings& settings, InvoiceServiceSettings service,
                  zq::util::HttpTrust trust = {});
    ~TdmEArveldaja() override;

    bool GetClients(TClientsList& clients) override;
    bool SendInvoice(const zq::einvoice::IXMLE_Invoice& invoice, const QByteArray& pdf,
                     const QString& pdfFileName, const QString& receiverProviderCode) override;
    bool GetNewInvoices(const QString& position, TMyInvoiceList& invoices, QString& nextPosition) override;
    bool GetInvoiceList(const QDateTime& from, TMyInvoiceList& invoices) override;
    bool GetInvoice(TMyInvoiceListItem& item) override;
    bool CreateContract(const QString& registryCode, bool sending, bool receiving, bool& active) override;
    bool TerminateContract(const QString& registryCode) override;
    bool GetProviderContracts(TClientsList& contracts) override;
    QString GetInvoiceStatus(const QString& senderInvoiceId, const QString& senderRegCode) override;

    // A proxy bound to Url for one operation.
    std::shared_ptr<InvoiceService> CreateServiceProxy() const;
    // The Base64 signature of the text with the company certificate.
    // Raises EZQError when no certificate is stored (a certificate file
    // without a password is never read in its place) and ESignError when
    // signing fails.
    QString SignText(const QString& text);

private:
    // Runs the exchange; a failed HTTP exchange becomes LastErrorCode and
    // LastErrorText (and ConnectionFailed when asked) and false.
    template <typename F> bool Exchange(F&& call, bool marksConnection);
    void Failed(const ESoapHttpError& e, bool marksConnection);

    InvoiceServiceSettings m_service;
    zq::util::HttpTrust m_trust;
};

// Registers the channel's creator for kind 4.
void RegisterStateServiceChannel(TEArveChannelFactory& factory, const InvoiceServiceSettings& service,
                                 const zq::util::HttpTrust& trust = {});

} // namespace zq::echannels
