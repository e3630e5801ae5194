#include "posting/echannels_state/dmearveldaja.h"

#include "posting/echannels_state/signtextwithpfx.h"

#include <QTime>

namespace zq::echannels {

using zq::einvoice::IXMLE_Invoice;
using zq::util::EZQError;

namespace {

// Every signed request carries the time it was made, in whole seconds.
QDateTime TransferTime() {
    QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    now.setTime(QTime(t.hour(), t.minute(), t.second()));
    return now;
}

QDateTime WholeSeconds(const QDateTime& value) {
    QDateTime out = value;
    const QTime t = value.time();
    out.setTime(QTime(t.hour(), t.minute(), t.second()));
    return out;
}

// A registry code or document id as the service's 64-bit integer; raised
// before anything is sent when it is none.
qint64 ToInt64(const QString& text, const QString& what) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EZQError(QStringLiteral("%1 \"%2\" ei ole täisarv").arg(what, text));
    return v;
}

QString Joined(std::initializer_list<QString> parts) {
    return QStringList(parts).join(u'#');
}

// A refusal the channel does not treat itself reaches the caller with the
// service's own text.
void Check(const ServiceAnswer& answer) {
    if (answer.status != QLatin1String("OK"))
        throw EZQError(answer.message,
                       QStringLiteral("e-arveldaja status %1: %2").arg(answer.status, answer.message));
}

QByteArray FromBase64(const QString& text) {
    // The service writes one line; line breaks of a wrapped encoding are
    // taken as the layout they are, anything else not of Base64 refuses.
    QByteArray compact = text.toLatin1();
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ESoapReplyError(QStringLiteral("E-arveldaja vastus ei ole loetav"),
                              QStringLiteral("a file of the answer is not Base64"));
    return *decoded;
}

} // namespace

QString SenderWithoutContractText(const QString& sellerRegCode) {
    return QStringLiteral("Ettevõtja registrikoodiga ") + sellerRegCode +
           QStringLiteral(" ei ole lubatud antud teenuse kaudu arveid saata.");
}

QString SignedDateTimeText(const QDateTime& value) {
    return value.toString(QStringLiteral("dd'.'MM'.'yyyy' 'HH':'mm':'ss"));
}

TdmEArveldaja::TdmEArveldaja(const TEArveChannelSettings& settings, InvoiceServiceSettings service,
                             zq::util::HttpTrust trust)
    : TdmEArveExchangeBase(settings.certFileName, settings.certPassword, settings.providerCode, settings.url,
                           settings.certStream ? &*settings.certStream : nullptr, settings.userId,
                           settings.password)
    , m_service(std::move(service))
    , m_trust(std::move(trust)) {}

TdmEArveldaja::~TdmEArveldaja() = default;

std::shared_ptr<InvoiceService> TdmEArveldaja::CreateServiceProxy() const {
    return GetInvoiceService(Url, m_service, m_trust);
}

QString TdmEArveldaja::SignText(const QString& text) {
    // The certificate comes only from the protected settings: a key file
    // without a password beside the program would be open to every local
    // user, so none is read in its place.
    if (!CertStream || CertStream->isEmpty())
        throw EZQError(QStringLiteral("E-arveldaja sertifikaat on seadetesse salvestamata; päringut ei saa "
                                      "allkirjastada"));
    return SignTextWithPfx(text, *CertStream, CertPassword);
}

void TdmEArveldaja::Failed(const ESoapHttpError& e, bool marksConnection) {
    LastErrorCode = e.statusCode() ? QString::number(e.statusCode()) : QString();
    LastErrorText = e.message();
    if (marksConnection)
        ConnectionFailed = true;
}

template <typename F> bool TdmEArveldaja::Exchange(F&& call, bool marksConnection) {
    try {
        call();
        return true;
    } catch (const ESoapHttpError& e) {
        Failed(e, marksConnection);
        return false;
    }
}

bool TdmEArveldaja::GetClients(TClientsList& clients) {
    GetClientsFullQuery q{OurProviderCode, TransferTime(), {}};
    q.signature = SignText(Joined({q.provider_code, SignedDateTimeText(q.transfer_datetime)}));
    const auto proxy = CreateServiceProxy();
    GetClientsFullResponse answer;
    if (!Exchange([&] { answer = proxy->GetClientsFullService(q); }, false))
        return false;
    Check(answer);
    clients.clear();
    for (const ClientFull& c : answer.clients) {
        TClientsListItem item;
        item.RegistryCode = c.registry_code;
        item.DestinationProviderCode = c.destination_provider_code;
        item.RealProviderCode = c.real_provider_code;
        clients.push_back(std::move(item));
    }
    return true;
}

