// The SOAP messages of the state e-invoicing service: the request envelopes
// as the service's WSDL orders them, and the answers, faults and replies that
// are no answer.
#include "core/util/xml_loader.h"
#include "posting/echannels_state/invoiceservice.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::echannels;
using zq::util::XmlElement;

// Settings() passes this to the request builder and Answer() declares it as ns0 in the replies, so
// the requests and the answers of these tests share one producer namespace.
const char kNs[] = "http://e-arveldaja.example/producer";

// The braces fill the settings by position: namespace, whether the fields are qualified, and an
// empty default endpoint. The test of the proxy's address relies on that last value being empty.
InvoiceServiceSettings Settings(bool qualified = false) {
    return {QLatin1String(kNs), qualified, QString()};
}

// The request element of an envelope: name, namespace, and the children of
// its "request" as "name=value" in order.
struct Sent {
    QString operation;
    QString operationNs;
    // Empty when the request element is in no namespace, which is what unqualified settings must
    // give.
    QString requestNs;
    QStringList fields;
    // Runs parallel to fields: entry i is the namespace of the element behind fields[i].
    QStringList fieldNs;
};
// Parses the envelope again instead of comparing text, so the tests pin names, namespaces, values
// and order but not the choice of prefixes. The checks inside are EXPECT because gtest's ASSERT
// macros need a function that returns void; a wrong envelope is reported here and the caller still
// gets what was read.
Sent ReadSent(const QByteArray& envelope) {
    const zq::util::XmlDocument doc = zq::util::loadXmlDocument(envelope);
    const XmlElement body = doc.root().firstChildElement(QStringLiteral("Body"));
    // The first element in the body is taken whatever it is called; its name goes into the result
    // for the caller to compare.
    const XmlElement op = body.firstChildElement();
    const XmlElement request = op.firstChildElement();
    Sent s{op.localName(), op.namespaceUri(), request.namespaceUri(), {}, {}};
    EXPECT_EQ(doc.root().namespaceUri(), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    EXPECT_EQ(request.localName(), QStringLiteral("request"));
    for (const XmlElement& f : request.childElements()) {
        // The parser has already resolved the escapes, so a name sent with an escaped ampersand
        // compares as "Müüja & Co <OÜ>". An element without text still gives an entry, such as
        // "invoice_pdf_file=".
        s.fields << f.localName() + u'=' + f.text();
        s.fieldNs << f.namespaceUri();
    }
    return s;
}

// Wraps a response in the service's reply layout: envelope, body, ns0:<operation>Response, then an
// empty request and the response, both without a prefix and so in no namespace. The response is
// spliced in as raw markup without escaping, so a caller has to pass well-formed XML, or
// deliberately bad values inside it.
QByteArray Answer(const char* operation, const QByteArray& response) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:ns0=\"") +
           kNs + "\"><SOAP-ENV:Body><ns0:" + operation + "Response><request/><response>" + response +
           "</response></ns0:" + operation + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Local time, so the offset written for it depends on the zone of the machine running the tests.
// Expected values are therefore built with FormatServiceDateTime or compared without the offset.
const QDateTime kAt(QDate(2024, 1, 5), QTime(14, 3, 9), Qt::LocalTime);