bool TdmEArveldaja::SendInvoice(const IXMLE_Invoice& invoice, const QByteArray& pdf, const QString&,
                                const QString& receiverProviderCode) {
    invoice->Header()->Set_Version(QStringLiteral("1.2"));
    // Marked here as well, so the id carries the provider code however the
    // channel is called.
    MarkSenderInvoiceId(invoice, OurProviderCode);
    const auto first = invoice->Invoice()->Items(0);
    const QString sellerRegCode = first->sellerRegnumber();
    ForwardInvoiceQuery q;
    q.provider_code = OurProviderCode;
    q.destination_provider_code = receiverProviderCode;
    q.transfer_datetime = TransferTime();
    q.sender_regcode = ToInt64(sellerRegCode, QStringLiteral("Müüja registrikood"));
    q.sender_name = first->InvoiceParties()->SellerParty()->Name();
    q.receiver_regcode = ToInt64(first->regNumber(), QStringLiteral("Ostja registrikood"));
    q.receiver_name = first->InvoiceParties()->BuyerParty()->Name();
    q.sender_invoice_id = first->invoiceId();
    q.invoice_xml_file = QString::fromLatin1(invoice->OwnerDocument()->SaveToXml().toBase64());
    q.invoice_pdf_file = QString::fromLatin1(pdf.toBase64());
    q.invoice_signature = SignText(Joined(
        {q.provider_code, SignedDateTimeText(q.transfer_datetime), q.invoice_xml_file, q.invoice_pdf_file}));
    const auto proxy = CreateServiceProxy();
    ForwardInvoiceResponse answer;
    if (!Exchange([&] { answer = proxy->ForwardInvoiceService(q); }, true))
        return false;
    if (answer.status == QLatin1String("OK"))
        return true;
    if (answer.message == SenderWithoutContractText(sellerRegCode)) {
        NeedsContract = true;
        LastErrorText = answer.message;
        ConnectionFailed = true;
        return false;
    }
    Check(answer);
    return false;
}

bool TdmEArveldaja::GetNewInvoices(const QString& position, TMyInvoiceList& invoices, QString&) {
    QDateTime from;
    if (position.isEmpty()) {
        // The service keeps no invoices from before it started.
        from = QDateTime(QDate(2019, 4, 30), QTime(19, 24, 29));
    } else {
        from = ParseServiceDateTime(position);
        if (!from.isValid())
            throw EZQError(
                QStringLiteral("E-arvete viimase laadimise aeg \"%1\" ei ole loetav").arg(position));
        from = from.addSecs(1);
    }
    return GetInvoiceList(from, invoices);
}

bool TdmEArveldaja::GetInvoiceList(const QDateTime& from, TMyInvoiceList& invoices) {
    if (!from.isValid())
        throw EZQError(QStringLiteral("E-arvete laadimise algusaeg on määramata"));
    GetInvoiceListQuery q{OurProviderCode, WholeSeconds(from), TransferTime(), {}};
    q.signature = SignText(Joined(
        {q.provider_code, SignedDateTimeText(q.transfer_datetime), SignedDateTimeText(q.from_datetime)}));
    const auto proxy = CreateServiceProxy();
    GetInvoiceListResponse answer;
    if (!Exchange([&] { answer = proxy->GetInvoiceListService(q); }, false))
        return false;
    Check(answer);
    invoices.clear();
    for (const qint64 id : answer.invoices) {
        TMyInvoiceListItem item;
        item.DocumentId = QString::number(id);
        invoices.push_back(std::move(item));
    }
    return true;
}