TEST(InvoiceServiceMessages, EveryRequestHasItsFieldsInTheWsdlOrder) {
    const InvoiceServiceSettings s = Settings();
    // Produced by the same formatter as the envelopes, so this test proves where the date stands
    // in a request; its form is checked in the test of date-times below.
    const QString at = FormatServiceDateTime(kAt);
    // Filled by position, so the order of the members matters. The values are chosen for their
    // edges: 12345678901 does not fit in 32 bits, the sender's name needs both XML escaping and
    // non-ASCII text, and the PDF is empty although its element is still expected in the request.
    ForwardInvoiceQuery fwd{QStringLiteral("P1"),
                            QStringLiteral("D2"),
                            kAt,
                            12345678901LL,
                            QStringLiteral("Müüja & Co <OÜ>"),
                            10000001,
                            QStringLiteral("Ostja"),
                            QStringLiteral("P1@A-1"),
                            QStringLiteral("PHg+"),
                            QString(),
                            QStringLiteral("sig")};
    // One row for each request, with the overload of BuildEnvelope picked by the query's type. The
    // contract request comes twice: with only_send_einvoice set to true it has a fifth field, and
    // with the value unset the element is left out altogether, unlike the empty PDF, which is sent
    // as an empty element.
    const struct {
        QByteArray envelope;
        QString operation;
        QStringList fields;
    } cases[] = {
        {BuildEnvelope(s, GetClientsFullQuery{QStringLiteral("P1"), kAt, QStringLiteral("sig")}),
         QStringLiteral("GetClientsFullService"),
         {QStringLiteral("provider_code=P1"), QStringLiteral("transfer_datetime=") + at,
          QStringLiteral("signature=sig")}},
        {BuildEnvelope(s, fwd),
         QStringLiteral("ForwardInvoiceService"),
         {QStringLiteral("provider_code=P1"), QStringLiteral("destination_provider_code=D2"),
          QStringLiteral("transfer_datetime=") + at, QStringLiteral("sender_regcode=12345678901"),
          QStringLiteral("sender_name=Müüja & Co <OÜ>"), QStringLiteral("receiver_regcode=10000001"),
          QStringLiteral("receiver_name=Ostja"), QStringLiteral("sender_invoice_id=P1@A-1"),
          QStringLiteral("invoice_xml_file=PHg+"), QStringLiteral("invoice_pdf_file="),
          QStringLiteral("invoice_signature=sig")}},
        {BuildEnvelope(
             s, GetInvoiceListQuery{QStringLiteral("P1"), kAt.addDays(-1), kAt, QStringLiteral("sig")}),
         QStringLiteral("GetInvoiceListService"),
         {QStringLiteral("provider_code=P1"),
          QStringLiteral("from_datetime=") + FormatServiceDateTime(kAt.addDays(-1)),
          QStringLiteral("transfer_datetime=") + at, QStringLiteral("signature=sig")}},
        {BuildEnvelope(s, GetInvoiceQuery{9876543210123LL, QStringLiteral("P1"), kAt, QStringLiteral("sig")}),
         QStringLiteral("GetInvoiceService"),
         {QStringLiteral("invoice_id=9876543210123"), QStringLiteral("provider_code=P1"),
          QStringLiteral("transfer_datetime=") + at, QStringLiteral("signature=sig")}},
        {BuildEnvelope(s, CreateForwardingContractQuery{QStringLiteral("P1"), 10000001, kAt,
                                                        QStringLiteral("sig"), true}),
         QStringLiteral("CreateForwardingContractService"),
         {QStringLiteral("provider_code=P1"), QStringLiteral("forwarder_regcode=10000001"),
          QStringLiteral("transfer_datetime=") + at, QStringLiteral("signature=sig"),
          QStringLiteral("only_send_einvoice=true")}},
        {BuildEnvelope(
             s,
             CreateForwardingContractQuery{QStringLiteral("P1"), 10000001, kAt, QStringLiteral("sig"), {}}),
         QStringLiteral("CreateForwardingContractService"),
         {QStringLiteral("provider_code=P1"), QStringLiteral("forwarder_regcode=10000001"),
          QStringLiteral("transfer_datetime=") + at, QStringLiteral("signature=sig")}},
        {BuildEnvelope(
             s, TerminateForwardingContractQuery{QStringLiteral("P1"), 10000001, kAt, QStringLiteral("sig")}),
         QStringLiteral("TerminateForwardingContractService"),
         {QStringLiteral("provider_code=P1"), QStringLiteral("forwarder_regcode=10000001"),
          QStringLiteral("transfer_datetime=") + at, QStringLiteral("signature=sig")}},
        {BuildEnvelope(s, GetProviderContractsQuery_v1{QStringLiteral("P1"), kAt, QStringLiteral("sig")}),
         QStringLiteral("GetProviderContractsService_v1"),
         {QStringLiteral("provider_code=P1"), QStringLiteral("transfer_datetime=") + at,
          QStringLiteral("signature=sig")}},
        {BuildEnvelope(s, GetInvoiceStatusQuery{QStringLiteral("P1"), 10000001, QStringLiteral("P1@A-1")}),
         QStringLiteral("GetInvoiceStatusService"),
         {QStringLiteral("provider_code=P1"), QStringLiteral("sender_regcode=10000001"),
          QStringLiteral("sender_invoice_id=P1@A-1")}},
    };
    // The checks in the loop do not stop the test, so one wrong envelope does not hide the rows
    // after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation.toStdString());
        const Sent sent = ReadSent(c.envelope);
        EXPECT_EQ(sent.operation, c.operation);
        EXPECT_EQ(sent.operationNs, QLatin1String(kNs));
        // Qt treats a null and an empty string as equal here, so either one counts as no
        // namespace.
        EXPECT_EQ(sent.requestNs, QString());
        // Comparing whole lists catches a missing, extra or swapped field as well as a wrong
        // value.
        EXPECT_EQ(sent.fields, c.fields);
        // Checked on the raw bytes, since the parsed document that ReadSent works from no longer
        // shows how the declaration was written.
        EXPECT_TRUE(c.envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
}

TEST(InvoiceServiceMessages, QualifiedFieldsCarryTheProducerNamespace) {
    const Sent sent =
        ReadSent(BuildEnvelope(Settings(true), GetClientsFullQuery{QStringLiteral("P1"), kAt, {}}));
    EXPECT_EQ(sent.requestNs, QLatin1String(kNs));
    // Three entries for provider code, time and signature: the signature is empty in this query,
    // yet its element must be present and qualified like the others.
    EXPECT_EQ(sent.fieldNs, QStringList(3, QLatin1String(kNs)));
}

TEST(InvoiceServiceMessages, DateTimesTravelWithTheirOffsetAndWholeSeconds) {
    const QDateTime withMs = kAt.addMSecs(450);
    const QString text = FormatServiceDateTime(withMs);
    // Only the clock part is fixed; the offset that follows differs with the machine's zone.
    EXPECT_TRUE(text.startsWith(QStringLiteral("2024-01-05T14:03:09"))) << text.toStdString();
    const std::optional<QDateTime> back = ReadServiceDateTime(text);
    ASSERT_TRUE(back);
    // Compares moments, so a lost or wrong offset would show as a shift of hours. The added 450 ms
    // must not round the time up to 14:03:10.
    EXPECT_EQ(back->toSecsSinceEpoch(), kAt.toSecsSinceEpoch());

    // Another offset is turned into local time; no offset, or a zero one,
    // keeps the clock time as written.
    const QDateTime utcPlus5 = QDateTime(QDate(2024, 1, 5), QTime(12, 0), QTimeZone(5 * 3600));
    // Noon at +05:00 is 07:00 UTC, which reads as 09:00 on a machine at +02:00.
    EXPECT_EQ(*ReadServiceDateTime(QStringLiteral("2024-01-05T12:00:00+05:00")), utcPlus5.toLocalTime());
    // The zero offset is not converted: 12:00:00Z must come back as 12:00 local time even where
    // local time is two hours ahead of UTC.
    for (const QString& t : {QStringLiteral("2024-01-05T12:00:00"), QStringLiteral("2024-01-05T12:00:00Z"),
                             QStringLiteral("2024-01-05T12:00:00.250+00:00")}) {
        SCOPED_TRACE(t.toStdString());
        const std::optional<QDateTime> dt = ReadServiceDateTime(t);
        ASSERT_TRUE(dt);
        EXPECT_EQ(dt->timeSpec(), Qt::LocalTime);
        EXPECT_EQ(dt->date(), QDate(2024, 1, 5));
        // Hour and minute are compared one by one because the last sample carries a fraction of
        // .250, and the test leaves open whether it is kept.
        EXPECT_EQ(dt->time().hour(), 12);
        EXPECT_EQ(dt->time().minute(), 0);
    }
    // Text in another date form gives an empty optional, not an exception; the readers of whole
    // answers turn a bad date into ESoapReplyError.
    EXPECT_FALSE(ReadServiceDateTime(QStringLiteral("05.01.2024")));
}

TEST(InvoiceServiceMessages, AnswersWithTheirListsAndWithout) {
    const GetClientsFullResponse clients = ReadGetClientsFullResponse(Answer(
        "GetClientsFullService", "<status>OK</status><message>fine</message><clients>"
                                 "<client><registry_code>10000001</"
                                 "registry_code><destination_provider_code>D1</destination_provider_code>"
                                 "<real_provider_code>R1</real_provider_code></client>"
                                 "<client><registry_code>10000002</registry_code></client></clients>"));
    EXPECT_EQ(clients.status, QStringLiteral("OK"));
    EXPECT_EQ(clients.message, QStringLiteral("fine"));
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(clients.clients.size(), 2);
    EXPECT_EQ(clients.clients[0].destination_provider_code, QStringLiteral("D1"));
    EXPECT_EQ(clients.clients[0].real_provider_code, QStringLiteral("R1"));
    EXPECT_EQ(clients.clients[1].registry_code, QStringLiteral("10000002"));
    // The second client has only a registry code; elements that are absent read as empty text and
    // do not spoil the answer.
    EXPECT_TRUE(clients.clients[1].real_provider_code.isEmpty());

    // An answer without the list element at all is a valid empty list. The same holds for the
    // invoices and contracts below.
    EXPECT_TRUE(
        ReadGetClientsFullResponse(Answer("GetClientsFullService", "<status>OK</status>")).clients.isEmpty());
    EXPECT_TRUE(ReadGetInvoiceListResponse(Answer("GetInvoiceListService", "<status>OK</status>"))
                    .invoices.isEmpty());
    EXPECT_TRUE(
        ReadGetProviderContractsResponse(Answer("GetProviderContractsService_v1", "<status>OK</status>"))
            .contracts.isEmpty());

    const GetInvoiceListResponse list = ReadGetInvoiceListResponse(
        Answer("GetInvoiceListService",
               "<status>OK</status><invoices><invoice><invoice_id>9876543210123</invoice_id>"
               "</invoice><invoice><invoice_id> 7 </invoice_id></invoice></invoices>"));
    // Spaces around an id are tolerated, so " 7 " reads as 7, and the first id needs 64 bits. The
    // outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(list.invoices, (QList<qint64>{9876543210123LL, 7}));

    const GetProviderContractsResponse_v1 contracts = ReadGetProviderContractsResponse(Answer(
        "GetProviderContractsService_v1",
        "<status>OK</status><contracts><contract><registry_code>1</registry_code><contract_type>ROAMING"
        "</contract_type><start_date>2023-02-01+02:00</start_date><end_date>2024-12-31</end_date></contract>"
        "<contract><registry_code>2</registry_code><contract_type>FORWARDING</contract_type></contract>"
        "</contracts>"));
    ASSERT_EQ(contracts.contracts.size(), 2);
    // The date was sent as 2023-02-01+02:00; the offset is dropped and the calendar day stays as
    // written.
    EXPECT_EQ(contracts.contracts[0].start_date, QDate(2023, 2, 1));
    EXPECT_EQ(contracts.contracts[0].end_date, QDate(2024, 12, 31));
    EXPECT_TRUE(contracts.contracts[1].start_date.isNull());
    EXPECT_TRUE(contracts.contracts[1].end_date.isNull());

    const GetInvoiceResponse inv = ReadGetInvoiceResponse(Answer(
        "GetInvoiceService", "<status>OK</status><invoice><sender_regcode>EE-1</sender_regcode>"
                             "<receiver_regcode>10000001</receiver_regcode><invoice_xml_file>PHg+"
                             "</invoice_xml_file><received_datetime>2024-01-05T12:00:00</received_datetime>"
                             "</invoice>"));
    ASSERT_TRUE(inv.invoice);
    // The sender's code is kept as text, so a value like EE-1 is accepted, while the receiver's
    // code is read as a number.
    EXPECT_EQ(inv.invoice->sender_regcode, QStringLiteral("EE-1"));
    EXPECT_EQ(inv.invoice->receiver_regcode, 10000001);
    EXPECT_EQ(inv.invoice->invoice_xml_file, QStringLiteral("PHg+"));
    EXPECT_TRUE(inv.invoice->invoice_pdf_file.isEmpty());
    EXPECT_EQ(inv.invoice->received_datetime, QDateTime(QDate(2024, 1, 5), QTime(12, 0), Qt::LocalTime));
    // A refusal by status is still a readable answer: nothing is raised, and the missing invoice
    // shows as an empty optional that callers must test before use.
    EXPECT_FALSE(ReadGetInvoiceResponse(Answer("GetInvoiceService", "<status>NOK</status>")).invoice);

    EXPECT_EQ(ReadGetInvoiceStatusResponse(
                  Answer("GetInvoiceStatusService", "<status_code>DELIVERED</status_code>"))
                  .status_code,
              QStringLiteral("DELIVERED"));
    // An empty response element is accepted too and leaves the status code empty.
    EXPECT_EQ(ReadGetInvoiceStatusResponse(Answer("GetInvoiceStatusService", "")).status_code, QString());
}

TEST(InvoiceServiceMessages, AFaultIsRaisedWithItsCodeAndText) {
    // The envelope prefix differs from the one Answer() writes, so a fault has to be recognised by
    // namespace and not by prefix.
    const QByteArray fault =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<soap:Fault><faultcode>ns0:70</faultcode><faultstring>Allkiri ei ole korrektne"
        "</faultstring><detail><x>more</x></detail></soap:Fault></soap:Body></soap:Envelope>";
    // Caught by hand, because the exception's code, text and detail are examined as well as its
    // type.
    try {
        ReadForwardInvoiceResponse(fault);
        FAIL() << "no fault raised";
    } catch (const ESoapFault& e) {
        // The code comes back as written, prefix included, although ns0 is not declared anywhere
        // in this message.
        EXPECT_EQ(e.faultCode(), QStringLiteral("ns0:70"));
        EXPECT_EQ(e.message(), QStringLiteral("Allkiri ei ole korrektne"));
        EXPECT_TRUE(e.detail().contains(QStringLiteral("more")));
    }
    ASSERT_TRUE(ReadSoapFault(fault));
    EXPECT_FALSE(ReadSoapFault(Answer("ForwardInvoiceService", "<status>OK</status>")));
    // A page that is no SOAP message is simply not a fault here; raising it as unreadable is left
    // to the readers of answers.
    EXPECT_FALSE(ReadSoapFault("<html>Forbidden</html>"));
}

TEST(InvoiceServiceMessages, RepliesThatAreNoAnswerAreRaisedAsUnreadable) {
    // Each body goes through the invoice list reader and must fail at some stage: empty or cut-off
    // text, a foreign root, a document type declaration, an envelope without its namespace, the
    // wrong operation, an operation element with no response inside, or an id such as 12x that is
    // only partly a number.
    const QByteArray cases[] = {
        "",
        "<html><body>Gateway</body></html>",
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>",
        "<Envelope><Body/></Envelope>",                         // no SOAP namespace
        Answer("GetClientsFullService", "<status>OK</status>"), // another operation's answer
        "<s:Envelope "
        "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><GetInvoiceListServiceResponse/>"
        "</s:Body></s:Envelope>",
        Answer("GetInvoiceListService",
               "<status>OK</status><invoices><invoice><invoice_id>12x</invoice_id></invoice>"
               "</invoices>"),
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>",
    };
    for (const QByteArray& body : cases) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_THROW(ReadGetInvoiceListResponse(body), ESoapReplyError);
    }
    // A date that is present but unreadable is an error, whereas the contract dates absent in the
    // test above simply read as null.
    EXPECT_THROW(ReadGetInvoiceResponse(Answer(
                     "GetInvoiceService", "<status>OK</status><invoice><receiver_regcode>1</receiver_regcode>"
                                          "<received_datetime>eile</received_datetime></invoice>")),
                 ESoapReplyError);
}

TEST(InvoiceServiceMessages, AProxyNeedsAnAddress) {
    const SoapTransport none = [](const QString&, const QByteArray&, const QString&) { return QByteArray(); };
    // With neither an address nor a default endpoint, creation itself throws, before any request
    // could be made.
    EXPECT_THROW(GetInvoiceService(QString(), Settings(), {}, none), zq::util::EZQError);
    InvoiceServiceSettings withDefault = Settings();
    withDefault.defaultEndpoint = QStringLiteral("https://teenus.example/InvoiceService");
    EXPECT_EQ(GetInvoiceService(QString(), withDefault, {}, none)->url(), withDefault.defaultEndpoint);
    // An address given by the caller wins over the default and is kept unchanged, trailing slash
    // included.
    EXPECT_EQ(GetInvoiceService(QStringLiteral("https://muu.example/"), withDefault, {}, none)->url(),
              QStringLiteral("https://muu.example/"));
}

} // namespace
} // namespace zq::test