bool TdmEArveldaja::GetInvoice(TMyInvoiceListItem& item) {
    GetInvoiceQuery q{
        ToInt64(item.DocumentId, QStringLiteral("Arve tunnus")), OurProviderCode, TransferTime(), {}};
    q.signature = SignText(
        Joined({q.provider_code, SignedDateTimeText(q.transfer_datetime), QString::number(q.invoice_id)}));
    const auto proxy = CreateServiceProxy();
    GetInvoiceResponse answer;
    if (!Exchange([&] { answer = proxy->GetInvoiceService(q); }, false))
        return false;
    Check(answer);
    if (!answer.invoice)
        throw ESoapReplyError(QStringLiteral("E-arveldaja vastus ei ole loetav"),
                              QStringLiteral("GetInvoiceService answered OK without an invoice"));
    const Invoice& inv = *answer.invoice;
    item.SenderRegCode = inv.sender_regcode;
    item.ReceiverRegCode = QString::number(inv.receiver_regcode);
    item.Received = inv.received_datetime;
    item.Invoice.reset();
    IXMLE_Invoice document = zq::einvoice::LoadE_InvoiceFromXml(FromBase64(inv.invoice_xml_file));
    if (!document)
        throw EZQError(
            QStringLiteral("E-arveldajast saadud arve ei ole e-arve (juurelement ei ole E_Invoice)"));
    item.Invoice = std::move(document);
    item.Attachment = FromBase64(inv.invoice_pdf_file);
    return true;
}

bool TdmEArveldaja::CreateContract(const QString& registryCode, bool, bool receiving, bool&) {
    ConnectionFailed = false;
    CreateForwardingContractQuery q{
        OurProviderCode, ToInt64(registryCode, QStringLiteral("Registrikood")), TransferTime(), {}, {}};
    if (!receiving)
        q.only_send_einvoice = true;
    q.signature = SignText(Joined(
        {q.provider_code, SignedDateTimeText(q.transfer_datetime), QString::number(q.forwarder_regcode)}));
    const auto proxy = CreateServiceProxy();
    CreateForwardingContractResponse answer;
    if (!Exchange([&] { answer = proxy->CreateForwardingContractService(q); }, true))
        return false;
    Check(answer);
    return true;
}

bool TdmEArveldaja::TerminateContract(const QString& registryCode) {
    TerminateForwardingContractQuery q{
        OurProviderCode, ToInt64(registryCode, QStringLiteral("Registrikood")), TransferTime(), {}};
    q.signature = SignText(Joined(
        {q.provider_code, SignedDateTimeText(q.transfer_datetime), QString::number(q.forwarder_regcode)}));
    const auto proxy = CreateServiceProxy();
    TerminateForwardingContractResponse answer;
    if (!Exchange([&] { answer = proxy->TerminateForwardingContractService(q); }, false))
        return false;
    // No contract left to end is as good as an ended one.
    if (answer.status != QLatin1String("OK") && answer.message != kNoContractFoundText)
        Check(answer);
    return true;
}

bool TdmEArveldaja::GetProviderContracts(TClientsList& contracts) {
    GetProviderContractsQuery_v1 q{OurProviderCode, TransferTime(), {}};
    q.signature = SignText(Joined({q.provider_code, SignedDateTimeText(q.transfer_datetime)}));
    const auto proxy = CreateServiceProxy();
    GetProviderContractsResponse_v1 answer;
    if (!Exchange([&] { answer = proxy->GetProviderContractsService_v1(q); }, false))
        return false;
    Check(answer);
    contracts.clear();
    for (const ContractsFull& c : answer.contracts) {
        TClientsListItem item;
        item.RegistryCode = c.registry_code;
        item.ReceivingEnabled = c.contract_type == QLatin1String("ROAMING");
        item.SendingEnabled = item.ReceivingEnabled || c.contract_type == QLatin1String("FORWARDING");
        if (c.start_date.isValid())
            item.ValidFrom = QDateTime(c.start_date, QTime(0, 0));
        if (c.end_date.isValid())
            item.ValidTo = QDateTime(c.end_date, QTime(0, 0));
        contracts.push_back(std::move(item));
    }
    return true;
}

QString TdmEArveldaja::GetInvoiceStatus(const QString& senderInvoiceId, const QString& senderRegCode) {
    const GetInvoiceStatusQuery q{OurProviderCode, ToInt64(senderRegCode, QStringLiteral("Registrikood")),
                                  senderInvoiceId};
    const auto proxy = CreateServiceProxy();
    GetInvoiceStatusResponse answer;
    if (!Exchange([&] { answer = proxy->GetInvoiceStatusService(q); }, false))
        return {};
    return answer.status_code;
}

void RegisterStateServiceChannel(TEArveChannelFactory& factory, const InvoiceServiceSettings& service,
                                 const zq::util::HttpTrust& trust) {
    factory.Register(kStateServiceChannelKind, [service, trust](const TEArveChannelSettings& settings) {
        return std::make_unique<TdmEArveldaja>(settings, service, trust);
    });
}

} // namespace zq::echannels
